// The memory monitor of the test menu: the words it puts into 0xE1 pass by pass, the replies
// it takes from slow item 56, its edits, Send and Cancel, and the A/D snap with its files.
#include "tests/dialogs/pox/PoxRig.h"
#include "tests/support/platform/RefusingFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <vector>

namespace {

constexpr int kSetupSlot = 29;   // 0xDD
constexpr int kControlSlot = 33; // 0xE1

// Opens the form in the test menu, so every test begins at step 0 of a fresh sequence with the
// load's addresses.
class PoxMonitorTest : public PoxRig {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The trailing slash is needed because the file name is joined directly to this path.
    state.session.SessionPath = folder.path() + QLatin1Char('/');
    testView = true;
    form.ShowIt();
  }

  // The words 0xE1 carries over the next n passes.
  std::vector<int> Words(int n) {
    std::vector<int> words;
    for (int i = 0; i < n; ++i) {
      // Each TxTic is one pass and puts one word into the slot, so calling Words also moves the
      // sequence on for whatever follows in the test.
      form.TxTic();
      const CommandPacket& p = Slot(kControlSlot);
      EXPECT_EQ(p[0], 0xE1);
      EXPECT_EQ(p[3], (p[0] + p[1] + p[2]) & 0x7F);
      // The word travels as two seven-bit halves, low half first: 0x14 and 0x02 give 20 + 2 * 128
      // = 276, which is 0x114.
      words.push_back(p[1] + 128 * p[2]);
    }
    return words;
  }

  // A slow value holds the byte's index in its high half and the byte in its low half: index 16
  // with byte 5 is 4101. One RxTic takes it in.
  void Reply(int index, int byte) {
    state.slow.SlowValue[56] = static_cast<std::int16_t>(index * 256 + byte);
    form.RxTic();
  }
  // One reply frame of four addresses and their data words; sumError spoils its checksum.
  void Frame(const std::array<int, 4>& addresses, const std::array<int, 4>& data,
             int sumError = 0) {
    // Indexes 0 to 7 hold the four addresses and 8 to 15 the data words, low byte first. They are
    // sent row by row as 0, 1, 8, 9, 2, 3 and so on, so the receiver must place bytes by index and
    // not by arrival. Index 16 goes last, because the sum closes the frame.
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
      const int bytes[4] = {addresses[i] & 0xFF, addresses[i] >> 8, data[i] & 0xFF,
                            (data[i] >> 8) & 0xFF};
      Reply(2 * i, bytes[0]);
      Reply(2 * i + 1, bytes[1]);
      Reply(2 * i + 8, bytes[2]);
      Reply(2 * i + 9, bytes[3]);
      for (int b : bytes)
        sum += b;
    }
    Reply(16, (sum + sumError) & 0xFF);
  }
  QLabel* Label(QLatin1String name, int row = -1) {
    return Find<QLabel>(row < 0 ? QString(name) : IndexedName(name, row));
  }
  QLabel* Tx() { return Label(PoxNames::LabelPOXmonTxFlash); }
  QLabel* Rx() { return Label(PoxNames::LabelPOXmonRxFlash); }
  void Click(int index) { QTest::mouseClick(Mon(index), Qt::LeftButton); }
  // The order is addresses, byte, word, setup and Cancel, as buttons 0, 1, 2, 3 and 5; the
  // expected lists in the tests follow it.
  std::vector<bool> ButtonsShown() {
    std::vector<bool> shown;
    for (int b : {0, 1, 2, 3, 5})
      shown.push_back(Shown(Mon(b)));
    return shown;
  }
  // Snap data: byte c of the snap (address 512 + c) is (c * 7) & 0xFF; each frame carries the
  // four addresses from first on, two bytes apart.
  void SnapFrom(int first) {
    std::array<int, 4> a{}, d{};
    for (int i = 0; i < 4; ++i) {
      a[i] = first + 2 * i;
      const int c = a[i] - 512;
      // The byte at the lower address is the low half of the word. For c = 2 the bytes are 14 and
      // 21, so the word is 0x150E.
      d[i] = ((c * 7) & 0xFF) + 256 * (((c + 1) * 7) & 0xFF);
    }
    Frame(a, d);
  }
  // A file that can't be opened gives an empty array, so a missing file fails a comparison with
  // its expected contents.
  QByteArray FileBytes(const QString& name) {
    QFile f(folder.path() + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }

  QTemporaryDir folder;
};

