/*
 * Builds the launch and setup screen in code, keeps its controls and the settings in step, and
 * starts either the live monitor or the snapshot viewer. A click or committed entry stores into
 * state_.settings; a trace choice goes on through the couplings in TraceSelection to
 * BuildScreenLayout, which stores the layout and hands it to the monitor screen. UnpackSetup goes
 * the other way, from a stored record to settings and controls, with Unpacking set so that the
 * handlers it sets off cannot lay out or store halfway. The constructor makes and connects the
 * controls, and Load must follow it to put a setup in force and fix the data root. One form serves
 * three views in turn: the launch panel, the full setup screen and the Retrocam setup screen.
 */
#include "screens/launch/Form2.h"

#include "base/CodePage.h"
#include "base/Format.h"
#include "display/UserBP3Limits.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/Place.h"
#include "screens/launch/ChannelControls.h"
#include "screens/launch/ChannelNames.h"
#include "screens/launch/Form2Names.h"
#include "screens/launch/LaunchEntries.h"
#include "screens/launch/MonitorScreen.h"
#include "screens/launch/TraceSelection.h"
#include "session/core/MonitorCore.h"
#include "session/setup/CaptureSetup.h"
#include "session/setup/ConfigStore.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using LaunchEntries::ChannelControl;

namespace {

// Twips of the form and its rows.
constexpr int FormWidth = 15360;
constexpr int FormHeight = 10500;
// Height of one text row in twips (1440 to the inch); 285 is 19 pixels at 96 dots per inch. The
// columns of controls below advance by it.
constexpr int Row = 285;
constexpr int SetupColumn = 9780;

// The quick view replays only the last 201 stored packets before the final sweeps.
constexpr int QuickViewStart = 32767 - 200;
// CmdRunRetrocamerClick shows this when a viewer button is pressed before a snapshot has been
// read.
constexpr char NoSnapshotText[] = "No SnapShot Loaded.  Select and Load SnapShot File first";

// The pieces are joined without a separator, so each one after the first brings its own leading
// space; a new piece needs one too, or two words run together.
const char* const CreateFolderPrompt[] = {
    "Default folder name is generated from date (YYMMDD) and, if needed,",
    " a suffix letter (A - Z) for succesive sessions on the",
    " same date.  If more than 27 sessions on one date,",
    " the folder is named TempData and is cleared of any previous",
    " session data (so it is best to give it another name",
    " here).  Session folders are saved in KOV-Data, a sub-directory",
    " to the directory containing the application file."};

QGroupBox* Group(QWidget* parent, const QString& name, const QString& title, int left, int top,
                 int width, int height) {
  auto* g = MakePlaced<QGroupBox>(parent, name, left, top, width, height);
  g->setTitle(title);
  return g;
}

// A push button whose caption wraps onto more lines when it is wider than the button.
class WrapButton : public QPushButton {
public:
  using QPushButton::QPushButton;

protected:
  // The style draws the button itself, with its frame and pressed look, and the caption is then
  // painted over it, centred and wrapped inside a small margin.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the caption left in the option, the style would draw it on a single line beneath the
    // wrapped one.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.drawText(rect().adjusted(6, 2, -6, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
  }
};

// Writes only a difference, so an option that is already as wanted emits no toggled signal and the
// handler that stores the choice in config_ does not run again.
void SetChecked(QAbstractButton* b, bool on) {
  if (b->isChecked() != on) b->setChecked(on);
}

} // namespace

// The builders come before BindEntries, which needs the numEntry and txtEntry boxes to exist, and
// before Connect, so that checks set while building reach no handler. BuildLaunchPanel is the last
// builder because Qt stacks a later child above its earlier siblings, and FrameLaunch has to cover
// the setup controls.
Form2::Form2(MonitorState& state, ConfigStore& config, MonitorCore& core, MonitorScreen& screen,
             ScreenFlow& flow, Dialogs& dialogs, Sound& sound, const Clock& clock,
             TimerFactory& timers, const QString& programFolder, int versionMajor, int versionMinor,
             QWidget* parent)
    : QWidget(parent), state_(state), config_(config), core_(core), screen_(screen), flow_(flow),
      dialogs_(dialogs), sound_(sound), clock_(clock), programFolder_(programFolder),
      runningVersion_(ProgramVersionOf(versionMajor, versionMinor)),
      entries_([this] { ErrBeep(); }) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("KOV PC Monitor Launch Screen"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());

  BuildTraceSelection();
  BuildChannelPanels();
  BuildSetupControls();
  BuildFolderControls();
  BuildLaunchPanel();
  BindEntries();
  Connect();

  // The timer serves the PC timing check alone, so it stays off until CmdToRetrocamClick enables
  // it, and Timer1Timer stops it once there is a result.
  Timer1 = timers.Create(QStringLiteral("Timer1"));
  Timer1->SetInterval(LinkTick::kIntervalMs);
  Timer1->SetEnabled(false);
  Timer1->SetHandler([this] { Timer1Timer(); });
}

Form2::~Form2() = default;

// ---------------------------------------------------------------------------------------
// Controls

void Form2::BuildLaunchPanel() {
  // The panel is as large as the form and hides the finished setup controls beneath it. Showing
  // the setup screen is therefore a matter of hiding the panel and moving a few controls, not of
  // building anything.
  FrameLaunch = MakePlaced<QFrame>(this, Form2Names::FrameLaunch, 0, 0, FormWidth, FormHeight);
  FrameLaunch->setFrameShape(QFrame::Panel);
  // A child widget does not paint its own background by default, so the setup controls underneath
  // would show through the panel.
  FrameLaunch->setAutoFillBackground(true);
  LabelSetupPrompts = MakeCaptioned<QLabel>(
      FrameLaunch, Form2Names::LabelSetupPrompts, 2400, 600, 10560, 1200,
      QStringLiteral("Start the monitor with the setup shown below, or show the full setup "
                     "screen to choose traces, stored setups, the serial port and the data "
                     "folder, or start Retrocam to view a stored snapshot."));
  LabelSetupPrompts->setWordWrap(true);
  LabelSetupPrompts->setAlignment(Qt::AlignCenter);
  cmdShowSetups =
      MakeCaptioned<QPushButton>(FrameLaunch, Form2Names::cmdShowSetups, 4980, 5400, 5400, 720,
                                 QStringLiteral("Click Here To Show Full Setup Screen"));
  CmdToRetrocam =
      MakeCaptioned<QPushButton>(FrameLaunch, Form2Names::CmdToRetrocam, 4980, 6600, 5400, 720,
                                 QStringLiteral("Click Here To Start Retrocam (tm)"));
  LabelTimingPC =
      MakeCaptioned<QLabel>(FrameLaunch, Form2Names::LabelTimingPC, 4980, 7560, 5400, Row,
                            QStringLiteral("Checking your PC Timing.  This just takes a second."));
  LabelTimingPC->setAlignment(Qt::AlignCenter);
  // Stays hidden until CmdToRetrocamClick starts the timing check.
  LabelTimingPC->hide();

  // Above the panel: the setup in force and the live start.
  FrameSetupName = Group(this, Form2Names::FrameSetupName, QStringLiteral("Selected Startup Setup"),
                         4980, 2400, 5400, 900);
  LabelSelectedSetup = MakeCaptioned<QLabel>(FrameSetupName, Form2Names::LabelSelectedSetup, 120,
                                             300, 1500, Row, {});
  // Index 4 continues txtEntry after the four boxes the channel panels make. This box holds the
  // setup's description and is the one text box outside those panels.
  txtEntry[4] = MakePlaced<QLineEdit>(FrameSetupName, IndexedName(ChannelNames::txtEntry, 4), 1680,
                                      300, 3480, 345);
  // This button and FrameSetupName are children of the form, not of FrameLaunch, so they stay
  // visible when the panel is hidden and can be moved to their places on the setup screen.
  CmdToForm3 = MakeCaptioned<WrapButton>(
      this, Form2Names::CmdToForm3, 4980, 3600, 5400, 900,
      QStringLiteral("Click Here To Start Monitor with Selected Setup Above"));
}

