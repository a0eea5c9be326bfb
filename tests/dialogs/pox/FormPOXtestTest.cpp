// The pulse-oximeter dialog as the operator meets it: its two faces, the threshold boxes, "Gate
// to Respiration", the module switches and the Close buttons, with the command slots they
// leave behind.
#include "tests/dialogs/pox/PoxRig.h"
#include "tests/support/platform/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The slot index is the command byte less 0xC0: 0xDD is 221, and 221 - 192 = 29. The two slots
// below follow the same rule.
constexpr int kSetupSlot = 29;     // 0xDD
constexpr int kControlSlot = 33;   // 0xE1
constexpr int kThresholdSlot = 34; // 0xE2

// Sets the two thresholds the boxes show and gives short names to the controls used throughout.
// The form is not opened here, so each test picks testView first and then calls ShowIt.
class FormPOXtestTest : public PoxRig {
protected:
  void SetUp() override {
    // The two thresholds differ, so a box that showed the other one's setting would fail.
    state.settings.POXGateThreshold = 11;
    state.settings.POXGateThresholdByte = 8;
  }
  QPushButton* Send() { return Find<QPushButton>(IndexedName(PoxNames::cmdPOXgate, 0)); }
  QPushButton* Cancel() { return Find<QPushButton>(IndexedName(PoxNames::cmdPOXgate, 1)); }
  QCheckBox* RespGated() { return Find<QCheckBox>(PoxNames::CheckPOXrespGated); }
  QWidget* TestArea() { return Find<QWidget>(PoxNames::FramePOXtest); }
};

TEST_F(FormPOXtestTest, ShowItTakesTheFaceOfTheTestModeWhateverTheSizeBefore) {
  testView = true;
  form.ShowIt();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "Test Menu for POX");
  EXPECT_EQ(form.size(), QSize(616, 279)); // 9240 x 4185 twips
  EXPECT_TRUE(Shown(TestArea()));
  EXPECT_TRUE(state.settings.POXTestMode);

  // The test panel switched off while it is open gives it the controls face.
  form.SetFace(QStringLiteral("PulseOx Controls"), 1095, 7800);
  EXPECT_FALSE(Shown(TestArea()));
  // The large face is put back by hand, so the next ShowIt has to shrink the window itself. Sizes
  // are given height first, in twips at 15 to the pixel: 7800 and 1095 become 520 x 73.
  form.SetFace(QStringLiteral("Test Menu for POX"), 4185, 9240);

  testView = false;
  form.ShowIt();
  EXPECT_EQ(form.windowTitle(), "PulseOx Controls");
  EXPECT_EQ(form.size(), QSize(520, 73));
  EXPECT_FALSE(Shown(TestArea()));
  EXPECT_TRUE(Shown(Find<QGroupBox>(PoxNames::FramePOXgate)));
  EXPECT_FALSE(state.settings.POXTestMode);
}

TEST_F(FormPOXtestTest, TheModuleRevisionChoosesTheThresholdBoxInTheLeftPlace) {
  struct Case {
    bool scaleAvailable; // revision 40 or more
    int shown;
    // Compared only when box 0 is shown; box 1 then stands hidden at 154 pixels instead of 60.
    int hiddenLeftPixels;
  };
  // The order matters: the third case repeats the first to show that box 1 returns from 154 to 60
  // after box 0 has had the left place.
  for (const Case& c : {Case{false, 1, 60}, Case{true, 0, 154}, Case{false, 1, 60}}) {
    SCOPED_TRACE(c.scaleAvailable);
    state.settings.POXScaleAvailable = c.scaleAvailable;
    form.ShowIt();
    EXPECT_TRUE(Shown(Gate(c.shown)));
    EXPECT_FALSE(Shown(Gate(1 - c.shown)));
    EXPECT_EQ(Gate(c.shown)->x(), 60); // left 900 twips
    if (c.shown == 0) {
      EXPECT_EQ(Gate(1)->x(), c.hiddenLeftPixels);
    }
  }
}

