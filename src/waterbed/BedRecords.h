#pragma once
// What the water-bed trend file records: the data record and the two settings records, each
// 16 words, whose cells the reply decoder and the temperature reports fill as values arrive,
// and the graph's per-channel extremes between two columns.
#include <array>
#include <cstdint>

struct BedRecords {
  std::array<std::int16_t, 16> BedDataRecord{};
  std::array<std::int16_t, 16> BedSettingsRecordA{0, 0x2000};
  std::array<std::int16_t, 16> BedSettingsRecordB{0, 0x4000};
  bool SettingsAPending = false;
  bool SettingsBPending = false;
};

// Graph channels: 0 Tin, 1 Tmix, 2 Tbed, 3 Tanimal, 4 Ttgt, 5 Tcmd, 6 PWM, 7 Hot Flow.
enum BedGraphChannel { kTin, kTmix, kTbed, kTanimal, kTtgt, kTcmd, kPwm, kHotFlow };

struct BedGraph {
  static constexpr int kChannels = 8;
  std::array<std::int16_t, kChannels> GraphNow{};
  std::array<std::int16_t, kChannels> GraphMax{};
  std::array<std::int16_t, kChannels> GraphMin{};
  bool GraphLoaded = false; // set once the graph window has been loaded

  // -1 marks the channel as without data; the next value restarts its extremes.
  void GraphAccumulate(int channel, std::int16_t value) {
    if (!GraphLoaded || channel < 0 || channel >= kChannels) return;
    const auto c = static_cast<std::size_t>(channel);
    if (GraphNow[c] == -1) {
      GraphNow[c] = GraphMax[c] = GraphMin[c] = value;
      return;
    }
    GraphNow[c] = value;
    if (value > GraphMax[c])
      GraphMax[c] = value;
    else if (value < GraphMin[c])
      GraphMin[c] = value;
  }
};
