#pragma once
// Choosing a trend segment (name pairing) and loading it with its events file into the
// viewer's loaded-segment data.
#include "viewer/ViewerState.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The seeds of the range scan into DataMax and DataMin.
void SeedTrendRanges(ViewerState& state);

// A sample index as the time of day "HH:MM:SS" from the segment's start hour, minute, second.
QString SampleTimeText(const std::array<int16_t, 6>& segmentStart, int sample);
inline QString SampleTimeText(const ViewerState& state, int sample) {
  return SampleTimeText(state.SegmentStart, sample);
}

struct NamePairing {
  int Error = 0; // 0, or 1, 4, 5, 6, 7
  QString TrendFile;
  QString EventsFile;
};
// Pairs a chosen file name with its events file; exists tells whether a name is a file in
// the chosen folder. Names are compared exactly, letter case included.
NamePairing PairTrendNames(const QString& fileName,
                           const std::function<bool(const QString&)>& exists);
// The short message of a pairing error.
QString PairingErrorMessage(int error);
inline constexpr char SourceUnchangedMessage[] = "Project\\File Unchanged";

struct SourceChoice {
  QString Folder;     // the chosen folder (becomes DataDir on success)
  QString FolderName; // its last component
  NamePairing Pairing;
};
// Splits a chosen path and pairs its name against the files in its folder.
SourceChoice ChooseSource(const QString& chosenPath);

// Load progress: the caption of the loading frame and the two numbers it shows.
struct LoadProgress {
  std::function<void(const QString& caption, int toLoad)> Begin; // shows FrameLoading
  std::function<void(int loaded)> Loaded;                        // LabelLoaded, redrawn at once
};

struct LoadResult {
  int TrendError = 0;       // 0, or 1..6: the segment was refused and nothing changed
  bool EventsError = false; // the events file's tag was wrong: loaded without events
  int RecordsCounted = 0;   // the header's count
  int RecordsLoaded = 0;    // of them, the whole records the file holds
  QString Message() const;  // LabelMessage text ("" when nothing to say)
  // "Trend file holds N of M records" when the file holds fewer than its header counts.
  QString MissingRecordsMessage() const;
};

// Loads from bytes: trendBytes the segment file, eventsBytes the events file (nullopt
// when it does not exist). On success fills every loaded-segment variable, the names,
// the marks and the cursor, and sets ApplyAfterLoad; a refused segment changes nothing.
// A file cut short loads the whole records it holds; fewer than 10 of them is error 6, as
// a count below 10 is.
LoadResult LoadSegmentBytes(ViewerState& state, const QByteArray& trendBytes,
                            const std::optional<QByteArray>& eventsBytes,
                            const QString& sourceFolderName, const QString& trendFileName,
                            const QString& eventsFileName, const LoadProgress& progress = {});

// Reads TrendFileName and EventsFileName from folder and loads them. A trend file that cannot
// be read or is no regular file is refused with error 1; such an events file loads the
// segment without events, as a wrong tag does.
LoadResult LoadTrendSegment(ViewerState& state, const QString& folder,
                            const QString& sourceFolderName, const QString& trendFileName,
                            const QString& eventsFileName, const LoadProgress& progress = {});
