#pragma once
// The NIBP dialog without a window: the NIBP system's volume, flow and revisions as the slow
// items carry them, and which free fiber-optic temperature channel takes its pad and animal
// temperatures. The dialog keeps nothing of its own; it reads the settings and items each time.
#include <QString>

struct MonitorState;

// What the logic writes to the window and reads of it.
class NibpControls {
public:
  virtual ~NibpControls() = default;
  virtual void SetInfo(int index, const QString& text) = 0; // LabelNIBPinfo(index)
  // Checks a box; its click handler runs as for the operator's, and is ignored while hidden.
  virtual void Check(int index) = 0;
  virtual bool Checked(int index) const = 0; // ckNIBPT(0) pad, (1) animal
  virtual bool WindowVisible() const = 0;
  virtual void ShowWindow() = 0;
};

class NibpLogic {
public:
  NibpLogic(MonitorState& state, NibpControls& controls);

  // Fills the dialog from the settings and the items and shows it; an NIBP system that has
  // not reported (item 79 not above 0) reads "Tessal Data Stale".
  void FSNinit();
  void UpFlowVol();
  void UpRevs();
  void UpTchs();
  // ckNIBPT(index) changed to checked: the setting follows and 0xF6 is rebuilt, unless hidden.
  void CheckClicked(int index, bool checked);

private:
  void ShowChannelAndChecks();

  MonitorState& state_;
  NibpControls& controls_;
};