void Form2::BuildTraceSelection() {
  constexpr int Left = 120;
  constexpr int Inner = 360;
  constexpr int Width = 4980;
  CheckCardioGate =
      MakeCaptioned<QCheckBox>(this, Form2Names::CheckCardioGate, Left, 120, Width, Row,
                               QStringLiteral("Need if any cardiac sweep rate selected    38"));
  static const char* const ecgCaptions[] = {
      "None                                                             0",
      "Full Height with Cascade                           429",
      "Full Height, Single Trace                           222",
      "Half height with Cascade                          228",
      "Half Height, Single Trace                          120"};
  // The ECG and NIBP options have the same parent. Without a button group for each set, Qt would
  // treat all eight as one exclusive set, and choosing an NIBP channel would uncheck the ECG
  // option.
  ecgGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    ECGoption[i] = MakeCaptioned<QRadioButton>(this, IndexedName(Form2Names::ECGoption, i), Inner,
                                               420 + Row * i, Width - Inner + Left, Row,
                                               QLatin1String(ecgCaptions[i]));
    ecgGroup_->addButton(ECGoption[i], i);
  }
  // A running offset from here down: it starts at 420 + 5 * 285 + 60 = 1905 twips, below the five
  // ECG options, and moves on by a row, plus a gap between blocks. A row put in anywhere shifts
  // what follows it.
  int top = 420 + Row * 5 + 60;
  CheckIBP1 = MakeCaptioned<QCheckBox>(this, Form2Names::CheckIBP1, Inner, top, 900, Row,
                                       QStringLiteral("BP1"));
  CheckIBP2 = MakeCaptioned<QCheckBox>(this, Form2Names::CheckIBP2, 1320, top, 900, Row,
                                       QStringLiteral("BP2"));
  CheckIBP3 = MakeCaptioned<QCheckBox>(this, Form2Names::CheckIBP3, 2280, top, 900, Row,
                                       QStringLiteral("BP3"));
  LabelIBPsize = MakeCaptioned<QLabel>(this, Form2Names::LabelIBPsize, 4500, top, 600, Row,
                                       QStringLiteral("194"));
  top += Row;
  MakeLabel(this, {}, Inner, top, 900, Row, QStringLiteral("NIBP:"));
  // ShowNibpChannel also needs this group, because it has to lift the exclusion to clear all three
  // options.
  nibpGroup_ = new QButtonGroup(this);
  static const char* const nibpCaptions[] = {"BP1", "BP2", "BP3      40"};
  for (int i = 0; i < 3; ++i) {
    OptionNIBPch[i] =
        MakeCaptioned<QRadioButton>(this, IndexedName(Form2Names::OptionNIBPch, i), 1320 + 960 * i,
                                    top, i == 2 ? 1800 : 900, Row, QLatin1String(nibpCaptions[i]));
    nibpGroup_->addButton(OptionNIBPch[i], i);
  }
  top += Row;
  CheckUserBP3 = MakeCaptioned<QCheckBox>(
      this, Form2Names::CheckUserBP3, Inner, top, Width - Inner + Left, Row,
      QStringLiteral("User Spare (BP3) in separate window       116"));
  top += Row;
  CheckPOX =
      MakeCaptioned<QCheckBox>(this, Form2Names::CheckPOX, Inner, top, Width - Inner + Left, Row,
                               QStringLiteral("Pulse/PulseOx Plethysmogram Trace         91"));
  top += Row + 120;
  CheckRespGate =
      MakeCaptioned<QCheckBox>(this, Form2Names::CheckRespGate, Left, top, Width, Row,
                               QStringLiteral("Need if any resp. sweep rate selected        38"));
  top += Row;
  CheckZilra =
      MakeCaptioned<QCheckBox>(this, Form2Names::CheckZilra, Inner, top, Width - Inner + Left, Row,
                               QStringLiteral("Zilra (ECG-derived Resp) trace window   116"));
  top += Row;
  CheckResp =
      MakeCaptioned<QCheckBox>(this, Form2Names::CheckResp, Inner, top, Width - Inner + Left, Row,
                               QStringLiteral("Respiration (e.g., P sensor) trace window  116"));
  top += Row;
  CheckCapno = MakeCaptioned<QCheckBox>(this, Form2Names::CheckCapno, Inner, top, 1800, Row,
                                        QStringLiteral("Capnograph"));
  CheckShortCapno = MakeCaptioned<QCheckBox>(this, Form2Names::CheckShortCapno, 2280, top, 3240,
                                             Row, QStringLiteral("Short             129"));
  top += Row;
  CheckUserResp =
      MakeCaptioned<QCheckBox>(this, Form2Names::CheckUserResp, Inner, top, Width - Inner + Left,
                               Row, QStringLiteral("User Spare Resp Sample Rate Trace        116"));
  top += Row + 120;
  CheckVent = MakeCaptioned<QCheckBox>(
      this, Form2Names::CheckVent, Left, top, Width, Row,
      QStringLiteral("Ventilator Data                                            24"));
  top += Row + 120;
  CheckT1 = MakeCaptioned<QCheckBox>(
      this, Form2Names::CheckT1, Left, top, Width, Row,
      QStringLiteral("Temperature T1                                           80"));
  top += Row;
  CheckTall = MakeCaptioned<QCheckBox>(
      this, Form2Names::CheckTall, Left, top, Width, Row,
      QStringLiteral("All Temperatures                                          80"));

  top += Row + 240;
  MakeLabel(this, {}, Left, top, 3600, Row, QStringLiteral("Maximum vertical pixels"));
  LabelMaxPixelsDigits = MakeCaptioned<QLabel>(this, Form2Names::LabelMaxPixelsDigits, 3840, top,
                                               900, Row, QLatin1String(LabelMaxPixelsText));
  top += Row;
  MakeLabel(this, {}, Left, top, 3600, Row, QStringLiteral("Vertical pixels used"));
  // Used starts at 0 and still available at the maximum, which agree with each other until the
  // first BuildScreenLayout writes real totals.
  LabelPixelsUsedDigits = MakeCaptioned<QLabel>(this, Form2Names::LabelPixelsUsedDigits, 3840, top,
                                                900, Row, QStringLiteral("0"));
  top += Row;
  MakeLabel(this, {}, Left, top, 3600, Row, QStringLiteral("Vertical pixels still available"));
  LabelPixelsLeftDigits = MakeCaptioned<QLabel>(this, Form2Names::LabelPixelsLeftDigits, 3840, top,
                                                900, Row, QLatin1String(LabelMaxPixelsText));
  top += Row + 60;
  // BuildScreenLayout shows or hides this warning after every layout it makes;
  // CmdRunRetrocamerClick uses the same text in a message box.
  LabelTooManyPixels = MakeCaptioned<QLabel>(this, Form2Names::LabelTooManyPixels, Left, top, Width,
                                             Row * 2 + 60, QLatin1String(TooManyPixelsText));
  LabelTooManyPixels->setWordWrap(true);
  // palette() returns a const reference, so the colour is changed in a copy that must be set back
  // to take effect.
  QPalette warn = LabelTooManyPixels->palette();
  warn.setColor(QPalette::WindowText, Qt::red);
  LabelTooManyPixels->setPalette(warn);
  LabelTooManyPixels->hide();
}

