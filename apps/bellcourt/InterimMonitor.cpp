/*
 * Puts the sweep pictures and the message label in one window and lets the core run behind it. The
 * constructor builds the widgets and hands the picture pointers to the core's display driver, so
 * they are in place before Start shows the window and begins the live run. From then on the driver
 * has its pictures directly, while the label is polled from the core's message model by a timer.
 */
#include "InterimMonitor.h"

#include "display/EcgWindow.h"
#include "display/SweepClock.h"
#include "display/SweepTables.h"
#include "platform/AppInfo.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/QtColour.h"
#include "session/SetupRecord.h"
#include "state/MonitorState.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int kLabelRefreshMs = 16;

// The border is added on both sides, so the area inside it stays exactly kSweepColumns by rows.
// The picture has no parent yet; adding it to the window's column gives it one, and with it an
// owner.
PictureBox* MakePicture(int rows, const Settings& s) {
  auto* p = new PictureBox;
  p->setFixedSize(SweepTables::kSweepColumns + 2 * p->BorderWidth(), rows + 2 * p->BorderWidth());
  p->SetBackColor(static_cast<BgrColour>(s.GraphBackColor));
  return p;
}

} // namespace

// The core keeps working with timers_, setupImage_ and this object, so those members are declared
// before core_: they are built first and destroyed after it.
InterimMonitor::InterimMonitor(MonitorState& state, const AppInfo& info, SerialPort& port,
                               const Clock& clock, Sound& sound, Dialogs& dialogs)
    : state_(state), core_(state, {port, sound, clock, timers_, dialogs}, *this, setupImage_,
                           info.ProgramFolder(), ProgramVersionOf(info.Major(), info.Minor())) {
  BuildWindow();
  // The label follows its model at the screen's pace, never per frame.
  QObject::connect(&labelRefresh_, &QTimer::timeout, [this] { RefreshLabel(); });
  labelRefresh_.start(kLabelRefreshMs);
}

// Both stop while the label, the window and the core still exist, so no late tick reaches a
// half-destroyed object.
InterimMonitor::~InterimMonitor() {
  labelRefresh_.stop();
  core_.Stop();
}

void InterimMonitor::SetMonitorCaption(const QString& caption) {
  window_.setWindowTitle(caption);
}

void InterimMonitor::SendMonitorToBack() {
  window_.lower();
}

void InterimMonitor::BuildWindow() {
  const Settings& s = state_.settings;
  window_.setWindowTitle(QStringLiteral("Bellcourt"));
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setSpacing(4);

  cardioStrip_ = MakePicture(kGateStripRows, s);
  cardioStrip_->setObjectName(QStringLiteral("CardioGateScreen"));
  cardioStrip_->setVisible(s.CardioGateWindow);
  column->addWidget(cardioStrip_);

  // One picture, in the layout the setup names; the cascade's lower picture stands under it.
  const int layout = core_.Driver.Ecg.Layout();
  const int ecgRows = core_.Driver.Ecg.FullHeight() ? kEcgFullRows : kEcgHalfRows;
  ecgScreen_ = MakePicture(ecgRows, s);
  ecgScreen_->setObjectName(QStringLiteral("ECGscreen"));
  ecgScreen_->SetForeColor(static_cast<BgrColour>(s.ECGColor));
  ecgScreen_->setVisible(s.ECGWindow);
  // The driver's picture arrays are indexed by layout, and only the entry of the layout read above
  // is filled here.
  core_.Driver.Ecg.ECGscreen[static_cast<std::size_t>(layout)] = ecgScreen_;
  column->addWidget(ecgScreen_);
  // The cascade's second picture has the same height and colour as the first and goes into the
  // same layout index of its own array.
  if (core_.Driver.Ecg.Cascade()) {
    PictureBox* lower = MakePicture(ecgRows, s);
    lower->setObjectName(QStringLiteral("ECG2screen"));
    lower->SetForeColor(static_cast<BgrColour>(s.ECGColor));
    lower->setVisible(s.ECGWindow);
    core_.Driver.Ecg.ECG2screen[static_cast<std::size_t>(layout)] = lower;
    column->addWidget(lower);
  }

  respStrip_ = MakePicture(kGateStripRows, s);
  respStrip_->setObjectName(QStringLiteral("RespGateScreen"));
  respStrip_->setVisible(s.RespGateWindow);
  column->addWidget(respStrip_);

  // The driver gets plain pointers; the widgets belong to window_, which outlives core_.
  core_.Driver.CardioGateScreen = cardioStrip_;
  core_.Driver.RespGateScreen = respStrip_;

  messageBox_ = new QLabel;
  messageBox_->setObjectName(QStringLiteral("MessageBox"));
  messageBox_->setAlignment(Qt::AlignCenter);
  // Without this the label would not paint its palette's Window colour, and the message's back
  // colour would not show.
  messageBox_->setAutoFillBackground(true);
  column->addWidget(messageBox_);
  column->addStretch(1);

  window_.setCentralWidget(central);
  // The shown revision starts at ~0u, so a model still at revision 0 already counts as changed and
  // its text is set before the window appears.
  RefreshLabel();
}

void InterimMonitor::RefreshLabel() {
  const MessageLabelModel& m = core_.Link.Messages.MessageBox;
  // Several messages posted between two ticks collapse into one update, and only the latest text
  // is shown.
  if (m.Revision != shownRevision_) {
    shownRevision_ = m.Revision;
    messageBox_->setText(m.Text);
  }
  // The colours carry no revision of their own: compare them.
  if (m.ForeColor != shownFore_ || m.BackColor != shownBack_) {
    shownFore_ = m.ForeColor;
    shownBack_ = m.BackColor;
    QPalette palette = messageBox_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(m.ForeColor));
    palette.setColor(QPalette::Window, ToQColor(m.BackColor));
    messageBox_->setPalette(palette);
  }
}

void InterimMonitor::Start() {
  window_.show();
  core_.StartLive();
}
