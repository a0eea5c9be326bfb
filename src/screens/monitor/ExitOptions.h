#pragma once
// Leaving the monitor screen: in a live run the port is closed and the frame "Program Exit
// Options" covers the screen until the operator decides what happens to the session's
// recordings and where the setup is saved; a playback ends at once and saves nothing. A stop
// from outside (logout, shutdown, Ctrl+C) ends a live run as "Save Trend" does, without the
// frame. The frame's widgets show ExitFrameModel; this is the logic behind them. Trend records
// and events that could not be written yet (a full disk) are counted on the frame before the
// program ends, and "Save Trend" tries them again as often as it is pressed.
#include "link/ReceiverSlot.h"

#include <QByteArray>
#include <QString>
#include <array>

class ConfigStore;
class Dialogs;
class MonitorCore;
struct MonitorState;

// The frame FrameShutDown with what its controls show and which of them are enabled.
struct ExitFrameModel {
  static constexpr int kOptions = 8;
  static const std::array<QString, kOptions> kOptionCaptions; // cmdExitOptions(0..7)
  static const QString kSetupFastExitCaption; // cmdExitOptions(7) once the setup part is open

  bool Visible = false;
  QString LabelExitFolder;
  QString LabelExitSetupNum;
  QString LabelExitSetupName;
  QByteArray TextExitNewSetupName;
  // LabelExitOptions(0), LabelExitFolder, cmdExitOptions(0) and (1): the recordings' choice.
  bool RecordingsPartEnabled = true;
  // cmdExitOptions(2..6), LabelExitOptions(1..3), LabelExitSetupNum, LabelExitSetupName and
  // TextExitNewSetupName: where the setup is saved.
  bool SetupPartEnabled = false;
  // LabelExitUnwritten: the trend records and events not yet written, empty when none ever
  // waited.
  QString LabelExitUnwritten;
  // cmdExitOptions(1) "Save Trend" stays enabled after the recordings' choice while records
  // wait, to try them again.
  bool SaveTrendAgain = false;
  QString FastExitCaption = kOptionCaptions[7];
  unsigned Revision = 0; // moves on every change
};

// What the exit options ask of their frame.
class ExitView {
public:
  virtual ~ExitView() = default;
  // The frame's model changed.
  virtual void FrameChanged() = 0;
  // Ends the program: the monitor screen's end, without another unload. Called once.
  virtual void EndProgram() = 0;
};

class ExitOptions {
public:
  // The store's SetupImage is the working record the exit captures and saves.
  ExitOptions(MonitorState& state, MonitorCore& core, ConfigStore& config, Dialogs& dialogs);
  ExitOptions(const ExitOptions&) = delete;
  ExitOptions& operator=(const ExitOptions&) = delete;

  // Every close of the monitor screen asks here. True: the program may end now (a playback,
  // or an option has ended it). False: the close is refused, the frame shows (opened at the
  // first close, left as it is at a later one).
  bool QueryUnload();

  // Change of TextExitNewSetupName, at every keystroke: the description in force.
  void TextExitNewSetupNameChange(const QByteArray& text);
  // Click of cmdExitOptions(k), k 0..7; a button that is not enabled does nothing.
  void CmdExitOptionsClick(int k);
  // The live setup captured into the setup image with SetupNumber as its number, written
  // with the user colours into that slot of the configuration file. False when the file could
  // not be written (the fatal message was shown).
  bool SaveSetupToConfig();
  // SIGTERM, SIGHUP, SIGINT: the open segment and its events file closed, nothing else
  // written, the program ended.
  void StopSignal();

  // The frame that shows the options and ends the monitor screen.
  ReceiverSlot<ExitView> View{"exit frame"};

  bool Ended() const { return ended_; }

  bool ExitChosen = false;
  ExitFrameModel Frame;

private:
  void OpenFrame();
  void CloseSegment();
  void MoveSessionAside();
  void OpenSetupPart();
  void CountUnwritten();
  void SaveAndEnd(int slot);
  void End();
  void Changed();

  MonitorState& state_;
  MonitorCore& core_;
  ConfigStore& config_;
  Dialogs& dialogs_;
  bool segmentClosed_ = false;
  bool ended_ = false;
};
