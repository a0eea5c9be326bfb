#pragma once
// The output definition frame's rules: what its controls show when it opens and what each
// operator change does to the setup. The window binds every keystroke and click to these.
#include "viewer/ViewerState.h"

#include <QString>
#include <array>
#include <optional>

inline constexpr int CustomOption = 4;

// The values the option groups stand for (options 0..3; option 4 is the custom text).
const std::array<QByteArray, 4>& DelimiterOptionValues();
const std::array<QByteArray, 4>& LineEndOptionValues();
const std::array<QByteArray, 4>& BadDataOptionValues();

// What the frame shows when it opens. A custom text is given only with option 4; otherwise
// the custom box keeps what it held.
struct OutputFrameFill {
  std::array<bool, 4> HeaderChecks{};
  int TimeOption = 0;
  QString SecondsText;
  QString TrendsText;
  int DelimiterOption = 0;
  std::optional<QString> CustomDelimiterText;
  int LineEndOption = 0;
  std::optional<QString> CustomLineEndText;
  int BadDataOption = 0;
  std::optional<QString> CustomBadDataText;
};
// Filling changes no setting and marks nothing.
OutputFrameFill FillOutputFrame(const ViewerSetup& setup);

// What the window does after a change: mark the setup unsaved, beep, replace the entry's
// text (the replacement is accepted already; a change event it raises accepts it again),
// recolour the position labels.
struct EntryOutcome {
  bool MarkUnsaved = false;
  bool Beep = false;
  std::optional<QString> NewText;
  bool RecolourPositions = false;
};

EntryOutcome HeaderCheckChanged(ViewerSetup& setup, int index, bool checked);
EntryOutcome TimeColumnOptionChosen(ViewerSetup& setup, int option);
// An option chosen; customText is the custom box's current text (used by option 4).
EntryOutcome DelimiterOptionChosen(ViewerSetup& setup, int option, const QString& customText);
EntryOutcome LineEndOptionChosen(ViewerSetup& setup, int option, const QString& customText);
EntryOutcome BadDataOptionChosen(ViewerSetup& setup, int option, const QString& customText);
// A custom box's text changed; it becomes the setting only while its option 4 is chosen.
EntryOutcome CustomDelimiterChanged(ViewerSetup& setup, const QString& text, bool customChosen);
EntryOutcome CustomLineEndChanged(ViewerSetup& setup, const QString& text, bool customChosen);
EntryOutcome CustomBadDataChanged(ViewerSetup& setup, const QString& text, bool customChosen);
// Every change of the seconds and trends entries.
EntryOutcome SecondsPerLineChanged(ViewerSetup& setup, const QString& text);
EntryOutcome TrendsPerLineChanged(ViewerSetup& setup, const QString& text);

inline constexpr int SecondsTextMaxLength = 4;
inline constexpr int TrendsTextMaxLength = 2;
inline constexpr int CustomDelimiterMaxLength = 2;
inline constexpr int CustomLineEndMaxLength = 2;
inline constexpr int CustomBadDataMaxLength = 4;
