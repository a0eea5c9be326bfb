/*
 * Types values into boxes, presses the send and mode buttons, and reads back the link's command
 * slots, the panel and the config file. Typing comes first because a send takes the box text
 * stored by the change. The value is then held within its limits, shown in that form, and put in
 * the slot that is marked as last changed. Nothing goes out on the port here, as no transmit tick
 * is run.
 */
#include "tests/waterbed/logic/LogicRig.h"

#include <gtest/gtest.h>

namespace {

TEST(BedCommands, ModeWordsAndModeButtons) {
  // The last argument counts in 256s, so its 2 gives the 512 in each of these words; the third
  // argument's 2 adds 32: 7 + 32 + 512 = 551.
  EXPECT_EQ(BedCommands::ModeWord(1, false, 2, 2), 545);
  EXPECT_EQ(BedCommands::ModeWord(7, false, 2, 2), 551);
  EXPECT_EQ(BedCommands::ModeWord(0, false, 0, 2), 512);
  LogicRig r;
  int stops = 0;
  r.commands.StopServoTimers = [&] { ++stops; };
  r.commands.Mode(1);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(r.panel.Text("cmdVRD(5)"), "Start Heater");
  // Each running mode carries bit 0: button 3 gives 3, button 4 then adds 4 to make 7, and button
  // 2 drops back to 1.
  r.commands.Mode(3);
  EXPECT_EQ(r.commands.BedModeBits, 3);
  r.commands.Mode(4);
  EXPECT_EQ(r.commands.BedModeBits, 7);
  EXPECT_EQ(r.link.BedCmdValue[0], 512 + 7);
  EXPECT_EQ(r.link.BedLastChanged, 0);
  r.commands.Mode(2);
  EXPECT_EQ(r.commands.BedModeBits, 1);
  EXPECT_TRUE(r.commands.HeaterRunning);
  EXPECT_EQ(r.panel.Text("cmdVRD(5)"), "STOP Heater");
  r.commands.Mode(1);
  r.commands.Mode(4); // from All Off
  EXPECT_EQ(r.commands.BedModeBits, 5);
}

struct SendCase {
  int button;
  const char* typed;
  int command;
  int value;
  const char* shown;
  bool hz60 = true;
};

TEST(BedCommands, SendButtonsLimitShowAndQueue) {
  // Box and command number are both the button number minus 5. Command 7 packs the line frequency,
  // 5 or 6 times 256, with the interval in tenths of a second: 300 is held to 240, and 1280 + 240
  // = 1520 at 50 Hz.
  const SendCase cases[] = {
      {7, "1752", 2, 1748, "1748"},
      {8, "100", 3, 456, "456"},
      {7, "1750", 2, 1748, "1748"}, // the flows stay 4 apart
      {8, "454", 3, 456, "456"},
      {7, "-20", 2, 0, "0"},
      {8, "9000", 3, 4095, "4095"},
      {9, "5000", 4, 1752, "1752"},
      {6, "80", 1, T180ToCounts(12600), "70.00"},
      {6, "-5", 1, T180ToCounts(0), "0.00"},
      {6, "37", 1, 11686, "37.00"},
      {12, "0", 7, 1537, "1"},
      {12, "300", 7, 1520, "240", false},
      {15, "500", 10, 8000, "8000"},
      {20, "-3", 15, 0, "0"},
      {11, "5000", 6, 5000, "5000"},
      {10, "99999", 5, 1024, "1024"},
      {13, "99999", 8, 9500, "9500"},
      {13, "1e9", 8, 1, "1"}, // a leading number: no exponent
  };
  for (const auto& c : cases) {
    LogicRig r;
    // The preset flows limit each other: command 3 can't go below 452 + 4 = 456, nor command 2
    // above 1752 - 4 = 1748.
    r.link.BedCmdValue[2] = 452;
    r.link.BedCmdValue[3] = 1752;
    r.manual.Hz60 = c.hz60;
    r.commands.BoxChange(c.button - 5, QString::fromLatin1(c.typed));
    r.commands.Send(c.button);
    EXPECT_EQ(r.link.BedCmdValue[static_cast<size_t>(c.command)], c.value)
        << c.button << " " << c.typed;
    EXPECT_EQ(r.link.BedLastChanged, c.command);
    EXPECT_EQ(r.manual.BoxText[static_cast<size_t>(c.button - 5)], c.shown) << c.button;
    EXPECT_EQ(r.panel.colours[IndexedName("boxVRDset", c.button - 5)], kBoxWhite);
    if (c.button == 12) {
      EXPECT_EQ(r.Records().at(2), c.value) << "saved at once";
    }
  }
  LogicRig r;
  r.commands.MonitorSend(QStringLiteral("5000"));
  EXPECT_EQ(r.link.BedCmdValue[6], 1024);
  EXPECT_EQ(r.panel.Text("boxMonAddr"), "1024");
  EXPECT_EQ(r.manual.BoxText[6], "1024");
  // Box 16 has no slot of its own, since slot 16 carries the save guard. Its 9 is held to 4 and
  // goes into the mode word as 4 * 256 = 1024.
  r.commands.BoxChange(16, QStringLiteral("9"));
  r.commands.Send(21);
  EXPECT_EQ(r.commands.FlowTailExp, 4);
  EXPECT_EQ(r.link.BedCmdValue[0], 1024);
  r.commands.SaveOrder();
  EXPECT_EQ(r.link.BedCmdValue[16], kBedSaveGuard);
  EXPECT_EQ(r.link.BedLastChanged, 16);
  r.link.BedCmdValue[2] = 452;
  r.link.BedCmdValue[3] = 1752;
  r.link.BedCmdValue[4] = 1187;
  // The total is commands 2 and 3 together, 452 + 1752 = 2204; the cold flow is what command 4
  // leaves of it, 2204 - 1187 = 1017.
  r.commands.ShowFlowTotals();
  EXPECT_EQ(r.panel.Text("LabelTotalFlow"), "2204");
  EXPECT_EQ(r.panel.Text("LabelColdFlow"), "1017");
}

} // namespace
