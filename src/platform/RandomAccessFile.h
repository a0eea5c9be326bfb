#pragma once
// Random access to fixed-length little-endian records. Reads never go outside the file: a
// read past its end reports what is missing instead of inventing bytes. Writes and syncs go
// through a FileBackend, the system's unless one is handed in.
#include "platform/FileBackend.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class RandomAccessFile {
public:
  enum class Mode {
    Read,      // existing file, read only
    ReadWrite, // existing file or a new one, kept as it is
    Create,    // a new empty file, replacing one that exists
  };

  RandomAccessFile() : files_(&PosixFileBackend()) {}
  explicit RandomAccessFile(FileBackend& files) : files_(&files) {}
  ~RandomAccessFile();
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  // recordLength: bytes per record, for the record-numbered calls (records count from 1).
  bool Open(const QString& path, Mode mode, int recordLength = 1);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const QString& Path() const { return path_; }
  int RecordLength() const { return recordLength_; }

  int64_t Length() const; // -1 when closed
  // The names the open file has: 0 once it was removed (or its folder was), -1 when closed.
  int64_t LinkCount() const;
  int64_t RecordCount() const {
    return recordLength_ > 0 && Length() > 0 ? Length() / recordLength_ : 0;
  }
  int64_t RecordOffset(int64_t recordNumber) const { return (recordNumber - 1) * recordLength_; }

  // Bytes actually read (fewer at the end of the file), -1 on error.
  int64_t Read(int64_t offset, char* buffer, int64_t bytes) const;
  // Exactly bytes at offset, or nothing.
  std::optional<QByteArray> ReadBytes(int64_t offset, int64_t bytes) const;
  std::optional<uint8_t> ReadUInt8(int64_t offset) const;
  std::optional<int16_t> ReadInt16(int64_t offset) const;
  std::optional<int32_t> ReadInt32(int64_t offset) const;
  std::optional<float> ReadFloat(int64_t offset) const;
  std::optional<QByteArray> ReadRecord(int64_t recordNumber) const;

  bool Write(int64_t offset, const char* data, int64_t bytes);
  bool WriteBytes(int64_t offset, const QByteArray& data) {
    return Write(offset, data.constData(), data.size());
  }
  bool WriteUInt8(int64_t offset, uint8_t value);
  bool WriteInt16(int64_t offset, int16_t value);
  bool WriteInt32(int64_t offset, int32_t value);
  bool WriteFloat(int64_t offset, float value);
  bool WriteRecord(int64_t recordNumber, const QByteArray& data); // padded with 0 to length
  bool Append(const QByteArray& data);
  bool Resize(int64_t length);

  // Pushes what was written down to the disk (fdatasync).
  bool Flush();

private:
  FileBackend* files_;
  int fd_ = -1;
  QString path_;
  int recordLength_ = 1;
};

// Little-endian helpers for record buffers.
int16_t GetInt16LE(const char* p);
int32_t GetInt32LE(const char* p);
void PutInt16LE(char* p, int16_t v);
void PutInt32LE(char* p, int32_t v);
