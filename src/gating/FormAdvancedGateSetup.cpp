/*
 * Builds the advanced gating dialog by hand, in twips, and ties its controls to logic_, which
 * holds the rules. A change by the user goes from a Qt signal to logic_. What logic_ wants shown
 * comes back through the private Show functions, which write to the same controls. Both sides
 * index rows by source number, which differs from the order on the screen. The constructor first
 * builds the controls and then binds the entry boxes, since binding needs each box to exist. The
 * button handlers lead to the other dialogs, or back to the simple setup when the settings allow
 * it.
 */
#include "gating/FormAdvancedGateSetup.h"

#include "gating/GateModel.h"
#include "gating/GatingNames.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/Place.h"
#include "screens/monitor/GatingChoice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Gating {

namespace {

// Twips of the form and its rows.
constexpr int FormWidth = 8160;
constexpr int FormHeight = 7440;
constexpr int FirstRowTop = 600;
constexpr int RowHeight = 330;
constexpr int ControlHeight = 285;
constexpr int SigLeft = 120;
constexpr int SigWidth = 1650; // "Capno. (or vent)" fits
constexpr int InvertLeft = 1800;
constexpr int DelayLeft = 2160;
constexpr int WidthLeft = 2940;
constexpr int EndLeft = 3720;
constexpr int BoxWidth = 720;
constexpr int EdgeLeft = 4740;
constexpr int BeginLeft = 5520;
constexpr int HoldLeft = 6000;
constexpr int EndCheckLeft = 6480;
constexpr int GCresetLeft = 6960;
constexpr int GCresetWidth = 1080;
constexpr int TickWidth = 255;
// Leaves room for the twelve sources and the "None" line, then a gap of 180: 600 + 13 * 330 + 180
// = 5070.
constexpr int BelowTop = FirstRowTop + 13 * RowHeight + 180;

// The rows from the top down.
constexpr std::array<int, kAdvancedRows> kRowOrder = {0, 1, 2, 3, 10, 4, 5, 6, 7, 8, 11, 9};
constexpr int kEcgWindowRow = 6;
constexpr int kZilraRow = 7;

// Indexed by source number, not by place on the screen: entry 10, "Pulse/PulseOx", appears on the
// fifth line because kRowOrder puts 10 after 3.
const char* const kSigCaptions[kAdvancedRows] = {
    "ECG",        "IBP 1",      "IBP 2",       "IBP 3 (User)", "Aux. Input",    "FiberOptic Aux",
    "ECG Window", "Zilra (tm)", "Respiration", "User (Resp)",  "Pulse/PulseOx", "Capno. (or vent)"};

// Searches kRowOrder for the place of a source. Source 10 is at place 4, so its top is 600 + 4 *
// 330 = 1920. An index that is not in the table, such as kNoneRow, falls through to the line below
// the last source, at 4560.
int RowTop(int row) {
  for (int p = 0; p < kAdvancedRows; ++p)
    if (kRowOrder[p] == row) return FirstRowTop + p * RowHeight;
  return FirstRowTop + kAdvancedRows * RowHeight; // the "None" options
}

// The boxes the dialog has but never shows: the ECG end delay and the ECG window's times.
bool HiddenBox(int box) {
  // Box 20 is row 0 in the end delay column; 6, 16 and 26 are the three columns of row 6. They are
  // still created and bound, so writing to them by number works as for the others.
  return box == 6 || box == 16 || box == 20 || box == 26;
}

// Selects or deselects an option of an exclusive group; only a selection runs a handler.
void SetSelected(QButtonGroup* group, QRadioButton* option, bool selected) {
  // Without a change there is nothing to do, and the group is not opened needlessly.
  if (option->isChecked() == selected) return;
  if (selected) {
    option->setChecked(true);
    return;
  }
  // Qt does not let the checked button of an exclusive group be unchecked directly, so the group
  // is opened for the moment of the change. Afterwards the group may have no selected option at
  // all. The toggled(false) that this emits is ignored by the handlers, which act only on true.
  group->setExclusive(false);
  option->setChecked(false);
  group->setExclusive(true);
}

} // namespace

