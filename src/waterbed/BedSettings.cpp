/*
 * Holds the settings boxes' texts and turns accepted ones into the numbers that the limits, the
 * servo and the link work with: temperatures at 180 counts per degree, intervals in milliseconds,
 * gains as typed. Typing only stores and marks a text; Update checks and applies the marked boxes,
 * and Cancel puts back the last accepted texts. Writes by the program hold SuppressBoxEvents so
 * that they are not marked as edits. At the start Load comes first, then AcceptAllTexts, then
 * MarkAndUpdateAtStart, which puts the loaded texts through the same checks as typed ones.
 */
#include "waterbed/BedSettings.h"

#include "base/Format.h"
#include "platform/widgets/Place.h"
#include "waterbed/BedLink.h"
#include "waterbed/BedServo.h"

#include "platform/RandomAccessFile.h"

#include <algorithm>
#include <cmath>

namespace {
// Entries 1 to 4 times 180 give the initial limits in the header, for example 45.0 * 180 = 8100,
// so a change here must be made there too.
const char* const kSysSetDesign[] = {"1", "45.0", "46.0", "50.0", "14.0", "115"};
// An empty entry means that the box has no design value to fall back on. Entries 10 to 14 times
// 180 are the servo's initial AnimalStep values, for example 0.8 * 180 = 144.
const char* const kServoDesign[] = {"", "",       "40.000", "100", "0", "0", "",    "",
                                    "", "45.000", "6",      "4",   "2", "1", "0.8", "0"};
// boxSysSet(1..4): degrees C.
constexpr double kLimitLow[] = {0, 26, 28, 28, 2};
// For boxes 1 to 3 the upper end equals the design value, so an operator can lower these limits
// but not raise them above the design. Boxes 0 and 5 have no range here; ApplySysSet must deal
// with them before it indexes the tables.
constexpr double kLimitHigh[] = {0, 45, 46, 50, 20};

QString SysSetBox(int i) {
  return IndexedName("boxSysSet", i);
}
QString ServoBox(int i) {
  return IndexedName("boxServo", i);
}
// The single-precision reading of a box.
double Value(const QString& text) {
  return static_cast<float>(LeadingNumber(text));
}
// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
std::int16_t Saturated(std::int64_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
}
} // namespace

QString BedSettings::DesignSysSetText(int i) {
  return QString::fromLatin1(kSysSetDesign[i]);
}
QString BedSettings::DesignServoText(int i) {
  return QString::fromLatin1(kServoDesign[i]);
}

BedSettings::BedSettings(BedView& view, BedLink& link, BedServo& servo, BedManualState& manual,
                         BedConfigFile& file)
    : view_(view), link_(link), servo_(servo), manual_(manual), file_(file) {
  for (int i = 0; i < kSysSet; ++i)
    SysSetText[static_cast<std::size_t>(i)] = SavedSysSetText[static_cast<std::size_t>(i)] =
        DesignSysSetText(i);
  for (int i = 0; i < kServo; ++i)
    ServoText[static_cast<std::size_t>(i)] = SavedServoText[static_cast<std::size_t>(i)] =
        DesignServoText(i);
}

void BedSettings::ShowMessage(const QString& text) {
  view_.SetText(QStringLiteral("labelMSG"), text);
}

// "Close" and the Update/Cancel pair are never shown together, so pending edits must be applied or
// dropped before the frame can be closed by its button.
void BedSettings::ShowButtons(bool editing) {
  view_.SetVisible(QStringLiteral("cmdSysSetClose"), !editing);
  view_.SetVisible(QStringLiteral("cmdSysSetCancel"), editing);
  view_.SetVisible(QStringLiteral("cmdSysSetUpdate"), editing);
}

void BedSettings::Mark(const QString& box, bool& flag) {
  view_.SetBackColour(box, kBoxYellow);
  flag = true;
  ShowButtons(true);
}

// The text is stored even while events are suppressed, so SysSetText keeps up with the box; only
// the edit mark is left out.
void BedSettings::SysSetChange(int i, const QString& text) {
  if (i < 0 || i >= kSysSet) return;
  SysSetText[static_cast<std::size_t>(i)] = text;
  if (SuppressBoxEvents) return;
  Mark(SysSetBox(i), SysSetEdited[static_cast<std::size_t>(i)]);
}

void BedSettings::ServoChange(int i, const QString& text) {
  if (i < 0 || i >= kServo) return;
  ServoText[static_cast<std::size_t>(i)] = text;
  if (SuppressBoxEvents) return;
  Mark(ServoBox(i), ServoEdited[static_cast<std::size_t>(i)]);
}

