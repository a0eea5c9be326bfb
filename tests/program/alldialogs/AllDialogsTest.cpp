// Every dialog of the monitor program as the operator meets it, offscreen, on a live monitor
// screen over a silent pseudo-terminal: opened by its button, right click or signal button,
// found by objectName and caption, closed by its close box or Close button, opened again and
// opened beside the others. Each shown dialog must keep its texts inside their controls and
// its controls inside itself. BELLCOURT_SHOTS names a folder for a picture of each.
#include "program/MonitorProgram.h"

#include "gating/GatingNames.h"
#include "platform/widgets/Place.h"
#include "screens/monitor/Form3Names.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/platform/TextFit.h"
#include "tests/support/program/StillPlayback.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace G = GatingNames;
namespace F3 = Form3Names;

// The visible top-level window of that objectName, or null.
QWidget* Shown(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// Where a shown control of a window lies: inside it, partly out (a fault) or wholly out, as
// the narrow face of a dialog leaves its wide part.
enum class Lies { Inside, PartlyOut, WhollyOut };
Lies Where(const QWidget& window, const QWidget& c) {
  const QRect r(c.mapTo(&window, QPoint(0, 0)), c.size());
  if (window.rect().contains(r)) return Lies::Inside;
  return window.rect().intersects(r) ? Lies::PartlyOut : Lies::WhollyOut;
}

bool Named(const QWidget& c) {
  return !c.objectName().isEmpty() && !c.objectName().startsWith(QLatin1String("qt_"));
}

// The shown controls (not their frames) that reach out of their window.
std::vector<std::string> PartlyOutside(const QWidget& window) {
  std::vector<std::string> out;
  for (const QWidget* c : window.findChildren<QWidget*>()) {
    if (!c->isVisibleTo(&window) || !Named(*c)) continue;
    bool container = false;
    for (const QWidget* k : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      container = container || (Named(*k) && k->isVisibleTo(&window));
    if (!container && Where(window, *c) == Lies::PartlyOut)
      out.push_back(c->objectName().toStdString());
  }
  return out;
}

// The cut texts of the controls the window shows, those wholly outside it left out.
std::vector<std::string> CutInside(const QWidget& window) {
  std::vector<std::string> cut = CutTexts(window);
  for (const QWidget* c : window.findChildren<QWidget*>()) {
    if (!Named(*c) || Where(window, *c) != Lies::WhollyOut) continue;
    const std::string name = c->objectName().toStdString() + " \"";
    std::erase_if(cut, [&name](const std::string& s) { return s.starts_with(name); });
  }
  return cut;
}

class AllDialogsTest : public ::testing::Test {
protected:
  struct Opening {
    const char* form;
    const char* caption;
    std::function<void()> open;
    // Its Close button, or null; whether it has a close box.
    const char* closeButton = nullptr;
    bool closeBox = true;
  };

  void SetUp() override {
    if (playback_) return StartPlayback();
    char name[128] = {};
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    qputenv("BELLCOURT_COM1", missingPort_ ? QByteArray("/nonexistent/tty") : QByteArray(name));
    qputenv("BELLCOURT_PROGRAM_DIR", folder_.path().toLocal8Bit());
    program_ = std::make_unique<MonitorProgram>();
    ASSERT_TRUE(program_->Start());
    // The first start's notice that a configuration file was created.
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    QTest::mouseClick(Find(program_->Disclaimer(), "CmdOKtoRun"), Qt::LeftButton);
    // The windows whose right clicks open dialogs chosen at the launch screen, two of the
    // factory setup's left out to make room.
    Form2& launch = program_->LaunchScreen();
    for (const auto& [choice, on] : {std::pair{"CheckResp", false},
                                     {"CheckCardioGate", false},
                                     {"OptionNIBPch(1)", true},
                                     {"CheckCapno", true},
                                     {"CheckIBP1", true}}) {
      auto* b = qobject_cast<QAbstractButton*>(Find(launch, choice));
      ASSERT_NE(b, nullptr);
      if (b->isChecked() != on)
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
      ASSERT_EQ(b->isChecked(), on) << choice;
    }
    ASSERT_FALSE(Find(launch, "LabelTooManyPixels")->isVisible());
    QTest::mouseClick(Find(launch, "CmdToForm3"), Qt::LeftButton);
    ASSERT_TRUE(program_->MonitorScreenForm().isVisible());
  }
  // A snapshot written into a session folder and replayed: no port opens.
  void StartPlayback() {
    qputenv("BELLCOURT_PROGRAM_DIR", folder_.path().toLocal8Bit());
    const QString session = folder_.path() + QStringLiteral("/KOV-Data/240307");
    ASSERT_TRUE(QDir().mkpath(session));
    playback::WriteSnapshot(session + QStringLiteral("/Snap12.snp"));
    program_ = std::make_unique<MonitorProgram>();
    playback::StartPlayback(*program_, session + QStringLiteral("/Snap12.snp"));
  }
  void TearDown() override {
    program_.reset();
    qunsetenv("BELLCOURT_COM1");
    qunsetenv("BELLCOURT_PROGRAM_DIR");
    ::close(slave_);
    ::close(master_);
  }

  static QWidget* Find(QWidget& form, const QString& name) {
    auto* w = form.findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QWidget* Screen(const QString& name) { return Find(program_->MonitorScreenForm(), name); }

  // A click on the monitor screen's button, checked by its caption.
  std::function<void()> Button(QLatin1String name, const char* caption) {
    return [this, name, caption] {
      auto* b = qobject_cast<QPushButton*>(Screen(name));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->text().toStdString(), caption);
      ASSERT_TRUE(b->isVisible() && b->isEnabled()) << caption;
      QTest::mouseClick(b, Qt::LeftButton);
    };
  }
  std::function<void()> Press(const QString& name, Qt::MouseButton button) {
    return [this, name, button] {
      QWidget* w = Screen(name);
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(w->isVisible()) << name.toStdString();
      QTest::mouseClick(w, button);
    };
  }
  // A signal button of the simple gating dialog, which opens first.
  std::function<void()> Signal(int row) {
    return [this, row] {
      if (Shown(G::FormSimpleGateSetup) == nullptr) Button(F3::cmdGating, "&Gating")();
      QWidget* simple = Shown(G::FormSimpleGateSetup);
      ASSERT_NE(simple, nullptr);
      QTest::mouseClick(Find(*simple, IndexedName(G::cmdSig, row)), Qt::LeftButton);
    };
  }

  // "Advanced..." of the simple gating dialog, which takes its place.
  std::function<void()> ToAdvanced() {
    return [this] {
      if (Shown(G::FormAdvancedGateSetup) != nullptr) return;
      if (Shown(G::FormSimpleGateSetup) == nullptr) Button(F3::cmdGating, "&Gating")();
      QWidget* simple = Shown(G::FormSimpleGateSetup);
      ASSERT_NE(simple, nullptr);
      QTest::mouseClick(Find(*simple, G::cmdAdvanced), Qt::LeftButton);
      EXPECT_EQ(Shown(G::FormSimpleGateSetup), nullptr);
    };
  }

  // The right click on the ECG window the screen shows.
  std::function<void()> EcgRightClick() {
    return [this] {
      for (int k = 0; k < 4; ++k)
        if (QWidget* w = Screen(IndexedName(F3::ECGscreen, k)); w != nullptr && w->isVisible())
          return QTest::mouseClick(w, Qt::RightButton);
      ADD_FAILURE() << "no ECG window shown";
    };
  }

  std::vector<Opening> Openings() {
    return {
        {"FormAlarms", "OT2", Button(F3::cmdAlarms, "&Alarms"), "cmdAlmSet(3)"},
        {"FormHeater", "Heater Control Temperature Setpoint", Button(F3::CmdHeat, "Heater"),
         "cmdHeatClose"},
        {"FormSysInfo", "System Information", Button(F3::cmdSysInfo, "Sys &Info"),
         "cmdSysInfoClose"},
        {"FormColors", "Color Setup", Button(F3::cmdColors, "Colors")},
        {"FormBrkOut", "Break Out Box Setup", Button(F3::cmdBrkOut, "BrkOut")},
        {"FormCharger", "Battery Charging Monitor", Button(F3::cmdCharger, "Charger")},
        {"FormSimpleGateSetup", "Gating Setup Form", Button(F3::cmdGating, "&Gating")},
        {"FormSetNIBP", "NIBP Settings and Additional Info",
         Press(IndexedName(F3::LabelNIBP, 0), Qt::LeftButton)},
        {"FormAbsPress", "Ambient Absolute Pressure", Press(F3::CapnoScreen, Qt::RightButton)},
        {"FormRdetectSetup", "ECG:  R-Detect Setup", EcgRightClick()},
        {"FormEwinSetup", "Zilra (tm) Setup Form", Signal(7)},
        {"FormAutoEvents", "Auto Events for Aux Input", Press(F3::cmdEvent, Qt::RightButton)},
        {"OpLoad", "Calvenor F O Pressure Gage Factor Loader",
         Press(F3::IBPscreen, Qt::RightButton)},
        {"FormAutoTrack", "Respiration Gating Autotrack", Signal(8)},
        {"FormPOXtest", "PulseOx Controls", Signal(10), "cmdPOXmon(4)", false},
        {"FormAdvancedGateSetup", "Advanced Gating Setup Form", ToAdvanced()},
    };
  }

  // The dialogs that can be open at once: the advanced gating dialog takes the simple one's
  // place, so it is left out.
  std::vector<Opening> OpenTogether() {
    std::vector<Opening> openings = Openings();
    std::erase_if(openings, [](const Opening& o) {
      return o.form == std::string_view("FormAdvancedGateSetup");
    });
    return openings;
  }

  // The dialog shown, under its caption, its texts and controls inside it.
  QWidget* CheckShown(const Opening& o, const char* when) {
    QWidget* w = Shown(QLatin1String(o.form));
    EXPECT_NE(w, nullptr) << o.form << ' ' << when;
    if (w == nullptr) return nullptr;
    EXPECT_EQ(w->windowTitle().toStdString(), o.caption) << when;
    EXPECT_EQ(CutInside(*w), std::vector<std::string>{}) << o.form << ' ' << when;
    EXPECT_EQ(PartlyOutside(*w), std::vector<std::string>{}) << o.form << ' ' << when;
    return w;
  }
  static void Shoot(QWidget& w, const QString& name) {
    const QString folder = qEnvironmentVariable("BELLCOURT_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
  // By its Close button where it has one, else by its close box.
  static void CloseIt(const Opening& o, QWidget& w, bool byButton) {
    if (byButton && o.closeButton != nullptr) {
      auto* close = qobject_cast<QAbstractButton*>(Find(w, QLatin1String(o.closeButton)));
      ASSERT_NE(close, nullptr);
      QTest::mouseClick(close, Qt::LeftButton);
    } else {
      w.close();
    }
    QApplication::processEvents();
  }

  QTemporaryDir folder_;
  bool missingPort_ = false;
  bool playback_ = false;
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<MonitorProgram> program_;
};

TEST_F(AllDialogsTest, EachDialogOpensClosesAndOpensAgain) {
  for (const Opening& o : Openings()) {
    SCOPED_TRACE(o.form);
    o.open();
    QWidget* w = CheckShown(o, "first");
    if (w == nullptr) continue;
    Shoot(*w, QLatin1String(o.form));
    CloseIt(o, *w, true);
    EXPECT_EQ(Shown(QLatin1String(o.form)), nullptr) << "closed";
    o.open();
    w = CheckShown(o, "again");
    if (w == nullptr) continue;
    CloseIt(o, *w, !o.closeBox);
    EXPECT_EQ(Shown(QLatin1String(o.form)), nullptr) << "closed again";
    // The gating dialog a signal button needed goes too.
    if (QWidget* simple = Shown(G::FormSimpleGateSetup)) simple->close();
    QApplication::processEvents();
  }
}

TEST_F(AllDialogsTest, AllDialogsOpenAtOnce) {
  const std::vector<Opening> openings = OpenTogether();
  for (const Opening& o : openings)
    o.open();
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.form);
    CheckShown(o, "all open");
  }
  // Each opened once more over the others keeps a single window of its name.
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.form);
    o.open();
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      windows += w->objectName() == QLatin1String(o.form) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(windows, 1);
  }
  // Closed one by one while the others stay up, in the order they opened.
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.form);
    if (QWidget* w = Shown(QLatin1String(o.form))) CloseIt(o, *w, !o.closeBox);
    EXPECT_EQ(Shown(QLatin1String(o.form)), nullptr);
  }
}

