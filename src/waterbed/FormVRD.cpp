/*
 * Builds the water-bed panel and joins its controls, found by name, to the logic objects held in
 * System. The constructor makes only widgets and timers; FormVRDinit starts a run, calling
 * FormLoad for a fresh System when none is loaded. Numbered buttons, and the servo's own targets,
 * go through CmdVRDClick, and a one-second timer drives the trend and the graph. ShutDownVRD ends
 * the run but leaves System standing until the next FormLoad, since one of its handlers may be the
 * caller.
 */
#include "waterbed/FormVRD.h"

#include "base/Format.h"
#include "base/Twips.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"
#include "waterbed/FormVRDNames.h"
#include "waterbed/FormVRDgraph.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace N = FormVRDNames;

namespace {
// Sizes are in twips, 15 to a pixel, so the panel is 1016 pixels wide. The places in kTargetTops
// are in pixels already.
constexpr int kWidth = 15240;
constexpr int kTopHeight = 2235;
constexpr int kSettingsHeight = 6600;
// Indexed by ServiceLayout, and measured from the top of the window, so each height includes the
// top strip.
constexpr int kLayoutHeights[] = {7905, 8340, 11070};
constexpr int kFrameTop = 2235;
constexpr int kRow = 300;
constexpr int kTestWidth = 6990; // the manual settings frame
constexpr int kDataWidth = 7500; // room for its caption after the blanks, short of the close button

// Entry k belongs to manual box k + 1 and button k + 6: "Send Target T1" is entry 0, box 1 and
// button 6. kBoxLabels follows the same order.
const char* const kSendCaptions[] = {
    "Send Target T1", "Send Min Flow", "Send Max Flow",  "Send Flow",
    "Send PWM",       "Send Address",  "Send Interval",  "Send Thotx100",
    "Send Hot Ofst",  "Send Hot Gain", "Send Cold Ofst", "Send Cold Gain",
    "Send PWM  A",    "Send PWM  B",   "Send PWM  C",    "Send Flow Exp"};
const char* const kBoxLabels[] = {"Manual Target Water Temp at Output",
                                  "Minimum Flow Setting for Hot or Cold when On",
                                  "Maximum Flow Setting for Hot or Cold when On",
                                  "Main Flow Setting (Manual Hot Value ), Min - Max",
                                  "Manual PWM Setting",
                                  "VRD Module Monitor Address",
                                  "Calculation Interval in tenths of secs",
                                  "PWM Calc Heat Chamber Output Target (Thot)",
                                  "Hot Flow Calibration - Offset",
                                  "Hot Flow Calibration - Gain (slope correction)",
                                  "Cold Flow Calibration - Offset",
                                  "Cold Flow Calibration - Gain (slope correction)",
                                  "PWM Calculation Coefficient A / 256",
                                  "PWM Calculation Coefficient B",
                                  "PWM Calculation Coefficient C",
                                  "Flow Calculation Tail Average Exponent 0 -4"};
const char* const kSysSetLabels[] = {"VRD Comm Port Number:",     "Max. Animal Temp. Setting",
                                     "Max. Bed Temp. Setting",    "Max. Fluid Temp. Setting",
                                     "Max. Bed - Animal Setting", "Measured Line Voltage"};
const char* const kServoLabels[] = {"Servoed Temp:", "HM Calc Interval:",
                                    "Timer",         "Kp %",
                                    "Ki %",          "Kd %",
                                    "Ctrl D",        "Ctrl E",
                                    "Ctrl F",        "Timer",
                                    "Ctrl A",        "Ctrl B",
                                    "Ctrl C",        "Ctrl D",
                                    "Ctrl E",        "T offset"};
const char* const kPriorities[] = {"Most Recent Changed", "Tout", "Tin", "PWM Count",
                                   "Monitor Data"};
const char* const kControlled[] = {"Animal Temperature", "Water Bed Temp.",
                                   "Heater Module Fluid Output Temperature"};
// Tops in pixels of the target box, "Update", the degree sign and "C" on each row.
constexpr int kTargetTops[3][4] = {{36, 34, 30, 38}, {58, 56, 52, 60}, {80, 78, 74, 82}};

// A button whose caption wraps onto more lines when its face is too narrow for one; its text
// stays the caption itself.
class WrappingButton : public QPushButton {
public:
  using QPushButton::QPushButton;

protected:
  // The style draws the face from an option whose text is emptied, otherwise it would also paint
  // the caption on one line under the wrapped one. Only the option is changed, so text() still
  // returns the caption.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
  }
};

// Base is the colour that edit fields fill their background with. The number has red in its low
// byte, which makes 0x0000FFFF yellow.
void SetBase(QWidget* w, std::uint32_t bgr) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ToQColor(static_cast<BgrColour>(bgr)));
  w->setPalette(p);
}
} // namespace

// The members' order matters: they are built from top to bottom, and link, servo, settings and
// commands are handed references to those above them. They are destroyed from the bottom up, so
// users go before what they use.
struct FormVRD::System {
  System(FormVRD& f, const FormVRDPlatform& p)
      : file(p.ProgramFolder), port(p.MakeBackend ? p.MakeBackend() : MakePosixSerialBackend()),
        link(port, records, f.Graph, f, p.Timers), servo(f, records, f.Graph, p.Timers),
        settings(f, link, servo, manual, file), commands(f, link, settings, manual, f.Graph) {
    // Points the servo at the outlet value held by the link instead of its own field. The pointer
    // is good for as long as this System, which owns both.
    servo.SetOutletSource(link.HeaterOutTemp);
  }
  BedRecords records;
  BedManualState manual;
  BedConfigFile file;
  BedPort port;
  BedLink link;
  BedServo servo;
  BedSettings settings;
  BedCommands commands;
  BedTrend trend;
};

FormVRD::FormVRD(const FormVRDPlatform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint),
      platform_(platform), oneSec_(platform.Timers.Create(QStringLiteral("TimerOneSec"))),
      playbackPoll_(platform.Timers.Create(QStringLiteral("TimerBedPoll"))) {
  setObjectName(N::kForm);
  setWindowTitle(QStringLiteral("Water Bed Heating System "));
  SetFormColours(this, 0x000000, 0x0080C0FF);
  PlaceTwips(this, 0, 0, kWidth, kTopHeight);
  setFixedSize(size());
  BuildTopStrip();
  // Children made later lie in front of earlier ones, so the order of these two calls decides
  // which frame covers the other.
  BuildServiceFrame();
  BuildSettingsFrame(); // in front of the service frame, which it overlaps
  oneSec_->SetInterval(1000);
  oneSec_->SetHandler([this] { VRDOneSecProcess(); });
  // In playback no receive loop polls the port.
  playbackPoll_->SetInterval(10);
  // Polls until nothing more is handled, but at most 64 times per tick, so a steady stream cannot
  // hold up the event loop.
  playbackPoll_->SetHandler([this] {
    for (int i = 0; i < 64 && BedPortPoll(); ++i) {
    }
  });
  // Comes last because it looks the controls up by name, and they must all exist.
  Wire();
}

