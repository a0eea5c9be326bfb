#pragma once
// The advanced gating dialog without its window: every gate source's times and its place in
// the five source masks, the gate output and the gate counter, over the settings and the
// command slots. Each accepted change is stored and its slot rebuilt at once.
#include "platform/EntryScheme.h"

#include <QString>
#include <optional>

struct MonitorState;

namespace Gating {

// The check-box columns of the rows, each over its mask.
enum class AdvancedColumn { Begin, Hold, End };
// The option groups of the rows, ended by index 12 "None".
enum class AdvancedGroup { Edge, GCReset };
// The option pairs below the rows.
enum class AdvancedPair { GateOn, GateCountOn, GCResetHigh };

// What the logic writes to the dialog. A check box or option whose state a write changes runs
// its handler, as the operator's click would; box texts are written as the program's own.
class AdvancedGateControls {
public:
  virtual ~AdvancedGateControls() = default;
  virtual void ShowCheck(AdvancedColumn column, int row, bool checked) = 0;
  virtual void ShowInvert(int row, bool checked) = 0;
  virtual void ShowOutputInverts(bool gate, bool fiberOptic) = 0;
  // Selects an option of a row group, or leaves it unselected.
  virtual void ShowOption(AdvancedGroup group, int index, bool selected) = 0;
  // Selects the first ("On", "High") or the second option of a pair.
  virtual void ShowPair(AdvancedPair pair, bool first) = 0;
  virtual void ShowBox(int box, const QString& text) = 0;
  virtual void ShowCapnoCaption(const QString& caption) = 0;
};

class AdvancedGateLogic {
public:
  static constexpr int kBoxes = 37;
  static constexpr int kCountBox = 30;
  static constexpr int kCapnoRow = 11;

  AdvancedGateLogic(MonitorState& state, AdvancedGateControls& controls);

  // Every control from the settings; the hold and end boxes that change rebuild 0x96.
  void Form_Fill();

  // The entry boxes: the commit of a typed text, and what an idle box shows (nothing for the
  // hidden boxes, which are never refilled).
  EntryResult Apply(int box, const QString& typed);
  std::optional<QString> Shown(int box) const;
  // A box took the focus: a box of the auxiliary row not in use makes it the one in use.
  void BoxFocused(int box);

  // The controls' handlers, called with the state the control now has.
  void CheckChanged(AdvancedColumn column, int row, bool checked);
  void InvertChanged(int row, bool checked);
  void OptionSelected(AdvancedGroup group, int index);
  void PairSelected(AdvancedPair pair, bool first);
  void GateOutInvertChanged(bool checked);
  void FOOutInvertChanged(bool checked);
  // The capnograph row's signal button: capnograph and ventilator change places.
  void SwapCapnoVent();
  // The settings half of the reset to the closest simple setup: the IBP 1 and IBP 2 rows'
  // begin and hold boxes cleared (their handlers run) and edge options left, then the reset.
  void SimpleReset();
  // The masks and options slots, 0x96 then 0x97.
  void SendMasksAndOptions();

  static QString CapnoCaption(bool vent);

private:
  void ShowAuxRow(bool fiberOptic);
  QString CountText() const;

  MonitorState& state_;
  AdvancedGateControls& controls_;
  bool filling_ = false;
};

} // namespace Gating
