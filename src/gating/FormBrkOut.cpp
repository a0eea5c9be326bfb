/*
 * Turns choices in the break-out dialog into settings and module commands, and settings back into
 * controls. FormBrkOut owns the widgets and forwards their signals to BrkOutLogic, which works
 * only with indices and answers through the BrkOutControls interface. Lists and options are found
 * by arithmetic on the array channel, while settings and commands go by the caption number. Two
 * flags stop feedback: loading_ in the logic during a fill, and writing_ in the form during a
 * programmed change. The lists must be built before the logic fills them.
 */
#include "gating/FormBrkOut.h"

#include "gating/DetectionNames.h"
#include "link/ModuleCommands.h"
#include "platform/widgets/Controls.h"
#include "state/MonitorState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace N = BrkOutNames;
using namespace BrkOutLayout;

namespace {

// These bits share one flags byte per channel. A clear bit means the first option of its pair:
// waveforms for the DAC, but slow data for the serial output.
constexpr std::uint8_t kInvertBit = 1;
constexpr std::uint8_t kDacSlowBit = 2;
constexpr std::uint8_t kSerialWaveBit = 4;

// Twips of the form and of a channel's frame.
constexpr int FrameWidth = 3000;
constexpr int FrameHeight = 4440;
constexpr int FormWidth = 4 * FrameWidth + 360;
constexpr int FormHeight = FrameHeight + 840;
constexpr int Row = 285;
constexpr int ListHeight = 315;

// The channel is the position in the arrays, not the caption's number: channel 2 with
// SerialSlowList gives 2 * 5 + 3 = 13, which belongs to the frame captioned "Channel 1".
int ListOf(int channel, ListKind kind) {
  return channel * kListsPerChannel + kind;
}
int OptionOf(int channel, OptionKind kind) {
  return channel * kOptionsPerChannel + kind;
}

} // namespace

// Each number is a distinct single-bit mask. The highest, 0x400000, is bit 22, which is why a mask
// is sent in three parts. The order here is the order in the list, and the masks do not ascend, so
// a row has to be translated through the table.
const std::array<BrkOutEntry, 15> BrkOutLogic::BitOutputs{{
    {0x100, "ECG Gate"},
    {0x1, "BP1 Gate"},
    {0x2, "BP2 Gate"},
    {0x4, "BP3 Gate"},
    {0x20, "PulseOx Gate"},
    {0x400, "Aux Gate"},
    {0x200, "FO Aux Gate"},
    {0x800, "Zilra Gate"},
    {0x8, "Mavo Gate"},
    {0x40, "CO2 or Vent Gate"},
    {0x10, "User Resp Gate"},
    {0x400000, "Gate Output"},
    {0x80000, "QRS + block"},
    {0x200000, "Aux Input"},
    {0x100000, "FO Aux Input"},
}};

// Numbers equal positions here, which is not so in the other two tables; code that serves them all
// must still go through the number.
const std::array<BrkOutEntry, 8> BrkOutLogic::Waveforms{{
    {0, "ECG Wave"},
    {1, "BP1 Wave"},
    {2, "BP2 Wave"},
    {3, "BP3 Wave"},
    {4, "Zilra Wave"},
    {5, "Mavo Wave"},
    {6, "User (Resp) Wave"},
    {7, "Ox. Plet Wave"},
}};

