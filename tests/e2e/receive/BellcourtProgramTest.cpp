// The Bellcourt program against the ModuleStandin program: it starts, opens COM1 on the
// stand-in's pseudo-terminal, runs the link with the factory setup's commands and keeps running
// until it is closed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString Bin(const char* name) {
  return QStringLiteral(BC_BINARY_DIR "/bin/") + QLatin1String(name);
}

// The stand-in's "status" line: "packets N ... commands N discarded N ...".
long Field(const QString& status, const QString& name) {
  const QStringList words = status.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const qsizetype i = words.indexOf(name);
  return i >= 0 && i + 1 < words.size() ? words[i + 1].toLong() : -1;
}

// One line the stand-in answers to a command on its stdin.
QString StandinReply(QProcess& standin, const char* command) {
  standin.write(command);
  QElapsedTimer t;
  t.start();
  QByteArray line;
  while (t.elapsed() < 2000) {
    standin.waitForReadyRead(100);
    line += standin.readAll();
    if (line.contains('\n')) break;
  }
  return QString::fromLatin1(line).trimmed();
}

TEST(BellcourtProgram, RunsTheLinkAgainstTheModuleStandin) {
  QProcess standin;
  standin.setProgram(Bin("ModuleStandin"));
  standin.start();
  ASSERT_TRUE(standin.waitForStarted(5000));
  ASSERT_TRUE(standin.waitForReadyRead(5000));
  const QString device = QString::fromLocal8Bit(standin.readLine()).trimmed();
  ASSERT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();

  QProcess monitor;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("BELLCOURT_COM1"), device);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  monitor.setProcessEnvironment(env);
  monitor.setProgram(Bin("Bellcourt"));
  monitor.start();
  ASSERT_TRUE(monitor.waitForStarted(5000));
  // The start timer enters the receive loop after 1.5 s; then a second of running.
  EXPECT_FALSE(monitor.waitForFinished(2600)) << monitor.readAllStandardError().toStdString();
  ASSERT_EQ(monitor.state(), QProcess::Running);

  // The transmit cycle reaches the module whole: the start's purge cut no command.
  const QString status = StandinReply(standin, "status\n");
  EXPECT_GT(Field(status, QStringLiteral("commands")), 100) << status.toStdString();
  EXPECT_EQ(Field(status, QStringLiteral("discarded")), 0) << status.toStdString();
  // One slot of the factory setup as the module got it: the pulse-ox gate threshold, slot 34,
  // 11 in the 14-bit layout (0x0B, 0x00) and the sum (0xE2 + 0x0B) AND 0x7F.
  EXPECT_EQ(StandinReply(standin, "last 0xE2\n"), QStringLiteral("last E2 0B 00 6D"));

  monitor.terminate();
  EXPECT_TRUE(monitor.waitForFinished(5000));
  const QByteArray errors = monitor.readAllStandardError();
  EXPECT_FALSE(errors.contains("runtime error")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("AddressSanitizer")) << errors.toStdString();
  standin.kill();
  standin.waitForFinished(2000);
}

} // namespace
