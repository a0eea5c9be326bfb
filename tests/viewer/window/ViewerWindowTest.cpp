// The main window run offscreen, its dialogs answered through the seam and its timers fired
// by hand: load a segment, read a setup, set the marks, write the output.
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PictureBox.h"
#include "shared/TrendFileWriters.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/viewer/support/FileSizeLimit.h"
#include "tests/viewer/support/UnwrittenPipe.h"
#include "viewer/OutputFrame.h"
#include "viewer/TimeCursor.h"
#include "viewer/TrendOrder.h"
#include "viewer/Viewer.h"
#include "viewer/ViewerSetup.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int Records = 12;

// Time the test moves: by hand, or by StepMs at every reading (time passing as work runs).
class SteppingClock : public Clock {
public:
  QDateTime Now() const override { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); }
  qint64 MonotonicMs() const override { return ms += StepMs; }
  qint64 Current() const { return ms; }
  qint64 StepMs = 0;

private:
  mutable qint64 ms = 0;
};

// Notes the clock's time at every paint of one widget.
class PaintTimes : public QObject {
public:
  PaintTimes(QWidget* widget, const SteppingClock& clock) : clock_(clock) {
    widget->installEventFilter(this);
  }
  std::vector<qint64> Times;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Times.push_back(clock_.Current());
    return false;
  }

private:
  const SteppingClock& clock_;
};

// A segment starting 23:59:58 on 7 March 2024 whose header counts `counted` records and that
// holds `held` of them: ECG rate 300 + s, temperature 37.5.
QByteArray SessionSegment(int counted, int held) {
  TrendHeader header = TrendHeader::Opening({24, 3, 7, 23, 59, 58}, 0, 6 * 256 + 41);
  header.Words[TrendFormat::WordRecordCount] = static_cast<int16_t>(counted);
  std::vector<TrendRecord> records(static_cast<size_t>(held));
  for (int s = 0; s < held; ++s) {
    records[s].Words.fill(-1);
    records[s].Words[0] = static_cast<int16_t>(s + 1);
    records[s].Words[5] = static_cast<int16_t>(300 + s);
    records[s].Words[2] = 6750;
  }
  return TrendSegmentBytes(header, records);
}

// A session folder under the data root with one segment of 12 records and two events, and a
// setup file that puts ECG Rate and Temp 1 at positions 1 and 2 with two trends a line.
class ViewerWindow : public ::testing::Test {
protected:
  void SetUp() override {
    startFolder = QDir::currentPath();
    ASSERT_TRUE(program.isValid());
    session = program.filePath("KOV-Data/Session");
    ASSERT_TRUE(QDir().mkpath(session));
    ASSERT_TRUE(WriteFixtureFile(session + "/Trend1.trd", SessionSegment(Records, Records)));
    ASSERT_TRUE(WriteFixtureFile(session + "/Events1.evt",
                                 EventsFileBytes(2, {{3, "1 first"}, {6, "2 second"}})));
    ViewerSetup setup;
    LoadDefaultSetup(setup);
    setup.SetupDescription = "Bench Setup";
    ASSERT_TRUE(TrendOrder::MoveTrendToPosition(setup.TrendAtPosition, 3, 2));
    setup.TrendsPerLine = 2;
    ASSERT_TRUE(WriteSetupFile(session + "/Bench.cfg", setup));

    viewer = std::make_unique<Viewer>(
        Viewer::Services{dialogs, timers, program.path(), "6.01", [this] { ++quits; }, &clock});
    viewer->Load();
    viewer->show();
  }

  // Timer3 opens the source choice; the setup choice follows the load.
  void LoadSegment() {
    dialogs.AnswerFile(session + "/Trend1.trd");
    dialogs.AnswerFile(session + "/Bench.cfg");
    ASSERT_TRUE(timers.Find("Timer3")->Fire());
    ASSERT_TRUE(viewer->State().SegmentLoaded);
  }

  // A writing that ended early: no file left, the progress frame and its timer gone, the
  // commands back.
  void ExpectOutputGone(const QString& out) {
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(viewer->FrameOutputProgress->isVisible());
    EXPECT_FALSE(timers.Find("Timer2")->Enabled());
    EXPECT_TRUE(viewer->cmdViewerSource->isEnabled());
    EXPECT_TRUE(viewer->cmdViewerSaveOut->isEnabled());
  }

  QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QString startFolder; // the process's current folder before the viewer started
  QTemporaryDir program;
  QString session;
  ScriptedDialogs dialogs;
  ManualTimerFactory timers;
  SteppingClock clock;
  int quits = 0;
  std::unique_ptr<Viewer> viewer;
};