// logic_ receives this form as its controls before any control exists, so nothing may be shown
// through it until the three build steps are done. entries_ beeps through context_, which is
// declared before it and therefore outlives it.
FormAdvancedGateSetup::FormAdvancedGateSetup(const GatingContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), entries_([this] { context_.Beep(); }),
      logic_(context.State, *this) {
  setObjectName(GatingNames::FormAdvancedGateSetup);
  setWindowTitle(QStringLiteral("Advanced Gating Setup Form"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  // Freezes the size that PlaceTwips has just set, so it has to follow that call.
  setFixedSize(size());

  // Beyond the width: it only takes the focus from the boxes.
  cmdDummy = MakeButton(this, GatingNames::cmdDummy, FormWidth + 600, 0, 900, ControlHeight,
                        QStringLiteral("Dummy"));
  cmdDummy->setFlat(true);
  // The order matters: BuildRows skips the gate count box, BuildBelow creates it inside its own
  // frame, and BindBoxes then goes through the whole boxEntry array without testing for null.
  BuildRows();
  BuildBelow();
  BindBoxes();
}

// Defined here because the header only declares EntryLineEdit, and destroying the unique_ptrs in
// boxes_ needs the complete type.
FormAdvancedGateSetup::~FormAdvancedGateSetup() = default;

void FormAdvancedGateSetup::BuildRows() {
  // Headings are two rows high and aligned to the bottom, so one-line and wrapped texts both end
  // at 570, which is 30 above the first row.
  const int headings = FirstRowTop - 2 * RowHeight;
  const auto heading = [this, headings](const char* text, int left, int width) {
    QLabel* l =
        MakeLabel(this, {}, left, headings, width, 2 * RowHeight - 30, QString::fromLatin1(text));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    l->setWordWrap(true);
  };
  heading("Signal Source", SigLeft, SigWidth);
  // Headings over tick columns start further left than the ticks and are wider, so that the text
  // is centred over them: 1680 + 480 / 2 = 1920, against a tick centre of about 1800 + 255 / 2 =
  // 1927.
  heading("Invert", InvertLeft - 120, 480);
  heading("Begin Delay", DelayLeft, BoxWidth);
  heading("Max. Width", WidthLeft, BoxWidth);
  heading("End Delay", EndLeft, BoxWidth);
  heading("Primary (edge)", EdgeLeft - 300, 840);
  heading("Begin", BeginLeft - 120, 480);
  heading("Hold", HoldLeft - 120, 480);
  heading("End", EndCheckLeft - 120, 480);

  // The frame reaches from 300 to 4980. It encloses the "None" line, which ends at 4845, and stops
  // short of the frames at BelowTop.
  auto* gcReset = MakeFrame(this, GatingNames::FrameGCreset, GCresetLeft, FirstRowTop - 300,
                            GCresetWidth, 13 * RowHeight + 390, QStringLiteral("GC Reset"));
  // The edge options and the reset options each need an explicit group, because SetSelected has to
  // switch exclusivity off and on again.
  edgeGroup_ = new QButtonGroup(this);
  gcResetGroup_ = new QButtonGroup(this);

  for (int row = 0; row < kAdvancedRows; ++row) {
    const int top = RowTop(row);
    const GateSource& source = Sources()[static_cast<std::size_t>(row)];
    cmdSig[row] = MakeButton(this, IndexedName(GatingNames::cmdSig, row), SigLeft, top - 15,
                             SigWidth, ControlHeight + 30, QString::fromLatin1(kSigCaptions[row]));
    connect(cmdSig[row], &QPushButton::clicked, this, [this, row] { cmdSigClick(row); });

    const auto tick = [this, top, row](QLatin1String name, int left) {
      return MakePlaced<QCheckBox>(this, IndexedName(name, row), left, top, TickWidth,
                                   ControlHeight);
    };
    CheckInvert[row] = tick(GatingNames::CheckInvert, InvertLeft);
    // A source without an invert setting keeps a hidden check box, so CheckInvert has no null
    // entry and ShowInvert needs no test.
    CheckInvert[row]->setVisible(source.invert != nullptr);
    connect(CheckInvert[row], &QCheckBox::toggled, this,
            [this, row](bool on) { logic_.InvertChanged(row, on); });
    CheckBegin[row] = tick(GatingNames::CheckBegin, BeginLeft);
    CheckHold[row] = tick(GatingNames::CheckHold, HoldLeft);
    CheckEnd[row] = tick(GatingNames::CheckEnd, EndCheckLeft);
    for (auto [box, column] : {std::pair{CheckBegin[row], AdvancedColumn::Begin},
                               std::pair{CheckHold[row], AdvancedColumn::Hold},
                               std::pair{CheckEnd[row], AdvancedColumn::End}})
      connect(box, &QCheckBox::toggled, this,
              [this, column, row](bool on) { logic_.CheckChanged(column, row, on); });
  }

  // Runs one step further than the sources: the last index is the "None" option, which is wider,
  // has a caption and stands further left.
  for (int index = 0; index <= kNoneRow; ++index) {
    const int top = RowTop(index);
    const bool none = index == kNoneRow;
    const QString caption = none ? QStringLiteral("None") : QString();
    OptionEdge[index] = MakeCaptioned<QRadioButton>(
        this, IndexedName(GatingNames::OptionEdge, index), none ? EdgeLeft - 300 : EdgeLeft, top,
        none ? 870 : TickWidth, ControlHeight, caption);
    // These options are children of the frame, so the frame's top is taken off: row 0 lies at 600
    // - 300 = 300 inside it.
    OptionGCrst[index] = MakeCaptioned<QRadioButton>(
        gcReset, IndexedName(GatingNames::OptionGCrst, index), none ? 120 : 420,
        top - (FirstRowTop - 300), none ? GCresetWidth - 180 : TickWidth, ControlHeight, caption);
    edgeGroup_->addButton(OptionEdge[index]);
    gcResetGroup_->addButton(OptionGCrst[index]);
    // "None" is selected at design, before its handler is connected.
    OptionEdge[index]->setChecked(none);
    OptionGCrst[index]->setChecked(none);
    // A new choice toggles two options, the old one off and the new one on. Acting only on true
    // reports the choice once, with the new index.
    connect(OptionEdge[index], &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) logic_.OptionSelected(AdvancedGroup::Edge, index);
    });
    connect(OptionGCrst[index], &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) logic_.OptionSelected(AdvancedGroup::GCReset, index);
    });
  }

  for (int box = 0; box < AdvancedGateLogic::kBoxes; ++box) {
    // The gate count box belongs to no source row; BuildBelow places it in the gate count frame.
    if (box == AdvancedGateLogic::kCountBox) continue;
    // Rows 0..9 hold boxes n, 10 + n and 20 + n; the pulse and capnograph rows 31..36.
    int row = box % 10;
    // The tens give the column and the units the row: box 23 is the end delay of row 3.
    int left = box < 10 ? DelayLeft : box < 20 ? WidthLeft : EndLeft;
    // Corrects the row and column just computed, since the tens rule does not fit these boxes.
    // Each row takes three numbers in turn: box 35 gives row 11 and (35 - 31) % 3 = 1, the width
    // column.
    if (box > 30) {
      row = box <= 33 ? 10 : 11;
      left = (box - 31) % 3 == 0 ? DelayLeft : (box - 31) % 3 == 1 ? WidthLeft : EndLeft;
    }
    boxEntry[box] = MakeBox(this, IndexedName(GatingNames::boxEntry, box), left, RowTop(row),
                            BoxWidth, ControlHeight, QStringLiteral("0"));
    boxEntry[box]->setVisible(!HiddenBox(box));
  }
}

