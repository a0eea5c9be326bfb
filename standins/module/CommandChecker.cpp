/*
 * Cuts a byte stream into command packets and sorts them into good ones and discards. Feed runs a
 * state machine in which a byte with bit 7 set starts a packet and fixes its length, and data
 * bytes fill it up. A full packet goes to Accept, which checks it and then either records it or
 * calls Discard. State and Current live across calls, so a packet may arrive in pieces.
 */
#include "standins/module/CommandChecker.h"

#include <numeric>

namespace standin {
namespace {

constexpr size_t KeptDiscardBytes = 16;

bool IsBrkOut(uint8_t command) {
  return command >= 0x88 && command <= 0x8B;
}

// Eight slots per command, of which only the break-out commands use more than the first: 0x89 with
// sub-command 3 gives 137 * 8 + 3 = 1099.
size_t Key(uint8_t command, uint8_t subCommand) {
  return static_cast<size_t>(command) * 8 + (IsBrkOut(command) ? (subCommand & 7) : 0);
}

} // namespace

const char* DiscardReasonName(DiscardReason reason) {
  switch (reason) {
  case DiscardReason::BadChecksum:
    return "bad checksum";
  case DiscardReason::Truncated:
    return "truncated";
  case DiscardReason::UnknownCommand:
    return "unknown command";
  case DiscardReason::BadSubCommand:
    return "bad sub-command";
  case DiscardReason::StrayBytes:
    return "stray bytes";
  }
  return "?";
}

int CommandLength(uint8_t command) {
  if (command == 0x81) return 4;
  if (IsBrkOut(command)) return 4;
  if (command >= 0x90 && command <= 0x97) return 8;
  if (command >= 0xC1 && command <= 0xF6 && command != 0xDC) return 4;
  return 0;
}

void CommandChecker::Feed(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i, ++Offset) {
    const uint8_t b = data[i];
    if (b & 0x80) {
      // The cut-off packet is logged before Current is overwritten; the new byte is then handled
      // as a command byte in its own right.
      if (State == Mode::InPacket) Discard(DiscardReason::Truncated, CurrentOffset, Current);
      Current.assign(1, b);
      CurrentOffset = Offset;
      Expected = static_cast<size_t>(CommandLength(b));
      if (Expected == 0) {
        Discard(DiscardReason::UnknownCommand, Offset, Current);
        Current.clear();
        State = Mode::SkipUnknown;
      } else {
        State = Mode::InPacket;
      }
      continue;
    }
    switch (State) {
    case Mode::InPacket:
      Current.push_back(b);
      if (Current.size() == Expected) {
        Accept();
        Current.clear();
        State = Mode::Idle;
      }
      break;
    case Mode::SkipUnknown:
    case Mode::Stray:
      AppendToLastDiscard(b);
      break;
    case Mode::Idle:
      Discard(DiscardReason::StrayBytes, Offset, {b});
      State = Mode::Stray;
      break;
    }
  }
}

void CommandChecker::Accept() {
  // The last byte is left out of the sum: for C1 10 20 the sum is 0xF1, so 0x71 must follow.
  const int sum = std::accumulate(Current.begin(), Current.end() - 1, 0);
  if ((sum & 0x7F) != Current.back()) {
    Discard(DiscardReason::BadChecksum, CurrentOffset, Current);
    return;
  }
  const uint8_t command = Current[0];
  if (IsBrkOut(command) && (Current[1] < 1 || Current[1] > 6)) {
    Discard(DiscardReason::BadSubCommand, CurrentOffset, Current);
    return;
  }
  const size_t key = Key(command, Current[1]);
  // Turns the key back into command and sub-command: 1099 gives 137 * 256 + 3 = 0x8903.
  if (!LastByKey[key]) FirstOrder.push_back(static_cast<uint16_t>(key / 8 * 256 + key % 8));
  LastByKey[key] = Current;
  GoodLog.push_back({Current, Good++});
  if (GoodLog.size() > LogLimit) GoodLog.pop_front();
  if (OnGood) OnGood(OnGoodContext, Current);
}

void CommandChecker::Discard(DiscardReason reason, uint64_t offset,
                             const std::vector<uint8_t>& bytes) {
  ++Counts[static_cast<size_t>(reason)];
  CommandDiscard d{reason, bytes, offset};
  if (d.Bytes.size() > KeptDiscardBytes) d.Bytes.resize(KeptDiscardBytes);
  DiscardLog.push_back(std::move(d));
  if (DiscardLog.size() > DiscardLimit) DiscardLog.pop_front();
}

// Lengthens the last entry without counting again, so a run of data bytes is one discard however
// long it is.
void CommandChecker::AppendToLastDiscard(uint8_t byte) {
  if (!DiscardLog.empty() && DiscardLog.back().Bytes.size() < KeptDiscardBytes)
    DiscardLog.back().Bytes.push_back(byte);
}

std::optional<std::vector<uint8_t>> CommandChecker::Last(uint8_t command,
                                                         uint8_t subCommand) const {
  // Key masks the sub-command to three bits, so 9 would otherwise return the packet of sub-command
  // 1.
  if (IsBrkOut(command) && subCommand > 7) return std::nullopt;
  return LastByKey[Key(command, subCommand)];
}

uint64_t CommandChecker::DiscardCount(DiscardReason reason) const {
  return Counts[static_cast<size_t>(reason)];
}

uint64_t CommandChecker::DiscardTotal() const {
  return std::accumulate(Counts.begin(), Counts.end(), uint64_t{0});
}

void CommandChecker::ClearLogs() {
  GoodLog.clear();
  DiscardLog.clear();
  FirstOrder.clear();
  for (auto& last : LastByKey)
    last.reset();
  Counts = {};
  Good = 0;
  // The entry of a run in progress is gone, so the next data byte has to open a new one as stray
  // bytes.
  if (State == Mode::SkipUnknown || State == Mode::Stray) State = Mode::Idle;
}

} // namespace standin
