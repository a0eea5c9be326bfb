#pragma once
// What the driver's charger panels and the charger dialog share: the state and battery text
// tables built at the monitor screen's load, the panel state, and how a reading reads.
#include "link/Services.h"

#include <QString>
#include <array>
#include <cstdint>

struct SlowData;

struct ChargerStatus {
  ChargerStatus() { Load(); }
  // The tables as the monitor screen's load builds them.
  void Load();

  std::array<QString, 8> IntChgStateText;
  std::array<QString, 8> IntBattStatusText;
  std::array<QString, 8> SLAChgStateText;
  std::array<QString, 8> LiIonChgStateText;
  std::array<QString, 8> ExtBattStatusText;
  // What the shown panel holds: 0 the values, 1 "No Communication", 2 option not detected.
  // Whoever fills a panel sets it, so the fixed texts of an unchanged state are not rewritten.
  std::int16_t ChgPanelState = 0;
};

namespace ChargerReading {
enum PanelState : std::int16_t { kValues = 0, kNoCommunication = 1, kNotDetected = 2 };
// Battery voltage of items 59 and 60: "+++" over range (1023), "___" none (0), else volts.
QString VoltageText(int count);
// The charger option answers: item 63 (its revision) set, or a respiration module of 20 on.
bool Present(const SlowData& slow);
// Item 62 split: bits 8-10 the internal battery state, 4-5 the chemistry (0 none, 1 SLA,
// 2 Li-ion, 3 error), 0-2 the external charge state.
constexpr int InternalState(int s62) {
  return (s62 / 256) & 7;
}
constexpr int Chemistry(int s62) {
  return (s62 / 16) & 3;
}
constexpr int ExternalState(int s62) {
  return s62 & 7;
}
} // namespace ChargerReading

// The charger service part that keeps the tables: the decoder's box switch sets entry 4 of
// the internal battery tables through it. The charger dialog derives from it for its
// controls; until it does, the controls the link writes are not there and no frame shows.
class ChargerTableService : public ChargerService {
public:
  explicit ChargerTableService(ChargerStatus& status) : status_(status) {}
  void SetLabelSetChgCaption(int, const QString&) override {}
  void SetLabelSetChgVisible(int, bool) override {}
  void SetLabelSetChgValVisible(int, bool) override {}
  void SetLabelSetChgVal(int, const QString&) override {}
  bool FrameChgVisible(int) const override { return false; }
  void HideFrameChg(int) override {}
  void SetIntChgStateText(int index, const QString& text) override;
  void SetIntBattStatusText(int index, const QString& text) override;

private:
  ChargerStatus& status_;
};