TEST_F(ViewerWindow, LoadSetupMarksAndOutput) {
  EXPECT_EQ(viewer->windowTitle(), "OZRA Kestrane Viewer Rev. 6.01");
  EXPECT_EQ(viewer->State().DataDir, program.filePath("KOV-Data"));
  EXPECT_EQ(viewer->State().PlotPixels, 867);
  LoadSegment();
  ASSERT_GE(dialogs.Calls().size(), 2u);
  EXPECT_EQ(dialogs.Calls()[0].file.title, "Open Trend File (Cancel for No Change)");
  EXPECT_EQ(dialogs.Calls()[0].file.folder, program.filePath("KOV-Data"));
  EXPECT_EQ(dialogs.Calls()[1].file.title, "Open Trend Setup File (Cancel for No Change)");
  EXPECT_EQ(dialogs.Calls()[1].file.folder, session);

  EXPECT_EQ(viewer->windowTitle(), "OZRA Kestrane Viewer:  Session\\Trend1.trd");
  EXPECT_EQ(viewer->LabelMessage->text(), "Bench Setup");
  EXPECT_EQ(viewer->LabelTime->text(), "00:00:09"); // the cursor on the last sample
  EXPECT_EQ(viewer->HScrollTime->maximum(), Records - 1);
  EXPECT_EQ(viewer->LabelData[5]->text(), "311");
  EXPECT_EQ(viewer->LabelData[2]->text(), "37.5");
  EXPECT_EQ(viewer->LabelPosition[5]->text(), "1");
  EXPECT_EQ(viewer->LabelPosition[2]->text(), "2");
  EXPECT_FALSE(viewer->FrameLoading->isVisible());
  // Positions 1..10 are shown from the top, ECG Rate first.
  EXPECT_TRUE(viewer->FrameMiniTrendPlot[5]->isVisible());
  EXPECT_EQ(viewer->FrameMiniTrendPlot[5]->y(), 0);
  EXPECT_EQ(viewer->FrameMiniTrendPlot[2]->y(), 69);
  EXPECT_FALSE(viewer->FrameMiniTrendPlot[0]->isVisible());
  // The plot holds the trace, pixel by pixel: one unit a sample over 867 columns, the scale
  // from 312 down to 299 over 57 rows. Sample s (a rate of 300 + s) lands on the pixel of
  // the table; between two samples every column holds the one black pixel nearest to the
  // straight line joining theirs (a half rounds down the picture); the rest is white.
  PictureBox* ecg = viewer->PictureMiniTrend[5];
  EXPECT_EQ(ecg->ScaleWidth(), Records);
  ASSERT_EQ(ecg->ImageWidth(), 867);
  ASSERT_EQ(ecg->ImageHeight(), 57);
  const int samplePixels[Records][2] = {{0, 53},   {72, 48},  {145, 44}, {217, 39},
                                        {289, 35}, {361, 31}, {434, 26}, {506, 22},
                                        {578, 18}, {650, 13}, {723, 9},  {795, 4}};
  std::vector<int> traceRow(867, -1);
  for (int s = 0; s + 1 < Records; ++s) {
    const auto [x1, y1] = samplePixels[s];
    const auto [x2, y2] = samplePixels[s + 1];
    for (int x = x1; x < x2; ++x)
      traceRow[x] = static_cast<int>(std::floor(y1 + double(x - x1) * (y2 - y1) / (x2 - x1) + 0.5));
  }
  traceRow[795] = 4;
  int wrong = 0;
  for (int x = 0; x < 867; ++x)
    for (int y = 0; y < 57; ++y)
      if (ecg->Pixel(x, y) != (y == traceRow[x] ? 0x000000u : 0xFFFFFFu) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << ecg->Pixel(x, y);
  EXPECT_EQ(wrong, 0);

  // Marks at samples 2 and 5.
  viewer->HScrollTime->setValue(2);
  EXPECT_EQ(viewer->LabelTime->text(), "00:00:00");
  viewer->cmdViewerMarkStart->click();
  viewer->HScrollTime->setValue(5);
  viewer->cmdViewerMarkStop->click();
  EXPECT_EQ(viewer->State().StartMark, 2);
  EXPECT_EQ(viewer->State().StopMark, 5);
  PictureBox* strip = viewer->PictureStartStop;
  EXPECT_EQ(strip->Pixel(strip->MapX(3.5), 1), TimeCursor::MarkedColour);
  EXPECT_EQ(strip->Pixel(strip->MapX(8.5), 1), TimeCursor::StripBack);
  EXPECT_EQ(strip->Pixel(strip->MapX(5.5), 1), TimeCursor::CursorColour);

  const QString out = session + "/out.txt";
  QFile::remove(out);
  dialogs.AnswerFile(out);
  viewer->cmdViewerSaveOut->click();
  EXPECT_EQ(dialogs.Calls().back().file.title, "OZRA  Map Trend Data to Text File");
  ASSERT_TRUE(QFile::exists(out));
  const QByteArray expected =
      "\"Source File\", \"Session\\Trend1.trd\", \"Date\", \"03/07/24\", \"Output\", \"" +
      out.toLatin1() +
      "\", \"Start\", \"00:00:00\", \"Stop\", \"00:00:03\"\r\n"
      "\"Bench Setup\"\r\n"
      "\"Time\", \"ECG Rate\", \"Temp 1\"\r\n"
      "\"Seconds\", \"bpm\", \"\xB0"
      "C\"\r\n"
      "1, 302, 37.5\r\n"
      "2, 303, 37.5\r\n"
      "3, 304, 37.5\r\n"
      "4, 305, 37.5\r\n";
  EXPECT_EQ(ReadFile(out), expected);
  EXPECT_TRUE(viewer->FrameOutputProgress->isVisible());
  EXPECT_EQ(viewer->CommandCloseProgress->text(), "Close");
  EXPECT_TRUE(viewer->LabelDone->isVisibleTo(viewer->FrameOutputProgress));
  EXPECT_EQ(viewer->LabelOutputProgress[1]->text(), "\"Bench Setup\"");
  EXPECT_TRUE(viewer->cmdViewerSource->isEnabled());
  viewer->CommandCloseProgress->click();
  EXPECT_FALSE(viewer->FrameOutputProgress->isVisible());
}

// The load and the redraw of the 75 plots after it update the progress label some 80 times;
// it is repainted at once only when 50 ms have passed since its last repaint.
TEST_F(ViewerWindow, ProgressLabelRepaintsAtMostEvery50ms) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
  {
    PaintTimes paints(viewer->LabelLoaded, clock);
    LoadSegment(); // the clock stands still
    EXPECT_EQ(paints.Times.size(), 1u);
  }
  PaintTimes paints(viewer->LabelLoaded, clock);
  clock.StepMs = 10;
  dialogs.AnswerFile(session + "/Trend1.trd");
  dialogs.CancelFile();
  viewer->cmdViewerSource->click();
  ASSERT_GE(paints.Times.size(), 2u);
  for (size_t i = 1; i < paints.Times.size(); ++i)
    EXPECT_GE(paints.Times[i] - paints.Times[i - 1], 50) << i;
}