TEST_F(FormPOXtestTest, ShowItFillsTheBoxesOnWhiteAndHidesSendAndCancel) {
  form.ShowIt();
  // Setting the text from code counts as an edit just as typing does: the box turns yellow
  // (0x00FFFF with red lowest) and Send and Cancel appear.
  Gate(0)->setText(QStringLiteral("77"));
  EXPECT_EQ(Back(Gate(0)), 0x00FFFFu);
  EXPECT_TRUE(Shown(Send()));
  EXPECT_TRUE(Shown(Cancel()));
  // Changed behind the dialog's back, so the 500 below can only come from ShowIt reading the
  // settings again; it also has to replace the unsent 77.
  state.settings.POXGateThreshold = 500;
  form.ShowIt();
  EXPECT_EQ(Gate(0)->text(), "500");
  EXPECT_EQ(Gate(1)->text(), "8");
  EXPECT_EQ(Back(Gate(0)), 0xFFFFFFu);
  EXPECT_FALSE(Shown(Send()));
  EXPECT_FALSE(Shown(Cancel()));
  EXPECT_FALSE(form.Logic().GateEdited(0));
}

// One row of the Send table. For a refused row the expected slot is the empty packet, because the
// loop clears the slot before each Send.
struct SendCase {
  int box;
  const char* typed;
  const char* shown;
  bool taken;
  CommandPacket slot; // what the box's slot carries afterwards
};

TEST_F(FormPOXtestTest, SendTakesAThresholdInItsRangeAndRefusesTheRestInRed) {
  state.settings.POXScaleAvailable = true;
  const CommandPacket untouched{};
  // Numbers too long for 32 bits, which would otherwise read 0 and be taken.
  const std::string tooLong = "1" + std::string(400, '0');
  // Box 0 takes 0 to 16000 and box 1 takes 0 to 255. Halves round to the even number, so 2.5 gives
  // 2 but 3.5 gives 4, and text that is no number reads as 0. 16000 is 125 * 128 + 0 and travels
  // as 0x00, 0x7D; the check byte is the low seven bits of 0xE2 + 0x00 + 0x7D = 351, which is
  // 0x5F. For box 1, 255 puts 0x7F in byte 1 and its eighth bit in byte 2, making 0x21.
  const SendCase cases[] = {
      {0, "16000", "16000", true, Bytes(0xE2, 0x00, 0x7D, 0x5F)},
      {0, "16001", "16001", false, untouched},
      {0, "-1", "-1", false, untouched},
      {0, "2.5", "2", true, Packet(0xE2, 2)},
      {0, "3.5", "4", true, Packet(0xE2, 4)},
      {0, "abc", "0", true, Packet(0xE2, 0)},
      {0, "99999999999", "99999999999", false, untouched},
      {0, "&H100000000", "&H100000000", false, untouched},
      {1, tooLong.c_str(), tooLong.c_str(), false, untouched},
      {1, "255", "255", true, Bytes(0xDD, 0x7F, 0x21, 0x7D)},
      {1, "256", "256", false, untouched},
      {1, "7.5", "8", true, Bytes(0xDD, 0x08, 0x20, 0x05)},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Reopening clears the red and the marks that the row before may have left.
    form.ShowIt();
    // Read again in each round, because the rows that are taken change the settings: a refusal
    // must keep the value of just before, not the one from SetUp.
    const std::int16_t before[2] = {state.settings.POXGateThreshold,
                                    state.settings.POXGateThresholdByte};
    const int slot = c.box == 0 ? kThresholdSlot : kSetupSlot;
    // Emptied so that an unchanged slot proves a refused Send wrote no command.
    Slot(slot) = {};
    const int beeps = Beeps();
    Gate(c.box)->setText(QLatin1String(c.typed));
    QTest::mouseClick(Send(), Qt::LeftButton);
    // A value that is taken is written back as the number used, so "2.5" becomes "2"; a refused
    // text stays as typed for the operator to correct.
    EXPECT_EQ(Gate(c.box)->text(), c.shown);
    EXPECT_EQ(Slot(slot), c.slot);
    // White after a good Send, red (0x0000FF) after a refused one.
    EXPECT_EQ(Back(Gate(c.box)), c.taken ? 0xFFFFFFu : 0x0000FFu);
    EXPECT_EQ(Beeps() - beeps, c.taken ? 0 : 1);
    // A red box keeps Send and Cancel.
    EXPECT_EQ(Shown(Send()), !c.taken);
    EXPECT_EQ(Shown(Cancel()), !c.taken);
    const std::int16_t now =
        c.box == 0 ? state.settings.POXGateThreshold : state.settings.POXGateThresholdByte;
    if (!c.taken) {
      EXPECT_EQ(now, before[c.box]);
    }
    // The mark goes either way, so a refused box is not sent again until it is edited once more.
    EXPECT_FALSE(form.Logic().GateEdited(c.box));
  }
}

