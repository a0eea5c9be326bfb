// Seed corpus of the output target: segments the recorder's writer leaves, each with an
// output definition the viewer's setup writer leaves: the defaults, intervals with a time of
// day, every header with the seconds column, and one with a custom line end.
#include "fuzz/viewer/OutputInput.h"
#include "fuzz/viewer/SeedFolder.h"
#include "fuzz/viewer/SegmentSeedFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Seed {
  const char* Name;
  int Records;
  std::uint16_t Start, Span; // the mark selectors
  void (*Define)(ViewerSetup&);
};

const Seed Seeds[] = {
    {"defaults", 20, 0, 0xFFFF, [](ViewerSetup&) {}},
    {"intervals", 60, 5, 41,
     [](ViewerSetup& s) {
       s.SecondsPerLine = 7;
       s.TimeColumnMode = 2;
       s.ColumnDelimiter = ";";
       s.LineEnd = "\n";
       s.BadDataText = "--";
       s.ShowCelsius = false;
     }},
    {"headers", 37, 3, 9,
     [](ViewerSetup& s) {
       s.HeaderLineFlags = {true, true, true, true};
       s.SetupDescription = "Ward 3, second run";
       s.TrendsPerLine = 75;
       s.LineEnd = "\r\n";
       std::reverse(s.TrendAtPosition.begin() + 1, s.TrendAtPosition.end());
     }},
    {"custom", 12, 1, 4,
     [](ViewerSetup& s) {
       s.LineEnd = "|~";
       s.SecondsPerLine = 2;
       s.HeaderLineFlags = {false, false, true, false};
     }},
};

} // namespace

int main(int argc, char** argv) {
  const std::optional<QDir> folder = SeedFolder(argc, argv);
  QTemporaryDir scratch;
  if (!folder || !scratch.isValid()) return 2;
  for (const Seed& seed : Seeds) {
    ViewerSetup s;
    LoadDefaultSetup(s);
    seed.Define(s);
    const QString segment = scratch.filePath(QStringLiteral("Trend1.trd"));
    if (!segmentseeds::WriteSegment(segment, seed.Records, 2052, true)) return 1;
    QFile out(folder->filePath(QString::fromLatin1(seed.Name)));
    const QByteArray bytes =
        outputinput::Join(seed.Start, seed.Span, EncodeSetupFile(s), Contents(segment));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return 1;
  }
  return 0;
}
