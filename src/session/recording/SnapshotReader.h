#pragma once
// Reading a snapshot back for playback: the chosen file's name and folder checked, then its
// packets, T1 history, trend rows, segment start and setup values taken. Bytes a short file
// lacks are absent: their packets zero, T1 columns without a value, trend rows zero, setup
// entries as they were.
#include "link/ModulePacket.h"
#include "session/setup/SetupRecord.h"
#include "session/recording/SnapshotFormat.h"
#include "state/TrendRing.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Dialogs;
class QWidget;
class Sound;

// What a read leaves for the playback and the export besides the frame ring, the segment
// start and the setup.
struct SnapshotContents {
  std::array<std::int16_t, SnapshotFormat::T1Columns> SnapT1PlotMin{};
  std::array<std::int16_t, SnapshotFormat::T1Columns> SnapT1PlotMax{};
  std::vector<TrendRing::Row> SnapTrendRows =
      std::vector<TrendRing::Row>(SnapshotFormat::TrendRows); // row 0 the oldest
  std::int16_t SnapshotTrendRecord = 0;
};

// Where a read puts what it finds.
struct SnapshotTargets {
  std::vector<ModulePacket>& FrameRing;    // index 0 the oldest packet
  std::array<std::int16_t, 6>& TrendStart; // year % 100, month, day, hour, minute, second
  SetupRecord& SetupImage;
  SnapshotContents& Contents;
};

// The names the reader keeps, with the launch screen's two labels, which keep showing a
// rejected file's names.
struct OpenSnapModel {
  QString SnapshotPath;
  QString SnapshotFileName;
  QString SessionFolder;
  bool SnapshotLoaded = false; // set once the launch screen has applied the read setup
  QString LabelDataFolder;
  QString LabelFileName;
  unsigned Revision = 0; // moves on every change
};

struct SnapshotName {
  QString FileName;
  QString Folder; // the name of the folder that holds the file
};
// A snapshot's name ends in ".snp" exactly and has a folder around it; nothing otherwise.
std::optional<SnapshotName> CheckSnapshotName(const QString& path);

// The segment start of a snapshot, or 00-01-01 00:00:00 when it is no date and time.
std::array<std::int16_t, 6> ValidTrendStart(const std::array<std::int16_t, 6>& start);

// Decodes a snapshot's bytes (its start, of any length) into targets. Returns how many setup
// values were taken.
int DecodeSnapshot(const QByteArray& bytes, const SnapshotTargets& targets);

// Click of cmdOpenSnap: the open dialog starting in dataRoot, the name check (the error beep
// when it fails), the file opened and read into targets ("Could not open " and the path when
// it cannot be opened or is too short). True when a snapshot was read; the launch screen then
// applies its setup and marks it loaded.
bool CmdOpenSnap(Dialogs& dialogs, Sound& sound, const QString& errBeepFile,
                 const QString& dataRoot, OpenSnapModel& model, const SnapshotTargets& targets,
                 QWidget* parent = nullptr);
