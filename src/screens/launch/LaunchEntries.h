#pragma once
// The launch screen's typed boxes and user channel controls without their widgets: what a
// committed number or text stores and what the box then shows, and what each front-end,
// display or gain control stores and sends. Every change marks the setup unsaved.
#include "platform/EntryScheme.h"

#include <QString>
#include <array>
#include <cstdint>

struct MonitorState;

namespace LaunchEntries {

// numEntry(0..8): user BP3 counts per, units per, zero, step; user resp counts per, units
// per, zero, step; the IBP calibration factor.
constexpr int NumEntries = 9;
constexpr int FactorBox = 8;
constexpr int BP3StepBox = 3;
// txtEntry(0..4): user BP3 title and units, user resp title and units, setup description.
constexpr int TextEntries = 5;
constexpr int DescriptionBox = 4;

// What a committed number box leaves.
struct NumOutcome {
  EntryResult Box; // what the committed box shows (Refused: the factor, in red)
  // The user BP3 limits cut UserBP3Step: the step box shows it again, with the error beep.
  bool StepCut = false;
};

// The screen whose boxes commit: the monitor screen holds the user resp units per and step
// to its own rules, and neither it nor the gain and front-end controls there touch the
// setup number.
enum class EntryScreen { Launch, Monitor };

// Stores numEntry(box) from the typed text (empty counts as 0; integers rounded half to
// even; each limit hit beeps) and recomputes the user BP3 limits after a user BP3 box. The
// user resp limits are the caller's: the monitor screen recomputes them after its boxes.
NumOutcome StoreNumEntry(MonitorState& state, EntryScreen screen, int box, const QString& typed);
// Stores the title or units of txtEntry(0..3); one equal to the stored text changes nothing
// and beeps.
EntryResult StoreTextEntry(MonitorState& state, int box, const QString& typed);

// Commits numEntry(box) on the launch screen. A refused factor stores nothing and keeps the
// setup number.
NumOutcome ApplyLaunchNumEntry(MonitorState& state, int box, const QString& typed);

// Commits txtEntry(box). Titles and units equal to the stored text change nothing and beep;
// the setup is marked unsaved either way.
EntryResult ApplyLaunchTextEntry(MonitorState& state, int box, const QString& typed);

// What an idle box shows: the plain integer, the factor as "0.000", the stored text. The
// description is refilled like the titles, so an edit left without Enter never stays on
// screen beside another description in force.
QString ShownNumEntry(const MonitorState& state, int box);
QString ShownTextEntry(const MonitorState& state, int box);

// Design-time limits of the boxes' lengths.
constexpr std::array<int, NumEntries> NumMaxLength = {4, 4, 4, 4, 4, 4, 4, 4, 5};
constexpr std::array<int, TextEntries> TextMaxLength = {8, 8, 8, 8, 24};

// A gain list's entry: its caption and the code it sends.
struct GainItem {
  const char* Caption;
  std::int16_t Code;
};
extern const std::array<GainItem, 10> IBP3GainItems; // ComboIBP3G2
extern const std::array<GainItem, 9> RespGainItems;  // ComboGainList

// The user channels' option, check and list controls, as their clicks store them.
enum class ChannelControl {
  OptionUserSource,       // value: the chosen index; 1 is the Nuvar sensor
  CheckUserHPfilt,        // value: checked
  CheckUserLED,           // value: checked
  OptionUserFrontEndGain, // value: the chosen index; 1 is x 100
  CheckUserX2,            // value: checked
  ComboGainList,          // value: the chosen item's code
  OptionSlowURespDisp,    // value: the chosen index; the layout is built again afterwards
  OptionIBP3FrontEndGain, // value: the chosen index; 1 is x 100
  ComboIBP3G2,            // value: the chosen item's code
};
// Stores the control's setting and rebuilds its command slot.
void StoreChannelControl(MonitorState& state, ChannelControl control, int value);
// StoreChannelControl, and the setup marked unsaved.
void ChannelControlClick(MonitorState& state, ChannelControl control, int value);

} // namespace LaunchEntries