TEST_F(PoxMonitorTest, TheLoadAddressesGoOutWordByWordEachSequenceAgain) {
  // The step number stands above the low eight bits, which carry one byte. Steps 1 to 8 send the
  // addresses low byte first, so 0x114 and 0x201 make 0x114. Step 9 carries the low byte of their
  // sum: 0x14 + 0x16 + 0x18 + 0x1A and four times 0x01 is 0x60. The eleventh word, 0x1F00, is the
  // normal control word.
  const std::vector<int> sequence = {0,     0x114, 0x201, 0x316, 0x401, 0x518,
                                     0x601, 0x71A, 0x801, 0x960, 0x1F00};
  std::vector<int> twice = sequence;
  twice.insert(twice.end(), sequence.begin(), sequence.end());
  EXPECT_EQ(Words(22), twice);
  // The second word: E1 14 02 77; the ninth: E1 60 12 53.
  form.ShowIt();
  Words(2);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x14, 0x02, 0x77));
  // Two passes are done, so eight more reach the tenth word, 0x960, which splits into 0x60 and
  // 0x12 because 18 * 128 + 96 = 2400.
  Words(8);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x60, 0x12, 0x53));
  Words(1);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x00, 0x3E, 0x1F));
}

TEST_F(PoxMonitorTest, TheTxLabelCountsTheStepsInItsColours) {
  const BgrColour lightBlue = MakeBgr(192, 192, 255), olive = MakeBgr(192, 192, 0);
  // Green marks the start and yellow the normal word at step 10; between them odd steps are light
  // blue and even ones olive, so a label that stops changing shows a stalled sequence.
  const BgrColour colours[11] = {0x00FF00, lightBlue, olive, lightBlue, olive,   lightBlue,
                                 olive,    lightBlue, olive, lightBlue, 0x00FFFF};
  for (int step = 0; step <= 10; ++step) {
    form.TxTic();
    EXPECT_EQ(Tx()->text(), QStringLiteral("Tx %1").arg(step));
    EXPECT_EQ(Back(Tx()), colours[step]) << step;
  }
  // A manual scale makes the normal word 0x3F00 plus the scale.
  state.settings.POXManualScale = true;
  state.settings.POXScale = 7;
  // The eleven steps above finished one sequence, so these eleven passes are a whole new one and
  // the last is the normal word.
  EXPECT_EQ(Words(11).back(), 0x3F07);
}