// The dialogs the gating dialogs opened stay usable once those have closed or given way.
TEST_F(AllDialogsTest, DialogsOutliveTheGatingDialogThatOpenedThem) {
  for (int row : {0, 7, 8, 10})
    Signal(row)();
  QWidget* simple = Shown(G::FormSimpleGateSetup);
  ASSERT_NE(simple, nullptr);
  QTest::mouseClick(Find(*simple, G::cmdAdvanced), Qt::LeftButton);
  QWidget* advanced = Shown(G::FormAdvancedGateSetup);
  ASSERT_NE(advanced, nullptr);
  // Its signal buttons reach the same windows, which stay single.
  for (int row = 0; row < 13; ++row)
    if (auto* b = advanced->findChild<QPushButton*>(IndexedName(G::cmdSig, row));
        b != nullptr && b->isVisible())
      QTest::mouseClick(b, Qt::LeftButton);
  advanced->close();
  QApplication::processEvents();
  ASSERT_EQ(Shown(G::FormAdvancedGateSetup), nullptr);
  ASSERT_EQ(Shown(G::FormSimpleGateSetup), nullptr);
  for (const char* form : {"FormRdetectSetup", "FormEwinSetup", "FormAutoTrack", "FormPOXtest"}) {
    SCOPED_TRACE(form);
    QWidget* w = Shown(QLatin1String(form));
    ASSERT_NE(w, nullptr);
    int windows = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
      windows += t->objectName() == QLatin1String(form) && t->isVisible() ? 1 : 0;
    EXPECT_EQ(windows, 1);
    // Every button and option of it pressed once, its boxes entered, with no gating dialog up.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled() && !b->text().contains(QLatin1String("Close")))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    for (QLineEdit* box : w->findChildren<QLineEdit*>())
      if (box->isVisible() && box->isEnabled()) {
        box->setFocus();
        QTest::keyClicks(box, "5\r");
      }
    EXPECT_EQ(Shown(QLatin1String(form)), w);
  }
  // A gating dialog opens again over them: the advanced one, as the presses made the setup
  // advanced.
  Button(F3::cmdGating, "&Gating")();
  EXPECT_NE(Shown(G::FormAdvancedGateSetup), nullptr);
}

