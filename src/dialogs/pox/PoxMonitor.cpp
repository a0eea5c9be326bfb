/*
 * Exchanges words with the oximeter module one tick at a time and turns the replies into labels
 * and snap files. TxTic sends a zero word, the words of BuildSequence and a scale word, then
 * starts over. RxTic gathers the reply bytes and uses them only once their sum agrees with the
 * last one. Typing in a box pauses the sending until Send, Restart or Load clears the pause. While
 * a snap runs, good replies also fill snapBytes_, and its final byte makes the export available.
 */
#include "dialogs/pox/PoxMonitor.h"

#include "base/Format.h"
#include "dialogs/pox/PoxControls.h"
#include "dialogs/pox/PoxEntry.h"
#include "link/ModuleCommands.h"
#include "platform/Dialogs.h"
#include "platform/RandomAccessFile.h"
#include "platform/Sound.h"
#include "state/MonitorState.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Decimal here but shown in hexadecimal: 276 appears as 114. They lie 2 apart because each row
// reads two bytes.
constexpr std::int16_t kLoadAddresses[PoxMonitor::kRows] = {276, 278, 280, 282};
// Element 0 is the data word and 1 to 8 are the setup bytes. They are kept as texts, so a box
// shows &H14 and not 20.
const char* const kLoadTexts[PoxMonitor::kSetupBytes + 1] = {"0",    "20",   "20", "&H14", "&H19",
                                                             "&H02", "&H40", "0",  "0"};
// Capture subtracts this from a reply's address to get the place in snapBytes_.
constexpr int kSnapBase = 512;

// A typed text as a whole number, halves to even; nothing for a number too long for 32 bits.
std::optional<std::int32_t> Whole(const QString& text) {
  const std::optional<double> read = PoxEntry::Typed(text);
  if (!read) return std::nullopt;
  return RoundHalfEven(*read);
}

// A refused number lies in no range, so callers need no separate test for it.
bool Within(std::optional<std::int32_t> v, std::int32_t low, std::int32_t high) {
  return v && *v >= low && *v <= high;
}

// Writes no &H before the digits, which is why Send adds one to the box text before reading it.
QString Hex(int value) {
  return QString::number(value, 16).toUpper();
}

// A missing byte makes the whole value -1.
std::int32_t Value(const PoxSnap::Bytes& bytes, int first, int count) {
  std::int32_t v = 0;
  // The low byte comes first, so the loop runs from the last byte down: bytes 1, 2, 0 give 0 *
  // 65536 + 2 * 256 + 1 = 513.
  for (int i = count - 1; i >= 0; --i) {
    const std::int32_t b = bytes[static_cast<size_t>(first + i)];
    if (b < 0 || b > 255) return -1;
    v = v * 256 + b;
  }
  return v;
}

} // namespace

namespace PoxSnap {

// Mode 2 writes 72 values of two bytes, 144 in all; the other modes write 32 rows of three
// three-byte values, 288 in all. Capture's final indexes 143 and 287 follow from these sizes, so
// change them together.
QByteArray FileText(const Bytes& bytes, int snapMode) {
  QByteArray out;
  const auto line = [&out](const QString& text) {
    out += text.toLatin1();
    out += "\r\n";
  };
  if (snapMode == 2) {
    line(QStringLiteral(" , Pointer"));
    for (int k = 1; k <= 72; ++k)
      line(FormatPicture(k, "0#") + QStringLiteral(", ") +
           FormatPicture(Value(bytes, 2 * (k - 1), 2), "0000#"));
    return out;
  }
  line(snapMode == 1 ? QStringLiteral(" , rbase1, rpulse, rbase2")
                     : QStringLiteral(" , ibase1, ipulse, ibase2"));
  for (int k = 1; k <= 32; ++k) {
    // Nine bytes make a row: row 2 starts at byte 9, and row 32 ends at byte 287.
    const int first = 9 * (k - 1);
    line(QStringLiteral("%1, %2, %3, %4")
             .arg(k)
             .arg(Value(bytes, first, 3))
             .arg(Value(bytes, first + 3, 3))
             .arg(Value(bytes, first + 6, 3)));
  }
  return out;
}

QString FileName(int number) {
  return QStringLiteral("Psnap") + FormatPicture(number, "###") + QStringLiteral(".txt");
}

} // namespace PoxSnap

