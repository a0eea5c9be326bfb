/*
 * Builds the system information window from tables of labels and keeps one instance of it for the
 * program. The constructor lays out the widgets and copies the design text, visibility and top of
 * each label with an id into the logic's model. After that the logic writes only models, and
 * PushLabels carries the changed ones to the widgets while the window is visible. SysInfoWindow's
 * calls, except Visible, go through Loaded, which builds and loads a hidden form when there is
 * none. The Close button and the auto-close timer only hide the form, whereas the close box gives
 * it up for deletion.
 */
#include "dialogs/sysinfo/FormSysInfo.h"

#include "dialogs/sysinfo/SysInfoNames.h"
#include "platform/Timer.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

namespace N = SysInfoNames;

// Twips.
constexpr int FormWidth = 10110;
constexpr int FormHeight = 5970;
constexpr int Row = 225;
constexpr int TitleLeft = 120;
constexpr int TitleWidth = 2140;
constexpr int VerLeft = 2280;
constexpr int RevLeft = 2640;
constexpr int RevWidth = 520;
constexpr int MoreLeft = 3180;
// The charger rows' captions end where their values begin.
constexpr int ValueLeft = 4440;
// A value 400 wide ends at 4440 + 400 = 4840, where its unit begins, and the unit's 150 ends at
// 4990, short of the text at 5040.
constexpr int UnitLeft = 4840;
constexpr int TextLeft = 5040;

enum class Kind { Plain, Heading, Title, Revision };

// One label of the form: its name (an array's base with its index), the logic's label it
// shows (or none), its place and design text.
struct LabelRow {
  QLatin1String name;
  int index; // -1: not an array element
  int id;    // -1: the logic never writes it
  int left, top, width;
  const char* caption;
  Kind kind = Kind::Plain;
  bool visible = true;
};

// A heading, then row titles each with their "Ver." and revision label.
struct RevisionRow {
  int sys; // LabelSys index
  // The title and "Ver." have ids, and so can move, only in rows 4, 5 and 6, whose tops differ
  // between the two layouts; -1 leaves them fixed.
  int titleId;
  int revsId;
  int top;
  const char* title;
  QLatin1String revision;
  int revisionId;
  const char* design;
};

// The tops are those of the newer layout and match the newer column of LayoutMoves, so a form
// stands in that layout until the control module has reported a revision.
const RevisionRow RevisionRows[] = {
    {0, -1, -1, 225, "PC  (PC-KOV)", N::LabelSysKOVrev, SysId::KOVrev, "0.00"},
    {1, -1, -1, 735, "PC Comm  (Brisel) ", N::LabelSysBriselRev, SysId::BriselRev, "--"},
    {2, -1, -1, 960, "ECG Comm (Quomar)", N::LabelSysQuomarRev, SysId::QuomarRev, "--"},
    {3, -1, -1, 1185, "Options Comm (Sarnith)", N::LabelSysSarnithRev, SysId::SarnithRev, "--"},
    {6, SysId::Sys6, SysId::Revs6, 1410, "Resp/Chg (Halvex)", N::LabelSysBrunikRev,
     SysId::BrunikRev, "--"},
    {4, SysId::Sys4, SysId::Revs4, 1935, "ECG/Resp/Temp (Dunmel)", N::LabelSysLiskorev,
     SysId::Liskorev, "--"},
    {5, SysId::Sys5, SysId::Revs5, 2475, "IBP 3  (Caldo3)", N::LabelSysCaldoRev, SysId::CaldoRev,
     "--"},
    {7, -1, -1, 2700, "Charger  (Persk)", N::LabelSysPerskRev, SysId::PerskRev, "--"},
    {8, -1, -1, 3225, "Kelvo", N::LabelSysKelvorev, SysId::Kelvorev, "--"},
    {9, -1, -1, 3450, "Yastro", N::LabelSysYastrorev, SysId::Yastrorev, "--"},
    {12, -1, -1, 3975, "Gorran (or Wendal)", N::LabelSysGorranrev, SysId::Gorranrev, "--"},
    {13, -1, -1, 4200, "FOT / Wexin / Ombral", N::LabelSysFOTrev, SysId::FOTrev, "--"},
    {14, -1, -1, 4725, "Wendal or IBP1/2", N::LabelSysNotCaldo3Rev, SysId::NotCaldo3Rev, "--"},
    {15, -1, -1, 5250, "Ulbrek", N::LabelSysUlbrekrev, SysId::Ulbrekrev, "--"},
    {16, -1, -1, 5475, "CAP", N::LabelSysCAPrev, SysId::CAPrev, "--"},
    {17, -1, -1, 5700, "VENT", N::LabelSysVENTrev, SysId::VENTrev, "--"},
};