TEST_F(ViewerWindow, OneSampleRangeWritesOneLineAndFillsTheBar) {
  LoadSegment();
  // "Mark Start" on the last sample: start and stop both there.
  viewer->cmdViewerMarkStart->click();
  ASSERT_EQ(viewer->State().StartMark, Records - 1);
  ASSERT_EQ(viewer->State().StopMark, Records - 1);
  const QString out = session + "/one.txt";
  dialogs.AnswerFile(out);
  viewer->cmdViewerSaveOut->click();
  const QList<QByteArray> lines = ReadFile(out).split('\n');
  ASSERT_EQ(lines.size(), 6); // four header lines, one data line, nothing after the last end
  EXPECT_EQ(lines[4], "1, 311, 37.5\r");
  PictureBox* bar = viewer->PictureProgressBar;
  const int y = bar->ImageHeight() / 2;
  EXPECT_EQ(bar->Pixel(1, y), 0x800000u);
  EXPECT_EQ(bar->Pixel(bar->ImageWidth() - 2, y), 0x800000u);
}

TEST_F(ViewerWindow, OutputThatCannotBeCreatedSaysSo) {
  LoadSegment();
  const QString out = session + "/missing/out.txt";
  dialogs.AnswerFile(out);
  viewer->cmdViewerSaveOut->click();
  EXPECT_EQ(dialogs.Calls().back().kind, ScriptedDialogs::Kind::Message);
  EXPECT_EQ(dialogs.Calls().back().text, "Could not create " + out);
  EXPECT_FALSE(viewer->FrameOutputProgress->isVisible());
  EXPECT_TRUE(viewer->cmdViewerSaveOut->isEnabled());
}

TEST_F(ViewerWindow, AFullDiskEndsTheOutputWithAMessage) {
  LoadSegment();
  const QString out = session + "/full.txt";
  dialogs.AnswerFile(out);
  {
    const FileSizeLimit full(100);
    ASSERT_TRUE(full.Ok());
    viewer->cmdViewerSaveOut->click();
  }
  EXPECT_EQ(dialogs.Calls().back().kind, ScriptedDialogs::Kind::Message);
  EXPECT_EQ(dialogs.Calls().back().text, "Could not write " + out);
  ExpectOutputGone(out);
}