FormVRD::~FormVRD() {
  // The graph window is built on Graph and its callback uses this panel, so it must go before
  // either of them does.
  graphWindow_.reset();
  oneSec_->SetEnabled(false);
  playbackPoll_->SetEnabled(false);
}

// Lays out three rows 330 twips apart, one for each controlled temperature. The first two show
// sources 0 and 2, the same ones that the servo's SelectedSource starts with.
void FormVRD::BuildTopStrip() {
  for (int i = 0; i < 3; ++i)
    controls_.Add(MakeCaptioned<QRadioButton>(this, IndexedName(N::kOptionControlled, i), 120,
                                              480 + i * 330, 4200, kRow,
                                              QString::fromLatin1(kControlled[i])));
  for (int i = 0; i < 2; ++i) {
    controls_.Add(MakeLabel(this, IndexedName(N::kLabelTempSelect, i), 4440, 480 + i * 330, 2400,
                            kRow, BedServo::SourceName(i == 0 ? 0 : 2)));
    controls_.Add(MakeLabel(this, IndexedName(N::kLabelTemp, i), 6960, 480 + i * 330, 900, kRow));
  }
  controls_.Add(MakeLabel(this, IndexedName(N::kLabelTemp, 4), 6960, 1140, 900, kRow));
  MakeLabel(this, {}, 4440, 150, 2400, kRow, QStringLiteral("Scroll (R/L Click)"));
  MakeLabel(this, {}, 8100, 150, 1800, kRow, QStringLiteral("Target Setting"));
  // The target box, its unit labels and "Update" start on the third row, the fluid row;
  // SelectControlled moves them to the row of the chosen option.
  controls_.Add(MakeBox(this, IndexedName(N::kBoxVRDset, 0), 8100, 80 * 15, 900, kRow,
                        QStringLiteral("30.0")));
  controls_.Add(
      MakeLabel(this, IndexedName(N::kLabelVRD, 5), 9030, 74 * 15, 150, kRow, QStringLiteral("o")));
  controls_.Add(
      MakeLabel(this, IndexedName(N::kLabelCF, 0), 9180, 82 * 15, 200, kRow, QStringLiteral("C")));
  controls_
      .Add(MakeButton(this, IndexedName(N::kCmdVRD, 0), 9480, 78 * 15, 900, kRow + 30,
                      QStringLiteral("Update")))
      ->setVisible(false);
  controls_.Add(
      MakeLabel(this, N::kLabelMSG, 120, 1560, 9000, kRow, QStringLiteral("Initial Startup")));
  struct TopButton {
    int index, left, top;
    const char* caption;
  };
  // The first number is the button's case in CmdVRDClick, so renumbering one means changing the
  // switch as well.
  const TopButton buttons[] = {
      {5, 10560, 120, "Start Heater"},       {24, 10560, 600, "System Settings"},
      {26, 10560, 1080, "Service Data"},     {27, 12960, 120, "Close (Hide)"},
      {28, 12960, 600, "Return to Hot Air"}, {29, 12960, 1080, "Show Graph"}};
  for (const auto& b : buttons)
    controls_.Add(MakeButton(this, IndexedName(N::kCmdVRD, b.index), b.left, b.top, 2160, 420,
                             QString::fromLatin1(b.caption)));
  auto* dummy = MakeButton(this, N::kCmdVRDdummy, 12990, 150, 1500, 300, QStringLiteral("Dummy"));
  controls_.Add(dummy);
  dummy->lower(); // behind the Close button: it only takes the focus
}

void FormVRD::BuildSettingsFrame() {
  auto* frame = MakeFrame(this, N::kFrameSettings, 0, kFrameTop, kWidth,
                          kSettingsHeight - kFrameTop - 60, QStringLiteral("System Settings"));
  controls_.Add(frame);
  for (int i = 0; i < BedSettings::kSysSet; ++i) {
    // Leaves 300 twips extra above box 1 and again above box 5 for the two headings placed below.
    // Box 1 comes at 1080 and box 5 at 3060, with their headings at 720 and 2760.
    const int top = 360 + i * 420 + (i >= 1 ? 300 : 0) + (i >= 5 ? 300 : 0);
    MakeLabel(frame, {}, 240, top, 2700, kRow, QString::fromLatin1(kSysSetLabels[i]));
    controls_.Add(MakeBox(frame, IndexedName(N::kBoxSysSet, i), 3000, top, 900, kRow,
                          BedSettings::DesignSysSetText(i)));
  }
  MakeLabel(frame, {}, 240, 360 + 420 - 60, 2700, kRow, QStringLiteral("Safety Limit Settings:"));
  MakeLabel(frame, {}, 240, 360 + 5 * 420 + 300, 2700, kRow,
            QStringLiteral("Power Line Settings:"));
  auto* hz = MakePlaced<QGroupBox>(frame, QStringLiteral("FrameSetHz"), 4080, 2880, 1500, 700);
  // Radio buttons exclude each other within one parent, so each pair has a group box of its own.
  controls_
      .Add(MakeCaptioned<QRadioButton>(hz, IndexedName(N::kOptionSetHz, 0), 60, 60, 1300, kRow,
                                       QStringLiteral("60 Hz")))
      ->setChecked(true);
  controls_.Add(MakeCaptioned<QRadioButton>(hz, IndexedName(N::kOptionSetHz, 1), 60, 360, 1300,
                                            kRow, QStringLiteral("50  Hz")));
  MakeLabel(frame, {}, 6000, 240, 2400, kRow, QStringLiteral("Bed Temp Servo:"));
  MakeLabel(frame, {}, 9600, 240, 2400, kRow, QStringLiteral("Animal Temp Servo:"));
  for (int i = 0; i < BedSettings::kServo; ++i) {
    const bool bed = i < 9;
    // Boxes 2 to 8 fill the bed column and 9 to 15 the animal column, each from row 0. Box 8 lands
    // on row 6, at 600 + 6 * 420 = 3120.
    const int row = i < 2 ? i : bed ? i - 2 : i - 9;
    const int left = i < 2 ? 12600 : bed ? 6000 : 9600;
    const int top = 600 + row * 420;
    auto* label = MakeLabel(frame, IndexedName(N::kLabelServo, i), left, top, 1500, kRow,
                            QString::fromLatin1(kServoLabels[i]));
    controls_.Add(label);
    auto* box = MakeBox(frame, IndexedName(N::kBoxServo, i), left + 1560, top, 1000, kRow,
                        BedSettings::DesignServoText(i));
    controls_.Add(box);
    // Boxes 0 and 1 are never shown here, but they must exist: the program writes texts to them,
    // and ShowGraph hands their label and text to the graph.
    if (i < 2) {
      label->setVisible(false);
      box->setVisible(false);
    }
  }
  // Update and Cancel start hidden; marking an edited box brings them up in place of "Close".
  controls_
      .Add(MakeButton(frame, N::kCmdSysSetUpdate, 12600, 2700, 2160, 420,
                      QStringLiteral("Update Changes")))
      ->setVisible(false);
  controls_
      .Add(MakeButton(frame, N::kCmdSysSetCancel, 12600, 3240, 2160, 420,
                      QStringLiteral("Cancel Changes")))
      ->setVisible(false);
  controls_.Add(
      MakeButton(frame, N::kCmdSysSetClose, 12600, 3780, 2160, 420, QStringLiteral("Close")));
  for (int i = 0; i < 4; ++i)
    controls_.Add(MakeLabel(frame, IndexedName(N::kLabelRev, i), 240 + i * 600, 3900, 500, kRow))
        ->setVisible(false);
  frame->setVisible(false);
}