// The test panel turns the pulse-oximeter dialog into its test menu and back.
TEST_F(AllDialogsTest, ThePulseOximeterTestMenu) {
  QTest::mouseDClick(Screen(F3::LabelDateTime), Qt::LeftButton);
  const Opening menu{"FormPOXtest", "Test Menu for POX", Signal(10), "cmdPOXmon(11)", false};
  menu.open();
  QWidget* w = CheckShown(menu, "test menu");
  ASSERT_NE(w, nullptr);
  Shoot(*w, QStringLiteral("FormPOXtest-testmenu"));
  CloseIt(menu, *w, true);
  EXPECT_EQ(Shown(QLatin1String(menu.form)), nullptr);
  menu.open();
  ASSERT_NE(CheckShown(menu, "again"), nullptr);
  QTest::mouseDClick(Screen(F3::LabelDateTime), Qt::LeftButton);
  w = Shown(QLatin1String(menu.form));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "PulseOx Controls");
  EXPECT_EQ(CutInside(*w), std::vector<std::string>{});
  EXPECT_EQ(PartlyOutside(*w), std::vector<std::string>{});
}

// The module's stream reaching dialogs that were opened and closed: the link and the display
// call only into the windows that are there.
TEST_F(AllDialogsTest, TheStreamAfterTheDialogsClosed) {
  const std::vector<Opening> openings = OpenTogether();
  for (const Opening& o : openings)
    o.open();
  for (const Opening& o : openings)
    if (QWidget* w = Shown(QLatin1String(o.form))) CloseIt(o, *w, !o.closeBox);
  // A second of packets, every phase, each slow item in turn.
  std::vector<std::uint8_t> stream;
  for (int n = 0; n < 900; ++n) {
    testpkt::Fields f;
    f.phase = n % 4;
    f.slowId = (n / 4) % 96;
    f.b8 = n & 0x7F;
    f.b9 = (n >> 7) & 0x7F;
    f.ecg = (n % 40) * 10 - 200;
    const auto packet = testpkt::Build(f);
    stream.insert(stream.end(), packet.begin(), packet.end());
  }
  // In writes the pseudo-terminal holds, the program reading in between on this same thread.
  const auto feed = [this, &stream] {
    for (std::size_t at = 0; at < stream.size(); at += 900) {
      const std::size_t n = std::min<std::size_t>(900, stream.size() - at);
      ASSERT_EQ(::write(master_, stream.data() + at, n), static_cast<ssize_t>(n));
      QTest::qWait(100);
    }
    QTest::qWait(300);
  };
  feed();
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.form);
    o.open();
    EXPECT_NE(Shown(QLatin1String(o.form)), nullptr);
  }
  // And with them all open again.
  feed();
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.form);
    EXPECT_NE(Shown(QLatin1String(o.form)), nullptr);
  }
}