// The loaded segment's trend and events files are only read: "Save Output" and "Save Setup"
// refuse them under any spelling with their messages for a file they cannot make, and
// nothing is written, asked or changed.
TEST_F(ViewerWindow, SavesRefuseTheLoadedSegmentsOwnFiles) {
  LoadSegment();
  const QByteArray trend = ReadFile(session + "/Trend1.trd");
  const QByteArray events = ReadFile(session + "/Events1.evt");
  ASSERT_TRUE(QFile::link(session + "/Trend1.trd", program.filePath("link.trd")));
  const QStringList typed = {session + "/Trend1.trd", "Events1.evt",
                             program.filePath("KOV-Data/./Session/../Session/Trend1.trd"),
                             program.filePath("link.trd")};
  for (const QString& name : typed) {
    const QString path = QDir(session).absoluteFilePath(name);
    dialogs.AnswerFile(name);
    viewer->cmdViewerSaveOut->click();
    EXPECT_EQ(dialogs.Calls().back().text, "Could not create " + path) << name.toStdString();
    EXPECT_FALSE(viewer->FrameOutputProgress->isVisible());
    EXPECT_FALSE(timers.Find("Timer2")->Enabled());

    const int inputs = dialogs.Count(ScriptedDialogs::Kind::Input);
    dialogs.AnswerFile(name);
    viewer->cmdSaveSetup->click();
    EXPECT_EQ(dialogs.Calls().back().text, "Could not save " + name + ".") << name.toStdString();
    EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Input), inputs);
    EXPECT_EQ(viewer->LabelMessage->text(), "Bench Setup");
  }
  EXPECT_EQ(ReadFile(session + "/Trend1.trd"), trend);
  EXPECT_EQ(ReadFile(session + "/Events1.evt"), events);

  // After a refused load elsewhere the loaded files stay protected.
  const QString other = program.filePath("KOV-Data/Other");
  ASSERT_TRUE(QDir().mkpath(other));
  ASSERT_TRUE(WriteFixtureFile(other + "/Trend1.trd", QByteArray(200, 'x')));
  ASSERT_TRUE(WriteFixtureFile(other + "/Events1.evt", EventsFileBytes(0, {})));
  dialogs.AnswerFile(other + "/Trend1.trd");
  viewer->cmdViewerSource->click();
  ASSERT_EQ(viewer->LabelMessage->text(), "Trend Load Failed: Error 1");
  dialogs.AnswerFile(session + "/Events1.evt");
  viewer->cmdViewerSaveOut->click();
  EXPECT_EQ(dialogs.Calls().back().text, "Could not create " + session + "/Events1.evt");
  EXPECT_EQ(ReadFile(session + "/Events1.evt"), events);
}

TEST_F(ViewerWindow, CancelDeletesThePartialOutput) {
  LoadSegment();
  const QString out = session + "/cancelled.txt";
  dialogs.AnswerFile(out);
  bool wasWriting = false;
  // Runs at the writer's first pause for events, as a click on "Cancel" would.
  QTimer::singleShot(0, viewer.get(), [&] {
    wasWriting = timers.Find("Timer2")->Enabled() && !viewer->cmdViewerSource->isEnabled();
    EXPECT_EQ(viewer->CommandCloseProgress->text(), "Cancel");
    viewer->CommandCloseProgress->click();
  });
  viewer->cmdViewerSaveOut->click();
  EXPECT_TRUE(wasWriting);
  ExpectOutputGone(out);
}

TEST_F(ViewerWindow, EventButtonsMoveTheCursorAndShowTheComment) {
  LoadSegment();
  viewer->HScrollTime->setValue(0);
  viewer->cmdEventScroll[1]->click();
  EXPECT_EQ(viewer->State().CursorSample, 3);
  EXPECT_EQ(viewer->LabelEventComment->text().trimmed(), "1 first");
  EXPECT_EQ(viewer->LabelData[TrendEvent]->text(), "1");
  viewer->cmdEventScroll[1]->click();
  EXPECT_EQ(viewer->State().CursorSample, 6);
  EXPECT_EQ(viewer->LabelEventComment->text().trimmed(), "2 second");
  viewer->cmdEventScroll[1]->click();
  EXPECT_EQ(viewer->State().CursorSample, Records - 1);
  EXPECT_EQ(viewer->LabelEventComment->text(), "End of Trend");
  viewer->HScrollTime->setValue(4);
  EXPECT_TRUE(viewer->LabelEventComment->isHidden());
  viewer->cmdEventScroll[0]->click();
  EXPECT_EQ(viewer->State().CursorSample, 3);
  viewer->cmdEventScroll[0]->click();
  EXPECT_EQ(viewer->State().CursorSample, 0);
  EXPECT_EQ(viewer->LabelEventComment->text(), "Beginning of Trend");
  EXPECT_FALSE(viewer->LabelEventComment->isHidden());
}

