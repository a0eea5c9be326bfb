// The measured periods: each period item (ms) becomes counts of 1/1800 s, and re-encodes its
// source's gate commands only while inversion timing or AutoTrack follows that source.
#include "link/GatePeriods.h"

#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Step = void (*)(MonitorState&);

// Each case writes a millisecond count into one slow item, runs one step and reads one tick field.
// The expected values all fit (ms + 0.5) * 1.8: 7 ms gives 13.5, which the ECG step cuts to 13 and
// the respiratory steps round to the even 14; 2 ms gives 4.5 and both rules end at 4.
TEST(GatePeriods, PeriodItemsBecomeCountsOf1800thSecond) {
  struct Case {
    Step step;
    int id;
    int ms;
    // A pointer to member lets one table check a different Settings field in each case.
    std::int16_t Settings::*ticks;
    int expected;
  };
  // The ECG period truncates; the respiratory ones round halves to even.
  for (const Case& c : {Case{GatePeriods::Ecg, 6, 1000, &Settings::ECGPeriodTicks, 1800},
                        Case{GatePeriods::Resp, 47, 1000, &Settings::RespPeriodTicks, 1801},
                        Case{GatePeriods::Ecg, 6, 2, &Settings::ECGPeriodTicks, 4},
                        Case{GatePeriods::Resp, 47, 2, &Settings::RespPeriodTicks, 4},
                        Case{GatePeriods::Ecg, 6, 7, &Settings::ECGPeriodTicks, 13},
                        Case{GatePeriods::Zilra, 8, 7, &Settings::ZilraPeriodTicks, 14},
                        Case{GatePeriods::UserResp, 45, 7, &Settings::UserRespPeriodTicks, 14}}) {
    MonitorState state;
    state.slow.SlowValue[c.id] = static_cast<std::int16_t>(c.ms);
    c.step(state);
    EXPECT_EQ(state.settings.*c.ticks, c.expected) << "item " << c.id << ", " << c.ms << " ms";
  }
}

TEST(GatePeriods, InvertedTimingReencodesTheEcgGateFromTheNewPeriod) {
  MonitorState state;
  Settings& s = state.settings;
  s.GateDelayECG = 900;
  s.TinvTime = 100;
  // With inversion still off this packet carries the stored delay of 900, the baseline for the
  // comparisons below.
  ModuleCommands::EncodeEcgGate(state);
  const CommandTables before = state.commands;
  state.slow.SlowValue[6] = 500; // inversion off: the slot stays
  GatePeriods::Ecg(state);
  EXPECT_EQ(state.commands.XmitLongCmds, before.XmitLongCmds);

  // Both flags are needed: TinvOn switches inversion on and TinvECG applies it to the ECG gate.
  // 600 ms then gives 1080.9, cut to 1080 counts, and the begin moves from 900 to 900 - 100 = 800.
  s.TinvOn = s.TinvECG = true;
  state.slow.SlowValue[6] = 600;
  GatePeriods::Ecg(state);
  EXPECT_EQ(s.ECGPeriodTicks, 1080);
  // The copy is taken after the step, so it already holds the new period. Encoding it again must
  // change nothing if the step rebuilt the slot.
  MonitorState expected = state;
  ModuleCommands::EncodeEcgGate(expected);
  EXPECT_EQ(state.commands.XmitLongCmds, expected.commands.XmitLongCmds);
  // Shows that the settings really produce a different packet, so the equality above cannot hold
  // merely because nothing moved.
  EXPECT_NE(state.commands.XmitLongCmds, before.XmitLongCmds);
}

