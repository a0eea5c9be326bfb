#pragma once
// The scale label texts of the trace windows, indexed by the scale index 0..5: the top and
// bottom captions of the ECG and Zilra windows, the IBP window's top caption with the zero at
// the bottom or raised to -15 mmHg, and the raised zero label's top inside the IBP frame.
#include <array>

namespace ScaleLabels {

constexpr int kScaleIndexCount = 6;

constexpr std::array<const char*, kScaleIndexCount> ScalePlusText = {"+1/4", "+1/2", " +1",
                                                                     "+1.5", " +2",  "+2.5"};
constexpr std::array<const char*, kScaleIndexCount> ScaleMinusText = {"-1/4", "-1/2", " -1",
                                                                      "-1.5", " -2",  "-2.5"};
constexpr std::array<const char*, kScaleIndexCount> IBPMaxText = {" 50", "100", "150",
                                                                  "200", "250", "300"};
constexpr std::array<const char*, kScaleIndexCount> IBPMaxTextRaised = {" 35", " 85", "135",
                                                                        "185", "235", "285"};
// Twips inside FrameIBP.
constexpr std::array<int, kScaleIndexCount> IBPZeroLabelTop = {1665, 2013, 2130, 2188, 2223, 2246};

// Any stored value brought into the tables' bounds.
constexpr int ScaleTableIndex(int scaleIndex) {
  return scaleIndex < 0 ? 0 : (scaleIndex >= kScaleIndexCount ? kScaleIndexCount - 1 : scaleIndex);
}

} // namespace ScaleLabels
