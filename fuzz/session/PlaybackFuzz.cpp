// A snapshot's settings block applied as the launch screen applies it, then played back: the
// settings through UnpackSetup and the screen's layout, the stored packets through the
// decoder and the display driver up to the end of the run, which shows the press time.
#include "base/CodePage.h"
#include "fuzz/session/PlaybackInput.h"
#include "screens/launch/ScreenLayout.h"
#include "session/core/SnapshotPlayback.h"
#include "session/recording/SnapshotReader.h"
#include "session/setup/UnpackSetup.h"
#include "tests/support/session/RecordingRig.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

using namespace playbackinput;

constexpr int kFirstIndex = FrameRing::kEntries - kReplayed;

// The trace selection the launch screen shows for the settings.
LayoutInputs SelectionOf(const Settings& s) {
  LayoutInputs in;
  LayoutControls& c = in.Controls;
  c.CheckCardioGate = s.CardioGateWindow;
  c.ECGOption = static_cast<std::int16_t>(
      !s.ECGWindow ? 0
      : s.ECGLayout >= 0 && s.ECGLayout <= 3
          ? std::array<int, 4>{1, 3, 2, 4}[static_cast<std::size_t>(s.ECGLayout)]
          : 1);
  c.CheckIBP1 = s.BP1InIBPWindow;
  c.CheckIBP2 = s.BP2InIBPWindow;
  c.CheckIBP3 = s.BP3InIBPWindow;
  c.CheckUserBP3 = s.UserBP3Window;
  c.CheckPOX = s.POXWindow;
  c.CheckRespGate = s.RespGateWindow;
  c.CheckResp = s.RespWindow;
  c.CheckZilra = s.ZilraWindow;
  c.CheckUserResp = s.UserRespWindow;
  c.CheckCapno = s.CapnoWindow;
  c.CheckShortCapno = s.ShortCapno;
  c.CheckVent = s.VentWindow;
  const bool others =
      s.TempShownT2 || s.TempShownFOT1 || s.TempShownFOT2 || s.TempShownFOT3 || s.TempShownFOT4;
  c.CheckT1 = s.TempWindow && s.MainTempSelect < 16 && !others;
  c.CheckTall = s.TempWindow && !c.CheckT1;
  in.NIBPChannel = s.NIBPChannel;
  in.UserRespSlowDisplay = s.UserRespSlowDisplay;
  in.LabelUserRespUnits = Cp1252ToText(s.UserRespUnitsText);
  return in;
}

// A file of zeros but for the settings block and the packets replayed.
QByteArray SnapshotBytes(const uint8_t* data, size_t size) {
  static const QByteArray zeros(static_cast<qsizetype>(SnapshotFormat::FileBytes), '\0');
  QByteArray file = zeros;
  const auto* bytes = reinterpret_cast<const char*>(data);
  const auto n = static_cast<qsizetype>(size);
  const qsizetype block = std::min(n, kBlockBytes);
  file.replace(SnapshotFormat::CountOffset, block, bytes, block);
  // A block cut short is a file cut short.
  if (block < kBlockBytes) file.truncate(SnapshotFormat::CountOffset + block);
  const qsizetype packets = std::min(n - block, kPacketBytes);
  const qsizetype at = SnapshotFormat::PacketsOffset + qsizetype{kFirstIndex} * 10;
  if (packets > 0) file.replace(at, packets, bytes + block, packets);
  return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto rig = std::make_unique<RecordingRig>();
  MonitorState& state = rig->state;
  MonitorCore& core = rig->core;
  SnapshotPlayback& playback = core.Playback;
  state.session.RetrocamMode = true;
  rig->setupImage.fill(0);
  DecodeSnapshot(SnapshotBytes(data, size),
                 {core.Ring.Ring, rig->recorder.TrendStart, rig->setupImage, playback.Contents});
  UnpackSetupSettings(state, rig->setupImage, 8 * 256 + 4);
  StoreScreenLayout(state, BuildScreenLayout(SelectionOf(state.settings)));

  core.Ring.SnapshotReadIndex = kFirstIndex;
  playback.RunDisplay();
  ManualTimer& xmit = *rig->timers.Find(QStringLiteral("TimerXmit"));
  for (int i = 0; i < 100 && xmit.Enabled(); ++i) {
    rig->clock.AdvanceMs(100);
    xmit.Fire();
  }
  // The run ended on the last stored packet and shows the press time.
  const QString shown = rig->tick.Labels.LabelDateTime.Text;
  if (xmit.Enabled() || state.session.MonitorRunning ||
      core.Link.Loop.Assembler.CurrentPacket != core.Ring.Ring[FrameRing::kMask])
    __builtin_trap();
  playback.DisplaySnapTime();
  if (rig->tick.Labels.LabelDateTime.Text != shown || shown.isEmpty()) __builtin_trap();
  return 0;
}
