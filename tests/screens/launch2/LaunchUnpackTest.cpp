// Applying a setup on the launch screen: the record's window flags come out through the
// selection controls and their couplings, the boxes show the record, the setup number stays.
#include "tests/support/screens/LaunchRig.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// One altered record and the checks for it. The checks are a function because the cases look at
// different controls, settings and command bytes.
struct UnpackCase {
  const char* name;
  std::vector<std::pair<int, std::int32_t>> entries; // entry, value over the factory record
  std::function<void(LaunchRig&)> expect;
};

class LaunchUnpackTest : public ::testing::TestWithParam<UnpackCase> {};

// Starts from a complete factory record and overwrites single entries, so whatever a case does not
// name keeps its factory value. The form is loaded first, since unpacking works through its
// controls.
TEST_P(LaunchUnpackTest, RecordComesOutThroughTheCouplings) {
  LaunchRig rig;
  rig.form->Load();
  SetupRecord record{};
  FillFactorySetup(record, rig.state.settings);
  for (const auto& [entry, value] : GetParam().entries)
    record[static_cast<std::size_t>(entry)] = value;
  rig.form->UnpackSetup(record);
  GetParam().expect(rig);
}

// Value of a set flag in a record; a cleared one is 0, as in the strip entry of
// PlethWithoutTheStrip.
constexpr std::int32_t On = -1;