TEST_F(PoxMonitorTest, ADepositGoesOnceAndTheNextSequenceWatchesTheAddressesAgain) {
  struct Case {
    int button;
    const char* data;
    std::vector<int> words; // after the start word
  };
  // Steps 1 and 2 carry the data, 7 and 8 the fourth address, 0x11A, and step 9 the sum, marked
  // 0xA for a byte and 0xB for a word. For &H5A the sum is 0x5A + 0x1A + 0x01 = 0x75, so the word
  // is 0xA75. 4660.5 rounds to the even 4660, which is 0x1234. The spellings &HFFFF and 65535 are
  // expected to differ in step 2: 0x200 against 0x2FF.
  const Case cases[] = {
      {1, "&H5A", {0x15A, 0x200, 0x300, 0x400, 0x500, 0x600, 0x71A, 0x801, 0xA75}},
      {2, "&HFFFF", {0x1FF, 0x200, 0x300, 0x400, 0x500, 0x600, 0x71A, 0x801, 0xB1A}},
      {2, "65535", {0x1FF, 0x2FF, 0x300, 0x400, 0x500, 0x600, 0x71A, 0x801, 0xB19}},
      {2, "4660.5", {0x134, 0x212, 0x300, 0x400, 0x500, 0x600, 0x71A, 0x801, 0xB61}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    form.ShowIt();
    Data(0)->setText(QLatin1String(c.data));
    // Editing box 0 offers the two deposits and Cancel, but not the setup or the addresses alone.
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, true, true, false, true}));
    Click(c.button);
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>(5, false)));
    // The start word, the nine words of the case and the normal word make the eleven passes of one
    // sequence.
    std::vector<int> expected = {0};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    expected.push_back(0x1F00);
    EXPECT_EQ(Words(11), expected);
    // A deposit must not be repeated, so the very next sequence starts with the first watched
    // address again.
    EXPECT_EQ(Words(11)[1], 0x114);
    EXPECT_EQ(form.Monitor().POXMonMode(), 0);
  }
  // The SEND Byte and SEND Word packets themselves.
  form.ShowIt();
  Data(0)->setText(QStringLiteral("&H5A"));
  Click(1);
  Words(2);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x5A, 0x02, 0x3D));
  Words(8);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x75, 0x14, 0x6A));
  form.ShowIt();
  Data(0)->setText(QStringLiteral("&HFFFF"));
  Click(2);
  Words(2);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x7F, 0x03, 0x63));
  Words(1);
  EXPECT_EQ(Slot(kControlSlot), Bytes(0xE1, 0x00, 0x04, 0x65));
}

TEST_F(PoxMonitorTest, SetupBytesAndNewAddressesRepeatInEverySequence) {
  // The load's setup texts are 20, 20, &H14, &H19, &H02, &H40, 0, 0.
  Data(1)->setText(QStringLiteral("21"));
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, false, true, true}));
  Click(3);
  // Boxes 1 to 8 fill steps 1 to 8, with the edited 21 as 0x115. The mark of step 9 is 0xC and its
  // sum is 21 + 20 + 20 + 25 + 2 + 64 = 152, or 0x98.
  const std::vector<int> setup = {0,     0x115, 0x214, 0x314, 0x419, 0x502,
                                  0x640, 0x700, 0x800, 0xC98, 0x1F00};
  EXPECT_EQ(Words(11), setup);
  // Checked twice because a setup goes out in each sequence, unlike a deposit.
  EXPECT_EQ(Words(11), setup);

  Addr(0)->setText(QStringLiteral("4ff"));
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, true, false, true}));
  Click(0);
  // Addresses are read as hex, and a good Send writes them back in capitals.
  EXPECT_EQ(Addr(0)->text(), "4FF");
  EXPECT_EQ(Words(3), (std::vector<int>{0, 0x1FF, 0x204}));
}

