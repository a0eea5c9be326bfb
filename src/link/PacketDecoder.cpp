/*
 * Turns a ten-byte module packet into current samples, input states, slow values and trend cells,
 * and drives the heart and lung symbols with their sounds. DecodePacket reads the status and phase
 * first, then the pressures and that phase's samples, and in phase 3 the slow item. A slow item is
 * compared with the last raw word of its ID and goes to NewItem or RepeatItem, both steered by one
 * 64-row table. The SlowValue array is shared with the once-a-second tick, which reads it and
 * writes item 45. Load supplies the starting values and sound paths, so it has to run before the
 * first packet.
 */
#include "link/PacketDecoder.h"

#include "base/Format.h"
#include "link/Alarms.h"
#include "link/DecoderHooks.h"
#include "link/ModuleCommands.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "platform/Sound.h"
#include "state/MonitorState.h"

#include <algorithm>
#include <array>

namespace {

// How a new slow item is stored; the repeat table follows from the same form.
enum class SlowForm : std::uint8_t {
  None,           // ID 0
  Value,          // the 14-bit value
  Pair,           // b8 the item, b9 a derived item; the trend keeps the raw pair
  PlethStrength,  // item 54: b8 AND 0x1F, the whole pair is derived item 74
  Composed,       // item 9: the ECG flags with the aux-input latches
  UserRespRate,   // item 44
  UserRespPeriod, // item 45
};

// What a changed item sets off besides being stored. RepeatItem does not look at this, so an
// unchanged item triggers nothing here.
enum class SlowAction : std::uint8_t {
  None,
  Alarm,
  BoxSwitch,
  NibpMarker,
  NibpMean,
  NibpPeriod,
  SysInfoLayout,
  PoxReply,
};

// The defaults describe a plain 14-bit value with no action, so an ID that MakeSlowTable does not
// mention still has a valid row.
struct SlowRow {
  SlowForm form = SlowForm::Value;
  std::int8_t derived = -1; // SlowValue index of a pair's b9
  SlowAction action = SlowAction::None;
};

// Built at compile time. The 64 rows match the six-bit ID that Packet::SlowId returns, so indexing
// by a received ID stays in range.
constexpr std::array<SlowRow, 64> MakeSlowTable() {
  std::array<SlowRow, 64> t{};
  t[0].form = SlowForm::None;
  struct PairItem {
    int id;
    int derived;
  };
  // Each entry is the item ID and the SlowValue index that takes its b9. For item 63 the -1 means
  // that b9 gets no index of its own and is kept only inside the raw pair in the trend.
  for (PairItem pi : {PairItem{1, 67},
                      {10, 68},
                      {12, 81},
                      {28, 69},
                      {34, 76},
                      {35, 70},
                      {42, 71},
                      {43, 72},
                      {48, 65},
                      {49, 73},
                      {55, 75},
                      {63, -1}}) {
    t[pi.id].form = SlowForm::Pair;
    t[pi.id].derived = static_cast<std::int8_t>(pi.derived);
  }
  t[54].form = SlowForm::PlethStrength;
  t[9].form = SlowForm::Composed;
  t[44].form = SlowForm::UserRespRate;
  t[45].form = SlowForm::UserRespPeriod;
  for (int id : {2, 5, 7, 30, 31, 32, 33, 46, 51, 52})
    t[id].action = SlowAction::Alarm;
  t[1].action = SlowAction::BoxSwitch;
  t[12].action = SlowAction::NibpMarker;
  // These IDs and those of NibpPeriod below have to agree with NibpMeanItem and NibpPeriodItem,
  // which compute the same numbers from the channel.
  for (int id : {15, 20, 25})
    t[id].action = SlowAction::NibpMean;
  for (int id : {17, 22, 27})
    t[id].action = SlowAction::NibpPeriod;
  t[49].action = SlowAction::SysInfoLayout;
  t[56].action = SlowAction::PoxReply;
  return t;
}

constexpr std::array<SlowRow, 64> SlowTable = MakeSlowTable();

// The NIBP channel's mean and period items; 0 when no (valid) channel is chosen.
int NibpMeanItem(int channel) {
  // Channels 1, 2 and 3 give items 15, 20 and 25; the period items below are two higher, 17, 22
  // and 27.
  return channel >= 1 && channel <= 3 ? 10 + 5 * channel : 0;
}
int NibpPeriodItem(int channel) {
  return channel >= 1 && channel <= 3 ? 12 + 5 * channel : 0;
}

const QString StdCaption =
    QStringLiteral("KOV PC Monitor") + QString(145, QLatin1Char(' ')) + QStringLiteral("Calvenor");
const QString LabCaption = QStringLiteral("KOV PC Monitor - Laboratory (Non-MRI) Version") +
                           QString(83, QLatin1Char(' ')) + QStringLiteral("Calvenor");

} // namespace