TEST_F(ViewerWindow, OrderFrameMovesATrendFromItsPositionLabel) {
  LoadSegment();
  const int atFive = viewer->State().Setup.TrendAtPosition[5];
  QTest::mouseClick(viewer->LabelPosition[atFive], Qt::LeftButton);
  EXPECT_TRUE(viewer->FrameReOrder->isVisible());
  EXPECT_EQ(viewer->LabelOrderNowAt->text(), "5");
  EXPECT_EQ(viewer->LabelOrderTrend->text(), viewer->FrameMiniTrendPlot[atFive]->title());
  EXPECT_EQ(viewer->TextOrderNew->text(), "1");
  viewer->TextOrderNew->setText("2");
  viewer->CommandReOrder[0]->click();
  EXPECT_EQ(viewer->State().Setup.TrendAtPosition[2], atFive);
  EXPECT_EQ(viewer->LabelPosition[atFive]->text(), "2");
  EXPECT_EQ(viewer->LabelPosition[2]->text(), "3"); // Temp 1 went down one
  EXPECT_EQ(viewer->LabelOrderNowAt->text(), "2");
  EXPECT_EQ(viewer->LabelMessage->text(), "New Setup, Not Saved.");
  EXPECT_EQ(viewer->FrameMiniTrendPlot[atFive]->y(), 69);
  // Position 2 is an output column, position 3 no longer.
  EXPECT_EQ(viewer->LabelPosition[atFive]->palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_EQ(viewer->LabelPosition[2]->palette().color(QPalette::Window), QColor(128, 0, 0));

  const int beeps = dialogs.Count(ScriptedDialogs::Kind::Beep);
  viewer->TextOrderNew->setText("80");
  viewer->CommandReOrder[0]->click();
  EXPECT_EQ(viewer->TextOrderNew->text(), "75");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Beep), beeps + 1);
  viewer->CommandReOrder[6]->click();
  EXPECT_FALSE(viewer->FrameReOrder->isVisible());
}

// "Mark as Last Record for Output" makes the selected position the last output column, as
// the order frame selected it: from a position label, then moved by the scroll bar.
TEST_F(ViewerWindow, MarkAsLastRecordTakesTheSelectedPosition) {
  LoadSegment();
  const TrendOrder::Order& order = viewer->State().Setup.TrendAtPosition;
  QTest::mouseClick(viewer->LabelPosition[order[4]], Qt::LeftButton);
  ASSERT_EQ(viewer->LabelOrderNowAt->text(), "4");
  viewer->CommandReOrder[5]->click();
  EXPECT_EQ(viewer->State().Setup.TrendsPerLine, 4);
  EXPECT_EQ(viewer->LabelMessage->text(), "Bench Setup"); // marking is no setup change
  for (int p = 1; p <= 10; ++p)
    EXPECT_EQ(viewer->LabelPosition[order[p]]->palette().color(QPalette::Window),
              p <= 4 ? QColor(0, 128, 0) : QColor(128, 0, 0))
        << p;
  viewer->VScrollReOrderSelect->setValue(12);
  viewer->CommandReOrder[5]->click();
  EXPECT_EQ(viewer->State().Setup.TrendsPerLine, 12);
  EXPECT_EQ(viewer->LabelPosition[order[12]]->palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_EQ(viewer->LabelPosition[order[13]]->palette().color(QPalette::Window), QColor(128, 0, 0));
  viewer->cmdViewerDefineOut->click();
  EXPECT_EQ(viewer->FrameOutput->TextOutputTrendsPerLine->text(), "12");
}

TEST_F(ViewerWindow, ScaleSetupFromAPlotClick) {
  LoadSegment();
  QTest::mouseClick(viewer->PictureMiniTrend[5], Qt::LeftButton);
  ASSERT_TRUE(viewer->FrameScale->isVisible());
  EXPECT_EQ(viewer->FrameScale->y(), viewer->FrameMiniTrendPlot[5]->y());
  EXPECT_EQ(viewer->LabelScaleMax->text(), "312");
  EXPECT_EQ(viewer->LabelScaleMin->text(), "299");
  viewer->TextScaleTop->setText("400");
  viewer->TextScaleBottom->setText("200");
  viewer->cmdScaleTopBottom->click();
  EXPECT_FALSE(viewer->FrameScale->isVisible());
  EXPECT_EQ(viewer->State().Setup.ScaleTopRaw[5], 400);
  EXPECT_FALSE(viewer->State().Setup.UseMaxMin[5]);
  EXPECT_EQ(viewer->LabelTop[5]->text(), "400");
  EXPECT_EQ(viewer->PictureMiniTrend[5]->ScaleTop(), 400);

  // The event trend has no scale: a beep, the frame stays hidden.
  const int beeps = dialogs.Count(ScriptedDialogs::Kind::Beep);
  viewer->ShowScaleSetup(TrendEvent);
  EXPECT_FALSE(viewer->FrameScale->isVisible());
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Beep), beeps + 1);
}

