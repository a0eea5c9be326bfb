/*
 * Turns the operator's button presses and typed numbers into numbered command values queued on
 * BedLink, and shows the value really used. BoxChange only keeps the raw text; Send later parses,
 * rounds and limits it, writes it back to the box and queues it. The mode buttons and the tail
 * exponent share one packed word, command 0, which is rebuilt from the member fields after a
 * change. The flow limits and totals depend on the values in link_.BedCmdValue, not on unsent text
 * in the boxes.
 */
#include "waterbed/BedCommands.h"

#include "base/Format.h"
#include "platform/widgets/Place.h"
#include "waterbed/BedLink.h"
#include "waterbed/WaterBedFrame.h"

#include <algorithm>

namespace {
// Rows are found by position: row i serves button i + 6 and command i + 1, so none can be inserted
// or moved on its own.
struct Limits {
  int command;
  double low, high;
};
// Send buttons 6..20 (index = button - 6); 7, 8, 9 and 12 have rules of their own.
constexpr Limits kLimits[] = {
    {1, 0, 12600}, {2, 0, 0},         {3, 0, 4095},      {4, 0, 0},     {5, 0, 1024},
    {6, 0, 16383}, {7, 1, 240},       {8, 0, 9500},      {9, 0, 1000},  {10, 8000, 32767},
    {11, 0, 1000}, {12, 8000, 32767}, {13, 1000, 32767}, {14, 0, 1000}, {15, 0, 32767},
};
} // namespace

// Keeps references only, so all five objects must outlive this one.
BedCommands::BedCommands(BedView& view, BedLink& link, BedSettings& settings,
                         BedManualState& manual, BedGraph& graph)
    : view_(view), link_(link), settings_(settings), manual_(manual), graph_(graph) {}

// The masks keep an oversized value from spilling into its neighbour; priority 9, for instance,
// becomes 1. Mode 5 with the PWM bits, priority 2 and exponent 2 gives 5 + 8 + 32 + 512 = 557.
int BedCommands::ModeWord(int modeBits, bool pwmBits, int priority, int tailExp) {
  return (modeBits & 7) | (pwmBits ? 8 : 0) | ((priority & 7) << 4) | ((tailExp & 7) << 8);
}

void BedCommands::BuildModeWord() {
  link_.Queue(0, ModeWord(BedModeBits, SendPwmBits, BedReplyPriority, FlowTailExp));
}

// Without exclusive, frames 2 and 3 do not hide each other, so both can be visible when both
// manual modes are on; frames 0 and 1 go in either case.
void BedCommands::ShowModeFrames(int shown, bool exclusive) {
  if (ServiceLayout != 2) return;
  for (int i = 0; i < 4; ++i) {
    if (i == shown)
      view_.SetVisible(IndexedName("ShapeVRDmode", i), true);
    else if (exclusive || i < 2)
      view_.SetVisible(IndexedName("ShapeVRDmode", i), false);
  }
}

void BedCommands::Mode(int button) {
  switch (button) {
  case 1:
    BedModeBits = 0;
    HeaterRunning = false;
    view_.SetText(IndexedName("cmdVRD", 5), QStringLiteral("Start Heater"));
    if (StopServoTimers) StopServoTimers();
    ShowModeFrames(0, true);
    break;
  case 2:
    BedModeBits = 1;
    HeaterRunning = true;
    view_.SetText(IndexedName("cmdVRD", 5), QStringLiteral("STOP Heater"));
    ShowModeFrames(1, true);
    break;
  case 3:
    // Starting from 0 also sets bit 0, giving 3; otherwise bit 1 is added to what is on. Button 4
    // does the same with bit 2, so pressing 3 and then 4 from off gives 3 and then 7.
    BedModeBits = BedModeBits == 0 ? 3 : (BedModeBits | 2);
    ShowModeFrames(2, false);
    break;
  case 4:
    BedModeBits = BedModeBits == 0 ? 5 : (BedModeBits | 4);
    ShowModeFrames(3, false);
    break;
  default:
    return;
  }
  BuildModeWord();
  ShowFlowTotals();
}

// Stores the limited text as well as showing it, so a second Send without typing starts from that
// value. The index is not checked; the callers pass 1 to 16.
void BedCommands::ShowBox(int i, const QString& text) {
  manual_.BoxText[static_cast<std::size_t>(i)] = text;
  view_.SetText(IndexedName("boxVRDset", i), text);
  view_.SetBackColour(IndexedName("boxVRDset", i), kBoxWhite);
}