void FormAdvancedGateSetup::BuildBelow() {
  auto* out = MakeFrame(this, GatingNames::FrameGateOut, SigLeft, BelowTop, 2640, 1440,
                        QStringLiteral("Gate Outputs"));
  OptionGateOn = MakeCaptioned<QRadioButton>(out, GatingNames::OptionGateOn, 120, 300, 900,
                                             ControlHeight, QStringLiteral("On"));
  OptionGateOff = MakeCaptioned<QRadioButton>(out, GatingNames::OptionGateOff, 1140, 300, 900,
                                              ControlHeight, QStringLiteral("Off"));
  // Selected before the handlers are connected further down, so this initial state does not reach
  // logic_.
  OptionGateOff->setChecked(true);
  CheckInvertGate = MakeCaptioned<QCheckBox>(out, GatingNames::CheckInvertGate, 120, 660, 2400,
                                             ControlHeight, QStringLiteral("Invert Gate Output"));
  CheckFOoutInvert = MakeCaptioned<QCheckBox>(out, GatingNames::CheckFOoutInvert, 120, 1020, 2400,
                                              ControlHeight, QStringLiteral("Invert FO Output"));

  auto* setup = MakeFrame(this, GatingNames::FrameGCsetup, 2880, BelowTop, 3480, 1440,
                          QStringLiteral("Gate Count Setup"));
  auto* onOff = MakeFrame(setup, GatingNames::FrameGConoff, 120, 240, 1740, 540, QString());
  OptionGCon = MakeCaptioned<QRadioButton>(onOff, GatingNames::OptionGCon, 120, 180, 720,
                                           ControlHeight, QStringLiteral("On"));
  OptionGCoff = MakeCaptioned<QRadioButton>(onOff, GatingNames::OptionGCoff, 900, 180, 720,
                                            ControlHeight, QStringLiteral("Off"));
  OptionGCoff->setChecked(true);
  boxEntry[AdvancedGateLogic::kCountBox] =
      MakeBox(setup, IndexedName(GatingNames::boxEntry, AdvancedGateLogic::kCountBox), 1980, 420,
              BoxWidth, ControlHeight, QStringLiteral("1"));
  MakeLabel(setup, {}, 2760, 450, 600, ControlHeight, QStringLiteral("Gates"));
  MakeLabel(setup, {}, 120, 840, 3240, ControlHeight,
            QStringLiteral("Reset When GC Reset Goes..."));
  OptionGCrstHi = MakeCaptioned<QRadioButton>(setup, GatingNames::OptionGCrstHi, 120, 1110, 900,
                                              ControlHeight, QStringLiteral("High"));
  OptionGCrstLo = MakeCaptioned<QRadioButton>(setup, GatingNames::OptionGCrstLo, 1140, 1110, 900,
                                              ControlHeight, QStringLiteral("Low"));
  OptionGCrstLo->setChecked(true);

  // Each pair is a group of its own: the counter's pair lies inside the frame of the reset
  // edge's pair, and auto-exclusive options would reach into a nested frame.
  for (auto [first, second] :
       {std::pair{OptionGateOn, OptionGateOff}, std::pair{OptionGCon, OptionGCoff},
        std::pair{OptionGCrstHi, OptionGCrstLo}}) {
    auto* group = new QButtonGroup(this);
    group->addButton(first);
    group->addButton(second);
  }
  // Each pair's first option: "On", "On", "High".
  for (auto [option, pair, first] : {std::tuple{OptionGateOn, AdvancedPair::GateOn, true},
                                     std::tuple{OptionGateOff, AdvancedPair::GateOn, false},
                                     std::tuple{OptionGCon, AdvancedPair::GateCountOn, true},
                                     std::tuple{OptionGCoff, AdvancedPair::GateCountOn, false},
                                     std::tuple{OptionGCrstHi, AdvancedPair::GCResetHigh, true},
                                     std::tuple{OptionGCrstLo, AdvancedPair::GCResetHigh, false}})
    connect(option, &QRadioButton::toggled, this, [this, pair, first](bool on) {
      // Both options of a pair emit toggled when the choice moves; only the one switched on
      // reports, so PairSelected runs once with the value that now holds.
      if (on) logic_.PairSelected(pair, first);
    });
  connect(CheckInvertGate, &QCheckBox::toggled, this,
          [this](bool on) { logic_.GateOutInvertChanged(on); });
  connect(CheckFOoutInvert, &QCheckBox::toggled, this,
          [this](bool on) { logic_.FOOutInvertChanged(on); });

  // The frames end at 5070 + 1440 = 6510. The buttons start at 6630 and end at 7080, inside the
  // form's height of 7440.
  const int buttons = BelowTop + 1560;
  cmdSimpleRst = MakeButton(this, GatingNames::cmdSimpleRst, SigLeft, buttons, 3840, 450,
                            QStringLiteral("Reset to Closest Non-Advanced Setup"));
  cmdSimpleReturn = MakeButton(this, GatingNames::cmdSimpleReturn, 4080, buttons, 3840, 450,
                               QStringLiteral("Return to Simple Setup Form"));
  connect(cmdSimpleRst, &QPushButton::clicked, this, [this] { cmdSimpleRstClick(); });
  connect(cmdSimpleReturn, &QPushButton::clicked, this, [this] { cmdSimpleReturnClick(); });
}

