#pragma once
// The pulse-oximeter module's memory monitor and A/D snap, the test menu's lower part, without
// a window. Each pass of the transmit cycle carries one word of an 11-word sequence in 0xE1
// (the start word 0, words 1 to 9, the normal control word); the module answers one byte at a
// time through slow item 56. A snap collects the data bytes of addresses 512 to 798 from the
// replies and is written to a text file in the session folder.
#include "base/Colour.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

class Dialogs;
class FileBackend;
class PoxControls;
class Sound;
struct MonitorState;

namespace PoxSnap {
constexpr int kBytes = 288;
using Bytes = std::array<std::int32_t, kBytes>;
// The snap file's contents for snap mode 0 (infrared), 1 (red) or 2 (pointers): a heading
// line, then 32 lines of three 24-bit values or 72 lines of one 16-bit value, each line ended
// by CR LF; a value with a byte not received (outside 0..255) is -1.
QByteArray FileText(const Bytes& bytes, int snapMode);
// "Psnap" & number & ".txt", the number left out for 0.
QString FileName(int number);
} // namespace PoxSnap

class PoxMonitor {
public:
  static constexpr int kRows = 4;
  static constexpr int kSetupBytes = 8;
  static constexpr int kWords = 9;
  static constexpr int kReplies = 17;
  static constexpr int kMaxAddress = 0x4FF;
  // Flash label colours.
  static constexpr BgrColour kRed = 0x0000FF;
  static constexpr BgrColour kGreen = 0x00FF00;
  static constexpr BgrColour kYellow = 0x00FFFF;
  static constexpr BgrColour kLightBlue = MakeBgr(192, 192, 255);
  static constexpr BgrColour kOlive = MakeBgr(192, 192, 0);
  // The buttons.
  static constexpr int kSendAddresses = 0;
  static constexpr int kSendByte = 1;
  static constexpr int kSendWord = 2;
  static constexpr int kSendSetup = 3;
  static constexpr int kCancel = 5;
  static constexpr int kSnap = 6;
  static constexpr int kExport = 7;

  PoxMonitor(MonitorState& state, PoxControls& controls, Sound& sound, Dialogs& boxes,
             FileBackend& files);

  // The dialog's load: the default addresses and data texts, no snap, no export yet.
  void Load();
  // The dialog's opening: the address boxes refilled, the replies emptied, the send buttons
  // hidden; then Restart.
  void ShowAddresses();
  void Restart();

  // Called by the transmit cycle once a pass, and by the decoder for each new item 56.
  void TxTic();
  void RxTic();

  // A change of an address box (0..3) or a data box (0 data word, 1..8 setup bytes); ignored
  // while the logic itself writes the boxes.
  void AddrChanged(int index);
  void DataChanged(int index);
  // cmdPOXmon 0..3: every box checked, then the sequence of that kind from the next pass.
  void Send(int mode);
  void Cancel();
  void SnapClick();
  void ExportClick();
  // Closing the dialog drops a snap that waits for export.
  void DropSnap();

  bool Filling() const { return filling_; }

  // The state as the module sees it, for the dialog and its tests.
  const std::array<std::int16_t, kRows>& POXMonAddr() const { return addr_; }
  const std::array<QString, kSetupBytes + 1>& POXMonSetupText() const { return setupText_; }
  std::int16_t POXMonStep() const { return step_; }
  std::int16_t POXMonMode() const { return mode_; }
  bool POXMonPaused() const { return paused_; }
  bool POXSnapReady() const { return snapReady_; }
  int POXSnapCount() const { return snapCount_; }
  const QString& POXSnapFileName() const { return snapFileName_; }
  const PoxSnap::Bytes& POXSnapBytes() const { return snapBytes_; }

private:
  void BuildSequence();
  void ShowBoxes();
  void HideSendButtons();
  void ShowButtons(std::initializer_list<int> buttons);
  void Pause();
  void GoodReply();
  void Capture();
  void Beep();

  MonitorState& state_;
  PoxControls& controls_;
  Sound& sound_;
  Dialogs& boxes_;
  FileBackend& files_;
  bool filling_ = false;

  std::array<std::int16_t, kRows> addr_{};
  std::array<QString, kSetupBytes + 1> setupText_;
  std::array<std::int16_t, kWords + 1> words_{}; // 1..9
  std::int16_t step_ = -1;
  std::int16_t mode_ = 0;
  bool paused_ = false;
  std::array<std::int32_t, kReplies> reply_{};
  PoxSnap::Bytes snapBytes_{};
  bool snapReady_ = false;
  int snapCount_ = 0;
  QString snapFileName_;
};