PoxMonitor::PoxMonitor(MonitorState& state, PoxControls& controls, Sound& sound, Dialogs& boxes,
                       FileBackend& files)
    : state_(state), controls_(controls), sound_(sound), boxes_(boxes), files_(files) {}

void PoxMonitor::Load() {
  for (int i = 0; i < kRows; ++i)
    addr_[static_cast<size_t>(i)] = kLoadAddresses[i];
  for (int i = 0; i <= kSetupBytes; ++i)
    setupText_[static_cast<size_t>(i)] = QLatin1String(kLoadTexts[i]);
  words_.fill(0);
  // TxTic counts up before it looks at the step, so -1 makes the next tick step 0, which builds a
  // fresh sequence.
  step_ = -1;
  mode_ = 0;
  paused_ = false;
  reply_.fill(0);
  // -1 marks a byte not yet captured, as 0 is a real value.
  snapBytes_.fill(-1);
  snapReady_ = false;
  snapCount_ = 0;
  snapFileName_.clear();
  ShowBoxes();
  HideSendButtons();
  controls_.SetMonCaption(kSnap, QStringLiteral("Start Data Snap"));
  controls_.ShowMon(kSnap, true);
  controls_.SetMonCaption(kExport, QStringLiteral("Export..."));
  controls_.ShowMon(kExport, false);
}

// Rewrites only the address boxes and clears the replies; whatever is typed in the data boxes
// stays.
void PoxMonitor::ShowAddresses() {
  filling_ = true;
  for (int i = 0; i < kRows; ++i)
    controls_.SetBoxText(PoxBox::Addr, i, Hex(addr_[static_cast<size_t>(i)]));
  filling_ = false;
  for (int i = 0; i < kRows; ++i)
    controls_.ShowReply(i, {}, {}, {}, {});
  HideSendButtons();
}

// Ends a pause and drops the sequence under way, so the next tick starts a whole one. The mode and
// the stored values are kept.
void PoxMonitor::Restart() {
  step_ = -1;
  paused_ = false;
}

void PoxMonitor::TxTic() {
  Settings& s = state_.settings;
  // While paused, neither POXWord nor the encoded control changes; the null text leaves the last
  // step number on the label.
  if (paused_) {
    controls_.Flash(true, QString(), kRed);
    return;
  }
  ++step_;
  const QString text = QStringLiteral("Tx ") + QString::number(step_);
  if (step_ == 0) {
    // Must come before the mode reset below, because it reads mode_: reset first, a deposit would
    // go out as an address sequence. Building once per sequence also keeps the words and their sum
    // consistent.
    BuildSequence();
    // A deposit goes once; addresses and setup bytes go in every sequence.
    if (mode_ == 1 || mode_ == 2) mode_ = 0;
    s.POXWord = 0;
    controls_.Flash(true, text, kGreen);
  } else if (step_ >= 1 && step_ <= kWords) {
    s.POXWord = words_[static_cast<size_t>(step_)];
    controls_.Flash(true, text, step_ % 2 != 0 ? kLightBlue : kOlive);
  } else {
    // With manual scaling the scale is added to 0x3F00, so a POXScale of 16 gives 0x3F10.
    s.POXWord = static_cast<std::int16_t>(s.POXManualScale ? 0x3F00 + s.POXScale : 0x1F00);
    controls_.Flash(true, text, kYellow);
    step_ = -1;
  }
  ModuleCommands::EncodePoxControl(state_);
}

