#pragma once
// The launch screen: where every run begins. It reads the configuration file, applies the
// power-up setup, lays out the monitor screen from its trace selection and starts the live
// monitor or a snapshot playback. Three states: the launch panel, the full setup screen and
// the playback setup screen. The logic lives in ConfigStore, ScreenLayout, TraceSelection,
// LaunchEntries, LaunchFlow and the snapshot reader; this form holds the controls and runs
// the handlers in their order. The live start hides and closes it (closing then ends
// nothing); a playback start only hides it, and the monitor screen may show it again.
#include "platform/EntryScheme.h"
#include "screens/launch/ChannelControls.h"
#include "screens/launch/LaunchFlow.h"
#include "screens/launch/ScreenLayout.h"
#include "session/recording/SnapshotReader.h"
#include "session/setup/SetupRecord.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class Clock;
class ConfigStore;
class Dialogs;
class EntryLineEdit;
class MonitorCore;
class MonitorScreen;
class ScreenFlow;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Sound;
class Timer;
class TimerFactory;
struct MonitorState;

class Form2 : public QWidget {
public:
  // state: the monitor's shared state; config: the configuration file and its five records
  // (config.SetupImage is the working record the monitor's core captures into); core: the
  // monitor's core a start reads into; screen: the monitor screen, laid out from here and
  // started from here; flow: the program's end when this screen closes while it is the
  // program's main screen (before a live start, or between playbacks); dialogs: message, input and
  // file boxes; sound: the error beep (state.session.ErrBeepFile); clock: the folder's date
  // and the timing check's seconds; timers: Timer1; programFolder holds "PC-KOV.cfg" and
  // "KOV-Data"; the version is the running program's. Nothing is read until Load().
  Form2(MonitorState& state, ConfigStore& config, MonitorCore& core, MonitorScreen& screen,
        ScreenFlow& flow, Dialogs& dialogs, Sound& sound, const Clock& clock, TimerFactory& timers,
        const QString& programFolder, int versionMajor, int versionMinor,
        QWidget* parent = nullptr);
  ~Form2() override;

  // The launch screen's load: the factory setup in force and laid out, the configuration
  // file read with its fall-backs, the power-up setup applied, the file written again, the
  // data folder made and shown.
  void Load();

  // Applies a record: the settings and command slots, this screen's boxes and controls (their
  // couplings acting on it), then the layout, keeping the record's setup number.
  void UnpackSetup(const SetupRecord& record);

  bool SnapshotLoaded() const { return snap_.SnapshotLoaded; }

  // The launch screen's own state: the last layout pass's total, the chosen ECG option, and
  // whether a setup is being applied to the controls (their handlers and the layout wait).
  std::int16_t PixelsUsed = 0;
  std::int16_t ECGOption = 0;
  bool Unpacking = false;

protected:
  void closeEvent(QCloseEvent* event) override;

public:
  // Launch panel.
  QFrame* FrameLaunch = nullptr;
  QPushButton* CmdToRetrocam = nullptr;
  QPushButton* cmdShowSetups = nullptr;
  QLabel* LabelTimingPC = nullptr;
  QLabel* LabelSetupPrompts = nullptr;
  QGroupBox* FrameSetupName = nullptr;
  QLabel* LabelSelectedSetup = nullptr;
  QPushButton* CmdToForm3 = nullptr;

  // Trace selection.
  QCheckBox* CheckCardioGate = nullptr;
  std::array<QRadioButton*, 5> ECGoption{};
  QCheckBox* CheckIBP1 = nullptr;
  QCheckBox* CheckIBP2 = nullptr;
  QCheckBox* CheckIBP3 = nullptr;
  QLabel* LabelIBPsize = nullptr;
  std::array<QRadioButton*, 3> OptionNIBPch{};
  QCheckBox* CheckUserBP3 = nullptr;
  QCheckBox* CheckPOX = nullptr;
  QCheckBox* CheckRespGate = nullptr;
  QCheckBox* CheckZilra = nullptr;
  QCheckBox* CheckResp = nullptr;
  QCheckBox* CheckCapno = nullptr;
  QCheckBox* CheckShortCapno = nullptr;
  QCheckBox* CheckUserResp = nullptr;
  QCheckBox* CheckVent = nullptr;
  QCheckBox* CheckT1 = nullptr;
  QCheckBox* CheckTall = nullptr;
  QLabel* LabelMaxPixelsDigits = nullptr;
  QLabel* LabelPixelsUsedDigits = nullptr;
  QLabel* LabelPixelsLeftDigits = nullptr;
  QLabel* LabelTooManyPixels = nullptr;

