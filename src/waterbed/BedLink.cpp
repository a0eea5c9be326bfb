/*
 * Carries the serial dialogue with the water bed in both directions. Received bytes pass from
 * BedPortPoll through ProcessVRDbyte into a four-byte frame, and DecodeBedReply files changed
 * values in the records and the graph and shows them. Outgoing commands wait as one value and one
 * pending bit each until TimerXmitTick sends them. TimerStateTick judges the link by BedRxSeen,
 * which the receiving side sets. Within this class ReopenBedPort starts the state timer, and the
 * state machine later starts the transmit timer, so a link begins with ReopenBedPort.
 */
#include "waterbed/BedLink.h"

#include "base/Format.h"
#include "platform/Timer.h"
#include "platform/widgets/Place.h"
#include "waterbed/FormVRDNames.h"
#include "waterbed/WaterBedFrame.h"

#include <chrono>

namespace N = FormVRDNames;

namespace {
constexpr int kXmitMs = 50;
constexpr int kStateMs = 200;
constexpr std::chrono::milliseconds kStopWait{100};

// A T180 value kept in 16 bits: a shorted thermistor reads above 32767.
std::int16_t Saturated16(double v) {
  // Rounded first, then limited: 40000 becomes 32767, where a plain cast would wrap to -25536 and
  // show a hot sensor as a cold one.
  const std::int32_t r = RoundHalfEven(v);
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<std::int16_t>(r);
}
QString Decimal(int v) {
  return QString::number(v);
}
} // namespace

QString BedLink::PortMessage(int stage) {
  if (stage == 0) return QStringLiteral("Com B, No Errors during Port Initialization");
  if (stage == 1) return QStringLiteral("Com B, Port Not Available (Error 1), Set Com");
  return QStringLiteral("Com B, Port Setup Failed (Error %1), Set Com").arg(stage);
}

BedLink::BedLink(BedPort& port, BedRecords& records, BedGraph& graph, BedLinkPanel& panel,
                 TimerFactory& timers)
    : port_(port), records_(records), graph_(graph), panel_(panel),
      timerXmit_(timers.Create(N::kTimerXmit)), timerState_(timers.Create(N::kTimerState)) {
  // Both timers are only configured here; they are enabled once a port is open.
  timerXmit_->SetInterval(kXmitMs);
  timerXmit_->SetHandler([this] { TimerXmitTick(); });
  timerState_->SetInterval(kStateMs);
  timerState_->SetHandler([this] { TimerStateTick(); });
}

BedLink::~BedLink() {
  // The handlers capture this, so neither may fire once destruction has begun.
  timerXmit_->SetEnabled(false);
  timerState_->SetEnabled(false);
}

void BedLink::Show(const QString& control, int index, const QString& text) {
  panel_.SetText(IndexedName(control, index), text);
}

bool BedLink::BedPortPoll() {
  if (!port_.ReadOne()) return false;
  ProcessVRDbyte();
  return true;
}

void BedLink::ProcessVRDbyte() {
  // With the link lost the byte is dropped, but BedRxReady is still cleared below; left set, it
  // would make BedPortReadByte refuse further bytes.
  if (BedLinkState != kLinkLost) {
    const std::uint8_t byte = port_.BedRxData;
    BedRxSeen = true;
    if (panel_.FrameTestVisible()) ByteLine(byte);
    // A set top bit marks the first byte of a frame. It restarts assembly even in mid-frame, so
    // after a lost byte the next header brings the receiver back into step. Data bytes that arrive
    // before a header are ignored.
    if (byte >= 0x80) {
      BedRxFrame = {byte, -1, -1, -1};
    } else if (BedRxFrame[0] != -1) {
      for (std::size_t i = 1; i < 4; ++i) {
        if (BedRxFrame[i] != -1) continue;
        BedRxFrame[i] = byte;
        if (i == 3) {
          // The fourth byte only completes the frame; the decoder takes type and value from the
          // first three. It must run before the frame is reset.
          DecodeBedReply();
          BedRxFrame = {-1, -1, -1, -1};
        }
        break;
      }
    }
  }
  port_.BedRxReady = false;
}

