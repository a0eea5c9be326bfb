// The trend viewer as a whole program. The built Kestrane starts in a fresh folder and waits
// at its disclaimer. A whole run goes through RunKestrane, the entry its main() runs, with
// the toolkit's own file dialogs: the operator accepts the disclaimer, picks a segment that
// the recorder's writers made, keeps the setup, saves the output under a typed name and
// leaves with "Exit". The output is compared with its golden file.
#include "shared/TrendFileWriters.h"
#include "viewer/Program.h"
#include "viewer/ViewerNames.h"
#include "viewer/ViewerSetup.h"
#include "viewer/WelcomeNames.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString Program() {
  const QString bin = qEnvironmentVariable("BC_BIN_DIR", QStringLiteral(BC_BINARY_DIR "/bin"));
  return bin + QStringLiteral("/Kestrane");
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A segment of twelve seconds from 23:59:55 on 30 June 2025 with two events, written as the
// recorder writes one: the header, a record a second, the count when the segment closes.
bool RecordSegment(const QString& folder) {
  constexpr int Seconds = 12;
  TrendSegmentWriter trend;
  if (!trend.Create(folder + "/Trend1.trd",
                    TrendHeader::Opening({25, 6, 30, 23, 59, 55}, 0, 8 * 256 + 4)))
    return false;
  for (int s = 0; s < Seconds; ++s) {
    TrendRecord r;
    r.Words.fill(-1);
    r.Words[0] = static_cast<int16_t>(s + 1);
    r.Words[5] = static_cast<int16_t>(s == 4 ? -1 : 300 + s); // ECG Rate
    r.Words[46] = static_cast<int16_t>(60 + s % 3);           // Resp Rate
    r.Words[2] = static_cast<int16_t>(s == 7 ? 6840 : 6750);  // Temp 1
    r.Words[51] = static_cast<int16_t>(97 + s % 2);           // SpO2
    r.Words[33] = 6660;                                       // FOT1
    r.Words[23] = 450;                                        // BP3 Sys
    r.Words[24] = 330;                                        // BP3 Dia
    r.Words[25] = 360;                                        // BP3 Mean
    r.Words[36] = static_cast<int16_t>(510 + s);              // EtCO2
    r.Words[37] = 5;                                          // Insp CO2
    r.Words[38] = 209;                                        // FiO2
    if (!trend.AppendRecord(r)) return false;
  }
  const int16_t count = Seconds;
  if (!trend.RewriteHeaderWords(TrendFormat::WordRecordCount, &count, 1)) return false;
  trend.Close();
  EventsFileWriter events;
  if (!events.Create(folder + "/Events1.evt") || !events.AppendEvent({3, "1 Tail pinch"}) ||
      !events.AppendEvent({8, "2 Dose"}) || !events.RewriteFirstRecord(2))
    return false;
  events.Close();
  return true;
}

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

template <typename T> T* Control(const char* window, const QString& name) {
  QWidget* w = TopLevel(window);
  return w != nullptr ? w->findChild<T*>(name) : nullptr;
}

// The file dialog on screen with that title, when it waits for the operator.
QFileDialog* FileDialog(const char* title) {
  auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  return d != nullptr && d->isVisible() && d->windowTitle() == QLatin1String(title) ? d : nullptr;
}

// Types a name into the dialog's name box as an operator would and presses Enter (after
// Escape closes a completion list that the typing opened, which would take the Enter).
void TypeName(QFileDialog* dialog, const QString& name) {
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClicks(edit, name);
  if (edit->completer() != nullptr && edit->completer()->popup()->isVisible())
    QTest::keyClick(edit->completer()->popup(), Qt::Key_Escape);
  QTest::keyClick(edit, Qt::Key_Return);
}

