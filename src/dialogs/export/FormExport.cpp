/*
 * Chooses a block of the snapshot's packets and the items to write, exports them as comma
 * separated text, and saves the snapshot again under a new name with the current setup. FormExport
 * passes edits and clicks to ExportLogic, which works out the result and writes it back through
 * ExportControls. Because writing a box raises the same signal as typing in it, filling_ marks the
 * logic's own writes. InitSnapReSave must run before a re-save, since it sets the folder on which
 * the name check and the file paths are built. Closing the window resets the block and the items.
 */
#include "dialogs/export/FormExport.h"

#include "base/Format.h"
#include "dialogs/export/ExportNames.h"
#include "dialogs/export/SnapReSave.h"
#include "platform/Dialogs.h"
#include "platform/RandomAccessFile.h"
#include "platform/Sound.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "session/setup/CaptureSetup.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// The same four values as DesignPoints, in the order lines, start, centre, stop. The two lists
// must agree, as one fills the boxes and the other their time labels.
const char* const DesignBoxes[] = {"32768", "0", "16383", "32767"};
constexpr int DesignPoints[] = {32768, 0, 16383, 32767};
constexpr double PacketsPerSecond = 900.0;

// The index is the item number used by ItemRows, by the ticks given to SnapshotExport and by the
// rules in ItemClicked, so an entry cannot be moved alone.
const char* const ItemCaptions[SnapshotExport::kItems] = {"Legacy: ",
                                                          "Bad E Data",
                                                          "ECG Wave",
                                                          "Zilra Wave",
                                                          "R-dtk Block",
                                                          "FO In",
                                                          "Aux In",
                                                          "R-dtk",
                                                          "ECG",
                                                          "FO Aux",
                                                          "Aux",
                                                          "Zilra",
                                                          "E-Window",
                                                          "BP1",
                                                          "BP2",
                                                          "BP3/User",
                                                          "Mavo",
                                                          "User-Resp",
                                                          "PulseOx",
                                                          "Cap/Vent",
                                                          "Gate Output",
                                                          "Bad R Data",
                                                          "BP1 Wave",
                                                          "BP2 Wave",
                                                          "B3/User Wave",
                                                          "Mavo Wave",
                                                          "User-Resp Wave",
                                                          "Pulse Wave",
                                                          "Capno/Vent Wave"};

// Serves for a position as well as for a number of lines: at 900 packets a second, 450 is half a
// second.
QString Seconds(int packets) {
  return FormatPicture(packets / PacketsPerSecond, "00.00");
}

// Twips of the window.
constexpr int FormWidth = 12000;
constexpr int FormHeight = 8880;
constexpr int Row = 285;
constexpr int BoxHeight = 315;
constexpr int ItemTop = 3420;
constexpr int ItemPitch = 360;
constexpr int ItemLeft = 1200;
constexpr int ItemWidth = 1500;
// Each column of item boxes as wide as its longest caption, so that all seven fit the form.
constexpr int ColumnWidths[] = {1440, 1860, 1995, 1665, 1440, 1530, 780};
constexpr int ButtonTop = 5880;
constexpr int FrameTop = 6420;

// The item boxes' rows, in the order of their columns, each under its caption.
struct ItemRow {
  const char* caption;
  std::vector<int> items;
};
// Items 1 to 28 must each stand here once, since the constructor makes their check boxes from
// these rows and the logic's loops reach every item below kItems. A row may hold at most seven,
// the number of ColumnWidths.
const ItemRow ItemRows[] = {{"", {1, 2, 3}},
                            {"Misc. Bits:", {4, 5, 6, 7}},
                            {"Gate Bits:", {8, 9, 10, 11, 12, 13, 14}},
                            {"", {15, 16, 17, 18, 19, 20}},
                            {"", {21, 22, 23, 24, 27}},
                            {"", {25, 26, 28}}};

} // namespace

// Keeps references, so what is passed here must outlive the logic. The form passes itself as
// controls before its boxes exist, so no control may be called here.
ExportLogic::ExportLogic(MonitorState& state, const std::vector<ModulePacket>& ring,
                         SetupRecord& setupImage, Dialogs& dialogs, FileBackend& files,
                         ExportControls& controls)
    : state_(state), ring_(ring), setupImage_(setupImage), dialogs_(dialogs), files_(files),
      controls_(controls) {}

