#pragma once
// The pulse-oximeter dialog without a window: its two faces, the gate thresholds, "Gate to
// Respiration", the module switches of the test menu and the Close buttons. The thresholds
// and switches are setting variables; each change rebuilds the command slot that carries it.
#include "base/Colour.h"

#include <QString>
#include <array>
#include <cstdint>

class PoxControls;
class PoxMonitor;
class Sound;
struct MonitorState;

namespace PoxFace {
inline constexpr char ControlsCaption[] = "PulseOx Controls";
constexpr int ControlsHeight = 1095;
constexpr int ControlsWidth = 7800;
inline constexpr char TestCaption[] = "Test Menu for POX";
constexpr int TestHeight = 4185;
constexpr int TestWidth = 9240;
} // namespace PoxFace

class PoxTestLogic {
public:
  static constexpr BgrColour kWhite = 0xFFFFFF;
  static constexpr BgrColour kEdited = 0x00FFFF; // yellow
  static constexpr BgrColour kRefused = 0x0000FF;
  // Where the shown threshold box stands, and where the other one waits.
  static constexpr int kShownLeft = 900;
  static constexpr int kHiddenLeft = 2310;
  // The buttons of the frame and of the module switches.
  static constexpr int kClose = 4;
  static constexpr int kSnapKind = 8;
  static constexpr int kGains = 9;
  static constexpr int kSimulator = 10;
  static constexpr int kTestClose = 11;

  // testViewEnabled: the monitor screen's test mode, which chooses the face.
  PoxTestLogic(MonitorState& state, PoxControls& controls, PoxMonitor& monitor, Sound& sound,
               const bool& testViewEnabled);

  // The module switches' captions as they stand at the load.
  void Load();
  // Opens the dialog in the face of the test mode, with the box the module's revision takes.
  void ShowIt();

  // A change of threshold box 0 or 1; ignored while the logic writes the boxes.
  void GateChanged(int index);
  // cmdPOXgate(0) Send, (1) Cancel.
  void GateSend();
  void GateCancel();
  // "Gate to Respiration" clicked, now checked or not.
  void RespGatedClick(bool checked);
  // cmdPOXmon 8, 9, 10.
  void SwitchClick(int index);
  // cmdPOXmon 4 and 11.
  void Close();

  bool Filling() const { return filling_; }
  bool GateEdited(int index) const { return edited_.at(static_cast<size_t>(index)); }

private:
  // Box 0 or 1 sent: true when it took its value.
  bool SendBox(int index);
  void ShowSettings();
  void Beep();

  MonitorState& state_;
  PoxControls& controls_;
  PoxMonitor& monitor_;
  Sound& sound_;
  const bool& testViewEnabled_;
  bool filling_ = false;
  std::array<bool, 2> edited_{};
  std::array<bool, 2> refused_{};
};