// The data frame is made before the manual settings frame, so the latter covers its left part
// whenever Layout shows both. All parts are built once here, and Layout then only moves, resizes,
// shows or hides them.
void FormVRD::BuildServiceFrame() {
  auto* frame = MakeFrame(this, N::kFrameTest, 0, kFrameTop, kWidth, kLayoutHeights[2] - kFrameTop,
                          QStringLiteral("Service Features"));
  controls_.Add(frame);
  // Lets eventFilter see mouse releases on the frame itself, which is how the layouts are changed.
  frame->installEventFilter(this);
  auto* data = MakeFrame(frame, N::kFrameData, 180, 240, kDataWidth, 5685,
                         QStringLiteral("Command Echoes and Data from Heater Module"));
  controls_.Add(data);
  for (int i = 0; i <= 16; ++i)
    controls_.Add(
        MakeLabel(data, IndexedName(N::kLabelCmdEcho, i), 2400, 240 + i * 300, 1200, kRow));
  for (int i = 1; i <= 5; ++i)
    controls_.Add(
        MakeLabel(data, IndexedName(N::kLabelHMdata, i), 3840, 240 + i * 300, 1100, kRow));
  for (int i = 5; i <= 7; ++i)
    controls_.Add(
        MakeLabel(data, IndexedName(N::kLabelTemp, i), 3840, 2400 + (i - 5) * 300, 1100, kRow));
  controls_.Add(MakeLabel(data, N::kLabelPcntPWM, 3840, 3480, 1100, kRow));
  controls_.Add(MakeLabel(data, N::kLabelIntSecs, 3840, 3780, 1100, kRow));
  controls_.Add(MakeLabel(data, N::kLabelHz, 3840, 4080, 1100, kRow));

  // In front of the data frame's left part, which the blanks before its caption leave free.
  auto* test = MakeFrame(frame, N::kFrameVRDtest, 180, 240, kTestWidth, 5685,
                         QStringLiteral("Water Bed Manual Settings and Test Features"));
  controls_.Add(test);
  const char* modes[] = {"All Off", "Normal On", "Manual Flow", "Manual PWM"};
  for (int i = 0; i < 4; ++i) {
    // The shape is made before its button and is 60 twips larger on every side, so it shows as a
    // border around it.
    controls_
        .Add(MakeShape(test, IndexedName(N::kShapeVRDmode, i), 120 + i * 1700, 5700, 1640, 560))
        ->setVisible(false);
    controls_
        .Add(MakeButton(test, IndexedName(N::kCmdVRD, i + 1), 180 + i * 1700, 5760, 1520, 440,
                        QString::fromLatin1(modes[i])))
        ->setVisible(false);
  }
  // Starts at 1 because box 0 is the target in the top strip. Box i goes with button i + 5, which
  // gives buttons 6 to 21, the range CmdVRDClick passes to Send.
  for (int i = 1; i <= 16; ++i) {
    const int top = 240 + (i - 1) * kRow;
    MakeLabel(test, {}, 120, top, 4440, kRow, QString::fromLatin1(kBoxLabels[i - 1]));
    controls_.Add(MakeBox(test, IndexedName(N::kBoxVRDset, i), 4590, top, 720, kRow,
                          BedManualState{}.BoxText[static_cast<std::size_t>(i)]));
    controls_.Add(MakeButton(test, IndexedName(N::kCmdVRD, i + 5), 5370, top, 1560, kRow,
                             QString::fromLatin1(kSendCaptions[i - 1])));
  }
  // Below the rows, inside the height of layout 1.
  auto* hz = MakePlaced<QGroupBox>(test, QStringLiteral("FrameHz"), 120, 5070, 1860, 560);
  controls_
      .Add(MakeCaptioned<QRadioButton>(hz, IndexedName(N::kOptionHz, 0), 60, 180, 660, kRow,
                                       QStringLiteral("60")))
      ->setChecked(true);
  controls_.Add(MakeCaptioned<QRadioButton>(hz, IndexedName(N::kOptionHz, 1), 780, 180, 1020,
                                            kRow, QStringLiteral("50  Hz")));
  MakeLabel(test, {}, 2100, 5070, 3960, kRow, QStringLiteral("Calculated Total Flow"));
  controls_.Add(MakeLabel(test, N::kLabelTotalFlow, 6090, 5070, 780, kRow));
  MakeLabel(test, {}, 2100, 5370, 3960, kRow,
            QStringLiteral("Calculated Cold Flow if Manuall Flow Mode"));
  controls_.Add(MakeLabel(test, N::kLabelColdFlow, 6090, 5370, 780, kRow));

  // Layout 2's lower part, in front of the empty bottoms of the two frames above; layouts 0
  // and 1 end above it.
  auto* tx = MakeFrame(frame, N::kFrameTxOptions, 180, 6450, 6900, 1950,
                       QStringLiteral("Heater Module Data Output Options"));
  controls_.Add(tx);
  auto* check = MakeCaptioned<QCheckBox>(
      tx, N::kCheckTxPWM, 120, 240, 6720, kRow,
      QStringLiteral("Send PWM Bits (This roughly halves the rate of other data updates.)"));
  check->setEnabled(false);
  controls_.Add(check);
  MakeLabel(tx, {}, 120, 600, 6720, kRow,
            QStringLiteral("2nd Priority Option (1st prority is always Flow command):"));
  const int priorityPlace[5][3] = {
      {120, 900, 2460}, {2640, 900, 1200}, {3900, 900, 1200}, {120, 1230, 2460}, {2640, 1230, 2460}};
  for (int i = 0; i < 5; ++i) {
    const int* at = priorityPlace[i];
    controls_.Add(MakeCaptioned<QRadioButton>(tx, IndexedName(N::kOptionVRDpriority, i), at[0],
                                              at[1], at[2], kRow,
                                              QString::fromLatin1(kPriorities[i])));
  }
  // Matches the BedReplyPriority of 0 that FormVRDinit sets.
  qobject_cast<QRadioButton*>(controls_.Control(IndexedName(N::kOptionVRDpriority, 0)))
      ->setChecked(true);
  controls_.Add(MakeButton(frame, IndexedName(N::kCmdVRD, 22), 4200, 6000, 4200, 420,
                           QStringLiteral("Save All Current Settings to QDN EEPROM")));
  auto* start = MakeButton(frame, IndexedName(N::kCmdVRD, 23), 9000, 8700, 1800, 420,
                           QStringLiteral("Start Circulation"));
  start->setVisible(false);
  start->setEnabled(false);
  controls_.Add(start);
  auto* mon = MakeFrame(frame, N::kFrameMonitor, 7200, 6450, 3400, 1450, QStringLiteral("Monitor"));
  controls_.Add(mon);
  MakeLabel(mon, {}, 120, 300, 900, kRow, QStringLiteral("Address"));
  controls_.Add(MakeBox(mon, N::kBoxMonAddr, 1080, 300, 900, kRow, QStringLiteral("100")));
  controls_.Add(
      MakeButton(mon, N::kCmdSendAddr, 2040, 300, 800, kRow + 15, QStringLiteral("Send")));
  MakeLabel(mon, {}, 120, 700, 900, kRow, QStringLiteral("Byte"));
  controls_.Add(MakeLabel(mon, N::kLabelMonByte, 1080, 700, 900, kRow));
  MakeLabel(mon, {}, 120, 1050, 900, kRow, QStringLiteral("Word"));
  MakeLabel(frame, {}, 7200, 8000, 1000, kRow, QStringLiteral("Rx Bytes"));
  auto* rx = MakeLabel(frame, N::kLabelRxBytes, 8220, 8000, 5400, kRow,
                       QStringLiteral(" 111 222 333 444 555 666 777 888 "));
  rx->setFont(QFont(QStringLiteral("Monospace")));
  controls_.Add(rx);
  const char* rxButtons[] = {"Clear Rx", "Sync Rx", "Freeze Rx"};
  for (int i = 0; i < 3; ++i)
    controls_.Add(MakeButton(frame, IndexedName(N::kCmdRxDisp, i), 8220 + i * 1300, 8380, 1200, 360,
                             QString::fromLatin1(rxButtons[i])));
  // Its left edge bounds the gesture band, so its caption takes several lines.
  controls_.Add(MakeCaptioned<WrappingButton>(frame, IndexedName(N::kCmdVRD, 25), 13860, 240, 1260,
                                              960,
                                              QStringLiteral("Close This Test and Service Frame")));
  frame->setVisible(false);
}