  // User channel panels, the calibration factor and the description.
  std::array<QLineEdit*, 5> txtEntry{};
  std::array<QLineEdit*, 9> numEntry{};
  std::array<QRadioButton*, 2> OptionIBP3FrontEndGain{};
  QComboBox* ComboIBP3G2 = nullptr;
  QGroupBox* FrameUserSource = nullptr;
  std::array<QRadioButton*, 2> OptionUserSource{};
  QCheckBox* CheckUserHPfilt = nullptr;
  QCheckBox* CheckUserLED = nullptr;
  std::array<QRadioButton*, 2> OptionUserFrontEndGain{};
  QComboBox* ComboGainList = nullptr;
  QCheckBox* CheckUserX2 = nullptr;
  QGroupBox* FrameUserSlowDisplays = nullptr;
  std::array<QRadioButton*, 3> OptionSlowURespDisp{};
  QLabel* LabelIBPcal = nullptr;

  // Stored setups, power-up setup and port.
  std::array<QPushButton*, 5> cmdUseSetup{};
  std::array<QPushButton*, 5> cmdSaveSetup{}; // (0) is never shown
  QGroupBox* FrameDefaultSetup = nullptr;
  std::array<QRadioButton*, 6> OptionPwrUpSetup{};
  QGroupBox* FrameComSelect = nullptr;
  std::array<QRadioButton*, 8> OptionCOM{};

  // Data folder and snapshots.
  std::array<QLabel*, 5> LabelDF{};
  QLabel* LabelDFpath = nullptr;
  QLabel* LabelDataFolder = nullptr;
  QLabel* LabelFileName = nullptr;
  QPushButton* cmdCreateFolder = nullptr;
  QPushButton* cmdOpenSnap = nullptr;
  std::array<QPushButton*, 2> cmdRunRetrocamer{};

  std::unique_ptr<Timer> Timer1; // the PC timing check, at the link tick's interval, off at load

private:
  void BuildLaunchPanel();
  void BuildTraceSelection();
  void BuildChannelPanels();
  void BuildSetupControls();
  void BuildFolderControls();
  void BindEntries();
  void Connect();

  // The layout pass of the trace selection.
  void BuildScreenLayout();
  void ShowSetupNumber();
  void ErrBeep();

  // Selection handlers: the couplings, then the layout.
  LayoutControls ReadControls() const;
  void WriteControls(const LayoutControls& before, const LayoutControls& after);
  void CheckBoxClick(QCheckBox* box);
  void ECGoptionClick(int index);
  void OptionNIBPchClick(int index);
  void CheckShortCapnoClick();
  // NIBP as the option buttons show it, which differs from NIBPChannel only while a setup is
  // applied (the options cleared before they are set from the record).
  int ShownNibpChannel() const;
  void ShowNibpChannel(int channel);

  void ChannelClick(int control, int value);
  void NumEntryCommitted(int box);

  void CmdUseSetupClick(int k);
  void CmdSaveSetupClick(int k);

  void HideLaunchPanel();
  void MakeSessionFolderName();
  void EnterRetrocamSetup();
  void CmdShowSetupsClick();
  void CmdCreateFolderClick();
  void CmdToRetrocamClick();
  void Timer1Timer();
  void CmdToForm3Click();
  void CmdRunRetrocamerClick(int index);
  void CmdOpenSnapClick();
  void ShowFolderLabels();

  MonitorState& state_;
  ConfigStore& config_;
  MonitorCore& core_;
  MonitorScreen& screen_;
  ScreenFlow& flow_;
  Dialogs& dialogs_;
  Sound& sound_;
  const Clock& clock_;
  QString programFolder_;
  std::int16_t runningVersion_;

  ChannelPanels::Widgets channelWidgets_;
  EntryScheme entries_;
  std::vector<std::unique_ptr<EntryLineEdit>> boxes_; // numEntry(0..8), then txtEntry(0..4)
  QButtonGroup* ecgGroup_ = nullptr;
  QButtonGroup* nibpGroup_ = nullptr;

  LaunchFlow::TimingCheck timing_;
  OpenSnapModel snap_;
};
