#pragma once
// The monitor screen's user channel panels and the IBP calibration entry: the user BP3 and
// user resp setup panels that a right click on their traces opens, the calibration factor
// box that a right click on the IBP trace opens beside the gage factor loader, and the user
// windows' scale labels. Every change takes effect at once on the screen and in the command
// table; none marks the setup unsaved.
#include "display/UserScaleLabels.h"
#include "platform/EntryScheme.h"
#include "screens/launch/ChannelControls.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class DisplayDriver;
class EntryLineEdit;
class MonitorControls;
class MonitorCore;
struct DialogSlots;
class QWidget;
class ScreenHandlers;
class Sound;
struct MonitorState;

// The three panels as hidden frames of the screen, with their boxes, options, lists and
// Close buttons; run once by the screen's construction.
void BuildUserPanels(MonitorControls& form);

class UserPanels : public QObject {
public:
  // handlers: the screen's handlers (the user resp limits); dialogs: the gage factor loader,
  // when it is there (without it the right click shows only the box).
  UserPanels(MonitorControls& form, MonitorState& state, MonitorCore& core, DialogSlots& dialogs,
             ScreenHandlers& handlers, Sound& sound);
  ~UserPanels() override;
  UserPanels(const UserPanels&) = delete;
  UserPanels& operator=(const UserPanels&) = delete;

  // Fill the panel from the settings and show it.
  void ShowUserBP3Setup();
  void ShowUserRespSetup();
  // The IBP trace's right click: the factor box refilled, its panel and the loader shown, and
  // the screen sent behind the other windows.
  void ShowIBPcal();

  // The commits of the screen's boxes numEntry(0..8) and txtEntry(0..3).
  EntryResult ApplyUserNumEntry(int box, const QString& typed);
  EntryResult ApplyUserTextEntry(int box, const QString& typed);

  // Set while a panel is filled: the option, check and list handlers do nothing.
  bool PanelFilling = false;
  const EntryScheme& Entries() const { return entries_; }

private:
  void BindEntries();
  void Connect();
  void ErrBeep();
  QWidget* Frame(QLatin1String name) const;

  MonitorControls& form_;
  MonitorState& state_;
  ScreenHandlers& handlers_;
  Sound& sound_;
  MonitorCore& core_;
  DialogSlots& dialogs_;
  UserScaleLabels labels_;
  ChannelPanels::Widgets widgets_;
  EntryScheme entries_;
  std::vector<std::unique_ptr<EntryLineEdit>> boxes_; // numEntry(0..8), then txtEntry(0..3)
};
