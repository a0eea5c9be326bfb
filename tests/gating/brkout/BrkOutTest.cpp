// The break-out box dialog as the operator meets it: the lists it offers, what the fill shows
// of the factory settings, and the bytes of the break-out slots each choice rebuilds.
#include "gating/FormBrkOut.h"
#include "tests/gating/support/DetectionRig.h"
#include "tests/gating/support/FormTexts.h"
#include "tests/support/platform/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Array channel of each caption's channel ("Channel 1" is channel 2 of the arrays).
constexpr int kChannel1 = 2, kChannel2 = 0, kChannel3 = 3, kChannel4 = 1;

// Drives the dialog through its controls and reads the results in two places: the BrkOut settings
// in state, and the four-byte slots the rig returns from BrkOut(slot). The flow is one way per
// step: FillForm takes settings into the controls, and a changed control stores its setting and
// rebuilds the slots that carry it. Tests that need unusual stored values set them before Open,
// because the fill reads them there. Channels are passed as array positions, not as caption
// numbers, so the kChannel constants should be used throughout.
class BrkOutTest : public ::testing::Test, public DetectionRig {
public:
  FormBrkOut dialog{state, sound};

  // The array holds five lists per channel, in ListKind order. Channel 3 is array position 3, so
  // its lists are 15 to 19.
  QComboBox* List(int channel, BrkOutLayout::ListKind kind) {
    return dialog.ComboBrkOut[static_cast<std::size_t>(channel * 5 + kind)];
  }
  // Four options per channel: Channel 1, at array position 2, has options 8 to 11.
  QRadioButton* Option(int channel, BrkOutLayout::OptionKind kind) {
    return dialog.OptionBrkOut[static_cast<std::size_t>(channel * 4 + kind)];
  }
  QString Shown(int channel, BrkOutLayout::ListKind kind) {
    return List(channel, kind)->currentText();
  }
  // Asks whether the widget itself is hidden within the dialog, whatever the state of the dialog's
  // own window.
  bool Visible(QWidget* w) { return w->isVisibleTo(&dialog); }
  // The slots are cleared last, so bytes found later come from the test's own choices.
  void Open() {
    dialog.FillForm();
    dialog.Show();
    ClearSlots();
  }
};

using namespace BrkOutLayout;

TEST_F(BrkOutTest, TheFactoryFill) {
  Open();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Break Out Box Setup"));
  // Channel 3: slow data on the DAC, slow data in ASCII, the gate output.
  EXPECT_TRUE(Option(kChannel3, FromSlowData)->isChecked());
  // The DAC's two lists share one role; the chosen source option decides which of them is visible.
  EXPECT_TRUE(Visible(List(kChannel3, DacSlowList)));
  EXPECT_FALSE(Visible(List(kChannel3, DacWaveList)));
  EXPECT_EQ(Shown(kChannel3, DacSlowList), QStringLiteral("Temperature T1"));
  EXPECT_EQ(Shown(kChannel3, DacWaveList), QStringLiteral("ECG Wave")); // hidden, at its first
  EXPECT_TRUE(Option(kChannel3, SlowDataAscii)->isChecked());
  EXPECT_EQ(Shown(kChannel3, SerialSlowList), QStringLiteral("Temperature T1"));
  EXPECT_EQ(Shown(kChannel3, SerialWaveList), QStringLiteral("ECG Wave"));
  EXPECT_EQ(Shown(kChannel3, BitList), QStringLiteral("Gate Output"));
  // Channel 1: BP3.
  EXPECT_EQ(Shown(kChannel1, BitList), QStringLiteral("BP3 Gate"));
  EXPECT_TRUE(Option(kChannel1, FromWaveforms)->isChecked());
  EXPECT_EQ(Shown(kChannel1, DacWaveList), QStringLiteral("BP3 Wave"));
  // The source here is a waveform, so the slow list is the hidden one and rests on its first
  // entry.
  EXPECT_EQ(Shown(kChannel1, DacSlowList), QStringLiteral("Brisel Rev"));
  EXPECT_EQ(Shown(kChannel1, SerialSlowList), QStringLiteral("BP3 Rate"));
  EXPECT_EQ(Shown(kChannel2, BitList), QStringLiteral("ECG Gate"));
  EXPECT_EQ(Shown(kChannel2, SerialSlowList), QStringLiteral("ECG Rate"));
  EXPECT_EQ(Shown(kChannel4, BitList), QStringLiteral("Mavo Gate"));
  EXPECT_EQ(Shown(kChannel4, DacWaveList), QStringLiteral("Mavo Wave"));
  EXPECT_EQ(Shown(kChannel4, SerialSlowList), QStringLiteral("Mavo Rate"));
  for (int c = 0; c < 4; ++c)
    EXPECT_FALSE(dialog.CheckBrkOut[static_cast<std::size_t>(c)]->isChecked());
  // Index 4 is the enable box for the whole break-out output; indexes 0 to 3 are the channels'
  // invert boxes.
  EXPECT_FALSE(dialog.CheckBrkOut[4]->isChecked());
  // The frames carry their captions' numbers, left to right.
  const int captions[] = {2, 4, 1, 3};
  for (int c = 0; c < 4; ++c) {
    auto* frame = dialog.findChild<QGroupBox*>(QStringLiteral("FrameBrkOut(%1)").arg(c));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("Channel %1").arg(captions[c]));
  }
  EXPECT_LT(dialog.findChild<QGroupBox*>("FrameBrkOut(2)")->x(),
            dialog.findChild<QGroupBox*>("FrameBrkOut(0)")->x());
  // The fill rebuilds nothing.
  for (int slot = 0; slot < 25; ++slot)
    EXPECT_EQ(BrkOut(slot), Bytes(4, 0)) << slot;
}