TEST_F(PoxMonitorTest, AnEditPausesUntilAGoodSendAndCancelStaysPaused) {
  Words(3);
  // The third word, step 2, is kept to show that an edit freezes the slot at whatever it last
  // carried.
  const CommandPacket held = Slot(kControlSlot);
  Addr(2)->setText(QStringLiteral("11"));
  EXPECT_TRUE(form.Monitor().POXMonPaused());
  Words(4);
  EXPECT_EQ(Slot(kControlSlot), held);
  EXPECT_EQ(Back(Tx()), 0x0000FFu);
  EXPECT_EQ(Tx()->text(), "Tx 2");

  // Every box is checked: one bad box refuses the Send with the beep, nothing else.
  struct Bad {
    bool address;
    int index;
    const char* text;
  };
  // Each row fails one limit. The highest address is 4FF, so 500 is just over it. Box 0 takes a
  // word from -32768 to 65535, and the setup boxes take 0 to 255. The row with leading zeros still
  // holds a number too big for 32 bits.
  for (const Bad& b : {Bad{true, 1, "500"}, Bad{true, 0, "FFFF"}, Bad{false, 0, "65536"},
                       Bad{false, 0, "-32769"}, Bad{false, 4, "256"}, Bad{false, 8, "-1"},
                       Bad{false, 0, "99999999999"}, Bad{false, 3, "&H100"},
                       // Too long for 32 bits: never read as 0.
                       Bad{true, 3, "100000000"}, Bad{false, 0, "&H100000000"},
                       Bad{false, 6, "000012345678901"}}) {
    SCOPED_TRACE(b.text);
    QLineEdit* box = b.address ? Addr(b.index) : Data(b.index);
    // Put back at the end of each round, so that each Send meets exactly one bad box.
    const QString was = box->text();
    box->setText(QLatin1String(b.text));
    const int beeps = Beeps();
    // Button 0 sends addresses only, yet a bad data box has to stop it as well.
    Click(0);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_TRUE(form.Monitor().POXMonPaused());
    // 280 is 0x118, the address from the load: the 11 typed above is still only text in its box.
    EXPECT_EQ(form.Monitor().POXMonAddr()[2], 280);
    EXPECT_TRUE(Shown(Mon(0)));
    box->setText(was);
  }

  Click(5);
  // Cancel brings back the texts in use but does not resume the sequence; the slot keeps its held
  // word until a good Send.
  EXPECT_EQ(Addr(2)->text(), "118");
  EXPECT_EQ(Data(3)->text(), "&H14");
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>(5, false)));
  EXPECT_TRUE(form.Monitor().POXMonPaused());
  Words(2);
  EXPECT_EQ(Slot(kControlSlot), held);

  Addr(2)->setText(QStringLiteral("11"));
  Click(0);
  EXPECT_FALSE(form.Monitor().POXMonPaused());
  // A good Send starts the sequence from 0 again. The new address 11 shows in steps 5 and 6 as
  // 0x511 and 0x600.
  EXPECT_EQ(Words(7), (std::vector<int>{0, 0x114, 0x201, 0x316, 0x401, 0x511, 0x600}));
  // One beep for each of the eleven bad rows, none for the good Send or Cancel.
  EXPECT_EQ(Beeps(), 11);
}

TEST_F(PoxMonitorTest, AGoodReplyFrameShowsTheFourRowsAndABadSumChangesNothingShown) {
  // Addresses are shown in hex and data in decimal, followed by its high and low bytes: 0x1234
  // gives 4660, 18 and 52. 0xFF00 must show as 65280, not as a negative number.
  Frame({0x114, 0x116, 0x4FF, 0}, {0x1234, 0x00FF, 0xFF00, 0});
  EXPECT_EQ(Back(Rx()), 0x00FF00u);
  EXPECT_EQ(Rx()->text(), "Rx 16");
  const char* const rows[4][4] = {{"114", "4660", "18", "52"},
                                  {"116", "255", "0", "255"},
                                  {"4FF", "65280", "255", "0"},
                                  {"0", "0", "0", "0"}};
  // Reads the labels anew at each call, so the same helper serves before and after the later
  // frames.
  const auto shown = [this](int row) {
    return std::array<QString, 4>{Label(PoxNames::LabelPOXmonAdr, row)->text(),
                                  Label(PoxNames::LabelPOXmonData, row)->text(),
                                  Label(PoxNames::LabelPOXmonHdat, row)->text(),
                                  Label(PoxNames::LabelPOXmonLdat, row)->text()};
  };
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(shown(row)[k], rows[row][k]) << row << " " << k;

  // A sum that is off by one turns the label red, and the rows keep the last good frame: the first
  // address stays 114 and does not become 200.
  Frame({0x200, 0x202, 0x204, 0x206}, {1, 2, 3, 4}, 1);
  EXPECT_EQ(Back(Rx()), 0x0000FFu);
  EXPECT_EQ(shown(0)[0], "114");

  // Indexes 0 to 15 flash by their parity; 17 and more only turn the label yellow.
  Reply(3, 9);
  EXPECT_EQ(Rx()->text(), "Rx 3");
  EXPECT_EQ(Back(Rx()), MakeBgr(192, 192, 255));
  Reply(4, 9);
  EXPECT_EQ(Back(Rx()), MakeBgr(192, 192, 0));
  Reply(17, 1);
  EXPECT_EQ(Rx()->text(), "Rx 17");
  EXPECT_EQ(Back(Rx()), 0x00FFFFu);

  // The opening empties the rows.
  form.ShowIt();
  EXPECT_EQ(shown(2)[0], "");
  EXPECT_EQ(shown(2)[1], "");
}

