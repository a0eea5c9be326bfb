// Seed corpus of the playback target: the settings block and the last packets of snapshots
// the writer wrote, with the factory setup, every window, all temperatures with user
// channels, and another ECG layout recorded by an older version.
#include "fuzz/session/PlaybackInput.h"
#include "tests/support/session/SnapshotRig.h"

#include "fuzz/viewer/SeedFolder.h"

#include <QFile>

namespace {

// Has a fresh rig write a snapshot for each seed, reads that file back, deletes it and keeps two
// slices: everything from the count onwards, then the packets to replay. They are joined in the
// order in which the playback target splits its input. The first failure ends the run with 1.
struct Seed {
  const char* Name;
  void (*Set)(Settings&);
};

const Seed Seeds[] = {
    {"factory", [](Settings&) {}},
    {"every-window",
     [](Settings& s) {
       s.BP1InIBPWindow = s.BP2InIBPWindow = s.POXWindow = s.ZilraWindow = s.CapnoWindow = true;
       s.VentWindow = true;
       s.NIBPChannel = 3;
     }},
    {"user-channels",
     [](Settings& s) {
       s.UserBP3Window = s.UserRespWindow = true;
       s.TempShownT2 = s.TempShownFOT1 = true;
       // SelectionOf in the target picks CheckT1 only for a value below 16 with none of the other
       // temperatures shown, so this seed leads to CheckTall when TempWindow is on.
       s.MainTempSelect = 17;
       s.UserRespSlowDisplay = 2;
     }},
    {"older-layout",
     [](Settings& s) {
       s.ECGLayout = 3;
       s.ShortCapno = s.CapnoWindow = true;
       s.ProgramVersion = ProgramVersionOf(7, 3);
     }},
};

QByteArray Input(const QDir& folder, const Seed& seed) {
  SnapshotRig rig;
  rig.recorder.SessionPath = folder.path();
  rig.FillHistory(300);
  // Must come before the click, so that the snapshot is written with the changed settings.
  seed.Set(rig.state.settings);
  rig.writer.CmdSnapShotClick();
  rig.writer.FinishSnapshot();
  const QString path = folder.filePath(QStringLiteral("Snap1.snp"));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray file = f.readAll();
  f.close();
  // Left in place, it would stay in the corpus folder as an extra input.
  QFile::remove(path);
  if (file.size() != SnapshotFormat::FileBytes) return {};
  // Offset of the first replayed packet: 32768 entries less 1001 gives index 31767.
  const qsizetype packets =
      SnapshotFormat::PacketsOffset +
      qsizetype{FrameRing::kEntries - playbackinput::kReplayed} * SnapshotFormat::PacketBytes;
  return file.mid(SnapshotFormat::CountOffset) + file.mid(packets, playbackinput::kPacketBytes);
}

} // namespace

int main(int argc, char** argv) {
  const std::optional<QDir> folder = SeedFolder(argc, argv);
  if (!folder) return 2;
  for (const Seed& seed : Seeds) {
    const QByteArray bytes = Input(*folder, seed);
    QFile out(folder->filePath(QString::fromLatin1(seed.Name)));
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
      return 1;
  }
  return 0;
}