std::vector<LabelRow> Rows() {
  std::vector<LabelRow> rows;
  const auto heading = [&rows](int sys, int id, int top, const char* text) {
    rows.push_back({N::LabelSys, sys, id, TitleLeft, top, 8000, text, Kind::Heading});
  };
  heading(18, -1, 0, "PC  Monitor Software...");
  heading(19, -1, 510, "Control Gating Module Firmware...");
  heading(10, SysId::Sys10, 1710, "ECG Module Firmware...");
  heading(11, SysId::Sys11, 2250, "IBP / User Resp Module Firmware...");
  heading(20, -1, 3000, "PulseOx Module Firmware...");
  heading(21, -1, 3750, "FO Temperature Module Firmware (last one in loop)...");
  heading(22, -1, 4500,
          "IBP Module Firmware (last one in loop excluding Caldo3 - reported above)...");
  heading(23, -1, 5025, "Capnograph/Ventilator Interface Module...");
  for (const RevisionRow& r : RevisionRows) {
    rows.push_back(
        {N::LabelSys, r.sys, r.titleId, TitleLeft, r.top, TitleWidth, r.title, Kind::Title});
    rows.push_back({N::LabelSysRevs, r.sys, r.revsId, VerLeft, r.top, 360, "Ver."});
    rows.push_back(
        {r.revision, -1, r.revisionId, RevLeft, r.top, RevWidth, r.design, Kind::Revision});
  }
  const auto plain = [&rows](QLatin1String name, int index, int id, int left, int top, int width,
                             const char* text, bool visible = true) {
    rows.push_back({name, index, id, left, top, width, text, Kind::Plain, visible});
  };
  // The ECG module's row, and the failure over it.
  constexpr int ecg = 1935;
  plain(N::LabelSysLiskohz, -1, SysId::Liskohz, MoreLeft, ecg, 600, "?0 Hz");
  plain(N::LabelSysFiltOnOff, -1, SysId::FiltOnOff, 3840, ecg, 800, "Filter ??");
  plain(N::LabelSysBatt, -1, SysId::Batt, 4700, ecg, 645, "Battery");
  plain(N::LabelSysVbatt, -1, SysId::Vbatt, 5360, ecg, 420, "0.00");
  plain(N::LabelSysV, -1, SysId::V, 5780, ecg, 150, "V");
  plain(N::LabelSysECGlead, -1, SysId::ECGlead, 5990, ecg, 1050, "ECG Lead ??");
  plain(N::LabelSysTemp, -1, SysId::Temp, 7050, ecg, 1400, "Temp Sensor ???");
  plain(N::LabelSysOffset, -1, SysId::Offset, 8510, ecg, 540, "Offset");
  plain(N::LabelSysVoffset, -1, SysId::Voffset, 9110, ecg, 420, "0.00");
  plain(N::LabelSysVoff, -1, SysId::Voff, 9590, ecg, 150, "V");
  // Spans 3180 to 9740, the right edge of the offset's "V" (9590 + 150), so it covers the row's
  // values from the Hz label on. It starts hidden.
  plain(N::LabelSysLiskocommFail, -1, SysId::LiskocommFail, MoreLeft, ecg, 6560,
        "ECG Communication Failure.  Check connections and power.", false);
  // The charging battery, on the respiration row.
  constexpr int charging = 1410;
  // The index in the name and the offset in the id must agree: LabelSysChg(4) is Chg0 + 4.
  // Captions and values are numbered apart, so a value's index is not always its caption's.
  plain(N::LabelSysChg, 4, SysId::Chg0 + 4, MoreLeft, charging, 1260, "Charging Batt");
  plain(N::LabelSysChgVal, 4, SysId::ChgVal0 + 4, ValueLeft, charging, 400, "0.0");
  plain(N::LabelSysChg, 5, SysId::Chg0 + 5, UnitLeft, charging, 150, "V");
  plain(N::LabelSysChgVal, 5, SysId::ChgVal0 + 5, TextLeft, charging, 420, "0");
  plain(N::LabelSysChg, 6, SysId::Chg0 + 6, 5510, charging, 270, "mA");
  plain(N::LabelSysChgVal, 6, SysId::ChgVal0 + 6, 5840, charging, 2300, "");
  plain(N::LabelSysChgVal, 3, SysId::ChgVal0 + 3, 8200, charging, 700, "SLA");
  // The module power, on the IBP 3 row.
  constexpr int power = 2475;
  plain(N::LabelSysChg, 0, SysId::Chg0 + 0, MoreLeft, power, 1260, "Module Power");
  plain(N::LabelSysChgVal, 0, SysId::ChgVal0 + 0, ValueLeft, power, 400, "00.0");
  plain(N::LabelSysChg, 1, SysId::Chg0 + 1, UnitLeft, power, 150, "V");
  plain(N::LabelSysChg, 7, SysId::Chg0 + 7, TextLeft, power, 4900,
        "Ext. 12V Supply or Module Battery (less a diode drop)");
  // The module battery, on the charger row.
  constexpr int battery = 2700;
  plain(N::LabelSysChg, 2, SysId::Chg0 + 2, MoreLeft, battery, 1260, "Module Battery");
  plain(N::LabelSysChgVal, 1, SysId::ChgVal0 + 1, ValueLeft, battery, 400, "0.0");
  plain(N::LabelSysChg, 3, SysId::Chg0 + 3, UnitLeft, battery, 150, "V");
  plain(N::LabelSysChgVal, 2, SysId::ChgVal0 + 2, TextLeft, battery, 2800, "");
  // The number of FO channels, on the Gorran row.
  plain(N::LabelSys, 24, -1, MoreLeft, 3975, 2460, "Number of FO Temp Channels");
  plain(N::LabelSysNumFOT, -1, SysId::NumFOT, 5640, 3975, 300, "0");
  return rows;
}

} // namespace