void BedCommands::BoxChange(int i, const QString& text) {
  if (i < 0 || i > 16) return;
  manual_.BoxText[static_cast<std::size_t>(i)] = text;
  // Yellow marks a text that has not been sent; ShowBox turns the box white again.
  view_.SetBackColour(IndexedName("boxVRDset", i), kBoxYellow);
  if (i == 0) view_.SetVisible(IndexedName("cmdVRD", 0), true);
}

void BedCommands::Send(int button) {
  if (button < 6 || button > 21) return;
  const int box = button - 5;
  const double typed = LeadingNumber(manual_.BoxText[static_cast<std::size_t>(box)]);
  // The exponent has no command of its own and travels in the mode word. This branch must return
  // before the table lookup, because index 15 lies past its 15 rows.
  if (button == 21) {
    const int v = std::clamp(RoundHalfEven(typed), 0, 4);
    ShowBox(box, QString::number(v));
    FlowTailExp = static_cast<std::int16_t>(v);
    BuildModeWord();
    return;
  }
  const Limits& lim = kLimits[button - 6];
  auto& cmd = link_.BedCmdValue;
  if (button == 6) { // the temperature, sent as the thermistor's counts
    // The unit is 1/180 of the typed one: 36.5 becomes 6570, and the limit 12600 is 70.00. The box
    // shows the rounded value, the graph gets t itself and the link its conversion to counts.
    const int t = static_cast<int>(std::clamp<double>(RoundHalfEven(typed * 180.0), 0, 12600));
    ShowBox(box, FormatPicture(t / 180.0, "#0.00"));
    graph_.GraphAccumulate(kTcmd, static_cast<std::int16_t>(t));
    link_.Queue(1, T180ToCounts(static_cast<std::int16_t>(t)));
    return;
  }
  int v = RoundHalfEven(typed);
  switch (button) {
  case 7: // min flow: at least 4 below max flow
    // With a max of 1000, typing 998 gives 996. The floor of 0 is applied last and wins when the
    // max is below 4.
    v = std::max(std::min(v, cmd[3] - 4), 0);
    break;
  case 8: // max flow: at least 4 above min flow
    v = std::min(std::max(v, cmd[2] + 4), 4095);
    break;
  case 9:
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    v = std::clamp<int>(v, cmd[2], std::max<int>(cmd[2], cmd[3]));
    break;
  default:
    v = static_cast<int>(std::clamp<double>(v, lim.low, lim.high));
    break;
  }
  ShowBox(box, QString::number(v));
  if (button == 12) {
    // v counts tenths, so 25 is saved and reported as "2.5".
    const QString secs = FormatPicture(v / 10.0, "##0.0");
    settings_.WriteServo(1, secs);
    settings_.SavedServoText[1] = secs;
    if (settings_.ServoAccepted) settings_.ServoAccepted(1, secs);
    // v is at most 240, so it stays in the low byte, and the added 1536 or 1280, both multiples of
    // 256, changes only the high byte: 25 goes out as 1561 or 1305.
    link_.Queue(7, v + (manual_.Hz60 ? 1536 : 1280));
    settings_.SaveHzInterval();
    // Leaves before the general Queue call, which would queue command 7 again without the added
    // part.
    return;
  }
  link_.Queue(lim.command, v);
  if (button == 11) {
    view_.SetText(QStringLiteral("boxMonAddr"), QString::number(v));
    view_.SetBackColour(QStringLiteral("boxMonAddr"), kBoxWhite);
  }
  if (button >= 7 && button <= 9) ShowFlowTotals();
}

void BedCommands::MonitorSend(const QString& text) {
  // Uses the same command and box as Send button 11 but a narrower range: 5000 is cut to 1024 here
  // and passes unchanged there.
  const int v = static_cast<int>(std::clamp<double>(RoundHalfEven(LeadingNumber(text)), 0, 1024));
  ShowBox(6, QString::number(v));
  view_.SetText(QStringLiteral("boxMonAddr"), QString::number(v));
  view_.SetBackColour(QStringLiteral("boxMonAddr"), kBoxWhite);
  link_.Queue(6, v);
}

void BedCommands::SaveOrder() {
  link_.Queue(BedLink::kSaveOrder, kBedSaveGuard);
}

void BedCommands::ShowFlowTotals() {
  const int total = link_.BedCmdValue[2] + link_.BedCmdValue[3];
  view_.SetText(QStringLiteral("LabelTotalFlow"), QString::number(total));
  // With commands 2, 3 and 4 at 200, 800 and 300, the total is 1000 and the cold flow 700.
  view_.SetText(QStringLiteral("LabelColdFlow"), QString::number(total - link_.BedCmdValue[4]));
}