// A port that does not open: the problem help window, whose double click gives the screen back.
class MissingPortTest : public AllDialogsTest {
protected:
  MissingPortTest() { missingPort_ = true; }
};

TEST_F(MissingPortTest, TheProblemHelpWindowShowsAndADoubleClickDismissesIt) {
  const Opening fixit{"FormFixit", "How to Fix a Problem", [] {}};
  QWidget* w = CheckShown(fixit, "port failure");
  ASSERT_NE(w, nullptr);
  Shoot(*w, QStringLiteral("FormFixit"));
  EXPECT_FALSE(program_->MonitorScreenForm().isEnabled());
  QTest::mouseDClick(Find(*w, QStringLiteral("LabelFixit(0)")), Qt::LeftButton);
  EXPECT_EQ(Shown(QLatin1String(fixit.form)), nullptr);
  EXPECT_TRUE(program_->MonitorScreenForm().isEnabled());
  // The other dialogs open over the screen given back.
  for (const Opening& o : Openings()) {
    SCOPED_TRACE(o.form);
    o.open();
    CheckShown(o, "after the port failure");
  }
}

// In playback: the export window and the dialogs the replay's screen opens.
class PlaybackDialogsTest : public AllDialogsTest {
protected:
  PlaybackDialogsTest() { playback_ = true; }
};

