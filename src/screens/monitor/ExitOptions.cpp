/*
 * Decides what happens to a session when the monitor screen is asked to close. In a live run the
 * first close stops the timer and the port and opens the frame; the operator then settles the
 * recordings first and the setup second, or both at once with the last button. Frame holds what
 * the view shows, and Changed tells the view to read it again. An option that ends the program and
 * a stop signal both finish in End, which acts once.
 */
#include "screens/monitor/ExitOptions.h"

#include "link/LinkCore.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "screens/launch/LaunchFlow.h"
#include "session/core/MonitorCore.h"
#include "session/setup/CaptureSetup.h"
#include "session/setup/ConfigStore.h"
#include "state/MonitorState.h"
#include "state/PackedText.h"

#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kOopsData = QByteArrayLiteral("OopsData");
const QByteArray kFactoryName = QByteArrayLiteral("Factory Default");
const QByteArray kAdjustedName = QByteArrayLiteral("Default w/Adjustments");

// Any error other than "no such entry" counts as present, so a name that cannot be examined is
// treated as taken. Links are not followed, so a dangling link counts too.
bool Present(int folder, const QByteArray& name) {
  struct stat st {};
  return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

} // namespace

const std::array<QString, ExitFrameModel::kOptions> ExitFrameModel::kOptionCaptions = {
    QStringLiteral("Delete Folder and All Files from This Session"),
    QStringLiteral("Save Trend"),
    QStringLiteral("Just Save Setup as \"Previous\" and Exit"),
    QStringLiteral("Save Setup as \"Setup 1\" and Exit"),
    QStringLiteral("Save Setup as \"Setup 2\" and Exit"),
    QStringLiteral("Save Setup as \"Setup 3\" and Exit"),
    QStringLiteral("Save Setup as \"Setup 4\" and Exit"),
    QStringLiteral(
        "Fast Exit:  Save Trend and Snapshot Data, Save Setup as \"Previous\" then Exit")};
const QString ExitFrameModel::kSetupFastExitCaption =
    QStringLiteral("Fast Exit: Save Setup as previous and Exit");

ExitOptions::ExitOptions(MonitorState& state, MonitorCore& core, ConfigStore& config,
                         Dialogs& dialogs)
    : state_(state), core_(core), config_(config), dialogs_(dialogs) {}

void ExitOptions::Changed() {
  ++Frame.Revision;
  View->FrameChanged();
}

bool ExitOptions::QueryUnload() {
  if (ExitChosen) return true;
  core_.Link.Services.Problem->BlockFixit();
  // A playback opens no port: nothing to decide, nothing to save.
  if (!core_.Link.Loop.PortHandleExists) {
    ExitChosen = true;
    return true;
  }
  if (!Frame.Visible) OpenFrame();
  return false;
}

void ExitOptions::OpenFrame() {
  Settings& s = state_.settings;
  ExitChosen = false;
  // The timer stops before the port closes, so its tick cannot come in on a closed port.
  core_.Link.Tick.Timer1Sec().SetEnabled(false);
  core_.Link.Loop.CloseSerial();
  core_.Snapshots.FinishSnapshot();
  Frame.LabelExitFolder = state_.session.SessionFolder;
  Frame.LabelExitSetupNum = QString::number(s.SetupNumber);
  Frame.LabelExitSetupName = QString::fromLatin1(s.SetupNameText);
  // An unnamed factory setup is proposed as "Default w/Adjustments". The proposal is stored at
  // once as if typed, so it is saved even when the operator never touches the box.
  Frame.TextExitNewSetupName = s.SetupNameText == kFactoryName ? kAdjustedName : s.SetupNameText;
  if (Frame.TextExitNewSetupName != s.SetupNameText)
    TextExitNewSetupNameChange(Frame.TextExitNewSetupName);
  CountUnwritten();
  Frame.Visible = true;
  Changed();
}

// Leaves the label empty if nothing ever waited, but reports success once an earlier count has
// dropped to 0. It does not notify the view; the callers do so through Changed.
void ExitOptions::CountUnwritten() {
  const std::int64_t n = core_.Recorder.UnwrittenRecords();
  if (n > 0)
    Frame.LabelExitUnwritten =
        QStringLiteral("%1 trend records and events are not yet written (disk full?): \"Save "
                       "Trend\" tries them again, the program's end loses them.")
            .arg(n);
  else if (!Frame.LabelExitUnwritten.isEmpty())
    Frame.LabelExitUnwritten = QStringLiteral("All trend records and events are written.");
  Frame.SaveTrendAgain = n > 0 && !Frame.RecordingsPartEnabled;
}

// Keeps the setting, its packed form and the model in step. The view is not told, because the box
// already shows what was typed.
void ExitOptions::TextExitNewSetupNameChange(const QByteArray& text) {
  Settings& s = state_.settings;
  s.SetupNameText = text;
  PackSetupName(text, s);
  Frame.TextExitNewSetupName = text;
}