// Connects the controls once for the life of the panel, while System is replaced at each load. The
// handlers therefore look up system_ when they run and must not keep a reference to it, and those
// that need it test Loaded() first.
void FormVRD::Wire() {
  for (int i = 0; i <= 29; ++i) {
    if (!controls_.Contains(IndexedName(N::kCmdVRD, i))) continue;
    controls_.OnClick(IndexedName(N::kCmdVRD, i), [this, i] { CmdVRDClick(i); });
  }
  // One loop serves two separate groups, the Rx buttons and the controlled-temperature options,
  // only because both have three members.
  for (int i = 0; i < 3; ++i) {
    controls_.OnClick(IndexedName(N::kCmdRxDisp, i), [this, i] {
      if (!Loaded()) return;
      ServiceArmed = false;
      FocusDummy();
      BedLink& link = system_->link;
      if (i == 0) link.ClearRxLine();
      if (i == 1) link.RxLineSync = !link.RxLineSync;
      if (i == 2) link.RxLineFrozen = !link.RxLineFrozen;
    });
    auto* b = controls_.Get<QRadioButton>(IndexedName(N::kOptionControlled, i));
    connect(b, &QRadioButton::clicked, this, [this, i] { SelectControlled(i); });
  }
  // Arms the step to layout 2 that eventFilter checks for. Pressing nearly any command button
  // disarms it again.
  controls_.OnDoubleClick(N::kLabelMSG, [this] { ServiceArmed = true; });
  for (int row = 0; row < 2; ++row)
    controls_.OnPress(IndexedName(N::kLabelTempSelect, row), [this, row](int button) {
      if (Loaded()) system_->servo.ScrollSource(row, button);
    });
  for (int i = 0; i <= 16; ++i) {
    auto* box = controls_.Get<QLineEdit>(IndexedName(N::kBoxVRDset, i));
    // textEdited comes from typing only and not from setText, so texts written by the program do
    // not return here as edits.
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (Loaded()) system_->commands.BoxChange(i, text);
    });
  }
  for (int i = 0; i < BedSettings::kSysSet; ++i) {
    auto* box = controls_.Get<QLineEdit>(IndexedName(N::kBoxSysSet, i));
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (Loaded()) system_->settings.SysSetChange(i, text);
    });
  }
  for (int i = 0; i < BedSettings::kServo; ++i) {
    auto* box = controls_.Get<QLineEdit>(IndexedName(N::kBoxServo, i));
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (Loaded()) system_->settings.ServoChange(i, text);
    });
  }
  auto* mon = controls_.Get<QLineEdit>(N::kBoxMonAddr);
  connect(mon, &QLineEdit::textEdited, this, [this] { SetBackColour(N::kBoxMonAddr, kBoxYellow); });
  controls_.OnClick(N::kCmdSendAddr, [this] {
    if (!Loaded()) return;
    ServiceArmed = false;
    FocusDummy();
    system_->commands.MonitorSend(controls_.Get<QLineEdit>(N::kBoxMonAddr)->text());
  });
  controls_.OnClick(N::kCmdSysSetUpdate, [this] {
    if (!Loaded()) return;
    ServiceArmed = false;
    FocusDummy();
    system_->settings.Update();
  });
  controls_.OnClick(N::kCmdSysSetCancel, [this] {
    if (!Loaded()) return;
    ServiceArmed = false;
    FocusDummy();
    system_->settings.Cancel();
  });
  controls_.OnClick(N::kCmdSysSetClose, [this] {
    if (!Loaded()) return;
    ServiceArmed = false;
    FocusDummy();
    // Refused while the port is closed; the frame then stays up so that the operator can set
    // another port.
    if (!system_->settings.Close(system_->port.BedPortIsOpen)) return;
    SettingsShown = false;
    controls_.Control(N::kFrameSettings)->setVisible(false);
    // The service frame needs more height than the top strip, so the window shrinks only when that
    // frame is not shown either.
    if (!ServiceShown) SetHeight(kTopHeight);
    SetText(IndexedName(N::kCmdVRD, 24), QStringLiteral("System Settings"));
  });
  for (int i = 0; i < 2; ++i) {
    // clicked is not emitted by setChecked, so the options that LineFrequency sets in both frames
    // do not call it again. Index 0 is 60 Hz in either pair.
    connect(controls_.Get<QRadioButton>(IndexedName(N::kOptionSetHz, i)), &QRadioButton::clicked,
            this, [this, i] {
              if (Loaded()) system_->settings.LineFrequency(i == 0);
            });
    connect(controls_.Get<QRadioButton>(IndexedName(N::kOptionHz, i)), &QRadioButton::clicked, this,
            [this, i] {
              if (Loaded()) system_->settings.LineFrequency(i == 0);
            });
  }
  for (int i = 0; i < 5; ++i)
    connect(controls_.Get<QRadioButton>(IndexedName(N::kOptionVRDpriority, i)),
            &QRadioButton::clicked, this, [this, i] {
              if (!Loaded()) return;
              system_->commands.BedReplyPriority = static_cast<std::int16_t>(i);
              system_->commands.BuildModeWord();
            });
}