// Each list's entries as the operator reads them, in list order, each line the entry's number
// (a bit output's mask) and its text.
const char* const kBitOutputs = R"(0x100 ECG Gate
0x1 BP1 Gate
0x2 BP2 Gate
0x4 BP3 Gate
0x20 PulseOx Gate
0x400 Aux Gate
0x200 FO Aux Gate
0x800 Zilra Gate
0x8 Mavo Gate
0x40 CO2 or Vent Gate
0x10 User Resp Gate
0x400000 Gate Output
0x80000 QRS + block
0x200000 Aux Input
0x100000 FO Aux Input)";
const char* const kWaveforms = R"(0 ECG Wave
1 BP1 Wave
2 BP2 Wave
3 BP3 Wave
4 Zilra Wave
5 Mavo Wave
6 User (Resp) Wave
7 Ox. Plet Wave)";
// The numbers skip 38, 56, 71 and 73, which leaves 70 entries. From 39 on, an entry's number is
// therefore no longer its index plus one, and settings must be matched by number, never by
// position.
const char* const kSlowItems = R"(1 Brisel Rev
2 Temperature T1
3 Vbattery ECG
4 Voffset ECG
5 ECG Rate
6 ECG Period
7 Zilra Rate
8 Zilra Period
9 ECG Flags
10 ECG Rev
11 Quomar Rev
12 Sarnith Rev
13 BP1 Systolic
14 BP1 Diastolic
15 BP1 Mean
16 BP1 Rate
17 BP1 Period
18 BP2 Systolic
19 BP2 Diastolic
20 BP2 Mean
21 BP2 Rate
22 BP2 Period
23 BP3 Systolic
24 BP3 Diastolic
25 BP3 Mean
26 BP3 Rate
27 BP3 Period
28 BP Flags
29 BP Rev
30 FO Temp FOT4
31 FO Temp FOT3
32 FO Temp FOT2
33 FO Temp FOT1
34 FO Temp Flags
35 FO Temp Revs
36 EtCO2
37 Insp CO2
39 CO2 Rate
40 CO2 Period
41 P ambient
42 CO2 Flags
43 CO2 Rev
44 User (Resp) Rate
45 User (Resp) Period
46 Mavo Rate
47 Mavo Period
48 Mavo Gain
49 Resp Flags
50 Resp Rev
51 SpO2
52 Pox Rate
53 Pox Period
54 Pox Signal
55 Pox Rev
57 Temperature T2
58 Charger Vplus
59 Charger V Int Batt
60 Charger V Ext Batt
61 Charger Ipwm
62 Charger Flags
63 Charger Rev
64 Chg Flags - high byte
65 Vent Period
66 Vent Insp Time
67 Vent TV
68 Vent Rev
69 Ulbrek Rev
70 FOT/Wexin/Ombral Rev
72 User (resp) Gain
74 Yastro Rev)";