TEST_F(PoxMonitorTest, ASnapCompletesAtItsLastAddressAndWaitsForExport) {
  struct Case {
    int mode;
    int last; // the fourth address of the completing frame
  };
  // The infrared and red snaps hold 288 bytes from address 512 on, so their last word is at 512 +
  // 286 = 798. The pointer snap holds 144 bytes and ends at 654.
  for (const Case& c : {Case{0, 798}, Case{1, 798}, Case{2, 654}}) {
    SCOPED_TRACE(c.mode);
    // Button 8 steps through the modes in a circle, so clicking it until the mode matches works
    // from wherever the last case stopped.
    while (state.settings.POXSnapMode != c.mode)
      Click(8);
    Click(6);
    EXPECT_EQ(Mon(6)->text(), "Cancel Snapping");
    EXPECT_TRUE(state.settings.POXSnapOn);
    // The mask picks out the snap bit 0x08 and the two mode bits, so the gain bit in the same byte
    // doesn't disturb the check.
    EXPECT_EQ(Slot(kSetupSlot)[2] & 0x0E, 0x08 | (c.mode == 1 ? 2 : c.mode == 2 ? 4 : 0));
    // A frame that ends two bytes short, and addresses outside the snap, do not complete it.
    SnapFrom(c.last - 8);
    Frame({100, 511, 799, 2000}, {1, 2, 3, 4});
    // These addresses belong to the longer snaps but lie past the end of a pointer snap, so they
    // must not complete it.
    if (c.mode == 2) SnapFrom(790);
    EXPECT_TRUE(state.settings.POXSnapOn);
    EXPECT_FALSE(Shown(Mon(7)));
    // This frame's fourth address is the last one, and that alone completes the snap. Most of the
    // bytes were not sent, so completion does not mean that every byte has arrived.
    SnapFrom(c.last - 6);
    EXPECT_FALSE(state.settings.POXSnapOn);
    EXPECT_EQ(Slot(kSetupSlot)[2] & 0x08, 0);
    EXPECT_TRUE(form.Monitor().POXSnapReady());
    EXPECT_TRUE(Shown(Mon(7)));
    EXPECT_EQ(Mon(7)->text(), "Export Psnap.txt");
    EXPECT_EQ(Mon(6)->text(), "Cancel Snapping");
    // The snap button drops it.
    Click(6);
    // The first click after completion only discards the snap; it does not start another.
    EXPECT_FALSE(form.Monitor().POXSnapReady());
    EXPECT_FALSE(Shown(Mon(7)));
    EXPECT_EQ(Mon(6)->text(), "Start Data Snap");
  }
}