TEST_F(ViewerWindow, CelsiusSwitchRelabelsTemperatures) {
  // Before the first setup is applied the button keeps its design caption.
  EXPECT_EQ(viewer->cmdViewerCF->text(), "C/F");
  LoadSegment();
  EXPECT_EQ(viewer->cmdViewerCF->text(), QString::fromUtf8("\u00B0F"));
  viewer->cmdViewerCF->click();
  EXPECT_FALSE(viewer->State().Setup.ShowCelsius);
  EXPECT_EQ(viewer->cmdViewerCF->text(), QString::fromUtf8("\u00B0C"));
  EXPECT_EQ(viewer->LabelUnits[2]->text(), QString::fromUtf8("\u00B0F"));
  EXPECT_EQ(viewer->LabelData[2]->text(), "99.5");
  EXPECT_EQ(viewer->LabelMessage->text(), "New Setup, Not Saved.");
}

TEST_F(ViewerWindow, ShortMessagesAndAFailedLoad) {
  dialogs.CancelFile();
  ASSERT_TRUE(timers.Find("Timer3")->Fire());
  EXPECT_FALSE(timers.Find("Timer3")->Enabled());
  EXPECT_TRUE(viewer->FrameShortMsg->isVisible());
  EXPECT_EQ(viewer->LabelShortMsg->text(), "Project\\File Unchanged");
  ManualTimer* timer1 = timers.Find("Timer1");
  EXPECT_EQ(timer1->Interval(), 2000);
  // A bad name replaces the message and restarts the two seconds.
  dialogs.AnswerFile(session + "/trend1.trd");
  viewer->cmdViewerSource->click();
  EXPECT_EQ(viewer->LabelShortMsg->text(), "Error 5, Bad Trend File Name, No changes");
  ASSERT_TRUE(timer1->Fire());
  EXPECT_FALSE(viewer->FrameShortMsg->isVisible());
  EXPECT_FALSE(timer1->Enabled());

  // A damaged segment is refused with its error and nothing loads.
  QByteArray bytes = ReadFile(session + "/Trend1.trd");
  bytes[0] = 'X';
  ASSERT_TRUE(WriteFixtureFile(session + "/Trend2.trd", bytes));
  ASSERT_TRUE(WriteFixtureFile(session + "/Events2.evt", EventsFileBytes(0, {})));
  dialogs.AnswerFile(session + "/Trend2.trd");
  viewer->cmdViewerSource->click();
  EXPECT_EQ(viewer->LabelMessage->text(), "Trend Load Failed: Error 1");
  EXPECT_FALSE(viewer->State().SegmentLoaded);
  EXPECT_EQ(viewer->windowTitle(), "OZRA Kestrane Viewer Rev. 6.01");
}

// A named pipe chosen as the trend file is refused at once; the loaded segment stays.
TEST_F(ViewerWindow, APipeChosenAsTheTrendFileIsRefused) {
  LoadSegment();
  const UnwrittenPipe pipe(session + "/Trend2.trd");
  ASSERT_TRUE(pipe.Made());
  ASSERT_TRUE(WriteFixtureFile(session + "/Events2.evt", EventsFileBytes(0, {})));
  dialogs.AnswerFile(session + "/Trend2.trd");
  viewer->cmdViewerSource->click();
  EXPECT_EQ(viewer->LabelMessage->text(), "Trend Load Failed: Error 1");
  EXPECT_EQ(viewer->State().TrendFileName, "Trend1.trd");
  EXPECT_EQ(viewer->windowTitle(), "OZRA Kestrane Viewer:  Session\\Trend1.trd");
  EXPECT_FALSE(pipe.HadToRelease());
}

