// The export and re-save window as the operator meets it: what the block boxes show, which
// items stay ticked, the text files written from the frame ring and the snapshot copies
// re-saved with the settings in force, byte for byte.
#include "dialogs/export/FormExport.h"
#include "dialogs/export/ExportNames.h"
#include "platform/Sound.h"
#include "platform/widgets/Place.h"
#include "session/recording/SnapshotFormat.h"
#include "session/setup/CaptureSetup.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/RefusingFiles.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/platform/TextFit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The packet starts zeroed and is filled from byte 0 upward, so a shorter list leaves the rest 0.
// The index isn't checked: the list must fit the packet.
ModulePacket Bytes(std::initializer_list<int> b) {
  ModulePacket p{};
  std::size_t i = 0;
  for (int v : b)
    p[i++] = static_cast<std::uint8_t>(v);
  return p;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text that ends in CR LF splits into its lines and one empty string, which is taken off here.
// An empty or missing file also splits into one empty string, so it passes this check and returns
// no lines; callers notice by the count or the content.
QStringList Lines(const QByteArray& text) {
  QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.takeLast(), QString()); // CR LF after the last line too
  return lines;
}

// Drives a real FormExport over a ring, settings and test doubles held beside it. The form is the
// last member, so what it refers to is built before it and destroyed after it. The constructor
// body runs once the form exists, so the paths set there reach it through state.
class FormExportTest : public ::testing::Test {
protected:
  FormExportTest() {
    // The ECG values in the expected lines agree with the low seven bits of byte 0, plus the low
    // three bits of byte 1 times 128, less 512. Here that is 5 + 2 * 128 - 512 = -251; the next
    // packet gives 0 + 4 * 128 - 512 = 0, the third 127 + 7 * 128 - 512 = 511.
    ring[0] = Bytes({0x85, 0x0A, 0x01, 0x01, 0x10, 0x05, 0x20, 0x10, 0x40, 0x01});
    ring[1] = Bytes({0x80, 0x24, 0x08, 0x08, 0x05, 0x10, 0x33, 0x4A, 0x02, 0x01});
    ring[2] = Bytes({0xFF, 0x47, 0x00, 0x04, 0x0A, 0x7F, 0x01, 0x30, 0x3F, 0x00});
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
    folder = dir.path() + QLatin1Char('/');
    state.session.SnapshotFileName = QStringLiteral("Snap12.snp");
    state.session.SnapshotPath = folder + QStringLiteral("Snap12.snp");
  }