// Lays out the design only; the logic's Load has to follow, as it does in Loaded. The state,
// decoder and tables are held by reference and must outlive the form.
FormSysInfo::FormSysInfo(MonitorState& state, const PacketDecoder& decoder,
                         const ChargerStatus& tables, TimerFactory& timers, int major, int minor)
    : QWidget(nullptr, Qt::Window), state_(state), logic_(state, decoder, tables, major, minor),
      tmrSysInfo_(timers.Create(N::tmrSysInfo)) {
  setObjectName(N::FormSysInfo);
  setWindowTitle(QStringLiteral("System Information"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());

  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
  QFont bold = small;
  bold.setBold(true);
  bold.setPointSizeF(8.25);
  for (const LabelRow& r : Rows()) {
    const QString name = r.index < 0 ? QString(r.name) : IndexedName(r.name, r.index);
    QLabel* label =
        MakeLabel(this, name, r.left, r.top, r.width, Row, QString::fromUtf8(r.caption));
    if (r.kind == Kind::Revision) label->setFont(bold);
    label->setVisible(r.visible);
    if (r.id < 0) continue;
    labels_[r.id] = label;
    SysInfoLabel& model = logic_.Labels[r.id];
    // Written straight into the fields and not through the setters, so Revision does not move and
    // the label counts as already pushed. A setter later given the design value finds it equal and
    // causes no push.
    model.Text = label->text();
    model.Visible = r.visible;
    model.Top = r.top;
    shown_[r.id] = model.Revision;
  }

  // The failure covers the ECG module's values while it shows.
  QLabel* failure = labels_[SysId::LiskocommFail];
  SetFormColours(failure, 0x000000, FromQColor(palette().color(QPalette::Window)));
  // Stacks it above the labels made so far, whatever its place in Rows.
  failure->raise();

  auto* hold =
      MakeButton(this, N::cmdSysInfoHold, 8600, 4725, 1380, 400, QStringLiteral("Hold Open"));
  auto* close =
      MakeButton(this, N::cmdSysInfoClose, 8600, 5250, 1380, 400, QStringLiteral("Close"));
  // Stops the countdown, so the window stays open until it is closed; the next ShowSysInfo starts
  // it again.
  connect(hold, &QPushButton::clicked, this, [this] { tmrSysInfo_->SetEnabled(false); });
  connect(close, &QPushButton::clicked, this, [this] { CloseButton(); });

  tmrSysInfo_->SetInterval(kAutoCloseMs);
  tmrSysInfo_->SetHandler([this] { CloseButton(); });
  // The countdown starts at construction, even for a form loaded hidden; hiding that one changes
  // nothing.
  tmrSysInfo_->SetEnabled(true);
  connect(&refresh_, &QTimer::timeout, this, [this] { PushLabels(); });
}

// Defined here, where Timer.h is included, because the header only declares Timer and the
// unique_ptr needs the whole type to delete it.
FormSysInfo::~FormSysInfo() = default;

// Turning the timer off first makes a countdown already running begin anew. Turning it on also
// undoes an earlier Hold Open.
void FormSysInfo::ShowSysInfo() {
  tmrSysInfo_->SetEnabled(false);
  tmrSysInfo_->SetEnabled(true);
  show();
}

// Hides without closing, so closeEvent does not run and the form with its logic is kept for the
// next show.
void FormSysInfo::CloseButton() {
  tmrSysInfo_->SetEnabled(false);
  hide();
}

// Compares each model's Revision with the one last pushed, so an unchanged label costs one
// comparison and several changes between two refreshes cost one push.
void FormSysInfo::PushLabels() {
  for (int id = 0; id < SysId::Count; ++id) {
    const SysInfoLabel& m = logic_.Labels[id];
    if (labels_[id] == nullptr || m.Revision == shown_[id]) continue;
    shown_[id] = m.Revision;
    QLabel* l = labels_[id];
    l->setText(m.Text);
    // x() is in pixels and a pixel is 15 twips, so 212 gives back 3180: the column stays and only
    // the top can change.
    MoveTwips(l, l->x() * 15, m.Top);
    l->setVisible(m.Visible);
  }
}

void FormSysInfo::showEvent(QShowEvent* event) {
  PushLabels();
  refresh_.start(kRefreshMs);
  QWidget::showEvent(event);
}

void FormSysInfo::hideEvent(QHideEvent* event) {
  refresh_.stop();
  QWidget::hideEvent(event);
}

void FormSysInfo::closeEvent(QCloseEvent* event) {
  event->accept();
  tmrSysInfo_->SetEnabled(false);
  state_.session.MainToBack = true;
  // Comes last, because the handler takes the form from its owner and schedules its deletion.
  if (Closed) Closed();
}

// ---------------------------------------------------------------------------------------------

SysInfoWindow::SysInfoWindow(MonitorState& state, const PacketDecoder& decoder,
                             const ChargerStatus& tables, TimerFactory& timers, int major,
                             int minor)
    : state_(state), decoder_(decoder), tables_(tables), timers_(timers), major_(major),
      minor_(minor) {}

SysInfoWindow::~SysInfoWindow() = default;

FormSysInfo& SysInfoWindow::Loaded() {
  if (!form_) {
    form_ = std::make_unique<FormSysInfo>(state_, decoder_, tables_, timers_, major_, minor_);
    // release() empties form_, so the next call builds a new form, and deleteLater() puts off the
    // deletion because the form is still inside its own closeEvent.
    form_->Closed = [this] { form_.release()->deleteLater(); };
    form_->Logic().Load();
    loaded_ = true;
  }
  return *form_;
}

void SysInfoWindow::ShowSysInfo() {
  Loaded().ShowSysInfo();
}

bool SysInfoWindow::Visible() const {
  // Does not go through Loaded, so asking builds no form.
  return form_ && form_->isVisible();
}

void SysInfoWindow::Show() {
  // Unlike ShowSysInfo, this leaves the auto-close timer as it stands.
  Loaded().show();
}

void SysInfoWindow::BringToFront() {
  FormSysInfo& f = Loaded();
  f.raise();
  f.activateWindow();
}

// Builds a hidden form if the close box removed the last one, and its Load then reads the stored
// values. The index is only read, never changed, through the reference.
void SysInfoWindow::Update(std::int16_t& slowIndex) {
  Loaded().Logic().Update(slowIndex);
}

void SysInfoWindow::SetupForLAB() {
  Loaded().Logic().SetupForLAB();
}

void SysInfoWindow::SetupForKOV() {
  Loaded().Logic().SetupForKOV();
}

void SysInfoWindow::LiskoorDunmel() {
  Loaded().Logic().LiskoorDunmel();
}