TEST_F(ViewerWindow, OutputFrameEveryKeystrokeIsAChange) {
  viewer->cmdViewerDefineOut->click();
  OutputFrame* frame = viewer->FrameOutput;
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->TextOutputSecPerLine->text(), "1");
  EXPECT_TRUE(frame->OptionsDelimiter[1]->isChecked());
  EXPECT_EQ(viewer->LabelMessage->text(), "Default Setup"); // opening marks nothing
  frame->TextOutputSecPerLine->clear();
  QTest::keyClicks(frame->TextOutputSecPerLine, "12");
  EXPECT_EQ(viewer->State().Setup.SecondsPerLine, 12);
  EXPECT_EQ(viewer->LabelMessage->text(), "New Setup, Not Saved.");
  QTest::keyClicks(frame->TextOutputSecPerLine, "345"); // at most 4 characters
  EXPECT_EQ(frame->TextOutputSecPerLine->text(), "1234");
  frame->OptionsDelimiter[4]->click();
  frame->TextCustomDelimiter->clear();
  QTest::keyClicks(frame->TextCustomDelimiter, ";");
  EXPECT_EQ(viewer->State().Setup.ColumnDelimiter, ";");
  frame->OptionsDelimiter[2]->click();
  EXPECT_EQ(viewer->State().Setup.ColumnDelimiter, "\t");
  frame->TextOutputTrendsPerLine->setText("3");
  EXPECT_EQ(viewer->State().Setup.TrendsPerLine, 3);
  const int atThree = viewer->State().Setup.TrendAtPosition[3];
  const int atFour = viewer->State().Setup.TrendAtPosition[4];
  EXPECT_EQ(viewer->LabelPosition[atThree]->palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_EQ(viewer->LabelPosition[atFour]->palette().color(QPalette::Window), QColor(128, 0, 0));
  frame->CommandCloseOutputSetup->click();
  EXPECT_FALSE(frame->isVisible());
}

// Every control of the frames shown over the trends lies wholly inside its frame, and the
// order frame leaves the position labels it is opened from uncovered.
TEST_F(ViewerWindow, FramesHoldTheirControls) {
  for (QWidget* frame : std::initializer_list<QWidget*>{
           viewer->FrameOutput, viewer->FrameReOrder, viewer->FrameScale,
           viewer->FrameOutputProgress, viewer->FrameLoading, viewer->FrameShortMsg,
           viewer->FrameTimeSlider, viewer->FrameMiniTrendPlot[5],
           viewer->FrameMiniTrendPlot[TrendEvent]}) {
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(frame->rect().contains(child->geometry()))
          << frame->objectName().toStdString() << " " << child->objectName().toStdString();
  }
  EXPECT_LE(viewer->FrameReOrder->geometry().right(),
            viewer->LabelPosition[5]->mapTo(viewer.get(), QPoint(0, 0)).x());
}

TEST_F(ViewerWindow, ExitKeepsThePreviousSetup) {
  viewer->cmdViewerExit->click();
  EXPECT_EQ(quits, 1);
  const QString previous = program.filePath("KOV-Data/Previous.cfg");
  ViewerSetup read;
  ASSERT_EQ(ReadSetupFile(previous, read), SetupFileResult::Read);
  EXPECT_EQ(read.SetupDescription, "Previous Setup");
}

// Names typed without a folder belong to the working folder; the process's own current
// folder is never changed, so nothing carries over from one window to the next.
TEST_F(ViewerWindow, TypedNamesLieInTheDataFolderAndTheCurrentFolderStays) {
  EXPECT_EQ(QDir::currentPath().toStdString(), startFolder.toStdString());
  LoadSegment();
  EXPECT_EQ(QDir::currentPath().toStdString(), startFolder.toStdString());
  ASSERT_EQ(viewer->State().DataDir, session);

  dialogs.AnswerFile("Typed");
  viewer->cmdViewerSaveOut->click();
  EXPECT_TRUE(ReadFile(session + "/Typed.txt").startsWith("\"Source File\""));
  EXPECT_EQ(QDir::currentPath().toStdString(), startFolder.toStdString());

  dialogs.AnswerFile("Typed");
  dialogs.AnswerInput("Typed Setup");
  viewer->cmdSaveSetup->click();
  ViewerSetup read;
  EXPECT_EQ(ReadSetupFile(session + "/Typed.cfg", read), SetupFileResult::Read);
  EXPECT_EQ(read.SetupDescription, "Typed Setup");

  dialogs.AnswerFile("Typed.cfg");
  viewer->cmdGetSetup->click();
  EXPECT_EQ(viewer->LabelMessage->text(), "Typed Setup");

  dialogs.AnswerFile("Trend1.trd");
  dialogs.CancelFile();
  viewer->cmdViewerSource->click();
  EXPECT_EQ(viewer->LabelMessage->text(), "Typed Setup"); // loaded again, the setup kept
  EXPECT_EQ(viewer->State().DataDir, session);

  viewer->cmdViewerExit->click();
  EXPECT_EQ(ReadSetupFile(session + "/Previous.cfg", read), SetupFileResult::Read);
  EXPECT_EQ(QDir::currentPath().toStdString(), startFolder.toStdString());
}

