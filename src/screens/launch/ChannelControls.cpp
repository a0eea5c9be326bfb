#include "screens/launch/ChannelControls.h"

#include "base/Format.h"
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

template <class W>
W* Make(QWidget* parent, const QString& name, int left, int top, int width, int height = Line) {
  return MakePlaced<W>(parent, name, left, top, width, height);
}

template <class W>
W* Captioned(QWidget* parent, const QString& name, const QString& caption, int left, int top,
             int width, int height = Line - 45) {
  W* w = Make<W>(parent, name, left, top, width, height);
  w->setText(caption);
  return w;
}

void Caption(QWidget* parent, const QString& text, int left, int top, int width,
             int height = Line - 45) {
  auto* l = new QLabel(text, parent);
  PlaceTwips(l, left, top, width, height);
}

// The rows both channel panels share: title, units, scaling, zero, step, gains.
void CommonRows(QGroupBox* panel, Widgets& w, int textBox, int numBox,
                std::array<QRadioButton*, 2>& gains, QLatin1String gainName) {
  Caption(panel, QStringLiteral("Title/Name..."), 120, At(0), 2100);
  Caption(panel, QStringLiteral("Display Units Legend..."), 120, At(1), 2100);
  for (int k = 0; k < 2; ++k)
    w.txtEntry[static_cast<std::size_t>(textBox + k)] =
        Make<QLineEdit>(panel, IndexedName(txtEntry, textBox + k), 2400, At(k), 1500);
  const auto num = [&](int k, int left, int row) {
    w.numEntry[static_cast<std::size_t>(numBox + k)] =
        Make<QLineEdit>(panel, IndexedName(numEntry, numBox + k), left, At(row), 600);
  };
  Caption(panel, QStringLiteral("Scaling..."), 120, At(2), 2100);
  num(0, 240, 3);
  Caption(panel, QStringLiteral("ADC counts per"), 900, At(3), 1500);
  num(1, 2400, 3);
  Caption(panel, QStringLiteral("Display Units"), 3060, At(3), 1320);
  Caption(panel, QStringLiteral("Zero Offset..."), 120, At(4), 2100);
  num(2, 240, 5);
  Caption(panel, QStringLiteral("ADC counts for zero (\"0\") display"), 900, At(5), 3480);
  Caption(panel, QStringLiteral("Range Adjust Step Size..."), 120, At(6), 2280);
  num(3, 2400, 6);
  Caption(panel, QStringLiteral("Front End Gain:"), 120, At(7), 2100);
  Caption(panel, QStringLiteral("Adjustable Gain Stage:"), 120, At(8), 2100);
  auto* group = new QButtonGroup(panel);
  for (int k = 0; k < 2; ++k) {
    gains[static_cast<std::size_t>(k)] = Captioned<QRadioButton>(
        panel, IndexedName(gainName, k), k == 0 ? QStringLiteral("x 10") : QStringLiteral("x 100"),
        2400 + 1020 * k, At(7), 960);
    group->addButton(gains[static_cast<std::size_t>(k)], k);
  }
}

template <std::size_t N>
QComboBox* GainList(QGroupBox* panel, QLatin1String name,
                    const std::array<LaunchEntries::GainItem, N>& items) {
  auto* list = Make<QComboBox>(panel, QLatin1String(name), 2400, At(8), 1500);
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
  w.FrameUserSource = Make<QGroupBox>(panel, FrameUserSource, 60, At(9), Width - 120);
  w.FrameUserSource->setFlat(true);
  Caption(w.FrameUserSource, QStringLiteral("Source:"), 60, 0, 900, Line);
  static const char* const sources[] = {"Analog Input", "Nuvar Sensor"};
  for (int k = 0; k < 2; ++k)
    w.OptionUserSource[static_cast<std::size_t>(k)] =
        Captioned<QRadioButton>(w.FrameUserSource, IndexedName(OptionUserSource, k),
                                QLatin1String(sources[k]), 960 + 1680 * k, 0, 1620, Line);
  w.CheckUserHPfilt = Captioned<QCheckBox>(panel, CheckUserHPfilt,
                                           QStringLiteral("Hiigh Pass Filter"), 120, At(10), 2040);
  w.CheckUserLED = Captioned<QCheckBox>(panel, CheckUserLED, QStringLiteral("Output to Resp LED"),
                                        2280, At(10), 2100);
  w.CheckUserX2 = Captioned<QCheckBox>(
      panel, CheckUserX2, QStringLiteral("Use Final x(-2) Gain Stage"), 120, At(11), 4200);
}

void Connect(QObject* context, const Widgets& w, const Click& click) {
  const auto option = [&](QRadioButton* b, ChannelControl control, int index) {
    QObject::connect(b, &QRadioButton::toggled, context, [click, control, index](bool on) {
      if (on) click(control, index);
    });
  };
  const auto check = [&](QCheckBox* b, ChannelControl control) {
    QObject::connect(b, &QCheckBox::toggled, context,
                     [click, control](bool on) { click(control, on ? 1 : 0); });
  };
  const auto list = [&](QComboBox* b, ChannelControl control) {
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

void ChooseItemCode(QComboBox* list, int code) {
  for (int k = 0; k < list->count(); ++k)
    if (list->itemData(k).toInt() == code) list->setCurrentIndex(k);
}

void FillUserBP3Controls(const Widgets& w, const Settings& s) {
  w.OptionIBP3FrontEndGain[s.UserBP3Gain100 ? 1 : 0]->setChecked(true);
  ChooseItemCode(w.ComboIBP3G2, s.UserBP3GainCode);
}

void FillUserRespControls(const Widgets& w, const Settings& s) {
  w.OptionUserSource[s.UserRespSourceNuvar ? 1 : 0]->setChecked(true);
  SetChecked(w.CheckUserHPfilt, !s.UserRespHighPassOff);
  SetChecked(w.CheckUserLED, s.UserRespToLed);
  w.OptionUserFrontEndGain[s.UserRespGain100 ? 1 : 0]->setChecked(true);
  SetChecked(w.CheckUserX2, s.UserRespFinalX2);
  ChooseItemCode(w.ComboGainList, s.UserRespGainCode);
}

bool ShowCutStep(const Settings& s, int box, LaunchEntries::NumOutcome& out,
                 EntryLineEdit& stepBox) {
  if (!out.StepCut) return false;
  const QString step = SignedText(s.UserBP3Step);
  if (box == LaunchEntries::BP3StepBox)
    out.Box.text = step;
  else
    stepBox.Write(step);
  return true;
}

} // namespace ChannelPanels
