#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace standin {

// Why a run of received command bytes was thrown away.
enum class DiscardReason {
  BadChecksum,    // complete packet whose last byte is not the sum of the others AND 0x7F
  Truncated,      // a byte with bit 7 set came before the packet was complete
  UnknownCommand, // command byte the module does not take (with the data bytes after it)
  BadSubCommand,  // break-out packet whose sub-command is not 1..6
  StrayBytes,     // data bytes outside any packet
};
const char* DiscardReasonName(DiscardReason reason);

struct CommandDiscard {
  DiscardReason Reason;
  std::vector<uint8_t> Bytes; // the discarded bytes (at most 16 kept)
  uint64_t Offset = 0;        // offset of the first of them in the received stream
};

struct ReceivedCommand {
  std::vector<uint8_t> Bytes; // the whole packet, command byte first
  uint64_t Sequence = 0;      // 0 for the first good packet, counting up
};

// Expected length of a command packet by its command byte: 4 for 0x81, the
// break-out commands 0x88..0x8B and the four-byte commands 0xC1..0xF6 except
// 0xDC; 8 for the long commands 0x90..0x97; 0 for anything else (0xC0, the
// filler, is never sent and is not taken).
int CommandLength(uint8_t command);

// Checks the PC's command stream byte by byte, however it is split into writes.
// Not thread-safe; the stand-in guards it.
class CommandChecker {
public:
  static constexpr size_t LogLimit = 8192;
  static constexpr size_t DiscardLimit = 1024;

  void Feed(const uint8_t* data, size_t size);

  // Last good packet of a command; a break-out command is kept per sub-command.
  std::optional<std::vector<uint8_t>> Last(uint8_t command, uint8_t subCommand = 0) const;
  // Good packets in the order they came in (the most recent LogLimit).
  const std::deque<ReceivedCommand>& Log() const { return GoodLog; }
  // Distinct commands (break-out: command * 256 + sub-command, others command * 256)
  // in the order of their first good arrival.
  const std::vector<uint16_t>& FirstArrivals() const { return FirstOrder; }
  uint64_t GoodCount() const { return Good; }

  const std::deque<CommandDiscard>& Discards() const { return DiscardLog; }
  uint64_t DiscardCount(DiscardReason reason) const;
  uint64_t DiscardTotal() const;
  uint64_t BytesReceived() const { return Offset; }

  // Forgets packets and discards (not the packet in progress).
  void ClearLogs();

  // Called for every good packet (from inside Feed).
  using GoodHandler = void (*)(void* context, const std::vector<uint8_t>& packet);
  void SetGoodHandler(GoodHandler handler, void* context) {
    OnGood = handler;
    OnGoodContext = context;
  }

private:
  enum class Mode { Idle, InPacket, SkipUnknown, Stray };
  void Accept();
  void Discard(DiscardReason reason, uint64_t offset, const std::vector<uint8_t>& bytes);
  void AppendToLastDiscard(uint8_t byte);

  Mode State = Mode::Idle;
  std::vector<uint8_t> Current;
  uint64_t CurrentOffset = 0;
  size_t Expected = 0;
  uint64_t Offset = 0;
  uint64_t Good = 0;
  std::array<std::optional<std::vector<uint8_t>>, 256 * 8> LastByKey{};
  std::vector<uint16_t> FirstOrder;
  std::deque<ReceivedCommand> GoodLog;
  std::deque<CommandDiscard> DiscardLog;
  std::array<uint64_t, 5> Counts{};
  GoodHandler OnGood = nullptr;
  void* OnGoodContext = nullptr;
};

} // namespace standin
