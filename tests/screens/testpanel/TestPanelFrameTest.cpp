// The programmer's test panel on the monitor screen, offscreen on real widgets over the
// monitor's core: what the operator's double click, typing and clicks show, and the readout
// as packets arrive.
#include "screens/monitor/TestPanelFrame.h"

#include "display/MonitorScreenHandlers.h"
#include "platform/widgets/PictureBox.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/screens/ScreenParts.h"
#include "tests/support/screens/TestPanelFakes.h"
#include "tests/support/session/ScreenPlatform.h"
#include "tests/support/session/SnapshotRig.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Form3Names;

namespace {

// Drives the real form with synthetic mouse and key events, then checks widget texts, colours and
// visibility next to the shared state. The constructor builds the parts, registers the fake
// charger dialog and the screen handlers, loads, and shows the form in that order, since the
// handlers need the built form. Input changes state through the form, while Arrive feeds a packet
// in from the link side, and RefreshScreen carries the results to the widgets before they are
// read. The inherited platform is constructed before the members, so parts can take the fixture
// itself, and form is a reference into parts.
class TestPanelFrameTest : public ::testing::Test, protected ScreenPlatform {
protected:
  TestPanelFrameTest() : ScreenPlatform(std::make_unique<LoggingBackend>()) {
    parts.Build();
    MonitorCore& core = parts.Core();
    parts.dialogs.Charger.Register(charger);
    handlers = std::make_unique<MonitorScreenHandlers>(state, core.Driver, *form,
                                                       core.Link.Services, core.Link.Tick.Labels);
    form->RegisterScreenHandlers(*handlers);
    parts.Load();
    form->show();
  }

