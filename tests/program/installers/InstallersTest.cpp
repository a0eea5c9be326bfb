// The program plugs its features in through one list of installers: leaving one out is
// refused at start-up, naming what is missing; with all of them every dialog slot is filled.
#include "program/Installers.h"

#include "dialogs/abspress/FormAbsPress.h"
#include "dialogs/charger/FormCharger.h"
#include "dialogs/nibp/FormSetNIBP.h"
#include "dialogs/opload/OpLoad.h"
#include "program/MonitorProgram.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/UserPanels.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <utility>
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
  for (const Case& c :
       {Case{"water-bed heating system", "no water-bed service receiver is registered"},
        Case{"system information dialog", "no system information service receiver is registered"},
        Case{"problem help", "no problem help receiver is registered"},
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
  // The charger dialog is the link's charger service, over the tables the display keeps.
  EXPECT_EQ(&*program.Core().Link.Services.Charger,
            static_cast<ChargerService*>(&program.Parts().Get<FormCharger>()));
  EXPECT_EQ(&*program.Parts().Windows.Charger,
            static_cast<ChargerDialog*>(&program.Parts().Get<FormCharger>()));
  // The NIBP dialog is the link's NIBP service; a second registration is refused.
  auto& nibp = program.Parts().Get<FormSetNIBP>();
  EXPECT_EQ(&*program.Core().Link.Services.Nibp, static_cast<NibpService*>(&nibp));
  EXPECT_EQ(&*program.Parts().Windows.Nibp, static_cast<NibpDialog*>(&nibp));
  EXPECT_THROW(program.Core().Link.Services.Nibp.Register(nibp), std::logic_error);
  auto& absPress = program.Parts().Get<FormAbsPress>();
  EXPECT_EQ(&*program.Core().Link.Services.AbsPress, static_cast<AbsPressService*>(&absPress));
  EXPECT_EQ(&*program.Parts().Windows.AbsPress, static_cast<AbsPressDialog*>(&absPress));
}

TEST_F(ProgramFolder, NoDialogSlotIsLeftEmpty) {
  MonitorProgram program;
  const DialogSlots& w = program.Parts().Windows;
  const std::pair<const char*, bool> filled[] = {
      {"SysInfo", w.SysInfo.Registered()},
      {"Nibp", w.Nibp.Registered()},
      {"Charger", w.Charger.Registered()},
      {"Pox", w.Pox.Registered()},
      {"Alarms", w.Alarms.Registered()},
      {"Colors", w.Colors.Registered()},
      {"BrkOut", w.BrkOut.Registered()},
      {"SimpleGate", w.SimpleGate.Registered()},
      {"AdvancedGate", w.AdvancedGate.Registered()},
      {"Ewin", w.Ewin.Registered()},
      {"Rdetect", w.Rdetect.Registered()},
      {"AbsPress", w.AbsPress.Registered()},
      {"Heater", w.Heater.Registered()},
      {"Export", w.Export.Registered()},
      {"Vrd", w.Vrd.Registered()},
      {"GageFactor", w.GageFactor.Registered()},
  };
  for (const auto& [slot, registered] : filled)
    EXPECT_TRUE(registered) << slot;
}

} // namespace