// The box's own numbering; 0, 38 "FiO2", 56 "Pox Monitor Data", 71 "Num FOT channels", 73 "Pox
// Flags", 75 "Pox Mon Address", 76 "Brisel Flags" and 77 "Spare" are not offered.
const std::array<BrkOutEntry, 70> BrkOutLogic::SlowItems{{
    {1, "Brisel Rev"},
    {2, "Temperature T1"},
    {3, "Vbattery ECG"},
    {4, "Voffset ECG"},
    {5, "ECG Rate"},
    {6, "ECG Period"},
    {7, "Zilra Rate"},
    {8, "Zilra Period"},
    {9, "ECG Flags"},
    {10, "ECG Rev"},
    {11, "Quomar Rev"},
    {12, "Sarnith Rev"},
    {13, "BP1 Systolic"},
    {14, "BP1 Diastolic"},
    {15, "BP1 Mean"},
    {16, "BP1 Rate"},
    {17, "BP1 Period"},
    {18, "BP2 Systolic"},
    {19, "BP2 Diastolic"},
    {20, "BP2 Mean"},
    {21, "BP2 Rate"},
    {22, "BP2 Period"},
    {23, "BP3 Systolic"},
    {24, "BP3 Diastolic"},
    {25, "BP3 Mean"},
    {26, "BP3 Rate"},
    {27, "BP3 Period"},
    {28, "BP Flags"},
    {29, "BP Rev"},
    {30, "FO Temp FOT4"},
    {31, "FO Temp FOT3"},
    {32, "FO Temp FOT2"},
    {33, "FO Temp FOT1"},
    {34, "FO Temp Flags"},
    {35, "FO Temp Revs"},
    {36, "EtCO2"},
    {37, "Insp CO2"},
    {39, "CO2 Rate"},
    {40, "CO2 Period"},
    {41, "P ambient"},
    {42, "CO2 Flags"},
    {43, "CO2 Rev"},
    {44, "User (Resp) Rate"},
    {45, "User (Resp) Period"},
    {46, "Mavo Rate"},
    {47, "Mavo Period"},
    {48, "Mavo Gain"},
    {49, "Resp Flags"},
    {50, "Resp Rev"},
    {51, "SpO2"},
    {52, "Pox Rate"},
    {53, "Pox Period"},
    {54, "Pox Signal"},
    {55, "Pox Rev"},
    {57, "Temperature T2"},
    {58, "Charger Vplus"},
    {59, "Charger V Int Batt"},
    {60, "Charger V Ext Batt"},
    {61, "Charger Ipwm"},
    {62, "Charger Flags"},
    {63, "Charger Rev"},
    {64, "Chg Flags - high byte"},
    {65, "Vent Period"},
    {66, "Vent Insp Time"},
    {67, "Vent TV"},
    {68, "Vent Rev"},
    {69, "Ulbrek Rev"},
    {70, "FOT/Wexin/Ombral Rev"},
    {72, "User (resp) Gain"},
    {74, "Yastro Rev"},
}};

// The default case serves both slow-data lists. The result points into a static table, so the
// caller does not own it, and count is set on every path.
const BrkOutEntry* BrkOutLogic::Entries(ListKind kind, int& count) {
  switch (kind) {
  case BitList:
    count = static_cast<int>(BitOutputs.size());
    return BitOutputs.data();
  case DacWaveList:
  case SerialWaveList:
    count = static_cast<int>(Waveforms.size());
    return Waveforms.data();
  default:
    count = static_cast<int>(SlowItems.size());
    return SlowItems.data();
  }
}

namespace {

// The entry of a list whose number is n; -1 when none is.
int EntryOf(ListKind kind, std::int32_t n) {
  int count = 0;
  const BrkOutEntry* entries = BrkOutLogic::Entries(kind, count);
  // A row is not a number: in the slow items 39 "CO2 Rate" sits in row 37, because 38 is left out.
  // Searching for 38 gives -1.
  for (int e = 0; e < count; ++e)
    if (entries[e].number == n) return e;
  return -1;
}

} // namespace

BrkOutLogic::BrkOutLogic(MonitorState& state, BrkOutControls& controls)
    : state_(state), controls_(controls) {}