TEST_F(FormPOXtestTest, SendTakesEachMarkedBoxAndCancelShowsTheSettingsAgain) {
  form.ShowIt();
  // 20000 is over the limit of 16000 while 100 fits its byte, so a single Send has to refuse one
  // box and take the other. Both are handled although only one box is shown at a time.
  Gate(0)->setText(QStringLiteral("20000"));
  Gate(1)->setText(QStringLiteral("100"));
  QTest::mouseClick(Send(), Qt::LeftButton);
  EXPECT_EQ(state.settings.POXGateThreshold, 11);
  EXPECT_EQ(state.settings.POXGateThresholdByte, 100);
  EXPECT_EQ(Back(Gate(0)), 0x0000FFu);
  EXPECT_EQ(Back(Gate(1)), 0xFFFFFFu);
  EXPECT_TRUE(Shown(Send()));
  EXPECT_EQ(Beeps(), 1);

  // The red box is no longer marked: a second Send leaves it alone and beeps no more.
  QTest::mouseClick(Send(), Qt::LeftButton);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Gate(0)->text(), "20000");

  QTest::mouseClick(Cancel(), Qt::LeftButton);
  // Cancel reads the settings, not the state at opening: box 0 returns to 11, which the refusal
  // left alone, and box 1 keeps the 100 that was taken.
  EXPECT_EQ(Gate(0)->text(), "11");
  EXPECT_EQ(Gate(1)->text(), "100");
  EXPECT_EQ(Back(Gate(0)), 0xFFFFFFu);
  EXPECT_FALSE(Shown(Send()));
  EXPECT_FALSE(Shown(Cancel()));
  EXPECT_FALSE(form.Logic().GateEdited(0));
  EXPECT_FALSE(form.Logic().GateEdited(1));
}

TEST_F(FormPOXtestTest, GateToRespirationRebuildsTheControlWordOutsideTheTestMenuOnly) {
  form.ShowIt();
  // The check box starts hidden, so it is shown before it is clicked.
  RespGated()->show();
  QTest::mouseClick(RespGated(), Qt::LeftButton);
  EXPECT_TRUE(state.settings.CheckPOXrespGated);
  // The gate is bit 0x20 of byte 1. The check byte follows: 0xE1 + 0x20 + 0x3E = 319, whose low
  // seven bits are 0x3F. Without the gate the sum is 287 and the byte 0x1F.
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x20, 0x3E, 0x3F));
  QTest::mouseClick(RespGated(), Qt::LeftButton);
  EXPECT_FALSE(state.settings.CheckPOXrespGated);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x00, 0x3E, 0x1F));

  // In the test menu the memory monitor owns 0xE1.
  testView = true;
  form.ShowIt();
  // Emptied so that the check below can tell that the click wrote nothing; the setting itself
  // still changes.
  Slot(kControlSlot) = {};
  QTest::mouseClick(RespGated(), Qt::LeftButton);
  EXPECT_TRUE(state.settings.CheckPOXrespGated);
  EXPECT_EQ(Slot(kControlSlot), CommandPacket{});
  // Leaving the test menu rebuilds the word with the box.
  QTest::mouseClick(Mon(11), Qt::LeftButton);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x20, 0x3E, 0x3F));
}

// A value that comes from the link must not go out again as a command, so the setters move the
// check mark and leave the 0xE1 slot empty, where a click would rebuild it.
TEST_F(FormPOXtestTest, TheLinkWritesTheCheckMarkAndItsVisibilityWithoutAClick) {
  EXPECT_FALSE(Shown(RespGated()));
  form.SetCheckPOXrespGatedVisible(true);
  EXPECT_TRUE(Shown(RespGated()));
  form.SetCheckPOXrespGatedValue(true);
  EXPECT_TRUE(RespGated()->isChecked());
  EXPECT_EQ(Slot(kControlSlot), CommandPacket{});
  form.SetCheckPOXrespGatedValue(false);
  form.SetCheckPOXrespGatedVisible(false);
  EXPECT_FALSE(RespGated()->isChecked());
  EXPECT_FALSE(Shown(RespGated()));
}