// Gives each box its entry rules. Typed text goes to logic_.Apply with the box number, and the
// shown rule reads the current value back from logic_.
void FormAdvancedGateSetup::BindBoxes() {
  for (int box = 0; box < AdvancedGateLogic::kBoxes; ++box) {
    EntryRules r;
    r.takes = EntryRules::Digit;
    r.apply = [this, box](const QString& typed) { return logic_.Apply(box, typed); };
    if (box == AdvancedGateLogic::kCountBox) {
      // Asking for the count's text also sets the On/Off pair from the setting, so the number and
      // the pair are brought into line together.
      r.shown = [this] {
        ShowPair(AdvancedPair::GateCountOn, context_.State.settings.GateCountOn);
        return logic_.Shown(AdvancedGateLogic::kCountBox).value_or(QString());
      };
    } else if (logic_.Shown(box)) {
      // Whether a box gets a shown rule is decided once, here, by whether logic_ has a value for
      // it while the form is being built. A box without one keeps the rule empty.
      r.shown = [this, box] { return logic_.Shown(box).value_or(QString()); };
    }
    boxes_.push_back(std::make_unique<EntryLineEdit>(boxEntry[box], entries_, std::move(r)));
    // The raw pointer stays valid while boxes_ grows, because the vector moves the unique_ptrs and
    // not the objects they own. ShowBox depends on this table being filled.
    boxOf_[box] = boxes_.back().get();
    boxEntry[box]->setAlignment(Qt::AlignCenter);
    boxEntry[box]->installEventFilter(this);
  }
}