// Each of words 1 to 8 has its own number in the high byte and one data byte in the low byte; word
// 9 carries the mode and the sum. Bytes that a mode does not set stay 0.
void PoxMonitor::BuildSequence() {
  std::array<int, kWords + 1> low{};
  const auto addressWords = [this, &low](int first, int row) {
    const int a = addr_[static_cast<size_t>(row)];
    low[static_cast<size_t>(first)] = a & 0xFF;
    low[static_cast<size_t>(first + 1)] = (a / 256) & 0xFF;
  };
  switch (mode_) {
  case 1:
  case 2: {
    const std::int32_t d = Whole(setupText_[0]).value_or(0);
    low[1] = d & 0xFF;
    // Mode 1 deposits a single byte, so its high byte goes out as 0.
    low[2] = mode_ == 2 ? static_cast<int>(IntDiv(d, 256) & 0xFF) : 0;
    // The target is the fourth address, in words 7 and 8, the same place it has in an address
    // sequence.
    addressWords(7, 3);
    break;
  }
  case 3:
    for (int k = 1; k <= kSetupBytes; ++k)
      low[static_cast<size_t>(k)] = Whole(setupText_[static_cast<size_t>(k)]).value_or(0) & 0xFF;
    break;
  default:
    for (int row = 0; row < kRows; ++row)
      addressWords(2 * row + 1, row);
    break;
  }
  int sum = 0;
  for (int k = 1; k <= 8; ++k) {
    sum += low[static_cast<size_t>(k)];
    words_[static_cast<size_t>(k)] =
        static_cast<std::int16_t>(k * 0x100 + low[static_cast<size_t>(k)]);
  }
  // With the load addresses in mode 0 the low bytes are 14, 1, 16, 1, 18, 1, 1A, 1 in hexadecimal.
  // They add up to 0x60, so word 9 is 0x960.
  words_[9] = static_cast<std::int16_t>(0x900 + mode_ * 0x100 + (sum & 0xFF));
}

// The item has the byte's index in its high part and the byte in its low part: 0x0314 is byte 3
// with the value 0x14.
void PoxMonitor::RxTic() {
  const int item = state_.slow.SlowValue[56];
  const int index = item / 256;
  const int byte = item & 0xFF;
  const QString text = QStringLiteral("Rx ") + QString::number(index);
  // Dropped here, before the index could reach outside reply_.
  if (index < 0 || index >= kReplies) {
    controls_.Flash(false, text, kYellow);
    return;
  }
  reply_[static_cast<size_t>(index)] = byte;
  if (index < kReplies - 1) {
    controls_.Flash(false, text, index % 2 != 0 ? kLightBlue : kOlive);
    return;
  }
  int sum = 0;
  for (int i = 0; i < kReplies - 1; ++i)
    sum += reply_[static_cast<size_t>(i)];
  // The last byte must equal the sum of the others modulo 256. On a mismatch the labels and the
  // snap keep what they had.
  if ((sum & 0xFF) != byte) {
    controls_.Flash(false, text, kRed);
    return;
  }
  GoodReply();
  controls_.Flash(false, text, kGreen);
  if (state_.settings.POXSnapOn) Capture();
}

// Bytes 0 to 7 are the four addresses and 8 to 15 the four data words, low byte first. Row 1 thus
// takes its address from bytes 2 and 3 and its data from 10 and 11.
void PoxMonitor::GoodReply() {
  for (int row = 0; row < kRows; ++row) {
    const auto at = [this](int i) { return reply_[static_cast<size_t>(i)]; };
    const int address = at(2 * row) + 256 * at(2 * row + 1);
    const int low = at(2 * row + 8);
    const int high = at(2 * row + 9);
    controls_.ShowReply(row, Hex(address), QString::number(high * 256 + low), QString::number(high),
                        QString::number(low));
  }
}