// Maps an array channel to its settings, so channel 0 yields the fields ending in 2. The members
// are references: assigning through a Channel changes the settings directly, even when the Channel
// itself is const or a temporary.
BrkOutLogic::Channel BrkOutLogic::Of(int channel) const {
  Settings& s = state_.settings;
  switch (kCaptionNumber[static_cast<std::size_t>(channel)]) {
  case 1:
    return {s.BrkOutFlags1, s.BrkOutBits1, s.BrkOutDAC1, s.BrkOutSerial1};
  case 2:
    return {s.BrkOutFlags2, s.BrkOutBits2, s.BrkOutDAC2, s.BrkOutSerial2};
  case 3:
    return {s.BrkOutFlags3, s.BrkOutBits3, s.BrkOutDAC3, s.BrkOutSerial3};
  default:
    return {s.BrkOutFlags4, s.BrkOutBits4, s.BrkOutDAC4, s.BrkOutSerial4};
  }
}

// Encodes the given parts in the order listed, under the caption's number. The settings must
// already hold the new values, since only the state is passed on.
void BrkOutLogic::Encode(int channel, std::initializer_list<int> subs) {
  for (int sub : subs)
    ModuleCommands::EncodeBrkOut(state_, kCaptionNumber[static_cast<std::size_t>(channel)], sub);
}

// The two lists of a pair have neighbouring indices, with firstList the one for a clear flag. For
// firstList 11 and second true, list 11 is hidden and 12 shown. The hidden list goes back to its
// first entry, so switching to it later starts from there.
void BrkOutLogic::ShowPair(int firstList, bool second, std::int32_t source) {
  const int hidden = firstList + (second ? 0 : 1);
  const int shown = firstList + (second ? 1 : 0);
  controls_.SelectEntry(hidden, 0);
  controls_.ShowList(hidden, false);
  const int match = EntryOf(static_cast<ListKind>(shown % kListsPerChannel), source);
  // An unknown source leaves the selection alone; in a freshly built list that means nothing is
  // selected, which Source handles later.
  if (match >= 0) controls_.SelectEntry(shown, match);
  controls_.ShowList(shown, true);
}

// Copies the settings into the controls without storing or encoding anything, because the handlers
// return early while loading_ is set.
void BrkOutLogic::FillForm() {
  loading_ = true;
  for (int c = 0; c < kChannels; ++c)
    controls_.ShowCheck(c, (Of(c).Flags & kInvertBit) != 0);
  controls_.ShowCheck(kEnableCheck, state_.settings.BrkOutEnabled);
  for (int c = 0; c < kChannels; ++c) {
    const std::uint8_t flags = Of(c).Flags;
    // Each channel has two independent choices, so two options are selected: one for the DAC and
    // one for the serial output.
    controls_.SelectOption(OptionOf(c, (flags & kDacSlowBit) != 0 ? FromSlowData : FromWaveforms));
    controls_.SelectOption(
        OptionOf(c, (flags & kSerialWaveBit) != 0 ? WaveformBinary : SlowDataAscii));
  }
  for (int c = 0; c < kChannels; ++c) {
    // The stored mask must equal an entry exactly. A combination such as 0x3 matches none, and the
    // list keeps its present selection.
    const int match = EntryOf(BitList, Of(c).Bits);
    if (match >= 0) controls_.SelectEntry(ListOf(c, BitList), match);
  }
  for (int c = 0; c < kChannels; ++c) {
    const Channel ch = Of(c);
    ShowPair(ListOf(c, DacWaveList), (ch.Flags & kDacSlowBit) != 0, ch.Dac);
    ShowPair(ListOf(c, SerialSlowList), (ch.Flags & kSerialWaveBit) != 0, ch.Serial);
  }
  loading_ = false;
}

