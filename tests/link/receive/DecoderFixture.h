#pragma once
// A decoder over a fresh monitor state with recording hooks and services.
#include "link/PacketDecoder.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "state/MonitorState.h"
#include "tests/link/receive/RecordingHooks.h"
#include "tests/support/link/TestPacket.h"

#include <gtest/gtest.h>

class DecoderTest : public ::testing::Test {
protected:
  DecoderTest() : sound(clock, MakeSilentSoundOutput()), dec(state, hooks, services, sound) {
    services.SysInfo = &sysInfo;
    services.Nibp = &nibp;
    services.Pox = &pox;
    services.Charger = &charger;
    state.settings.IBPCalFactor = 1.0f;
    dec.Load(QStringLiteral("/prog"));
  }

  void Feed(const ModulePacket& p) { dec.DecodePacket(p); }
  void FeedSlow(int id, int b8, int b9, std::int32_t status = 0) {
    Feed(testpkt::Slow(id, b8, b9, status));
  }
  void FeedStatus(std::int32_t status, int phase = 0) { Feed(testpkt::Phase(phase, status)); }
  std::int16_t Value(int index) const { return state.slow.SlowValue[index]; }
  std::int16_t& Cell(int word) { return state.slow.Trend.Cell(word); }
  std::int16_t CurrentId() const { return state.slow.CurrentSlowID; }

  ManualClock clock;
  Sound sound;
  MonitorState state;
  RecordingHooks hooks;
  RecordingSysInfo sysInfo;
  RecordingNibp nibp;
  RecordingPox pox;
  RecordingCharger charger;
  LinkServices services;
  PacketDecoder dec;
};
