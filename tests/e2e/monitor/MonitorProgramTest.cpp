// The monitor program as a new user meets it: an empty program folder, the module stand-in
// program as COM1, the disclaimer accepted, the first-start message answered, the live start
// clicked; then a Quick View of the snapshot that run took, with no disclaimer this time.
#include "program/MonitorProgram.h"

#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "program/Form1.h"
#include "program/Form1Names.h"
#include "screens/launch/Form2.h"
#include "screens/launch/Form2Names.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "state/MonitorState.h"
#include "tests/support/program/StandinProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The stand-in's "status" line: "packets N ... commands N discarded N ...".
long Field(const QString& status, const QString& name) {
  const QStringList words = status.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const qsizetype i = words.indexOf(name);
  return i >= 0 && i + 1 < words.size() ? words[i + 1].toLong() : -1;
}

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

// Acts on the next modal window once it shows, as the operator would.
void OnNextModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    poll->stop();
    poll->deleteLater();
    act(w);
  });
  poll->start();
}

template <typename T> T* Find(QWidget& form, const QString& name) {
  T* w = form.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

// Word 2 of every trend record written so far (after the 128-byte header).
std::vector<int> TrendWord2(const QString& path) {
  QFile f(path);
  std::vector<int> words;
  if (!f.open(QIODevice::ReadOnly)) return words;
  const QByteArray b = f.readAll();
  for (qsizetype at = 128; at + 128 <= b.size(); at += 128)
    words.push_back(static_cast<std::uint8_t>(b[at + 4]) |
                    (static_cast<std::uint8_t>(b[at + 5]) << 8));
  return words;
}

// Every file below root with its contents' hash.
QMap<QString, QByteArray> Tree(const QString& root) {
  QMap<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
      files[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
  }
  return files;
}

class MonitorProgramTest : public StandinProgram {
protected:
  void SetUp() override {
    StandinProgram::SetUp();
    // Slow item 2 (T1) at 6660.
    StandinReply(standin_, "slow 2 6660\n");
  }
};

TEST_F(MonitorProgramTest, ALiveRunRecordsAndAQuickViewOfItsSnapshotWritesNothing) {
  const QString session = folder_.path() + QStringLiteral("/KOV-Data/") +
                          QDate::currentDate().toString(QStringLiteral("yyMMdd"));
  QDateTime pressedAt;
  {
    MonitorProgram program;
    ASSERT_TRUE(program.Start());
    Form1& disclaimer = program.Disclaimer();
    ASSERT_TRUE(disclaimer.isVisible());
    EXPECT_TRUE(Find<QLabel>(disclaimer, Form1Names::Label1)
                    ->text()
                    .endsWith(QStringLiteral("This release is: PC-KOV  8.04")));
    EXPECT_FALSE(program.LaunchScreen().isVisible());
    QString firstMessage;
    OnNextModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      firstMessage = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(Find<QPushButton>(disclaimer, Form1Names::CmdOKtoRun), Qt::LeftButton);
    EXPECT_FALSE(disclaimer.isVisible());
    EXPECT_EQ(firstMessage, QStringLiteral("No PC-KOV.cfg found.  Default PC-KOV.cfg created."));

    Form2& launch = program.LaunchScreen();
    auto* start = Find<QPushButton>(launch, Form2Names::CmdToForm3);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(),
              QStringLiteral("Click Here To Start Monitor with Selected Setup Above"));
    QTest::mouseClick(start, Qt::LeftButton);

    // The start timer opens segment 1 after 1.5 s; then a record a second.
    const QString trend = session + QStringLiteral("/Trend1.trd");
    ASSERT_TRUE(WaitFor([&] { return TrendWord2(trend).size() >= 3; }, 10000))
        << trend.toStdString();
    for (int w : TrendWord2(trend))
      EXPECT_EQ(w, 0x1A04);

    // The ECG picture in the setup's layout shows the trace in its colour.
    Form3& screen = program.MonitorScreenForm();
    const auto ecgColour = static_cast<BgrColour>(program.State().settings.ECGColor);
    int traced = 0;
    for (PictureBox* p : screen.findChildren<PictureBox*>()) {
      if (!p->objectName().startsWith(QStringLiteral("ECGscreen(")) || !p->isVisible()) continue;
      for (int y = 0; y < p->ImageHeight(); ++y)
        for (int x = 0; x < p->ImageWidth(); ++x)
          traced += p->Pixel(x, y) == ecgColour;
    }
    EXPECT_GT(traced, 100);

    // Whole command cycles reached the module, none cut.
    const QString status = StandinReply(standin_, "status\n");
    EXPECT_GT(Field(status, QStringLiteral("commands")), 100) << status.toStdString();
    EXPECT_EQ(Field(status, QStringLiteral("discarded")), 0) << status.toStdString();
    // One slot of the factory setup as the module got it: the pulse-ox gate threshold, slot
    // 34, 11 in the 14-bit layout (0x0B, 0x00) and the sum (0xE2 + 0x0B) AND 0x7F.
    EXPECT_EQ(StandinReply(standin_, "last 0xE2\n"), QStringLiteral("last E2 0B 00 6D"));
    // Printing is for playback and the test panel.
    EXPECT_FALSE(Find<QPushButton>(screen, "CmdPrint")->isEnabled());

    // A snapshot of this run, for the playback below.
    pressedAt = QDateTime::currentDateTime();
    QTest::mouseClick(Find<QPushButton>(screen, Form3Names::CmdSnapShot), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !program.Core().Snapshots.Writing(); }, 30000));
    ASSERT_TRUE(QFile::exists(session + QStringLiteral("/Snap1.snp")));
  }

  MonitorProgram program;
  // The configuration file holds this version now: no disclaimer and no message.
  ASSERT_TRUE(program.Start());
  EXPECT_FALSE(program.Disclaimer().isVisible());
  Form2& launch = program.LaunchScreen();
  EXPECT_TRUE(launch.isVisible());
  QTest::mouseClick(Find<QPushButton>(launch, Form2Names::CmdToRetrocam), Qt::LeftButton);
  auto* open = Find<QPushButton>(launch, Form2Names::cmdOpenSnap);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(WaitFor([&] { return open->isVisible(); }, 5000));

  const QMap<QString, QByteArray> before = Tree(folder_.path());
  OnNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    // Typed into the name box and taken, as a user does.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(session + QStringLiteral("/Snap1.snp"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::mouseClick(open, Qt::LeftButton);
  ASSERT_TRUE(launch.SnapshotLoaded());

  QTest::mouseClick(Find<QPushButton>(launch, IndexedName(Form2Names::cmdRunRetrocamer, 1)),
                    Qt::LeftButton);
  Form3& screen = program.MonitorScreenForm();
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Retrocam 8.04  ") + QDir(session).dirName() +
                                      QStringLiteral("/Snap1.snp"));
  auto* clock = Find<QLabel>(screen, Form3Names::LabelDateTime);
  ASSERT_NE(clock, nullptr);
  // The playback clock ends on the press: the segment's start plus its records then, which
  // lag the wall clock by the start's second or two at most.
  const auto atPress = [&] {
    const QDateTime shown =
        QDateTime::fromString(clock->text(), QStringLiteral("dd MMM yyyy  hh:mm:ss"));
    return shown.isValid() && shown.secsTo(pressedAt) >= -1 && shown.secsTo(pressedAt) <= 4;
  };
  ASSERT_TRUE(WaitFor(atPress, 5000)) << clock->text().toStdString();
  // The playback switched printing on, and its button with it.
  EXPECT_TRUE(Find<QPushButton>(screen, "CmdPrint")->isEnabled());
  QTest::qWait(500);
  EXPECT_TRUE(atPress()) << clock->text().toStdString();
  EXPECT_EQ(Tree(folder_.path()), before);
}

