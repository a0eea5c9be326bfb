#pragma once
// The user channels' setup panels as both screens build them: the title, units, scaling,
// zero, step and gain rows, the user resp front-end controls, their clicks as the settings
// they store, and their filling from the settings.
#include "screens/launch/LaunchEntries.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;
struct Settings;

class EntryLineEdit;

namespace ChannelPanels {

// One row of a panel, twips: the first row's top and the row height.
constexpr int First = 300;
constexpr int Line = 330;
constexpr int Width = 4440;
constexpr int At(int row) {
  return First + Line * row;
}
// The heights of the two panels' common parts: the user BP3 panel whole, the user resp
// panel down to its front-end check boxes.
constexpr int BP3Height = At(9) + 60;
constexpr int RespRows = 12;

struct Widgets {
  std::array<QLineEdit*, 4> txtEntry{}; // titles and units
  std::array<QLineEdit*, 8> numEntry{}; // scalings, zeros and steps
  std::array<QRadioButton*, 2> OptionIBP3FrontEndGain{};
  QComboBox* ComboIBP3G2 = nullptr;
  QGroupBox* FrameUserSource = nullptr;
  std::array<QRadioButton*, 2> OptionUserSource{};
  QCheckBox* CheckUserHPfilt = nullptr;
  QCheckBox* CheckUserLED = nullptr;
  std::array<QRadioButton*, 2> OptionUserFrontEndGain{};
  QComboBox* ComboGainList = nullptr;
  QCheckBox* CheckUserX2 = nullptr;
};

// The rows into the panels (group boxes of the caption's title), each control named as in
// both screens ("numEntry(4)").
void BuildUserBP3Panel(QGroupBox* panel, Widgets& w);
void BuildUserRespPanel(QGroupBox* panel, Widgets& w);

// Each option, check and list click as the control and its value (LaunchEntries'
// ChannelControl); an option reports only when it is chosen, a list its item's code.
using Click = std::function<void(LaunchEntries::ChannelControl, int value)>;
void Connect(QObject* context, const Widgets& w, const Click& click);

// The controls from the settings (the clicks run: the caller mutes them).
void FillUserBP3Controls(const Widgets& w, const Settings& s);
void FillUserRespControls(const Widgets& w, const Settings& s);
// Chooses each entry whose item code is `code`, first to last: the last match wins, and with
// none the choice stays.
void ChooseItemCode(QComboBox* list, int code);

// After a commit that cut the user BP3 step: the step shown again, by the committed box when
// it is the step box, else written into stepBox. True when it was cut (the caller beeps).
bool ShowCutStep(const Settings& s, int box, LaunchEntries::NumOutcome& out,
                 EntryLineEdit& stepBox);

} // namespace ChannelPanels
