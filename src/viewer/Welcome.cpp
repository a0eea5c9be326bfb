/*
 * Shows a disclaimer and lets the program go on only after it is accepted for the current
 * revision. The owner calls Load first: it either finds the stored revision acceptable and starts
 * the viewer, or returns false with the text ready for the window to be shown. Accept stores the
 * revision and ends in Finish, as a successful Load does, while Reject and closing the window lead
 * to quit_. The flag done_ records that a choice was made, so a later close event does not quit as
 * well.
 */
#include "viewer/Welcome.h"
#include "base/CodePage.h"
#include "base/Format.h"
#include "platform/RandomAccessFile.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "viewer/WelcomeNames.h"
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

QString MakeRevisionText(int major, int minor) {
  return FormatPicture(major, "#0") + QLatin1Char('.') + FormatPicture(minor, "00");
}

RevisionCheck CompareRevision(const QByteArray& stored, const QString& revisionText) {
  // Must be tested first, because startsWith accepts an empty prefix and an empty file would then
  // count as accepted.
  if (stored.isEmpty()) return RevisionCheck::Nothing;
  const QByteArray current = TextToCp1252(revisionText);
  if (stored.size() > current.size()) return RevisionCheck::Different;
  // With the current revision "6.01", a stored "6.0" is accepted and "6.02" is not.
  return current.startsWith(stored) ? RevisionCheck::Accepted : RevisionCheck::Different;
}

namespace {

// Has to end with the release line, since Load appends the revision text directly to it.
const char* const DisclaimerText =
    "This software supports the physiological monitoring and gating system for RESEARCH USE "
    "ONLY. It is not intended for the diagnosis, monitoring or treatment of patients.\n\n"
    "The software is provided \"as is\". By running it the user accepts full responsibility "
    "for any damages or consequences arising from its use.\n\n"
    "No warranty of any kind is given, including any warranty of merchantability or "
    "fitness for a particular purpose.\n\n"
    "This release is: Kestrane  ";

// Changes a copy of the widget's own font, so the family is kept; nothing shows until the caller
// passes the result to setFont.
QFont BoldFont(QWidget* w, int points, bool bold) {
  QFont f = w->font();
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

} // namespace

// The folder is made absolute here, so a later change of the working directory does not move the
// revision file.
Welcome::Welcome(QString programFolder, QString revisionText, std::function<void()> showViewer,
                 std::function<void()> quit, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      programFolder_(QDir(programFolder).absolutePath()), revisionText_(std::move(revisionText)),
      showViewer_(std::move(showViewer)), quit_(std::move(quit)) {
  setObjectName(QStringLiteral("Welcome"));
  setWindowTitle(QStringLiteral("OZRA Kestrane - Welcome"));
  SetFormColours(this, 0x000000, 0x800000);
  PlaceTwips(this, 0, 0, 9000, 6600);
  // Freezes the size the window has at this moment, so it must follow the placement.
  setFixedSize(size());

  Label1 = MakeLabel(this, WelcomeNames::Label1, 360, 300, 8280, 4500);
  Label1->setWordWrap(true);
  Label1->setFrameShape(QFrame::Box);
  Label1->setMargin(8);
  Label1->setFont(BoldFont(Label1, 12, false));
  SetFormColours(Label1, 0xFF0000, 0xE0E0E0);

  BoxReject = MakePlaced<QFrame>(this, WelcomeNames::BoxReject, 720, 5160, 3240, 900);
  SetFormColours(BoxReject, 0x000000, 0x0000FF);
  // The button is a child of the frame and placed relative to it. 120 + 3000 + 120 = 3240 and 120
  // + 660 + 120 = 900, so the coloured frame shows as an even border; the accept pair uses the
  // same numbers.
  cmdReject = MakeButton(BoxReject, WelcomeNames::cmdReject, 120, 120, 3000, 660,
                         QStringLiteral("Reject (Exit)"));
  cmdReject->setFont(BoldFont(cmdReject, 12, true));
  SetFormColours(cmdReject, 0x000000, 0x0000FF);

  BoxAccept = MakePlaced<QFrame>(this, WelcomeNames::BoxAccept, 5040, 5160, 3240, 900);
  SetFormColours(BoxAccept, 0x000000, 0x00C000);
  cmdAccept = MakeButton(BoxAccept, WelcomeNames::cmdAccept, 120, 120, 3000, 660,
                         QStringLiteral("Accept (Run)"));
  cmdAccept->setFont(BoldFont(cmdAccept, 12, true));

  connect(cmdAccept, &QPushButton::clicked, this, &Welcome::Accept);
  connect(cmdReject, &QPushButton::clicked, this, &Welcome::Reject);
}

QString Welcome::RevisionFilePath() const {
  return QDir(programFolder_).filePath(QString::fromLatin1(RevisionFileName));
}

bool Welcome::Load() {
  // Set before the file is touched, so each path that returns false leaves the window ready to
  // show.
  Label1->setText(QString::fromLatin1(DisclaimerText) + revisionText_);
  RandomAccessFile file;
  // Opening creates a missing file empty, as the revision memory always did.
  if (!file.Open(RevisionFilePath(), RandomAccessFile::Mode::ReadWrite, 1)) return false;
  const int64_t length = file.Length();
  QByteArray stored;
  // A failed read becomes an empty text, which leads to the disclaimer rather than to acceptance.
  if (length > 0) stored = file.ReadBytes(0, length).value_or(QByteArray());
  // Closed before the switch because one branch deletes the file, which Windows refuses while it
  // is open, and another starts the viewer.
  file.Close();
  switch (CompareRevision(stored, revisionText_)) {
  case RevisionCheck::Nothing:
    return false;
  case RevisionCheck::Different:
    // Once the old file is gone, Accept writes into a new one, so no tail of a longer stored text
    // can remain behind the new revision.
    QFile::remove(RevisionFilePath());
    return false;
  case RevisionCheck::Accepted:
    Finish();
    return true;
  }
  return false;
}

void Welcome::Accept() {
  RandomAccessFile file;
  // If the file cannot be opened the viewer still starts; the acceptance is just not remembered
  // for the next run.
  if (file.Open(RevisionFilePath(), RandomAccessFile::Mode::ReadWrite, 1)) {
    file.WriteBytes(0, TextToCp1252(revisionText_));
    file.Close();
  }
  Finish();
}

void Welcome::Finish() {
  // Set before the callback, so that closing this hidden window later does not run quit_. The
  // callback may be empty, and calling an empty std::function would throw.
  done_ = true;
  hide();
  if (showViewer_) showViewer_();
}

void Welcome::Reject() {
  // Set first, because quit_ may itself close the windows and closeEvent would then call it again.
  done_ = true;
  hide();
  if (quit_) quit_();
}

void Welcome::closeEvent(QCloseEvent* event) {
  // Closing the window without a button ends the program as "Reject (Exit)" does.
  if (!done_) {
    // Set before quit_ for the same reason as in Reject: a nested close event then finds the
    // choice made.
    done_ = true;
    if (quit_) quit_();
  }
  event->accept();
}
