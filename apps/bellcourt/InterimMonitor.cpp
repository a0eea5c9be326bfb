#include "InterimMonitor.h"

#include "display/EcgWindow.h"
#include "display/SweepClock.h"
#include "display/SweepTables.h"
#include "link/ModuleCommands.h"
#include "platform/AppInfo.h"
#include "platform/PictureBox.h"
#include "platform/QtColour.h"
#include "state/MonitorState.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The PacketStatus bit of each gate source a strip can show, by CardioGateShown and
// RespGateShown (rows 0 "None").
constexpr std::array<std::int32_t, 11> kCardioGateSourceMasks = {
    0, 0x80000, 0x100, 0x1, 0x2, 0x4, 0x20, 0x200000, 0x400, 0x100000, 0x200};
constexpr std::array<std::int32_t, 9> kRespGateSourceMasks = {0,        0x800, 0x8,      0x10, 0x40,
                                                              0x200000, 0x400, 0x100000, 0x200};

// A damaged setup value shows no source rather than reading past the table.
template <std::size_t N>
std::int32_t GateSourceMask(const std::array<std::int32_t, N>& masks, int shown) {
  return shown >= 0 && shown < static_cast<int>(N) ? masks[static_cast<std::size_t>(shown)] : 0;
}

constexpr int kLabelRefreshMs = 16;

PictureBox* MakePicture(int rows, const Settings& s) {
  auto* p = new PictureBox;
  p->setFixedSize(SweepTables::kSweepColumns + 2 * p->BorderWidth(), rows + 2 * p->BorderWidth());
  p->SetBackColor(static_cast<BgrColour>(s.GraphBackColor));
  return p;
}

} // namespace

void InterimHooks::AlarmTests(int slowId) {
  alarms_.AlarmTests(slowId);
}

void InterimHooks::EncodeChargerCommand(std::uint8_t command) {
  using namespace ModuleCommands;
  switch (command) {
  case 0xCD:
    EncodeChgMaxV(state_);
    break;
  case 0xCE:
    EncodeChgHoldV(state_);
    break;
  case 0xCF:
    EncodeChgRestartV(state_);
    break;
  case 0xD0:
    EncodeChgLowV(state_);
    break;
  case 0xD1:
    EncodeChgMaxI(state_);
    break;
  case 0xD2:
    EncodeChgMinI(state_);
    break;
  case 0xD3:
    EncodeChgMode(state_);
    break;
  default:
    break;
  }
}

std::int32_t InterimHooks::CardioSourceGateMask() const {
  return Driver ? Driver->Clocks.Cardio().SourceGateMask : 0;
}

std::int32_t InterimHooks::RespSourceGateMask() const {
  return Driver ? Driver->Clocks.Resp().SourceGateMask : 0;
}

void InterimHooks::SaveWaves(const ModulePacket& packet) {
  if (Ring) Ring->SaveWaves(packet);
}

void InterimHooks::DisplayPacket() {
  if (Driver) Driver->DisplayPacket();
}

void InterimHooks::StartTrendSegment() {
  if (TimerMsg) TimerMsg->SetEnabled(true);
}

InterimMonitor::InterimMonitor(MonitorState& state, const AppInfo& info, const Clock& clock,
                               Sound& sound)
    : state_(state), alarms_(state, messages_, sound), hooks_(messages_, state, alarms_),
      decoder_(state, hooks_, services_, sound), driver_(state, decoder_, services_),
      loop_(state, port_, decoder_, hooks_, services_, sound, timers_),
      ring_(state, loop_.Assembler, decoder_, driver_, playback_),
      transmit_(state, messages_, port_, loop_.Assembler.ByteReceived, services_, timers_, clock),
      messageTimer_(messages_, state, services_, timers_, [this] {
        MessageTimerInputs in;
        in.FramingErrors = loop_.Assembler.FramingErrorCount;
        loop_.Assembler.FramingErrorCount = 0;
        in.BadEData = decoder_.BadEData;
        in.BadRData = decoder_.BadRData;
        in.LabSystem = decoder_.LabSystem;
        return in;
      }) {
  decoder_.Load(info.ProgramFolder());
  alarms_.Load(info.ProgramFolder());
  hooks_.Driver = &driver_;
  hooks_.Ring = &ring_;
  hooks_.TimerMsg = &messageTimer_.TimerMsg();

  // As the monitor screen loads: an empty frame ring, the erase bar 8 columns ahead and
  // the restart countdowns at 5.
  ring_.Clear();
  driver_.Clocks.EraseBarLead = 8;
  driver_.Frame.RedrawCountdown = 5;
  driver_.Frame.TempTrendResetCountdown = 5;

  BuildWindow();

  // As the live start does: both clocks reset to the setup's sweeps and gate sources, the
  // time grid on.
  const Settings& s = state_.settings;
  driver_.StartSweeps(GateSourceMask(kCardioGateSourceMasks, s.CardioGateShown),
                      GateSourceMask(kRespGateSourceMasks, s.RespGateShown));

  // The label follows its model at the screen's pace, never per frame.
  QObject::connect(&labelRefresh_, &QTimer::timeout, [this] { RefreshLabel(); });
  labelRefresh_.start(kLabelRefreshMs);
}

InterimMonitor::~InterimMonitor() {
  labelRefresh_.stop();
  loop_.Stop();
  hooks_.Driver = nullptr;
  hooks_.Ring = nullptr;
  hooks_.TimerMsg = nullptr;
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
  const int layout = driver_.Ecg.Layout();
  const int ecgRows = driver_.Ecg.FullHeight() ? kEcgFullRows : kEcgHalfRows;
  ecgScreen_ = MakePicture(ecgRows, s);
  ecgScreen_->setObjectName(QStringLiteral("ECGscreen"));
  ecgScreen_->SetForeColor(static_cast<BgrColour>(s.ECGColor));
  ecgScreen_->setVisible(s.ECGWindow);
  driver_.Ecg.ECGscreen[static_cast<std::size_t>(layout)] = ecgScreen_;
  column->addWidget(ecgScreen_);
  if (driver_.Ecg.Cascade()) {
    PictureBox* lower = MakePicture(ecgRows, s);
    lower->setObjectName(QStringLiteral("ECG2screen"));
    lower->SetForeColor(static_cast<BgrColour>(s.ECGColor));
    lower->setVisible(s.ECGWindow);
    driver_.Ecg.ECG2screen[static_cast<std::size_t>(layout)] = lower;
    column->addWidget(lower);
  }

  respStrip_ = MakePicture(kGateStripRows, s);
  respStrip_->setObjectName(QStringLiteral("RespGateScreen"));
  respStrip_->setVisible(s.RespGateWindow);
  column->addWidget(respStrip_);

  driver_.CardioGateScreen = cardioStrip_;
  driver_.RespGateScreen = respStrip_;

  messageBox_ = new QLabel;
  messageBox_->setObjectName(QStringLiteral("MessageBox"));
  messageBox_->setAlignment(Qt::AlignCenter);
  messageBox_->setAutoFillBackground(true);
  column->addWidget(messageBox_);
  column->addStretch(1);

  window_.setCentralWidget(central);
  RefreshLabel();
}

void InterimMonitor::RefreshLabel() {
  const MessageLabelModel& m = messages_.MessageBox;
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
  if (loop_.OpenMonitorPort()) {
    loop_.TimerStart().SetEnabled(true);
    transmit_.Start();
    state_.session.LiveDisplayReady = true;
  } else {
    services_.Problem->Fixit(1);
  }
}