void PoxMonitor::Capture() {
  Settings& s = state_.settings;
  for (int row = 0; row < kRows; ++row) {
    const auto at = [this](int i) { return reply_[static_cast<size_t>(i)]; };
    const int c = at(2 * row) + 256 * at(2 * row + 1) - kSnapBase;
    // A row writes two bytes, so the last usable start is kBytes - 2; replies from outside the
    // snap memory are passed over.
    if (c < 0 || c > PoxSnap::kBytes - 2) continue;
    snapBytes_[static_cast<size_t>(c)] = at(2 * row + 8);
    snapBytes_[static_cast<size_t>(c + 1)] = at(2 * row + 9);
    const int last = s.POXSnapMode == 2 ? 143 : 287;
    // The snap ends when the fourth row delivers the final byte, not by a count. In mode 2 that is
    // address 654: 654 - 512 + 1 = 143. Bytes that never came stay -1 and make their value -1 in
    // the file.
    if (row != kRows - 1 || c + 1 != last) continue;
    snapFileName_ = PoxSnap::FileName(snapCount_);
    // The name is provisional: ExportClick takes a higher number if this one exists by then.
    controls_.SetMonCaption(kExport, QStringLiteral("Export ") + snapFileName_);
    controls_.ShowMon(kExport, true);
    // Cleared before the encoding, which is given nothing but the state to work from.
    s.POXSnapOn = false;
    ModuleCommands::EncodePoxSetup(state_);
    snapReady_ = true;
  }
}

void PoxMonitor::Pause() {
  paused_ = true;
  step_ = -1;
}

// The form calls this for the monitor's own writes too; filling_ keeps those from pausing the
// sending. Byte and word are offered as well, since a deposit uses the fourth address.
void PoxMonitor::AddrChanged(int index) {
  if (filling_ || index < 0 || index >= kRows) return;
  Pause();
  ShowButtons({kSendAddresses, kSendByte, kSendWord, kCancel});
}

// Buttons are only added here, so those offered by an earlier change stay until HideSendButtons.
void PoxMonitor::DataChanged(int index) {
  if (filling_ || index < 0 || index > kSetupBytes) return;
  Pause();
  if (index == 0)
    ShowButtons({kSendByte, kSendWord, kCancel});
  else
    ShowButtons({kSendSetup, kCancel});
}

// Reads and checks every box before storing anything, so one bad entry leaves the stored values,
// the mode and the pause as they were.
void PoxMonitor::Send(int mode) {
  if (mode < kSendAddresses || mode > kSendSetup) return;
  std::array<std::int16_t, kRows> addresses{};
  bool good = true;
  for (int i = 0; i < kRows; ++i) {
    // The prefix makes the box hexadecimal without the user typing &H: 114 is read as 276.
    const std::optional<std::int32_t> a =
        Whole(QStringLiteral("&H") + controls_.BoxText(PoxBox::Addr, i));
    good = good && Within(a, 0, kMaxAddress);
    addresses[static_cast<size_t>(i)] = static_cast<std::int16_t>(a.value_or(0));
  }
  std::array<QString, kSetupBytes + 1> texts;
  for (int i = 0; i <= kSetupBytes; ++i) {
    texts[static_cast<size_t>(i)] = controls_.BoxText(PoxBox::Data, i);
    const std::optional<std::int32_t> v = Whole(texts[static_cast<size_t>(i)]);
    // The data word may be typed signed or unsigned, from -32768 to 65535; a setup entry must fit
    // one byte.
    good = good && (i == 0 ? Within(v, -32768, 65535) : Within(v, 0, 255));
  }
  if (!good) {
    Beep();
    return;
  }
  addr_ = addresses;
  setupText_ = texts;
  // Writes the accepted addresses back in their normal form, so 11a becomes 11A, without this
  // counting as typing.
  filling_ = true;
  for (int i = 0; i < kRows; ++i)
    controls_.SetBoxText(PoxBox::Addr, i, Hex(addr_[static_cast<size_t>(i)]));
  filling_ = false;
  HideSendButtons();
  step_ = -1;
  paused_ = false;
  mode_ = static_cast<std::int16_t>(mode);
}