TEST_F(PoxMonitorTest, ExportsAreNumberedAndWrittenAsText) {
  Click(6);
  // 36 frames of four words cover the 288 bytes, and the last one, from 792, ends on address 798
  // and completes the snap.
  for (int first = 512; first <= 792; first += 8)
    SnapFrom(first);
  ASSERT_TRUE(form.Monitor().POXSnapReady());
  Click(7);
  EXPECT_EQ(Mon(6)->text(), "Start Data Snap");
  EXPECT_TRUE(Shown(Mon(6)));
  EXPECT_FALSE(Shown(Mon(7)));
  EXPECT_FALSE(form.Monitor().POXSnapReady());
  const QByteArray text = FileBytes(QStringLiteral("Psnap.txt"));
  const QList<QByteArray> lines = text.split('\n');
  // The heading, 32 rows of three 3-byte values, and the empty piece that split leaves after the
  // last line break.
  ASSERT_EQ(lines.size(), 34);
  EXPECT_EQ(lines[0], " , ibase1, ipulse, ibase2\r");
  // Bytes 0..8 are 0, 7, 14, ... 56: values 0x0E0700, 0x231C15, 0x38312A.
  EXPECT_EQ(lines[1], "1, 919296, 2300949, 3682602\r");
  EXPECT_EQ(lines[33], "");

  // Exporting without a snap only beeps.
  Click(6);
  Click(6);
  const int beeps = Beeps();
  // Export is hidden when no snap is ready, so the test shows it by hand to reach the case.
  form.findChild<QPushButton*>(IndexedName(PoxNames::cmdPOXmon, 7))->show();
  Click(7);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_FALSE(Shown(Mon(7)));

  Click(6);
  for (int first = 512; first <= 792; first += 8)
    SnapFrom(first);
  EXPECT_EQ(Mon(7)->text(), "Export Psnap1.txt");
  Click(7);
  // The same bytes were sent again, so the second file must match the first; only the number in
  // its name differs.
  EXPECT_EQ(FileBytes(QStringLiteral("Psnap1.txt")), text);
  EXPECT_EQ(form.Monitor().POXSnapCount(), 2);
}

TEST(PoxSnapText, ValuesAreLittleEndianAndAMissingByteWritesMinusOne) {
  PoxSnap::Bytes bytes;
  // -1 stands for a byte that did not arrive, which keeps it apart from a real 0.
  bytes.fill(-1);
  const int first[9] = {0x01, 0x02, 0x03, 0x10, 0x00, 0x00, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 9; ++i)
    bytes[i] = first[i];
  QList<QByteArray> lines = PoxSnap::FileText(bytes, 0).split('\n');
  EXPECT_EQ(lines[1], "1, 197121, 16, 16777215\r");
  EXPECT_EQ(lines[2], "2, -1, -1, -1\r");
  // One missing byte of the three is enough to make the whole value -1: the third value goes from
  // 16777215 to -1 while its neighbours stay.
  bytes[8] = -1;
  lines = PoxSnap::FileText(bytes, 1).split('\n');
  EXPECT_EQ(lines[0], " , rbase1, rpulse, rbase2\r");
  EXPECT_EQ(lines[1], "1, 197121, 16, -1\r");

  // Mode 2 reads two bytes for each pointer, so 0x34 and 0x12 give 4660, padded to five digits.
  // Pointer 72 takes bytes 142 and 143; its real zeros print as 00000, while a missing pointer
  // prints as -00001.
  bytes.fill(-1);
  bytes[0] = 0x34;
  bytes[1] = 0x12;
  bytes[142] = 0;
  bytes[143] = 0;
  const QByteArray pointers = PoxSnap::FileText(bytes, 2);
  lines = pointers.split('\n');
  // The heading, 72 pointers and the empty piece after the last line break.
  ASSERT_EQ(lines.size(), 74);
  EXPECT_EQ(lines[0], " , Pointer\r");
  EXPECT_EQ(lines[1], "01, 04660\r");
  EXPECT_EQ(lines[2], "02, -00001\r");
  EXPECT_EQ(lines[72], "72, 00000\r");
  EXPECT_EQ(pointers.count("\r\n"), 73);

  // Number 0 is left out of the name, so the first file has no digit.
  EXPECT_EQ(PoxSnap::FileName(0), "Psnap.txt");
  EXPECT_EQ(PoxSnap::FileName(12), "Psnap12.txt");
}

// The same rig under its own suite name, for the exports that fail.
class PoxExportFailureTest : public PoxMonitorTest {};