INSTANTIATE_TEST_SUITE_P(
    Records, LaunchUnpackTest,
    ::testing::Values(
        UnpackCase{"Bp1WithNibpOnBp1",
                   {{17, On}, {267, 1}},
                   [](LaunchRig& rig) {
                     // The record asks for both the BP1 trace and NIBP on channel 1. They cannot
                     // stand together, and NIBP wins, in the controls as well as in the settings.
                     EXPECT_FALSE(rig.form->CheckIBP1->isChecked());
                     EXPECT_TRUE(rig.form->OptionNIBPch[0]->isChecked());
                     EXPECT_FALSE(rig.state.settings.BP1InIBPWindow);
                     EXPECT_EQ(rig.state.settings.NIBPChannel, 1);
                     // The channel is the third byte. The fourth equals the low seven bits of the
                     // sum of the first three: F6 + 0A + 01 is 101 hex, which gives 01.
                     EXPECT_EQ(rig.NibpSlot(), (CommandPacket{0xF6, 0x0A, 0x01, 0x01}));
                   }},
        UnpackCase{"Bp3WithUserBp3",
                   {{19, On}, {26, On}},
                   [](LaunchRig& rig) {
                     // The same kind of conflict on channel 3: the user channel displaces the
                     // plain BP3 trace when both flags are set.
                     EXPECT_FALSE(rig.form->CheckIBP3->isChecked());
                     EXPECT_TRUE(rig.form->CheckUserBP3->isChecked());
                     EXPECT_FALSE(rig.state.settings.BP3InIBPWindow);
                     EXPECT_TRUE(rig.state.settings.UserBP3Window);
                   }},
        UnpackCase{"PlethWithoutTheStrip",
                   {{38, On}, {10, 0}},
                   [](LaunchRig& rig) {
                     // The record switches the strip off, but the pleth window brings it along, so
                     // the flag in the record is overruled.
                     EXPECT_TRUE(rig.form->CheckCardioGate->isChecked());
                     EXPECT_TRUE(rig.state.settings.CardioGateWindow);
                     EXPECT_TRUE(rig.state.settings.POXWindow);
                   }},
        UnpackCase{"SetupNumberKept",
                   {{0, 3}},
                   [](LaunchRig& rig) {
                     // Changing the selection by hand marks the setup as unsaved. Unpacking goes
                     // through the same controls and must still end with the number from entry 0.
                     EXPECT_EQ(rig.state.settings.SetupNumber, 3);
                     EXPECT_EQ(rig.form->LabelSelectedSetup->text(), "Setup 3");
                   }},
        UnpackCase{"HalfHeightCascadeAndAllTemperatures",
                   {{15, 1}, {215, On}},
                   [](LaunchRig& rig) {
                     // The stored layout number is not the button index: layout 1 belongs to
                     // button 3.
                     EXPECT_TRUE(rig.form->ECGoption[3]->isChecked());
                     EXPECT_EQ(rig.state.settings.ECGLayout, 1);
                     EXPECT_TRUE(rig.form->CheckTall->isChecked());
                     // The factory record has T1 selected. The two temperature boxes are
                     // alternatives, so setting the other one has to clear it.
                     EXPECT_FALSE(rig.form->CheckT1->isChecked());
                     EXPECT_EQ(rig.state.settings.MainTempSelect, 16);
                   }},
        UnpackCase{"BoxesShowTheRecord",
                   // counts per 3, units per 1, zero 90 hold a step of at most 170
                   {{31, 200}, {180, 1250}, {134, 3}, {136, 7}, {131, On}, {220, 2}},
                   [](LaunchRig& rig) {
                     Form2& f = *rig.form;
                     // The 200 in the record is over the limit of 170 for this scaling, so box and
                     // setting both take the limit, with a single beep. The leading blank is part
                     // of the box text.
                     EXPECT_EQ(f.numEntry[3]->text(), " 170");
                     EXPECT_EQ(rig.state.settings.UserBP3Step, 170);
                     EXPECT_EQ(rig.Beeps(), 1);
                     // The record holds whole thousandths: 1250 is shown as 1.250.
                     EXPECT_EQ(f.numEntry[8]->text(), "1.250");
                     EXPECT_EQ(f.numEntry[6]->text(), "63");
                     EXPECT_EQ(f.txtEntry[0]->text(), "User");
                     EXPECT_EQ(f.txtEntry[3]->text(), "cnts");
                     EXPECT_EQ(f.txtEntry[4]->text(), "Factory Default");
                     EXPECT_EQ(f.ComboGainList->currentText(), "x23.5");
                     EXPECT_EQ(f.ComboIBP3G2->currentText(), "x8.01");
                     EXPECT_FALSE(f.CheckUserHPfilt->isChecked());
                     EXPECT_TRUE(f.OptionSlowURespDisp[2]->isChecked());
                     EXPECT_TRUE(f.OptionIBP3FrontEndGain[1]->isChecked());
                     // The caption follows the setup number, not the contents. Entry 0 was not
                     // touched, so a record with changed values still reads as the default.
                     EXPECT_EQ(f.LabelSelectedSetup->text(), "Default");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The NIBP option and the IBP trace of one channel exclude each other, both ways, with the
// NIBP command slot rebuilt each time.
TEST(LaunchSelection, NibpAndTraceOfOneChannel) {
  LaunchRig rig;
  rig.LoadAndShowSetups();
  Form2& f = *rig.form;
  QTest::mouseClick(f.CheckIBP2, Qt::LeftButton);
  // Without this the check after the NIBP click would also pass if the trace had never come on.
  ASSERT_TRUE(f.CheckIBP2->isChecked());
  // Button index 1 stands for channel 2, the channel of the trace just switched on.
  QTest::mouseClick(f.OptionNIBPch[1], Qt::LeftButton);
  EXPECT_FALSE(f.CheckIBP2->isChecked());
  EXPECT_EQ(rig.state.settings.NIBPChannel, 2);
  EXPECT_EQ(rig.NibpSlot(), (CommandPacket{0xF6, 0x0A, 0x02, 0x02}));

  // Now the other way round: the trace comes back and NIBP goes off, with channel 0 in the packet.
  QTest::mouseClick(f.CheckIBP2, Qt::LeftButton);
  EXPECT_TRUE(f.CheckIBP2->isChecked());
  EXPECT_EQ(rig.state.settings.NIBPChannel, 0);
  EXPECT_EQ(rig.NibpSlot(), (CommandPacket{0xF6, 0x0A, 0x00, 0x00}));
  // Radio buttons in one exclusive group normally keep one of them checked, so a state with none
  // checked has to be brought about on purpose. The object name tells which button failed.
  for (QRadioButton* b : f.OptionNIBPch)
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  EXPECT_TRUE(rig.state.settings.BP2InIBPWindow);
  EXPECT_TRUE(f.CheckCardioGate->isChecked());
}

// A stored setup shown again, and a changed one saved under a slot of its own.
TEST(LaunchSetups, ShowAndSaveStoredSetups) {
  LaunchRig rig;
  rig.LoadAndShowSetups();
  Form2& f = *rig.form;
  EXPECT_EQ(f.LabelSelectedSetup->text(), "Default");
  QTest::mouseClick(f.CheckVent, Qt::LeftButton);
  EXPECT_EQ(f.LabelSelectedSetup->text(), "Unsaved");
  f.cmdSaveSetup[2]->click();
  EXPECT_EQ(f.LabelSelectedSetup->text(), "Setup 2");
  EXPECT_EQ(f.txtEntry[4]->text(), "Modified from Default");
  // The stored record carries its own slot number in entry 0, and this is where the caption "Setup
  // 2" comes from when the slot is used again below.
  EXPECT_EQ(rig.config.StoredSetup2[0], 2);

  f.cmdUseSetup[1]->click(); // the factory record the load put there
  EXPECT_FALSE(f.CheckVent->isChecked());
  EXPECT_EQ(f.LabelSelectedSetup->text(), "Default");
  // The factory record in between has switched the ventilator off, so the box can only come back
  // on from the stored record.
  f.cmdUseSetup[2]->click();
  EXPECT_TRUE(f.CheckVent->isChecked());
  EXPECT_TRUE(rig.state.settings.VentWindow);
  EXPECT_EQ(f.txtEntry[4]->text(), "Modified from Default");
  EXPECT_EQ(f.LabelSelectedSetup->text(), "Setup 2");
}

} // namespace
