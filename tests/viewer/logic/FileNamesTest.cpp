/*
 * Checks how a typed file name becomes a path: relative names are joined to the data folder,
 * absolute ones stay, and an extension is added when the last path part has no point.
 */
#include "viewer/FileNames.h"

#include <gtest/gtest.h>

TEST(FileNames, TypedNamesLieInTheWorkingFolder) {
  EXPECT_EQ(InDataDir("/data/Session 1", "out.txt"), "/data/Session 1/out.txt");
  EXPECT_EQ(InDataDir("/data/Session 1", "sub/out.txt"), "/data/Session 1/sub/out.txt");
  EXPECT_EQ(InDataDir("/data/Session 1", "/elsewhere/out.txt"), "/elsewhere/out.txt");
}

TEST(FileNames, DefaultExtensionOnlyForANameWithoutOne) {
  struct Case {
    const char* Typed;
    const char* Saved;
  };
  // Whatever follows a point in the name counts as an extension, even the 3 of mouse.3.
  const Case cases[] = {
      {"/d/run", "/d/run.cfg"},
      {"/d/run.cfg", "/d/run.cfg"},
      {"/d/run.txt", "/d/run.txt"}, // an extension of its own is kept
      {"/d/mouse.3", "/d/mouse.3"},
      {"/d/v1.2/run", "/d/v1.2/run.cfg"}, // a point in the folder is no extension
      {"run", "run.cfg"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithDefaultExtension(c.Typed, "cfg"), c.Saved) << c.Typed;
  EXPECT_EQ(WithDefaultExtension("/d/out", "txt"), "/d/out.txt");
}
