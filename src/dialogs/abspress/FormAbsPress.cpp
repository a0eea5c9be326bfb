/*
 * Builds the dialog's controls in code and lets AbsPressLogic run them. The logic is handed the
 * form as its AbsPressControls and calls back through that interface to write the entry, show the
 * send button, set the reading and draw the progress boxes. Construction has a fixed order:
 * controls first, then the logic, then the entry editor on the logic's scheme and rules, and last
 * the editor's box attached to the logic. Opening loads the logic once, and closing unloads it,
 * ready for the next opening.
 */
#include "dialogs/abspress/FormAbsPress.h"

#include "dialogs/abspress/AbsPressNames.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace N = AbsPressNames;

namespace {

// Twips, 1440 to the inch: 5400 is 3.75 inches wide.
constexpr int FormWidth = 5400;
constexpr int FormHeight = 3540;
constexpr int Row = 285;
// The high byte is blue and the low byte red, so this is cyan and the next a dark blue.
constexpr BgrColour FormColour = 0xFFFF00;
constexpr BgrColour ActivityColour = 0xC00000;

struct PlacedText {
  int index;
  int left, top, width, height;
  const char* text;
};
// The index only forms the object name, so the rows can run from top to bottom instead of by
// number.
constexpr PlacedText kCaptions[] = {
    {0, 120, 120, 5160, Row, "From KOV System Capnograph Interface Module"},
    {2, 3000, 510, 900, Row, "mmHg"},
    {1, 120, 960, 5160, Row, "Enter Known Absolute Pressure for Calibration"},
    {3, 3000, 1350, 900, Row, "mmHg"},
    {4, 120, 2640, 5160, 810,
     "The value entered for calibration is also used as the manually entered absolute "
     "pressure when no valid absolute pressure readings are being received."},
};

} // namespace

FormAbsPress::FormAbsPress(MonitorState& state, TimerFactory& timers, Sound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      tmrAPCal(timers.Create(N::tmrAPCal)) {
  setObjectName(N::FormAbsPress);
  setWindowTitle(QStringLiteral("Ambient Absolute Pressure"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());
  SetFormColours(this, Bgr::Black, FormColour);

  for (const PlacedText& t : kCaptions)
    MakeLabel(this, IndexedName(N::LabelAAP, t.index), t.left, t.top, t.width, t.height,
              QString::fromLatin1(t.text))
        ->setWordWrap(true);
  LabelAbsPress = MakeLabel(this, N::LabelAbsPress, 1680, 480, 1200, 345, QStringLiteral("760.0"));
  LabelAbsPress->setFrameShape(QFrame::Box);
  LabelAbsPress->setAlignment(Qt::AlignCenter);
  SetFormColours(LabelAbsPress, Bgr::Black, Bgr::White);

  boxEntry = MakeBox(this, N::boxEntry, 1680, 1320, 1200, 345, QStringLiteral("760.0"));
  boxEntry->setAlignment(Qt::AlignCenter);
  SetFormColours(boxEntry, Bgr::Black, Bgr::White);
  // A line edit paints its field with Base and its text with Text, so both roles are set
  // explicitly.
  QPalette p = boxEntry->palette();
  p.setColor(QPalette::Base, ToQColor(Bgr::White));
  p.setColor(QPalette::Text, ToQColor(Bgr::Black));
  boxEntry->setPalette(p);

  cmdAbsPcal = MakeButton(this, N::cmdAbsPcal, 1080, 1800, 3240, 375,
                          QStringLiteral("Send Pressure Calibration Value"));
  cmdAbsPcal->hide();
  for (int i = 0; i < AbsPressLogic::kBoxes; ++i) {
    QFrame* box = MakeShape(this, IndexedName(N::ShapeActivity, i), 1080 + i * 570, 2280, 420, 240);
    box->setFrameShadow(QFrame::Plain);
    SetFormColours(box, ActivityColour, ActivityColour);
    // Only the outline shows until ShowProgress fills the box.
    box->setAutoFillBackground(false);
    box->hide();
    ShapeActivity[i] = box;
  }

  // The beep callback keeps pointers to the sound and the session, so both must outlive the form.
  // The file name is read at each beep.
  logic_ = std::make_unique<AbsPressLogic>(
      state, static_cast<AbsPressControls&>(*this), *tmrAPCal,
      [sounds = &sound, session = &state.session] { sounds->Play(session->ErrBeepFile); });
  entry_ = std::make_unique<EntryLineEdit>(boxEntry, logic_->Scheme(), logic_->Rules());
  logic_->Attach(entry_->Box());
  connect(cmdAbsPcal, &QPushButton::clicked, this, [this] { logic_->SendClick(); });
}

FormAbsPress::~FormAbsPress() = default;

void FormAbsPress::BringToFront() {
  raise();
  activateWindow();
}

// Load runs once per opening, while the logic's own init runs on each call.
void FormAbsPress::InitFormAbsPress() {
  if (!loaded_) {
    logic_->Load();
    loaded_ = true;
  }
  logic_->InitFormAbsPress();
}

void FormAbsPress::SetLabelAbsPress(const QString& text) {
  SetReading(text);
}

void FormAbsPress::closeEvent(QCloseEvent* event) {
  logic_->Unload();
  loaded_ = false;
  event->accept();
}

void FormAbsPress::WriteEntry(const QString& text) {
  entry_->Write(text);
}

void FormAbsPress::SetSendVisible(bool visible) {
  cmdAbsPcal->setVisible(visible);
}

void FormAbsPress::SetReading(const QString& text) {
  LabelAbsPress->setText(text);
}

// Boxes below filled are solid: with filled at 2, boxes 0 and 1. The rest keep their outline.
void FormAbsPress::ShowProgress(bool visible, int filled) {
  for (int i = 0; i < AbsPressLogic::kBoxes; ++i) {
    ShapeActivity[i]->setVisible(visible);
    ShapeActivity[i]->setAutoFillBackground(i < filled);
  }
}