  template <typename T> T* Find(const QString& name) {
    T* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QLineEdit* Box(int i) { return Find<QLineEdit>(IndexedName(ExportNames::boxExport, i)); }
  QCheckBox* Item(int k) { return Find<QCheckBox>(IndexedName(ExportNames::ck_Items, k)); }
  // A click on the box's tick mark.
  void ClickItem(int k) {
    QCheckBox* box = Item(k);
    // A check box ignores a click outside its mark and caption, and its centre can lie beyond a
    // short caption. Six pixels in is on the mark.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  QLabel* Label(int i) { return Find<QLabel>(IndexedName(ExportNames::LabelExport, i)); }
  // The selection makes the first key overwrite the old text, and the box passes through the
  // values on the way, such as 1, 10 and 100 before 1000. An empty text sends no key, so Delete
  // removes the selection instead.
  void Type(int box, const QString& text) {
    Box(box)->selectAll();
    QTest::keyClicks(Box(box), text);
    if (text.isEmpty()) QTest::keyClick(Box(box), Qt::Key_Delete);
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> b;
    for (int i = 0; i < 4; ++i)
      b.push_back(Box(i)->text().toStdString());
    return b;
  }
  std::vector<bool> Ticks() {
    std::vector<bool> t;
    for (int k = 0; k < 29; ++k)
      t.push_back(Item(k)->isChecked());
    return t;
  }
  int Beeps() const { return static_cast<int>(sound.Requests().size()); }

  // The export into the scratch folder under name; the file's lines.
  QStringList Export(const QString& name = QStringLiteral("out")) {
    dialogs.AnswerFile(folder + name);
    QTest::mouseClick(Find<QPushButton>(ExportNames::cmdExportFile), Qt::LeftButton);
    QString path = folder + name;
    // A name without a dot is expected to gain .csv: "out" is read back from out.csv, "all.txt"
    // from all.txt. The dot is looked for in name, as the folder's own path may hold one.
    if (!path.endsWith(QStringLiteral(".csv")) && !name.contains(QLatin1Char('.')))
      path += QStringLiteral(".csv");
    return Lines(ReadAll(path));
  }

  QTemporaryDir dir;
  QString folder;
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  MonitorState state;
  std::vector<ModulePacket> ring = std::vector<ModulePacket>(32768);
  SetupRecord setupImage{};
  ScriptedDialogs dialogs;
  RefusingFiles files{clock};
  FormExport form{state, ring, setupImage, dialogs, files, sound};
};

using Strings = std::vector<std::string>;

TEST_F(FormExportTest, TheDesignState) {
  EXPECT_EQ(form.objectName().toStdString(), "FormExport");
  EXPECT_EQ(form.windowTitle().toStdString(),
            "Export to Text File... And, Save Setup File with Current Setup");
  // The centre is 16383 as the form is built, but 16384 once the same 32768 lines are worked out
  // anew, as the "all packets" case below shows.
  EXPECT_EQ(Boxes(), (Strings{"32768", "0", "16383", "32767"}));
  // The times agree with 900 packets a second: 32768 / 900 = 36.41 for the block, 16383 / 900 =
  // 18.20 for the centre and 32767 / 900 = 36.41 for the stop.
  EXPECT_EQ(Label(0)->text().toStdString(), "36.41");
  EXPECT_EQ(Label(1)->text().toStdString(), "00.00");
  EXPECT_EQ(Label(2)->text().toStdString(), "18.20");
  EXPECT_EQ(Label(3)->text().toStdString(), "36.41");
  // The form isn't shown in this test, so isVisible would be false for its children; isVisibleTo
  // tells whether the label would appear with the form.
  EXPECT_FALSE(Label(11)->isVisibleTo(&form));
  std::vector<bool> legacyOnly(29, false);
  legacyOnly[0] = true;
  EXPECT_EQ(Ticks(), legacyOnly);
  EXPECT_EQ(Item(0)->text().toStdString(), "Legacy: ");
  EXPECT_EQ(Item(24)->text().toStdString(), "B3/User Wave");
  EXPECT_EQ(Find<QPushButton>(ExportNames::Command1)->text().toStdString(), "Select All");
  EXPECT_EQ(Find<QPushButton>(ExportNames::cmdExportFile)->text().toStdString(), "Export to File");
  EXPECT_EQ(Find<QPushButton>(ExportNames::cmdExitExport)->text().toStdString(), "Close Window");
  EXPECT_EQ(Find<QGroupBox>(ExportNames::FrameReSaveSnap)->title().toStdString(),
            "ReSave Snap File with Current Setup");
  EXPECT_EQ(Find<QPushButton>(ExportNames::cmdReSaveSnap)->text().toStdString(),
            "Re-Save Snap File with Current Settings");
  EXPECT_EQ(Find<QLineEdit>(ExportNames::boxNewSnapName)->text().toStdString(), "Snap1A");
  EXPECT_EQ(Label(11)->text().toStdString(),
            "Setting this point prevents the requested number of lines from being generated.");
}

// Each item box shows its whole caption, beside the next one in its row and inside the window.
TEST_F(FormExportTest, EveryItemCaptionShowsWhole) {
  for (int k = 0; k < 29; ++k) {
    QCheckBox* box = Item(k);
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    EXPECT_LE(box->geometry().right(), form.width()) << box->text().toStdString();
    for (int j = 0; j < 29; ++j)
      if (j != k) {
        EXPECT_FALSE(box->geometry().intersects(Item(j)->geometry()))
            << box->text().toStdString() << " over " << Item(j)->text().toStdString();
      }
  }
}

TEST_F(FormExportTest, LegacyLayoutFromTheDecodeTable) {
  Type(0, QStringLiteral("3"));
  const QStringList lines = Export();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].toStdString(),
            "0, -251, 160, 0, 0, -1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0");
  // Phase 1: Zilra 0x4A less 63, the user wave 0x0102, the aux input, Zilra and Mavo gates;
  // phase 2: Mavo 0x3F less 63, BP3 with its high bits, the gate output and the aux gate.
  EXPECT_EQ(lines[1].toStdString(), "1, 0, 160, 11, 0, 130, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0");
  // BP3 goes from 160 to 385: packet 2 has 1 in byte 6 and 3 in the upper half of byte 7, and 1 +
  // 3 * 128 = 385. The user wave repeats 1 * 128 + 2 = 130 from packet 1, since a line holds the
  // last value of a wave that its own packet doesn't carry.
  EXPECT_EQ(lines[2].toStdString(),
            "2, 511, 385, 11, 0, 130, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1");
  const auto& call = dialogs.Calls().back();
  EXPECT_EQ(call.kind, ScriptedDialogs::Kind::Save);
  EXPECT_EQ(call.file.title.toStdString(), "Select/Create Output Text File");
  EXPECT_EQ(call.file.filter.toStdString(),
            "Comma Separated Variables (*.csv)|*.csv|All Files (*.*)|*.*");
}