// Stacks three groups in the second column. The two channel panels are filled by ChannelPanels,
// and their control pointers are then copied into this form's own members, so both names refer to
// the same widgets and the widgets stay with their Qt parents.
void Form2::BuildChannelPanels() {
  using ChannelPanels::At;
  constexpr int Left = 5220;
  constexpr int Width = ChannelPanels::Width;
  constexpr int Line = ChannelPanels::Line;
  ChannelPanels::Widgets& w = channelWidgets_;
  auto* bp3 = Group(this, Form2Names::FrameUserBP3Setup, QStringLiteral("User Spare (BP3) Setup"),
                    Left, 120, Width, ChannelPanels::BP3Height);
  ChannelPanels::BuildUserBP3Panel(bp3, w);

  // BP3Height is 300 + 330 * 9 + 60 = 3330, so the resp panel starts at 120 + 3330 + 120 = 3570
  // twips. It moves by itself if the panel above gains a row.
  const int respTop = 120 + ChannelPanels::BP3Height + 120;
  auto* resp = Group(this, Form2Names::FrameUserRespSetup, QStringLiteral("User Spare Resp Setup"),
                     Left, respTop, Width, At(14) + 60);
  ChannelPanels::BuildUserRespPanel(resp, w);
  // The shared panels supply text boxes 0 to 3 and number boxes 0 to 7. The description box and
  // the calibration factor box belong to this form and are made separately.
  std::copy(w.txtEntry.begin(), w.txtEntry.end(), txtEntry.begin());
  std::copy(w.numEntry.begin(), w.numEntry.end(), numEntry.begin());
  OptionIBP3FrontEndGain = w.OptionIBP3FrontEndGain;
  ComboIBP3G2 = w.ComboIBP3G2;
  FrameUserSource = w.FrameUserSource;
  OptionUserSource = w.OptionUserSource;
  CheckUserHPfilt = w.CheckUserHPfilt;
  CheckUserLED = w.CheckUserLED;
  OptionUserFrontEndGain = w.OptionUserFrontEndGain;
  ComboGainList = w.ComboGainList;
  CheckUserX2 = w.CheckUserX2;
  // Fills the space the shared code leaves: it starts at row 12, 300 + 330 * 12 = 4260, and its
  // two lines end at 4920, which is At(14). The panel's height of At(14) + 60 leaves a small
  // margin below.
  FrameUserSlowDisplays =
      Group(resp, Form2Names::FrameUserSlowDisplays, QStringLiteral("Slow Data Displayed"), 120,
            At(ChannelPanels::RespRows), Width - 240, 2 * Line);
  static const char* const slow[] = {"Rate/Prd", "Value", "Rate/EtCO2"};
  // These options need no button group, since radio buttons that have a parent to themselves
  // exclude one another already.
  for (int k = 0; k < 3; ++k)
    OptionSlowURespDisp[k] = MakeCaptioned<QRadioButton>(
        FrameUserSlowDisplays, IndexedName(Form2Names::OptionSlowURespDisp, k), 120 + 1380 * k,
        Line, 1320, Row, QLatin1String(slow[k]));

  // Comes to 3570 + 4920 + 60 + 120 = 8670 twips, so this group ends at 9630, inside the form's
  // height of 10500.
  const int calTop = respTop + At(14) + 60 + 120;
  auto* cal = Group(this, Form2Names::FrameIBPcal,
                    QStringLiteral("Manual IBP Gain Calibration Factor"), Left, calTop, Width, 960);
  numEntry[LaunchEntries::FactorBox] = MakePlaced<QLineEdit>(
      cal, IndexedName(ChannelNames::numEntry, LaunchEntries::FactorBox), 120, 360, 780, Line);
  LabelIBPcal =
      MakeCaptioned<QLabel>(cal, Form2Names::LabelIBPcal, 1020, 240, Width - 1140, 660,
                            QStringLiteral("Calibration Factor is 1.000 for standard 5.00 "
                                           "uV/V/mmHg IBP transducers."));
  LabelIBPcal->setWordWrap(true);
}

// Lays out the stored setups, the power-up choice and the serial port. Button index k is also the
// setup number passed to config_, with 0 for the previous setup, so the indexes must stay as they
// are.
void Form2::BuildSetupControls() {
  constexpr int Height = 375;
  for (int k = 0; k < 5; ++k) {
    const QString use = k == 0 ? QStringLiteral("Show Previous Setup")
                               : QStringLiteral("Show Saved Setup %1").arg(k);
    cmdUseSetup[k] = MakeCaptioned<QPushButton>(this, IndexedName(Form2Names::cmdUseSetup, k),
                                                SetupColumn, 120 + 420 * k, 2580, Height, use);
    // The setup buttons stay hidden until CmdShowSetupsClick; the Retrocam screen does not bring
    // them up.
    cmdUseSetup[k]->hide();
    cmdSaveSetup[k] = MakeCaptioned<QPushButton>(this, IndexedName(Form2Names::cmdSaveSetup, k),
                                                 SetupColumn + 2700, 120 + 420 * k, 2580, Height,
                                                 QStringLiteral("Save as Setup %1").arg(k));
    cmdSaveSetup[k]->hide();
  }
  FrameDefaultSetup =
      Group(this, Form2Names::FrameDefaultSetup, QStringLiteral("Power Up Initial Setup"),
            SetupColumn, 2280, 5280, 1020);
  auto* powerUp = new QButtonGroup(this);
  // Three to a row: k % 3 gives the column and k / 3 the row. Factory Defaults, k = 5, lands at
  // left 120 + 1500 * 2 = 3120 and top 300 + 345 = 645, and the third column is wider to hold its
  // caption.
  for (int k = 0; k < 6; ++k) {
    const QString caption = k == 0   ? QStringLiteral("Previous")
                            : k == 5 ? QStringLiteral("Factory Defaults")
                                     : QStringLiteral("Setup %1").arg(k);
    OptionPwrUpSetup[k] = MakeCaptioned<QRadioButton>(
        FrameDefaultSetup, IndexedName(Form2Names::OptionPwrUpSetup, k), 120 + 1500 * (k % 3),
        300 + (Row + 60) * (k / 3), k % 3 == 2 ? 2100 : 1440, Row, caption);
    powerUp->addButton(OptionPwrUpSetup[k], k);
  }
  FrameComSelect = Group(this, Form2Names::FrameComSelect, QStringLiteral("Serial COM Selection"),
                         SetupColumn, 3420, 5280, 1020);
  auto* com = new QButtonGroup(this);
  // Four to a row, with index k standing for port k + 1: COM 7 is k = 6, at left 120 + 1290 * 2 =
  // 2700 in the second row. config_.ComPortIndex uses the same zero-based index.
  for (int k = 0; k < 8; ++k) {
    OptionCOM[k] = MakeCaptioned<QRadioButton>(
        FrameComSelect, IndexedName(Form2Names::OptionCOM, k), 120 + 1290 * (k % 4),
        300 + (Row + 60) * (k / 4), 1200, Row, QStringLiteral("COM %1").arg(k + 1));
    com->addButton(OptionCOM[k], k);
  }
  // The file's defaults: a record that matches them writes nothing when the load sets it.
  const QSignalBlocker blockCom(com);
  // The blockers silence the groups only. The buttons' own toggled signals still go out, but they
  // have no receiver yet because Connect runs later.
  const QSignalBlocker blockPowerUp(powerUp);
  OptionCOM[0]->setChecked(true);
  OptionPwrUpSetup[0]->setChecked(true);
}