// Puts the flag back to its earlier value rather than to false, because Load and Cancel hold it
// across many of these writes. The edit mark and the saved text stay as they are.
void BedSettings::WriteSysSet(int i, const QString& text) {
  const bool held = SuppressBoxEvents;
  SuppressBoxEvents = true;
  SysSetText[static_cast<std::size_t>(i)] = text;
  view_.SetText(SysSetBox(i), text);
  SuppressBoxEvents = held;
}

void BedSettings::WriteServo(int i, const QString& text) {
  const bool held = SuppressBoxEvents;
  SuppressBoxEvents = true;
  ServoText[static_cast<std::size_t>(i)] = text;
  view_.SetText(ServoBox(i), text);
  SuppressBoxEvents = held;
}

// Returns false without changing anything when the text is refused. Boxes 0 and 5 are only checked
// here: Update takes the port number from the text, and SaveBedConfig reads the line voltage from
// it.
bool BedSettings::ApplySysSet(int i, const QString& text) {
  const double v = Value(text);
  if (i == 0 || i == 5) {
    const int n = RoundHalfEven(v);
    // The length counts as well as the value: "115" passes, but "115.0" is refused for its five
    // characters.
    if (text.size() < 1 || text.size() > 3) return false;
    if (i == 0) return n >= 1 && n <= 255;
    return n >= 85 && n <= 250;
  }
  if (v < kLimitLow[i] || v > kLimitHigh[i]) return false;
  // Cannot overflow, as the highest value that gets here is 50 * 180 = 9000.
  const std::int16_t t = static_cast<std::int16_t>(RoundHalfEven(180.0 * v));
  (i == 1 ? MaxAnimalTemp : i == 2 ? MaxBedTemp : i == 3 ? MaxFluidTemp : MaxBedAnimalDiff) = t;
  return true;
}

bool BedSettings::ApplyServo(int i, const QString& text) {
  const double v = Value(text);
  // Boxes 2 and 9 are intervals in seconds, from 1 up to 80 or 120, so an interval of zero cannot
  // be set. Boxes 8 and 15 may go down to -2.
  const double low = (i == 8 || i == 15) ? -2 : (i == 2 || i == 9) ? 1 : 0;
  const double high = i == 2 ? 80 : i == 9 ? 120 : 32000;
  if (v < low || v > high) return false;
  if (i >= 10) { // steps and offset in T180: beyond 16 bits they cannot be kept
    // 182 degrees gives 32760 and is kept; 183 gives 32940 and is refused. The wide range above
    // still fits 32 bits, since 180 * 32000 = 5760000.
    const std::int32_t t = RoundHalfEven(180.0 * v);
    if (t > 32767) return false;
    if (i == 15)
      servo_.AnimalTempOffset = static_cast<std::int16_t>(t);
    else
      servo_.AnimalStep[static_cast<std::size_t>(i - 10)] = static_cast<std::int16_t>(t);
    return true;
  }
  switch (i) {
  case 2:
    servo_.BedServoInterval = RoundHalfEven(1000.0 * v);
    break;
  case 3:
    servo_.BedKp = static_cast<float>(v);
    break;
  case 4:
    servo_.BedKi = static_cast<float>(v);
    break;
  case 5:
    servo_.BedKd = static_cast<float>(v);
    break;
  case 6:
    BedCtrlD = RoundHalfEven(v);
    break;
  case 7:
    BedCtrlE = RoundHalfEven(v);
    break;
  case 8:
    BedCtrlF = RoundHalfEven(v);
    break;
  case 9:
    servo_.AnimalServoInterval = RoundHalfEven(1000.0 * v);
    break;
  default:
    return false;
  }
  return true;
}

// Judges each marked box by itself. A refused box keeps its text, its mark and its yellow colour
// while the others take effect, and the Update and Cancel buttons stay until no marked box is
// refused.
void BedSettings::Update(bool atStart) {
  bool all = true;
  for (int i = 0; i < kSysSet; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!SysSetEdited[k]) continue;
    if (!ApplySysSet(i, SysSetText[k])) {
      if (atStart) ApplySysSet(i, DesignSysSetText(i)); // a damaged file lifts no limit
      all = false;
      continue;
    }
    // Saved only after acceptance, so Cancel can never bring back a refused text from an edit.
    SavedSysSetText[k] = SysSetText[k];
    view_.SetBackColour(SysSetBox(i), kBoxWhite);
    SysSetEdited[k] = false;
    // A new port number takes effect at once; it must be stored before the port is reopened.
    if (i == 0) {
      link_.Port().BedComNumber = RoundHalfEven(Value(SysSetText[k]));
      link_.ReopenBedPort();
    }
  }
  // Boxes 0 and 1 hold texts written by the program, and ApplyServo would refuse them, so the loop
  // begins at 2.
  for (int i = 2; i < kServo; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!ServoEdited[k]) continue;
    if (!ApplyServo(i, ServoText[k])) {
      if (atStart && !DesignServoText(i).isEmpty()) ApplyServo(i, DesignServoText(i));
      all = false;
      continue;
    }
    // Calling an empty std::function throws, hence the test: the callback is optional.
    if (ServoAccepted) ServoAccepted(i, ServoText[k]);
    SavedServoText[k] = ServoText[k];
    view_.SetBackColour(ServoBox(i), kBoxWhite);
    ServoEdited[k] = false;
  }
  if (all) ShowButtons(false);
}