PacketDecoder::PacketDecoder(MonitorState& state, DecoderHooks& hooks, StatusMessages& messages,
                             Alarms& alarms, LinkServices& services, Sound& sound)
    : state_(state), hooks_(hooks), messages_(messages), alarms_(alarms), services_(services),
      sound_(sound) {}

// Samples start at -1 and both bad-data flags at true, so nothing looks like a received value
// before the first packet. LabSystem and StdBoxSeen are both false so that the first box report,
// of either kind, runs its full setup in BoxSwitch.
void PacketDecoder::Load(const QString& programFolder) {
  ECGSample = -1;
  StatusWord = 0;
  PacketPhase = 0;
  BadEData = BadRData = true;
  IBP1Sample = BP3Sample = -1;
  UserBP3Sample = 0;
  IBP2Sample = PlethSample = CO2Sample = ZilraSample = UserRespSample = MavoSample = -1;
  UserRespRunMax = UserRespMax2s = 0;
  SlowItemRaw = SlowItemValue = 0;
  AuxInputNow = FOAuxInputNow = false;
  AuxInputLatches = {};
  AEInputNow = AEInputPrev = false;
  ComposedECGFlags = 0;
  BeatIntervalCount = HeartSymbolCountdown = 0;
  BeatBitPrev = BeatMarker = BeatSoundPending = BreathSoundPending = false;
  ImageHeartFilledVisible = ImageLungFilledVisible = false;
  BeatSoundFile = programFolder + QStringLiteral("/KOVbeep.wav");
  BreathSoundFile = programFolder + QStringLiteral("/KOVrBeep.wav");
  LabSystem = StdBoxSeen = false;
  NibpMarkerPrev = 0;
  state_.slow.Load();
}

// Scales the reading about a fixed point of 90, so a raw 90 stays 90 under any ordinary factor.
// With a factor of 1.5, raw 190 becomes 100 x 1.5 + 90 = 240, while raw 0 becomes -135 + 90 = -45
// and is raised to 0. There is no upper clamp.
int PacketDecoder::Corrected(int raw) const {
  // Single precision: which results fall on a half, and so how they round, depends on it.
  const float scaled = static_cast<float>(raw - 90) * state_.settings.IBPCalFactor;
  float v = scaled + 90.0f;
  // Written as a negated comparison because NaN compares false with everything; a plain v < 0 test
  // would let it through to the rounding.
  if (!(v >= 0.0f)) v = 0.0f; // below 0 (or a broken factor)
  return RoundHalfEven(static_cast<double>(v));
}

// Inputs has to come first, since it sets the PacketPhase and StatusWord that everything after it
// depends on. In playback the two refresh-only modes leave early, and the fields further down then
// keep their previous values.
void PacketDecoder::DecodePacket(const ModulePacket& p) {
  const Settings& s = state_.settings;
  const SessionValues& session = state_.session;
  Inputs(p);

  const int pressureA = Corrected(Packet::PressureA(p));
  // Odd phases carry IBP2 and the pleth sample, even phases IBP1 and BP3. BP3 is kept twice:
  // uncorrected in UserBP3Sample and corrected in BP3Sample.
  if (PacketPhase & 1) {
    IBP2Sample = pressureA;
    PlethSample = p[6] & 0x7F;
  } else {
    IBP1Sample = pressureA;
    UserBP3Sample = Packet::Bp3(p);
    BP3Sample = Corrected(UserBP3Sample);
  }
  if (session.RetrocamMode && session.CardioRefreshOnly) return;

  switch (PacketPhase) {
  case 0:
    CO2Sample = Packet::Word14(p);
    break;
  case 1:
    // Removes the offset of the seven-bit sample, giving -63..64; MavoSample is treated the same
    // way.
    ZilraSample = (p[7] & 0x7F) - 63;
    UserRespSample = Packet::Word14(p);
    // Collects the peak between two latches: OneSecTick::UserRespMaximum copies it to
    // UserRespMax2s on odd record counts and sets it back to 0.
    UserRespRunMax = std::max(UserRespRunMax, UserRespSample);
    break;
  case 2:
    MavoSample = (p[8] & 0x7F) - 63;
    break;
  default:
    break;
  }
  if (session.RetrocamMode && session.RespRefreshOnly) return;

  // Phase 3 has no sample case in the switch above because its last bytes hold a slow item.
  // Handling it after the RespRefreshOnly return keeps slow values and trend cells untouched in
  // that mode.
  if (PacketPhase == 3) SlowItem(p);
  if (s.CardioGateWindow) BeatSymbol();
  if (s.RespGateWindow) BreathSymbol();
}

