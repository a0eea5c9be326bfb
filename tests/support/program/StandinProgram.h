#pragma once
// The monitor program's tests against the module stand-in program: a scratch program folder
// and the stand-in started on a pseudo-terminal that is the program's COM1.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Polls until done or ms have passed, the event loop running in between.
inline bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QTest::qWait(20);
  }
  return true;
}

class StandinProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    standin_.setProgram(QStringLiteral(BC_BINARY_DIR "/bin/ModuleStandin"));
    standin_.start();
    ASSERT_TRUE(standin_.waitForStarted(5000));
    ASSERT_TRUE(standin_.waitForReadyRead(5000));
    const QString device = QString::fromLocal8Bit(standin_.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
    qputenv("BELLCOURT_COM1", device.toLocal8Bit());
    qputenv("BELLCOURT_PROGRAM_DIR", folder_.path().toLocal8Bit());
  }
  void TearDown() override {
    qunsetenv("BELLCOURT_COM1");
    qunsetenv("BELLCOURT_PROGRAM_DIR");
    standin_.kill();
    standin_.waitForFinished(2000);
  }

  QTemporaryDir folder_;
  QProcess standin_;
};
