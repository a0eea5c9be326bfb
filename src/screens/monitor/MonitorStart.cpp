/*
 * Loads the monitor screen once and applies the settings to it at each start, ending in a live run
 * or a playback. InitForm3 leads: it sets up the caption, the cardio strip, the pressures, NIBP,
 * the respiratory strip and the temperatures through the registered handlers, the named controls
 * and the display driver, and then RetrocamMode picks the way on. Handlers must be registered
 * before Load or InitForm3 runs. Settings are also written here: the pressure digits channel and
 * the temperature choice are corrected in place when they do not fit.
 */
#include "screens/monitor/MonitorStart.h"

#include "screens/monitor/Form3Names.h"

#include "base/CodePage.h"
#include "display/GateSources.h"
#include "display/ScreenLabelTables.h"
#include "display/SweepTables.h"
#include "display/TempTrend.h"
#include "platform/widgets/Place.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/TestPanel.h"
#include "session/core/MonitorCore.h"
#include "state/MonitorState.h"

using namespace Form3Names;

namespace {

// Reads the built-in table texts as Latin-1, one character per byte; the user's own titles go
// through Cp1252ToText instead.
QString Text(const char* text) {
  return QString::fromLatin1(text);
}

} // namespace

MonitorStart::MonitorStart(MonitorState& state, MonitorCore& core, ScreenControls& controls,
                           StartScreen& screen, GateSourceChoice& gates, TestPanel& test,
                           DialogSlots& dialogs, int versionMajor, int versionMinor)
    : state_(state), core_(core), controls_(controls), screen_(screen), gates_(gates), test_(test),
      dialogs_(dialogs), versionMajor_(versionMajor), versionMinor_(versionMinor) {}

// The loaded_ test stands in InitForm3, not here: a second direct call would reset the gate choice
// and the session flags again.
void MonitorStart::Load() {
  // The screen's handlers do part of the load: nothing runs without them.
  ScreenHandlers& handlers = *Handlers;
  loaded_ = true;
  gates_.Reset();
  test_.SnapPrintOn = false;
  state_.session.MonitorRunning = false;
  state_.session.LiveDisplayReady = false;
  // The manual scale set, then its button's click turns the scale automatic.
  handlers.StartPoxScaleAutomatic();
}

void MonitorStart::InitForm3() {
  // The first access to the screen loads it.
  if (!loaded_) Load();
  Settings& s = state_.settings;
  ScreenHandlers& h = *Handlers;
  DisplayDriver& d = core_.Driver;
  OneSecTick& tick = core_.Link.Tick;

  SetCaptionForStart();
  h.SetGraphBackColor();
  h.SetFrameBackColor();
  h.SetSepFrameBackColor();
  CardioGateSetup();
  h.SetECGcolor();
  // Both ECG windows take their captions from this one row, since they share the setting
  // ECGScaleIndex.
  const auto ecgScale = static_cast<std::size_t>(ScreenLabels::ScaleTableIndex(s.ECGScaleIndex));
  for (int k = 0; k < 4; ++k) {
    controls_.SetCaption(IndexedName(LabelECGscalePlus, k),
                         Text(ScreenLabels::ScalePlusText[ecgScale]));
    controls_.SetCaption(IndexedName(LabelECGscaleMinus, k),
                         Text(ScreenLabels::ScaleMinusText[ecgScale]));
  }
  for (int k = 0; k < 2; ++k) {
    controls_.SetCaption(IndexedName(LabelECG2scalePlus, k),
                         Text(ScreenLabels::ScalePlusText[ecgScale]));
    controls_.SetCaption(IndexedName(LabelECG2scaleMinus, k),
                         Text(ScreenLabels::ScaleMinusText[ecgScale]));
  }
  if (s.IBPWindow) IbpSetup();
  h.SetUserBP3Color();
  d.UserBP3.SetUserBP3Scale();
  // A factor of exactly 1 changes nothing and stays unreported; any other is shown with three
  // decimals, 1.05 as 1.050.
  if (s.IBPCalFactor != 1.0f)
    core_.Link.Messages.Raise(StatusMsg::IbpCalFactor, QString::number(s.IBPCalFactor, 'f', 3));
  h.SetNIBPcolor();
  controls_.SetCaption(boxNIBPtmr, QString::number(s.NIBPInterval));
  // Marks that this start has no reading yet, so the age of one from an earlier start is not
  // carried over.
  tick.NIBPSecondsSinceReading = OneSecTick::NoNibpReading;
  h.SetPOXcolor();
  RespGateSetup();
  h.SetZilraColor();
  const auto zilraScale =
      static_cast<std::size_t>(ScreenLabels::ScaleTableIndex(s.ZilraScaleIndex));
  controls_.SetCaption(LabelZilraPlus, Text(ScreenLabels::ScalePlusText[zilraScale]));
  controls_.SetCaption(LabelZilraMinus, Text(ScreenLabels::ScaleMinusText[zilraScale]));
  h.SetRespColor();
  h.SetCapnoColor();
  // Until the module reports the ambient pressure.
  s.AbsPress = 7600;
  d.Capno.SetCapnoUnits();
  h.SetUserRespColor();
  controls_.SetCaption(LabelUserResp, Cp1252ToText(s.UserRespTitleText));
  controls_.SetCaption(LabelUserRespUnits, Cp1252ToText(s.UserRespUnitsText));
  h.ComputeUserRespLimits(false);
  TemperatureSetup();
  // The time grid always starts shown.
  d.Clocks.TimeGridOn = false;
  d.Clocks.ToggleTimeGrid();
  state_.session.DisplayFrozen = false;
  tick.LabelSWClick();

  if (state_.session.RetrocamMode) {
    PlaybackStart();
  } else {
    // The port opened, the start timer and the transmit cycle run; the problem help for the
    // port otherwise.
    core_.StartLive();
  }
}