// Makes the folder labels, shown from the start, and two sets that begin hidden: naming the
// folder, for the setup screen, and the snapshot file controls, for the Retrocam screen. LabelDF
// gets no element 2 here, so code that walks the array must leave it out.
void Form2::BuildFolderControls() {
  constexpr int Top = 6120;
  LabelDF[0] = MakeCaptioned<QLabel>(this, IndexedName(Form2Names::LabelDF, 0), SetupColumn, Top,
                                     1800, Row, QStringLiteral("DATA FOLDER:"));
  LabelDFpath = MakeCaptioned<QLabel>(this, Form2Names::LabelDFpath, SetupColumn + 1860, Top, 3420,
                                      Row * 2, {});
  LabelDFpath->setWordWrap(true);
  LabelDFpath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelDF[1] =
      MakeCaptioned<QLabel>(this, IndexedName(Form2Names::LabelDF, 1), SetupColumn,
                            Top + Row * 2 + 60, 1800, Row, QStringLiteral("SESSION FOLDER:"));
  LabelDataFolder = MakeCaptioned<QLabel>(this, Form2Names::LabelDataFolder, SetupColumn + 1860,
                                          Top + Row * 2 + 60, 3420, Row, {});
  LabelDF[3] = MakeCaptioned<QLabel>(
      this, IndexedName(Form2Names::LabelDF, 3), SetupColumn, Top + Row * 3 + 120, 3480, Row * 2,
      QStringLiteral("The session folder is named from today's date unless you give it a name."));
  LabelDF[3]->setWordWrap(true);
  LabelDF[3]->hide();
  cmdCreateFolder = MakeCaptioned<QPushButton>(this, Form2Names::cmdCreateFolder,
                                               SetupColumn + 3600, Top + Row * 3 + 120, 1680,
                                               Row * 2, QStringLiteral("Name Data Folder"));
  // CmdShowSetupsClick shows this button together with the hint beside it.
  cmdCreateFolder->hide();
  LabelDF[4] = MakeCaptioned<QLabel>(this, IndexedName(Form2Names::LabelDF, 4), SetupColumn,
                                     Top + Row * 5 + 240, 1500, Row, QStringLiteral("FILE NAME:"));
  LabelDF[4]->hide();
  LabelFileName = MakeCaptioned<QLabel>(this, Form2Names::LabelFileName, SetupColumn + 1860,
                                        Top + Row * 5 + 240, 3420, Row, {});
  LabelFileName->hide();

  cmdOpenSnap = MakeCaptioned<WrapButton>(this, Form2Names::cmdOpenSnap, SetupColumn, 8400, 2580,
                                          720, QStringLiteral("Select and Load SnapShot File"));
  cmdRunRetrocamer[0] = MakeCaptioned<QPushButton>(
      this, IndexedName(Form2Names::cmdRunRetrocamer, 0), SetupColumn + 2700, 8400, 2580, 720,
      QStringLiteral("Run SnapShot Viewer "));
  cmdRunRetrocamer[1] = MakeCaptioned<QPushButton>(
      this, IndexedName(Form2Names::cmdRunRetrocamer, 1), SetupColumn + 2700, 9240, 2580, 720,
      QStringLiteral("Quick View Snapshot"));
  // EnterRetrocamSetup shows these three, since a snapshot can be loaded only on the Retrocam
  // screen.
  cmdOpenSnap->hide();
  cmdRunRetrocamer[0]->hide();
  cmdRunRetrocamer[1]->hide();
}

// Wraps each line edit in an EntryLineEdit that decides which keys it takes, how a commit is
// stored and what text is shown afterwards. boxes_ holds the NumEntries number boxes first and
// then the text boxes, so text box n is boxes_[NumEntries + n] everywhere in this class.
void Form2::BindEntries() {
  using namespace LaunchEntries;
  for (int box = 0; box < NumEntries; ++box) {
    EntryRules r;
    // The calibration factor is the one number with a fraction, so it alone takes a point, and at
    // most one. The other boxes take digits only.
    r.takes = box == FactorBox ? EntryRules::DigitOrPoint : EntryRules::Digit;
    r.number = true;
    r.onePoint = box == FactorBox;
    r.onEditStart = [this](EntryStart how) {
      if (how == EntryStart::Backspace) entries_.SetDecimalTyped(true);
    };
    // A commit stores the value first and checks the user BP3 step afterwards, because a change in
    // another box can cut the step too. box is captured by value, since the loop variable is gone
    // by the time the user types.
    r.apply = [this, box](const QString& typed) {
      NumOutcome out = ApplyLaunchNumEntry(state_, box, typed);
      // ShowCutStep may rewrite out, so the result is returned only after this call. boxes_ is
      // indexed when the commit happens, when the step box exists, and not while the boxes are
      // still being made.
      if (ChannelPanels::ShowCutStep(state_.settings, box, out, *boxes_[BP3StepBox])) ErrBeep();
      if (out.Box.kind != EntryResult::Refused) ShowSetupNumber();
      return out.Box;
    };
    r.shown = [this, box] { return ShownNumEntry(state_, box); };
    auto* limit = new EntryTypedLength(numEntry[box], NumMaxLength[box]);
    boxes_.push_back(std::make_unique<EntryLineEdit>(numEntry[box], entries_, std::move(r)));
    // The length limit is made before the box it watches, so its pointer is filled in afterwards.
    // Each EntryLineEdit is held by its own unique_ptr, so it does not move when boxes_ grows.
    limit->Box = &boxes_.back()->Box();
  }
  for (int box = 0; box < TextEntries; ++box) {
    EntryRules r;
    r.takes = EntryRules::Printable;
    // No refusal is tested here, unlike the number boxes: the setup label is refreshed after any
    // text commit.
    r.apply = [this, box](const QString& typed) {
      const EntryResult result = ApplyLaunchTextEntry(state_, box, typed);
      ShowSetupNumber();
      return result;
    };
    r.shown = [this, box] { return ShownTextEntry(state_, box); };
    auto* limit = new EntryTypedLength(txtEntry[box], TextMaxLength[box]);
    boxes_.push_back(std::make_unique<EntryLineEdit>(txtEntry[box], entries_, std::move(r)));
    limit->Box = &boxes_.back()->Box();
  }
  // The design-time contents, until a setup fills them.
  static const char* const numbers[] = {"3", "1", "90", "10", "1", "1", "512", "1", "1.000"};
  // Both tables are in box order and must have at least NumEntries and TextEntries elements, or
  // the loops below read past their ends.
  static const char* const texts[] = {"IBP3", "mmHg", "User R", "Cnts", "Factory Default"};
  for (int box = 0; box < NumEntries; ++box)
    boxes_[box]->Write(QLatin1String(numbers[box]));
  for (int box = 0; box < TextEntries; ++box)
    boxes_[NumEntries + box]->Write(QLatin1String(texts[box]));
}