TEST_F(FormExportTest, TickedItemsInTheirColumnOrder) {
  Type(0, QStringLiteral("3"));
  ClickItem(2);  // ECG Wave
  ClickItem(25); // Mavo Wave
  std::vector<bool> ticked(29, false);
  for (int k : {1, 2, 21, 25})
    ticked[static_cast<std::size_t>(k)] = true;
  EXPECT_EQ(Ticks(), ticked);
  // The packet number comes first, then items 1, 2, 21 and 25. Mavo is -1 until packet 2 brings a
  // sample, and stands here as the raw 0x3F, 63, where the legacy layout subtracts 63 and writes
  // 0.
  EXPECT_EQ(Export(), (QStringList{"0, 0, -251, 0, -1", "1, 1, 0, 0, -1", "2, 0, 511, 1, 63"}));

  // Every column: pulse (27) stands before Mavo (25), the capno wave (28) last.
  QTest::mouseClick(Find<QPushButton>(ExportNames::Command1), Qt::LeftButton);
  // The packet number and items 1 to 28 make 29 values a line. -1 marks a wave without a sample in
  // the block so far; later its value is held, as 74 from packet 1 is repeated for packet 2. Zilra
  // is raw here, 74 against 11 in the legacy layout.
  EXPECT_EQ(Export(QStringLiteral("all.txt")).join(QLatin1Char('|')).toStdString(),
            (QStringList{"0, 0, -251, -1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, "
                         "133, -1, 160, -1, -1, -1, 192",
                         "1, 1, 0, 74, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, "
                         "133, 16, 160, 51, -1, 130, 192",
                         "2, 0, 511, 74, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, "
                         "127, 16, 385, 51, 63, 130, 192"})
                .join(QLatin1Char('|'))
                .toStdString());

  // A block without a phase-0 packet: the capno wave never arrives.
  ClickItem(0);
  ClickItem(28);
  form.SetBoxExport(0, QStringLiteral("2"));
  // The block becomes packets 1 and 2. Packet 0, which carried the capno value 192, lies just
  // before it and nothing is carried in, so both lines end in -1. The middle column is box 21,
  // ticked along with item 28.
  form.SetBoxExport(1, QStringLiteral("1"));
  EXPECT_EQ(Export(QStringLiteral("capno")), (QStringList{"1, 0, -1", "2, 1, -1"}));
}