// Checks 0 to 3 are the invert boxes by array channel, and 4 is the enable box, which has to be
// handled before the range test that would reject it.
void BrkOutLogic::CheckChanged(int check, bool checked) {
  if (loading_) return;
  if (check == kEnableCheck) {
    // The transmit cycle tests it; no slot changes.
    state_.settings.BrkOutEnabled = checked;
    return;
  }
  if (check < 0 || check >= kChannels) return;
  // The Channel is a temporary, but this reference stays valid because it is bound to the byte
  // inside the settings.
  std::uint8_t& flags = Of(check).Flags;
  // Only the invert bit changes: flags 6 become 7 when checked, and 7 becomes 6 again when
  // cleared, so the two source bits survive. The cast undoes the promotion to int.
  flags = static_cast<std::uint8_t>(checked ? flags | kInvertBit : flags & ~kInvertBit);
  Encode(check, {ModuleCommands::kBrkOutFlags});
}

std::int32_t BrkOutLogic::Source(int list, ListKind kind) {
  // Selecting the first entry makes the list agree with the number about to be stored; otherwise
  // the output would follow a source the list does not show.
  int entry = controls_.SelectedEntry(list);
  if (entry < 0) {
    // A stored source that matched no entry: the list shows and sends its first one.
    entry = 0;
    controls_.SelectEntry(list, entry);
  }
  int count = 0;
  // The row indexes the table directly, so the kind must be the one the list was filled with.
  return Entries(kind, count)[entry].number;
}

// Switches one output between its two kinds of source and stores the source that the newly shown
// list holds. Option 9, for example, is channel 2 and kind 1, "From Slow Data": bit 2 is set, list
// 11 hidden, list 12 shown, and its selection becomes the DAC source.
void BrkOutLogic::OptionChosen(int option) {
  if (loading_ || option < 0 || option >= kChannels * kOptionsPerChannel) return;
  const int c = option / kOptionsPerChannel;
  const auto kind = static_cast<OptionKind>(option % kOptionsPerChannel);
  const Channel ch = Of(c);
  const bool dac = kind == FromWaveforms || kind == FromSlowData;
  const bool second = kind == FromSlowData || kind == WaveformBinary;
  const std::uint8_t bit = dac ? kDacSlowBit : kSerialWaveBit;
  ch.Flags = static_cast<std::uint8_t>(second ? ch.Flags | bit : ch.Flags & ~bit);
  const int first = ListOf(c, dac ? DacWaveList : SerialSlowList);
  const int shown = first + (second ? 1 : 0);
  controls_.ShowList(first + (second ? 0 : 1), false);
  // The same byte means a waveform or a slow item depending on the flag, so the old number cannot
  // be kept when the kind changes. The table numbers end at 74 and fit eight bits.
  const auto source =
      static_cast<std::uint8_t>(Source(shown, static_cast<ListKind>(shown % kListsPerChannel)));
  (dac ? ch.Dac : ch.Serial) = source;
  controls_.ShowList(shown, true);
  // The flag and the source are encoded together, because either one alone would pair the new kind
  // with the old number or the reverse.
  Encode(c, {ModuleCommands::kBrkOutFlags,
             dac ? ModuleCommands::kBrkOutDac : ModuleCommands::kBrkOutSerial});
}

void BrkOutLogic::ListChosen(int list, int entry) {
  // A negative entry is what a combo box reports when its selection is cleared; it names no
  // source, so nothing is stored.
  if (loading_ || list < 0 || list >= kChannels * kListsPerChannel || entry < 0) return;
  const int c = list / kListsPerChannel;
  const auto kind = static_cast<ListKind>(list % kListsPerChannel);
  int count = 0;
  const BrkOutEntry* entries = Entries(kind, count);
  if (entry >= count) return;
  const Channel ch = Of(c);
  const std::int32_t n = entries[entry].number;
  switch (kind) {
  case BitList:
    // The mask spans three bytes, so all three parts are encoded again: going from 0x1 to 0x400000
    // clears a bit in the low part and sets one in the high part.
    ch.Bits = n;
    Encode(c, {ModuleCommands::kBrkOutMaskLo, ModuleCommands::kBrkOutMaskMid,
               ModuleCommands::kBrkOutMaskHi});
    break;
  // Both DAC lists write the same byte and leave the flags alone, since the flag already matches
  // the visible list.
  case DacWaveList:
  case DacSlowList:
    ch.Dac = static_cast<std::uint8_t>(n);
    Encode(c, {ModuleCommands::kBrkOutDac});
    break;
  case SerialSlowList:
  case SerialWaveList:
    ch.Serial = static_cast<std::uint8_t>(n);
    Encode(c, {ModuleCommands::kBrkOutSerial});
    break;
  }
}