// Only texts, colours and marks need restoring, because an edit changes no number in force before
// Update. The flag ends up false whatever it was, so do not call this while holding it.
void BedSettings::Cancel() {
  SuppressBoxEvents = true;
  for (int i = 0; i < kSysSet; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!SysSetEdited[k]) continue;
    WriteSysSet(i, SavedSysSetText[k]);
    view_.SetBackColour(SysSetBox(i), kBoxWhite);
    SysSetEdited[k] = false;
  }
  for (int i = 0; i < kServo; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!ServoEdited[k]) continue;
    WriteServo(i, SavedServoText[k]);
    view_.SetBackColour(ServoBox(i), kBoxWhite);
    ServoEdited[k] = false;
  }
  SuppressBoxEvents = false;
  ShowButtons(false);
}

bool BedSettings::Close(bool portOpen) {
  if (portOpen) return true;
  ShowMessage(QStringLiteral("Communication Setup Failed, Set Com"));
  view_.ErrorBeep();
  return false;
}

// Sets both frames' option pairs from one place so they cannot drift apart. A call that arrives
// during these writes returns at once.
void BedSettings::LineFrequency(bool hz60) {
  if (SuppressBoxEvents) return;
  SuppressBoxEvents = true;
  SetHz60 = manual_.Hz60 = hz60;
  view_.SetChecked(IndexedName("OptionSetHz", hz60 ? 0 : 1), true);
  view_.SetChecked(IndexedName("OptionHz", hz60 ? 0 : 1), true);
  SuppressBoxEvents = false;
  // Keeps the calculation interval in the low byte and replaces the high byte with 6 for 60 Hz or
  // 5 for 50 Hz. An interval of 60 gives 0x63C at 60 Hz and 0x53C at 50 Hz.
  const int v = (link_.BedCmdValue[7] & 0xFF) | (hz60 ? 0x600 : 0x500);
  link_.Queue(7, v);
  SaveHzInterval();
}

void BedSettings::SaveHzInterval() {
  if (!file_.WriteRecord(3, link_.BedCmdValue[7]))
    ShowMessage(QStringLiteral("Could not open config file.  Hz / Calc Interval not saved."));
}

void BedSettings::SaveBedConfig() {
  // The position in this array is the record number less one, and Load reads the records back by
  // those numbers. The leading 1 is the format that Load insists on, so a changed order needs a
  // changed format.
  const std::array<std::int32_t, BedConfigFile::kRecords> r = {1,
                                                               link_.Port().BedComNumber,
                                                               link_.BedCmdValue[7],
                                                               MaxAnimalTemp,
                                                               MaxBedTemp,
                                                               MaxFluidTemp,
                                                               MaxBedAnimalDiff,
                                                               RoundHalfEven(Value(SysSetText[5])),
                                                               servo_.BedServoInterval,
                                                               servo_.AnimalServoInterval};
  (void)file_.WriteAll(r);
}

// Builds the numbers from the texts now in the boxes. The sum below puts 5 in the high byte (1280
// = 5 * 256) and adds one more for 60 Hz: 60 + 1280 + 256 = 1596.
void BedSettings::Defaults() {
  const double box7 = Value(manual_.BoxText[7]);
  link_.BedCmdValue[7] = Saturated(RoundHalfEven(box7 + 1280) + (manual_.Hz60 ? 256 : 0));
  WriteServo(1, manual_.BoxText[7]);
  auto limit = [&](int i) {
    return Saturated(RoundHalfEven(180.0 * Value(SysSetText[static_cast<std::size_t>(i)])));
  };
  MaxAnimalTemp = limit(1);
  MaxBedTemp = limit(2);
  MaxFluidTemp = limit(3);
  MaxBedAnimalDiff = limit(4);
  servo_.BedServoInterval = RoundHalfEven(1000.0 * Value(ServoText[2]));
  servo_.AnimalServoInterval = RoundHalfEven(1000.0 * Value(ServoText[9]));
}