TEST_F(FormPOXtestTest, TheModuleSwitchesStepTheirCaptionsAndRebuildTheSetupCommand) {
  testView = true;
  form.ShowIt();
  struct Step {
    int button;
    const char* caption;
    std::uint8_t d2; // 0xDD byte 2, threshold 8 in byte 1
  };
  // Each row builds on the state the rows before it left, so their order can't be changed. In byte
  // 2, 0x20 stands for servoed gains, 0x10 for the simulator and 0x02 or 0x04 for the red or
  // pointer snap: the simulator gives 0x30 with servoed gains and 0x10 with manual ones.
  const Step steps[] = {
      {8, "Snapping Red", 0x22}, {8, "Snap'n Ptrs", 0x24},       {8, "Snapping IR", 0x20},
      {9, "Manual Gains", 0x00}, {9, "Gains Servoed", 0x20},     {10, "Simulator is ON", 0x30},
      {9, "Manual Gains", 0x10}, {10, "Simulator is Off", 0x00}, {9, "Gains Servoed", 0x20},
  };
  // The starting captions matter, since a click moves on from the current state: the first click
  // on button 8 leaves "Snapping IR" for "Snapping Red".
  EXPECT_EQ(Mon(8)->text(), "Snapping IR");
  EXPECT_EQ(Mon(9)->text(), "Gains Servoed");
  EXPECT_EQ(Mon(10)->text(), "Simulator is Off");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.caption);
    QTest::mouseClick(Mon(s.button), Qt::LeftButton);
    EXPECT_EQ(Mon(s.button)->text(), s.caption);
    // For the first row 0xDD + 0x08 + 0x22 is 263, whose low seven bits are 7.
    const auto sum = static_cast<std::uint8_t>((0xDD + 0x08 + s.d2) & 0x7F);
    EXPECT_EQ(Slot(kSetupSlot), Bytes(0xDD, 0x08, s.d2, sum));
  }
  // Three clicks on button 8 have gone through all the snap modes and come back to 0.
  EXPECT_EQ(state.settings.POXSnapMode, 0);
}

TEST_F(FormPOXtestTest, EitherCloseStopsTheSnapHidesTheDialogAndGivesBackTheControlWord) {
  // Button 4 and button 11 both read "Close" and must do the same. The second round also shows
  // that the dialog opens properly again after the first.
  for (int close : {4, 11}) {
    SCOPED_TRACE(close);
    testView = true;
    form.ShowIt();
    QTest::mouseClick(Mon(6), Qt::LeftButton); // a snap starts
    EXPECT_TRUE(state.settings.POXSnapOn);
    for (int i = 0; i < 5; ++i)
      form.TxTic(); // a memory-monitor word in 0xE1
    // ShowIt starts the sequence again, so the fifth pass is step 4, which carries 0x01, the high
    // byte of the second address, 0x116.
    EXPECT_EQ(Slot(kControlSlot), Packet(0xE1, 0x401));
    QTest::mouseClick(Mon(close), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(state.settings.POXTestMode);
    EXPECT_FALSE(state.settings.POXSnapOn);
    EXPECT_EQ(Mon(6)->text(), "Snap A/D Data");
    // Byte 2 is back to 0x20: the snap bit 0x08 is gone and the servoed gains stay.
    EXPECT_EQ(Slot(kSetupSlot), Bytes(0xDD, 0x08, 0x20, 0x05));
    EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x00, 0x3E, 0x1F));
  }
}

