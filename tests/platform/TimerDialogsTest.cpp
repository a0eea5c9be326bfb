/*
 * Checks the test doubles for timers, clock, dialogs and printer along with the real Qt-based
 * versions, since other tests can trust a double only if it behaves like what it replaces. Timers
 * are made by a factory and run their handler only while enabled with an interval. The manual ones
 * fire when told to, whereas the Qt ones need a running event loop, so those tests wait in real
 * time and use loose limits.
 */
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printer.h"
#include "tests/support/platform/LoggingPrinter.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include <QEventLoop>
#include <QLabel>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(ManualTimer, FiresOnlyWhileEnabledWithAnInterval) {
  ManualTimerFactory factory;
  int fired = 0;
  {
    auto t = factory.Create("TimerXmit");
    t->SetHandler([&] { ++fired; });
    ManualTimer* m = factory.Find("TimerXmit");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->Fire());
    t->SetEnabled(true);
    EXPECT_FALSE(m->Fire()) << "interval 0 never fires";
    t->SetInterval(1);
    EXPECT_TRUE(m->Fire());
    t->SetEnabled(false);
    EXPECT_FALSE(m->Fire());
    // Left enabled with a valid interval on purpose, so that the refusal after the block can only
    // come from the owner being gone.
    t->SetEnabled(true);
  }
  // Its owner is gone: the timer stays for the test but no longer runs the handler.
  EXPECT_FALSE(factory.Find("TimerXmit")->Fire());
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(factory.Find("nothing"), nullptr);
}

// Like the toolkit, a manual timer holds back a firing inside its own handler unless it is
// reentrant.
TEST(ManualTimer, FiresInsideItsOwnHandlerOnlyWhenReentrant) {
  for (const bool reentrant : {false, true}) {
    ManualTimerFactory factory;
    auto t = factory.Create("TimerXmit");
    ManualTimer* m = factory.Find("TimerXmit");
    int outer = 0, inner = 0;
    t->SetHandler([&] {
      // Only the first run tries to fire again, which keeps a reentrant timer from recursing
      // without end. Reentrant: the inner run raises outer to 2 and inner to 1. Otherwise the
      // inner Fire returns false and outer stays at 1.
      if (outer++ == 0 && m->Fire()) ++inner;
    });
    t->SetInterval(10);
    t->SetEnabled(true);
    t->SetReentrant(reentrant);
    EXPECT_TRUE(m->Fire());
    EXPECT_EQ(inner, reentrant ? 1 : 0) << reentrant;
    EXPECT_EQ(outer, reentrant ? 2 : 1) << reentrant;
  }
}

// A nested event loop inside the handler (a message box): only a reentrant timer fires in it,
// and after the handler returns it runs on its own rhythm again.
TEST(QtTimer, FiresInANestedEventLoopOfItsHandlerOnlyWhenReentrant) {
  for (const bool reentrant : {false, true}) {
    QtTimerFactory factory;
    auto t = factory.Create();
    int firings = 0, nestedFirings = 0;
    bool inNested = false;
    t->SetHandler([&] {
      ++firings;
      // Firings that arrive while the nested loop runs are only counted, so no second loop is
      // opened inside the first.
      if (inNested) {
        ++nestedFirings;
        return;
      }
      if (firings == 1) {
        inNested = true;
        QEventLoop nested;
        // At a 10 ms interval about ten firings fit into these 100 ms; asking for three leaves
        // room for a slow machine.
        QTimer::singleShot(100, &nested, &QEventLoop::quit);
        nested.exec();
        inNested = false;
      }
    });
    t->SetReentrant(reentrant);
    t->SetInterval(10);
    t->SetEnabled(true);
    // Has to outlast the 100 ms nested loop, so that time remains to see the timer go on
    // afterwards.
    QTest::qWait(250);
    t->SetEnabled(false);
    if (reentrant) {
      EXPECT_GE(nestedFirings, 3);
    } else {
      EXPECT_EQ(nestedFirings, 0);
    }
    // The difference includes the first firing, the one that opened the nested loop, so 3 means at
    // least two more after it returned.
    EXPECT_GE(firings - nestedFirings, 3) << "on after the nested loop";
  }
}

TEST(QtTimer, RunsWhileEnabled) {
  QtTimerFactory factory;
  auto t = factory.Create();
  int fired = 0;
  t->SetHandler([&] { ++fired; });
  t->SetInterval(2);
  // Setting an interval alone must not start the timer, even with the event loop running.
  QTest::qWait(10);
  EXPECT_EQ(fired, 0) << "not enabled";
  t->SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired >= 3; }, 2000));
  t->SetEnabled(false);
  const int stopped = fired;
  QTest::qWait(10);
  EXPECT_EQ(fired, stopped);
}

