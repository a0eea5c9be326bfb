/*
 * Converts the viewer's settings between memory and a fixed image of little-endian 16-bit records,
 * and runs the dialogs that load and save them. On loading, the bytes go through DecodeSetupFile
 * into a copy of the current settings, which replaces state.Setup only when the file could be
 * opened. Saving goes the other way: EncodeSetupFile builds the complete image in memory before
 * the file is replaced. Encoder and decoder walk the same tables in the same order, so a change to
 * the layout must be made in both.
 */
#include "viewer/ViewerSetup.h"

#include "base/CodePage.h"
#include "platform/AtomicFile.h"
#include "platform/RandomAccessFile.h"
#include "platform/widgets/Dialogs.h"
#include "viewer/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {
// clang-format off
constexpr std::array<int16_t, TrendCount> DefaultTop = {
    28800, 127, 6120, 1000, 500, 600, 1000, 400, 2000, 127, 127, 2000, 127, 630, 630, 630,
    600, 1000, 630, 630, 630, 600, 1000, 630, 630, 630, 600, 1000, 127, 2000, 6120, 6120,
    6120, 6120, 127, 127, 500, 100, 22, 300, 2000, 7700, 127, 127, 300, 2000, 300, 2000, 7,
    127, 10000, 100, 600, 2000, 32, 127, 16383, 6120, 1000, 1250, 1250, 1001, 5000, 127, 1,
    7, 127, 127, 127, 127, 4, 127, 127, 127, 127, 127};
// Maps position to trend index, the reverse of the scale tables, which are indexed by trend. It
// must hold each index 0..75 once and start with 0, because LoadDefaultSetup copies it without
// calling RepairTrendOrder.
constexpr std::array<int16_t, TrendCount> DefaultOrder = {
    0, 5, 46, 2, 51, 33, 23, 24, 25, 36, 37, 38, 7, 6, 47, 52, 53, 26, 27, 39, 40, 11, 29,
    50, 8, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 32, 31, 30, 44, 45, 41, 57, 64, 3, 4, 58,
    59, 60, 61, 48, 65, 56, 10, 68, 1, 12, 73, 55, 35, 69, 63, 43, 72, 71, 75, 9, 49, 74, 34,
    28, 62, 42, 66, 67, 70, 54};
// clang-format on

constexpr int RecSignature = 1, RecSignatureEnd = 7;
constexpr int RecDescription = 8, RecDescriptionEnd = 23;
constexpr int RecDelimiter = 24;
constexpr int RecLineEnd = 25;
constexpr int RecBadData = 26, RecBadDataEnd = 27;
constexpr int RecHeaderFlags = 28;
constexpr int RecShowCelsius = 32;
// Holds the number of entries in each of the four tables, so a reader can find the fields behind
// them in a file with smaller tables.
constexpr int RecTableCount = 33;
// Four tables of 76 and three single values fill records 34 to 340: 33 + 4 * 76 + 3 = 340. Another
// trend or field therefore needs a larger SetupFileRecords.
constexpr int RecTables = 34;

// Record numbers count from 1, so record 1 is at byte 0 and record 340 at byte 678. A record
// outside the file reads as 0, which lets DecodeSetupFile fetch the table count before it has
// checked the length.
int16_t RecordAt(const QByteArray& file, int n) {
  const qsizetype at = qsizetype{2} * (n - 1);
  if (n < 1 || at + 2 > file.size()) return 0;
  return GetInt16LE(file.constData() + at);
}

// Has no range check, unlike RecordAt: n must lie within the image the caller has allocated.
void PutRecord(QByteArray& file, int n, int value) {
  PutInt16LE(file.data() + qsizetype{2} * (n - 1), static_cast<int16_t>(value));
}

void WritePackedString(QByteArray& file, const QByteArray& text, int first, int last) {
  // Text beyond the field's capacity is cut off. A text that fills the field gets no 0 byte: the
  // 14-character signature takes all of records 1 to 7, and the reader stops at the last record
  // instead.
  const QByteArray t = text.left(2 * (last - first + 1));
  // Runs to the end of the field even when the text is shorter: mid() past the end is empty and
  // packs to 0, which clears the rest.
  for (int n = first, i = 0; n <= last; ++n, i += 2)
    PutRecord(file, n, PackChars(t.mid(i, 2)));
}

int16_t Flag(bool on) {
  // True is stored as -1, all 16 bits set; the decoder takes any value but 0 as true.
  return on ? -1 : 0;
}
} // namespace