TEST_F(FormExportTest, TheItemRules) {
  // A gate bit from 13 to 20 ticks both bad-data boxes; 21 and above only "Bad R Data".
  ClickItem(13);
  EXPECT_FALSE(Item(0)->isChecked());
  EXPECT_TRUE(Item(1)->isChecked());
  EXPECT_TRUE(Item(21)->isChecked());
  // Unticking the last ticked item ticks "Legacy: " again.
  for (int k : {1, 13, 21})
    ClickItem(k);
  // Box 21 has to stay ticked after the gate is unticked, until its own click. Were it cleared
  // earlier, that click would tick it again and release "Legacy: ".
  EXPECT_TRUE(Item(0)->isChecked());
  // A ticked "Legacy: " clicked beeps and stays ticked.
  EXPECT_EQ(Beeps(), 0);
  ClickItem(0);
  EXPECT_TRUE(Item(0)->isChecked());
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(sound.Requests().back().file.toStdString(), "/prog/KOVerrBeep.wav");
  // "Select All" ticks every item, silently; "Legacy: " clicked then unticks them all.
  QTest::mouseClick(Find<QPushButton>(ExportNames::Command1), Qt::LeftButton);
  std::vector<bool> all(29, true);
  all[0] = false;
  EXPECT_EQ(Ticks(), all);
  ClickItem(0);
  std::vector<bool> legacyOnly(29, false);
  legacyOnly[0] = true;
  EXPECT_EQ(Ticks(), legacyOnly);
  ClickItem(26);
  EXPECT_FALSE(Item(1)->isChecked());
  EXPECT_TRUE(Item(21)->isChecked());
  EXPECT_EQ(Beeps(), 1);
}