void ExitOptions::CmdExitOptionsClick(int k) {
  if (ended_ || !Frame.Visible || k < 0 || k >= ExitFrameModel::kOptions) return;
  // Must come before the next branch: SaveTrendAgain implies that the recordings part is closed,
  // and there the click would return without a retry.
  if (k == 1 && Frame.SaveTrendAgain) {
    core_.Recorder.RetryWrites();
    CountUnwritten();
    Changed();
    return;
  }
  if (k <= 1) {
    if (!Frame.RecordingsPartEnabled) return;
    // The segment is closed first, so the recorder has finished it before the folder is renamed.
    CloseSegment();
    if (k == 0) MoveSessionAside();
    OpenSetupPart();
    return;
  }
  if (k <= 6) {
    if (!Frame.SetupPartEnabled) return;
    // Buttons 2 to 6 map to slots 0 to 4: button 4, "Setup 2", gives slot 2.
    SaveAndEnd(k - 2);
    return;
  }
  // From the first stage this keeps the recordings as "Save Trend" does; in the second stage they
  // are already settled.
  if (Frame.RecordingsPartEnabled) CloseSegment();
  SaveAndEnd(0);
}

void ExitOptions::CloseSegment() {
  // Once: a stop signal may come while an option's message is up.
  if (segmentClosed_ || core_.Recorder.TrendSegmentNumber == 0) return;
  // Set before the call, so a second entry while the segment is closing returns at the check
  // above.
  segmentClosed_ = true;
  core_.Recorder.CloseTrendSegment();
}

// Deleting means renaming the session folder to OopsData inside the data root, which keeps the
// latest deleted run. If OopsData exists, it first becomes OopsData~1, the session takes its
// place, and only then is OopsData~1 removed. Both names are resolved against the one open
// directory.
void ExitOptions::MoveSessionAside() {
  const SessionValues& v = state_.session;
  if (v.SessionFolder.isEmpty()) return;
  const QByteArray session = QFile::encodeName(v.SessionFolder);
  const int root =
      ::open(QFile::encodeName(v.DataRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool moved = false;
  QByteArray aside;
  if (root >= 0) {
    // The last deleted run is removed only once this one has taken its place.
    bool free = !Present(root, kOopsData);
    for (int n = 1; !free && n < 1000; ++n) {
      const QByteArray name = kOopsData + '~' + QByteArray::number(n);
      if (Present(root, name)) continue;
      if (::renameat(root, kOopsData.constData(), root, name.constData()) == 0) {
        aside = name;
        free = true;
      }
      // Only the first unused number is tried. If that rename fails, free stays false and the
      // session folder is left where it is.
      break;
    }
    if (free) {
      moved = ::renameat(root, session.constData(), root, kOopsData.constData()) == 0;
      // Gives the earlier run its name back when the session could not take its place.
      if (!moved && !aside.isEmpty())
        ::renameat(root, aside.constData(), root, kOopsData.constData());
    }
    ::close(root);
  }
  if (moved) {
    if (!aside.isEmpty()) LaunchFlow::RemoveFromDataFolder(v.DataRoot, QFile::decodeName(aside));
    return;
  }
  dialogs_.MessageBox(nullptr,
                      QStringLiteral("Could not move the session folder to OopsData.\rIts files "
                                     "are kept in KOV-Data/") +
                          v.SessionFolder,
                      MsgButtons::Ok, MsgIcon::None, QString());
}

void ExitOptions::OpenSetupPart() {
  Frame.FastExitCaption = ExitFrameModel::kSetupFastExitCaption;
  Frame.RecordingsPartEnabled = false;
  Frame.SetupPartEnabled = true;
  // Needs RecordingsPartEnabled already cleared, because SaveTrendAgain is worked out from it.
  CountUnwritten();
  Changed();
}

// Slot 0, the "Previous" setup, is written every time, and a numbered slot in a second write: slot
// 3 saves with SetupNumber 0, then 3. ended_ is tested again because a stop signal may have ended
// the program during the first save.
void ExitOptions::SaveAndEnd(int slot) {
  Settings& s = state_.settings;
  s.SetupNumber = 0;
  // A failed save has said so; the program ends without another.
  if (SaveSetupToConfig() && slot > 0 && !ended_) {
    s.SetupNumber = slot;
    SaveSetupToConfig();
  }
  End();
}

// The caller sets SetupNumber first, as it picks both the slot and the number captured in the
// record. Any result but Failed counts as saved.
bool ExitOptions::SaveSetupToConfig() {
  Settings& s = state_.settings;
  SetupRecord& image = config_.SetupImage;
  CaptureSetup(s, image); // entry 0 takes SetupNumber, the target slot
  ConfigChange change;
  change.UserColors = state_.colours.UserColors;
  change.Slot = s.SetupNumber;
  change.Record = image;
  change.FailureText = QStringLiteral("Fatal error trying to open PC-KOV.cfg.\rClosing program.");
  return config_.ChangeConfigFile(change) != ConfigWrite::Failed;
}

// Also works with the frame already open: CloseSegment then skips a segment that an option has
// closed. A playback goes straight to End.
void ExitOptions::StopSignal() {
  if (ended_) return;
  if (core_.Link.Loop.PortHandleExists) {
    core_.Link.Tick.Timer1Sec().SetEnabled(false);
    core_.Link.Loop.CloseSerial();
    CloseSegment();
    // Nobody is there to read the frame.
    if (const std::int64_t n = core_.Recorder.UnwrittenRecords(); n > 0)
      std::fprintf(stderr, "Bellcourt: %lld trend records and events could not be written\n",
                   static_cast<long long>(n));
  }
  End();
}

void ExitOptions::End() {
  if (ended_) return;
  // Both flags are set before the view is called, so a repeated End returns and a close arriving
  // meanwhile is let through.
  ended_ = true;
  ExitChosen = true;
  View->EndProgram();
}
