#pragma once
// The programmer's test panel of the monitor screen, apart from its widgets: test mode (the
// "Test" button enabled), the watched slow item and its readout, the gate-monitor address
// of command 0x97, SnapPrint and the charger dialog's set-up button. The screen's panel
// pushes this state to its controls after every handler; the readout box is a light model
// that the display driver writes per frame and the screen's refresh shows.
#include "link/StatusMessages.h"
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <array>
#include <cstdint>

class LinkCore;
class Sound;
class Timer;
struct MonitorState;

namespace TestPanelMath {
// The address box's text as a hexadecimal number, its low 9 bits; empty or not a number
// reads 0.
int AddressOfText(const QString& text);
// Upper-case hexadecimal without leading zeros ("110", "1FF", "0").
QString AddressText(int address);
// The +/- buttons: one step, wrapping within 0..0x1FF.
int StepAddress(int address, int delta);
// Bits 0-6 and 7-8 of the address.
std::uint8_t AddressLo(int address);
std::uint8_t AddressHi(int address);
// The ID box's text: its leading number, low 6 bits.
int SlowIdOfText(const QString& text);
// The +/- buttons: one step, wrapping within 0..63.
int StepSlowId(int id, int delta);
} // namespace TestPanelMath

// What the readout box shows of a slow item.
enum class TestSlowViews : int { Value = 0, RawWord = 1, RawLowByte = 2, RawHighByte = 3 };

class TestPanel {
public:
  static constexpr BgrColour kWaitingColour = 0x00FFFF; // yellow: no arrival since "Clear"
  static constexpr BgrColour kWindowColour = 0xFFFFFF;  // the boxes' own background

  // The charger button refuses with the error beep while no charger dialog is registered; test
  // mode is the link's, whose message timer reads it.
  TestPanel(MonitorState& state, LinkCore& link, DialogSlots& dialogs, Sound& sound);
  TestPanel(const TestPanel&) = delete;
  TestPanel& operator=(const TestPanel&) = delete;

  // The monitor screen's load: test mode off, the panel closed, SnapPrint off.
  void Load();

  // Double click on the date and time label: test mode on or off.
  void LabelDateTimeDblClick();
  // "Test": the panel opened with the address, the watched ID and its value.
  void CmdTestViewClick();
  // cmdTest(0..8); another index does nothing.
  void CmdTestClick(int index);
  // The boxes' change handlers (typed or written).
  void BoxQuomarAddrChange(const QString& text);
  void BoxTestSlowIDChange(const QString& text);
  // The display driver's step for a frame whose slow item is the watched one.
  void Readout();
  // A playback start: printing on, both switches captioned as on (the screen enables the
  // charger dialog's set-up button).
  void PlaybackStart();

  // The controls' state, as the screen shows it.
  bool& TestViewEnabled; // test mode
  bool FrameTestVisible = false;
  int TestSlowView = 0;
  bool SnapPrintOn = false;
  QString QuomarAddrText;
  QString TestSlowIDText;
  MessageLabelModel SlowCount; // boxTestSlowCount
  std::array<QString, 9> CmdTestCaption;

private:
  void WriteSlowId(int id);
  void ClosePanel();

  MonitorState& state_;
  StatusMessages& messages_;
  Timer& timerMsg_;
  DialogSlots& dialogs_;
  Sound& sound_;
};
