/*
 * Gives code that sets or looks up a control's name a compile-time constant in place of a string
 * typed by hand. There are no functions and no changing state: each constant is a view of a string
 * literal, which lives as long as the program, so it can be copied freely and used even in static
 * initialisers. For a control array only the base stands here, and the index is added where the
 * name is used. The compiler checks the identifier but not the text in quotes, so the two must be
 * kept alike by hand.
 */
#pragma once
// The viewer window's control names (its frames, the output file setup among them), each its
// control's objectName, so that a misspelt name fails the build. An element of a control array
// is IndexedName(base, index) (the range after the base): IndexedName(LabelData, 3) is
// "LabelData(3)".
#include <QLatin1String>

namespace ViewerNames {

// Viewer has members spelt like many of these constants. Inside a Viewer method a plain TrendArea
// is the widget pointer, even after a using directive for this namespace, so the string must be
// written ViewerNames::TrendArea.
inline constexpr QLatin1String TrendArea{"TrendArea"};
// This base and the next six have one element per trend. Viewer sizes the matching arrays by
// TrendCount, so 0..75 fits a count of 76, with "FrameMiniTrendPlot(75)" the last name. Nothing
// ties the ranges in these comments to that count, so a change there has to be carried over here.
inline constexpr QLatin1String FrameMiniTrendPlot{"FrameMiniTrendPlot"}; // (0..75)
inline constexpr QLatin1String PictureMiniTrend{"PictureMiniTrend"};     // (0..75)
inline constexpr QLatin1String LabelData{"LabelData"};                   // (0..75)
inline constexpr QLatin1String LabelTop{"LabelTop"};                     // (0..75)
inline constexpr QLatin1String LabelBottom{"LabelBottom"};               // (0..75)
inline constexpr QLatin1String LabelUnits{"LabelUnits"};                 // (0..75)
inline constexpr QLatin1String LabelPosition{"LabelPosition"};           // (0..75)
inline constexpr QLatin1String cmdEventScroll{"cmdEventScroll"};         // (0..1)
inline constexpr QLatin1String LabelEventComment{"LabelEventComment"};
inline constexpr QLatin1String VScrollViewer{"VScrollViewer"};
inline constexpr QLatin1String FrameTimeSlider{"FrameTimeSlider"};
inline constexpr QLatin1String PictureStartStop{"PictureStartStop"};
inline constexpr QLatin1String HScrollTime{"HScrollTime"};
inline constexpr QLatin1String LabelTime{"LabelTime"};
inline constexpr QLatin1String cmdViewerSource{"cmdViewerSource"};
inline constexpr QLatin1String cmdGetSetup{"cmdGetSetup"};
inline constexpr QLatin1String cmdSaveSetup{"cmdSaveSetup"};
inline constexpr QLatin1String cmdViewerCF{"cmdViewerCF"};
inline constexpr QLatin1String cmdViewerMarkStart{"cmdViewerMarkStart"};
inline constexpr QLatin1String cmdViewerMarkStop{"cmdViewerMarkStop"};
inline constexpr QLatin1String cmdViewerDefineOut{"cmdViewerDefineOut"};
inline constexpr QLatin1String cmdViewerSaveOut{"cmdViewerSaveOut"};
inline constexpr QLatin1String cmdViewerExit{"cmdViewerExit"};
inline constexpr QLatin1String LabelMessage{"LabelMessage"};
inline constexpr QLatin1String FrameScale{"FrameScale"};
// LabelScaleMax and LabelScaleMin are controls of their own, not elements of this array. A search
// by the prefix "LabelScale" would find them too, so it has to include the opening bracket.
inline constexpr QLatin1String LabelScale{"LabelScale"}; // (0..3)
inline constexpr QLatin1String LabelScaleMax{"LabelScaleMax"};
inline constexpr QLatin1String LabelScaleMin{"LabelScaleMin"};
inline constexpr QLatin1String TextScaleTop{"TextScaleTop"};
inline constexpr QLatin1String TextScaleBottom{"TextScaleBottom"};
inline constexpr QLatin1String cmdScaleMxMn{"cmdScaleMxMn"};
inline constexpr QLatin1String cmdScaleTopBottom{"cmdScaleTopBottom"};
inline constexpr QLatin1String FrameReOrder{"FrameReOrder"};
inline constexpr QLatin1String LabelOrderTrend{"LabelOrderTrend"};
// The digit here and in LabelOrder2 is part of the name, not an index: these are two single
// labels, so IndexedName has no place with them.
inline constexpr QLatin1String LabelOrder1{"LabelOrder1"};
inline constexpr QLatin1String LabelOrderNowAt{"LabelOrderNowAt"};
inline constexpr QLatin1String VScrollReOrderSelect{"VScrollReOrderSelect"};
inline constexpr QLatin1String LabelOrder2{"LabelOrder2"};
inline constexpr QLatin1String TextOrderNew{"TextOrderNew"};
inline constexpr QLatin1String CommandReOrder{"CommandReOrder"}; // (0..6)
inline constexpr QLatin1String FrameOutput{"FrameOutput"};
// Viewer keeps only the FrameOutput pointer and has no members for the controls from here to
// CommandCloseOutputSetup.
inline constexpr QLatin1String ChecksOutputSetup{"ChecksOutputSetup"}; // (0..3)
inline constexpr QLatin1String OptionsTimeColumn{"OptionsTimeColumn"}; // (0..2)
inline constexpr QLatin1String LabelSecPerLine{"LabelSecPerLine"};
inline constexpr QLatin1String TextOutputSecPerLine{"TextOutputSecPerLine"};
inline constexpr QLatin1String LabelTrendsPerLine{"LabelTrendsPerLine"};
inline constexpr QLatin1String TextOutputTrendsPerLine{"TextOutputTrendsPerLine"};
inline constexpr QLatin1String FrameDelimiter{"FrameDelimiter"};
inline constexpr QLatin1String OptionsDelimiter{"OptionsDelimiter"}; // (0..4)
inline constexpr QLatin1String TextCustomDelimiter{"TextCustomDelimiter"};
inline constexpr QLatin1String FrameOutputEOL{"FrameOutputEOL"};
inline constexpr QLatin1String OptionsEOL{"OptionsEOL"}; // (0..4)
inline constexpr QLatin1String TextCustomEOL{"TextCustomEOL"};
inline constexpr QLatin1String FrameBadSub{"FrameBadSub"};
inline constexpr QLatin1String OptionsNegOne{"OptionsNegOne"}; // (0..4)
inline constexpr QLatin1String TextCustomNegOne{"TextCustomNegOne"};
inline constexpr QLatin1String CommandCloseOutputSetup{"CommandCloseOutputSetup"};
inline constexpr QLatin1String FrameOutputProgress{"FrameOutputProgress"};
// Viewer holds five of these, so the last is "LabelOutputProgress(4)"; LabelDone stands outside
// the array and takes no index.
inline constexpr QLatin1String LabelOutputProgress{"LabelOutputProgress"}; // (0..4)
inline constexpr QLatin1String PictureProgressBar{"PictureProgressBar"};
inline constexpr QLatin1String LabelDone{"LabelDone"};
inline constexpr QLatin1String CommandCloseProgress{"CommandCloseProgress"};
inline constexpr QLatin1String FrameLoading{"FrameLoading"};
inline constexpr QLatin1String LabelLoaded{"LabelLoaded"};
inline constexpr QLatin1String LabelOf{"LabelOf"};
inline constexpr QLatin1String LabelToLoad{"LabelToLoad"};
inline constexpr QLatin1String FrameShortMsg{"FrameShortMsg"};
inline constexpr QLatin1String LabelShortMsg{"LabelShortMsg"};

} // namespace ViewerNames