// Besides the plain fields, this marks in AuxInputLatches the level each aux input has now. A
// pulse shorter than the gap between two items 9 therefore survives until ComposeEcgFlags reports
// it. The revision tested here, SlowValue[68], is itself received, as b9 of slow item 10.
void PacketDecoder::Inputs(const ModulePacket& p) {
  const Settings& s = state_.settings;
  ECGSample = Packet::Ecg(p);
  StatusWord = Packet::Status(p);
  PacketPhase = Packet::Phase(p);
  BadEData = Packet::BadEData(p);
  BadRData = Packet::BadRData(p);

  // Before the Quomar revision 25 the inputs themselves sit where the gates are later.
  if (state_.slow.SlowValue[68] < 25) {
    AuxInputNow = (StatusWord & StatusBits::TTLAuxOld) != 0;
    FOAuxInputNow = (StatusWord & StatusBits::FOAuxOld) != 0;
  } else {
    AuxInputNow = (StatusWord & StatusBits::TTLAux) != 0;
    FOAuxInputNow = (StatusWord & StatusBits::FOAux) != 0;
  }
  (FOAuxInputNow ? AuxInputLatches.FOSeenSet : AuxInputLatches.FOSeenClear) = true;
  (AuxInputNow ? AuxInputLatches.TTLSeenSet : AuxInputLatches.TTLSeenClear) = true;

  // The previous input follows every live packet, so switching auto events on never
  // reports an edge that happened while they were off.
  if (!state_.session.RetrocamMode) {
    // AEsource 1 picks the FO input and any other value the TTL one; AEedge 1 means a falling
    // edge, any other value a rising one. Playback skips the whole block, so replayed packets
    // raise no auto events.
    AEInputNow = s.AEsource == 1 ? FOAuxInputNow : AuxInputNow;
    const bool edge = s.AEedge == 1 ? (AEInputPrev && !AEInputNow) : (!AEInputPrev && AEInputNow);
    if (s.AEenabled && edge) hooks_.Recording->AutoEvent();
    AEInputPrev = AEInputNow;
  }
}

// The raw word, b9 x 256 + b8, serves for the comparison and for pairs; the 14-bit value, b9 x 128
// + b8, for plain items. With b8 = 5 and b9 = 2 they are 517 and 261. Their maxima, 32639 and
// 16383, both fit the 16-bit cells.
void PacketDecoder::SlowItem(const ModulePacket& p) {
  SlowData& slow = state_.slow;
  const int id = Packet::SlowId(p);
  const int b8 = p[8] & 0x7F;
  const int b9 = p[9] & 0x7F;
  slow.CurrentSlowID = static_cast<std::int16_t>(id);
  SlowItemRaw = Packet::SlowRaw(p);
  SlowItemValue = Packet::Word14(p);
  // The item chosen by TestSlowID is handled as new at every arrival, so its stores and actions
  // run even when its word has not changed. A TestSlowID of 0 watches nothing.
  const bool watched = slow.TestSlowID != 0 && id == slow.TestSlowID;
  if (SlowItemRaw != slow.SlowRawWord[id] || watched) {
    slow.SlowRawWord[id] = static_cast<std::int16_t>(SlowItemRaw);
    NewItem(id, b8, b9);
  } else {
    RepeatItem(id, b9);
  }
}

