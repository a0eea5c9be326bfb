// The program plugs its features in through one list of installers: leaving one out is
// refused at start-up, naming what is missing, and the stand-ins of the dialogs not built yet
// answer as closed dialogs and say once per call what they drop.
#include "program/Installers.h"

#include "dialogs/opload/OpLoad.h"
#include "program/MonitorProgram.h"
#include "program/Unavailable.h"
#include "screens/monitor/UserPanels.h"
#include "tests/support/link/ServiceDoubles.h"
#include "tests/support/screens/StartRig.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

// The program over a scratch program folder.
class ProgramFolder : public ::testing::Test {
protected:
  ProgramFolder() { qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit()); }
  ~ProgramFolder() override { qunsetenv("BELLCOURT_PROGRAM_DIR"); }

  // The installers without the named one.
  static std::vector<Installer> Without(const std::string& feature) {
    std::vector<Installer> list;
    for (const Installer& i : Installers())
      if (feature != i.Feature) list.push_back(i);
    EXPECT_EQ(list.size() + 1, Installers().size()) << feature;
    return list;
  }
  static std::string StartError(std::span<const Installer> installers) {
    try {
      MonitorProgram program(installers);
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return {};
  }

  QTemporaryDir folder;
};

TEST_F(ProgramFolder, AStartWithAPartLeftOutIsRefusedNamingTheSlot) {
  struct Case {
    const char* left;
    const char* error;
  };
  for (const Case& c : {Case{"unavailable services", "no problem help receiver is registered"},
                        Case{"monitor screen", "no monitor screen exit receiver is registered"}}) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(StartError(Without(c.left)), c.error);
  }
  EXPECT_EQ(StartError(Installers()), "");
}

TEST_F(ProgramFolder, EveryInstallerRegistersWhatItProvides) {
  MonitorProgram program;
  // The gage factor loader is what the IBP window's right click shows.
  EXPECT_EQ(&*program.Parts().Windows.GageFactor,
            static_cast<GageFactorView*>(&program.GageFactorDialog()));
  EXPECT_NO_THROW(program.MonitorPanels());
  // The charger's stand-in keeps the tables the decoder's box switch rewrites.
  EXPECT_EQ(&*program.Core().Link.Services.Charger,
            static_cast<ChargerService*>(&program.Core().Driver.Charger.TableService));
  // A second registration of a dialog that arrives is refused while its stand-in is listed.
  Unavailable::NoNibp nibp;
  EXPECT_THROW(program.Core().Link.Services.Nibp.Register(nibp), std::logic_error);
}

TEST(UnavailableTest, EachDroppedCallIsSaidOnceAndQueriesAnswerAsAClosedDialog) {
  Unavailable::Standins s;
  testing::internal::CaptureStderr();
  s.Problem.Fixit(1);
  s.Problem.Fixit(1);
  s.Problem.Fixit(4);
  s.Problem.Fixit(1);
  s.Problem.BlockFixit();
  s.Pox.RxTic();
  s.Pox.RxTic();
  s.AbsPress.SetLabelAbsPress(QStringLiteral("760.0"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "problem help not available: Fixit 1\n"
            "problem help not available: Fixit 4\n"
            "problem help not available: BlockFixit\n"
            "pulse-oximeter dialog not available: RxTic\n"
            "ambient pressure dialog not available: SetLabelAbsPress\n");
  EXPECT_FALSE(s.SysInfo.SysInfoLoaded());
  EXPECT_FALSE(s.Nibp.Visible());
  EXPECT_FALSE(s.AbsPress.Visible());
}

TEST(UnavailableTest, ARefusedPortAtTheStartReachesProblemHelpThroughItsStandIn) {
  StartRig rig(false);
  Unavailable::Standins standins;
  standins.RegisterWith(rig.core);
  IdleWaterBed bed;
  rig.core.Link.Services.WaterBed.Register(bed);
  rig.Load();
  testing::internal::CaptureStderr();
  rig.start.InitForm3();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "problem help not available: Fixit 1\n");
  EXPECT_EQ(rig.timers.Log, std::vector<std::string>{});
  EXPECT_FALSE(rig.state.session.LiveDisplayReady);
}

} // namespace