// Assigns every field of ViewerSetup, so nothing of an earlier setup survives. DecodeSetupFile
// relies on this when it rejects a file.
void LoadDefaultSetup(ViewerSetup& s) {
  s.SetupSignature = SetupSignatureText;
  s.SetupDescription = DefaultSetupDescription;
  s.ColumnDelimiter = ", ";
  s.LineEnd = "\r\n";
  s.BadDataText = "-1";
  s.HeaderLineFlags = {true, true, true, true};
  s.ShowCelsius = true;
  s.ScaleTopRaw = DefaultTop;
  s.ScaleBottomRaw.fill(0);
  // These indexes are trends, not positions. They are exceptions to the bottom of 0 set above;
  // trend 2, for example, gets the range 4500 to 6120.
  for (int k : {2, 30, 31, 32, 33, 57})
    s.ScaleBottomRaw[k] = 4500;
  s.ScaleBottomRaw[41] = 7500;
  s.ScaleBottomRaw[51] = 90;
  s.TrendAtPosition = DefaultOrder;
  s.SecondsPerLine = 1;
  s.TrendsPerLine = 12;
  s.TimeColumnMode = 1;
  s.UseMaxMin.fill(true);
  s.UseMaxMin[0] = s.UseMaxMin[64] = s.UseMaxMin[70] = false;
}

uint16_t PackChars(const QByteArray& twoChars) {
  uint16_t w = 0;
  // The cast to uint8_t stops a character above 0x7F from being sign-extended into the other byte.
  // "\r\n" packs to 0x0A0D.
  if (!twoChars.isEmpty()) w = static_cast<uint8_t>(twoChars[0]);
  if (twoChars.size() > 1) w |= static_cast<uint16_t>(static_cast<uint8_t>(twoChars[1]) << 8);
  return w;
}

QByteArray ReadPackedString(const QByteArray& file, int first, int last) {
  QByteArray text;
  for (int n = first; n <= last; ++n) {
    const auto w = static_cast<uint16_t>(RecordAt(file, n));
    const auto lo = static_cast<char>(w & 0xFF);
    const auto hi = static_cast<char>(w >> 8);
    if (lo != 0) text.append(lo);
    // A 0 in either byte ends the text. With an odd length the last record holds one character and
    // a 0 high byte, so that character is kept and the loop stops.
    if (lo == 0 || hi == 0) break;
    text.append(hi);
  }
  return text;
}

QByteArray EncodeSetupFile(const ViewerSetup& s) {
  QByteArray w(2 * SetupFileRecords, '\0');
  WritePackedString(w, s.SetupSignature, RecSignature, RecSignatureEnd);
  WritePackedString(w, s.SetupDescription, RecDescription, RecDescriptionEnd);
  WritePackedString(w, s.ColumnDelimiter, RecDelimiter, RecDelimiter);
  WritePackedString(w, s.LineEnd, RecLineEnd, RecLineEnd);
  WritePackedString(w, s.BadDataText, RecBadData, RecBadDataEnd);
  for (int i = 0; i < 4; ++i)
    PutRecord(w, RecHeaderFlags + i, Flag(s.HeaderLineFlags[i]));
  PutRecord(w, RecShowCelsius, Flag(s.ShowCelsius));
  PutRecord(w, RecTableCount, TrendCount);
  // From here the position only counts on: tops from record 34, bottoms from 110, order from 186,
  // the three single values from 262 and the UseMaxMin flags from 265 to 340.
  int n = RecTables;
  for (int16_t v : s.ScaleTopRaw)
    PutRecord(w, n++, v);
  for (int16_t v : s.ScaleBottomRaw)
    PutRecord(w, n++, v);
  for (int16_t v : s.TrendAtPosition)
    PutRecord(w, n++, v);
  PutRecord(w, n++, s.SecondsPerLine);
  PutRecord(w, n++, s.TrendsPerLine);
  PutRecord(w, n++, s.TimeColumnMode);
  for (bool v : s.UseMaxMin)
    PutRecord(w, n++, Flag(v));
  return w;
}