// Returns to the whole snapshot with Legacy alone ticked. filling_ keeps BoxChanged from working
// out a block from boxes that are half old and half new. The re-save name is left as it is.
void ExportLogic::Reset() {
  filling_ = true;
  for (int i = 0; i < 4; ++i) {
    controls_.SetBoxText(i, QLatin1String(DesignBoxes[i]));
    controls_.SetTimeLabel(i, Seconds(DesignPoints[i]));
  }
  controls_.SetWarningVisible(false);
  for (int k = 0; k < SnapshotExport::kItems; ++k)
    controls_.SetItemTicked(k, k == 0);
  filling_ = false;
  anchor_ = Anchor::Start;
}

int ExportLogic::ReadBox(int index) const {
  return RoundHalfEven(LeadingNumber(controls_.BoxText(index)));
}

// Recomputes the block after an edit to one box. a is the distance from the first to the last
// point, one less than the number of lines: 101 lines from 950 run to 1050. A new line count holds
// the point edited last, kept in anchor_, and shifts the block if it meets an end; a new point
// keeps the line count and cuts the block short there.
void ExportLogic::BoxChanged(int index) {
  if (filling_) return;
  int a = ReadBox(0) - 1;
  int s = ReadBox(1);
  int c = ReadBox(2);
  int e = ReadBox(3);
  const auto mid = [](int from, int to) { return RoundHalfEven((from + to) / 2.0); };
  switch (index) {
  case 0:
    // A count of 0 or less becomes one line. The upper bound makes a shifted block fit, so e - a
    // below cannot fall under 0.
    a = std::clamp(a, 0, kLastPoint);
    switch (anchor_) {
    case Anchor::Centre:
      // Centre 1000 with 101 lines: 1000 - 50.5 = 949.5 rounds to the even 950, and the stop
      // becomes 1050. The last step moves the start back when the stop was held at the end.
      s = std::max(0, RoundHalfEven(c - (a + 1) / 2.0));
      e = std::min(s + a, kLastPoint);
      s = e - a;
      break;
    case Anchor::Stop:
      // Stop 50 with 101 lines: the start is held at 0 and the stop moves on to 100, so the
      // requested lines are kept.
      s = std::max(0, e - a);
      e = std::min(s + a, kLastPoint);
      s = e - a;
      break;
    case Anchor::Start:
      // Near the end the start gives way. With 32767 as the last point, start 32700 and 101 lines
      // become 32667 to 32767.
      e = std::min(s + a, kLastPoint);
      s = std::max(0, e - a);
      e = s + a;
      break;
    }
    c = mid(s, e);
    break;
  case 1:
    anchor_ = Anchor::Start;
    s = std::clamp(s, 0, kLastPoint);
    // The start stays as typed here. With 32767 as the last point, 32700 and 101 lines leave only
    // 68 points, and ShowBlock warns.
    e = std::min(s + a, kLastPoint);
    c = mid(s, e);
    break;
  case 2:
    anchor_ = Anchor::Centre;
    c = std::clamp(c, 0, kLastPoint);
    // Centre 20 with 101 lines: the start is 20 - 50 = -30 and the stop 70, then cut to 0 and 70.
    // The centre keeps its typed value, although it is no longer the middle.
    s = RoundHalfEven(c - a / 2.0);
    e = s + a;
    // Cut short at an end, not shifted.
    s = std::max(0, s);
    e = std::min(e, kLastPoint);
    break;
  case 3:
    anchor_ = Anchor::Stop;
    e = std::clamp(e, 0, kLastPoint);
    // Stop 50 with 101 lines: 50 - 100 is held at 0, and the centre becomes 25.
    s = std::max(0, e - a);
    c = mid(s, e);
    break;
  default:
    return;
  }
  ShowBlock(a, s, c, e);
}