// Stores first, then runs the row's action, because the NIBP steps read the item back from
// SlowValue. The None and Composed forms return before the action switch, so an action given to
// such a row would not run.
void PacketDecoder::NewItem(int id, int b8, int b9) {
  SlowData& slow = state_.slow;
  auto& sv = slow.SlowValue;
  const SlowRow& row = SlowTable[id];
  const auto value = static_cast<std::int16_t>(SlowItemValue);
  const auto raw = static_cast<std::int16_t>(SlowItemRaw);
  const int mode = state_.settings.UserRespSlowDisplay;
  switch (row.form) {
  case SlowForm::None:
    return;
  case SlowForm::Value:
    sv[id] = value;
    slow.Trend.Cell(id) = value;
    break;
  case SlowForm::Pair:
    if (row.action == SlowAction::BoxSwitch && b8 != 0) BoxSwitch(b9); // before the stores
    sv[id] = static_cast<std::int16_t>(b8);
    if (row.derived >= 0) sv[row.derived] = static_cast<std::int16_t>(b9);
    slow.Trend.Cell(id) = raw;
    break;
  case SlowForm::PlethStrength:
    sv[54] = static_cast<std::int16_t>(b8 & 0x1F);
    sv[74] = raw;
    slow.Trend.Cell(id) = raw;
    break;
  case SlowForm::Composed:
    ComposeEcgFlags(b9);
    return;
  case SlowForm::UserRespRate:
    // In mode 1 the live sample replaces the received rate both in SlowValue and in the trend.
    sv[44] = mode == 1 ? static_cast<std::int16_t>(UserRespSample) : value;
    slow.Trend.Cell(id) = sv[44];
    break;
  case SlowForm::UserRespPeriod:
    // In mode 2 SlowValue[45] is left alone here, because UserRespMaximum writes it while
    // UserRespWindow is set; storing the received period would overwrite that maximum.
    if (mode == 2) {
      // The display shows the tick's two-second maximum instead.
      slow.CurrentSlowID = 0;
      slow.Trend.Cell(id) = static_cast<std::int16_t>(UserRespMax2s);
    } else {
      sv[45] = value;
      slow.Trend.Cell(id) = value;
    }
    break;
  }

  switch (row.action) {
  case SlowAction::Alarm:
    alarms_.AlarmTests(id);
    break;
  case SlowAction::NibpMarker:
    NibpMarker(b9);
    break;
  case SlowAction::NibpMean:
    // The items of the other channels are stored as well, but only the chosen channel may refresh
    // the derived values 77 to 80.
    if (id == NibpMeanItem(state_.settings.NIBPChannel)) NibpFromMean();
    break;
  case SlowAction::NibpPeriod:
    if (id == NibpPeriodItem(state_.settings.NIBPChannel)) NibpFromPeriod();
    break;
  case SlowAction::SysInfoLayout:
    if (services_.SysInfo->SysInfoLoaded()) services_.SysInfo->LiskoorDunmel();
    break;
  case SlowAction::PoxReply:
    if (state_.settings.POXTestMode) services_.Pox->RxTic();
    break;
  case SlowAction::None:
  case SlowAction::BoxSwitch:
    break;
  }
}

// An unchanged item still has to be written to the trend, because the tick resets the row to its
// load values every second and would otherwise record the item as missing. CurrentSlowID is set to
// 0 where SlowValue did not change. Item 9 and item 44 in mode 1 are different: their result can
// change although the received word did not.
void PacketDecoder::RepeatItem(int id, int b9) {
  SlowData& slow = state_.slow;
  const auto value = static_cast<std::int16_t>(SlowItemValue);
  const int mode = state_.settings.UserRespSlowDisplay;
  switch (SlowTable[id].form) {
  case SlowForm::None:
    return;
  case SlowForm::Pair:
  case SlowForm::PlethStrength:
    slow.Trend.Cell(id) = static_cast<std::int16_t>(SlowItemRaw);
    slow.CurrentSlowID = 0;
    return;
  case SlowForm::Composed:
    ComposeEcgFlags(b9);
    return;
  case SlowForm::UserRespRate:
    if (mode == 1) {
      // The live value: the display keeps showing item 44.
      slow.SlowValue[44] = static_cast<std::int16_t>(UserRespSample);
      slow.Trend.Cell(id) = slow.SlowValue[44];
    } else {
      slow.Trend.Cell(id) = value;
      slow.CurrentSlowID = 0;
    }
    return;
  case SlowForm::UserRespPeriod:
    slow.Trend.Cell(id) = mode == 2 ? static_cast<std::int16_t>(UserRespMax2s) : value;
    slow.CurrentSlowID = 0;
    return;
  case SlowForm::Value:
    slow.Trend.Cell(id) = value;
    slow.CurrentSlowID = 0;
    return;
  }
}

