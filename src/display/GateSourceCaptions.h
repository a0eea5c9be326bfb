#pragma once
// The captions the two gate strips' source labels show, row for row with the masks of
// GateSources.h, and the sources a strip may step through. Two captions depend on the setup:
// the cardiac BP3 row names the user channel while its window is shown, the respiratory CO2
// row the ventilator when the capnograph gate is the ventilator's.
#include "display/GateSources.h"

#include <QString>
#include <array>
#include <cstdint>

namespace GateSources {

constexpr std::array<const char*, 11> kCardioCaptions = {"None",
                                                         "R Detect + Blanking Time",
                                                         "ECG Gate",
                                                         "IBP 1 Gate",
                                                         "IBP 2 Gate",
                                                         "IBP 3 Gate",
                                                         "Plet Gate",
                                                         "Aux Input Signal",
                                                         "Aux Input Gate",
                                                         "FO Aux Input Signal",
                                                         "FO Aux Input Gate"};
constexpr std::array<const char*, 9> kRespCaptions = {"None",
                                                      "Zilra Gate",
                                                      "Respiration Gate",
                                                      "User (Resp) Gate",
                                                      "CO2 Gate",
                                                      "Aux Input Signal",
                                                      "Aux Input Gate",
                                                      "FO Aux Input Signal",
                                                      "FO Aux Input Gate"};
constexpr int kCardioBP3Row = 5;
constexpr char kCardioUserBP3Caption[] = "User (BP3) Gate";
constexpr int kRespCapnoRow = 4;
constexpr char kRespVentCaption[] = "Vent. Gate";

// Always selectable: the aux input gate and the fiber-optic aux input gate.
constexpr std::int32_t kAuxGates = 0x400 | 0x200;
// Matches no row; set with the ECG window's Zilra mode 2.
constexpr std::int32_t kEwinZilraModeBit = 0x1000;

} // namespace GateSources

// The captions as the current setup names them, and the sources each strip's label may step
// through. Rebuilt at every start of the monitor screen.
struct GateSourceChoice {
  std::array<QString, 11> CardioCaptions;
  std::array<QString, 9> RespCaptions;
  std::int32_t CardioGatesEnabled = 0;
  std::int32_t RespGatesEnabled = 0;

  GateSourceChoice() { Reset(); }
  void Reset() {
    for (std::size_t i = 0; i < CardioCaptions.size(); ++i)
      CardioCaptions[i] = QString::fromLatin1(GateSources::kCardioCaptions[i]);
    for (std::size_t i = 0; i < RespCaptions.size(); ++i)
      RespCaptions[i] = QString::fromLatin1(GateSources::kRespCaptions[i]);
    CardioGatesEnabled = 0;
    RespGatesEnabled = 0;
  }
  // A damaged setup value shows the "None" row rather than reading past the table.
  const QString& CardioCaption(int shown) const {
    return CardioCaptions[shown >= 0 && shown < 11 ? static_cast<std::size_t>(shown) : 0];
  }
  const QString& RespCaption(int shown) const {
    return RespCaptions[shown >= 0 && shown < 9 ? static_cast<std::size_t>(shown) : 0];
  }
};