  // Looks a control up by object name and type, so a control of another class counts as not found.
  // The failed expectation names the control but does not stop the test, and the caller still
  // receives null.
  template <typename T = QWidget> T* Find(const QString& name) const {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QPushButton* CmdTest(int i) const {
    return Find<QPushButton>(QStringLiteral("cmdTest(%1)").arg(i));
  }
  // The same gesture switches test mode on and off, so a test has to keep track of how often it
  // has called this.
  void DoubleClickClock() {
    QTest::mouseDClick(Find(LabelDateTime), Qt::LeftButton);
    form->RefreshScreen();
  }
  // One packet through the decoder and the display driver, as the receive loop runs it.
  void Arrive(const testpkt::Fields& f) {
    // Decoding has to come first: the driver displays what the decoder has just left in the state.
    // The refresh at the end lets a test read the widgets straight away.
    parts.Core().Link.Decoder.DecodePacket(testpkt::Build(f));
    parts.Core().Driver.DisplayPacket();
    form->RefreshScreen();
  }
  QLineEdit* Count() const { return Find<QLineEdit>(boxTestSlowCount); }
  // A line edit paints its background from the palette's Base role, so this is the colour the
  // operator sees behind the count.
  QColor CountBack() const { return Count()->palette().color(QPalette::Base); }

  // Copies slot 7 of the long commands into a vector, so one comparison covers all its bytes and a
  // failure prints them.
  std::vector<int> GateOptionsSlot() const {
    const LongCommandPacket& p = state.commands.XmitLongCmds[7];
    return {p.begin(), p.end()};
  }

  FakeChargerDialog charger;
  ScreenParts parts{*this};
  // Must stay below parts, because the reference is bound to a member of it.
  std::unique_ptr<Form3>& form = parts.form;
  std::unique_ptr<MonitorScreenHandlers> handlers;
};

TEST_F(TestPanelFrameTest, TheClocksDoubleClickTurnsTestModeOnAndOff) {
  auto* test = Find<QPushButton>(cmdTestView);
  auto* frame = Find(FrameTest);
  EXPECT_FALSE(test->isEnabled());
  EXPECT_FALSE(frame->isVisible());
  // Caption order is button index order: 0 and 1 step the address, 2 and 3 the watched item, 4
  // changes the view, 5 clears the count, 6 and 7 toggle printing and charger setup, and 8 closes
  // the panel.
  const std::vector<const char*> captions{
      "+", "-", "+", "-", "Slow Data", "Clear", "Enable Print", "Enable Charger Setup", "Close"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(CmdTest(i)->text(), QString::fromLatin1(captions[static_cast<std::size_t>(i)]));

  DoubleClickClock();
  EXPECT_TRUE(test->isEnabled());
  EXPECT_TRUE(frame->isVisible());
  // The factory address 0x110 and the watched item 0.
  EXPECT_EQ(Find<QLineEdit>(boxQuomarAddr)->text(), QStringLiteral("110"));
  EXPECT_EQ(Find<QLineEdit>(boxTestSlowID)->text(), QStringLiteral("0"));
  EXPECT_TRUE(parts.Core().Link.TimerMsgInputs().TestPanelAvailable);

  // "Close" keeps test mode; "Test" opens the panel again.
  CmdTest(8)->click();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(test->isEnabled());
  test->click();
  EXPECT_TRUE(frame->isVisible());

  // The second double click leaves test mode altogether: unlike Close, it also disables the Test
  // button and tells the link that the panel is gone.
  DoubleClickClock();
  EXPECT_FALSE(test->isEnabled());
  EXPECT_FALSE(frame->isVisible());
  EXPECT_FALSE(parts.Core().Link.TimerMsgInputs().TestPanelAvailable);
}

TEST_F(TestPanelFrameTest, AfterClearTheYellowBoxWaitsForTheNextArrivalEvenWhenUnchanged) {
  DoubleClickClock();
  auto* id = Find<QLineEdit>(boxTestSlowID);
  id->selectAll();
  // The selected text is replaced, and the ID is taken again as the text changes: 76 is 64 + 12,
  // so keeping the low six bits leaves 12.
  QTest::keyClicks(id, QStringLiteral("76")); // 76 AND 63
  EXPECT_EQ(state.slow.TestSlowID, 12);

  testpkt::Fields item;
  item.phase = 3;
  item.slowId = 12;
  item.b8 = 0x15;
  item.b9 = 0x02;
  Arrive(item);
  // Taken from the decoded state rather than written as a literal, so the test checks the display
  // and not the decoder's arithmetic.
  const QString shown = QString::number(state.slow.SlowValue[12]);
  EXPECT_EQ(Count()->text(), shown);
  EXPECT_EQ(CountBack(), QColor(Qt::white));

  // The next slow item, then the frames of the other phases that keep its ID.
  testpkt::Fields another = item;
  another.slowId = 13;
  Arrive(another);
  // Clear comes after item 13 has arrived, so the latest slow ID is no longer the watched one.
  // Neither the other phases nor a repeat of item 13 may end the wait; only item 12 does.
  CmdTest(5)->click();
  form->RefreshScreen();
  EXPECT_EQ(Count()->text(), QString());
  EXPECT_EQ(CountBack(), QColor(Qt::yellow));
  for (int phase : {0, 1, 2}) {
    testpkt::Fields other;
    other.phase = phase;
    Arrive(other);
  }
  Arrive(another);
  EXPECT_EQ(Count()->text(), QString());
  EXPECT_EQ(CountBack(), QColor(Qt::yellow));

  Arrive(item); // the same value again
  EXPECT_EQ(Count()->text(), shown);
  EXPECT_EQ(CountBack(), QColor(Qt::white));

  // A closed panel's box is not written.
  CmdTest(5)->click();
  // Close resets the watched ID to 0. Putting 12 back afterwards makes the arriving packet match
  // again, so the box can stay empty only because the panel is closed.
  CmdTest(8)->click();
  state.slow.TestSlowID = 12; // as if still watched
  Arrive(item);
  EXPECT_EQ(Count()->text(), QString());
}

TEST_F(TestPanelFrameTest, SnapPrintEnablesPrintingAndKeepsEveryPicturesDrawing) {
  DoubleClickClock();
  auto* print = Find<QPushButton>(CmdPrint);
  const QList<PictureBox*> pictures = form->findChildren<PictureBox*>();
  ASSERT_FALSE(pictures.isEmpty());
  CmdTest(6)->click();
  EXPECT_TRUE(form->SnapPrintOn);
  EXPECT_TRUE(print->isEnabled());
  EXPECT_EQ(CmdTest(6)->text(), QStringLiteral("Disable Print"));
  // While printing is on, each picture box of the form has to keep its drawing; after switching
  // off, only the two Tscreen boxes still do.
  for (PictureBox* p : pictures)
    EXPECT_TRUE(p->AutoRedraw()) << p->objectName().toStdString();
  EXPECT_EQ(parts.Core().Link.Messages.MessageBox.Text, QStringLiteral("SnapPrint Enabled"));

  CmdTest(6)->click();
  EXPECT_FALSE(form->SnapPrintOn);
  EXPECT_FALSE(print->isEnabled());
  EXPECT_EQ(CmdTest(6)->text(), QStringLiteral("Enable Print"));
  for (PictureBox* p : pictures) {
    const bool temperature = p->objectName() == QStringLiteral("Tscreen(0)") ||
                             p->objectName() == QStringLiteral("Tscreen(1)");
    EXPECT_EQ(p->AutoRedraw(), temperature) << p->objectName().toStdString();
  }

  CmdTest(7)->click();
  EXPECT_TRUE(charger.Enabled);
  EXPECT_EQ(CmdTest(7)->text(), QStringLiteral("Disable Charger Setup"));
  EXPECT_EQ(charger.Clicks, std::vector<int>{10});
}

TEST_F(TestPanelFrameTest, APlaybackStartSwitchesPrintingAndTheChargerSetupButtonOn) {
  // The session fields, the trend start and a full ring of frames are in place before ShowAndInit,
  // which takes the playback path because RetrocamMode is set.
  state.session.RetrocamMode = true;
  state.session.SessionFolder = QStringLiteral("240307A");
  state.session.SnapshotFileName = QStringLiteral("Snap1.snp");
  parts.Core().Recorder.TrendStart = {24, 3, 7, 10, 0, 5};
  parts.Core().Playback.Contents.SnapshotTrendRecord = 20;
  for (int n = 0; n < FrameRing::kEntries; ++n)
    parts.Core().Ring.SaveWaves(snapfix::Packet(n));
  form->ApplyScreenLayout(BuildScreenLayout({}));
  form->ShowAndInit();
  EXPECT_TRUE(form->SnapPrintOn);
  EXPECT_EQ(CmdTest(6)->text(), QStringLiteral("Disable Print"));
  EXPECT_EQ(CmdTest(7)->text(), QStringLiteral("Disable Charger Setup"));
  EXPECT_TRUE(charger.Enabled);
  // A playback start enables the setup button without clicking it, whereas the panel's own button
  // also sends click 10.
  EXPECT_TRUE(charger.Clicks.empty());
}

TEST_F(TestPanelFrameTest, TheAddressBoxReEncodesGateOptionsAtEveryKeystroke) {
  // Shown directly instead of through the clock, so entering test mode has not touched the address
  // before the typing starts.
  form->Control(FrameTest)->show();
  auto* address = Find<QLineEdit>(boxQuomarAddr);
  address->clear();
  QTest::mouseClick(address, Qt::LeftButton);
  QTest::keyClick(address, Qt::Key_1);
  EXPECT_TRUE(state.settings.SendMonitorAddress);
  EXPECT_EQ(state.settings.QuomarAddrLo, 1);
  EXPECT_EQ(state.settings.QuomarAddrHi, 0);
  QTest::keyClicks(address, QStringLiteral("FF"));
  EXPECT_EQ(state.settings.QuomarAddrHi, 3);
  EXPECT_EQ(state.settings.QuomarAddrLo, 127);
  // The address 1FF is split into 3 (upper two bits) and 0x7F (lower seven). The last byte is the
  // sum of the others cut to seven bits: 0x135 gives 0x35, and with address 0 the sum 0xB3 gives
  // 0x33.
  EXPECT_EQ(GateOptionsSlot(), (std::vector<int>{0x97, 0x18, 0x03, 0x01, 0x00, 0x03, 0x7F, 0x35}));

  // Bit 9 is dropped; an empty or invalid text is address 0.
  for (const char* text : {"200", "", "xyz"}) {
    SCOPED_TRACE(text);
    // Each round first types 1FF, so the zeros checked below must come from this round's text and
    // not from the round before.
    address->selectAll();
    QTest::keyClicks(address, QStringLiteral("1FF"));
    ASSERT_EQ(state.settings.QuomarAddrLo, 127);
    address->selectAll();
    // An empty string would produce no key event at all, so the selection is deleted with
    // Backspace instead.
    if (*text == '\0')
      QTest::keyClick(address, Qt::Key_Backspace);
    else
      QTest::keyClicks(address, QLatin1String(text));
    EXPECT_EQ(state.settings.QuomarAddrHi, 0);
    EXPECT_EQ(state.settings.QuomarAddrLo, 0);
    EXPECT_EQ(GateOptionsSlot(),
              (std::vector<int>{0x97, 0x18, 0x03, 0x01, 0x00, 0x00, 0x00, 0x33}));
  }
  address->selectAll();
  // Lower case hex is accepted: a5 is 165, which is 1 * 128 + 37, hence 1 and 0x25.
  QTest::keyClicks(address, QStringLiteral("a5"));
  EXPECT_EQ(state.settings.QuomarAddrHi, 1);
  EXPECT_EQ(state.settings.QuomarAddrLo, 0x25);
}

} // namespace