// Of start, centre and stop, the box set last is held and the other two are worked out from it and
// the number of lines. A change to the lines keeps the held box where the ring allows it.
TEST_F(FormExportTest, TheBlockFollowsTheBoxSetLast) {
  struct Step {
    int box;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Strings boxes;
    bool warning;
    std::string span; // LabelExport(0)
  };
  // A computed centre agrees with the midpoint of start and stop, halves going to the even number:
  // 0 and 32767 give 16384, 12 and 21 give 16. For centre 100 and 1000 lines the start -400 is cut
  // to 0 while the stop stays at -400 + 999 = 599; the lines box keeps 1000 and the warning
  // appears. For start 32700 and 100 lines the stop 32799 is cut to 32767. Setting the lines last
  // moves the block instead, so 101 lines around centre 20 become 0 to 100, without a warning.
  const Case cases[] = {
      {"the Export button on an ended replay",
       {{1, "0"}, {0, "32767"}},
       {"32767", "0", "16383", "32766"},
       false,
       "36.41"},
      {"all packets", {{0, "100"}, {0, "32768"}}, {"32768", "0", "16384", "32767"}, false, "36.41"},
      {"the same text again changes nothing",
       {{0, "32768"}},
       {"32768", "0", "16383", "32767"},
       false,
       "36.41"},
      {"centre 100 with 1000 lines",
       {{0, "1000"}, {2, "100"}},
       {"1000", "0", "100", "599"},
       true,
       "01.11"},
      {"lines 0", {{0, "0"}}, {"1", "0", "0", "0"}, false, "00.00"},
      {"lines empty", {{0, ""}}, {"1", "0", "0", "0"}, false, "00.00"},
      {"a start near the end is cut",
       {{0, "100"}, {1, "32700"}},
       {"100", "32700", "32734", "32767"},
       true,
       "00.11"},
      {"more lines keep the stop",
       {{0, "10"}, {3, "500"}, {0, "101"}},
       {"101", "400", "450", "500"},
       false,
       "00.11"},
      {"more lines keep the centre",
       {{0, "11"}, {2, "500"}, {0, "101"}},
       {"101", "450", "500", "550"},
       false,
       "00.11"},
      {"the centre shifts off the start",
       {{0, "100"}, {2, "20"}, {0, "101"}},
       {"101", "0", "50", "100"},
       false,
       "00.11"},
      {"a start point rounds half to even",
       {{0, "10"}, {1, "12.5"}},
       {"10", "12", "16", "21"},
       false,
       "00.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing the window puts the design state back, so no case inherits the boxes or the held box
    // of the one before.
    QTest::mouseClick(Find<QPushButton>(ExportNames::cmdExitExport), Qt::LeftButton);
    for (const Step& s : c.steps)
      form.SetBoxExport(s.box, QLatin1String(s.text));
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(Label(11)->isVisibleTo(&form), c.warning);
    // The time follows the requested lines, not the cut block: 1000 lines read 01.11, though 600
    // packets would be 00.67.
    EXPECT_EQ(Label(0)->text().toStdString(), c.span);
  }
  // Typed as the operator does, a key at a time.
  QTest::mouseClick(Find<QPushButton>(ExportNames::cmdExitExport), Qt::LeftButton);
  Type(0, QStringLiteral("1000"));
  Type(2, QStringLiteral("100"));
  EXPECT_EQ(Boxes(), (Strings{"1000", "0", "100", "599"}));
  const QStringList lines = Export();
  ASSERT_EQ(lines.size(), 600);
  EXPECT_TRUE(lines.back().startsWith(QStringLiteral("599, ")));
}

TEST_F(FormExportTest, AnEndedReplayExportsPacketsUpTo32766) {
  form.SetBoxExport(1, QStringLiteral("0"));
  form.SetBoxExport(0, QStringLiteral("32767"));
  const QStringList lines = Export();
  ASSERT_EQ(lines.size(), 32767);
  EXPECT_TRUE(lines.front().startsWith(QStringLiteral("0, ")));
  EXPECT_TRUE(lines.back().startsWith(QStringLiteral("32766, ")));
}

TEST_F(FormExportTest, CloseWindowUnloadsToTheDesignState) {
  form.show();
  form.SetBoxExport(0, QStringLiteral("100"));
  form.SetBoxExport(3, QStringLiteral("900"));
  ClickItem(5);
  state.session.MainToBack = false;
  QTest::mouseClick(Find<QPushButton>(ExportNames::cmdExitExport), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_EQ(Boxes(), (Strings{"32768", "0", "16383", "32767"}));
  EXPECT_TRUE(Item(0)->isChecked());
  EXPECT_FALSE(Item(5)->isChecked());
  // The held box is back to the start too; otherwise the next change of the lines would still
  // count back from the old stop.
  EXPECT_EQ(form.Logic().CurrentAnchor(), ExportLogic::Anchor::Start);
}

TEST_F(FormExportTest, NoNameNoFileAndAFailedExportLeavesNoFile) {
  dialogs.CancelFile();
  QTest::mouseClick(Find<QPushButton>(ExportNames::cmdExportFile), Qt::LeftButton);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{});
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 0);

  files.Refuse(clock.Now());
  dialogs.AnswerFile(folder + QStringLiteral("full.csv"));
  QTest::mouseClick(Find<QPushButton>(ExportNames::cmdExportFile), Qt::LeftButton);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{});
  ASSERT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 1);
  EXPECT_EQ(dialogs.Calls().back().text,
            QStringLiteral("Could not create ") + folder + QStringLiteral("full.csv"));
}

TEST_F(FormExportTest, AnExportNeverReplacesTheLoadedSnapshot) {
  // Choosing the loaded snapshot in the save dialog must end as a failed create. The file is
  // closed before the click, so the comparison reads what is on disk.
  QFile snap(state.session.SnapshotPath);
  ASSERT_TRUE(snap.open(QIODevice::WriteOnly));
  snap.write("snapshot");
  snap.close();
  dialogs.AnswerFile(state.session.SnapshotPath);
  QTest::mouseClick(Find<QPushButton>(ExportNames::cmdExportFile), Qt::LeftButton);
  EXPECT_EQ(ReadAll(state.session.SnapshotPath), QByteArray("snapshot"));
  EXPECT_EQ(dialogs.Calls().back().text,
            QStringLiteral("Could not create ") + state.session.SnapshotPath);
}