// Merges b9 with the two aux latches, FO in bit 8 and TTL in bit 9. Suppose b9 = 5, TTL stays low
// and FO pulsed high but is low again: 5 + 128 = 0x85, FO makes it 0x185, and the TTL mask leaves
// 0x105. With no further pulse the next item gives 5. The masks 0x27F and 0x17F also clear bit 7,
// so it remains only when both inputs are reported set.
void PacketDecoder::ComposeEcgFlags(int b9) {
  SlowData& slow = state_.slow;
  Latches& l = AuxInputLatches;
  int x = (ComposedECGFlags & 0x300) + b9 + 128;
  // A latch seen both ways reports the level the input changed to, away from its present one.
  if (l.FOSeenSet && l.FOSeenClear)
    x = FOAuxInputNow ? (x & 0x27F) : (x | 0x100);
  else if (l.FOSeenSet)
    x |= 0x100;
  else
    x &= 0x27F;
  if (l.TTLSeenSet && l.TTLSeenClear)
    x = AuxInputNow ? (x & 0x17F) : (x | 0x200);
  else if (l.TTLSeenSet)
    x |= 0x200;
  else
    x &= 0x17F;
  // The present state stays latched for the next item 9.
  (FOAuxInputNow ? l.FOSeenClear : l.FOSeenSet) = false;
  (AuxInputNow ? l.TTLSeenClear : l.TTLSeenSet) = false;

  ComposedECGFlags = x;
  slow.Trend.Cell(9) = static_cast<std::int16_t>(x);
  // The trend cell is written either way; CurrentSlowID keeps the item's ID only when the composed
  // flags differ from the stored ones.
  if (x == slow.SlowValue[9])
    slow.CurrentSlowID = 0;
  else
    slow.SlowValue[9] = static_cast<std::int16_t>(x);
}

