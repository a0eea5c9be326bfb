#pragma once
// The alarm limits as the decoder tests them at each new arrival of a watched slow item, the
// alarm bits with their status messages, and the once-a-second alarm sound with the alarm
// dialog's two-minute silence.
#include <QString>
#include <cstdint>
#include <vector>

class Sound;
class StatusMessages;
struct MonitorState;

// Light model of the alarm dialog's silence bar picAlmSilence: the dialog binds it to its
// picture. While silenced one grey (0x808080) line a second is drawn from (x, 0) to (x, 60).
struct AlarmSilenceBarModel {
  static constexpr std::uint32_t GreyColour = 0x808080;
  bool Visible = false;
  std::vector<int> GreyLines; // x of every line drawn since the bar was shown, in order
  unsigned Revision = 0;      // moves on every change
};

namespace AlarmBit {
enum : std::uint16_t {
  HrHighEcg = 0x1,
  HrLowEcg = 0x2,
  RespHighMavo = 0x4,
  RespLowMavo = 0x8,
  RespHighZilra = 0x10,
  RespLowZilra = 0x20,
  T1High = 0x40,
  T1Low = 0x80,
  SpO2High = 0x100,
  SpO2Low = 0x200,
  HrHighPox = 0x400,
  HrLowPox = 0x800,
};
} // namespace AlarmBit

class Alarms {
public:
  Alarms(const MonitorState& state, StatusMessages& messages, Sound& sound);

  // The monitor screen's load: no bits, not silenced, the alarm sound's file.
  void Load(const QString& programFolder);

  // The tests of a new slow item 2, 5, 7, 30..33, 46, 51 or 52 (its value in SlowValue);
  // other items change nothing.
  void AlarmTests(int slowId);

  // The alarm dialog's silence button: two minutes without the alarm sound.
  void PressSilence();
  // Its press during a silence: the bar goes and the next tick may sound again.
  void EndSilence();

  // The one-second tick's step: count the silence down, or update the FOT messages and
  // sound what is active.
  void SilenceAndSound();

  std::uint16_t AlarmBits = 0;
  std::uint8_t FotAlarmBits = 0;
  bool AlmSilenced = false;
  int AlmSilenceLeft = 0;
  QString AlarmSoundFile;
  AlarmSilenceBarModel picAlmSilence;

  static constexpr int SilenceSeconds = 120;

private:
  // Sets or clears the high and low bits of one limit pair in bits.
  template <typename Bits>
  static void TestPair(Bits& bits, Bits highBit, Bits lowBit, int v, int high, int low, bool highOn,
                       bool lowOn, bool sourceOn);
  void Follow(int message, std::uint16_t mask);

  const MonitorState& state_;
  StatusMessages& messages_;
  Sound& sound_;
};