// Collects the positions whose entry is out of range or a repeat, then gives them the unused
// indexes. With four trends, {2, 2, 9, 0} has holes at positions 1 and 2 and lacks 1 and 3, so it
// becomes {2, 1, 3, 0} and, after the swap, {0, 1, 3, 2}.
void RepairTrendOrder(std::array<int16_t, TrendCount>& order) {
  std::array<bool, TrendCount> used{};
  std::vector<int> holes;
  for (int p = 0; p < TrendCount; ++p) {
    const int k = order[p];
    if (k >= 0 && k < TrendCount && !used[k])
      used[k] = true;
    else
      holes.push_back(p);
  }
  size_t h = 0;
  // Every position either marks a new index or becomes a hole, so there are exactly as many holes
  // as missing indexes and h cannot run past the end.
  for (int k = 0; k < TrendCount; ++k)
    if (!used[k]) order[holes[h++]] = static_cast<int16_t>(k);
  // The search cannot fail, since order is a full permutation by now. The swap moves only two
  // entries, so the trend that was first takes the old place of trend 0.
  const auto zero = std::find(order.begin(), order.end(), int16_t{0});
  std::iter_swap(order.begin(), zero);
}

SetupReadResult DecodeSetupFile(const QByteArray& file, ViewerSetup& s) {
  int n = RecordAt(file, RecTableCount);
  // A count of 0 stands for tables of 64 entries.
  if (n == 0) n = 64;
  // Byte length up to the end of the fourth table: 584 for 64 trends, 680 for 76. The arithmetic
  // is done in qsizetype and n is checked below, before it bounds a loop.
  const qsizetype tablesEnd = qsizetype{2} * (RecTables - 1 + 4 * qsizetype{n} + 3);
  if (file.size() < SetupFileMinimumBytes ||
      ReadPackedString(file, RecSignature, RecSignatureEnd) != SetupSignatureText || n < 0 ||
      n > TrendCount || file.size() < tablesEnd) {
    LoadDefaultSetup(s);
    return SetupReadResult::Damaged;
  }
  s.SetupSignature = SetupSignatureText;
  s.SetupDescription = ReadPackedString(file, RecDescription, RecDescriptionEnd);
  s.ColumnDelimiter = ReadPackedString(file, RecDelimiter, RecDelimiter);
  s.LineEnd = ReadPackedString(file, RecLineEnd, RecLineEnd);
  s.BadDataText = ReadPackedString(file, RecBadData, RecBadDataEnd);
  for (int i = 0; i < 4; ++i)
    s.HeaderLineFlags[i] = RecordAt(file, RecHeaderFlags + i) != 0;
  s.ShowCelsius = RecordAt(file, RecShowCelsius) != 0;
  int r = RecTables;
  // With n below 76 the entries from n on keep what s held on entry, here and in the other three
  // tables. The caller must therefore pass an initialised setup.
  for (int k = 0; k < n; ++k)
    s.ScaleTopRaw[k] = RecordAt(file, r++);
  for (int k = 0; k < n; ++k)
    s.ScaleBottomRaw[k] = RecordAt(file, r++);
  for (int k = 0; k < n; ++k)
    s.TrendAtPosition[k] = RecordAt(file, r++);
  s.SecondsPerLine = RecordAt(file, r++);
  s.TrendsPerLine = RecordAt(file, r++);
  s.TimeColumnMode = RecordAt(file, r++);
  for (int k = 0; k < n; ++k)
    s.UseMaxMin[k] = RecordAt(file, r++) != 0;
  // The plots and the output writer need a permutation with the time trend first, 1..75
  // columns and a time mode they know.
  RepairTrendOrder(s.TrendAtPosition);
  // 0 becomes 1 and 200 becomes 75; the upper limit is one below TrendCount.
  s.TrendsPerLine = std::clamp<int16_t>(s.TrendsPerLine, 1, TrendCount - 1);
  if (s.TimeColumnMode < 0 || s.TimeColumnMode > 2) s.TimeColumnMode = 0;
  return SetupReadResult::Read;
}

SetupFileResult ReadSetupFile(const QString& path, ViewerSetup& setup) {
  QFile f(path);
  // Opening a named pipe would wait for a writer: only a regular file is read.
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return SetupFileResult::OpenFailed;
  // Nothing this format holds lies beyond its 340 records; reading a little more is enough
  // to judge the length and keeps an odd large file from being read whole.
  const QByteArray bytes = f.read(2 * SetupFileRecords + 2);
  // A read that fails or returns nothing counts as Damaged and loads the defaults. OpenFailed
  // leaves setup untouched.
  return DecodeSetupFile(bytes, setup) == SetupReadResult::Read ? SetupFileResult::Read
                                                                : SetupFileResult::Damaged;
}