// The operator: each step waits until the screen shows what it needs, then acts. An action
// runs from an event of its own, so a modal dialog it opens leaves the operator watching.
class Operator : public QObject {
public:
  struct Step {
    const char* what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  explicit Operator(std::vector<Step> steps) : steps_(std::move(steps)) {
    connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
    poll_.start(20);
  }
  size_t Done() const { return next_; }
  const char* Waiting() const { return next_ < steps_.size() ? steps_[next_].what : "nothing"; }

private:
  void Look() {
    if (next_ >= steps_.size() || !steps_[next_].ready()) return;
    QTimer::singleShot(0, this, steps_[next_].act);
    ++next_;
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  QTimer poll_;
};

TEST(KestraneProgram, StartsInAFreshFolderAtItsDisclaimer) {
  QTemporaryDir program, work;
  ASSERT_TRUE(program.isValid() && work.isValid());
  QProcess viewer;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KESTRANE_PROGRAM_DIR"), program.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  viewer.setProcessEnvironment(env);
  viewer.setWorkingDirectory(work.path());
  viewer.start(Program(), {});
  ASSERT_TRUE(viewer.waitForStarted(5000)) << Program().toStdString();
  // The disclaimer's revision memory is made, empty, in the program folder; the program
  // then waits for the operator.
  const QString rev = program.filePath("Kestrane.rev");
  for (int i = 0; i < 100 && !QFile::exists(rev); ++i)
    QTest::qWait(50);
  EXPECT_TRUE(QFile::exists(rev));
  EXPECT_EQ(ReadAll(rev), "");
  EXPECT_FALSE(viewer.waitForFinished(500)) << viewer.readAllStandardError().toStdString();
  EXPECT_TRUE(QDir(work.path()).isEmpty());
  viewer.kill();
  viewer.waitForFinished(5000);
  const QByteArray errors = viewer.readAllStandardError();
  EXPECT_FALSE(errors.contains("runtime error")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("AddressSanitizer")) << errors.toStdString();
}

TEST(KestraneProgram, DisclaimerLoadOutputAndExit) {
  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  const QString session = program.filePath("KOV-Data/Session 1");
  ASSERT_TRUE(QDir().mkpath(session));
  ASSERT_TRUE(RecordSegment(session));
  qputenv("KESTRANE_PROGRAM_DIR", QFile::encodeName(program.path()));

  QPushButton* saveOut = nullptr;
  Operator op({
      {"the disclaimer",
       [] { return Control<QPushButton>("Welcome", WelcomeNames::cmdAccept) != nullptr; },
       [] {
         QTest::mouseClick(Control<QPushButton>("Welcome", WelcomeNames::cmdAccept),
                           Qt::LeftButton);
       }},
      {"the trend file dialog",
       [] { return FileDialog("Open Trend File (Cancel for No Change)") != nullptr; },
       [session] {
         TypeName(FileDialog("Open Trend File (Cancel for No Change)"), session + "/Trend1.trd");
       }},
      {"the setup file dialog",
       [] { return FileDialog("Open Trend Setup File (Cancel for No Change)") != nullptr; },
       [] {
         QTest::keyClick(FileDialog("Open Trend Setup File (Cancel for No Change)"),
                         Qt::Key_Escape);
       }},
      {"the loaded segment",
       [&saveOut] {
         QWidget* viewer = TopLevel("Viewer");
         saveOut = Control<QPushButton>("Viewer", ViewerNames::cmdViewerSaveOut);
         return viewer != nullptr && saveOut != nullptr &&
                QApplication::activeModalWidget() == nullptr &&
                viewer->windowTitle() == "OZRA Kestrane Viewer:  Session 1\\Trend1.trd" &&
                Control<QLabel>("Viewer", ViewerNames::LabelMessage)->text() == "Default Setup";
       },
       [&saveOut] { QTest::mouseClick(saveOut, Qt::LeftButton); }},
      {"the output file dialog",
       [] { return FileDialog("OZRA  Map Trend Data to Text File") != nullptr; },
       [] { TypeName(FileDialog("OZRA  Map Trend Data to Text File"), "Night 1"); }},
      {"the finished output",
       [] {
         auto* close = Control<QPushButton>("Viewer", ViewerNames::CommandCloseProgress);
         return close != nullptr && close->isVisible() && close->text() == "Close" &&
                Control<QLabel>("Viewer", ViewerNames::LabelDone)->isVisible();
       },
       [] {
         QTest::mouseClick(Control<QPushButton>("Viewer", ViewerNames::CommandCloseProgress),
                           Qt::LeftButton);
       }},
      {"the closed progress frame",
       [] {
         auto* close = Control<QPushButton>("Viewer", ViewerNames::CommandCloseProgress);
         return close != nullptr && !close->isVisible();
       },
       [] {
         QTest::mouseClick(Control<QPushButton>("Viewer", ViewerNames::cmdViewerExit),
                           Qt::LeftButton);
       }},
  });
  // Should the run stop somewhere, it ends instead of hanging; the failure names the step.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
  watchdog.start(60000);

  const int exitCode = RunKestrane();

  qunsetenv("KESTRANE_PROGRAM_DIR");
  EXPECT_EQ(exitCode, 0) << "waiting for " << op.Waiting();
  EXPECT_EQ(op.Done(), 7u);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(ReadAll(program.filePath("Kestrane.rev")), "6.01");
  // The name typed without a folder or an extension lies in the segment's folder as .txt;
  // its own path stands in the first header line.
  const QString out = session + "/Night 1.txt";
  QByteArray expected =
      ReadAll(QStringLiteral(BC_SOURCE_DIR "/tests/viewer/golden/program_default_setup.txt"));
  expected.replace("@OUTPUT@", QFile::encodeName(out));
  EXPECT_EQ(ReadAll(out), expected);
  ViewerSetup previous;
  ASSERT_EQ(ReadSetupFile(program.filePath("KOV-Data/Session 1/Previous.cfg"), previous),
            SetupFileResult::Read);
  EXPECT_EQ(previous.SetupDescription, "Previous Setup");
}

} // namespace