// a is still the requested distance, so a shorter block brings up the warning. The first box gets
// a + 1 and not the shortened count, so moving the point inwards later brings the full number of
// lines back. filling_ stops these writes from starting BoxChanged again.
void ExportLogic::ShowBlock(int a, int s, int c, int e) {
  controls_.SetWarningVisible(e - s < a);
  const int values[] = {a + 1, s, c, e};
  filling_ = true;
  for (int i = 0; i < 4; ++i) {
    controls_.SetBoxText(i, QString::number(values[i]));
    controls_.SetTimeLabel(i, Seconds(values[i]));
  }
  filling_ = false;
}

void ExportLogic::Tick(int item, bool ticked) {
  filling_ = true;
  controls_.SetItemTicked(item, ticked);
  filling_ = false;
}

// Legacy, item 0, excludes the other items, and clearing the last of them brings it back, so an
// operator's click never leaves nothing ticked.
void ExportLogic::ItemClicked(int item, bool ticked) {
  if (filling_ || item < 0 || item >= SnapshotExport::kItems) return;
  if (item == 0) {
    // A click on Legacy alone cannot take it off. The check box has already changed by now, so it
    // is ticked again.
    if (!ticked) {
      controls_.ErrorBeep();
      Tick(0, true);
      return;
    }
    for (int k = 1; k < SnapshotExport::kItems; ++k)
      Tick(k, false);
    return;
  }
  if (ticked) {
    Tick(0, false);
    // Items above 12 bring Bad R Data (21) with them, and those up to 20 bring Bad E Data (1):
    // item 8 ticks 1, item 15 ticks both, item 25 ticks 21. Either can be cleared afterwards by
    // its own click.
    if (item > 12) Tick(21, true);
    if (item <= 20) Tick(1, true);
    return;
  }
  // The clicked box already shows its new state, so this finds whether another item remains.
  for (int k = 1; k < SnapshotExport::kItems; ++k)
    if (controls_.ItemTicked(k)) return;
  Tick(0, true);
}

void ExportLogic::SelectAll() {
  filling_ = true;
  controls_.SetItemTicked(0, false);
  for (int k = 1; k < SnapshotExport::kItems; ++k)
    controls_.SetItemTicked(k, true);
  filling_ = false;
}

void ExportLogic::ExportToFile() {
  const int first = ReadBox(1);
  const int last = ReadBox(3);
  FileDialogRequest request;
  request.title = QStringLiteral("Select/Create Output Text File");
  request.folder = folder_;
  request.filter = QStringLiteral("Comma Separated Variables (*.csv)|*.csv|All Files (*.*)|*.*");
  const std::optional<QString> chosen = dialogs_.SaveFile(controls_.Parent(), request);
  if (!chosen || chosen->isEmpty()) return;
  QString path = *chosen;
  // Any suffix counts: "run" becomes "run.csv", while "run.txt" stays.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  const auto couldNotCreate = [&] {
    dialogs_.MessageBox(controls_.Parent(), QStringLiteral("Could not create ") + path,
                        MsgButtons::Ok, MsgIcon::Exclamation, QString());
  };
  // The export replaces the file it names: never the snapshot it reads.
  const QFileInfo target(path);
  // canonicalFilePath resolves links and relative parts, so another spelling of the snapshot's
  // path is caught too. It gives an empty string for an absent file; without exists() first, a new
  // target would match a snapshot path that names no file.
  if (target.exists() &&
      target.canonicalFilePath() == QFileInfo(state_.session.SnapshotPath).canonicalFilePath())
    return couldNotCreate();

  SnapshotExport::Ticked items{};
  for (int k = 0; k < SnapshotExport::kItems; ++k)
    items[static_cast<std::size_t>(k)] = controls_.ItemTicked(k);
  // No return may stand between this and SetBusy(false), or the wait cursor would stay.
  controls_.SetBusy(true);
  const QByteArray text = SnapshotExport::Text(ring_, first, last, items);
  bool written = false;
  bool created = false;
  {
    // The inner scope ends the file object before the remove below, which some platforms refuse
    // for an open file.
    RandomAccessFile out(files_);
    created = out.Open(path, RandomAccessFile::Mode::Create);
    written = created && out.WriteBytes(0, text) && out.Flush();
  }
  // Removes a partly written file, but only if Open succeeded: after a failed Open, whatever stood
  // at the path is left alone.
  if (!written && created) QFile::remove(path);
  controls_.SetBusy(false);
  if (!written) couldNotCreate();
}