// The form has not been opened here, so these are the texts it is built with. ShowIt and the snap
// change some of them later.
TEST_F(FormPOXtestTest, TheControlsBearTheirCaptionsAsLoaded) {
  EXPECT_EQ(Find<QGroupBox>(PoxNames::FramePOXgate)->title(), "PulseOx Gating Controls");
  EXPECT_EQ(RespGated()->text(), "Gate to Respiration");
  struct Caption {
    QString name;
    const char* text;
  };
  const Caption labels[] = {
      {PoxNames::LabelPOXthreshold, "Threshold"},
      {PoxNames::LabelPOXsize, "Size"},
      {PoxNames::LabelPOXmonRxFlash, "Rx"},
      {PoxNames::LabelPOXmonTxFlash, "Tx"},
      // The one "&" shows as it stands: a label takes no mnemonic.
      {PoxNames::LabelPOXmonDeposit, "Deposited at Address 4,  Pre &H for Hex, else Decimal "},
      {IndexedName(PoxNames::LabelPOXmonAdr, 3), "Adr"},
      {IndexedName(PoxNames::LabelPOXmonData, 3), "Data"},
      {IndexedName(PoxNames::LabelPOXmonHdat, 3), "Hdat"},
      {IndexedName(PoxNames::LabelPOXmonLdat, 3), "Ldat"},
  };
  for (const Caption& c : labels)
    EXPECT_EQ(Find<QLabel>(c.name)->text(), c.text) << c.name.toStdString();
  EXPECT_FALSE(Shown(Find<QLabel>(PoxNames::LabelPOXsize)));
  QStringList plain;
  // Labels without an objectName can't be looked up one by one, so their texts are gathered and
  // sorted, which keeps the check free of the order of creation.
  for (const QLabel* l : form.findChildren<QLabel*>())
    if (l->objectName().isEmpty()) plain << l->text();
  plain.sort();
  EXPECT_EQ(plain, (QStringList{"1", "2", "3", "4", "Data"}));

  const Caption buttons[] = {
      {IndexedName(PoxNames::cmdPOXgate, 0), "Send"},
      {IndexedName(PoxNames::cmdPOXgate, 1), "Cancel"},
      {IndexedName(PoxNames::cmdPOXmon, 0), "SEND Addresses only"},
      {IndexedName(PoxNames::cmdPOXmon, 1), "SEND Byte"},
      {IndexedName(PoxNames::cmdPOXmon, 2), "SEND Word"},
      {IndexedName(PoxNames::cmdPOXmon, 3), "Send Setup"},
      {IndexedName(PoxNames::cmdPOXmon, 4), "Close"},
      {IndexedName(PoxNames::cmdPOXmon, 5), "Cancel"},
      {IndexedName(PoxNames::cmdPOXmon, 6), "Start Data Snap"},
      {IndexedName(PoxNames::cmdPOXmon, 7), "Export..."},
      {IndexedName(PoxNames::cmdPOXmon, 8), "Snapping IR"},
      {IndexedName(PoxNames::cmdPOXmon, 9), "Gains Servoed"},
      {IndexedName(PoxNames::cmdPOXmon, 10), "Simulator is Off"},
      {IndexedName(PoxNames::cmdPOXmon, 11), "Close"},
  };
  for (const Caption& c : buttons)
    EXPECT_EQ(Find<QPushButton>(c.name)->text(), c.text) << c.name.toStdString();
  // Send has a red face from the start, whatever the state of the boxes.
  EXPECT_EQ(FromQColor(Send()->palette().color(QPalette::Button)), 0x0000FFu);

  // The load's addresses and data texts.
  const char* const addresses[4] = {"114", "116", "118", "11A"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Addr(i)->text(), addresses[i]);
  const char* const data[9] = {"0", "20", "20", "&H14", "&H19", "&H02", "&H40", "0", "0"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(Data(i)->text(), data[i]);
}

TEST_F(FormPOXtestTest, TheWindowOffersNoCloseBox) {
  form.ShowIt();
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
  // A close request can also come without the title bar's button, so the form has to refuse it and
  // stay visible.
  form.close();
  EXPECT_TRUE(form.isVisible());
}

// Both faces, and every caption the module switches and the snap take.
TEST_F(FormPOXtestTest, EveryTextFitsItsControl) {
  const std::vector<std::string> none;
  form.ShowIt();
  EXPECT_EQ(CutTexts(form), none) << "controls";
  testView = true;
  form.ShowIt();
  EXPECT_EQ(CutTexts(form), none) << "test menu";
  // The clicks go through every caption: three on 8 for the snap modes, 9 and 10 twice each for
  // both states, then 6 twice to start and cancel a snap.
  for (int button : {8, 8, 8, 9, 10, 9, 10, 6, 6}) {
    QTest::mouseClick(Mon(button), Qt::LeftButton);
    EXPECT_EQ(CutTexts(form), none) << Mon(button)->text().toStdString();
  }
}

} // namespace
