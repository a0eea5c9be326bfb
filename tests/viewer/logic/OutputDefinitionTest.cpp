/*
 * Exercises the output definition's logic without a window: FillOutputFrame turns a ViewerSetup
 * into what the controls show, and the change functions take a control's new value, store it in
 * the setup and return what the window must do. The tests call them in the order a user's clicks
 * and keystrokes would. Much of the state lives in the one setup passed along, so within a test a
 * step starts from what the step before it left.
 */
#include "viewer/OutputDefinition.h"
#include "viewer/ViewerSetup.h"

#include <gtest/gtest.h>

namespace {
ViewerSetup Defaults() {
  ViewerSetup s;
  LoadDefaultSetup(s);
  return s;
}
} // namespace

// The setup holds the texts themselves and no option number, so the fill must find the option by
// comparing. By default ", " is delimiter option 1, CR LF is line end option 2 and "-1" is bad
// data option 0.
TEST(OutputDefinition, FillShowsTheSettingsAndChangesNothing) {
  ViewerSetup s = Defaults();
  OutputFrameFill f = FillOutputFrame(s);
  EXPECT_EQ(f.HeaderChecks, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(f.TimeOption, 1);
  EXPECT_EQ(f.SecondsText, "1");
  EXPECT_EQ(f.TrendsText, "12");
  EXPECT_EQ(f.DelimiterOption, 1);
  EXPECT_FALSE(f.CustomDelimiterText);
  EXPECT_EQ(f.LineEndOption, 2);
  EXPECT_EQ(f.BadDataOption, 0);

  s.ColumnDelimiter = ";";
  s.LineEnd = "\n\r";
  s.BadDataText = "";
  f = FillOutputFrame(s);
  EXPECT_EQ(f.DelimiterOption, CustomOption);
  EXPECT_EQ(f.CustomDelimiterText, QString(";"));
  EXPECT_EQ(f.LineEndOption, 3);
  EXPECT_EQ(f.BadDataOption, 3); // an empty custom text opens as "Nothing (Null)"
  s.LineEnd = "|";
  s.BadDataText = " ---";
  f = FillOutputFrame(s);
  EXPECT_EQ(f.LineEndOption, CustomOption);
  EXPECT_EQ(f.CustomLineEndText, QString("|"));
  EXPECT_EQ(f.CustomBadDataText, QString(" ---"));
  EXPECT_EQ(s.ColumnDelimiter, ";");
}

TEST(OutputDefinition, OptionsAndCustomTexts) {
  ViewerSetup s = Defaults();
  struct Case {
    int Option;
    QByteArray Delimiter, LineEnd, Bad;
  };
  // Options 0 to 3 ignore the box text passed with them; row 4 stores it, which is why its column
  // shows "/" and " ---".
  const Case cases[] = {{0, " ", "\r", "-1"},
                        {1, ", ", "\n", " "},
                        {2, "\t", "\r\n", "0"},
                        {3, ",\t", "\n\r", ""},
                        {4, "/", "/", " ---"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(DelimiterOptionChosen(s, c.Option, "/").MarkUnsaved);
    EXPECT_TRUE(LineEndOptionChosen(s, c.Option, "/").MarkUnsaved);
    EXPECT_TRUE(BadDataOptionChosen(s, c.Option, " ---").MarkUnsaved);
    EXPECT_EQ(s.ColumnDelimiter, c.Delimiter);
    EXPECT_EQ(s.LineEnd, c.LineEnd);
    EXPECT_EQ(s.BadDataText, c.Bad);
  }
  // Custom chosen: typing a semicolon makes it the delimiter at once; Tab then wins while the
  // box keeps the semicolon; Custom again takes the box's text.
  DelimiterOptionChosen(s, CustomOption, "");
  EXPECT_TRUE(CustomDelimiterChanged(s, ";", true).MarkUnsaved);
  EXPECT_EQ(s.ColumnDelimiter, ";");
  DelimiterOptionChosen(s, 2, ";");
  EXPECT_EQ(s.ColumnDelimiter, "\t");
  // The last argument tells whether Custom is the chosen option. With false the typed text must
  // neither reach the setup nor mark it unsaved.
  EXPECT_FALSE(CustomDelimiterChanged(s, ";;", false).MarkUnsaved);
  EXPECT_EQ(s.ColumnDelimiter, "\t");
  DelimiterOptionChosen(s, CustomOption, ";");
  EXPECT_EQ(s.ColumnDelimiter, ";");
  // The boxes hold at most 2, 2 and 4 characters; text is stored in the code page.
  CustomLineEndChanged(s, "abc", true);
  EXPECT_EQ(s.LineEnd, "ab");
  // Five characters are cut to four before encoding. In Windows-1252 the micro sign is B5 and the
  // euro sign 80; the Chinese character has no place there and becomes a question mark.
  CustomBadDataChanged(s, QString::fromUtf8("\u00B5\u20AC\u4E2D--"), true);
  EXPECT_EQ(s.BadDataText, "\xB5\x80?-");
}

TEST(OutputDefinition, ChecksAndTimeColumn) {
  ViewerSetup s = Defaults();
  EXPECT_TRUE(HeaderCheckChanged(s, 2, false).MarkUnsaved);
  EXPECT_FALSE(s.HeaderLineFlags[2]);
  EXPECT_TRUE(HeaderCheckChanged(s, 2, false).MarkUnsaved); // marked even when unchanged
  EXPECT_TRUE(TimeColumnOptionChosen(s, 2).MarkUnsaved);
  EXPECT_EQ(s.TimeColumnMode, 2);
  EXPECT_TRUE(TimeColumnOptionChosen(s, 0).MarkUnsaved);
  EXPECT_EQ(s.TimeColumnMode, 0);
}

TEST(OutputDefinition, EveryKeystrokeOfTheSecondsEntry) {
  struct Step {
    const char* Text;
    int16_t Setting;
    bool Beep;
    const char* NewText; // nullptr: the text stays as typed
    bool Marked;
  };
  // Starting from 1: typing 1 then 2 into the emptied box, a point, pasting 2.6, 0, -4, a
  // letter, clearing the box, and numbers above 32767.
  const Step steps[] = {
      {"", 1, true, nullptr, false},
      {"1", 1, false, nullptr, true},
      {"12", 12, false, nullptr, true},
      {"12.", 12, true, "12", true},
      {"2.6", 3, true, "3", true},
      {"2.5", 2, true, "2", true},
      {"0", 2, true, nullptr, false},
      {"-4", 2, true, nullptr, false},
      {"a", 2, true, nullptr, false},
      {"&H10", 2, true, nullptr, false},
      {"32767", 32767, false, nullptr, true},
      {"32768", 32767, true, nullptr, false},
      {" 7", 7, true, "7", true},
  };
  // One setup serves all steps, so the value expected after a refused text is the one the previous
  // step left.
  ViewerSetup s = Defaults();
  for (const Step& st : steps) {
    const EntryOutcome o = SecondsPerLineChanged(s, st.Text);
    EXPECT_EQ(s.SecondsPerLine, st.Setting) << st.Text;
    EXPECT_EQ(o.Beep, st.Beep) << st.Text;
    EXPECT_EQ(o.MarkUnsaved, st.Marked) << st.Text;
    EXPECT_EQ(o.NewText.has_value(), st.NewText != nullptr) << st.Text;
    if (st.NewText != nullptr && o.NewText) {
      EXPECT_EQ(*o.NewText, st.NewText);
      // The replaced text raises a change of its own, which is accepted quietly.
      const EntryOutcome again = SecondsPerLineChanged(s, *o.NewText);
      EXPECT_FALSE(again.Beep);
      EXPECT_EQ(s.SecondsPerLine, st.Setting);
    }
    // The seconds entry has no bearing on which trend positions fall on the line, unlike the
    // trends entry.
    EXPECT_FALSE(o.RecolourPositions);
  }
}

TEST(OutputDefinition, TrendsEntryRangeAndRecolouring) {
  ViewerSetup s = Defaults();
  // 75 is the highest count taken, one less than the number of trends; 76 is refused and the
  // default 12 stays.
  EntryOutcome o = TrendsPerLineChanged(s, "76");
  EXPECT_TRUE(o.Beep);
  EXPECT_FALSE(o.RecolourPositions);
  EXPECT_EQ(s.TrendsPerLine, 12);
  o = TrendsPerLineChanged(s, "75");
  EXPECT_FALSE(o.Beep);
  // The count decides which positions are written, so an accepted change asks for their colours to
  // be redone.
  EXPECT_TRUE(o.RecolourPositions);
  EXPECT_TRUE(o.MarkUnsaved);
  EXPECT_EQ(s.TrendsPerLine, 75);
  o = TrendsPerLineChanged(s, "0");
  EXPECT_TRUE(o.Beep);
  EXPECT_EQ(s.TrendsPerLine, 75);
  // Leading digits are kept and the rest is dropped with a beep, whereas a text with no leading
  // number is refused.
  o = TrendsPerLineChanged(s, "4x");
  EXPECT_TRUE(o.Beep);
  EXPECT_EQ(o.NewText, QString("4"));
  EXPECT_EQ(s.TrendsPerLine, 4);
}
