/*
 * Shows the disclaimer and passes control on according to the answer. Load ends the program for a
 * second copy, goes straight on when the stored version matches, or shows the window.
 * ConfigHeldOpen carries from Load to the Accept click whether the version has to be stored. Each
 * of these ways out runs through Finish, which hides the window before it calls the flow.
 */
#include "program/Form1.h"

#include "base/Format.h"
#include "platform/AppInfo.h"
#include "platform/RandomAccessFile.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "program/Form1Names.h"
#include "screens/launch/MonitorScreen.h"
#include "session/setup/ConfigStore.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const kDisclaimerText =
    "WARNING: This system is intended for RESEARCH TESTING ONLY. It must not be used for "
    "the diagnosis, monitoring or treatment of humans.\n\n"
    "This software is supplied \"as is\".\n\n"
    "The user accepts full responsibility for any damages or consequences resulting from "
    "its use.\n\n"
    "No warranty of fitness for any use, expressed or implied, is given.\n\n"
    "This release is: PC-KOV  ";

void Points(QWidget* w, double points) {
  QFont f = w->font();
  f.setPointSizeF(points);
  w->setFont(f);
}

} // namespace

QString DisclaimerVersionText(int major, int minor) {
  return FormatPicture(major, "#0") + QLatin1Char('.') + FormatPicture(minor, "00");
}

Form1::Form1(MonitorState& state, ConfigStore& config, AppInfo& info, ScreenFlow& flow,
             Dialogs& dialogs, const QString& programFolder, int versionMajor, int versionMinor,
             QWidget* parent)
    // No control box and no task bar entry: the buttons are the only way on.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state), config_(config), info_(info), flow_(flow), dialogs_(dialogs),
      folder_(programFolder), major_(versionMajor), minor_(versionMinor) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Welcome - KOV PC Monitor"));
  SetFormColours(this, 0xFFFFFF, 0x000080);
  PlaceTwips(this, 0, 0, 11895, 7830);
  // Freezes the pixel size that PlaceTwips has just set, so this has to follow it.
  setFixedSize(size());

  Label1 = MakeLabel(this, Form1Names::Label1, 360, 240, 11175, 5880);
  Label1->setWordWrap(true);
  Label1->setFrameShape(QFrame::Box);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setMargin(6);
  Points(Label1, 18);
  SetFormColours(Label1, 0x000000, 0xFFFFFF);

  CmdOKtoRun = MakeButton(this, Form1Names::CmdOKtoRun, 6480, 6480, 5055, 855,
                          QStringLiteral("      Accept       (Go to Setup)"));
  Points(CmdOKtoRun, 13.5);

  CmdExit = MakeButton(this, Form1Names::CmdExit, 360, 6480, 5055, 855,
                       QStringLiteral("     Reject       (Exit)"));
  Points(CmdExit, 13.5);

  connect(CmdOKtoRun, &QPushButton::clicked, this, [this] { CmdOKtoRunClick(); });
  connect(CmdExit, &QPushButton::clicked, this, [this] { CmdExitClick(); });
}

bool Form1::Load() {
  state_.session.ErrBeepFile = folder_ + QStringLiteral("/KOVerrBeep.wav");
  Label1->setText(QString::fromLatin1(kDisclaimerText) + DisclaimerVersionText(major_, minor_));

  if (info_.AnotherInstanceRunning()) {
    dialogs_.MessageBox(
        this, QStringLiteral("Only one instance of PC-KOV is allowed.  This will be closed."),
        MsgButtons::Ok, MsgIcon::None, QString());
    Finish(false);
    return false;
  }

  ConfigHeldOpen = false;
  // 8 and 4 give 804. The number is unique only while the minor version stays below 100: 8 and 100
  // would give 900, the same as 9 and 0.
  VersionNumber = major_ * 100 + minor_;
  {
    RandomAccessFile file;
    // Opening makes a missing file, empty; a file that cannot be opened only means that
    // nothing is stored on Accept.
    if (file.Open(config_.ConfigPath(), RandomAccessFile::Mode::ReadWrite, 4)) {
      // A short file is the launch screen's to make whole.
      if (file.Length() > ConfigLayout::kShortestBytes) {
        // A record that cannot be read counts as version 0, so the disclaimer is shown again for
        // any version but 0.
        RecordedVersion =
            file.ReadInt32(file.RecordOffset(ConfigLayout::kVersionRecord)).value_or(0);
        if (RecordedVersion == VersionNumber) {
          // Closed by hand because Finish opens the launch screen from inside this block, while
          // the file object still exists.
          file.Close();
          Finish(true);
          return true;
        }
        // Only a flag: the file object's life ends with this block, before the window shows. It
        // stays false for a file of kShortestBytes or less, and Accept then writes nothing.
        ConfigHeldOpen = true;
      }
    }
  }
  show();
  return true;
}

// The change sets Version alone. Clearing the flag afterwards keeps a second call from writing the
// record again.
void Form1::CmdOKtoRunClick() {
  if (ConfigHeldOpen) {
    ConfigChange change;
    change.Version = VersionNumber;
    config_.ChangeConfigFile(change);
    ConfigHeldOpen = false;
  }
  Finish(true);
}

void Form1::CmdExitClick() {
  ConfigHeldOpen = false;
  Finish(false);
}

void Form1::Finish(bool accepted) {
  // Set before the window is hidden and the flow runs, so that a close event arriving during or
  // after them is not taken for a Reject, which would end the program after an Accept.
  done_ = true;
  hide();
  if (accepted)
    flow_.ShowLaunchScreen();
  else
    flow_.EndProgram();
}

void Form1::closeEvent(QCloseEvent* event) {
  // Closed without a button (the window manager's close): the program ends as on Reject.
  event->accept();
  if (!done_) CmdExitClick();
}