// The folder keeps its closing separator, so names can be appended directly: /data/Snap12.snp with
// the file name Snap12.snp gives /data/ and the base Snap12. The 4 is the length of ".snp".
void ExportLogic::InitSnapReSave() {
  const SessionValues& session = state_.session;
  const QString& fileName = session.SnapshotFileName;
  folder_ = session.SnapshotPath.left(session.SnapshotPath.size() - fileName.size());
  base_ = fileName.left(fileName.size() - 4);
  const QString name = fileName.isEmpty() ? QString() : SnapReSave::ProposedName(folder_, base_);
  controls_.SetNewSnapName(name.isEmpty() ? QStringLiteral("EnterName") : name);
  // Must follow SetNewSnapName, which runs NameChanged; that sets the button by its own checks and
  // could enable it for EnterName.
  if (name.isEmpty()) controls_.SetReSaveEnabled(false);
}

// Stores the name even when it is not acceptable and shows that only through the button. A
// snapshot file name must be set, the name must pass IsBareName, and no file of that name may
// exist in the folder, so that a copy does not replace an earlier one.
void ExportLogic::NameChanged(const QString& name) {
  proposed_ = name;
  controls_.SetReSaveEnabled(!state_.session.SnapshotFileName.isEmpty() &&
                             SnapReSave::IsBareName(name) &&
                             !SnapReSave::Exists(folder_ + name + QStringLiteral(".snp")));
}

void ExportLogic::ReSave() {
  controls_.FocusNameBox();
  const QString source = folder_ + state_.session.SnapshotFileName;
  const QString target = folder_ + proposed_ + QStringLiteral(".snp");
  controls_.SetBusy(true);
  // Brings the setup image up to date before Write is given it. The image belongs to the caller
  // and stays changed even when the write fails.
  CaptureSetup(state_.settings, setupImage_);
  // The tests run from left to right, so Write is not reached without a snapshot name or with a
  // name that is not bare.
  const bool done = !state_.session.SnapshotFileName.isEmpty() &&
                    SnapReSave::IsBareName(proposed_) &&
                    SnapReSave::Write(source, target, setupImage_, files_);
  controls_.SetBusy(false);
  if (!done)
    dialogs_.MessageBox(controls_.Parent(), QStringLiteral("Could not re-save ") + target,
                        MsgButtons::Ok, MsgIcon::Exclamation, QString());
  // Proposes a name again, as a successful write has just taken the last one.
  InitSnapReSave();
}