// Turns the watched object back into a box number and tells logic_ which box took the focus. The
// event is only observed and goes on to the box. Any focus reason counts here, including a return
// from another window.
bool FormAdvancedGateSetup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (int box = 0; box < AdvancedGateLogic::kBoxes; ++box)
      if (watched == boxEntry[box]) logic_.BoxFocused(box);
  }
  return QWidget::eventFilter(watched, event);
}

void FormAdvancedGateSetup::Form_Fill() {
  logic_.Form_Fill();
}

void FormAdvancedGateSetup::cmdSigClick(int row) {
  // The focus goes to the button beyond the right edge, so no entry box keeps it while other
  // dialogs open.
  cmdDummy->setFocus();
  switch (row) {
  // Only the ECG row opens two dialogs; the order of the cases follows source numbers, not the
  // screen.
  case 0:
    context_.Reach(context_.Windows.Ewin, [](EwinDialog& d) { d.EWinZilraAdvanced(); });
    context_.Reach(context_.Windows.Rdetect, [](RdetectDialog& d) { d.Show(); });
    break;
  case kEcgWindowRow:
    context_.Reach(context_.Windows.Ewin, [](EwinDialog& d) { d.Show(); });
    break;
  case kZilraRow:
    ZilraClick();
    break;
  case 8:
  case 9:
    context_.AutoTrack.ShowAutoTrack();
    break;
  case 10:
    context_.Reach(context_.Windows.Pox, [](PoxDialog& d) { d.ShowIt(); });
    break;
  case AdvancedGateLogic::kCapnoRow:
    // The swap comes first, so that SetUpCV runs with the new choice already made.
    logic_.SwapCapnoVent();
    context_.Screen.SetUpCV();
    break;
  // The pressure and auxiliary input rows have no dialog of their own; for them only the focus and
  // the monitor screen move.
  default:
    break;
  }
  context_.Screen.SendMonitorToBack();
}

// Shared by the Zilra row and by a refused return to the simple setup. Sending the monitor screen
// back is left to the caller.
void FormAdvancedGateSetup::ZilraClick() {
  context_.Reach(context_.Windows.Ewin, [](EwinDialog& d) {
    d.EWinZilraAdvanced();
    d.Show();
  });
  context_.AutoTrack.ShowAutoTrack();
}

