// The NIBP dialog as the operator meets it: its labels, its two check boxes and the 0xF6
// command slot they rebuild.
#include "dialogs/nibp/FormSetNIBP.h"
#include "dialogs/nibp/NibpNames.h"
#include "platform/widgets/Place.h"
#include "state/MonitorState.h"
#include "tests/support/platform/TextFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace N = NibpNames;

// Slot numbers here equal the command byte minus 0xC0: 0xF6 is 246, and 246 - 192 = 54.
constexpr int kNibpSlot = 54; // 0xF6

// The constructor body runs after the form member is built, so these readings reach the labels
// through a later FSNinit or Up call. Tests change just the values they are about and rely on this
// baseline for the rest.
class NibpTest : public ::testing::Test {
protected:
  NibpTest() {
    Settings& s = state.settings;
    s.NIBPChannel = 2;
    // Sent as the packet's second byte, 0x1E, in the command test below.
    s.NIBPInterval = 30;
    s.NIBPAuto = true;
    auto& v = state.slow.SlowValue;
    v[77] = 120;
    v[78] = 35;
    v[79] = 4;
    v[80] = 7;
    // The channel number sits above the two low bits, hence the factor 4.
    v[81] = 2 * 4; // first free channel FOT2
    v[34] = 0x30;  // both temperatures sent, every probe in
  }

  // Rows by index: 0 volume, 1 flow, 2 and 3 revisions, 4 pad status, 5 animal status, 6 BP
  // channel, 7 pad channel, 8 animal channel. A missing label fails the test but yields an empty
  // string, so the remaining checks still run.
  std::string Info(int i) {
    auto* l = form.findChild<QLabel*>(IndexedName(N::LabelNIBPinfo, i));
    EXPECT_NE(l, nullptr) << i;
    return l != nullptr ? l->text().toStdString() : std::string();
  }
  // Index 0 is the pad box, 1 the animal box.
  QCheckBox* Box(int i) {
    auto* b = form.findChild<QCheckBox*>(IndexedName(N::ckNIBPT, i));
    EXPECT_NE(b, nullptr) << i;
    return b;
  }
  // Near the left edge: a check box takes clicks on its mark and caption only.
  void Click(int i) {
    // Without a position mouseClick aims at the widget's centre, which can lie beyond the caption.
    QTest::mouseClick(Box(i), Qt::LeftButton, {}, QPoint(8, Box(i)->height() / 2));
  }
  CommandPacket Slot() { return state.commands.XmitCmds[kNibpSlot]; }

  // Must stay declared before the form, which is constructed from it and destroyed first.
  MonitorState state;
  FormSetNIBP form{state};
};

// Volume 255 and flow 63 mean no reading, as does -1, while one less is still shown. Flow counts
// tenths: 62 reads "6.2" and 5 reads "0.5".
TEST_F(NibpTest, VolumeAndFlowShowOnlyTheirValidRanges) {
  struct Case {
    int s77, s78;
    const char* volume;
    const char* flow;
  };
  for (const Case& c :
       {Case{255, 63, "- -", "- -"}, Case{254, 62, "254", "6.2"}, Case{0, 0, "0", "0.0"},
        Case{-1, -1, "- -", "- -"}, Case{7, 5, "7", "0.5"}}) {
    SCOPED_TRACE(c.s77);
    state.slow.SlowValue[77] = static_cast<std::int16_t>(c.s77);
    state.slow.SlowValue[78] = static_cast<std::int16_t>(c.s78);
    form.FSNinit();
    EXPECT_EQ(Info(0), c.volume);
    EXPECT_EQ(Info(1), c.flow);
  }
  // UpFlowVol has to refresh the rows by itself, without another FSNinit.
  state.slow.SlowValue[77] = 10;
  form.UpFlowVol();
  EXPECT_EQ(Info(0), "10");
}

TEST_F(NibpTest, FillShowsChannelRevisionsAndStaleData) {
  form.FSNinit();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Info(6), "2");
  EXPECT_EQ(Info(2), "4");
  EXPECT_EQ(Info(3), "7");
  state.slow.SlowValue[80] = -1;
  form.UpRevs();
  EXPECT_EQ(Info(3), "- -");
  // A system that has not reported reads stale in both status rows.
  for (int s79 : {0, -1}) {
    // Values 77 and 78 still hold valid readings, so the dashes below come from value 79 alone.
    state.slow.SlowValue[79] = static_cast<std::int16_t>(s79);
    form.FSNinit();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Info(i), "- -") << i;
    EXPECT_EQ(Info(4), "Tessal Data Stale");
    EXPECT_EQ(Info(5), "Tessal Data Stale");
  }
}