bool WriteSetupFile(const QString& path, const ViewerSetup& setup) {
  return ReplaceFileAtomically(path, EncodeSetupFile(setup));
}

QString CouldNotOpenSetupMessage(const QString& path) {
  return "Could not open " + path;
}
QString CouldNotSaveSetupMessage(const QString& path) {
  // path carries its extension already: the dialog's default or the one typed.
  return "Could not save " + path + '.';
}
QString CorruptedSetupMessage() {
  return QStringLiteral("Corrupted Config. File!\rDefault Configuration loaded.");
}

QString PreviousSetupPath(const QString& dataDir) {
  return InDataDir(dataDir, "Previous.cfg");
}

void RunSetupChoice(ViewerState& state, Dialogs& dialogs, QWidget* parent,
                    const std::function<void()>& applySetup) {
  FileDialogRequest req;
  req.title = QStringLiteral("Open Trend Setup File (Cancel for No Change)");
  req.folder = state.DataDir;
  req.filter = QStringLiteral("Setup Data (*.cfg)");
  const std::optional<QString> chosen = dialogs.OpenFile(parent, req);
  if (chosen && !chosen->isEmpty()) {
    const QString path = InDataDir(state.DataDir, *chosen);
    // Reading into a copy keeps the live setup intact if the file cannot be opened, and supplies
    // current values for trends a smaller file does not hold.
    ViewerSetup read = state.Setup;
    switch (ReadSetupFile(path, read)) {
    case SetupFileResult::OpenFailed:
      dialogs.MessageBox(parent, CouldNotOpenSetupMessage(*chosen), MsgButtons::Ok, MsgIcon::None,
                         QString());
      break;
    case SetupFileResult::Damaged:
      state.Setup = read; // the defaults
      applySetup();
      dialogs.MessageBox(parent, CorruptedSetupMessage(), MsgButtons::Ok, MsgIcon::None, QString());
      break;
    case SetupFileResult::Read:
      // Must come before applySetup, which takes no argument and so gets no other notice of the
      // new setup.
      state.Setup = read;
      applySetup();
      break;
    }
  }
  // Covers a cancelled dialog and a file that would not open, where nothing has been redrawn yet.
  // After a redraw above the flag is already clear, which avoids a second one.
  if (state.ApplyAfterLoad) applySetup();
}

void RunSaveSetup(ViewerState& state, Dialogs& dialogs, QWidget* parent,
                  const std::function<void(const QString&)>& showMessage) {
  FileDialogRequest req;
  req.title = QStringLiteral("Save Trend Setup File");
  req.folder = state.DataDir;
  req.filter = QStringLiteral("Setup Data (*.cfg)");
  const std::optional<QString> chosen = dialogs.SaveFile(parent, req);
  if (!chosen || chosen->isEmpty()) return;
  const QString path = WithDefaultExtension(*chosen, "cfg");
  const QString target = InDataDir(state.DataDir, path);
  // Shared by the refusal below and a failed write at the end, so both show the same message.
  const auto couldNotSave = [&] {
    dialogs.MessageBox(parent, CouldNotSaveSetupMessage(path), MsgButtons::Ok, MsgIcon::None,
                       QString());
  };
  // The loaded segment's files are refused before anything is asked or changed.
  if (IsLoadedSegmentFile(state, target)) return couldNotSave();
  QString proposed = Cp1252ToText(state.Setup.SetupDescription);
  if (state.Setup.SetupDescription == DefaultSetupDescription) {
    proposed = QStringLiteral("New Setup");
    showMessage(proposed);
  }
  const std::optional<QString> answer =
      dialogs.InputBox(parent, QStringLiteral("Enter Setup Description"),
                       QStringLiteral("Setup Description"), proposed);
  // A cancelled or empty answer keeps the present description but does not stop the save.
  if (answer && !answer->isEmpty()) {
    // The whole text stays in memory, while the file takes only its first 32 bytes.
    state.Setup.SetupDescription = TextToCp1252(*answer);
    showMessage(Cp1252ToText(state.Setup.SetupDescription));
  }
  if (!WriteSetupFile(target, state.Setup)) couldNotSave();
}

bool SaveExitSetup(ViewerState& state) {
  // The new description also stays in state.Setup; one the user has given is left alone.
  if (state.Setup.SetupDescription == DefaultSetupDescription)
    state.Setup.SetupDescription = "Previous Setup";
  return WriteSetupFile(PreviousSetupPath(state.DataDir), state.Setup);
}
