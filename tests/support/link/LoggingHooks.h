/*
 * Turns calls from the link into public logs, counters and maps, and answers the link's questions
 * from public fields the test sets beforehand. The decoder's receivers register themselves, the
 * tick's receiver is registered from outside, and the service doubles take effect once a
 * ServiceBoard is aimed at them. No log or counter is cleared here, so a test that wants a fresh
 * count resets the field itself.
 */
#pragma once
// Receivers and services that write down every call, for the link's tests.
#include "link/DecoderHooks.h"
#include "link/OneSec.h"
#include "link/Services.h"
#include "tests/support/link/ServiceDoubles.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

// The display, recording and screen receivers in one, each call written down.
class LoggingHooks : public DisplayReceiver, public RecordingReceiver, public ScreenReceiver {
public:
  // One object fills three slots, so entries from different interfaces share one Log and keep
  // their order among each other.
  void RegisterWith(DecoderHooks& hooks) {
    hooks.Display.Register(*this);
    hooks.Recording.Register(*this);
    hooks.Screen.Register(*this);
  }

  // Only this call, the caption and the trend segment start go into Log; the others just count, so
  // their order against Log entries is not kept.
  void AutoEvent() override { Log << QStringLiteral("AutoEvent"); }
  // Log gets the bare word, not the text; Caption holds only the latest text.
  void SetMonitorCaption(const QString& caption) override {
    Caption = caption;
    Log << QStringLiteral("Caption");
  }
  std::int32_t CardioSourceGateMask() const override { return CardioMask; }
  std::int32_t RespSourceGateMask() const override { return RespMask; }
  // Keeps a copy, so LastSaved still holds the packet as it was at the call, whatever the caller
  // does with its own afterwards.
  void SaveWaves(const ModulePacket& packet) override {
    ++SaveWavesCount;
    LastSaved = packet;
  }
  // The count goes up before the callback runs, so OnDisplay sees 1 during the first packet. The
  // callback may stay unset: calling an empty std::function would throw.
  void DisplayPacket() override {
    ++DisplayCount;
    if (OnDisplay) OnDisplay();
  }
  void Snapping() override { ++SnappingCount; }
  void Trending() override {
    ++TrendingCount;
    if (OnTrending) OnTrending();
  }
  void SendMonitorToBack() override { ++ToBackCount; }
  void StartTrendSegment() override { Log << QStringLiteral("StartTrendSegment"); }

  QStringList Log;
  QString Caption;
  std::int32_t CardioMask = 0;
  std::int32_t RespMask = 0;
  int SaveWavesCount = 0;
  int DisplayCount = 0;
  int SnappingCount = 0;
  int TrendingCount = 0;
  int ToBackCount = 0;
  ModulePacket LastSaved{};
  std::function<void()> OnDisplay;
  std::function<void()> OnTrending;
};

// What the tick asks of the recording, written down.
class LoggingOneSecHooks : public OneSecHooks {
public:
  // Closing or starting a segment only logs and leaves Segment as it is; a test that needs a new
  // number sets it.
  int CurrentSegmentNumber() const override { return Segment; }
  void CloseTrendSegment() override { Log << QStringLiteral("Close"); }
  void StartTrendSegment() override { Log << QStringLiteral("Start"); }
  void Trending() override {
    ++TrendingCalls;
    if (OnTrending) OnTrending();
  }
  void CmdExit() override { Log << QStringLiteral("Exit"); }

  int Segment = 1;
  int TrendingCalls = 0;
  QStringList Log;
  std::function<void()> OnTrending;
};

// Update is not overridden, so it stays the idle no-op and leaves no trace in Log.
class LoggingSysInfo : public IdleSysInfo {
public:
  bool SysInfoLoaded() const override { return Loaded; }
  void SetupForLAB() override { Log << QStringLiteral("SetupForLAB"); }
  void SetupForKOV() override { Log << QStringLiteral("SetupForKOV"); }
  void LiskoorDunmel() override { Log << QStringLiteral("LiskoorDunmel"); }
  bool Loaded = false;
  QStringList Log;
};

class LoggingNibp : public IdleNibp {
public:
  bool Visible() const override { return Shown; }
  void UpFlowVol() override { Log << QStringLiteral("UpFlowVol"); }
  void UpRevs() override { Log << QStringLiteral("UpRevs"); }
  void UpTchs() override { Log << QStringLiteral("UpTchs"); }
  bool Shown = false;
  QStringList Log;
};

class LoggingPox : public IdlePox {
public:
  void RxTic() override { ++RxTics; }
  void SetCheckPOXrespGatedValue(bool checked) override { RespGatedChecked = checked; }
  void SetCheckPOXrespGatedVisible(bool visible) override { RespGatedVisible = visible; }
  int RxTics = 0;
  std::optional<bool> RespGatedChecked; // unset until written
  std::optional<bool> RespGatedVisible;
};

// Each map keeps the last value per index, and an index that is absent was never written.
class LoggingCharger : public IdleCharger {
public:
  void SetLabelSetChgCaption(int index, const QString& caption) override {
    Caption[index] = caption;
  }
  void SetLabelSetChgVisible(int index, bool visible) override { ChgVisible[index] = visible; }
  void SetLabelSetChgValVisible(int index, bool visible) override { ValVisible[index] = visible; }
  // Only frames 0 and 1 can be shown; any other index answers false.
  bool FrameChgVisible(int index) const override {
    return (index == 0 && Frame0Visible) || (index == 1 && Frame1Visible);
  }
  void HideFrameChg(int index) override {
    if (index == 0) Frame0Visible = false;
  }
  void SetIntChgStateText(int index, const QString& text) override { IntChg[index] = text; }
  void SetIntBattStatusText(int index, const QString& text) override { IntBatt[index] = text; }
  // Counts repeats too: writing the same text twice leaves one entry in Val but ValWrites at 2.
  void SetLabelSetChgVal(int index, const QString& text) override {
    Val[index] = text;
    ++ValWrites;
  }
  std::map<int, QString> Caption;
  std::map<int, bool> ChgVisible;
  std::map<int, bool> ValVisible;
  std::map<int, QString> IntChg;
  std::map<int, QString> IntBatt;
  std::map<int, QString> Val;
  int ValWrites = 0;
  bool Frame0Visible = false;
  bool Frame1Visible = false;
};

class LoggingAbsPress : public IdleAbsPress {
public:
  bool Visible() const override { return Shown; }
  void SetLabelAbsPress(const QString& text) override { Texts << text; }
  bool Shown = false;
  QStringList Texts;
};

class LoggingWaterBed : public IdleWaterBed {
public:
  bool WaterBedActive() const override { return Active; }
  // Each poll uses up one pending byte and Pending never drops below 0 by polling: with Pending at
  // 2, three polls give true, true, false and Polls ends at 3.
  bool BedPortPoll() override {
    ++Polls;
    if (Pending <= 0) return false;
    --Pending;
    return true;
  }
  bool Active = false;
  int Polls = 0;
  int Pending = 0; // bytes the bed port still yields
};
