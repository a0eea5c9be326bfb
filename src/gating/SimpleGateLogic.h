#pragma once
// The simple gating dialog without its window: the rows' times, "Gates" and invert boxes, the
// output inverts, the auxiliary input choice and the inversion timing mode, over the settings
// and the command slots. Each accepted change is stored and its slot rebuilt at once.
#include "gating/GatingContext.h"
#include "platform/EntryScheme.h"

#include <QString>

namespace Gating {

// The check-box columns of the rows.
enum class SimpleColumn { Gates, Invert };

// What the logic writes to the dialog. No write runs a handler of the dialog's own (the
// logic's handlers do nothing while it fills); box texts are the program's own writes.
class SimpleGateControls {
public:
  virtual ~SimpleGateControls() = default;
  virtual void ShowCheck(SimpleColumn column, int row, bool checked) = 0;
  virtual void ShowOutputInverts(bool gate, bool fiberOptic) = 0;
  virtual void ShowBox(int box, const QString& text) = 0;
  // Window colours for a box not being edited (a refused entry's red gone).
  virtual void ShowBoxIdle(int box) = 0;
  // Box 20 on light yellow (while no inversion time is set) or on the window background.
  virtual void ShowTimeBackground(bool lightYellow) = 0;
  virtual void ShowInversionApply(bool ecg, int resp) = 0;
  // The lamp "On" in green or "Off" in red; cmdInvTime is hidden while the mode is on.
  virtual void ShowMode(bool on) = 0;
  // The inversion timing section shown (9270 twips) or hidden (7275 twips).
  virtual void ShowSection(bool shown) = 0;
  virtual void ShowCapnoCaption(const QString& caption) = 0;
};

class SimpleGateLogic {
public:
  static constexpr int kTimeBox = 20;
  static constexpr int kCapnoRow = 6;

  SimpleGateLogic(MonitorState& state, SimpleGateControls& controls, GatingScreen& screen);

  // Every control from the settings, without running a handler.
  void Form_Fill();
  bool Filling() const { return filling_; }

  // The entry boxes: the commit of a typed text, and what an idle box shows.
  EntryResult Apply(int box, const QString& typed);
  QString Shown(int box) const;
  // The first edit key in any box ends inversion timing; a change no key started does not.
  void EditStarted(EntryStart how);
  // A box took the focus: a box of the auxiliary row not in use makes it the one in use.
  void BoxFocused(int box);

  // The controls' handlers, called with the state the control now has.
  void GatesChanged(int row, bool checked);
  void InvertChanged(int row, bool checked);
  void GateOutInvertChanged(bool checked);
  void FOOutInvertChanged(bool checked);
  void TinvEcgChanged(bool checked);
  void TinvRespSelected(int index);
  // The capnograph row's button: capnograph and ventilator swap.
  void ToggleCapno();
  // "On/Off", with the time box's text as it shows once it lost the focus.
  void TinvOnOff(const QString& timeText);
  // Switches inversion timing off and sends the uncorrected timing at once.
  void InversionTimingOff();

private:
  void ShowAuxRow(bool fiberOptic);

  MonitorState& state_;
  SimpleGateControls& controls_;
  GatingScreen& screen_;
  bool filling_ = false;
};

} // namespace Gating