void FormAdvancedGateSetup::cmdSimpleReturnClick() {
  cmdDummy->setFocus();
  const Settings& s = context_.State.settings;
  // Settings that the simple form cannot represent keep this dialog open. With EwinZilraMode 2 the
  // user hears the beep and also gets the dialogs to change it; with 0 or 1 there is only the
  // beep.
  if (!IsSimple(s)) {
    context_.Beep();
    // The simple setup cannot show the ECG window's Zilra input: its dialog opens to change it.
    if (s.EwinZilraMode > 1) {
      ZilraClick();
      context_.Screen.SendMonitorToBack();
    }
    return;
  }
  context_.Reach(context_.Windows.Ewin, [](EwinDialog& d) { d.EWinZilraSimple(); });
  // Hidden before the simple dialog is filled and shown, so the two forms do not stand side by
  // side. Closing comes last, when nothing more is needed from this form.
  hide();
  context_.Reach(context_.Windows.SimpleGate, [](GateSetupDialog& d) {
    d.Form_Fill();
    d.Show();
  });
  close();
}

void FormAdvancedGateSetup::cmdSimpleRstClick() {
  cmdDummy->setFocus();
  // The settings are reset first. The test of EwinZilraMode below therefore sees what the reset
  // left, and Form_Fill then brings the controls up to date.
  logic_.SimpleReset();
  context_.Reach(context_.Windows.Ewin, [this](EwinDialog& d) {
    d.Show();
    if (context_.State.settings.EwinZilraMode == 2) d.SelectEwinZilra(0);
  });
  logic_.Form_Fill();
  // The module holds the whole reset setup at once, not only after the next second's 0x97.
  logic_.SendMasksAndOptions();
}

void FormAdvancedGateSetup::ShowCheck(AdvancedColumn column, int row, bool checked) {
  auto& boxes = column == AdvancedColumn::Begin  ? CheckBegin
                : column == AdvancedColumn::Hold ? CheckHold
                                                 : CheckEnd;
  // A write that changes the box emits toggled and so comes back to logic_.CheckChanged; writing
  // the state it already has emits nothing. The same holds for the invert boxes below.
  boxes[row]->setChecked(checked);
}

void FormAdvancedGateSetup::ShowInvert(int row, bool checked) {
  CheckInvert[row]->setChecked(checked);
}

void FormAdvancedGateSetup::ShowOutputInverts(bool gate, bool fiberOptic) {
  CheckInvertGate->setChecked(gate);
  CheckFOoutInvert->setChecked(fiberOptic);
}

// Goes through SetSelected because logic_ may also ask for an option to be deselected, which a
// plain setChecked(false) cannot do in an exclusive group.
void FormAdvancedGateSetup::ShowOption(AdvancedGroup group, int index, bool selected) {
  if (group == AdvancedGroup::Edge)
    SetSelected(edgeGroup_, OptionEdge[index], selected);
  else
    SetSelected(gcResetGroup_, OptionGCrst[index], selected);
}

// Checks one option and leaves it to the pair's group to clear the other. If the choice changes,
// PairSelected runs as it would after a click.
void FormAdvancedGateSetup::ShowPair(AdvancedPair pair, bool first) {
  switch (pair) {
  case AdvancedPair::GateOn:
    (first ? OptionGateOn : OptionGateOff)->setChecked(true);
    break;
  case AdvancedPair::GateCountOn:
    (first ? OptionGCon : OptionGCoff)->setChecked(true);
    break;
  case AdvancedPair::GCResetHigh:
    (first ? OptionGCrstHi : OptionGCrstLo)->setChecked(true);
    break;
  }
}

// Valid only after BindBoxes and for box numbers below kBoxes; neither is checked here.
void FormAdvancedGateSetup::ShowBox(int box, const QString& text) {
  boxOf_[box]->Write(text);
}

void FormAdvancedGateSetup::ShowCapnoCaption(const QString& caption) {
  cmdSig[AdvancedGateLogic::kCapnoRow]->setText(caption);
}

} // namespace Gating