// Puts back the last accepted values, because Send alone moves typed ones into addr_ and
// setupText_.
void PoxMonitor::Cancel() {
  ShowBoxes();
  HideSendButtons();
}

// One button does both: it drops a snap that is running or waiting for export, and otherwise
// starts a new one with all bytes marked as missing.
void PoxMonitor::SnapClick() {
  Settings& s = state_.settings;
  if (s.POXSnapOn || snapReady_) {
    controls_.SetMonCaption(kSnap, QStringLiteral("Start Data Snap"));
    s.POXSnapOn = false;
    ModuleCommands::EncodePoxSetup(state_);
    snapReady_ = false;
  } else {
    snapBytes_.fill(-1);
    controls_.SetMonCaption(kSnap, QStringLiteral("Cancel Snapping"));
    s.POXSnapOn = true;
    ModuleCommands::EncodePoxSetup(state_);
  }
  controls_.ShowMon(kExport, false);
}

void PoxMonitor::ExportClick() {
  if (!snapReady_) {
    Beep();
    controls_.ShowMon(kExport, false);
    return;
  }
  controls_.ShowMon(kSnap, false);
  // A file of an earlier run of the dialog is never overwritten: the first free number.
  const QString& folder = state_.session.SessionPath;
  int number = snapCount_;
  // If snapCount_ is 3 and the files numbered 3 and 4 exist, the snap is written as 5 and the
  // count moves on to 6.
  while (QFileInfo::exists(folder + PoxSnap::FileName(number)))
    ++number;
  const QString path = folder + PoxSnap::FileName(number);
  bool written = false;
  {
    RandomAccessFile file(files_);
    if (file.Open(path, RandomAccessFile::Mode::Create)) {
      // Counts as written only if the flush succeeds too.
      written = file.WriteBytes(0, PoxSnap::FileText(snapBytes_, state_.settings.POXSnapMode)) &&
                file.Flush();
      file.Close();
      // A part written would take the number of the retry.
      if (!written) QFile::remove(path);
    }
  }
  controls_.ShowMon(kSnap, true);
  if (!written) {
    // The snap stays ready for another try.
    Beep();
    boxes_.MessageBox(nullptr, QStringLiteral("Could not create ") + path, MsgButtons::Ok,
                      MsgIcon::None, QString());
    return;
  }
  controls_.SetMonCaption(kSnap, QStringLiteral("Start Data Snap"));
  snapCount_ = number + 1;
  snapReady_ = false;
  controls_.ShowMon(kExport, false);
}

// Withdraws a finished snap but does not stop one that is still running, as POXSnapOn is left
// alone.
void PoxMonitor::DropSnap() {
  snapReady_ = false;
  controls_.ShowMon(kExport, false);
}

// The writes come back as change signals before each call returns, so filling_ has to cover both
// loops.
void PoxMonitor::ShowBoxes() {
  filling_ = true;
  for (int i = 0; i < kRows; ++i)
    controls_.SetBoxText(PoxBox::Addr, i, Hex(addr_[static_cast<size_t>(i)]));
  for (int i = 0; i <= kSetupBytes; ++i)
    controls_.SetBoxText(PoxBox::Data, i, setupText_[static_cast<size_t>(i)]);
  filling_ = false;
}

void PoxMonitor::HideSendButtons() {
  for (int b : {kSendAddresses, kSendByte, kSendWord, kSendSetup, kCancel})
    controls_.ShowMon(b, false);
}

void PoxMonitor::ShowButtons(std::initializer_list<int> buttons) {
  for (int b : buttons)
    controls_.ShowMon(b, true);
}

void PoxMonitor::Beep() {
  sound_.Play(state_.session.ErrBeepFile);
}