TEST_F(PoxExportFailureTest, AnExistingFileIsKeptAndAFailedCreateKeepsTheSnapForARetry) {
  QFile old(folder.path() + QStringLiteral("/Psnap.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier\r\n");
  old.close();

  Click(6);
  for (int first = 512; first <= 792; first += 8)
    SnapFrom(first);
  // The folder is gone: the create fails.
  const QString session = state.session.SessionPath;
  // Only the path is changed and the snap is left as it is, so the next export shows what a failed
  // create does to it.
  state.session.SessionPath = folder.path() + QStringLiteral("/gone/");
  Click(7);
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(boxes.Count(ScriptedDialogs::Kind::Message), 1);
  EXPECT_EQ(boxes.Calls().back().text, "Could not create " + folder.path() + "/gone/Psnap.txt");
  EXPECT_TRUE(form.Monitor().POXSnapReady());
  EXPECT_TRUE(Shown(Mon(7)));
  EXPECT_TRUE(Shown(Mon(6)));
  // A failed export uses up no number.
  EXPECT_EQ(form.Monitor().POXSnapCount(), 0);

  // The retry takes the first free number and leaves the earlier file alone.
  state.session.SessionPath = session;
  Click(7);
  EXPECT_FALSE(form.Monitor().POXSnapReady());
  EXPECT_EQ(FileBytes(QStringLiteral("Psnap.txt")), "earlier\r\n");
  EXPECT_EQ(FileBytes(QStringLiteral("Psnap1.txt")).left(27), " , ibase1, ipulse, ibase2\r\n");
  // Psnap.txt was already there, so the export took 1 and the count moves on to 2, the next number
  // to try.
  EXPECT_EQ(form.Monitor().POXSnapCount(), 2);
}

// Built without the fixture because the form needs a file layer that refuses writes. The form
// takes the other objects as arguments, so it is declared after them and is destroyed before them.
TEST(PoxExportRefusedTest, AFailedWriteLeavesNoFileAndKeepsTheSnap) {
  QTemporaryDir folder;
  MonitorState state;
  state.session.SessionPath = folder.path() + QLatin1Char('/');
  state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  ScriptedDialogs boxes;
  RefusingFiles files(clock);
  files.Refuse(clock.Now().addSecs(-1));
  bool testView = true;
  FormPOXtest form{state, sound, boxes, testView, files};
  form.ShowIt();
  QTest::mouseClick(form.cmdPOXmon[6], Qt::LeftButton);
  // Sends the same frames as Frame does, by hand, with the data bytes 1 and 2 in every word; only
  // the addresses matter for completing the snap.
  for (int first = 512; first <= 792; first += 8) {
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
      const int a = first + 2 * i;
      const int bytes[4] = {a & 0xFF, a >> 8, 1, 2};
      const int index[4] = {2 * i, 2 * i + 1, 2 * i + 8, 2 * i + 9};
      for (int k = 0; k < 4; ++k) {
        state.slow.SlowValue[56] = static_cast<std::int16_t>(index[k] * 256 + bytes[k]);
        form.RxTic();
        sum += bytes[k];
      }
    }
    // The sum goes in at index 16 after the sixteen bytes, cut to its low eight bits.
    state.slow.SlowValue[56] = static_cast<std::int16_t>(16 * 256 + (sum & 0xFF));
    form.RxTic();
  }
  ASSERT_TRUE(form.Monitor().POXSnapReady());
  QTest::mouseClick(form.cmdPOXmon[7], Qt::LeftButton);
  EXPECT_GT(files.Refused(), 0);
  // The refused write must not leave an empty or partial file, which would also take the name away
  // from the retry.
  EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/Psnap.txt")));
  ASSERT_EQ(boxes.Count(ScriptedDialogs::Kind::Message), 1);
  EXPECT_EQ(boxes.Calls().back().text, "Could not create " + folder.path() + "/Psnap.txt");
  EXPECT_TRUE(form.Monitor().POXSnapReady());
  files.Accept();
  QTest::mouseClick(form.cmdPOXmon[7], Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/Psnap.txt")));
  // The retry got the first name, Psnap.txt, so the count is 1 after two attempts.
  EXPECT_EQ(form.Monitor().POXSnapCount(), 1);
}

} // namespace