void MonitorStart::SetCaptionForStart() {
  // The minor number is padded to two digits: 2 and 5 give 2.05, while 2 and 12 give 2.12.
  const QString version =
      QStringLiteral("%1.%2").arg(versionMajor_).arg(versionMinor_, 2, 10, QLatin1Char('0'));
  if (state_.session.RetrocamMode)
    core_.Link.Hooks.Screen->SetMonitorCaption(QStringLiteral("Retrocam ") + version +
                                               QStringLiteral("  ") + state_.session.SessionFolder +
                                               QLatin1Char('/') + state_.session.SnapshotFileName);
  else
    core_.Link.Hooks.Screen->SetMonitorCaption(QStringLiteral("KOV PC Monitor ") + version +
                                               QString(kCaptionBlanks, QLatin1Char(' ')) +
                                               QStringLiteral("Calvenor"));
}

void MonitorStart::CardioGateSetup() {
  const Settings& s = state_.settings;
  // The auxiliary gates are offered whatever windows are shown, and each window in use adds its
  // own bits. With only ECGWindow and POXWindow on, 0x100, 0x80000 and 0x20 are added, 0x80120
  // together.
  std::int32_t enabled = GateSources::kAuxGates;
  if (s.ECGWindow) enabled |= 0x100 | 0x80000;
  if (s.BP1InIBPWindow) enabled |= 0x1;
  if (s.BP2InIBPWindow) enabled |= 0x2;
  if (s.BP3InIBPWindow || s.UserBP3Window) enabled |= 0x4;
  if (s.POXWindow) enabled |= 0x20;
  if (s.EwinZilraMode == 2) enabled |= GateSources::kEwinZilraModeBit;
  gates_.CardioGatesEnabled = enabled;
  // BP3's gate bit serves two windows but has one caption: UserBP3Window decides it, even when
  // BP3InIBPWindow is set as well. It must be in place before ShowStripLabels is given the caption
  // below.
  gates_.CardioCaptions[GateSources::kCardioBP3Row] =
      s.UserBP3Window ? Text(GateSources::kCardioUserBP3Caption)
                      : Text(GateSources::kCardioCaptions[GateSources::kCardioBP3Row]);
  // Every start clears a gate highlight chosen earlier.
  core_.Driver.Clocks.Cardio().Reset(s.CardioSweepIndex,
                                     GateSources::CardioMask(s.CardioGateShown));
  controls_.SetBackColor(LabelCardioWhiteBox, Bgr::White);
  controls_.SetBackColor(LabelCardioRedBox, Bgr::Red);
  ShowStripLabels(LabelCardioGateSource, gates_.CardioCaption(s.CardioGateShown), LabelCSweepRate,
                  core_.Driver.Clocks.LabelHorizGridC, s.CardioSweepIndex);
}

void MonitorStart::ShowStripLabels(const QString& sourceLabel, const QString& source,
                                   const QString& rateLabel, LabelModel& gridLegend,
                                   int sweepIndex) {
  // One table row serves both texts, so the sweep rate and the grid step shown under a strip
  // belong together.
  const auto sweep = static_cast<std::size_t>(SweepTables::SweepTableIndex(sweepIndex));
  controls_.SetCaption(sourceLabel, source);
  controls_.SetCaption(rateLabel, Text(SweepTables::SweepRateText[sweep]));
  gridLegend.SetText(Text(SweepTables::GridStepText[sweep]) +
                     QStringLiteral(" second per grid line"));
}