// ---------------------------------------------------------------------------------------------
// The form

FormBrkOut::FormBrkOut(MonitorState& state, Sound& sound)
    : DetectionForm(state, sound, N::FormBrkOut, QStringLiteral("Break Out Box Setup"), FormWidth,
                    FormHeight),
      logic_(state, *this) {
  // Only the widgets are made here. The lists stay empty until the first FillForm.
  Build();
}

FormBrkOut::~FormBrkOut() = default;

void FormBrkOut::Build() {
  for (int c = 0; c < kChannels; ++c) {
    // Frames are placed by caption number and stored by array channel: channel 2 has caption 1 and
    // sits leftmost at 120, and channel 0 with caption 2 sits at 3120.
    const int n = kCaptionNumber[static_cast<std::size_t>(c)];
    const QString number = QString::number(n);
    QGroupBox* frame =
        MakeFrame(this, IndexedName(N::FrameBrkOut, c), 120 + (n - 1) * FrameWidth, 120,
                  FrameWidth - 60, FrameHeight, QStringLiteral("Channel ") + number);
    // Each helper files its control under the index that the logic computes, so the position in
    // the array carries the channel and the kind.
    const auto list = [this, c](QWidget* parent, ListKind kind, int top) {
      const int index = ListOf(c, kind);
      auto* combo = MakePlaced<QComboBox>(parent, IndexedName(N::ComboBrkOut, index), 120, top,
                                          FrameWidth - 420, ListHeight);
      combo->setEditable(false);
      ComboBrkOut[static_cast<std::size_t>(index)] = combo;
    };
    const auto option = [this, c](QWidget* parent, OptionKind kind, int top, const char* caption) {
      const int index = OptionOf(c, kind);
      OptionBrkOut[static_cast<std::size_t>(index)] =
          MakeCaptioned<QRadioButton>(parent, IndexedName(N::OptionBrkOut, index), 120, top,
                                      FrameWidth - 420, Row, QLatin1String(caption));
    };
    MakeLabel(frame, IndexedName(N::LabelBrkOutBit, c), 120, 300, FrameWidth - 300, Row,
              QStringLiteral("Select Bit Output ") + number);
    list(frame, BitList, 600);
    CheckBrkOut[static_cast<std::size_t>(c)] =
        MakeCaptioned<QCheckBox>(frame, IndexedName(N::CheckBrkOut, c), 120, 1020, FrameWidth - 300,
                                 Row, QStringLiteral("Invert Bit"));

    QGroupBox* dac =
        MakeFrame(frame, IndexedName(N::FrameBrkOutDac, c), 60, 1440, FrameWidth - 180, 1380,
                  QStringLiteral("Select DAC") + number + QStringLiteral(" Source"));
    // Radio buttons exclude each other within one parent, so the DAC pair and the serial pair need
    // separate group boxes to be chosen independently.
    option(dac, FromWaveforms, 300, "From Waveforms");
    option(dac, FromSlowData, 600, "From Slow Data");
    // Both lists of the pair occupy the same place, and the logic keeps just the one matching the
    // flag visible.
    list(dac, DacWaveList, 960);
    list(dac, DacSlowList, 960);

    QGroupBox* serial =
        MakeFrame(frame, IndexedName(N::FrameBrkOutSer, c), 60, 2940, FrameWidth - 180, 1380,
                  QStringLiteral("Select Serial Output ") + number);
    option(serial, SlowDataAscii, 300, "Slow Data in ASCII");
    option(serial, WaveformBinary, 600, "Waveform in Binary");
    list(serial, SerialSlowList, 960);
    list(serial, SerialWaveList, 960);
  }
  CheckBrkOut[kEnableCheck] = MakeCaptioned<QCheckBox>(
      this, IndexedName(N::CheckBrkOut, kEnableCheck), 120, FrameHeight + 300, FormWidth - 240, Row,
      QStringLiteral(
          "Enable Break Out Commands Transmission (leave disabled if Break Out Box not in use.)"));

  for (int check = 0; check <= kEnableCheck; ++check)
    OnToggled(CheckBrkOut[static_cast<std::size_t>(check)],
              [this, check](bool on) { logic_.CheckChanged(check, on); });
  for (int option = 0; option < kChannels * kOptionsPerChannel; ++option)
    OnChosen(OptionBrkOut[static_cast<std::size_t>(option)],
             [this, option] { logic_.OptionChosen(option); });
  // A combo box also signals changes made by code, so the handler tests writing_ before it treats
  // a change as the user's choice.
  for (int l = 0; l < kChannels * kListsPerChannel; ++l)
    connect(ComboBrkOut[static_cast<std::size_t>(l)], &QComboBox::currentIndexChanged, this,
            [this, l](int entry) {
              if (!writing_) logic_.ListChosen(l, entry);
            });
}

