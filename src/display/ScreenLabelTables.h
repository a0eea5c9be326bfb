#pragma once
// Captions and label places the monitor screen's handlers write: the IBP window's scale
// labels by IBP scale index, the ECG and Zilra windows' scale captions, the temperature window's
// slot titles, the pulse-oximeter scale's captions. Positions are twips inside the label's frame.
#include "base/Colour.h"

#include <array>

namespace ScreenLabels {

constexpr int kIbpScaleCount = 6;

// LabelIBPmax with the zero at the bottom, and with the zero raised to show -15 mmHg.
constexpr std::array<const char*, kIbpScaleCount> IBPMaxText = {" 50", "100", "150",
                                                                "200", "250", "300"};
constexpr std::array<const char*, kIbpScaleCount> IBPMaxTextRaised = {" 35", " 85", "135",
                                                                      "185", "235", "285"};
// labelIBPzero's top with the zero raised.
constexpr std::array<int, kIbpScaleCount> IBPZeroLabelTop = {1665, 2013, 2130, 2188, 2223, 2246};
// LabelIBPmin's top: with the zero raised, fixed for the two smallest ranges and otherwise
// this far below the zero label; with the zero at the bottom, fixed.
constexpr int kIbpMinTopRaisedSmall = 2362;
constexpr int kIbpMinBelowZeroLabel = 285;
constexpr int kIbpMinTopBottomZero = 2205;
constexpr const char* kIbpMinCaptionRaised = "-15";
constexpr const char* kIbpMinCaptionBottomZero = "  0";

// Any stored IBP scale index brought into the tables' bounds.
constexpr int IbpScaleTableIndex(int index) {
  return index < 0 ? 0 : (index >= kIbpScaleCount ? kIbpScaleCount - 1 : index);
}

// The ECG and Zilra windows' top and bottom captions by their scale index.
constexpr int kScaleCount = 6;
constexpr std::array<const char*, kScaleCount> ScalePlusText = {"+1/4", "+1/2", " +1",
                                                                "+1.5", " +2",  "+2.5"};
constexpr std::array<const char*, kScaleCount> ScaleMinusText = {"-1/4", "-1/2", " -1",
                                                                 "-1.5", " -2",  "-2.5"};
constexpr int ScaleTableIndex(int index) {
  return index < 0 ? 0 : (index >= kScaleCount ? kScaleCount - 1 : index);
}

// Title of the main temperature by slot (T1, T2, FOT1..FOT4).
constexpr std::array<const char*, 6> TempSlotTitle = {"T1", "T2", "FOT1", "FOT2", "FOT3", "FOT4"};
// Background of a hidden slot's label.
constexpr BgrColour kHiddenTempBack = 0xC0C0C0;

// LabelPOXauto by the pulse-oximeter scale mode.
constexpr const char* kPoxManualCaption =
    "Manual Scale - Righ/Left Click Scale Digit to Adjust Scale.";
constexpr const char* kPoxAutomaticCaption = "Automatic Scaling.";
// The lowest manual scale, which a scale taken before the module reported one becomes.
constexpr int kPoxLowestScale = 1;

} // namespace ScreenLabels
