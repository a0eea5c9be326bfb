#pragma once
// The snapshot file: fixed size, little-endian, its blocks back to back with no header. The
// writer, the reader and the re-save with other settings all place their bytes by this one
// table and store setup values through this one codec.
#include <array>
#include <cstdint>

namespace SnapshotFormat {

inline constexpr int Packets = 32768;
inline constexpr int PacketBytes = 10;
inline constexpr int T1Columns = 900;
inline constexpr int T1ColumnBytes = 4; // minimum, then maximum
inline constexpr int TrendRows = 901;
inline constexpr int TrendWords = 64;
inline constexpr int TrendRowBytes = TrendWords * 2;
inline constexpr int SetupValues = 274;
inline constexpr int SetupValueBytes = 4;

// Byte offsets of the blocks.
inline constexpr std::int64_t TrendRecordOffset = 0; // the trend record count at the press
inline constexpr std::int64_t PacketsOffset = 2;
inline constexpr std::int64_t T1HistoryOffset = PacketsOffset + Packets * PacketBytes;
inline constexpr std::int64_t TrendRowsOffset = T1HistoryOffset + T1Columns * T1ColumnBytes;
inline constexpr std::int64_t CountOffset = TrendRowsOffset + TrendRows * TrendRowBytes;
inline constexpr std::int64_t TrendStartOffset = CountOffset + 2;
inline constexpr std::int64_t SetupValuesOffset = TrendStartOffset + 6;
inline constexpr std::int64_t FileBytes = SetupValuesOffset + SetupValues * SetupValueBytes;

static_assert(T1HistoryOffset == 327682 && TrendRowsOffset == 331282 && CountOffset == 446610 &&
              SetupValuesOffset == 446618 && FileBytes == 447714);

// A file of this length or shorter is refused by the reader.
inline constexpr std::int64_t RefusedLength = 32799;

// The largest magnitude four bytes hold: bits 0-30.
inline constexpr std::int64_t MaxMagnitude = 0x7FFFFFFF;

// Bytes 0-2 and bits 0-6 of byte 3 hold the magnitude, bit 7 of byte 3 the sign. The
// magnitude is taken in 64 bits; -2^31 has none that fits and is stored as -(2^31 - 1).
inline std::array<std::uint8_t, 4> EncodeSignMagnitude(std::int32_t value) {
  std::int64_t m = value < 0 ? -static_cast<std::int64_t>(value) : value;
  if (m > MaxMagnitude) m = MaxMagnitude;
  return {static_cast<std::uint8_t>(m & 255), static_cast<std::uint8_t>((m >> 8) & 255),
          static_cast<std::uint8_t>((m >> 16) & 255),
          static_cast<std::uint8_t>(((m >> 24) & 127) | (value < 0 ? 128 : 0))};
}

// A set sign bit with a zero magnitude reads as 0.
inline std::int32_t DecodeSignMagnitude(const std::uint8_t* b) {
  const std::int64_t m = b[0] + 256 * std::int64_t{b[1]} + 65536 * std::int64_t{b[2]} +
                         16777216 * std::int64_t{b[3] & 127};
  return static_cast<std::int32_t>((b[3] & 128) != 0 ? -m : m);
}

} // namespace SnapshotFormat
