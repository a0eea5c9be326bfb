/*
 * Builds the NIBP window from two tables of placed labels and two check boxes, and leaves what
 * they show to the logic, which writes back through SetInfo and Check and reads the boxes through
 * Checked. Opening goes through FSNinit: a window not yet loaded is first reset to unchecked boxes
 * and design texts, then the logic fills and shows it. Closing clears the loaded flag, so the next
 * opening starts from that reset.
 */
#include "dialogs/nibp/FormSetNIBP.h"

#include "dialogs/nibp/NibpNames.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>

namespace N = NibpNames;

namespace {

constexpr int FormWidth = 6000;
constexpr int FormHeight = 4740;
constexpr int Row = 285;
constexpr BgrColour FormColour = 0xFFC0C0;

// The index is the control's number within its name, not its position in the table; the rows are
// listed roughly as they stand on the window.
struct PlacedText {
  int index;
  int left, top, width, height;
  const char* text;
};
constexpr PlacedText kNotes[] = {
    {0, 120, 120, 5760, 810,
     "The NIBP system uses one of the data channels of the IBP system.  This data channel is "
     "assigned in the Setup Screen available at program launch and is not changed during a "
     "study."},
    {9, 120, 1020, 1500, Row, "BP Channel"},
    {1, 120, 1380, 5760, 810,
     "Timer seconds are entered directly on the display.  The range is 5-99 seconds.  Key "
     "Enter on the keyboard to accept a new value, or ESC to cancel an entry."},
    {2, 120, 2280, 1500, Row, "Volume (ul)"},
    {3, 3000, 2280, 1500, Row, "Flow (ml/min)"},
    {4, 120, 2640, 1500, Row, "Fennic Rev."},
    {5, 3000, 2640, 1500, Row, "Orlo Rev."},
    {6, 120, 3060, 5760, 810,
     "If NIBP System Temperature data are selected below, the temperatures are placed on the "
     "next available FO Temp channels."},
};
// The values with their design texts.
constexpr PlacedText kInfoLabels[] = {
    {6, 1680, 1020, 600, Row, "0"},
    {0, 1680, 2280, 900, Row, "0"},
    {1, 4560, 2280, 900, Row, "0"},
    {2, 1680, 2640, 900, Row, "0"},
    {3, 4560, 2640, 900, Row, "0"},
    {7, 1860, 3960, 840, Row, "- -"},
    {4, 2760, 3960, 3120, Row, "Not Available"},
    {8, 1860, 4320, 840, Row, "- -"},
    {5, 2760, 4320, 3120, Row, "Not Available"},
};
const char* const kCheckCaptions[] = {"Pad Temp", "Animal Temp"};

} // namespace

FormSetNIBP::FormSetNIBP(MonitorState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state), logic_(state, *this) {
  setObjectName(N::FormSetNIBP);
  setWindowTitle(QStringLiteral("NIBP Settings and Additional Info"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());
  SetFormColours(this, Bgr::Black, FormColour);

  for (const PlacedText& t : kNotes)
    MakeLabel(this, IndexedName(N::LabelSetNIBP, t.index), t.left, t.top, t.width, t.height,
              QString::fromLatin1(t.text))
        ->setWordWrap(true);
  QFont bold = font();
  bold.setBold(true);
  bold.setPointSizeF(9.75);
  for (const PlacedText& t : kInfoLabels) {
    QLabel* l = MakeLabel(this, IndexedName(N::LabelNIBPinfo, t.index), t.left, t.top, t.width,
                          t.height, QString::fromLatin1(t.text));
    l->setFont(bold);
    // Stored by the control's number because the table runs in another order: its first entry is
    // label 6. The entries cover 0 to 8 once each, so no pointer stays null for Load or SetInfo.
    LabelNIBPinfo[t.index] = l;
  }
  for (int i = 0; i < 2; ++i) {
    // Box 0 stands at 3960 and box 1 at 3960 + 360 = 4320, level with value labels 7 and 4, then 8
    // and 5.
    ckNIBPT[i] = MakeCaptioned<QCheckBox>(this, IndexedName(N::ckNIBPT, i), 120, 3960 + i * 360,
                                          1680, Row, QString::fromLatin1(kCheckCaptions[i]));
    // toggled: the program's own check marks run the handler too, which ignores them while
    // the window is hidden.
    connect(ckNIBPT[i], &QCheckBox::toggled, this,
            [this, i](bool checked) { logic_.CheckClicked(i, checked); });
  }
}

FormSetNIBP::~FormSetNIBP() = default;

void FormSetNIBP::BringToFront() {
  raise();
  activateWindow();
}

// The logic can check a box but has no call to uncheck one, so a setting that has become false
// shows as unchecked only through this reset. While the window is hidden, the toggles raised here
// leave the settings alone.
void FormSetNIBP::Load() {
  for (QCheckBox* box : ckNIBPT)
    box->setChecked(false);
  for (const PlacedText& t : kInfoLabels)
    LabelNIBPinfo[t.index]->setText(QString::fromLatin1(t.text));
  loaded_ = true;
}

void FormSetNIBP::FSNinit() {
  if (!loaded_) Load();
  logic_.FSNinit();
}

void FormSetNIBP::closeEvent(QCloseEvent* event) {
  event->accept();
  loaded_ = false;
  state_.session.MainToBack = true;
}

void FormSetNIBP::SetInfo(int index, const QString& text) {
  if (index >= 0 && index < kInfo) LabelNIBPinfo[index]->setText(text);
}

void FormSetNIBP::Check(int index) {
  // A box that is already checked raises no toggle, so repeating the call runs no handler.
  if (index >= 0 && index < 2) ckNIBPT[index]->setChecked(true);
}

bool FormSetNIBP::Checked(int index) const {
  return index >= 0 && index < 2 && ckNIBPT[index]->isChecked();
}