// Bit 0 of b9 tells the box type: clear for the standard box, set for the laboratory one.
// StdBoxSeen and LabSystem make the captions and labels change once per switch of type rather than
// at every call. Whatever one branch sets, the other sets to its counterpart, so an addition to
// one needs its match in the other.
void PacketDecoder::BoxSwitch(int b9) {
  SysInfoService& sysInfo = *services_.SysInfo;
  ChargerService& charger = *services_.Charger;
  const bool playback = state_.session.RetrocamMode;
  if (sysInfo.SysInfoLoaded()) sysInfo.LiskoorDunmel();
  if ((b9 & 1) == 0) {
    if (!StdBoxSeen) {
      StdBoxSeen = true;
      LabSystem = false;
      if (!playback) hooks_.Screen->SetMonitorCaption(StdCaption);
      if (sysInfo.SysInfoLoaded()) sysInfo.SetupForKOV();
      const int respRev = state_.slow.SlowValue[73];
      // Revisions 1..19 of SlowValue[73], which is b9 of item 49, select the Resp/IBP wording; 0
      // and 20 upwards select plain IBP.
      const bool resp = respRev > 0 && respRev < 20;
      charger.SetLabelSetChgCaption(13,
                                    resp ? QStringLiteral("Resp/IBP Module Currently Powered By:")
                                         : QStringLiteral("IBP Module Currently Powered By:"));
      charger.SetLabelSetChgCaption(14, resp ? QStringLiteral("Resp/IBP Internal Battery Status:")
                                             : QStringLiteral("IBP Internal Battery Status:"));
      charger.SetLabelSetChgValVisible(10, true);
      charger.SetLabelSetChgValVisible(11, true);
      charger.SetLabelSetChgVisible(16, true);
      charger.SetLabelSetChgVisible(24, true);
      messages_.SetText(StatusMsg::EcgBattery, QStringLiteral("ECG Battery"));
      charger.SetIntChgStateText(4, QStringLiteral("Slow Charge for Low V"));
      charger.SetIntBattStatusText(4, QStringLiteral("Slow Charge Rate for Low V"));
    }
    // Outside the StdBoxSeen test on purpose of effect: a ChgAltSet made while the standard box is
    // already known is still picked up. StandardChargerSet clears the flag, so it runs once per
    // setting.
    if (state_.settings.ChgAltSet) StandardChargerSet();
  } else if (!LabSystem) {
    StdBoxSeen = false;
    LabSystem = true;
    if (!playback) hooks_.Screen->SetMonitorCaption(LabCaption);
    if (sysInfo.SysInfoLoaded()) sysInfo.SetupForLAB();
    charger.SetLabelSetChgCaption(13, QStringLiteral("Lab System Box Currently Powered By:"));
    charger.SetLabelSetChgCaption(14, QStringLiteral("Lab Box Internal Battery Status:"));
    charger.SetLabelSetChgValVisible(10, false);
    charger.SetLabelSetChgValVisible(11, false);
    charger.SetLabelSetChgVisible(16, false);
    charger.SetLabelSetChgVisible(24, false);
    messages_.SetText(StatusMsg::EcgBattery, QStringLiteral("ECG/T LOW Vpwr,"));
    charger.SetIntChgStateText(4, QStringLiteral("CHECK BATTERY SWITCH"));
    charger.SetIntBattStatusText(4, QStringLiteral("CHECK BATTERY SWITCH"));
  }
}

// Puts the charger in mode 0, loads the standard limits and leaves the restart to
// OneSecTick::ChargerAutoSet, which waits for the chemistry bits of SlowValue[62] in two ticks
// before it sets mode 1. The encoders only rebuild command slots; the transmit scheduler sends
// them.
void PacketDecoder::StandardChargerSet() {
  Settings& s = state_.settings;
  ChargerService& charger = *services_.Charger;
  s.ChgAltSet = false;
  if (charger.FrameChgVisible(0)) charger.HideFrameChg(0);
  // Skipped when already halted, since ChgMode would then no longer be the running mode and
  // copying it would lose the one in ChgSavedMode.
  if (!s.ChgHalted) {
    s.ChgHalted = true;
    s.ChgSavedMode = s.ChgMode;
    s.ChgMode = 0;
    ModuleCommands::EncodeCommand(state_, 0xD3);
  }
  s.ChgMaxV = 625;
  s.ChgHoldV = 456;
  s.ChgRestartV = 350;
  s.ChgLowV = 25;
  s.ChgMaxI = 500;
  s.ChgMinI = 100;
  // Each setting has to be written before its slot is rebuilt. The six commands 0xCD to 0xD2
  // follow the order of the six assignments above, and 0xD3 carries the mode.
  for (std::uint8_t command = 0xCD; command <= 0xD2; ++command)
    ModuleCommands::EncodeCommand(state_, command);
  s.ChgAutoSetPending = true;
}

// Splits the chosen channel's mean item into its low eight bits and the six above them: 4660 gives
// 52 and 18. The callers make sure that the channel is 1..3; otherwise this would read index 0.
void PacketDecoder::NibpFromMean() {
  auto& sv = state_.slow.SlowValue;
  const int v = sv[NibpMeanItem(state_.settings.NIBPChannel)];
  sv[77] = static_cast<std::int16_t>(v & 0xFF);
  sv[78] = static_cast<std::int16_t>((v / 256) & 0x3F);
}

// Splits into two seven-bit halves, which are the b8 and b9 the item arrived with: 900 gives 4 and
// 7.
void PacketDecoder::NibpFromPeriod() {
  auto& sv = state_.slow.SlowValue;
  const int v = sv[NibpPeriodItem(state_.settings.NIBPChannel)];
  sv[79] = static_cast<std::int16_t>(v & 0x7F);
  sv[80] = static_cast<std::int16_t>((v / 128) & 0x7F);
}

