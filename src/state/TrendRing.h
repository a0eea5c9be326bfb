#pragma once
// The trend ring: one row of 64 words a second, word k the latest trend value of slow item k
// in that second and word 0 the record number. Rows are never cleared, so a word whose item
// did not arrive keeps what the row held 2048 seconds earlier (at first, the start value).
#include <array>
#include <cstdint>
#include <vector>

struct TrendRing {
  static constexpr int Rows = 2048;
  static constexpr int Words = 64;
  using Row = std::array<std::int16_t, Words>;

  TrendRing() : Ring(Rows) {}

  // Fills every row with the start values of slow items 0..63.
  template <typename Values> void Seed(const Values& slowValue) {
    Row row{};
    for (int k = 0; k < Words; ++k)
      row[k] = slowValue[k];
    for (Row& r : Ring)
      r = row;
    TrendRow = 0;
    TrendRingWrapped = false;
    TrendRowDue = false;
    TrendDueRow = 0;
    TrendWordIndex = 0;
  }

  // Word k of the row being filled.
  std::int16_t& Cell(int k) { return Ring[TrendRow][k & (Words - 1)]; }
  Row& At(int row) { return Ring[row & (Rows - 1)]; }
  const Row& At(int row) const { return Ring[row & (Rows - 1)]; }

  // Moves to the next second's row.
  void Advance() {
    TrendRow = (TrendRow + 1) & (Rows - 1);
    if (TrendRow == 0) TrendRingWrapped = true;
  }

  std::vector<Row> Ring;
  int TrendRow = 0;              // the row being filled
  bool TrendRingWrapped = false; // TrendRow has wrapped at least once
  // The row the trend writer copies, one word a receive-loop pass.
  bool TrendRowDue = false;
  int TrendDueRow = 0;
  int TrendWordIndex = 0;
};