// logic_ receives this form while it is still being built and is first called through the signals
// connected below.
FormExport::FormExport(MonitorState& state, const std::vector<ModulePacket>& ring,
                       SetupRecord& setupImage, Dialogs& dialogs, FileBackend& files, Sound& sound,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), sound_(sound),
      logic_(state, ring, setupImage, dialogs, files, *this) {
  setObjectName(ExportNames::FormExport);
  setWindowTitle(QStringLiteral("Export to Text File... And, Save Setup File with Current Setup"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());

  const auto Label = [this](const QString& name, int left, int top, int width, int height,
                            const QString& text) {
    QLabel* l = MakeLabel(this, name, left, top, width, height, text);
    l->setWordWrap(true);
    return l;
  };
  Label({}, 120, 120, FormWidth - 240, Row,
        QStringLiteral("Snapshots are 32768 records long, or 36.4 seconds.  The SnapShot Timer "
                       "starts at 00.00 and runs to 36.40seconds."));
  Label({}, 120, 420, FormWidth - 240, Row,
        QStringLiteral(" Set size of export block by setting number of lines then position with "
                       "start, stop or center point setting (0 - 32767)."));
  Label({}, 120, 870, 2100, Row, QStringLiteral("Number of Text Lines:"));
  Label({}, 3300, 870, 2400, Row, QStringLiteral("     Time span in seconds:"));
  const char* const pointCaptions[] = {"Start Point", "Center Point", "Stop Point"};
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int left = i == 0 ? 2280 : 120 + (i - 1) * 2400;
    const int top = i == 0 ? 840 : 1620;
    if (i > 0) Label({}, left, 1320, 1800, Row, QLatin1String(pointCaptions[i - 1]));
    // The text goes in before textChanged is connected; otherwise BoxChanged would read boxes that
    // have not been made yet.
    boxExport[k] = MakeBox(this, IndexedName(ExportNames::boxExport, i), left, top, 900, BoxHeight,
                           QLatin1String(DesignBoxes[i]));
    boxExport[k]->setMaxLength(5);
    boxExport[k]->setAlignment(Qt::AlignCenter);
    connect(boxExport[k], &QLineEdit::textChanged, this, [this, i] { logic_.BoxChanged(i); });
    LabelExport[k] = Label(IndexedName(ExportNames::LabelExport, i), i == 0 ? 5760 : left,
                           i == 0 ? 870 : 1980, 900, Row, Seconds(DesignPoints[i]));
  }
  LabelExportWarning =
      Label(IndexedName(ExportNames::LabelExport, 11), 7320, 1320, 4560, 780,
            QStringLiteral(
                "Setting this point prevents the requested number of lines from being generated."));
  LabelExportWarning->setFrameShape(QFrame::Box);
  SetFormColours(LabelExportWarning, Bgr::Black, Bgr::Yellow);
  LabelExportWarning->setAutoFillBackground(true);
  LabelExportWarning->hide();

  const auto Item = [this](int k, int left, int top, int width) {
    QCheckBox* box = MakeCaptioned<QCheckBox>(this, IndexedName(ExportNames::ck_Items, k), left,
                                              top, width, Row, QLatin1String(ItemCaptions[k]));
    // clicked, not toggled: only the operator's clicks run the item rules.
    connect(box, &QCheckBox::clicked, this,
            [this, k](bool ticked) { logic_.ItemClicked(k, ticked); });
    ck_Items[static_cast<std::size_t>(k)] = box;
  };
  Item(0, 120, 2520, ItemWidth - 60);
  // setChecked does not emit clicked, so no item rule runs.
  ck_Items[0]->setChecked(true);
  Label({}, ItemLeft, 2460, FormWidth - ItemLeft - 120, 2 * Row,
        QStringLiteral("SampleCount, ECG, BP3, Zilra, Mavo, Uresp, and BITS:                   "
                       "BadE,BadR,Gate,Rdtk,ECG,BP3,Zilra,Mavo,Uresp,FOin,FO,Auxin,Aux"));
  Label({}, 120, 3120, 1200, Row, QStringLiteral("Or..."));
  int top = ItemTop;
  for (const ItemRow& row : ItemRows) {
    if (*row.caption != '\0') Label({}, 120, top, 1200, Row, QLatin1String(row.caption));
    int left = ItemLeft;
    int column = 0;
    for (int k : row.items) {
      // The 30 leaves a gap between columns. In the longest row the seventh box begins at 11130
      // and its column ends at 11910, inside the width of 12000.
      Item(k, left, top, ColumnWidths[column] - 30);
      left += ColumnWidths[column++];
    }
    top += ItemPitch;
  }

  Command1 = MakeButton(this, ExportNames::Command1, 120, ButtonTop, 1800, 420,
                        QStringLiteral("Select All"));
  cmdExportFile = MakeButton(this, ExportNames::cmdExportFile, 2040, ButtonTop, 1800, 420,
                             QStringLiteral("Export to File"));
  cmdExitExport = MakeButton(this, ExportNames::cmdExitExport, 3960, ButtonTop, 1800, 420,
                             QStringLiteral("Close Window"));
  connect(Command1, &QPushButton::clicked, this, [this] { logic_.SelectAll(); });
  connect(cmdExportFile, &QPushButton::clicked, this, [this] { logic_.ExportToFile(); });
  // hide() sends no close event, so the button calls Unload itself; the window's own close comes
  // through closeEvent.
  connect(cmdExitExport, &QPushButton::clicked, this, [this] {
    hide();
    Unload();
  });

  QGroupBox* frame =
      MakeFrame(this, ExportNames::FrameReSaveSnap, 120, FrameTop, FormWidth - 240,
                FormHeight - FrameTop - 120, QStringLiteral("ReSave Snap File with Current Setup"));
  QLabel* help = MakeLabel(
      frame, {}, 120, 300, 7080, 1980,
      QStringLiteral("A snapshot plays back with the settings present when it was captured. The "
                     "settings may be changed in the set-up screen and during playback. This "
                     "utility saves the snapshot again under a new name with the current "
                     "settings. Snapshot files are named SnapNNN.snp, NNN a serial number of one "
                     "to three digits; a letter appended to the name links the copy to the file "
                     "it came from. Such files must keep the extension \".snp\" to be recognised "
                     "by Retrocam mode."));
  help->setWordWrap(true);
  // Set before the connection below, so NameChanged does not see this first text.
  boxNewSnapName = MakeBox(frame, ExportNames::boxNewSnapName, 7440, 360, 2400, BoxHeight,
                           QStringLiteral("Snap1A"));
  connect(boxNewSnapName, &QLineEdit::textChanged, this,
          [this](const QString& text) { logic_.NameChanged(text); });
  MakeLabel(frame, {}, 9900, 390, 600, Row, QStringLiteral(".snp"));
  MakeLabel(frame, {}, 7440, 720, 4200, Row, QStringLiteral("(\".snp\" is added automatically)"));
  cmdReSaveSnap = MakeButton(frame, ExportNames::cmdReSaveSnap, 7440, 1140, 4200, 600,
                             QStringLiteral("Re-Save Snap File with Current Settings"));
  connect(cmdReSaveSnap, &QPushButton::clicked, this, [this] { logic_.ReSave(); });
}

