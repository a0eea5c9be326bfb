// The monitor program leaving two live runs on the module stand-in: the first through the exit
// button and its options, which save the setup, the second on SIGTERM, which closes the trend
// segment and writes nothing else.
#include "program/MonitorProgram.h"

#include "screens/launch/Form2Names.h"
#include "screens/monitor/Form3Names.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ScriptedDialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened reads as empty, so a wait on its size goes on until the file
// appears.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExitProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    standin.setProgram(QStringLiteral(BC_BINARY_DIR "/bin/ModuleStandin"));
    standin.start();
    ASSERT_TRUE(standin.waitForStarted(5000));
    ASSERT_TRUE(standin.waitForReadyRead(5000));
    qputenv("BELLCOURT_COM1", standin.readLine().trimmed());
    qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit());
  }
  void TearDown() override {
    qunsetenv("BELLCOURT_COM1");
    qunsetenv("BELLCOURT_PROGRAM_DIR");
    standin.kill();
    standin.waitForFinished(2000);
  }

  // The live start from the launch screen, until the first trend record is on disk.
  Form3& StartLive(MonitorProgram& program, const QString& session) {
    program.Start();
    QTest::mouseClick(program.LaunchScreen().findChild<QPushButton*>(Form2Names::CmdToForm3),
                      Qt::LeftButton);
    const QString trend = session + QStringLiteral("/Trend1.trd");
    // Two blocks of 128 bytes are the header and one record. EXPECT is used because ASSERT can't
    // leave a function that returns a value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bytes(trend).size() >= 2 * 128; }, 10000));
    return program.MonitorScreenForm();
  }
  QString ConfigPath() const { return folder.filePath(QStringLiteral("PC-KOV.cfg")); }

  QTemporaryDir folder;
  QProcess standin;
};

TEST_F(ExitProgramTest, TheExitOptionsSaveTheSetupAndAStopSignalSavesNothing) {
  const QString data = folder.filePath(QStringLiteral("KOV-Data/"));
  const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
  // A configuration file is there, so the launch screen asks nothing.
  {
    MonitorState state;
    ScriptedDialogs none;
    ConfigStore store(state, none, folder.path(), 8, 4);
    store.ResetToFactory();
    ASSERT_TRUE(store.SaveConfigFile());
  }
  {
    MonitorProgram program;
    Form3& screen = StartLive(program, data + day);
    QTest::mouseClick(screen.findChild<QPushButton*>(Form3Names::CmdExit), Qt::LeftButton);
    QWidget* frame = screen.findChild<QWidget*>(Form3Names::FrameShutDown);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(screen.isVisible());
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdExitOptions(1)")),
                      Qt::LeftButton);
    // This click has to come last, as the screen is hidden after it.
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdExitOptions(4)")),
                      Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(program.Core().Recorder.TrendFileOpen());
    const QByteArray config = Bytes(ConfigPath());
    ASSERT_EQ(config.size(), 5636);
    // Five setups of 1096 bytes follow the first 156: 156 + 5 * 1096 = 5636. Setup 2 starts at 156
    // + 2 * 1096 = 2348. The two compared here begin with their own number, low byte first, so the
    // comparison skips those 4 bytes.
    EXPECT_EQ(config.mid(156, 4), QByteArray::fromHex("00000000"));  // Previous
    EXPECT_EQ(config.mid(2348, 4), QByteArray::fromHex("02000000")); // Setup 2
    EXPECT_EQ(config.mid(156 + 4, 1096 - 4), config.mid(2348 + 4, 1096 - 4));
  }

  // Read once the first program is gone, so this is the file the second run must leave unchanged
  // byte for byte.
  const QByteArray config = Bytes(ConfigPath());
  MonitorProgram program;
  // The first run has taken the day's folder, so the second records into one with an A added.
  Form3& screen = StartLive(program, data + day + QLatin1Char('A'));
  // The signal goes to the test's own process, so the program's handler must be in place by now;
  // the default action would end the test.
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }, 5000));
  EXPECT_FALSE(screen.findChild<QWidget*>(Form3Names::FrameShutDown)->isVisible());
  EXPECT_FALSE(program.Core().Recorder.TrendFileOpen());
  EXPECT_EQ(Bytes(ConfigPath()), config);
  EXPECT_EQ(QDir(data + day + QLatin1Char('A')).entryList(QDir::Files),
            (QStringList{QStringLiteral("Events1.evt"), QStringLiteral("Trend1.trd")}));
  // The segment's header counts the records on disk.
  const QByteArray trend = Bytes(data + day + QStringLiteral("A/Trend1.trd"));
  ASSERT_GE(trend.size(), 2 * 128);
  EXPECT_EQ(trend.size() % 128, 0);
  // The count is stored low byte first; the casts keep a byte of 0x80 or more from turning
  // negative where char is signed. The header itself isn't counted: 384 bytes are 3 blocks, so 2
  // records.
  const int counted = static_cast<std::uint8_t>(trend[22]) | static_cast<std::uint8_t>(trend[23])
                                                                 << 8;
  EXPECT_EQ(counted, trend.size() / 128 - 1);
}

} // namespace