TEST_F(NibpTest, TemperatureChannelsFollowTheFirstFreeChannelAndTheChecks) {
  struct Case {
    const char* name;
    int n;
    bool pad, animal;
    int s34;
    const char* padChannel;
    const char* padStatus;
    const char* animalChannel;
    const char* animalStatus;
  };
  // Value 34 carries the sent flags, 0x10 for pad and 0x20 for animal, and below them a probe-out
  // bit per channel: 0x01 for FOT1, 0x02 for FOT2, 0x04 for FOT3. Pad takes channel n and animal
  // the next one, or n itself when pad is unchecked. With n 4 and both checked nothing is left for
  // animal, so it shows dashes. The n 0 row must stay last, because the checks after the loop
  // expect its texts.
  const Case cases[] = {
      {"n 2, both, probes out", 2, true, true, 0x36, "FOT2", "No Probe", "FOT3", "No Probe"},
      {"n 2, both, pad probe out", 2, true, true, 0x32, "FOT2", "No Probe", "FOT3",
       "Rcvg Temp Data"},
      {"n 2, both, animal probe out", 2, true, true, 0x34, "FOT2", "Rcvg Temp Data", "FOT3",
       "No Probe"},
      {"n 2, both, pad not sent", 2, true, true, 0x20, "FOT2", "Temp Not Sent", "FOT3",
       "Rcvg Temp Data"},
      {"n 3, pad only", 3, true, false, 0x30, "FOT3", "Rcvg Temp Data", "- -", "Temp Available"},
      {"n 4, both", 4, true, true, 0x30, "FOT4", "Rcvg Temp Data", "- -", "Temp Available"},
      {"n 4, both, animal not sent", 4, true, true, 0x10, "FOT4", "Rcvg Temp Data", "- -",
       "Temp Not Sent"},
      {"n 1, neither", 1, false, false, 0x31, "- -", "Temp Available", "FOT1", "No Probe"},
      {"n 4, animal only", 4, false, true, 0x10, "- -", "Temp Available", "FOT4", "Temp Not Sent"},
      {"n 0", 0, true, true, 0x10, "- -", "Temp Available", "- -", "Temp Not Sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing first makes FSNinit load the boxes afresh from the settings of this case.
    form.close();
    state.settings.NIBPPadTemp = c.pad;
    state.settings.NIBPAnimalTemp = c.animal;
    // The added 1 shows that the low bits are ignored: n 2 gives 9, and 9 / 4 is still 2.
    state.slow.SlowValue[81] = static_cast<std::int16_t>(c.n * 4 + 1);
    state.slow.SlowValue[34] = static_cast<std::int16_t>(c.s34);
    form.FSNinit();
    EXPECT_EQ(Box(0)->isChecked(), c.pad);
    EXPECT_EQ(Box(1)->isChecked(), c.animal);
    EXPECT_EQ(Info(7), c.padChannel);
    EXPECT_EQ(Info(4), c.padStatus);
    EXPECT_EQ(Info(8), c.animalChannel);
    EXPECT_EQ(Info(5), c.animalStatus);
  }
  // n of 5 to 7 leaves the rows as they were; so does a status byte not received yet (-1).
  state.slow.SlowValue[34] = 0;
  for (int s81 : {5 * 4, 7 * 4 + 3, -1}) {
    SCOPED_TRACE(s81);
    state.slow.SlowValue[81] = static_cast<std::int16_t>(s81);
    // With value 34 now 0, a rewritten pad row would read "Temp Not Sent"; "Temp Available" proves
    // it was left alone.
    form.UpTchs();
    EXPECT_EQ(Info(8), "- -");
    EXPECT_EQ(Info(5), "Temp Not Sent");
    EXPECT_EQ(Info(4), "Temp Available");
  }
}

TEST_F(NibpTest, CheckingABoxRebuildsTheNibpCommandAtOnce) {
  form.FSNinit();
  // Emptied so that the packet found next can come from the click alone.
  state.commands.XmitCmds[kNibpSlot] = {};
  Click(0);
  EXPECT_TRUE(state.settings.NIBPPadTemp);
  // The third byte gains 0x20 for pad and 0x40 for animal over a base of 0x12. The last byte is
  // the sum of the others, 7 bits: 0xF6 + 0x1E + 0x32 = 326, and 326 & 0x7F = 0x46.
  EXPECT_EQ(Slot(), (CommandPacket{0xF6, 0x1E, 0x32, 0x46}));
  EXPECT_EQ(Info(7), "FOT2");
  EXPECT_EQ(Info(8), "- -");
  Click(1);
  EXPECT_TRUE(state.settings.NIBPAnimalTemp);
  EXPECT_EQ(Slot(), (CommandPacket{0xF6, 0x1E, 0x72, 0x06}));
  EXPECT_EQ(Info(8), "FOT3");
  Click(0);
  EXPECT_FALSE(state.settings.NIBPPadTemp);
  EXPECT_EQ(Slot(), (CommandPacket{0xF6, 0x1E, 0x52, 0x66}));
  EXPECT_EQ(Info(7), "- -");
  // Unchecking pad frees FOT2, so animal moves down from FOT3.
  EXPECT_EQ(Info(8), "FOT2");
}

TEST_F(NibpTest, ChecksSetBeforeTheWindowShowsChangeNothing) {
  state.settings.NIBPPadTemp = true;
  state.settings.NIBPAnimalTemp = true;
  state.commands.XmitCmds[kNibpSlot] = {};
  form.FSNinit();
  EXPECT_TRUE(Box(0)->isChecked());
  EXPECT_TRUE(Box(1)->isChecked());
  // Loading the boxes from the settings must not count as an operator's click, so no command is
  // built.
  EXPECT_EQ(Slot(), CommandPacket{});
  // Closed and opened again: the boxes start unchecked, then follow the settings.
  state.settings.NIBPAnimalTemp = false;
  // Set false so that the close has to be what turns it true.
  state.session.MainToBack = false;
  form.close();
  EXPECT_TRUE(state.session.MainToBack);
  form.FSNinit();
  EXPECT_TRUE(Box(0)->isChecked());
  EXPECT_FALSE(Box(1)->isChecked());
  EXPECT_FALSE(state.settings.NIBPAnimalTemp);
  EXPECT_EQ(Slot(), CommandPacket{});
}

// FSNinit is not called here, so the two Info texts are those the form is built with.
TEST_F(NibpTest, Captions) {
  EXPECT_EQ(form.objectName().toStdString(), "FormSetNIBP");
  EXPECT_EQ(form.windowTitle().toStdString(), "NIBP Settings and Additional Info");
  EXPECT_EQ(Box(0)->text().toStdString(), "Pad Temp");
  EXPECT_EQ(Box(1)->text().toStdString(), "Animal Temp");
  const auto note = [this](int i) {
    auto* l = form.findChild<QLabel*>(IndexedName(N::LabelSetNIBP, i));
    EXPECT_NE(l, nullptr) << i;
    return l != nullptr ? l->text().toStdString() : std::string();
  };
  EXPECT_EQ(note(9), "BP Channel");
  EXPECT_EQ(note(2), "Volume (ul)");
  EXPECT_EQ(note(3), "Flow (ml/min)");
  EXPECT_EQ(note(4), "Fennic Rev.");
  EXPECT_EQ(note(5), "Orlo Rev.");
  EXPECT_EQ(note(1), "Timer seconds are entered directly on the display.  The range is 5-99 "
                     "seconds.  Key Enter on the keyboard to accept a new value, or ESC to "
                     "cancel an entry.");
  EXPECT_EQ(Info(4), "Not Available");
  EXPECT_EQ(Info(7), "- -");
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The notes, the captions and every value text fit their controls.
TEST_F(NibpTest, EveryTextFitsItsControl) {
  const std::vector<std::string> none;
  state.slow.SlowValue[79] = 0;
  form.FSNinit();
  EXPECT_EQ(CutTexts(form), none) << "stale";
  auto& v = state.slow.SlowValue;
  // The largest readings that still show as numbers, with five-digit revisions, to give the labels
  // their widest values.
  v[77] = 254;
  v[78] = 62;
  v[79] = 16383;
  v[80] = 16383;
  for (int s34 : {0x00, 0x0F, 0x30, 0x3F}) {
    v[34] = static_cast<std::int16_t>(s34);
    for (int n = 1; n <= 3; ++n) {
      v[81] = static_cast<std::int16_t>(n * 4);
      form.FSNinit();
      EXPECT_EQ(CutTexts(form), none) << s34 << ' ' << n;
      Click(0);
      Click(1);
      EXPECT_EQ(CutTexts(form), none) << s34 << ' ' << n << " checked";
      form.close();
      // The clicks stored both checks in the settings. Left there, the next FSNinit would load the
      // boxes checked and the clicks would clear them instead.
      state.settings.NIBPPadTemp = false;
      state.settings.NIBPAnimalTemp = false;
    }
  }
}

} // namespace