// The re-save, over a snapshot Snap12.snp whose every byte says where it lies, beside an
// earlier copy Snap12A.snp.
class ReSaveTest : public FormExportTest {
protected:
  ReSaveTest() {
    source.resize(static_cast<qsizetype>(SnapshotFormat::FileBytes));
    // i * 7 alone repeats every 256 bytes. The i / 251 term shifts the pattern, so offset 0 holds
    // 0 but offset 256 holds 1, and bytes copied from a wrong place stand out.
    for (qsizetype i = 0; i < source.size(); ++i)
      source[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    Write(QStringLiteral("Snap12.snp"), source);
    Write(QStringLiteral("Snap12A.snp"), "earlier copy");
    // Both files have to exist by now: Snap12A being in the folder is what makes the form propose
    // Snap12B.
    form.InitSnapReSave();
  }
  // A gtest ASSERT needs a void function, so it sits here and not in the constructor. It leaves
  // Write, not the test. The file is closed on return, before the form reads it.
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  // Folders and hidden entries count too, so a temporary file left by a copy would show.
  QStringList Entries() const {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
  }
  QLineEdit* Name() { return Find<QLineEdit>(ExportNames::boxNewSnapName); }
  QPushButton* ReSave() { return Find<QPushButton>(ExportNames::cmdReSaveSnap); }

  QByteArray source;
};

TEST_F(ReSaveTest, TheCopyCarriesTheSettingsInForce) {
  EXPECT_EQ(Name()->text(), QStringLiteral("Snap12B"));
  ASSERT_TRUE(ReSave()->isEnabled());
  state.settings.GraphBackColor = -5; // entry 7
  state.settings.GateWidthECG = 27;   // entry 87
  QTest::mouseClick(ReSave(), Qt::LeftButton);
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 0);

  const QByteArray copy = ReadAll(folder + QStringLiteral("Snap12B.snp"));
  ASSERT_EQ(copy.size(), 447714);
  using namespace SnapshotFormat;
  EXPECT_EQ(copy.mid(CountOffset, 2), QByteArray::fromHex("1201"));
  // Entries take four bytes each, so entry 7 lies at 28 and entry 87 at 348. Values are stored low
  // byte first, with the sign in the top bit of the last byte: -5 is 05 00 00 80 and 27 is 1b 00
  // 00 00.
  EXPECT_EQ(copy.mid(SetupValuesOffset + 28, 4), QByteArray::fromHex("05000080"));
  EXPECT_EQ(copy.mid(SetupValuesOffset + 348, 4), QByteArray::fromHex("1b000000"));
  SetupRecord inForce{};
  CaptureSetup(state.settings, inForce);
  for (int i = 0; i < SetupValues; ++i) {
    const auto b = EncodeSignMagnitude(inForce[static_cast<std::size_t>(i)]);
    EXPECT_EQ(copy.mid(SetupValuesOffset + 4 * i, 4),
              QByteArray(reinterpret_cast<const char*>(b.data()), 4))
        << "entry " << i;
  }
  // Everything else as its source, the recording start included.
  EXPECT_EQ(copy.left(CountOffset), source.left(CountOffset));
  EXPECT_EQ(copy.mid(TrendStartOffset, 6), source.mid(TrendStartOffset, 6));
  EXPECT_EQ(ReadAll(folder + QStringLiteral("Snap12.snp")), source);
  // A copy, readable by whoever could read its source.
  EXPECT_EQ(QFileInfo(folder + QStringLiteral("Snap12B.snp")).permissions(),
            QFileInfo(folder + QStringLiteral("Snap12.snp")).permissions());
  // The next letter is proposed.
  EXPECT_EQ(Name()->text(), QStringLiteral("Snap12C"));
  EXPECT_EQ(Entries(), (QStringList{"Snap12.snp", "Snap12A.snp", "Snap12B.snp"}));
}

