/*
 * Builds the dialog's widgets at twip positions and passes their signals to logic_ and monitor_,
 * which work on the widgets only through the PoxControls overrides below. Typing and clicks go
 * down that way, and captions, colours, visibility and box texts come back up it. The window has
 * two faces: Face sets its size and hides or shows testArea_, the parent of everything below the
 * gate frame. The widgets must exist before the Load calls, since loading already writes to them.
 */
#include "dialogs/pox/FormPOXtest.h"

#include "base/Twips.h"
#include "dialogs/pox/PoxNames.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Twips of the gate frame and the test area below it.
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 60;
constexpr int kFrameWidth = 7560;
constexpr int kFrameHeight = 900;
// The test area starts exactly where the smaller face ends, so the gate frame keeps its place in
// both faces.
constexpr int kAreaTop = PoxFace::ControlsHeight;
constexpr int kRowTop = 120;
constexpr int kRowHeight = 375;
constexpr int kLine = 315;

// Blue is in the high byte and red in the low one, so 0x0000FF is red and 0x00FF00 stays green.
constexpr BgrColour kFormBack = 0xC0C0C0;
constexpr BgrColour kWhite = 0xFFFFFF;
constexpr BgrColour kGreen = 0x00FF00;
constexpr BgrColour kRed = 0x0000FF;

// Base is the palette role that a line edit fills its field with. Changing a copy of the box's own
// palette leaves its other roles as they were.
void SetBoxBack(QLineEdit* box, BgrColour back) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, ToQColor(back));
  box->setPalette(p);
}

// A label on its own colour with a border.
QLabel* BoxedLabel(QWidget* parent, const QString& name, int left, int top, int width,
                   const QString& text, BgrColour back) {
  QLabel* label = MakeLabel(parent, name, left, top, width, kLine, text);
  label->setFrameShape(QFrame::Box);
  label->setAlignment(Qt::AlignCenter);
  SetFormColours(label, 0x000000, back);
  return label;
}

} // namespace