TEST(ManualClock, MovesWallAndMonotonicTimeTogether) {
  // One second before midnight, so the step of 1500 ms must also carry into the next date.
  // Monotonic time starts at 0 whatever the wall time is.
  ManualClock clock(QDateTime(QDate(2024, 5, 6), QTime(23, 59, 59)));
  clock.AdvanceMs(1500);
  EXPECT_EQ(clock.MonotonicMs(), 1500);
  EXPECT_EQ(clock.Now(), QDateTime(QDate(2024, 5, 7), QTime(0, 0, 0, 500)));
}

TEST(ScriptedDialogs, RecordsAndAnswers) {
  ScriptedDialogs d;
  d.AnswerMessage(MsgResult::No);
  EXPECT_EQ(d.MessageBox(nullptr, "Save?", MsgButtons::YesNo, MsgIcon::Question, "Exit"),
            MsgResult::No);
  EXPECT_EQ(d.MessageBox(nullptr, "Done", MsgButtons::YesNo, MsgIcon::None, ""), MsgResult::Yes)
      << "unanswered: the first button";
  d.AnswerInput("Setup 1");
  // Queues a cancel behind the answer, and each InputBox call uses up one entry. The third call
  // finds the queue empty and gets nullopt as well, so an unanswered input box counts as
  // cancelled.
  d.CancelInput();
  EXPECT_EQ(d.InputBox(nullptr, "Name", "Save", "x"), QString("Setup 1"));
  EXPECT_EQ(d.InputBox(nullptr, "Name", "Save", "x"), std::nullopt);
  EXPECT_EQ(d.InputBox(nullptr, "Name", "Save", "x"), std::nullopt);
  d.AnswerFile("/tmp/a.trd");
  EXPECT_EQ(d.OpenFile(nullptr, {"Open", "/tmp", "", "*.trd"}), QString("/tmp/a.trd"));
  EXPECT_EQ(d.SaveFile(nullptr, {"Save", "/tmp", "b.txt", ""}), std::nullopt);
  d.Beep();
  // Two message boxes, three input boxes, two file dialogs and one beep, all in a single list in
  // call order. The save dialog is therefore at index 6.
  ASSERT_EQ(d.Calls().size(), 8u);
  EXPECT_EQ(d.Calls()[0].text, "Save?");
  EXPECT_EQ(d.Calls()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(d.Calls()[2].proposed, "x");
  EXPECT_EQ(d.Calls()[6].file.fileName, "b.txt");
  EXPECT_EQ(d.Count(ScriptedDialogs::Kind::Input), 3);
  EXPECT_EQ(d.Count(ScriptedDialogs::Kind::Beep), 1);
}

TEST(QtDialogs, FiltersOfDescriptionAndPatternPairsAsTheToolkitReadsThem) {
  struct Case {
    const char* given;
    const char* toolkit;
  };
  // Descriptions and patterns alternate between the bars. A description that already has its
  // pattern in brackets is kept, otherwise the patterns are added with spaces for semicolons. Text
  // that does not split into pairs, such as the three parts here, is passed through unchanged.
  for (const Case& c : {Case{"Comma Separated Variables (*.csv)|*.csv|All Files (*.*)|*.*",
                             "Comma Separated Variables (*.csv);;All Files (*.*)"},
                        Case{"Pictures|*.bmp;*.png", "Pictures (*.bmp *.png)"},
                        Case{"Trend Data File (*.trd)", "Trend Data File (*.trd)"},
                        Case{"odd|count|parts", "odd|count|parts"}, Case{"", ""}}) {
    EXPECT_EQ(ToolkitFileFilter(QLatin1String(c.given)).toStdString(), c.toolkit) << c.given;
  }
}

TEST(Printer, WidgetImageAndMissingPrinter) {
  QLabel w("Monitor");
  w.resize(120, 40);
  LoggingPrinter rec;
  EXPECT_EQ(rec.PrintWidget(&w, "Bellcourt"), PrintResult::Printed);
  ASSERT_EQ(rec.Jobs().size(), 1u);
  EXPECT_EQ(rec.Jobs()[0].image.size(), QSize(120, 40));
  EXPECT_EQ(rec.PrintWidget(nullptr, "x"), PrintResult::Failed);
  // The last check holds only where no default printer is set up; elsewhere it would send a real
  // job. The skip comes after the other checks, so those run on every machine.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  SystemPrinter sys;
  EXPECT_EQ(sys.PrintImage(QImage(10, 10, QImage::Format_RGB32), "x"), PrintResult::NoPrinter);
}

} // namespace
