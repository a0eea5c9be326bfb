/*
 * Builds the controls of two channel panels, reports their changes through one callback and fills
 * them from the settings. The builders store the control pointers in Widgets, which Connect and
 * the fill functions then use, so both panels have to be built before Connect. Qt's change signals
 * also fire when code changes a control, so filling after Connect calls the callback too.
 */
#include "screens/launch/ChannelControls.h"

#include "base/Format.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/Place.h"
#include "screens/launch/ChannelNames.h"
#include "state/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace ChannelNames;

namespace ChannelPanels {

using LaunchEntries::ChannelControl;

namespace {

// The rows both channel panels share: title, units, scaling, zero, step, gains.
void CommonRows(QGroupBox* panel, Widgets& w, int textBox, int numBox,
                std::array<QRadioButton*, 2>& gains, QLatin1String gainName) {
  MakeLabel(panel, {}, 120, At(0), 2100, Line - 45, QStringLiteral("Title/Name..."));
  MakeLabel(panel, {}, 120, At(1), 2100, Line - 45, QStringLiteral("Display Units Legend..."));
  // The base index keeps the panels apart in the shared arrays: the IBP3 panel passes 0 and gets
  // txtEntry(0) and (1), the user channel passes 2 and gets (2) and (3).
  for (int k = 0; k < 2; ++k)
    w.txtEntry[static_cast<std::size_t>(textBox + k)] =
        MakePlaced<QLineEdit>(panel, IndexedName(txtEntry, textBox + k), 2400, At(k), 1500, Line);
  // Here k counts from numBox. With numBox 4 the four calls below make numEntry(4) to numEntry(7);
  // with 0 they make (0) to (3).
  const auto num = [&](int k, int left, int row) {
    w.numEntry[static_cast<std::size_t>(numBox + k)] =
        MakePlaced<QLineEdit>(panel, IndexedName(numEntry, numBox + k), left, At(row), 600, Line);
  };
  MakeLabel(panel, {}, 120, At(2), 2100, Line - 45, QStringLiteral("Scaling..."));
  num(0, 240, 3);
  MakeLabel(panel, {}, 900, At(3), 1500, Line - 45, QStringLiteral("ADC counts per"));
  num(1, 2400, 3);
  MakeLabel(panel, {}, 3060, At(3), 1320, Line - 45, QStringLiteral("Display Units"));
  MakeLabel(panel, {}, 120, At(4), 2100, Line - 45, QStringLiteral("Zero Offset..."));
  num(2, 240, 5);
  MakeLabel(panel, {}, 900, At(5), 3480, Line - 45,
            QStringLiteral("ADC counts for zero (\"0\") display"));
  MakeLabel(panel, {}, 120, At(6), 2280, Line - 45, QStringLiteral("Range Adjust Step Size..."));
  num(3, 2400, 6);
  MakeLabel(panel, {}, 120, At(7), 2100, Line - 45, QStringLiteral("Front End Gain:"));
  MakeLabel(panel, {}, 120, At(8), 2100, Line - 45, QStringLiteral("Adjustable Gain Stage:"));
  // The group makes the two gain buttons exclusive, and the panel owns it. The button's id is its
  // index, 0 for x 10 and 1 for x 100.
  auto* group = new QButtonGroup(panel);
  for (int k = 0; k < 2; ++k) {
    gains[static_cast<std::size_t>(k)] = MakeCaptioned<QRadioButton>(
        panel, IndexedName(gainName, k), 2400 + 1020 * k, At(7), 960, Line - 45,
        k == 0 ? QStringLiteral("x 10") : QStringLiteral("x 100"));
    group->addButton(gains[static_cast<std::size_t>(k)], k);
  }
}

// Each item carries its gain code as data, so the rest of the code works with codes and the order
// of the rows can change without altering what is stored.
template <std::size_t N>
QComboBox* GainList(QGroupBox* panel, QLatin1String name,
                    const std::array<LaunchEntries::GainItem, N>& items) {
  auto* list = MakePlaced<QComboBox>(panel, QLatin1String(name), 2400, At(8), 1500, Line);
  for (const auto& item : items)
    list->addItem(QLatin1String(item.Caption), static_cast<int>(item.Code));
  return list;
}

void SetChecked(QAbstractButton* b, bool on) {
  if (b->isChecked() != on) b->setChecked(on);
}

} // namespace

void BuildUserBP3Panel(QGroupBox* panel, Widgets& w) {
  CommonRows(panel, w, 0, 0, w.OptionIBP3FrontEndGain, OptionIBP3FrontEndGain);
  w.ComboIBP3G2 = GainList(panel, ComboIBP3G2, LaunchEntries::IBP3GainItems);
}

void BuildUserRespPanel(QGroupBox* panel, Widgets& w) {
  CommonRows(panel, w, 2, 4, w.OptionUserFrontEndGain, OptionUserFrontEndGain);
  w.ComboGainList = GainList(panel, ComboGainList, LaunchEntries::RespGainItems);
  // The source buttons get no button group. Qt makes radio buttons with the same parent exclusive,
  // and this frame as parent keeps them apart from the gain buttons.
  w.FrameUserSource = MakePlaced<QGroupBox>(panel, FrameUserSource, 60, At(9), Width - 120, Line);
  w.FrameUserSource->setFlat(true);
  MakeLabel(w.FrameUserSource, {}, 60, 0, 900, Line, QStringLiteral("Source:"));
  static const char* const sources[] = {"Analog Input", "Nuvar Sensor"};
  for (int k = 0; k < 2; ++k)
    w.OptionUserSource[static_cast<std::size_t>(k)] =
        MakeCaptioned<QRadioButton>(w.FrameUserSource, IndexedName(OptionUserSource, k),
                                    960 + 1680 * k, 0, 1620, Line, QLatin1String(sources[k]));
  w.CheckUserHPfilt = MakeCaptioned<QCheckBox>(panel, CheckUserHPfilt, 120, At(10), 2040, Line - 45,
                                               QStringLiteral("Hiigh Pass Filter"));
  w.CheckUserLED = MakeCaptioned<QCheckBox>(panel, CheckUserLED, 2280, At(10), 2100, Line - 45,
                                            QStringLiteral("Output to Resp LED"));
  w.CheckUserX2 = MakeCaptioned<QCheckBox>(panel, CheckUserX2, 120, At(11), 4200, Line - 45,
                                           QStringLiteral("Use Final x(-2) Gain Stage"));
}

// Each connection holds its own copy of click and ends when context is destroyed, so the caller
// need not keep click or w alive. The helper lambdas capture by reference, but run only within
// this call.
void Connect(QObject* context, const Widgets& w, const Click& click) {
  const auto option = [&](QRadioButton* b, ChannelControl control, int index) {
    // A change of choice toggles two buttons. Going from x 10 to x 100, button 0 goes off silently
    // and button 1 reports index 1, so the callback runs once.
    QObject::connect(b, &QRadioButton::toggled, context, [click, control, index](bool on) {
      if (on) click(control, index);
    });
  };
  // Unlike an option, a check box reports both directions, as 1 or 0.
  const auto check = [&](QCheckBox* b, ChannelControl control) {
    QObject::connect(b, &QCheckBox::toggled, context,
                     [click, control](bool on) { click(control, on ? 1 : 0); });
  };
  const auto list = [&](QComboBox* b, ChannelControl control) {
    // Index -1 means that nothing is selected, as after the list is cleared, and is not reported.
    // Otherwise the item's code is passed, not its row.
    QObject::connect(b, &QComboBox::currentIndexChanged, context, [click, b, control](int index) {
      if (index >= 0) click(control, b->itemData(index).toInt());
    });
  };
  for (int k = 0; k < 2; ++k) {
    const auto i = static_cast<std::size_t>(k);
    option(w.OptionUserSource[i], ChannelControl::OptionUserSource, k);
    option(w.OptionUserFrontEndGain[i], ChannelControl::OptionUserFrontEndGain, k);
    option(w.OptionIBP3FrontEndGain[i], ChannelControl::OptionIBP3FrontEndGain, k);
  }
  check(w.CheckUserHPfilt, ChannelControl::CheckUserHPfilt);
  check(w.CheckUserLED, ChannelControl::CheckUserLED);
  check(w.CheckUserX2, ChannelControl::CheckUserX2);
  list(w.ComboGainList, ChannelControl::ComboGainList);
  list(w.ComboIBP3G2, ChannelControl::ComboIBP3G2);
}

// A code that is not in the list leaves the selection as it was. The loop does not stop at a
// match, so with duplicate codes the last row wins.
void ChooseItemCode(QComboBox* list, int code) {
  for (int k = 0; k < list->count(); ++k)
    if (list->itemData(k).toInt() == code) list->setCurrentIndex(k);
}

// Only the wanted button is checked; its group unchecks the other. An exclusive group would not
// let its checked button be switched off directly.
void FillUserBP3Controls(const Widgets& w, const Settings& s) {
  w.OptionIBP3FrontEndGain[s.UserBP3Gain100 ? 1 : 0]->setChecked(true);
  ChooseItemCode(w.ComboIBP3G2, s.UserBP3GainCode);
}

void FillUserRespControls(const Widgets& w, const Settings& s) {
  w.OptionUserSource[s.UserRespSourceNuvar ? 1 : 0]->setChecked(true);
  // The setting is the reverse of the box: UserRespHighPassOff false shows the filter as checked.
  SetChecked(w.CheckUserHPfilt, !s.UserRespHighPassOff);
  SetChecked(w.CheckUserLED, s.UserRespToLed);
  w.OptionUserFrontEndGain[s.UserRespGain100 ? 1 : 0]->setChecked(true);
  SetChecked(w.CheckUserX2, s.UserRespFinalX2);
  ChooseItemCode(w.ComboGainList, s.UserRespGainCode);
}

// Shows the step from the settings after an entry has cut it, so s has to hold the cut value by
// now. Returns false and changes nothing when there was no cut.
bool ShowCutStep(const Settings& s, int box, LaunchEntries::NumOutcome& out,
                 EntryLineEdit& stepBox) {
  if (!out.StepCut) return false;
  // When the entry was made in the step box itself, the text goes back through the outcome; for an
  // entry in another box it is written to stepBox directly.
  const QString step = SignedText(s.UserBP3Step);
  if (box == LaunchEntries::BP3StepBox)
    out.Box.text = step;
  else
    stepBox.Write(step);
  return true;
}

} // namespace ChannelPanels
