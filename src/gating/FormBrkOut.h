#pragma once
// The break-out box: four output channels, each with a bit output following one status or gate
// bit, an analog output fed by a waveform or a slow-data item, and a serial output carrying
// slow data as text or a waveform in binary; and the switch that lets the break-out commands
// be sent at all. Every choice is stored at once and rebuilds the channel's commands.
#include "gating/DetectionForm.h"
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class Sound;
struct MonitorState;

// The controls are arrays numbered per channel in the order "Channel 2", "Channel 4",
// "Channel 1", "Channel 3": lists 5 a channel (bit output, DAC waveforms, DAC slow data, serial
// slow data, serial waveforms), options 4 a channel ("From Waveforms", "From Slow Data",
// "Slow Data in ASCII", "Waveform in Binary"), check boxes 0..3 "Invert Bit", 4 the enable box.
namespace BrkOutLayout {
constexpr int kChannels = 4;
constexpr int kListsPerChannel = 5;
constexpr int kOptionsPerChannel = 4;
constexpr int kEnableCheck = 4;
// The caption's number of each channel of the arrays.
constexpr std::array<int, kChannels> kCaptionNumber{2, 4, 1, 3};
enum ListKind { BitList, DacWaveList, DacSlowList, SerialSlowList, SerialWaveList };
enum OptionKind { FromWaveforms, FromSlowData, SlowDataAscii, WaveformBinary };
} // namespace BrkOutLayout

struct BrkOutEntry {
  std::int32_t number; // a mask, a waveform or a BrkOutSlowItem
  const char* caption;
};

// What the logic writes to the dialog and reads of its lists. None of the writes runs a
// handler of the dialog's own.
class BrkOutControls {
public:
  virtual ~BrkOutControls() = default;
  virtual void ShowCheck(int check, bool checked) = 0;
  virtual void SelectOption(int option) = 0;
  virtual void SelectEntry(int list, int entry) = 0;
  virtual void ShowList(int list, bool visible) = 0;
  // -1 when the list has no selection.
  virtual int SelectedEntry(int list) const = 0;
};

// The dialog without a window, over the break-out settings and command slots.
class BrkOutLogic {
public:
  BrkOutLogic(MonitorState& state, BrkOutControls& controls);

  static const std::array<BrkOutEntry, 15> BitOutputs;
  static const std::array<BrkOutEntry, 8> Waveforms;
  // The 70 offered BrkOutSlowItem entries, in ascending number.
  static const std::array<BrkOutEntry, 70> SlowItems;
  // The entries of list kind.
  static const BrkOutEntry* Entries(BrkOutLayout::ListKind kind, int& count);

  // Every control from the settings, under the loading flag.
  void FillForm();
  void CheckChanged(int check, bool checked);
  void OptionChosen(int option);
  void ListChosen(int list, int entry);

private:
  struct Channel {
    std::uint8_t& Flags;
    std::int32_t& Bits;
    std::uint8_t& Dac;
    std::uint8_t& Serial;
  };
  Channel Of(int channel) const;
  void Encode(int channel, std::initializer_list<int> subs);
  // The source of a shown list: its selection, or its first entry when it has none.
  std::int32_t Source(int list, BrkOutLayout::ListKind kind);
  void ShowPair(int firstList, bool second, std::int32_t source);

  MonitorState& state_;
  BrkOutControls& controls_;
  bool loading_ = false;
};

class FormBrkOut : public DetectionForm, public BrkOutDialog, private BrkOutControls {
public:
  FormBrkOut(MonitorState& state, Sound& sound);
  ~FormBrkOut() override;

  // BrkOutDialog: loads it when needed (its lists built) and fills it; does not show it.
  void FillForm() override;
  bool Visible() const override;
  void Show() override;
  void BringToFront() override;

  bool Loaded() const { return loaded_; }

  std::array<QComboBox*, 20> ComboBrkOut{};
  std::array<QCheckBox*, 5> CheckBrkOut{};
  std::array<QRadioButton*, 16> OptionBrkOut{};

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void Build();
  void BuildLists();
  void ShowCheck(int check, bool checked) override;
  void SelectOption(int option) override;
  void SelectEntry(int list, int entry) override;
  void ShowList(int list, bool visible) override;
  int SelectedEntry(int list) const override;

  BrkOutLogic logic_;
};