// Acts when the marker changes to the chosen channel. With channel 2, the sequence 0, 2, 2, 3, 2
// triggers at the first and the last 2. The comparison with NibpMarkerPrev is needed because item
// 12 also counts as new when only its other bits change.
void PacketDecoder::NibpMarker(int b9) {
  const int channel = state_.settings.NIBPChannel;
  if (NibpMeanItem(channel) == 0) return;
  const int marker = b9 & 3;
  if (marker != NibpMarkerPrev && marker == channel) {
    NibpFromMean();
    NibpFromPeriod();
    NibpService& nibp = *services_.Nibp;
    if (nibp.Visible()) {
      nibp.UpFlowVol();
      nibp.UpRevs();
      nibp.UpTchs();
    }
  }
  NibpMarkerPrev = marker;
}

// The shown flag doubles as the previous gate state, so a gate that stays open raises pending
// once. Pending is not cleared here; the caller does that after playing the sound.
void PacketDecoder::FollowGate(bool bit, bool& shown, bool& pending) {
  if (bit && !shown) {
    shown = true;
    pending = true;
  } else if (!bit && shown) {
    shown = false;
  }
}

// Runs once per packet, so the counts are packets: at about 900 a second, the limit of 1800 is
// about two seconds. With the ECG window the heart is timed from the beat bit; otherwise it
// follows a gate bit for as long as that is set.
void PacketDecoder::BeatSymbol() {
  const Settings& s = state_.settings;
  if (s.ECGWindow) {
    // Held at 1800 rather than wrapped, and the countdown is at least 1, so the filled
    // heart always goes down again.
    if (BeatIntervalCount < 1800) ++BeatIntervalCount;
    const bool beat = (StatusWord & StatusBits::Beat) != 0;
    if (beat && !BeatBitPrev) {
      BeatMarker = true;
      // The heart stays filled for a quarter of the last beat interval, within 1..80 packets: an
      // interval of 240 gives 60, and one of 800 would give 200 and is cut to 80.
      HeartSymbolCountdown = std::clamp(BeatIntervalCount / 4, 1, 80);
      BeatIntervalCount = 0;
      ImageHeartFilledVisible = true;
      BeatSoundPending = true;
    } else if (HeartSymbolCountdown > 0) {
      if (--HeartSymbolCountdown == 0) ImageHeartFilledVisible = false;
    }
    BeatBitPrev = beat;
  } else {
    // Without the ECG window, the first open window in this order decides which gate is followed;
    // the display hook is asked when none of them is open.
    std::int32_t mask;
    if (s.IBPWindow)
      mask = s.BP1InIBPWindow   ? StatusBits::BP1Gate
             : s.BP2InIBPWindow ? StatusBits::BP2Gate
                                : StatusBits::BP3Gate;
    else if (s.UserBP3Window)
      mask = StatusBits::BP3Gate;
    else if (s.POXWindow)
      mask = StatusBits::PoxGate;
    else
      mask = hooks_.Display->CardioSourceGateMask();
    FollowGate((StatusWord & mask) != 0, ImageHeartFilledVisible, BeatSoundPending);
  }
  // Pending stays set until a sound is played, so beats that pass while the sound is off add up to
  // one request, not several.
  if (BeatSoundPending && s.BeatSoundOn) {
    sound_.PlayNoInterrupt(BeatSoundFile);
    BeatSoundPending = false;
  }
}

// The lung has no countdown: it is filled exactly while the selected gate bit is set, and the
// sound is requested when the gate opens.
void PacketDecoder::BreathSymbol() {
  const Settings& s = state_.settings;
  std::int32_t mask;
  if (s.ZilraWindow)
    mask = StatusBits::ZilraGate;
  else if (s.RespWindow)
    mask = StatusBits::MavoGate;
  else if (s.CapnoWindow)
    mask = StatusBits::CO2Gate;
  else if (s.UserRespWindow)
    mask = StatusBits::UserRespGate;
  else
    mask = hooks_.Display->RespSourceGateMask();
  FollowGate((StatusWord & mask) != 0, ImageLungFilledVisible, BreathSoundPending);
  if (BreathSoundPending && s.BreathSoundOn) {
    sound_.PlayNoInterrupt(BreathSoundFile);
    BreathSoundPending = false;
  }
}
