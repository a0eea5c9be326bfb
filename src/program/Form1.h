#pragma once
// The disclaimer window, the program's first. It refuses a second running copy, sets the
// error beep every screen plays, and asks the operator to accept the disclaimer before the
// launch screen opens. Acceptance is kept per version in record 8 of "PC-KOV.cfg", so the
// window shows again only for a version not accepted before.
#include <QString>
#include <QWidget>
#include <cstdint>

class AppInfo;
class ConfigStore;
class Dialogs;
class ScreenFlow;
class QLabel;
class QPushButton;
struct MonitorState;

// The version as the disclaimer ends with it: "8.04" for 8 and 4, "8.10" for 8 and 10.
QString DisclaimerVersionText(int major, int minor);

class Form1 : public QWidget {
public:
  // info: the second-copy check; config: the store that writes record 8; flow: the launch
  // screen shown on Accept (or at load when this version was accepted before), the program's
  // end on Reject and when another copy runs; programFolder holds "PC-KOV.cfg" and the sounds;
  // the version is the running program's.
  Form1(MonitorState& state, ConfigStore& config, AppInfo& info, ScreenFlow& flow, Dialogs& dialogs,
        const QString& programFolder, int versionMajor, int versionMinor,
        QWidget* parent = nullptr);

  // The window's load: false when the program ends here (another copy runs). Otherwise the
  // disclaimer is shown, or, when this version was accepted before, the launch screen opens
  // at once and this window never appears.
  bool Load();

  void CmdOKtoRunClick();
  void CmdExitClick();

  QLabel* Label1 = nullptr;
  QPushButton* CmdOKtoRun = nullptr;
  QPushButton* CmdExit = nullptr;

  // Record 8 is written on Accept only when the file was there, long enough, and held
  // another version.
  bool ConfigHeldOpen = false;
  std::int32_t RecordedVersion = 0;
  std::int32_t VersionNumber = 0;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void Finish(bool accepted);

  MonitorState& state_;
  ConfigStore& config_;
  AppInfo& info_;
  ScreenFlow& flow_;
  Dialogs& dialogs_;
  QString folder_;
  int major_;
  int minor_;
  bool done_ = false;
};