FormExport::~FormExport() = default;

// The reset happens on closing, so nothing is prepared here.
void FormExport::Show() {
  show();
}

void FormExport::BringToFront() {
  raise();
  activateWindow();
}

// Unlike SetBoxText, which the logic calls with filling_ set, this lets textChanged reach
// BoxChanged, which may adjust the other boxes and this one. An index outside 0 to 3 is ignored.
void FormExport::SetBoxExport(int index, const QString& text) {
  if (index < 0 || index >= 4) return;
  // As typed: the block follows.
  boxExport[static_cast<std::size_t>(index)]->setText(text);
}

void FormExport::closeEvent(QCloseEvent* event) {
  event->accept();
  Unload();
}

// Resets while closing, so that the next Show starts from the design values.
void FormExport::Unload() {
  logic_.Reset();
  state_.session.MainToBack = true;
}

// The index is not checked here or in the two writers below; the logic passes 0 to 3.
QString FormExport::BoxText(int index) const {
  return boxExport[static_cast<std::size_t>(index)]->text();
}

void FormExport::SetBoxText(int index, const QString& text) {
  boxExport[static_cast<std::size_t>(index)]->setText(text);
}

void FormExport::SetTimeLabel(int index, const QString& text) {
  LabelExport[static_cast<std::size_t>(index)]->setText(text);
}

void FormExport::SetWarningVisible(bool visible) {
  LabelExportWarning->setVisible(visible);
}

bool FormExport::ItemTicked(int item) const {
  return ck_Items[static_cast<std::size_t>(item)]->isChecked();
}

void FormExport::SetItemTicked(int item, bool ticked) {
  ck_Items[static_cast<std::size_t>(item)]->setChecked(ticked);
}

void FormExport::SetNewSnapName(const QString& name) {
  boxNewSnapName->setText(name);
  // The same text again changes nothing in the box; the name still counts as changed.
  logic_.NameChanged(name);
}

void FormExport::SetReSaveEnabled(bool enabled) {
  cmdReSaveSnap->setEnabled(enabled);
}

void FormExport::FocusNameBox() {
  boxNewSnapName->setFocus();
}

void FormExport::ErrorBeep() {
  sound_.Play(state_.session.ErrBeepFile);
}

// Qt keeps override cursors on a stack, so each call with true needs one with false.
void FormExport::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