TEST_F(PlaybackDialogsTest, EachDialogOpensClosesAndOpensAgain) {
  const Opening openings[] = {
      {"FormExport", "Export to Text File... And, Save Setup File with Current Setup",
       Button(F3::CmdExport, "Export"), "cmdExitExport"},
      {"FormColors", "Color Setup", Button(F3::cmdColors, "Colors")},
      {"FormSysInfo", "System Information", Button(F3::cmdSysInfo, "Sys &Info"), "cmdSysInfoClose"},
      {"FormCharger", "Battery Charging Monitor", Button(F3::cmdCharger, "Charger")},
  };
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.form);
    o.open();
    QWidget* w = CheckShown(o, "first");
    if (w == nullptr) continue;
    Shoot(*w, QLatin1String(o.form) + QStringLiteral("-playback"));
    CloseIt(o, *w, true);
    EXPECT_EQ(Shown(QLatin1String(o.form)), nullptr) << "closed";
    o.open();
    w = CheckShown(o, "again");
    if (w == nullptr) continue;
    CloseIt(o, *w, false);
    EXPECT_EQ(Shown(QLatin1String(o.form)), nullptr) << "closed again";
  }
  for (const Opening& o : openings)
    o.open();
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.form);
    CheckShown(o, "all open");
  }
}

} // namespace