TEST_F(ReSaveTest, TheButtonFollowsTheName) {
  struct Case {
    const char* name;
    bool enabled;
  };
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Taken.snp")));
  // Refused are names in use, path separators of either kind, a drive prefix, the two dot names,
  // an empty name and a control character; a space is accepted. Names are entered without .snp,
  // and "Taken" shows that a folder blocks a name as a file does.
  for (const Case& c :
       {Case{"Snap12B", true}, Case{"Snap12A", false}, Case{"Taken", false},
        Case{"../Snap12B", false}, Case{"sub/Snap", false}, Case{"back\\slash", false},
        Case{"C:Snap", false}, Case{"..", false}, Case{".", false}, Case{"", false},
        Case{"tab\tname", false}, Case{"My copy", true}}) {
    SCOPED_TRACE(c.name);
    Name()->setText(QString::fromLatin1(c.name));
    EXPECT_EQ(ReSave()->isEnabled(), c.enabled);
  }
  // All 26 letters taken: "EnterName", the button disabled.
  for (char letter = 'B'; letter <= 'Z'; ++letter)
    Write(QStringLiteral("Snap12") + QLatin1Char(letter) + QStringLiteral(".snp"), "x");
  // Snap12A comes from the fixture and the loop adds B to Z. The form has to look at the folder
  // again to find the alphabet used up.
  form.InitSnapReSave();
  EXPECT_EQ(Name()->text(), QStringLiteral("EnterName"));
  EXPECT_FALSE(ReSave()->isEnabled());
}

TEST_F(ReSaveTest, AFailureLeavesNoNewFileAndTheSourceUnchanged) {
  const QStringList before = Entries();
  // A name the operator typed that is no bare file name.
  Name()->setText(QStringLiteral("../Snap12B"));
  QTest::mouseClick(ReSave(), Qt::LeftButton);
  EXPECT_EQ(Entries(), before);

  // A target that appears after the check: kept as it is.
  Name()->setText(QStringLiteral("Snap12B"));
  ASSERT_TRUE(ReSave()->isEnabled());
  // The name isn't touched again, so the button stays enabled from the earlier check and the copy
  // itself has to refuse the existing file.
  Write(QStringLiteral("Snap12B.snp"), "made meanwhile");
  QTest::mouseClick(ReSave(), Qt::LeftButton);
  EXPECT_EQ(ReadAll(folder + QStringLiteral("Snap12B.snp")), QByteArray("made meanwhile"));
  ASSERT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 1);
  EXPECT_EQ(dialogs.Calls().back().text,
            QStringLiteral("Could not re-save ") + folder + QStringLiteral("Snap12B.snp"));
  EXPECT_EQ(Entries(), (QStringList{"Snap12.snp", "Snap12A.snp", "Snap12B.snp"}));
  // A failed attempt also proposes a name again; with B now in use it is C, the target of the next
  // step.
  EXPECT_EQ(Name()->text(), QStringLiteral("Snap12C"));

  // A write that fails.
  files.Refuse(clock.Now());
  QTest::mouseClick(ReSave(), Qt::LeftButton);
  ASSERT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 2);
  EXPECT_EQ(dialogs.Calls().back().text,
            QStringLiteral("Could not re-save ") + folder + QStringLiteral("Snap12C.snp"));
  EXPECT_EQ(Entries(), (QStringList{"Snap12.snp", "Snap12A.snp", "Snap12B.snp"}));
  EXPECT_EQ(ReadAll(folder + QStringLiteral("Snap12.snp")), source);
}

TEST_F(FormExportTest, EveryTextFitsItsControl) {
  form.show();
  // Comparing with an empty list makes a failure print the texts that are cut.
  EXPECT_EQ(CutTexts(form), std::vector<std::string>{});
}

} // namespace