// Check boxes and options are connected by toggled rather than clicked, so a setChecked from code
// runs the handlers as well. UnpackSetup and WriteControls depend on that to make the couplings
// act.
void Form2::Connect() {
  for (QCheckBox* box :
       {CheckCardioGate, CheckIBP1, CheckIBP2, CheckIBP3, CheckUserBP3, CheckPOX, CheckRespGate,
        CheckZilra, CheckResp, CheckCapno, CheckUserResp, CheckVent, CheckT1, CheckTall})
    connect(box, &QCheckBox::toggled, this, [this, box] { CheckBoxClick(box); });
  // Kept out of the loop above because this box changes its own caption and the capnograph's
  // height but takes part in no coupling.
  connect(CheckShortCapno, &QCheckBox::toggled, this, [this] { CheckShortCapnoClick(); });
  for (int i = 0; i < 5; ++i)
    connect(ECGoption[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Choosing another option toggles two buttons, the old one off and the new one on. Without
      // the test the handler would run twice, once for the option just left.
      if (on) ECGoptionClick(i);
    });
  for (int i = 0; i < 3; ++i)
    connect(OptionNIBPch[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptionNIBPchClick(i);
    });

  // ChannelClick takes a plain int, so this adapter converts the enum. It also serves the slow
  // display options below, which the shared panels do not have.
  const auto click = [this](ChannelControl control, int value) {
    ChannelClick(static_cast<int>(control), value);
  };
  ChannelPanels::Connect(this, channelWidgets_, click);
  for (int k = 0; k < 3; ++k)
    connect(OptionSlowURespDisp[k], &QRadioButton::toggled, this, [click, k](bool on) {
      if (on) click(ChannelControl::OptionSlowURespDisp, k);
    });

  for (int k = 0; k < 5; ++k)
    connect(cmdUseSetup[k], &QPushButton::clicked, this, [this, k] { CmdUseSetupClick(k); });
  // Starts at 1 because slot 0 is the previous setup, which has no save button in use.
  for (int k = 1; k < 5; ++k)
    connect(cmdSaveSetup[k], &QPushButton::clicked, this, [this, k] { CmdSaveSetupClick(k); });
  for (int k = 0; k < 6; ++k)
    connect(OptionPwrUpSetup[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) config_.OptionPwrUpSetupClick(k);
    });
  for (int k = 0; k < 8; ++k)
    connect(OptionCOM[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) config_.OptionCOMClick(k);
    });

  connect(cmdShowSetups, &QPushButton::clicked, this, [this] { CmdShowSetupsClick(); });
  connect(CmdToRetrocam, &QPushButton::clicked, this, [this] { CmdToRetrocamClick(); });
  connect(cmdCreateFolder, &QPushButton::clicked, this, [this] { CmdCreateFolderClick(); });
  connect(CmdToForm3, &QPushButton::clicked, this, [this] { CmdToForm3Click(); });
  connect(cmdOpenSnap, &QPushButton::clicked, this, [this] { CmdOpenSnapClick(); });
  for (int k = 0; k < 2; ++k)
    connect(cmdRunRetrocamer[k], &QPushButton::clicked, this,
            [this, k] { CmdRunRetrocamerClick(k); });
}

// ---------------------------------------------------------------------------------------
// Load and applying a setup

void Form2::Load() {
  // The order of raising matters: the panel first, over the setup controls, then the setup name
  // and the start button over the panel, where the user needs them.
  FrameLaunch->raise();
  FrameSetupName->raise();
  CmdToForm3->raise();
  state_.session.LaunchScreenIsMain = true;

  // The factory setup is in force from here on, whatever happens to the file.
  config_.ResetToFactory();
  UnpackSetup(config_.SetupImage);

  // The callback brings the controls into line with the file that was read and then unpacks the
  // setup chosen for power-up, replacing the factory one. COM and power-up options go first and
  // write only where they differ from what is shown.
  config_.LoadConfigFile([this] {
    SetChecked(OptionCOM[config_.ComPortIndex], true);
    // The check keeps a stored number outside 0 to 5 from indexing past the six options. The
    // unpacking below takes the number as it is and does nothing if config_ has no record for it.
    if (config_.PowerUpSetup >= 0 && config_.PowerUpSetup <= 5)
      SetChecked(OptionPwrUpSetup[config_.PowerUpSetup], true);
    CmdUseSetupClick(config_.PowerUpSetup);
  });

  SessionValues& session = state_.session;
  QDir(programFolder_).mkpath(QStringLiteral("KOV-Data"));
  // The trailing slash is part of the value: CmdToForm3Click builds the session path by adding the
  // folder name straight onto it.
  session.DataRoot = QDir(programFolder_).filePath(QStringLiteral("KOV-Data")) + QLatin1Char('/');
  LabelDFpath->setText(session.DataRoot);
  // An empty session folder tells CmdToForm3Click that no name has been given yet and that it must
  // make one from the date.
  session.SessionFolder.clear();
  session.SnapshotFileName.clear();
  LabelDataFolder->clear();
  LabelFileName->clear();
}

// Puts a stored record in force. The settings are filled first, the entry boxes and channel
// controls are written from them, and the trace boxes are then set through their handlers. The
// layout is worked out once at the end.
void Form2::UnpackSetup(const SetupRecord& record) {
  using namespace LaunchEntries;
  Settings& s = state_.settings;
  // While this is set, BuildScreenLayout, ChannelClick and CheckShortCapnoClick return at once.
  // The trace handlers still run their couplings, which is wanted here.
  Unpacking = true;
  {
    // Held while the boxes are rewritten, and released by the end of this block before the layout
    // is made.
    const EntryScheme::WriteGuard editing(entries_);
    UnpackSetupSettings(state_, record, runningVersion_);

    boxes_[FactorBox]->Write(ShownNumEntry(state_, FactorBox));
    boxes_[NumEntries + DescriptionBox]->Write(ShownTextEntry(state_, DescriptionBox));

    // User BP3 channel.
    for (int box = 0; box < 2; ++box)
      boxes_[NumEntries + box]->Write(ShownTextEntry(state_, box));
    for (int box = 0; box <= BP3StepBox; ++box)
      boxes_[box]->Write(ShownNumEntry(state_, box));
    // The step box has just been written with the record's step. If the limits then cut that step,
    // the box has to be written again, with a beep, or it would show a value that is no longer in
    // force.
    if (ComputeUserBP3Limits(s)) {
      boxes_[BP3StepBox]->Write(SignedText(s.UserBP3Step));
      ErrBeep();
    }
    // Filling these controls sends out their clicks. Unpacking mutes them, so they do not store
    // the same values again as if the user had chosen them.
    ChannelPanels::FillUserBP3Controls(channelWidgets_, s);

    // User resp channel.
    for (int box = 2; box < DescriptionBox; ++box)
      boxes_[NumEntries + box]->Write(ShownTextEntry(state_, box));
    for (int box = 4; box < FactorBox; ++box)
      boxes_[box]->Write(ShownNumEntry(state_, box));
    ChannelPanels::FillUserRespControls(channelWidgets_, s);
    if (s.UserRespSlowDisplay >= 0 && s.UserRespSlowDisplay <= 2)
      OptionSlowURespDisp[s.UserRespSlowDisplay]->setChecked(true);

    // Trace selection: cleared, then set from the settings through the handlers, so the
    // couplings act on the record.
    for (QCheckBox* box :
         {CheckCardioGate, CheckIBP1, CheckIBP2, CheckIBP3, CheckUserBP3, CheckPOX, CheckRespGate,
          CheckResp, CheckZilra, CheckUserResp, CheckCapno, CheckVent, CheckT1, CheckTall})
      box->setChecked(false);
    // No single setChecked can clear an exclusive group, so the NIBP options go through the
    // helper, which also runs no handler.
    ShowNibpChannel(0);
    if (s.CardioGateWindow) CheckCardioGate->setChecked(true);
    // Translates the stored layout to the option's index, with option 0 when there is no ECG
    // window. The two middle layouts are swapped: 1 gives option 3, half height with cascade, and
    // 2 gives option 2. A layout outside 0 to 3 keeps the present option.
    int ecg = ECGOption;
    if (!s.ECGWindow)
      ecg = 0;
    else if (s.ECGLayout >= 0 && s.ECGLayout <= 3)
      ecg = std::array<int, 4>{1, 3, 2, 4}[static_cast<std::size_t>(s.ECGLayout)];
    // An option that is already checked emits no toggled signal, so its handler is called directly
    // to make the coupling run for the new setup as well.
    if (ECGoption[ecg]->isChecked())
      ECGoptionClick(ecg);
    else
      ECGoption[ecg]->setChecked(true);
    // The flags are copied before the first box is set. Each setChecked runs CheckBoxClick, whose
    // couplings are handed state_, so a flag read later might no longer be the record's. The
    // second group below is copied for the same reason.
    const bool bp1 = s.BP1InIBPWindow, bp2 = s.BP2InIBPWindow, bp3 = s.BP3InIBPWindow;
    const bool userBP3 = s.UserBP3Window;
    CheckIBP1->setChecked(bp1);
    CheckIBP2->setChecked(bp2);
    CheckIBP3->setChecked(bp3);
    CheckUserBP3->setChecked(userBP3);
    // Channels count from 1 and options from 0, so channel 2 checks option 1. It is read after the
    // BP boxes are set: no option is showing then, so CheckBoxClick puts the stored channel back
    // unless a coupling chose another.
    if (s.NIBPChannel >= 1 && s.NIBPChannel <= 3) OptionNIBPch[s.NIBPChannel - 1]->setChecked(true);
    const bool pox = s.POXWindow, respGate = s.RespGateWindow, resp = s.RespWindow;
    const bool zilra = s.ZilraWindow, userResp = s.UserRespWindow, capno = s.CapnoWindow;
    CheckPOX->setChecked(pox);
    CheckRespGate->setChecked(respGate);
    CheckResp->setChecked(resp);
    CheckZilra->setChecked(zilra);
    CheckUserResp->setChecked(userResp);
    CheckCapno->setChecked(capno);
    CheckShortCapno->setChecked(s.ShortCapno);
    // The caption is written here because CheckShortCapnoClick, which normally does it, returns
    // early during unpacking.
    CheckShortCapno->setText(s.ShortCapno ? QStringLiteral("Short             116")
                                          : QStringLiteral("Short             129"));
    CheckVent->setChecked(s.VentWindow);
    // Any temperature shown besides T1 sets the bit worth 16. With MainTempSelect 1 and T2 shown,
    // 1 | 16 gives 17, so the next line checks the box for all temperatures; without the bit, 1 is
    // below 16 and checks T1.
    if (s.TempShownT2 || s.TempShownFOT1 || s.TempShownFOT2 || s.TempShownFOT3 || s.TempShownFOT4)
      s.MainTempSelect = static_cast<std::int16_t>(s.MainTempSelect | 16);
    if (s.TempWindow) (s.MainTempSelect < 16 ? CheckT1 : CheckTall)->setChecked(true);
  }
  // Must be cleared before the call below, which would otherwise return without making a layout.
  Unpacking = false;

  // Making the layout writes to the settings, and the setup just loaded must keep its own number,
  // so the number is held across the call and shown again afterwards.
  const std::int32_t number = s.SetupNumber;
  BuildScreenLayout();
  s.SetupNumber = number;
  ShowSetupNumber();
}