void BedLink::ByteLine(std::uint8_t byte) {
  // A line holds eight bytes, and the count returns to 0 after the eighth. The finished text is
  // shown when the next line's first byte arrives. Freezing and the wait for a header are tested
  // only between lines, so a line once begun is still filled.
  if (RxLineCount != 0) {
    AppendRxByte();
    RxLineCount = (RxLineCount + 1) & 7;
  } else if (RxLineFrozen) {
  } else if (RxLineSync && byte < 0x80) {
  } else {
    Show(N::kLabelRxBytes, RxLineText);
    RxLineText.clear();
    AppendRxByte();
    RxLineCount = 1;
  }
}

void BedLink::AppendRxByte() {
  // Four characters a byte keep the columns aligned, 32 characters to a full line.
  RxLineText += QString::number(port_.BedRxData).rightJustified(4, QLatin1Char(' '));
}

void BedLink::ClearRxLine() {
  Show(N::kLabelRxBytes, QString());
  RxLineText.clear();
  RxLineCount = 0;
}

void BedLink::DecodeBedReply() {
  const int value = WaterBedFrame::ValueOf(BedRxFrame[0], BedRxFrame[1], BedRxFrame[2]);
  const int type = WaterBedFrame::TypeOf(BedRxFrame[0]);
  const auto t = static_cast<std::size_t>(type);
  // A repeated value stops here, with no display, record cell or graph sample. The stored values
  // start at 0, so a first reply of 0 counts as unchanged.
  if (value == BedReplyValue[t]) return;
  BedReplyValue[t] = static_cast<std::int16_t>(value);
  const auto v16 = static_cast<std::int16_t>(value);
  auto& data = records_.BedDataRecord;
  auto& a = records_.BedSettingsRecordA;
  auto& b = records_.BedSettingsRecordB;
  // Settings cells also raise their record's pending flag; the data cells below do not.
  auto settingA = [&](std::size_t cell) {
    Show(N::kLabelCmdEcho, type, Decimal(value));
    a[cell] = v16;
    records_.SettingsAPending = true;
  };
  auto settingB = [&](std::size_t cell) {
    Show(N::kLabelCmdEcho, type, Decimal(value));
    b[cell] = v16;
    records_.SettingsBPending = true;
  };
  switch (type) {
  case 0:
    // Two bytes share the value: 786 (0x0312) shows 18 in label 0 and 3 in label 16.
    Show(N::kLabelCmdEcho, 0, Decimal(value & 0xFF));
    Show(N::kLabelCmdEcho, 16, Decimal(value / 256));
    data[2] = v16;
    break;
  case 1:
    Show(N::kLabelCmdEcho, 1, Decimal(value));
    Show(N::kLabelTemp, 5, FormatPicture(double(CountsToT180(v16)) / 180.0, "##0.00"));
    data[3] = v16;
    break;
  case 2:
    settingA(0);
    break;
  case 3:
    settingA(2);
    break;
  case 4:
    settingB(2);
    break;
  case 5:
    settingB(3);
    break;
  case 6:
    settingB(0);
    break;
  case 7:
    settingA(3);
    // The low byte counts tenths and the high byte tens: 1551 (0x060F) shows 1.5 and 60.
    Show(N::kLabelIntSecs, FormatPicture((value & 0xFF) / 10.0, "#0.0"));
    Show(N::kLabelHz, Decimal((value / 256) * 10));
    break;
  case 8:
  case 9:
  case 10:
  case 11:
  case 12:
  case 13:
  case 14:
  case 15:
    // Types 8 to 15 fill cells 4 to 11 of record A; types 25 and 26 continue with cells 12 and 13.
    settingA(static_cast<std::size_t>(type - 4));
    break;
  case 19:
    data[4] = v16;
    break;
  case 20:
    Show(N::kLabelHMdata, 1, Decimal(value));
    data[5] = v16;
    graph_.GraphAccumulate(kHotFlow, v16);
    break;
  case 21:
    Show(N::kLabelHMdata, 2, Decimal(value));
    // 1024 stands for 100 percent, so 512 shows as 50.
    Show(N::kLabelPcntPWM, FormatPicture(value / 10.24, "##0.0#"));
    data[6] = v16;
    graph_.GraphAccumulate(kPwm, v16);
    break;
  case 22:
    Show(N::kLabelHMdata, 3, Decimal(value));
    Show(N::kLabelMonByte, Decimal(value & 0xFF));
    data[15] = v16;
    break;
  case 23:
  case 24: {
    // The record keeps the raw counts, while the graph and the heater fields take the converted
    // temperature, 180 units to a degree.
    const double t180 = CountsToT180(v16);
    const std::int16_t temp = Saturated16(t180);
    const bool out = type == 23;
    Show(N::kLabelHMdata, out ? 4 : 5, Decimal(value));
    Show(N::kLabelTemp, out ? 6 : 7, FormatPicture(t180 / 180.0, "##0.00"));
    (out ? HeaterOutTemp : HeaterInTemp) = temp;
    data[out ? 7 : 8] = v16;
    graph_.GraphAccumulate(out ? kTmix : kTin, temp);
    break;
  }
  case 25:
  case 26:
    // The cell is stored whether or not the settings frame is visible; only the labels depend on
    // it. SettingsAPending is left alone here.
    a[static_cast<std::size_t>(type - 13)] = v16;
    if (panel_.FrameSettingsVisible()) {
      const int first = type == 25 ? 0 : 2;
      Show(N::kLabelRev, first, Decimal(value & 0xFF));
      Show(N::kLabelRev, first + 1, Decimal(value / 256));
    }
    break;
  default: // 16..18, 27..31: kept in BedReplyValue only
    break;
  }
}