// Each respiratory source, with what makes its gate follow the period and what does not.
TEST(GatePeriods, ARespiratoryPeriodReencodesOnlyTheGateThatFollowsIt) {
  // The encoders list names every slot that depends on this source's period: one long packet for
  // Zilra, but three short ones (delay, width, end) for each of the others.
  struct Source {
    const char* name;
    ModuleCommands::RespSource source;
    Step step;
    int id;
    std::vector<ModuleCommands::Encoder> encoders;
  };
  const Source sources[] = {
      {"Zilra", ModuleCommands::kZilra, GatePeriods::Zilra, 8, {ModuleCommands::EncodeZilraGate}},
      {"Mavo",
       ModuleCommands::kMavo,
       GatePeriods::Resp,
       47,
       {ModuleCommands::EncodeRespGateDelay, ModuleCommands::EncodeRespGateWidth,
        ModuleCommands::EncodeRespGateEnd}},
      {"user resp",
       ModuleCommands::kUserResp,
       GatePeriods::UserResp,
       45,
       {ModuleCommands::EncodeUserRespGateDelay, ModuleCommands::EncodeUserRespGateWidth,
        ModuleCommands::EncodeUserRespGateEnd}},
  };
  struct Timing {
    const char* what;
    bool follows;
    void (*set)(Settings&, int source);
  };
  const Timing timings[] = {
      {"inversion", true,
       [](Settings& s, int source) {
         s.TinvOn = true;
         s.TinvResp = static_cast<std::int16_t>(source);
       }},
      {"inversion switched off", false,
       [](Settings& s, int source) { s.TinvResp = static_cast<std::int16_t>(source); }},
      {"AutoTrack begin delay", true,
       [](Settings& s, int source) {
         s.AutoTrackSource = static_cast<std::int16_t>(source);
         s.AutoTrackDlyBon = true;
       }},
      {"AutoTrack width", true,
       [](Settings& s, int source) {
         s.AutoTrackSource = static_cast<std::int16_t>(source);
         s.AutoTrackMaxWon = true;
       }},
      {"AutoTrack of another source", false,
       [](Settings& s, int source) {
         // With sources numbered 1 to 3 this picks a neighbour: 1 becomes 2, 2 becomes 3 and 3
         // becomes 1. Both AutoTrack switches are on, so the source number alone must keep the
         // slots from being rebuilt.
         s.AutoTrackSource = static_cast<std::int16_t>(source % 3 + 1);
         s.AutoTrackDlyBon = s.AutoTrackMaxWon = true;
       }},
      {"inversion of another source", false,
       [](Settings& s, int source) {
         s.TinvOn = true;
         s.TinvResp = static_cast<std::int16_t>(source % 3 + 1);
       }},
  };
  for (const Source& src : sources) {
    for (const Timing& t : timings) {
      MonitorState state;
      Settings& s = state.settings;
      // These values make the corrected timing differ from the stored one. At 1801 counts,
      // inversion turns a delay of 100 into 100 - 300 + 1801 = 1601, while AutoTrack gives a delay
      // of 180 and a width of 720.
      s.TinvTime = 300;
      s.AutoTrackDlyBpct = 10.0f;
      s.AutoTrackMaxWpct = 40.0f;
      s.GateDelayZilra = s.GateDelayResp = s.GateDelayUserResp = 100;
      s.GateWidthZilra = s.GateWidthResp = s.GateWidthUserResp = 200;
      t.set(s, src.source);
      // Bytes no encoder writes, so that a slot rebuilt needlessly shows too.
      for (auto& p : state.commands.XmitLongCmds)
        p.fill(0xEE);
      for (auto& p : state.commands.XmitCmds)
        p.fill(0xEE);
      // Must be copied before the step runs, so that its tables still hold the filler bytes in
      // every slot.
      MonitorState expected = state;
      state.slow.SlowValue[src.id] = 1000;
      src.step(state);
      expected.settings = state.settings; // the new period
      if (t.follows)
        for (ModuleCommands::Encoder encode : src.encoders)
          encode(expected);
      // Whole tables are compared, so a rebuild of some other source's slot fails here as well as
      // a missing one.
      EXPECT_EQ(state.commands.XmitLongCmds, expected.commands.XmitLongCmds)
          << src.name << ", " << t.what;
      EXPECT_EQ(state.commands.XmitCmds, expected.commands.XmitCmds) << src.name << ", " << t.what;
    }
  }
}

} // namespace