// A number that has no text leaves the label as it was.
void Form2::ShowSetupNumber() {
  if (const std::optional<QString> text = SetupNumberText(state_.settings.SetupNumber))
    LabelSelectedSetup->setText(*text);
}

void Form2::ErrBeep() {
  sound_.Play(state_.session.ErrBeepFile);
}

// ---------------------------------------------------------------------------------------
// Trace selection

LayoutControls Form2::ReadControls() const {
  // Takes the trace controls as plain values that a coupling can change without touching a widget.
  // The ECG choice comes from the ECGOption member, not from the buttons, so that member has to be
  // current before this is called.
  LayoutControls c;
  c.CheckCardioGate = CheckCardioGate->isChecked();
  c.ECGOption = ECGOption;
  c.CheckIBP1 = CheckIBP1->isChecked();
  c.CheckIBP2 = CheckIBP2->isChecked();
  c.CheckIBP3 = CheckIBP3->isChecked();
  c.CheckUserBP3 = CheckUserBP3->isChecked();
  c.CheckPOX = CheckPOX->isChecked();
  c.CheckRespGate = CheckRespGate->isChecked();
  c.CheckZilra = CheckZilra->isChecked();
  c.CheckResp = CheckResp->isChecked();
  c.CheckCapno = CheckCapno->isChecked();
  c.CheckShortCapno = CheckShortCapno->isChecked();
  c.CheckUserResp = CheckUserResp->isChecked();
  c.CheckVent = CheckVent->isChecked();
  c.CheckT1 = CheckT1->isChecked();
  c.CheckTall = CheckTall->isChecked();
  return c;
}

// Only what the coupling changed is written: each write runs that control's own handler,
// which may change controls in turn, and those changes stand.
void Form2::WriteControls(const LayoutControls& before, const LayoutControls& after) {
  // Stored before any box is written, because the handlers those writes set off call ReadControls
  // and must find the new ECG choice. The ECG buttons themselves are not changed here.
  ECGOption = after.ECGOption;
  // CheckShortCapno is read by ReadControls but is not in this table, so a coupling that changed
  // it would have no effect on the screen.
  const std::pair<bool LayoutControls::*, QCheckBox*> boxes[] = {
      {&LayoutControls::CheckCardioGate, CheckCardioGate},
      {&LayoutControls::CheckIBP1, CheckIBP1},
      {&LayoutControls::CheckIBP2, CheckIBP2},
      {&LayoutControls::CheckIBP3, CheckIBP3},
      {&LayoutControls::CheckUserBP3, CheckUserBP3},
      {&LayoutControls::CheckPOX, CheckPOX},
      {&LayoutControls::CheckRespGate, CheckRespGate},
      {&LayoutControls::CheckZilra, CheckZilra},
      {&LayoutControls::CheckResp, CheckResp},
      {&LayoutControls::CheckCapno, CheckCapno},
      {&LayoutControls::CheckUserResp, CheckUserResp},
      {&LayoutControls::CheckVent, CheckVent},
      {&LayoutControls::CheckT1, CheckT1},
      {&LayoutControls::CheckTall, CheckTall},
  };
  for (const auto& [field, box] : boxes)
    if (before.*field != after.*field) box->setChecked(after.*field);
}

// Returns the channel counted from 1, or 0 when no option is checked.
int Form2::ShownNibpChannel() const {
  for (int i = 0; i < 3; ++i)
    if (OptionNIBPch[i]->isChecked()) return i + 1;
  return 0;
}

// Checks the option of the given channel and clears the others; 0 clears all three. It only shows
// the channel and leaves the settings alone.
void Form2::ShowNibpChannel(int channel) {
  const QSignalBlocker block(nibpGroup_);
  // An exclusive group does not let its checked button be unchecked, so without this channel 0
  // could not be shown.
  nibpGroup_->setExclusive(false);
  for (int i = 0; i < 3; ++i) {
    // Blocks the button itself, since the handlers are connected to the buttons. Otherwise showing
    // a channel would run OptionNIBPchClick as if the user had chosen it.
    const QSignalBlocker blockButton(OptionNIBPch[i]);
    OptionNIBPch[i]->setChecked(channel == i + 1);
  }
  nibpGroup_->setExclusive(true);
}