// The port number comes from box 0 first and is replaced by the file's if that is in range. A file
// that cannot be read leaves the defaults in memory only; one that is damaged is replaced on disk;
// a good one supplies all the values.
void BedSettings::Load() {
  SuppressBoxEvents = true;
  BedPort& port = link_.Port();
  const QString& box0 = SysSetText[0];
  const int n0 = RoundHalfEven(Value(box0));
  if (box0.size() >= 1 && box0.size() <= 3 && n0 >= 1 && n0 <= 255) {
    port.BedComNumber = n0;
  } else {
    port.BedComNumber = 2;
    WriteSysSet(0, QStringLiteral("2"));
  }
  const std::optional<QByteArray> bytes = file_.Read();
  bool useDefaults = true;
  bool writable = true;
  if (!bytes) {
    ShowMessage(QStringLiteral("Could not open config file.  Defaults used."));
    // A file that could not be opened is not overwritten with defaults.
    writable = false;
  } else if (bytes->size() >= 8) {
    auto record = [&](int n) { return GetInt32LE(bytes->constData() + 4 * (n - 1)); };
    const std::int32_t format = record(1);
    const std::int32_t com = record(2);
    // Taken before the length and format are checked, so a usable port number survives a file that
    // is otherwise rejected.
    if (com >= 1 && com <= 255) {
      port.BedComNumber = com;
      WriteSysSet(0, QString::number(com));
    }
    if (bytes->size() < 40 || format != 1) {
      file_.KeepAside(); // damaged or foreign: kept, then replaced by the defaults
    } else {
      useDefaults = false;
      const std::int32_t hz = record(3);
      // 1596 / 256 = 6 means 60 Hz, and 1596 & 0xFF = 60 is the interval. Any quotient but 5 or 6
      // has the word rebuilt from the box and saved.
      const int h = hz / 256;
      if (h == 5 || h == 6) {
        manual_.Hz60 = h == 6;
        view_.SetChecked(IndexedName("OptionHz", h == 6 ? 0 : 1), true);
        manual_.BoxText[7] = QString::number(hz & 0xFF);
        view_.SetText(IndexedName("boxVRDset", 7), manual_.BoxText[7]);
        link_.BedCmdValue[7] = static_cast<std::int16_t>(hz);
      } else {
        link_.BedCmdValue[7] =
            Saturated(RoundHalfEven(Value(manual_.BoxText[7]) + 1280) + (manual_.Hz60 ? 256 : 0));
        SaveHzInterval();
      }
      // The order must match records 4 to 7 and boxes 1 to 4. Values are only held to 16 bits
      // here; their ranges are checked when MarkAndUpdateAtStart applies the texts, such as
      // "45.00" for 8100.
      std::int16_t* limits[] = {&MaxAnimalTemp, &MaxBedTemp, &MaxFluidTemp, &MaxBedAnimalDiff};
      for (int i = 0; i < 4; ++i) {
        const std::int32_t v = record(4 + i);
        *limits[i] = Saturated(v);
        WriteSysSet(1 + i, FormatPicture(v / 180.0, "#0.00"));
      }
      WriteSysSet(5, QString::number(record(8)));
      servo_.BedServoInterval = record(9);
      servo_.AnimalServoInterval = record(10);
      WriteServo(2, FormatPicture(record(9) / 1000.0, "##0.000"));
      WriteServo(9, FormatPicture(record(10) / 1000.0, "##0.000"));
    }
  }
  if (useDefaults) {
    Defaults();
    if (writable) SaveBedConfig();
  }
  // Shown in seconds, while manual box 7 counts tenths: 60 becomes "6.0".
  WriteServo(1, FormatPicture(Value(manual_.BoxText[7]) / 10.0, "#0.0"));
  SetHz60 = manual_.Hz60;
  view_.SetChecked(IndexedName("OptionSetHz", SetHz60 ? 0 : 1), true);
  WriteSysSet(0, QString::number(port.BedComNumber));
  SuppressBoxEvents = false;
}

// Box 0 is left out because updating it would reopen the port, which FormVRDinit does itself
// afterwards.
void BedSettings::MarkAndUpdateAtStart() {
  for (int i = 1; i <= 5; ++i)
    Mark(SysSetBox(i), SysSetEdited[static_cast<std::size_t>(i)]);
  for (int i = 2; i < kServo; ++i)
    if (!ServoText[static_cast<std::size_t>(i)].isEmpty())
      Mark(ServoBox(i), ServoEdited[static_cast<std::size_t>(i)]);
  Update(true);
}

// Without this, Cancel would bring back the design texts instead of the loaded ones.
void BedSettings::AcceptAllTexts() {
  SavedSysSetText = SysSetText;
  SavedServoText = ServoText;
}