// Adding the first item to an empty combo box selects it and emits a change. The Writing scope
// keeps that from reaching the logic and being stored as a choice.
void FormBrkOut::BuildLists() {
  Writing([this] {
    for (int l = 0; l < kChannels * kListsPerChannel; ++l) {
      QComboBox* combo = ComboBrkOut[static_cast<std::size_t>(l)];
      combo->clear();
      int count = 0;
      const BrkOutEntry* entries =
          BrkOutLogic::Entries(static_cast<ListKind>(l % kListsPerChannel), count);
      for (int e = 0; e < count; ++e)
        combo->addItem(QLatin1String(entries[e].caption), entries[e].number);
      // Removes that automatic selection, so a stored value without an entry does not appear as
      // the first one.
      combo->setCurrentIndex(-1);
    }
  });
}

// The lists are built once per load, but the controls are filled from the settings on every call.
// Building must come first, as a row cannot be selected in an empty list.
void FormBrkOut::FillForm() {
  if (!loaded_) {
    BuildLists();
    loaded_ = true;
  }
  logic_.FillForm();
}

bool FormBrkOut::Visible() const {
  return isVisible();
}

void FormBrkOut::Show() {
  // A form that is already loaded is shown as it stands, without another fill.
  if (!loaded_) FillForm();
  show();
}

void FormBrkOut::BringToFront() {
  raise();
  activateWindow();
}

void FormBrkOut::closeEvent(QCloseEvent* event) {
  event->accept();
  // Clearing loaded_ makes the next Show or FillForm rebuild and refill everything. A further
  // close before that does nothing more, so MainToBack is set once per load.
  if (!loaded_) return;
  loaded_ = false;
  state_.session.MainToBack = true;
}

void FormBrkOut::ShowCheck(int check, bool checked) {
  Writing([&] { CheckBrkOut[static_cast<std::size_t>(check)]->setChecked(checked); });
}

void FormBrkOut::SelectOption(int option) {
  // Checking one button is enough, as its partner in the same group box goes off by itself.
  Writing([&] { OptionBrkOut[static_cast<std::size_t>(option)]->setChecked(true); });
}

void FormBrkOut::SelectEntry(int list, int entry) {
  Writing([&] { ComboBrkOut[static_cast<std::size_t>(list)]->setCurrentIndex(entry); });
}

void FormBrkOut::ShowList(int list, bool visible) {
  ComboBrkOut[static_cast<std::size_t>(list)]->setVisible(visible);
}

int FormBrkOut::SelectedEntry(int list) const {
  return ComboBrkOut[static_cast<std::size_t>(list)]->currentIndex();
}