// The panel's view, by control name.
void FormVRD::SetText(const QString& control, const QString& text) {
  // Labels, edit fields and buttons share no base class with a setText, so each kind is tried in
  // turn. Another kind of widget throws, which brings a wrong control name to light at once.
  QWidget* w = controls_.Control(control);
  if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(text);
  else if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(text);
  else
    throw std::logic_error("the water-bed panel has no text for " + control.toStdString());
}
// The frames' own switches, whether or not the panel is on the screen.
bool FormVRD::FrameTestVisible() const {
  return !controls_.Control(N::kFrameTest)->isHidden();
}
bool FormVRD::FrameSettingsVisible() const {
  return !controls_.Control(N::kFrameSettings)->isHidden();
}
void FormVRD::FocusDummy() {
  // Taking the focus only matters on a visible window; the logic also calls this path while the
  // panel is hidden.
  if (isVisible()) controls_.Control(N::kCmdVRDdummy)->setFocus();
}
// Record 2 is where Load expects the port number, so it can be saved without rewriting the other
// records.
bool FormVRD::SaveComNumber(int n) {
  return system_->file.WriteRecord(2, n);
}
// The text must be in BoxText and on the screen before the press, as with an operator's entry.
// Like any press, this also clears ServiceArmed, so a servo output can disarm the service gesture.
void FormVRD::SendWaterTarget(const QString& boxText) {
  system_->manual.BoxText[1] = boxText;
  SetText(IndexedName(N::kBoxVRDset, 1), boxText);
  CmdVRDClick(6);
}
// Read afresh at each call, so a limit changed in the settings holds the next servo output.
std::int16_t FormVRD::FluidLimit() const {
  return system_->settings.MaxFluidTemp;
}
void FormVRD::SetBackColour(const QString& control, std::uint32_t colour) {
  SetBase(controls_.Control(control), colour);
}
void FormVRD::SetVisible(const QString& control, bool visible) {
  controls_.Control(control)->setVisible(visible);
}
void FormVRD::SetChecked(const QString& control, bool checked) {
  controls_.Get<QAbstractButton>(control)->setChecked(checked);
}
void FormVRD::ErrorBeep() {
  platform_.Sounds.Play(platform_.State.session.ErrBeepFile);
}

void FormVRD::Show() {
  show();
}
void FormVRD::BringToFront() {
  raise();
  activateWindow();
}

void FormVRD::SetHeight(int twips) {
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(twips));
}

// Layout 0 shows the data frame alone at the left. Layout 1 moves it right and puts the manual
// settings in front of its left part. Layout 2 makes both taller and adds the mode buttons with
// their shapes.
void FormVRD::Layout(int layout) {
  ServiceLayout = layout;
  if (Loaded()) system_->commands.ServiceLayout = layout;
  auto* data = controls_.Control(N::kFrameData);
  auto* test = controls_.Control(N::kFrameVRDtest);
  const QString title = QStringLiteral("Command Echoes and Data from Heater Module");
  // In pixels, unlike the sizes around it. Each is a little more than the window leaves below the
  // top strip, so the frame's lower edge falls outside.
  const int frameHeights[] = {400, 430, 611};
  controls_.Control(N::kFrameTest)->setFixedHeight(frameHeights[layout]);
  PlaceTwips(data, layout == 0 ? 180 : 5625, 240, kDataWidth, layout == 2 ? 7125 : 5685);
  // The data frame then starts at 5625 but is covered as far as 180 + 6990 = 7170. The blanks push
  // its caption clear of the covered part.
  qobject_cast<QGroupBox*>(data)->setTitle(layout == 0 ? title
                                                       : QString(31, QLatin1Char(' ')) + title);
  PlaceTwips(test, 180, 240, kTestWidth, layout == 2 ? 7125 : 5685);
  test->setVisible(layout != 0);
  for (int i = 0; i < 4; ++i) {
    controls_.Control(IndexedName(N::kCmdVRD, i + 1))->setVisible(layout == 2);
    controls_.Control(IndexedName(N::kShapeVRDmode, i))->setVisible(layout == 2);
  }
  // In layouts 0 and 1 the button sits just under the data frame, which ends at 5925. Layout 2
  // fills that place, so it moves below the output options.
  MoveTwips(controls_.Control(IndexedName(N::kCmdVRD, 22)), layout == 2 ? 1350 : 4200,
            layout == 2 ? 8700 : 6000);
  // A hidden service frame must not change the window; button 26 applies the height when it shows
  // the frame.
  if (ServiceShown) SetHeight(kLayoutHeights[layout]);
}