// Runs after the box has changed, so before already holds its new state. The coupling works on a
// copy, the differences are written back, and the layout follows. A box changed by the coupling
// comes through here again in a nested call, and the outermost call makes the last layout.
void Form2::CheckBoxClick(QCheckBox* box) {
  const LayoutControls before = ReadControls();
  LayoutControls c = before;
  if (box == CheckIBP1 || box == CheckIBP2 || box == CheckIBP3 || box == CheckUserBP3) {
    // The NIBP of the channel is dropped only when its option shows it.
    const std::int16_t stored = state_.settings.NIBPChannel;
    // The coupling is shown the channel on the screen in place of the stored one. If channel 2 is
    // stored but no option is checked, it sees 0; if it leaves that 0 alone, 2 is put back. If it
    // does change the channel, the new value stays and the options follow it.
    const auto shown = static_cast<std::int16_t>(ShownNibpChannel());
    state_.settings.NIBPChannel = shown;
    if (box == CheckUserBP3)
      TraceSelection::CheckUserBP3Click(c, state_);
    else
      TraceSelection::CheckIBPClick(c, state_, box == CheckIBP1 ? 1 : box == CheckIBP2 ? 2 : 3);
    if (state_.settings.NIBPChannel == shown)
      state_.settings.NIBPChannel = stored;
    else
      ShowNibpChannel(state_.settings.NIBPChannel);
  } else if (box == CheckPOX) {
    TraceSelection::CheckPOXClick(c);
  } else if (box == CheckResp || box == CheckZilra || box == CheckUserResp || box == CheckCapno) {
    TraceSelection::RespWindowClick(c, box->isChecked());
  } else if (box == CheckT1) {
    TraceSelection::CheckT1Click(c, state_);
  } else if (box == CheckTall) {
    TraceSelection::CheckTallClick(c, state_);
  }
  // The two gate boxes and the ventilator box have no branch above. For them c still equals
  // before, nothing is written, and the click only leads to a new layout.
  WriteControls(before, c);
  BuildScreenLayout();
}

// The coupling's result comes back through WriteControls, which is where the ECGOption member
// takes the new choice.
void Form2::ECGoptionClick(int index) {
  const LayoutControls before = ReadControls();
  LayoutControls c = before;
  TraceSelection::ECGoptionClick(c, static_cast<std::int16_t>(index));
  WriteControls(before, c);
  BuildScreenLayout();
}

// The index counts from 0, while the channel in the settings counts from 1. The coupling also gets
// state_, so it can store the channel besides changing boxes.
void Form2::OptionNIBPchClick(int index) {
  const LayoutControls before = ReadControls();
  LayoutControls c = before;
  TraceSelection::OptionNIBPchClick(c, state_, index);
  WriteControls(before, c);
  BuildScreenLayout();
}

// The click is stored and the caption changed even when the capnograph is off, so the choice is
// ready for later. The layout is made again only while the capnograph trace is selected.
void Form2::CheckShortCapnoClick() {
  if (Unpacking) return;
  CheckShortCapno->setText(TraceSelection::CheckShortCapnoClick(ReadControls(), state_));
  if (CheckCapno->isChecked()) BuildScreenLayout();
}

// Collects the controls and the few settings the layout depends on, works the layout out, stores
// it and passes it to the monitor screen, then updates this form's totals and captions. Every
// trace handler ends here, so the two screens agree after each click.
void Form2::BuildScreenLayout() {
  if (Unpacking) return;
  LayoutInputs in;
  in.Controls = ReadControls();
  in.NIBPChannel = state_.settings.NIBPChannel;
  in.UserRespSlowDisplay = state_.settings.UserRespSlowDisplay;
  // The units are kept in the settings as Windows-1252 bytes and have to be converted before they
  // can be used as a QString.
  in.LabelUserRespUnits = Cp1252ToText(state_.settings.UserRespUnitsText);
  // This member hides the free function of the same name, so the leading :: is needed to reach it.
  const ScreenLayout layout = ::BuildScreenLayout(in);
  StoreScreenLayout(state_, layout);
  screen_.ApplyScreenLayout(layout);
  // Kept for the two start buttons, which refuse to go on when the traces need more than
  // TraceStackMax.
  PixelsUsed = layout.PixelsUsed;
  CheckT1->setText(layout.CheckT1Caption);
  CheckTall->setText(layout.CheckTallCaption);
  LabelPixelsUsedDigits->setText(layout.LabelPixelsUsedDigits);
  LabelPixelsLeftDigits->setText(layout.LabelPixelsLeftDigits);
  ShowSetupNumber();
  LabelTooManyPixels->setVisible(layout.LabelTooManyPixelsVisible);
}

// ---------------------------------------------------------------------------------------
// User channels

void Form2::ChannelClick(int control, int value) {
  // During unpacking these clicks come from filling the controls, not from the user, so they must
  // not be stored.
  if (Unpacking) return;
  const auto c = static_cast<ChannelControl>(control);
  LaunchEntries::ChannelControlClick(state_, c, value);
  ShowSetupNumber();
  // Of the controls that arrive here, the slow display is the one BuildScreenLayout reads as an
  // input, so it alone calls for a new layout.
  if (c == ChannelControl::OptionSlowURespDisp) BuildScreenLayout();
}

// ---------------------------------------------------------------------------------------
// Stored setups

void Form2::CmdUseSetupClick(int k) {
  // Without a record for k the present setup stays in force and only the label is refreshed.
  if (const SetupRecord* record = config_.UseSetupRecord(k)) {
    // UnpackSetup takes its record by reference and runs many handlers. The copy keeps that record
    // independent of the one held inside config_.
    const SetupRecord copy = *record;
    UnpackSetup(copy);
  }
  ShowSetupNumber();
}

void Form2::CmdSaveSetupClick(int k) {
  // When the save reports true, the description box is written again from the state, so that it
  // shows the text now in force.
  if (config_.CmdSaveSetupClick(k))
    boxes_[LaunchEntries::NumEntries + LaunchEntries::DescriptionBox]->Write(
        LaunchEntries::ShownTextEntry(state_, LaunchEntries::DescriptionBox));
  ShowSetupNumber();
}

// ---------------------------------------------------------------------------------------
// The flow

void Form2::HideLaunchPanel() {
  FrameLaunch->hide();
  // Moves the setup name from the middle of the launch panel to the gap in the third column: the
  // COM group ends at 4440 and the folder labels start at 6120, and this group takes up 4800 to
  // 5700.
  MoveTwips(FrameSetupName, SetupColumn, 4800);
}

// Chooses a name from the date and the data root but creates nothing on disk; CmdToForm3Click does
// that at the start. It needs DataRoot, so Load must have run.
void Form2::MakeSessionFolderName() {
  state_.session.SessionFolder =
      LaunchFlow::MakeSessionFolderName(state_.session.DataRoot, clock_.Now().date());
  LabelDataFolder->setText(state_.session.SessionFolder);
}

// Turns the launch panel into the full setup screen. The session folder is named at once so that
// its label is filled before the user decides whether to rename it, which replaces any name set
// earlier.
void Form2::CmdShowSetupsClick() {
  MakeSessionFolderName();
  HideLaunchPanel();
  setWindowTitle(QStringLiteral("KOV PC Monitor Setup Screen"));
  FrameSetupName->setTitle(QStringLiteral("Selected setup and Name or Info (up to 24 characters)"));
  PlaceTwips(CmdToForm3, 12000, 8940, 3240, 900);
  CmdToForm3->setText(QStringLiteral("When Setup Complete Click Here To Start Monitor"));
  for (int k = 1; k < 5; ++k)
    cmdSaveSetup[k]->show();
  for (QPushButton* b : cmdUseSetup)
    b->show();
  LabelDF[3]->show();
  cmdCreateFolder->show();
}

