/*
 * Turns a range of ring packets into text lines. A packet carries only some of the waves, so each
 * one first updates a running Waves record, and the line is then built from that record and the
 * packet's own bits. Item 0 picks the fixed layout; otherwise the ticked items add their columns
 * in ColumnOrder.
 */
#include "dialogs/export/SnapshotExport.h"

#include <cstdint>

namespace SnapshotExport {

namespace {

// The waves as the packets update them, with the Zilra and Mavo zero at 63 as received.
struct Waves {
  int Bp1 = -1, Bp2 = -1, Bp3 = -1, Pulse = -1, Zilra = -1, UserResp = -1, Mavo = -1, Capno = -1;

  // The low two bits of p[4] say which waves the packet carries; the others keep their last value,
  // or -1 before their first packet. A block that opens with phase 0 thus has no Bp2 until a
  // packet of phase 1 or 3.
  void Take(const ModulePacket& p) {
    const int phase = p[4] & 3;
    // Bits 4 to 6 of p[4] become bits 7 to 9: p[4] = 0x10 and p[5] = 5 give 128 + 5 = 133.
    const int pressure = p[5] + (p[4] & 0x70) * 8;
    if (phase == 0 || phase == 2) {
      Bp1 = pressure;
      Bp3 = p[6] + (p[7] & 0x70) * 8;
    } else {
      Bp2 = pressure;
      Pulse = p[6];
    }
    if (phase == 1) {
      Zilra = p[7];
      UserResp = p[8] + 128 * p[9];
    }
    if (phase == 2) Mavo = p[8];
    if (phase == 0) Capno = p[8] + 128 * p[9];
  }
};

// Ten bits centred on zero, -512 to 511: p[1] = 4 with p[0] = 0 gives 0.
int Ecg(const ModulePacket& p) {
  return (p[1] & 7) * 128 + (p[0] & 127) - 512;
}

// Bits 3 to 6 of p[1] land on bits 19 to 22, so 0x08 there is mask 0x80000.
std::int32_t Status(const ModulePacket& p) {
  return (p[1] & 0x78) * 65536 + p[3] * 256 + p[2];
}

void Field(QByteArray& line, int value) {
  if (!line.isEmpty()) line += ", ";
  line += QByteArray::number(value);
}

void Bit(QByteArray& line, bool set) {
  Field(line, set ? 1 : 0);
}

void Legacy(QByteArray& line, int index, const ModulePacket& p, const Waves& w) {
  const std::int32_t s = Status(p);
  Field(line, index);
  Field(line, Ecg(p));
  Field(line, w.Bp3);
  // In this layout the two respiration waves are written about their zero: 0 until the first.
  Field(line, w.Zilra < 0 ? 0 : w.Zilra - 63);
  Field(line, w.Mavo < 0 ? 0 : w.Mavo - 63);
  Field(line, w.UserResp);
  Bit(line, (p[4] & 4) != 0);
  Bit(line, (p[4] & 8) != 0);
  for (std::int32_t mask :
       {0x400000, 0x80000, 0x100, 0x4, 0x800, 0x8, 0x10, 0x100000, 0x200, 0x200000, 0x400})
    Bit(line, (s & mask) != 0);
}

// The column of item k (1..28).
void Column(QByteArray& line, int k, const ModulePacket& p, const Waves& w) {
  // Items 5 to 20: one status bit each.
  static constexpr std::int32_t StatusBits[21] = {
      0,     0,      0,   0,   0,   0x100000, 0x200000, 0x80000, 0x100, 0x200,   0x400,
      0x800, 0x1000, 0x1, 0x2, 0x4, 0x8,      0x10,     0x20,    0x40,  0x400000};
  switch (k) {
  case 1:
    return Bit(line, (p[4] & 4) != 0);
  case 2:
    return Field(line, Ecg(p));
  case 3:
    return Field(line, w.Zilra);
  case 4:
    return Bit(line, (p[1] & 8) != 0);
  case 21:
    return Bit(line, (p[4] & 8) != 0);
  case 22:
    return Field(line, w.Bp1);
  case 23:
    return Field(line, w.Bp2);
  case 24:
    return Field(line, w.Bp3);
  case 25:
    return Field(line, w.Mavo);
  case 26:
    return Field(line, w.UserResp);
  case 27:
    return Field(line, w.Pulse);
  case 28:
    return Field(line, w.Capno);
  default:
    // Only items 5 to 20 may arrive here; a larger k would read past the table.
    return Bit(line, (Status(p) & StatusBits[k]) != 0);
  }
}

} // namespace

QByteArray Text(const std::vector<ModulePacket>& ring, int first, int last, const Ticked& items) {
  QByteArray text;
  Waves waves;
  for (int i = first; i <= last; ++i) {
    // Positions outside the ring yield no line at all.
    if (i < 0 || i >= static_cast<int>(ring.size())) continue;
    const ModulePacket& p = ring[static_cast<std::size_t>(i)];
    waves.Take(p);
    QByteArray line;
    if (items[0]) {
      Legacy(line, i, p, waves);
    } else {
      Field(line, i);
      for (int k : ColumnOrder)
        if (items[static_cast<std::size_t>(k)]) Column(line, k, p, waves);
    }
    text += line;
    text += "\r\n";
  }
  return text;
}

} // namespace SnapshotExport