// Begins a run from the design state: new logic objects, then the controls set to match them,
// since the widgets still show what the last run left.
void FormVRD::FormLoad() {
  // Destroys the System kept since the last shut-down, so this must not run from one of its own
  // handlers.
  system_ = std::make_unique<System>(*this, platform_);
  system_->servo.TimerTavg().SetEnabled(true);
  system_->commands.StopServoTimers = [this] { system_->servo.StopServoTimers(); };
  system_->settings.ServoAccepted = [this](int i, const QString& text) { GraphValue(i, text); };
  // Set before Layout is called below, which passes the layout on to the commands only when the
  // panel is loaded.
  loaded_ = true;
  ShutDownDone = false;
  SettingsShown = ServiceShown = ServiceArmed = false;
  controls_.Control(N::kFrameSettings)->setVisible(false);
  controls_.Control(N::kFrameTest)->setVisible(false);
  // The design texts again: the panel starts as it was laid out.
  for (int i = 0; i < BedSettings::kSysSet; ++i) {
    SetText(IndexedName(N::kBoxSysSet, i), BedSettings::DesignSysSetText(i));
    SetBackColour(IndexedName(N::kBoxSysSet, i), kBoxWhite);
  }
  for (int i = 0; i < BedSettings::kServo; ++i) {
    SetText(IndexedName(N::kBoxServo, i), BedSettings::DesignServoText(i));
    SetBackColour(IndexedName(N::kBoxServo, i), kBoxWhite);
  }
  for (int i = 0; i <= 16; ++i) {
    SetText(IndexedName(N::kBoxVRDset, i), system_->manual.BoxText[static_cast<std::size_t>(i)]);
    SetBackColour(IndexedName(N::kBoxVRDset, i), kBoxWhite);
  }
  SetChecked(IndexedName(N::kOptionHz, 0), true);
  SetChecked(IndexedName(N::kOptionSetHz, 0), true);
  SetText(N::kLabelMSG, QStringLiteral("Initial Startup"));
  Layout(0);
  SetHeight(kTopHeight);
  // Makes the next ShowGraph hand over the new run's servo texts, even when the graph window is
  // still there.
  GraphLinked = false;
  SetText(IndexedName(N::kCmdVRD, 28), QStringLiteral("Return to Hot Air"));
  SetText(IndexedName(N::kCmdVRD, 27), QStringLiteral("Close (Hide)"));
  SetText(IndexedName(N::kCmdVRD, 24), QStringLiteral("System Settings"));
}

// Starts a run in a fixed order: the saved settings are loaded, the fluid temperature is selected,
// the target is sent and the mode set to "All Off", the command words are filled from the boxes,
// and the loaded limits are checked. Only then is the port reopened and the trend started, so that
// its opening records hold the words and settings of this run.
void FormVRD::FormVRDinit() {
  if (!loaded_) FormLoad();
  System& sys = *system_;
  BedServo& servo = sys.servo;
  BedSettings& settings = sys.settings;
  BedCommands& commands = sys.commands;
  servo.StartRows();
  settings.SuppressBoxEvents = true;
  settings.Load();
  SetChecked(IndexedName(N::kOptionControlled, 2), true);
  // setChecked alone emits no clicked signal, so the selection has to be carried out by hand.
  SelectControlled(2);
  for (int ch : {kTin, kTmix, kTbed, kTanimal, kPwm, kHotFlow})
    Graph.GraphAccumulate(ch, -1);
  commands.Send(6);
  // Copied after the send, so the operator's target starts equal to the water target in force, and
  // the graph gets that same value.
  servo.UserTarget = servo.WaterTarget;
  Graph.GraphAccumulate(kTtgt, servo.UserTarget);
  settings.WriteServo(0, QStringLiteral("T water"));
  settings.WriteServo(1, FormatPicture(LeadingNumber(sys.manual.BoxText[7]) / 10.0, "##0.0"));
  settings.SuppressBoxEvents = false;
  // Comes after the two writes above, so that Cancel and ShowGraph find these texts as the
  // accepted ones.
  settings.AcceptAllTexts();
  CmdVRDClick(1);
  SetChecked(IndexedName(N::kOptionVRDpriority, 0), true);
  commands.BedReplyPriority = 0;
  commands.BuildModeWord();
  auto& cmd = sys.link.BedCmdValue;
  // Box k supplies word k, held to 16 bits. Word 7 is missing from the list because Load has built
  // it already with the line frequency in its high byte; the plain box text would wipe that out.
  for (int k : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15})
    cmd[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(
        std::clamp(RoundHalfEven(LeadingNumber(sys.manual.BoxText[static_cast<std::size_t>(k)])),
                   -32768, 32767));
  // Box 16 has no command word of its own; its value is held to 0..4. The mode word is built a
  // second time now that this is set.
  commands.FlowTailExp = static_cast<std::int16_t>(
      std::clamp(RoundHalfEven(LeadingNumber(sys.manual.BoxText[16])), 0, 4));
  commands.BuildModeWord();
  commands.ShowFlowTotals();
  show();
  controls_.Control(N::kCmdVRDdummy)->setFocus();
  // Load takes the file's numbers without range checks; this puts their texts through the checks,
  // and a refused value with a design text gives way to it.
  settings.MarkAndUpdateAtStart();
  sys.link.ReopenBedPort();
  // Without a port there is nothing to run, so the settings frame is opened, and it cannot be
  // closed by its buttons until a port opens.
  if (!sys.port.BedPortIsOpen) {
    SetHeight(kSettingsHeight);
    controls_.Control(N::kFrameSettings)->setVisible(true);
    SettingsShown = true;
    SetText(IndexedName(N::kCmdVRD, 24), QStringLiteral("Hide Sys. Setup"));
  }
  active_ = true;
  // Start of the trend: a held file is closed first, an earlier run's kept under its own name.
  SetText(N::kLabelMSG, QStringLiteral("Starting VRD Trend"));
  QString folder = platform_.State.session.SessionPath;
  if (folder.isEmpty()) folder = platform_.ProgramFolder;
  if (sys.trend.StartBedTrend(folder, platform_.Time.Now(), platform_.RunningVersion, sys.link,
                              sys.records)) {
    // The timer runs only with a file open. A failed start leaves the panel usable, with the
    // message as the only sign.
    oneSec_->SetEnabled(true);
  } else {
    SetText(N::kLabelMSG, QStringLiteral("Could not create TrendVRD.trd."));
  }
  playbackPoll_->SetEnabled(platform_.State.session.RetrocamMode);
}