void Form2::CmdCreateFolderClick() {
  QString prompt;
  for (const char* part : CreateFolderPrompt)
    prompt += QLatin1String(part);
  // Asks again after each unusable name. Cancelling or leaving the box empty ends the loop and
  // keeps the name there was.
  for (;;) {
    const std::optional<QString> name =
        dialogs_.InputBox(this, prompt, QStringLiteral("Enter Data Folder Name"), QString());
    if (!name || name->isEmpty()) break;
    const LaunchFlow::FolderName check =
        LaunchFlow::CheckFolderName(state_.session.DataRoot, *name);
    if (check == LaunchFlow::FolderName::Usable) {
      // The name is only remembered at this point. The folder itself is made when the monitor
      // starts, so it can still be renamed until then.
      state_.session.SessionFolder = *name;
      break;
    }
    dialogs_.MessageBox(this,
                        QLatin1String(check == LaunchFlow::FolderName::Invalid
                                          ? LaunchFlow::kFolderNameInvalid
                                          : LaunchFlow::kNameAlreadyUsed),
                        MsgButtons::Ok, MsgIcon::None, QString());
  }
  LabelDataFolder->setText(state_.session.SessionFolder);
}

void Form2::CmdToRetrocamClick() {
  // The mode is set on the first click, so further clicks during the timing check are ignored.
  if (state_.session.RetrocamMode) return;
  state_.session.RetrocamMode = true;
  // The check needs several timer firings, so the Retrocam screen does not open from here;
  // Timer1Timer opens it when the result is in.
  LabelTimingPC->show();
  Timer1->SetEnabled(true);
}

void Form2::Timer1Timer() {
  // Each firing passes on the current second of the clock. There is no value until the measurement
  // is finished, and the timer keeps running until then.
  const std::optional<bool> fast = timing_.Firing(clock_.Now().time().second());
  if (!fast) return;
  Timer1->SetEnabled(false);
  state_.session.FastPcTimer = *fast;
  EnterRetrocamSetup();
}

// Turns the launch panel into the snapshot screen: the live start is hidden, the snapshot buttons
// are shown and the hardware settings are disabled. The trace boxes stay usable, so the user can
// choose what to view.
void Form2::EnterRetrocamSetup() {
  HideLaunchPanel();
  setWindowTitle(QStringLiteral("Retrocam Setup Screen"));
  CmdToForm3->hide();
  for (QPushButton* b : cmdRunRetrocamer)
    b->show();
  cmdOpenSnap->show();
  LabelDF[4]->show();
  LabelFileName->show();
  // What describes the hardware, not the recorded data.
  for (QWidget* w : std::initializer_list<QWidget*>{
           FrameSetupName, FrameDefaultSetup, FrameComSelect, OptionIBP3FrontEndGain[0],
           OptionIBP3FrontEndGain[1], ComboIBP3G2, FrameUserSource, CheckUserHPfilt, CheckUserLED,
           OptionUserFrontEndGain[0], OptionUserFrontEndGain[1], ComboGainList, CheckUserX2,
           FrameUserSlowDisplays})
    w->setEnabled(false);
}

// Starts the live monitor. What can still stop it comes first, namely too tall a layout or a
// folder that cannot be made, and either leaves this screen open with nothing saved. After that
// the setup is captured and saved and the monitor screen takes over.
void Form2::CmdToForm3Click() {
  if (PixelsUsed > TraceStackMax) {
    ErrBeep();
    return;
  }
  SessionValues& session = state_.session;
  // The name is still empty when the user starts straight from the launch panel; after the full
  // setup screen a name has normally been made already.
  if (session.SessionFolder.isEmpty()) MakeSessionFolderName();
  // A value here is the text of the failure and none means the folder was made. The name is kept,
  // so the user can choose another and try again.
  if (const std::optional<QString> failed =
          LaunchFlow::CreateSessionFolder(session.DataRoot, session.SessionFolder)) {
    dialogs_.MessageBox(this, *failed, MsgButtons::Ok, MsgIcon::None, QString());
    return;
  }
  session.SessionPath = session.DataRoot + session.SessionFolder + QLatin1Char('/');
  // The recorder keeps its own path and must have it before ShowAndInit starts the monitor screen.
  core_.Recorder.SessionPath = session.SessionPath;

  // The settings must be captured into the image before the save, or the file would get the setup
  // as it was loaded, without the user's changes.
  CaptureSetup(state_.settings, config_.SetupImage);
  config_.SaveConfigFile();
  Settings& s = state_.settings;
  if (s.ChgMode == 1) s.ChgAltSet = s.ChgMaxV == 823;

  hide();
  screen_.ShowAndInit();
  // Cleared before close(), because closeEvent ends the whole program while this screen is still
  // the main one.
  session.LaunchScreenIsMain = false;
  close();
}

void Form2::CmdRunRetrocamerClick(int index) {
  // A snapshot's setup may select more than the screen holds; the beep alone would not tell
  // the operator that, nor that no snapshot is loaded.
  const char* refused = !snap_.SnapshotLoaded        ? NoSnapshotText
                        : PixelsUsed > TraceStackMax ? TooManyPixelsText
                                                     : nullptr;
  if (refused) {
    ErrBeep();
    dialogs_.MessageBox(this, QLatin1String(refused), MsgButtons::Ok, MsgIcon::None, QString());
    return;
  }
  // Carries trace choices made since the snapshot was loaded into the image. Unlike the live
  // start, nothing is written to the config file, and this screen is hidden but not closed.
  CaptureSetup(state_.settings, config_.SetupImage);
  hide();
  // Quick View starts reading at 32767 - 200 = 32567 and the full viewer at 0. The position must
  // be set before the screen starts up.
  core_.Ring.SnapshotReadIndex = index == 1 ? QuickViewStart : 0;
  screen_.ShowAndInit();
}

// Reads a snapshot into the core's buffers and the setup image, then unpacks that image so the
// controls show the setup belonging to the data.
void Form2::CmdOpenSnapClick() {
  MonitorCore& core = core_;
  const SnapshotTargets targets{core.Ring.Ring, core.Recorder.TrendStart, config_.SetupImage,
                                core.Playback.Contents};
  // The labels go in as they stand now because ShowFolderLabels copies them back even when no
  // snapshot was read.
  snap_.LabelDataFolder = LabelDataFolder->text();
  snap_.LabelFileName = LabelFileName->text();
  const bool read = CmdOpenSnap(dialogs_, sound_, state_.session.ErrBeepFile,
                                state_.session.DataRoot, snap_, targets, this);
  ShowFolderLabels();
  if (!read) return;
  SetChecked(OptionCOM[config_.ComPortIndex], true);
  if (config_.PowerUpSetup >= 0 && config_.PowerUpSetup <= 5)
    SetChecked(OptionPwrUpSetup[config_.PowerUpSetup], true);
  UnpackSetup(config_.SetupImage);
  // Set last, so that the viewer buttons accept the snapshot only after its setup is in force.
  snap_.SnapshotLoaded = true;
}

// Copies the snapshot's folder, file name and path into the session and onto the labels.
// CmdOpenSnapClick calls it whether or not the read succeeded.
void Form2::ShowFolderLabels() {
  SessionValues& session = state_.session;
  session.SessionFolder = snap_.SessionFolder;
  session.SnapshotFileName = snap_.SnapshotFileName;
  session.SnapshotPath = snap_.SnapshotPath;
  LabelDataFolder->setText(snap_.LabelDataFolder);
  LabelFileName->setText(snap_.LabelFileName);
}

void Form2::closeEvent(QCloseEvent* event) {
  event->accept();
  // Closing ends the program only while this is the main screen. CmdToForm3Click hands that role
  // over first, so its own close() leaves the monitor running.
  if (state_.session.LaunchScreenIsMain) flow_.EndProgram();
}