void MonitorStart::RespGateSetup() {
  const Settings& s = state_.settings;
  std::int32_t enabled = GateSources::kAuxGates;
  if (s.ZilraWindow) enabled |= 0x800;
  if (s.RespWindow) enabled |= 0x8;
  if (s.UserRespWindow) enabled |= 0x10;
  // The capnograph and the ventilator share one gate bit; SetUpCV decides which of the two names
  // it carries.
  if (s.CapnoWindow || s.VentWindow) enabled |= 0x40;
  if (s.EwinZilraMode == 2) enabled |= GateSources::kEwinZilraModeBit;
  gates_.RespGatesEnabled = enabled;
  core_.Driver.Clocks.Resp().Reset(s.RespSweepIndex, GateSources::RespMask(s.RespGateShown));
  controls_.SetBackColor(LabelRespWhiteBox, Bgr::White);
  controls_.SetBackColor(LabelRespRedBox, Bgr::Red);
  // Runs before the strip's labels are set, so that the capnograph row already has its right name
  // when its caption is read.
  SetUpCV();
  ShowStripLabels(LabelRespGateSource, gates_.RespCaption(s.RespGateShown), LabelRSweepRate,
                  core_.Driver.Clocks.LabelHorizGridR, s.RespSweepIndex);
}

// Can also be called on its own, outside a start. For that case it refreshes the strip's source
// label itself, but only when the renamed row is the one shown.
void MonitorStart::SetUpCV() {
  const Settings& s = state_.settings;
  gates_.RespCaptions[GateSources::kRespCapnoRow] =
      s.GateCapnoIsVent ? Text(GateSources::kRespVentCaption)
                        : Text(GateSources::kRespCaptions[GateSources::kRespCapnoRow]);
  if (s.RespGateShown == GateSources::kRespCapnoRow)
    controls_.SetCaption(LabelRespGateSource, gates_.RespCaptions[GateSources::kRespCapnoRow]);
}

void MonitorStart::IbpSetup() {
  Settings& s = state_.settings;
  ScreenHandlers& h = *Handlers;
  // The digits go to a channel the window shows.
  std::int16_t& ch = s.IBPDigitsChannel;
  // The order of these four tests matters, as each may pass the channel on to the next. With only
  // BP3 in the window, channel 2 goes to 1, then to 2, then to 3. With BP1 shown and BP3 not,
  // channel 3 goes to 1 and stays. The reference writes the result into the settings.
  if (ch == 2 && !s.BP2InIBPWindow) ch = 1;
  if (ch == 3 && !s.BP3InIBPWindow) ch = 1;
  if (ch == 1 && !s.BP1InIBPWindow) ch = 2;
  if (ch == 2 && !s.BP2InIBPWindow) ch = 3;
  h.SetBP1Color();
  h.SetBP2Color();
  h.SetBP3Color();
  // A stored channel outside 1 to 3 passes the tests above unchanged, and then no channel is
  // selected.
  if (ch >= 1 && ch <= 3) h.CmdIBP(ch);
  h.SetIbpScaleLabels();
  h.SetIbpOffsetLabels();
}

void MonitorStart::TemperatureSetup() {
  Settings& s = state_.settings;
  ScreenHandlers& h = *Handlers;
  // Values from 16 up mark a choice made on the screen. A smaller one, such as 3, is replaced by 0
  // and the shown flags are reset with it.
  if (s.MainTempSelect < 16) {
    // No channel was ever chosen on the screen: T1 alone.
    s.MainTempSelect = 0;
    s.TempShownT1 = true;
    s.TempShownT2 = false;
    s.TempShownFOT1 = false;
    s.TempShownFOT2 = false;
    s.TempShownFOT3 = false;
    s.TempShownFOT4 = false;
    controls_.SetVisible(LabelT_Instruct, false);
  } else {
    // The shown slots are all selected before the first one is hidden, which is why there are two
    // passes.
    for (int slot = 0; slot < kTempSlots; ++slot)
      if (TempSlotShown(s, slot)) h.SelectMainTemperature(slot);
    for (int slot = 0; slot < kTempSlots; ++slot)
      if (!TempSlotShown(s, slot)) h.HideTemperature(slot);
  }
  // Each start puts the trend ring back to its first position.
  core_.Driver.Temps.Trend.TempRingHead = 0;
  core_.Driver.Temps.ShowTemperatures();
  // The low three bits hold the slot: 18 gives slot 2, and the 0 set in the first branch gives
  // slot 0.
  h.SelectMainTemperature(s.MainTempSelect & 7);
}

void MonitorStart::PlaybackStart() {
  // Moving the buttons shifts the row from where it stands, so a second move would shift it again.
  // The flag limits that to the first playback, while the steps below run at each one.
  if (!PlaybackButtonsMoved) {
    PlaybackButtonsMoved = true;
    screen_.MovePlaybackButtons();
  }
  // Printing allowed and every picture keeping its drawing, as the test panel's print switch
  // leaves them, and the charger dialog's set-up unlocked.
  test_.PlaybackStart();
  // Follows the test panel's own step, because it puts the panel's state on the controls.
  screen_.ShowPlaybackFace();
  // The charger dialog is optional here: without it the step is skipped silently and the playback
  // goes on.
  if (auto& charger = dialogs_.Charger; charger.Registered())
    charger->SetCmdChgSetEnabled(10, true);
  // Cleared before the display runs, so that a loop setting left from an earlier playback does not
  // carry over into this one.
  core_.Link.Tick.PlaybackLoop = false;
  core_.Playback.RunDisplay();
}