// Writes each entry as its stored number, a blank and its text, one per line with no line break at
// the end, to match the raw strings above. Only the digits are put in upper case, so the prefix
// stays "0x".
QString Entries(const QComboBox* list, bool hex) {
  QStringList lines;
  for (int e = 0; e < list->count(); ++e) {
    const int n = list->itemData(e).toInt();
    lines << (hex ? QStringLiteral("0x") + QString::number(n, 16).toUpper() : QString::number(n)) +
                 QLatin1Char(' ') + list->itemText(e);
  }
  return lines.join(QLatin1Char('\n'));
}

TEST_F(BrkOutTest, EveryListHoldsItsEntriesWithTheirTextsAndNumbers) {
  Open();
  // All four channels are checked, since each has its own copies of the five lists.
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Entries(List(c, BitList), true), QLatin1String(kBitOutputs));
    EXPECT_EQ(Entries(List(c, DacWaveList), false), QLatin1String(kWaveforms));
    EXPECT_EQ(Entries(List(c, SerialWaveList), false), QLatin1String(kWaveforms));
    EXPECT_EQ(Entries(List(c, DacSlowList), false), QLatin1String(kSlowItems));
    EXPECT_EQ(Entries(List(c, SerialSlowList), false), QLatin1String(kSlowItems));
  }
}

TEST_F(BrkOutTest, TheListsOfferWhatTheBoxTakes) {
  Open();
  QComboBox* bits = List(kChannel1, BitList);
  ASSERT_EQ(bits->count(), 15);
  EXPECT_EQ(bits->itemText(12), QStringLiteral("QRS + block"));
  EXPECT_EQ(bits->itemData(12).toInt(), 0x80000);
  QComboBox* waves = List(kChannel2, SerialWaveList);
  ASSERT_EQ(waves->count(), 8);
  EXPECT_EQ(waves->itemText(7), QStringLiteral("Ox. Plet Wave"));
  for (int c = 0; c < 4; ++c)
    for (ListKind kind : {DacSlowList, SerialSlowList}) {
      QComboBox* slow = List(c, kind);
      ASSERT_EQ(slow->count(), 70);
      // Starting from 0 and demanding a rise at each entry rules out a zero, a duplicate and a
      // wrong order in one pass.
      int last = 0;
      for (int e = 0; e < slow->count(); ++e) {
        EXPECT_GT(slow->itemData(e).toInt(), last);
        last = slow->itemData(e).toInt();
      }
      // findText matches the whole text by default, so "Pox Flags" would not be found inside a
      // longer entry. The empty string checks that there is no blank line in the list.
      for (const char* absent : {"FiO2", "Pox Monitor Data", "Num FOT channels", "Pox Flags",
                                 "Pox Mon Address", "Brisel Flags", "Spare", ""})
        EXPECT_EQ(slow->findText(QLatin1String(absent)), -1) << absent;
      // The search gives the position, which differs from the number: the entry numbered 63 sits
      // at index 60.
      const int rev = slow->findText(QStringLiteral("Charger Rev"));
      EXPECT_EQ(slow->itemData(rev).toInt(), 63);
      EXPECT_EQ(slow->itemText(rev + 1), QStringLiteral("Chg Flags - high byte"));
      EXPECT_EQ(slow->itemData(rev + 1).toInt(), 64);
    }
}