// A refused load, a segment cut short and a setup that cannot be saved, after the session's
// segment was loaded: what the status line or the message box says, and where the working
// folder is then.
struct Leftover {
  const char* Name;
  enum class Step { Load, SaveSetup, Exit } Do;
  int Counted;      // a load of Other/Trend1.trd: its header's count
  int Held;         // the whole records it holds
  bool Damaged;     // its magic broken
  const char* Says; // the status line after a load, the message box after a save
  bool MovesFolder; // the working folder becomes Other
  int LastSample;
};

void PrintTo(const Leftover& c, std::ostream* os) {
  *os << c.Name;
}

class ViewerLeftovers : public ViewerWindow, public ::testing::WithParamInterface<Leftover> {};

TEST_P(ViewerLeftovers, SaysWhatFailedAndKeepsTheFolder) {
  using Step = Leftover::Step;
  const Leftover& c = GetParam();
  LoadSegment();
  const QString other = program.filePath("KOV-Data/Other");
  const QString says = QString(c.Says).replace("<session>", session);
  switch (c.Do) {
  case Step::Load: {
    ASSERT_TRUE(QDir().mkpath(other));
    // One record more, cut inside: only whole records count.
    QByteArray bytes = SessionSegment(c.Counted, c.Held + 1);
    bytes.chop(70);
    if (c.Damaged) bytes[0] = 'X';
    ASSERT_TRUE(WriteFixtureFile(other + "/Trend1.trd", bytes));
    ASSERT_TRUE(WriteFixtureFile(other + "/Events1.evt", EventsFileBytes(0, {})));
    dialogs.AnswerFile(other + "/Trend1.trd");
    dialogs.CancelFile(); // the setup choice after a load keeps "Bench Setup"
    viewer->cmdViewerSource->click();
    EXPECT_EQ(viewer->LabelMessage->text(), says);
    const QString folder = c.MovesFolder ? other : session;
    EXPECT_EQ(viewer->State().DataDir, folder);
    EXPECT_EQ(viewer->State().LastSample, c.LastSample);
    EXPECT_EQ(viewer->HScrollTime->maximum(), c.LastSample);
    EXPECT_EQ(viewer->State().TrendData(5, c.LastSample), 300 + c.LastSample);
    dialogs.CancelFile();
    viewer->cmdViewerSource->click();
    EXPECT_EQ(dialogs.Calls().back().file.folder, folder);
    return;
  }
  case Step::SaveSetup:
    ASSERT_TRUE(QDir(session).mkdir("Blocked.cfg")); // no file can replace a folder
    dialogs.AnswerFile("Blocked");
    dialogs.AnswerInput("Mine");
    viewer->cmdSaveSetup->click();
    break;
  case Step::Exit:
    ASSERT_TRUE(QDir(session).mkdir("Previous.cfg"));
    viewer->cmdViewerExit->click();
    EXPECT_EQ(quits, 1);
    break;
  }
  EXPECT_EQ(dialogs.Calls().back().kind, ScriptedDialogs::Kind::Message);
  EXPECT_EQ(dialogs.Calls().back().text, says);
}

using Step = Leftover::Step;
INSTANTIATE_TEST_SUITE_P(
    ViewerWindow, ViewerLeftovers,
    ::testing::Values(Leftover{"DamagedFile", Step::Load, 20, 20, true,
                               "Trend Load Failed: Error 1", false, Records - 1},
                      Leftover{"CountBelowTen", Step::Load, 9, 9, false,
                               "Trend Load Failed: Error 6", false, Records - 1},
                      Leftover{"HoldsBelowTen", Step::Load, 20, 9, false,
                               "Trend Load Failed: Error 6", false, Records - 1},
                      Leftover{"CutShort", Step::Load, 20, 15, false,
                               "Trend file holds 15 of 20 records", true, 14},
                      Leftover{"CutToTen", Step::Load, 20, 10, false,
                               "Trend file holds 10 of 20 records", true, 9},
                      Leftover{"Whole", Step::Load, 20, 20, false, "Bench Setup", true, 19},
                      Leftover{"SaveSetup", Step::SaveSetup, 0, 0, false,
                               "Could not save Blocked.cfg.", false, 0},
                      Leftover{"ExitSetup", Step::Exit, 0, 0, false,
                               "Could not save <session>/Previous.cfg.", false, 0}),
    [](const ::testing::TestParamInfo<Leftover>& info) { return std::string(info.param.Name); });

} // namespace