// What a live screen shows of its module and of the recording, as the operator meets it.
TEST_F(MonitorProgramTest, TheScreensButtonsKeepTheirCaptionsAndReachTheirHandlers) {
  const QString session = folder_.path() + QStringLiteral("/KOV-Data/") +
                          QDate::currentDate().toString(QStringLiteral("yyMMdd"));
  MonitorProgram program;
  ASSERT_TRUE(program.Start());
  OnNextModal([](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::Ok)->click();
  });
  QTest::mouseClick(Find<QPushButton>(program.Disclaimer(), "CmdOKtoRun"), Qt::LeftButton);
  Form2& launch = program.LaunchScreen();
  auto* pox = Find<QCheckBox>(launch, "CheckPOX");
  QTest::mouseClick(pox, Qt::LeftButton);
  ASSERT_TRUE(pox->isChecked());
  QTest::mouseClick(Find<QPushButton>(launch, "CmdToForm3"), Qt::LeftButton);
  Form3& screen = program.MonitorScreenForm();
  auto text = [&screen](const char* name) {
    QWidget* w = screen.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w != nullptr ? w->property("text").toString().toStdString() : std::string();
  };

  // The stand-in's respiration module holds its gain and its pulse oximeter takes a manual
  // scale: both buttons show, with their captions.
  auto* hold = Find<QPushButton>(screen, "cmdRespGainAutoHold");
  auto* scale = Find<QPushButton>(screen, "cmdPOXscaleAutoManual");
  ASSERT_TRUE(WaitFor([&] { return hold->isVisible() && scale->isVisible(); }, 10000));
  EXPECT_EQ(hold->text().toStdString(), "Auto");
  EXPECT_EQ(text("LabelRespGainAutoHold"), "Auto");
  EXPECT_EQ(scale->text().toStdString(), "Scale");
  EXPECT_EQ(text("LabelPOXauto"), "Automatic Scaling.");

  QTest::mouseClick(hold, Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&] { return text("LabelRespGainAutoHold") == "Hold"; }, 1000));
  EXPECT_EQ(hold->text().toStdString(), "Auto");
  // The held gain reaches the module in slot 1.
  const CommandPacket slot1 = program.State().commands.XmitCmds[1];
  EXPECT_EQ(slot1[1] & 8, 8);
  QString held = QStringLiteral("last");
  for (std::uint8_t b : slot1)
    held += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  EXPECT_TRUE(WaitFor([&] { return StandinReply(standin_, "last 0xC1\n") == held; }, 3000))
      << held.toStdString();
  QTest::mouseClick(scale, Qt::LeftButton);
  EXPECT_TRUE(WaitFor(
      [&] {
        return text("LabelPOXauto") ==
               "Manual Scale - Righ/Left Click Scale Digit to Adjust Scale.";
      },
      1000));
  EXPECT_EQ(scale->text().toStdString(), "Scale");

  // The start timer opens segment 1; the trend menu names it, and "Continue" leaves it open.
  ASSERT_TRUE(
      WaitFor([&] { return QFile::exists(session + QStringLiteral("/Events1.evt")); }, 10000));
  QWidget* trendFrame = Find<QWidget>(screen, "FrameTrend");
  QTest::mouseClick(Find<QPushButton>(screen, "CmdTrendMenu"), Qt::LeftButton);
  EXPECT_TRUE(trendFrame->isVisible());
  EXPECT_TRUE(text("LabelTrend").starts_with("Current Trend 1 Started ")) << text("LabelTrend");
  EXPECT_EQ(text("CmdTrend(1)"), "Save Current Trend, Start New Trend");
  QTest::mouseClick(Find<QPushButton>(screen, "CmdTrend(2)"), Qt::LeftButton);
  EXPECT_FALSE(trendFrame->isVisible());

  // An event with its comment, saved into segment 1's events file.
  QWidget* eventFrame = Find<QWidget>(screen, "FrameEvent");
  QTest::mouseClick(Find<QPushButton>(screen, "cmdEvent"), Qt::LeftButton);
  EXPECT_TRUE(eventFrame->isVisible());
  EXPECT_EQ(text("LabelEventNum"), "1");
  QTest::keyClicks(Find<QLineEdit>(screen, "boxEventComment"), QStringLiteral("dose given"));
  auto* save = Find<QPushButton>(screen, "cmdEventSave");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text().toStdString(), "Save");
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(eventFrame->isVisible());
  QFile events(session + QStringLiteral("/Events1.evt"));
  ASSERT_TRUE(events.open(QIODevice::ReadOnly));
  const QByteArray records = events.readAll();
  ASSERT_EQ(records.size(), 2 * 66);
  EXPECT_EQ(records.left(2), QByteArray::fromHex("0100")); // one event
  EXPECT_EQ(records.mid(66 + 2, 13), QByteArray("1 dose given "));

  // "Save Current Trend, Start New Trend": segment 2 opens.
  QTest::mouseClick(Find<QPushButton>(screen, "CmdTrendMenu"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(screen, "CmdTrend(1)"), Qt::LeftButton);
  EXPECT_FALSE(trendFrame->isVisible());
  EXPECT_TRUE(QFile::exists(session + QStringLiteral("/Trend2.trd")));
  QTest::mouseClick(Find<QPushButton>(screen, "CmdTrendMenu"), Qt::LeftButton);
  EXPECT_TRUE(text("LabelTrend").starts_with("Current Trend 2 Started ")) << text("LabelTrend");
}

} // namespace