void FormVRD::VRDOneSecProcess() {
  if (!Loaded()) return;
  // The graph window draws its column when it is there.
  if (system_->trend.VRDOneSecProcess(system_->records) && graphWindow_ && !graphClosed_)
    graphWindow_->PlotVRDgraph();
}

// Values that arrive before the graph is linked can be dropped, because ShowGraph hands over the
// saved texts when it links.
void FormVRD::GraphValue(int i, const QString& text) {
  if (GraphLinked && graphWindow_) graphWindow_->SetServoValue(i, text);
}

// Makes a new window when there is none or the last was closed, fills it when it is not linked
// yet, and otherwise only brings it forward.
void FormVRD::ShowGraph() {
  if (!graphWindow_ || graphClosed_) { // a window that was closed loads again
    graphWindow_ = std::make_unique<FormVRDgraph>(Graph, platform_.Time, platform_.Print);
    // The callback belongs to the window it reports on, so it only marks the window as closed. The
    // object itself lives until the next ShowGraph replaces it.
    graphWindow_->StopGraph = [this] {
      StopGraph();
      graphClosed_ = true;
    };
    graphClosed_ = false;
  }
  if (!GraphLinked) {
    for (int i = 0; i < BedSettings::kServo; ++i)
      graphWindow_->SetServo(i, controls_.Get<QLabel>(IndexedName(N::kLabelServo, i))->text(),
                             system_->settings.SavedServoText[static_cast<std::size_t>(i)]);
    graphWindow_->InitGraphForm();
    GraphLinked = true;
  }
  graphWindow_->show();
  graphWindow_->raise();
}

// Several paths lead here, among them buttons 27 and 28 and the window's close event, so a second
// call does nothing.
void FormVRD::ShutDownVRD() {
  if (!loaded_ || ShutDownDone) return;
  System& sys = *system_;
  if (sys.trend.CloseBedTrend()) SetText(N::kLabelMSG, QStringLiteral("Saving VRD Trend "));
  oneSec_->SetEnabled(false);
  playbackPoll_->SetEnabled(false);
  sys.link.BedLinkState = kLinkLost;
  active_ = false;
  ShutDownDone = true;
  // Both link timers stop before the stop frame goes out and the port closes, so neither can fire
  // in between or afterwards.
  sys.link.TimerState().SetEnabled(false);
  sys.link.TimerXmit().SetEnabled(false);
  sys.link.SendStopFrameAndClose();
  // Must come before the save: SaveBedConfig reads the line voltage from its box text, and an edit
  // that was never applied would otherwise reach the file.
  sys.settings.Cancel();
  sys.settings.SaveBedConfig();
  // Unloaded: the next start loads afresh. The logic stays until then, as a handler of it
  // may be what called the shut-down.
  sys.servo.StopServoTimers();
  sys.servo.TimerTavg().SetEnabled(false);
  // From here FormVRDinit loads afresh, while system_ itself stays, so a caller's reference into
  // it is still good on return.
  loaded_ = false;
  hide();
}

void FormVRD::MonitorExit() {
  // The program's exit stops nothing on the module: no stop frame. The settings and the
  // trend file are kept.
  if (!Loaded() || ShutDownDone) return;
  // Edits are dropped before the save here too, for the same reason as in ShutDownVRD. The panel
  // stays loaded and the port is left alone.
  system_->trend.CloseBedTrend();
  oneSec_->SetEnabled(false);
  system_->settings.Cancel();
  system_->settings.SaveBedConfig();
}

bool FormVRD::BedPortPoll() {
  // False also ends the playback timer's polling loop.
  if (!Loaded()) return false;
  return system_->link.BedPortPoll();
}

void FormVRD::VRDtempUpdate(std::int16_t x, std::int16_t t) {
  // Replayed temperatures are not this run's animal.
  if (!Loaded() || platform_.State.session.RetrocamMode) return;
  system_->servo.VRDtempUpdate(x, t);
}

// The index is the BedControlled value: 0 animal, 1 bed, 2 fluid. It is called by the options'
// clicks and directly at the start.
void FormVRD::SelectControlled(int index) {
  if (!Loaded() || index < 0 || index > 2) return;
  BedServo& servo = system_->servo;
  servo.ControlledMode = static_cast<std::int16_t>(index);
  FocusDummy();
  const int* tops = kTargetTops[index];
  // Only the height changes, so each control keeps its column; choosing the bed puts the target
  // box at 58 pixels.
  const auto move = [this](const QString& name, int topPixels) {
    QWidget* w = controls_.Control(name);
    w->move(w->x(), topPixels);
  };
  move(IndexedName(N::kBoxVRDset, 0), tops[0]);
  move(IndexedName(N::kCmdVRD, 0), tops[1]);
  move(IndexedName(N::kLabelVRD, 5), tops[2]);
  move(IndexedName(N::kLabelCF, 0), tops[3]);
  const char* names[] = {"T animal", "T bed", "T water"};
  system_->settings.WriteServo(0, QString::fromLatin1(names[index]));
  // WriteServo leaves the saved text alone, so it is set here; otherwise a graph opened later
  // would show the former name.
  system_->settings.SavedServoText[0] = QString::fromLatin1(names[index]);
  GraphValue(0, QString::fromLatin1(names[index]));
  // While heating, the target is checked against the limit of the new choice before the servo
  // timers start; otherwise only the targets are set.
  if (system_->commands.HeaterRunning) {
    TargetUpdate();
    servo.StartModeTimers();
  } else {
    servo.SetTargetsNotRunning();
  }
}

