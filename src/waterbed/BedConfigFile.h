#pragma once
// "PC-VRD.cfg" in the program folder: ten signed 32-bit little-endian records, record n at
// byte 4 x (n - 1). Every write replaces the file whole, so a crash leaves the old file or
// the new one; a damaged file (another format, or cut short at 8 to 39 bytes) is kept aside
// as "PC-VRD.cbk" (or "PC-VRD.cbk1" .., the first name not taken) before the defaults replace it.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class BedConfigFile {
public:
  static constexpr int kRecords = 10;
  explicit BedConfigFile(QString folder) : folder_(std::move(folder)) {}

  QString Path() const;
  // The file's first 40 bytes (empty when there is none); nothing when it cannot be read.
  std::optional<QByteArray> Read() const;
  // Record n (1..10) changed, the rest as they stand (a shorter file grows with zeros).
  bool WriteRecord(int n, std::int32_t value);
  bool WriteAll(const std::array<std::int32_t, kRecords>& records);
  // Renames the file to the first free backup name; the name, or empty when it could not.
  QString KeepAside();

private:
  QString folder_;
};