TEST_F(BrkOutTest, EachChoiceRebuildsItsChannelsSubCommands) {
  Open();
  List(kChannel2, BitList)->setCurrentIndex(12); // "QRS + block"
  EXPECT_EQ(state.settings.BrkOutBits2, 0x80000);
  // A slot holds the channel's command byte, the sub-command number, the value and a check byte,
  // the low seven bits of the sum of the other three: 0x88 + 0x02 + 0x00 = 0x8A gives 0x0A.
  // Sub-commands 2 to 4 carry the mask from its low byte up, so 0x80000 becomes 00, 00, 08.
  EXPECT_EQ(BrkOut(2), (Bytes{0x88, 0x02, 0x00, 0x0A}));
  EXPECT_EQ(BrkOut(3), (Bytes{0x88, 0x03, 0x00, 0x0B}));
  EXPECT_EQ(BrkOut(4), (Bytes{0x88, 0x04, 0x08, 0x14}));
  // Slot 1 carries this channel's flags, which a new bit output does not touch.
  EXPECT_EQ(BrkOut(1), Bytes(4, 0));

  QTest::mouseClick(Option(kChannel4, WaveformBinary), Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(state.settings.BrkOutFlags4, 4);
  // Switching to the waveform list takes over its selection, still the first entry, number 0. The
  // slow-data number stored before must not stay behind, as it would now be read as a waveform.
  EXPECT_EQ(state.settings.BrkOutSerial4, 0);
  // Each channel has six slots after slot 0, so array position 1 starts at 1 * 6 + 1 = 7 with its
  // flags and ends at 12 with its serial source.
  EXPECT_EQ(BrkOut(7), (Bytes{0x89, 0x01, 0x04, 0x0E}));
  EXPECT_EQ(BrkOut(12), (Bytes{0x89, 0x06, 0x00, 0x0F}));
  EXPECT_TRUE(Visible(List(kChannel4, SerialWaveList)));
  EXPECT_FALSE(Visible(List(kChannel4, SerialSlowList)));

  List(kChannel1, DacWaveList)->setCurrentIndex(6);
  EXPECT_EQ(state.settings.BrkOutDAC1, 6);
  EXPECT_EQ(BrkOut(17), (Bytes{0x8A, 0x05, 0x06, 0x15}));
  Option(kChannel1, FromSlowData)->setChecked(true);
  // The source option changes two things, the flag value 2 and the DAC number, so slots 13 and 17
  // are both rebuilt.
  EXPECT_EQ(state.settings.BrkOutFlags1, 2);
  EXPECT_EQ(state.settings.BrkOutDAC1, 1); // "Brisel Rev", where the fill left that list
  EXPECT_EQ(BrkOut(13), (Bytes{0x8A, 0x01, 0x02, 0x0D}));
  EXPECT_EQ(BrkOut(17), (Bytes{0x8A, 0x05, 0x01, 0x10}));
  dialog.CheckBrkOut[kChannel3]->setChecked(true);
  // Invert adds 1 to the 2 already there for slow data on the DAC.
  EXPECT_EQ(state.settings.BrkOutFlags3, 3);
  EXPECT_EQ(BrkOut(19), (Bytes{0x8B, 0x01, 0x03, 0x0F}));
  List(kChannel3, SerialSlowList)->setCurrentIndex(0);
  // Index 0 holds item number 1, and the number is what goes into the slot.
  EXPECT_EQ(BrkOut(24), (Bytes{0x8B, 0x06, 0x01, 0x12}));
}

TEST_F(BrkOutTest, TheEnableBoxSetsTheSwitchAndRebuildsNothing) {
  Open();
  dialog.CheckBrkOut[4]->setChecked(true);
  EXPECT_TRUE(state.settings.BrkOutEnabled);
  dialog.CheckBrkOut[4]->setChecked(false);
  EXPECT_FALSE(state.settings.BrkOutEnabled);
  for (int slot = 0; slot < 25; ++slot)
    EXPECT_EQ(BrkOut(slot), Bytes(4, 0)) << slot;
  // Box 4 shares an array with the invert boxes but must not be taken for one: the flags stay as
  // they were.
  EXPECT_EQ(state.settings.BrkOutFlags2, 0);
}

TEST_F(BrkOutTest, AStoredValueWithoutAnEntryLeavesItsListUnselected) {
  // The mask joins BP1 Gate (0x1) and BP2 Gate (0x2), while each list entry stands for a single
  // output.
  state.settings.BrkOutBits2 = 0x3; // two bits: no entry
  state.settings.BrkOutDAC4 = 9;    // no such waveform
  state.settings.BrkOutFlags1 = 2;  // slow data on the DAC ...
  state.settings.BrkOutDAC1 = 38;   // ... an item not offered
  Open();
  EXPECT_EQ(List(kChannel2, BitList)->currentIndex(), -1);
  EXPECT_EQ(List(kChannel4, DacWaveList)->currentIndex(), -1);
  EXPECT_EQ(List(kChannel1, DacSlowList)->currentIndex(), -1);
  for (int slot = 0; slot < 25; ++slot)
    EXPECT_EQ(BrkOut(slot), Bytes(4, 0)) << slot;
  // A switch back and forth to the list without a selection takes its first entry.
  Option(kChannel4, FromSlowData)->setChecked(true);
  Option(kChannel4, FromWaveforms)->setChecked(true);
  // With nothing selected, the switch cannot store a missing entry's number; it selects index 0
  // and stores that entry's 0. The old 9 is gone, and slot 11 (6 + 5) is rebuilt.
  EXPECT_EQ(state.settings.BrkOutDAC4, 0);
  EXPECT_EQ(Shown(kChannel4, DacWaveList), QStringLiteral("ECG Wave"));
  EXPECT_EQ(BrkOut(11), (Bytes{0x89, 0x05, 0x00, 0x0E}));
  // A fill again while loaded keeps a selection that has no match.
  List(kChannel2, BitList)->setCurrentIndex(5);
  // Overwrites the 0x400 that the selection just stored, so the refill meets a mask with no entry
  // while the list still shows one.
  state.settings.BrkOutBits2 = 0x3;
  dialog.FillForm();
  EXPECT_EQ(Shown(kChannel2, BitList), QStringLiteral("Aux Gate"));
  // Closing unloads the dialog, so the next fill has no earlier selection to keep and the same
  // mask now leaves the list at -1.
  dialog.close();
  EXPECT_TRUE(state.session.MainToBack);
  dialog.FillForm(); // loaded again: the lists built afresh
  EXPECT_EQ(List(kChannel2, BitList)->currentIndex(), -1);
}

TEST_F(BrkOutTest, EveryTextOfTheDialogToTheByte) {
  Open();
  QStringList texts = {"CheckBrkOut(4): Enable Break Out Commands Transmission (leave disabled if "
                       "Break Out Box not in use.)"};
  // The arrays run "Channel 2", "Channel 4", "Channel 1", "Channel 3".
  const int captions[] = {2, 4, 1, 3};
  // In OptionKind order, since the name below is built from c * 4 + k.
  const char* const options[] = {"From Waveforms", "From Slow Data", "Slow Data in ASCII",
                                 "Waveform in Binary"};
  // The object names use the array position and the visible texts the caption number: position 2
  // gives "FrameBrkOut(2): Channel 1". Swapping n and i would mislabel the channels.
  for (int c = 0; c < 4; ++c) {
    const QString n = QString::number(captions[c]);
    const QString i = QString::number(c);
    texts << "CheckBrkOut(" + i + "): Invert Bit"
          << "FrameBrkOut(" + i + "): Channel " + n
          << "FrameBrkOutDac(" + i + "): Select DAC" + n + " Source"
          << "FrameBrkOutSer(" + i + "): Select Serial Output " + n
          << "LabelBrkOutBit(" + i + "): Select Bit Output " + n;
    for (int k = 0; k < 4; ++k)
      texts << QStringLiteral("OptionBrkOut(%1): %2").arg(c * 4 + k).arg(QLatin1String(options[k]));
  }
  // FormTexts returns its lines sorted, while these were gathered channel by channel.
  texts.sort();
  EXPECT_EQ(FormTexts(dialog), texts);
}

TEST_F(BrkOutTest, ShownWithoutAFillItLoadsAndFillsItself) {
  EXPECT_FALSE(dialog.Visible());
  dialog.BringToFront(); // never loaded: nothing to bring
  // Show without FillForm has to load and fill by itself, or the operator would see empty lists.
  dialog.Show();
  EXPECT_TRUE(dialog.Loaded());
  EXPECT_EQ(List(kChannel3, BitList)->count(), 15);
  EXPECT_EQ(Shown(kChannel3, BitList), QStringLiteral("Gate Output"));
  EXPECT_EQ(Shown(kChannel3, DacSlowList), QStringLiteral("Temperature T1"));
  dialog.close();
  dialog.Show();
  // Loading a second time must build the list once more from nothing; entries added to the old
  // ones would give 140.
  EXPECT_EQ(List(kChannel3, DacSlowList)->count(), 70);
  EXPECT_EQ(Shown(kChannel1, DacWaveList), QStringLiteral("BP3 Wave"));
}

TEST_F(BrkOutTest, EveryTextFitsItsControl) {
  // Opened with the factory fill first, so the texts are checked on a loaded and shown dialog.
  Open();
  EXPECT_EQ(CutTexts(dialog), std::vector<std::string>{});
}

} // namespace