// Checks the operator's target against the limit of the controlled temperature and applies it only
// if it passes. For water, 30.0 gives 5400 and is applied; 52 gives 9360, above 9000, so the box
// turns to "50.00"; 20 gives 3600, below 4500, so it turns to "25.00".
void FormVRD::TargetUpdate() {
  System& sys = *system_;
  BedServo& servo = sys.servo;
  const QString box = IndexedName(N::kBoxVRDset, 0);
  SetBackColour(box, kBoxWhite);
  SetVisible(IndexedName(N::kCmdVRD, 0), false);
  // The cap keeps a huge entry within 16 bits, yet it lies far above the 9000 that the settings
  // allow at most, so such an entry is still refused.
  const double wide = std::min(LeadingNumber(sys.manual.BoxText[0]) * 180.0, 30000.0);
  const int value = RoundHalfEven(wide);
  const std::int16_t limit = servo.ControlledMode == kAnimal ? sys.settings.MaxAnimalTemp
                             : servo.ControlledMode == kBed  ? sys.settings.MaxBedTemp
                                                             : sys.settings.MaxFluidTemp;
  QString shown;
  if (value > limit)
    shown = FormatPicture(limit / 180.0, "##.00");
  else if (value < 4500)
    shown = QStringLiteral("25.00");
  // A refused entry only changes the text to the nearest bound. UserTarget and the servo keep
  // their former target, as the method returns before applying anything.
  if (!shown.isEmpty()) {
    sys.manual.BoxText[0] = shown;
    SetText(box, shown);
    return;
  }
  Graph.GraphAccumulate(kTtgt, static_cast<std::int16_t>(value));
  servo.UserTarget = static_cast<std::int16_t>(value);
  servo.ApplyTargetSetting();
}

// The single way in for button presses and for calls by the program itself. It clears ServiceArmed
// first, so the arming lasts only until the next command.
void FormVRD::CmdVRDClick(int index) {
  if (!Loaded()) return;
  ServiceArmed = false;
  FocusDummy();
  System& sys = *system_;
  switch (index) {
  case 0:
    TargetUpdate();
    break;
  case 1:
  case 2:
  case 3:
  case 4:
    sys.commands.Mode(index);
    break;
  case 5:
    // One button for both directions: a running heater goes to mode 1, "All Off", and a stopped
    // one to mode 2, "Normal On".
    sys.commands.Mode(sys.commands.HeaterRunning ? 1 : 2);
    break;
  case 22:
    sys.commands.SaveOrder();
    break;
  case 24:
    if (SettingsShown) {
      // The same rule as the frame's own "Close": it cannot be hidden while the port is not open.
      if (sys.port.BedPortIsOpen) {
        controls_.Control(N::kFrameSettings)->setVisible(false);
        SettingsShown = false;
        if (!ServiceShown) SetHeight(kTopHeight);
        SetText(IndexedName(N::kCmdVRD, 24), QStringLiteral("System Settings"));
      } else {
        platform_.Boxes.MessageBox(this, QStringLiteral("Communication Setup Failed, Set Com"),
                                   MsgButtons::Ok, MsgIcon::None, QString());
        ErrorBeep();
      }
    } else {
      SettingsShown = true;
      const auto& reply = sys.link.BedReplyValue;
      // Each word is split into its low and high byte: 0x0203 shows 3 and then 2.
      SetText(IndexedName(N::kLabelRev, 0), QString::number(reply[25] & 0xFF));
      SetText(IndexedName(N::kLabelRev, 1), QString::number(reply[25] / 256));
      SetText(IndexedName(N::kLabelRev, 2), QString::number(reply[26] & 0xFF));
      SetText(IndexedName(N::kLabelRev, 3), QString::number(reply[26] / 256));
      // Only grows the window: a shown service frame already needs at least 7905 against 6600
      // here, and would otherwise be cut off.
      if (height() < TwipsToPixels(kSettingsHeight)) SetHeight(kSettingsHeight);
      controls_.Control(N::kFrameSettings)->setVisible(true);
      SetText(IndexedName(N::kCmdVRD, 24), QStringLiteral("Hide Sys. Setup"));
    }
    break;
  case 25:
    ServiceShown = false;
    controls_.Control(N::kFrameTest)->setVisible(false);
    // The settings frame may still be up behind this one and needs its own height.
    SetHeight(SettingsShown ? kSettingsHeight : kTopHeight);
    break;
  case 26:
    if (ServiceShown) {
      CmdVRDClick(25);
    } else {
      ServiceShown = true;
      SetHeight(kLayoutHeights[ServiceLayout]);
      controls_.Control(N::kFrameTest)->setVisible(true);
    }
    break;
  case 27:
    hide();
    // With the port open the button only hides the panel, and heating, servo and trend go on. With
    // no port there is nothing to keep running, so the whole panel is shut down.
    if (sys.port.BedPortIsOpen) break;
    sys.port.BedPortClose();
    if (sys.trend.CloseBedTrend()) SetText(N::kLabelMSG, QStringLiteral("Saving VRD Trend "));
    oneSec_->SetEnabled(false);
    active_ = false;
    sys.commands.HeaterRunning = false;
    sys.link.TimerState().SetEnabled(false);
    sys.link.TimerXmit().SetEnabled(false);
    ShutDownVRD();
    break;
  case 28:
    hide();
    // The hot-air window is brought up before this panel shuts down. If there is none the error
    // sound plays, but the shut-down follows all the same.
    if (platform_.Windows.Heater.Registered()) {
      platform_.Windows.Heater->InitHeatForm();
      platform_.Windows.Heater->BringToFront();
      platform_.Windows.Heater->Show();
    } else {
      ErrorBeep();
    }
    ShutDownVRD();
    break;
  case 29:
    ShowGraph();
    break;
  default:
    // These are the "Send" buttons of boxes 1 to 16; other numbers without a case are ignored.
    if (index >= 6 && index <= 21) sys.commands.Send(index);
    break;
  }
}

// Closing the window by the platform's means ends the run as button 28 does, without bringing up
// the hot-air window.
void FormVRD::closeEvent(QCloseEvent* event) {
  ShutDownVRD();
  event->accept();
}

// A left release beyond 13860, the left edge of the close button, goes from layout 0 to 1. A right
// release within 180 of the left edge goes from 1 to 2, but only when armed. There is no gesture
// back; FormLoad returns to layout 0.
bool FormVRD::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_.Control(N::kFrameTest) && event->type() == QEvent::MouseButtonRelease) {
    auto* e = static_cast<QMouseEvent*>(event);
    const int x = PixelsToTwips(static_cast<int>(e->position().x()));
    const int button = MouseButtonValue(e->button());
    if (button == 1 && x > 13860 && ServiceLayout == 0)
      Layout(1);
    else if (button == 2 && x < 180 && ServiceLayout == 1 && ServiceArmed)
      Layout(2);
  }
  // The event is passed on in every case, so the frame still gets its own release.
  return QWidget::eventFilter(watched, event);
}