void BedLink::Queue(int k, int value) {
  if (k < 0 || k >= kCommands) return;
  // A newer value replaces one still waiting for the same command, so only the latest is sent.
  // BedLastChanged lets the newest command overtake the others, which keep their pending bits and
  // are found later by NextPendingCommand.
  BedCmdValue[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(value);
  BedCmdPending |= 1u << k;
  BedLastChanged = static_cast<std::int16_t>(k);
}

void BedLink::NextPendingCommand() {
  BedLastChanged = -1;
  if (BedCmdPending == 0) return;
  for (int i = 0; i < kCommands; ++i) {
    // The index moves before the test, so the command found last time is tried last and none can
    // starve the others. From 15 with bits 2 and 16 pending, the search finds 16 first and 2 on
    // the next call.
    TxRoundRobin = static_cast<std::int16_t>(TxRoundRobin + 1 > 16 ? 0 : TxRoundRobin + 1);
    if (BedCmdPending & (1u << TxRoundRobin)) {
      BedLastChanged = TxRoundRobin;
      return;
    }
  }
}

void BedLink::TimerXmitTick() {
  timerXmit_->SetEnabled(false);
  timerXmit_->SetInterval(kXmitMs);
  if (BedLastChanged < 0 || BedLastChanged > 16) NextPendingCommand();
  if (BedLastChanged != -1) {
    const int k = BedLastChanged;
    BedLastChanged = -1;
    const auto kk = static_cast<std::size_t>(k);
    const int value = BedCmdValue[kk];
    // The bit is cleared before the write and nothing here sets it again, so a command is sent
    // once and not repeated.
    BedCmdPending &= ~(1u << k);
    int type = k;
    // The save order has its own slot but travels as frame type 0, so it cannot overwrite an
    // ordinary type 0 value that is waiting. Its stored value is used up by sending.
    if (k == kSaveOrder) {
      BedCmdValue[kk] = 0;
      type = 0;
    }
    // The frame gets 15 bits of value: -1 would go out as 32767.
    port_.BedTxFrame = WaterBedFrame::Build(type, value & 0x7FFF).Bytes;
    port_.BedPortWriteFrame();
  }
  timerXmit_->SetEnabled(true);
}

void BedLink::TimerStateTick() {
  // The machine moves at most one state a tick. With the port open it takes three ticks, about 600
  // ms, from lost to waiting, and the first check for data comes on the fourth.
  switch (BedLinkState) {
  case kLinkLost:
    if (port_.BedPortIsOpen) BedLinkState = kLinkPortOpen;
    break;
  case kLinkPortOpen:
    BedLinkState = kLinkStarting;
    break;
  case kLinkStarting:
    timerXmit_->SetEnabled(true);
    panel_.PressAllOff();
    BedLinkState = kLinkWaiting;
    break;
  case kLinkWaiting:
    if (BedRxSeen) {
      Show(N::kLabelMSG, QStringLiteral("Communications OK"));
      BedLinkState = kLinkOk;
    } else {
      Show(N::kLabelMSG, QStringLiteral("Waiting for Data"));
    }
    // Cleared on each check, so the link stays up only if at least one byte arrives between two
    // ticks.
    BedRxSeen = false;
    break;
  case kLinkOk:
    if (BedRxSeen) {
      BedRxSeen = false;
      Show(N::kLabelMSG, QStringLiteral("Communications OK"));
    } else {
      Show(N::kLabelMSG, QStringLiteral("Communications Lost"));
      // The port stays open, so the next tick begins the climb again, and passing kLinkStarting
      // presses All Off once more.
      BedLinkState = kLinkLost;
    }
    break;
  default:
    BedLinkState = kLinkLost;
    break;
  }
}

void BedLink::ReopenBedPort() {
  panel_.FocusDummy();
  // Both timers stop first, so that no tick writes or changes the state while the port is being
  // swapped.
  timerState_->SetEnabled(false);
  timerXmit_->SetEnabled(false);
  port_.BedPortIsOpen = false;
  BedLinkState = kLinkLost;
  // Nothing of the old port's bytes counts for the new one.
  BedRxSeen = false;
  BedRxFrame = {-1, -1, -1, -1};
  // The handle is asked, because BedPortIsOpen was cleared just above.
  if (port_.HandleHeld()) port_.BedPortClose();
  if (!panel_.SaveComNumber(port_.BedComNumber))
    Show(N::kLabelMSG, QStringLiteral("Could not open config file.  Com Number not saved."));
  port_.BedPortName = BedPort::PortNameOf(port_.BedComNumber);
  port_.BedPortOpen();
  Show(N::kLabelMSG, PortMessage(port_.BedPortError));
  // After a failed open the supervision stays off and the error message is left standing.
  if (port_.BedPortIsOpen) timerState_->SetEnabled(true);
}

void BedLink::SendStopFrameAndClose() {
  if (!port_.HandleHeld()) return;
  if (port_.BedPortIsOpen) {
    // Purged first, so that no queued bytes go out ahead of the stop frame.
    port_.BedPortPurge();
    port_.BedTxFrame = kBedStopFrame;
    port_.BedPortWriteFrame();
    SerialPort& serial = port_.Port();
    serial.WaitWritten(kStopWait);
    // The module answers the stop frame at once; the close's purge must not drop it unread.
    const auto end = std::chrono::steady_clock::now() + kStopWait;
    // At most ten bytes are read, and all the waits share one deadline of 100 ms; a byte of 0x80
    // ends the wait early.
    for (int i = 0; i < 10; ++i) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !serial.WaitReadable(left)) break;
      // BedPortReadByte does nothing while this flag is set, so it is cleared before each read.
      port_.BedRxReady = false;
      port_.BedPortReadByte();
      if (port_.BedRxReady && port_.BedRxData == 0x80) break;
    }
    port_.BedRxReady = false;
  }
  port_.BedPortClose();
}