// monitor_ gets *this as its PoxControls before any widget exists, which works because its
// constructor only stores the reference. The header declares monitor_ before logic_, so logic_
// receives a monitor that is already constructed; keep that order.
FormPOXtest::FormPOXtest(MonitorState& state, Sound& sound, Dialogs& boxes,
                         const bool& testViewEnabled, FileBackend& files, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      monitor_(state, *this, sound, boxes, files),
      logic_(state, *this, monitor_, sound, testViewEnabled) {
  setObjectName(PoxNames::FormPOXtest);
  SetFormColours(this, 0x000000, kFormBack);
  BuildGateFrame();
  BuildTestArea();
  CheckPOXrespGated->setChecked(state.settings.CheckPOXrespGated);
  // Needs testArea_, so it follows BuildTestArea. The height passed equals kAreaTop, so the dialog
  // starts with the test area hidden.
  Face(QLatin1String(PoxFace::ControlsCaption), PoxFace::ControlsHeight, PoxFace::ControlsWidth);
  // Fills the boxes and hides the send buttons through the pointers set above; run any earlier, it
  // would meet null ones.
  monitor_.Load();
  logic_.Load();
}

FormPOXtest::~FormPOXtest() = default;

// Everything here is a child of the frame, so the positions count from the frame's corner and not
// from the window's.
void FormPOXtest::BuildGateFrame() {
  QGroupBox* frame = MakeFrame(this, PoxNames::FramePOXgate, kFrameLeft, kFrameTop, kFrameWidth,
                               kFrameHeight, QStringLiteral("PulseOx Gating Controls"));
  QLabel* threshold = MakeLabel(frame, PoxNames::LabelPOXthreshold, 60, 360, 840, kLine,
                                QStringLiteral("Threshold"));
  // The box stands at 900 twips: the caption fits before it in a smaller type.
  QFont small = threshold->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  threshold->setFont(small);
  // Both threshold boxes share one top and differ only in their left edge; PlaceGateBox later
  // moves and shows or hides them.
  for (int i = 0; i < 2; ++i) {
    boxPOXgate[i] =
        MakeBox(frame, IndexedName(PoxNames::boxPOXgate, i),
                i == 0 ? PoxTestLogic::kShownLeft : PoxTestLogic::kHiddenLeft, 330, 1000, kLine);
    // textChanged also fires when the program sets a text, so the logic has to tell its own writes
    // from typing.
    connect(boxPOXgate[i], &QLineEdit::textChanged, this, [this, i] { logic_.GateChanged(i); });
  }
  MakeLabel(frame, PoxNames::LabelPOXsize, 2310, 360, 500, kLine, QStringLiteral("Size"))->hide();
  const char* const captions[2] = {"Send", "Cancel"};
  for (int i = 0; i < 2; ++i) {
    // The buttons stand at 3150 and 3870 twips and stay hidden until ShowGateButtons shows them.
    cmdPOXgate[i] = MakeButton(frame, IndexedName(PoxNames::cmdPOXgate, i), 3150 + i * 720, 300,
                               660, 375, QLatin1String(captions[i]));
    cmdPOXgate[i]->hide();
  }
  SetFormColours(cmdPOXgate[0], 0x000000, kRed);
  connect(cmdPOXgate[0], &QPushButton::clicked, this, [this] { logic_.GateSend(); });
  connect(cmdPOXgate[1], &QPushButton::clicked, this, [this] { logic_.GateCancel(); });
  CheckPOXrespGated = MakeCaptioned<QCheckBox>(frame, PoxNames::CheckPOXrespGated, 4620, 330, 2100,
                                               kLine, QStringLiteral("Gate to Respiration"));
  CheckPOXrespGated->hide();
  // clicked, not toggled: the link's writes of the check mark run nothing.
  connect(CheckPOXrespGated, &QCheckBox::clicked, this,
          [this](bool checked) { logic_.RespGatedClick(checked); });
  // This Close sits in the gate frame and not in the test area, so it can be reached in both
  // faces.
  cmdPOXmon[PoxTestLogic::kClose] =
      MakeButton(frame, IndexedName(PoxNames::cmdPOXmon, PoxTestLogic::kClose), 6760, 300, 700, 375,
                 QStringLiteral("Close"));
  connect(cmdPOXmon[PoxTestLogic::kClose], &QPushButton::clicked, this,
          [this] { MonClick(PoxTestLogic::kClose); });
}

void FormPOXtest::BuildTestArea() {
  // One parent for all test controls lets Face show or hide them with a single call. Their tops
  // count from this widget, so row 0 at 120 lies 120 twips below kAreaTop.
  testArea_ = MakePlaced<QWidget>(this, PoxNames::FramePOXtest, 0, kAreaTop, PoxFace::TestWidth,
                                  PoxFace::TestHeight - kAreaTop);
  QWidget* area = testArea_;
  for (int i = 0; i < PoxMonitor::kRows; ++i) {
    // The rows start at 120, 495, 870 and 1245; the last one ends at 1560, above the data word at
    // 1680.
    const int top = kRowTop + i * kRowHeight;
    MakeLabel(area, {}, 120, top, 240, kLine, QString::number(i + 1));
    boxPOXmonAddr[i] = MakeBox(area, IndexedName(PoxNames::boxPOXmonAddr, i), 420, top, 900, kLine);
    connect(boxPOXmonAddr[i], &QLineEdit::textChanged, this,
            [this, i] { monitor_.AddrChanged(i); });
    LabelPOXmonAdr[i] = BoxedLabel(area, IndexedName(PoxNames::LabelPOXmonAdr, i), 1440, top, 900,
                                   QStringLiteral("Adr"), kWhite);
    LabelPOXmonData[i] = BoxedLabel(area, IndexedName(PoxNames::LabelPOXmonData, i), 2400, top,
                                    1000, QStringLiteral("Data"), kWhite);
    LabelPOXmonHdat[i] = BoxedLabel(area, IndexedName(PoxNames::LabelPOXmonHdat, i), 3460, top, 700,
                                    QStringLiteral("Hdat"), kWhite);
    LabelPOXmonLdat[i] = BoxedLabel(area, IndexedName(PoxNames::LabelPOXmonLdat, i), 4220, top, 700,
                                    QStringLiteral("Ldat"), kWhite);
  }
  LabelPOXmonRxFlash = BoxedLabel(area, PoxNames::LabelPOXmonRxFlash, 5040, kRowTop, 800,
                                  QStringLiteral("Rx"), kGreen);
  LabelPOXmonTxFlash = BoxedLabel(area, PoxNames::LabelPOXmonTxFlash, 5040, kRowTop + kRowHeight,
                                  800, QStringLiteral("Tx"), kGreen);
  for (int k = 0; k <= PoxMonitor::kSetupBytes; ++k) {
    // Box 0 is the data word under the rows; 1 to 8 the setup column at the right edge.
    const bool word = k == 0;
    // Setup box k stands at 60 + (k - 1) * 300, so box 8 is at 2160 and ends at 2445, clear of the
    // Close button at 2640. The text "setup" is only a filler until monitor_.Load writes the real
    // ones.
    boxPOXmonData[k] = MakeBox(area, IndexedName(PoxNames::boxPOXmonData, k), word ? 720 : 8280,
                               word ? 1680 : 60 + (k - 1) * 300, word ? 1200 : 840,
                               word ? kLine : 285, word ? QString() : QStringLiteral("setup"));
    // Connected after the box has its filler text, so that text runs no handler.
    connect(boxPOXmonData[k], &QLineEdit::textChanged, this,
            [this, k] { monitor_.DataChanged(k); });
  }
  MakeLabel(area, {}, 120, 1710, 540, kLine, QStringLiteral("Data"));
  // Address 4 is row 3, the row whose address PoxMonitor::BuildSequence sends along with a byte or
  // word.
  MakeLabel(area, PoxNames::LabelPOXmonDeposit, 2040, 1710, 5600, kLine,
            QStringLiteral("Deposited at Address 4,  Pre &H for Hex, else Decimal "));

  // index is both the button's place in cmdPOXmon and the number MonClick receives.
  struct Button {
    int index, left, top, width;
    const char* caption;
  };
  const Button buttons[] = {{0, 120, 2160, 2100, "SEND Addresses only"},
                            {1, 2280, 2160, 1100, "SEND Byte"},
                            {2, 3460, 2160, 1100, "SEND Word"},
                            {3, 4640, 2160, 1100, "Send Setup"},
                            {5, 5820, 2160, 900, "Cancel"},
                            // Room for the longest caption each button takes.
                            {6, 120, 2640, 1650, "Start Data Snap"},
                            {7, 1830, 2640, 1830, "Export..."},
                            {8, 3720, 2640, 1380, "Snapping IR"},
                            {9, 5160, 2640, 1440, "Gains Servoed"},
                            {10, 6660, 2640, 1530, "Simulator is Off"},
                            {11, 8280, 2640, 840, "Close"}};
  for (const Button& b : buttons) {
    cmdPOXmon[b.index] = MakeButton(area, IndexedName(PoxNames::cmdPOXmon, b.index), b.left, b.top,
                                    b.width, 375, QLatin1String(b.caption));
    // The index is copied into the lambda, because b refers to a local table that is gone when the
    // button is clicked.
    connect(cmdPOXmon[b.index], &QPushButton::clicked, this, [this, i = b.index] { MonClick(i); });
  }
}

// Any index without a case goes to logic_.SwitchClick, so a new button that is not a switch needs
// its own case here.
void FormPOXtest::MonClick(int index) {
  switch (index) {
  case PoxMonitor::kSendAddresses:
  case PoxMonitor::kSendByte:
  case PoxMonitor::kSendWord:
  case PoxMonitor::kSendSetup:
    // The button's index is itself the mode that Send stores and BuildSequence later switches on,
    // so renumbering these buttons would change what is sent.
    monitor_.Send(index);
    break;
  case PoxTestLogic::kClose:
  case PoxTestLogic::kTestClose:
    logic_.Close();
    break;
  case PoxMonitor::kCancel:
    monitor_.Cancel();
    break;
  case PoxMonitor::kSnap:
    monitor_.SnapClick();
    break;
  case PoxMonitor::kExport:
    monitor_.ExportClick();
    break;
  default:
    logic_.SwitchClick(index);
    break;
  }
}

void FormPOXtest::Show() {
  show();
}

// Raises the window and gives it the focus, but does not show a hidden one; ShowForm does all
// three.
void FormPOXtest::BringToFront() {
  raise();
  activateWindow();
}

void FormPOXtest::SetFace(const QString& caption, int heightTwips, int widthTwips) {
  Face(caption, heightTwips, widthTwips);
}

void FormPOXtest::ShowIt() {
  logic_.ShowIt();
}

// Each call moves the send sequence on by one word, unless typing in a box has paused it.
void FormPOXtest::TxTic() {
  monitor_.TxTic();
}

void FormPOXtest::RxTic() {
  monitor_.RxTic();
}

void FormPOXtest::SetCheckPOXrespGatedValue(bool checked) {
  CheckPOXrespGated->setChecked(checked);
}

void FormPOXtest::SetCheckPOXrespGatedVisible(bool visible) {
  CheckPOXrespGated->setVisible(visible);
}

// Refusing the event keeps the window open however the close was asked for, the keyboard included.
// HideForm uses hide(), which sends no close event and so still works.
void FormPOXtest::closeEvent(QCloseEvent* event) {
  event->ignore();
}

// Data leaves the switch for the last return, so every path returns a box. at() throws on an index
// out of range, and a negative one becomes a huge size_t and throws as well.
QLineEdit* FormPOXtest::Box(PoxBox box, int index) const {
  switch (box) {
  case PoxBox::Gate:
    return boxPOXgate.at(static_cast<size_t>(index));
  case PoxBox::Addr:
    return boxPOXmonAddr.at(static_cast<size_t>(index));
  case PoxBox::Data:
    break;
  }
  return boxPOXmonData.at(static_cast<size_t>(index));
}

QString FormPOXtest::BoxText(PoxBox box, int index) const {
  return Box(box, index)->text();
}

// setText emits textChanged before it returns if the text differs, so a caller that wants no
// reaction must hold its filling flag across this call.
void FormPOXtest::SetBoxText(PoxBox box, int index, const QString& text) {
  Box(box, index)->setText(text);
}

void FormPOXtest::SetGateBoxBack(int index, BgrColour back) {
  SetBoxBack(boxPOXgate.at(static_cast<size_t>(index)), back);
}

// Only the left edge is the caller's; the top of 330 has to match the one in BuildGateFrame.
void FormPOXtest::PlaceGateBox(int index, bool visible, int leftTwips) {
  QLineEdit* box = boxPOXgate.at(static_cast<size_t>(index));
  MoveTwips(box, leftTwips, 330);
  box->setVisible(visible);
}

void FormPOXtest::ShowGateButtons(bool visible) {
  for (QPushButton* b : cmdPOXgate)
    b->setVisible(visible);
}

void FormPOXtest::SetMonCaption(int index, const QString& caption) {
  cmdPOXmon.at(static_cast<size_t>(index))->setText(caption);
}

void FormPOXtest::ShowMon(int index, bool visible) {
  cmdPOXmon.at(static_cast<size_t>(index))->setVisible(visible);
}

// Null strings are allowed and empty the labels, which is how PoxMonitor::ShowAddresses clears old
// replies.
void FormPOXtest::ShowReply(int row, const QString& adr, const QString& data, const QString& hdat,
                            const QString& ldat) {
  const auto r = static_cast<size_t>(row);
  LabelPOXmonAdr.at(r)->setText(adr);
  LabelPOXmonData.at(r)->setText(data);
  LabelPOXmonHdat.at(r)->setText(hdat);
  LabelPOXmonLdat.at(r)->setText(ldat);
}

// The test is isNull and not isEmpty, so an empty but non-null text would clear the label instead
// of keeping it.
void FormPOXtest::Flash(bool tx, const QString& text, BgrColour back) {
  QLabel* label = tx ? LabelPOXmonTxFlash : LabelPOXmonRxFlash;
  if (!text.isNull()) label->setText(text);
  SetFormColours(label, 0x000000, back);
}

// The size is fixed, so the user cannot drag the window open to the hidden test area. The
// comparison is strict: a height of exactly kAreaTop hides the area.
void FormPOXtest::Face(const QString& caption, int heightTwips, int widthTwips) {
  setWindowTitle(caption);
  setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  // The test area lies below the controls face.
  testArea_->setVisible(heightTwips > kAreaTop);
}

void FormPOXtest::ShowForm() {
  show();
  raise();
  activateWindow();
}

// Hiding destroys nothing, so the box texts and the monitor's state are still there at the next
// showing.
void FormPOXtest::HideForm() {
  hide();
}
