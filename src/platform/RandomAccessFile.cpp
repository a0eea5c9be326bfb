/*
 * Reads and writes bytes, little-endian numbers and fixed-length records at explicit offsets of
 * one open descriptor. The typed readers and writers go through Read and Write, which repeat the
 * system call until the whole range is done, so callers don't deal with short transfers. Reads use
 * pread directly, while writes and syncs go through the replaceable backend. Open must succeed
 * first: on a closed file the calls report failure through -1, false or nullopt.
 */
#include "platform/RandomAccessFile.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int16_t GetInt16LE(const char* p) {
  // Read as unsigned, since a plain char of 0x80 or more could sign-extend and spoil the upper
  // bits. Bytes FE FF give 0xFFFE, which becomes -2.
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<int16_t>(static_cast<uint16_t>(u[0] | (u[1] << 8)));
}
int32_t GetInt32LE(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  // Each byte is widened to 32 bits unsigned before its shift; as an int, a top byte of 0x80 or
  // more shifted by 24 would not fit.
  return static_cast<int32_t>(static_cast<uint32_t>(u[0]) | (static_cast<uint32_t>(u[1]) << 8) |
                              (static_cast<uint32_t>(u[2]) << 16) |
                              (static_cast<uint32_t>(u[3]) << 24));
}
void PutInt16LE(char* p, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<char>(u & 0xFF);
  p[1] = static_cast<char>(u >> 8);
}
void PutInt32LE(char* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

RandomAccessFile::~RandomAccessFile() {
  Close();
}

bool RandomAccessFile::Open(const QString& path, Mode mode, int recordLength) {
  // The former file goes first, so a failed Open leaves the object closed rather than on the old
  // file.
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
  case Mode::Read:
    flags |= O_RDONLY;
    break;
  case Mode::ReadWrite:
    flags |= O_RDWR | O_CREAT;
    break;
  case Mode::Create:
    flags |= O_RDWR | O_CREAT | O_TRUNC;
    break;
  }
  const QByteArray native = QFile::encodeName(path);
  int fd;
  // A signal can interrupt open before it finishes; that is no failure, so the call is repeated.
  do
    fd = ::open(native.constData(), flags, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st {};
  // A directory can be opened read-only without error, so it has to be turned away here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  // A length of zero or less falls back to one-byte records.
  recordLength_ = recordLength > 0 ? recordLength : 1;
  return true;
}

void RandomAccessFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting to -1 makes a second Close harmless and lets the other methods see that no file is
  // open.
  fd_ = -1;
}

int64_t RandomAccessFile::Length() const {
  if (fd_ < 0) return -1;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

int64_t RandomAccessFile::LinkCount() const {
  if (fd_ < 0) return -1;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_nlink);
}

// Returns the count read, which is short at the end of the file: 10 bytes asked at offset 95 of a
// 100-byte file give 5, and an offset past the end gives 0.
int64_t RandomAccessFile::Read(int64_t offset, char* buffer, int64_t bytes) const {
  if (fd_ < 0 || offset < 0 || bytes < 0) return -1;
  int64_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::pread(fd_, buffer + done, static_cast<size_t>(bytes - done), offset + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // An error after some bytes returns those bytes; -1 means nothing was read.
      return done > 0 ? done : -1;
    }
    if (n == 0) break; // end of file
    done += n;
  }
  return done;
}

std::optional<QByteArray> RandomAccessFile::ReadBytes(int64_t offset, int64_t bytes) const {
  if (bytes < 0 || fd_ < 0) return std::nullopt;
  const int64_t len = Length();
  // All or nothing: the range must lie inside the file before any buffer is allocated. Comparing
  // with len - offset avoids overflow in offset + bytes; with length 100 and offset 90, 20 bytes
  // fail because only 10 remain.
  if (offset < 0 || len < 0 || offset > len || bytes > len - offset) return std::nullopt;
  QByteArray out(static_cast<qsizetype>(bytes), '\0');
  if (Read(offset, out.data(), bytes) != bytes) return std::nullopt;
  return out;
}

std::optional<uint8_t> RandomAccessFile::ReadUInt8(int64_t offset) const {
  char b;
  if (Read(offset, &b, 1) != 1) return std::nullopt;
  return static_cast<uint8_t>(b);
}
std::optional<int16_t> RandomAccessFile::ReadInt16(int64_t offset) const {
  char b[2];
  if (Read(offset, b, 2) != 2) return std::nullopt;
  return GetInt16LE(b);
}
std::optional<int32_t> RandomAccessFile::ReadInt32(int64_t offset) const {
  char b[4];
  if (Read(offset, b, 4) != 4) return std::nullopt;
  return GetInt32LE(b);
}
std::optional<float> RandomAccessFile::ReadFloat(int64_t offset) const {
  const auto v = ReadInt32(offset);
  if (!v) return std::nullopt;
  float f;
  // Copies the bit pattern; a cast would convert the integer's value instead.
  std::memcpy(&f, &*v, 4);
  return f;
}
std::optional<QByteArray> RandomAccessFile::ReadRecord(int64_t recordNumber) const {
  // Record numbers start at 1.
  if (recordNumber < 1) return std::nullopt;
  return ReadBytes(RecordOffset(recordNumber), recordLength_);
}

// False can still leave a leading part of the data written, as earlier rounds of the loop are not
// undone.
bool RandomAccessFile::Write(int64_t offset, const char* data, int64_t bytes) {
  if (fd_ < 0 || offset < 0 || bytes < 0) return false;
  int64_t done = 0;
  while (done < bytes) {
    const int64_t n = files_->WriteAt(fd_, data + done, bytes - done, offset + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false; // nothing taken: never spin on it
    done += n;
  }
  return true;
}
bool RandomAccessFile::WriteUInt8(int64_t offset, uint8_t value) {
  const char b = static_cast<char>(value);
  return Write(offset, &b, 1);
}
bool RandomAccessFile::WriteInt16(int64_t offset, int16_t value) {
  char b[2];
  PutInt16LE(b, value);
  return Write(offset, b, 2);
}
bool RandomAccessFile::WriteInt32(int64_t offset, int32_t value) {
  char b[4];
  PutInt32LE(b, value);
  return Write(offset, b, 4);
}
bool RandomAccessFile::WriteFloat(int64_t offset, float value) {
  int32_t v;
  std::memcpy(&v, &value, 4);
  return WriteInt32(offset, v);
}
bool RandomAccessFile::WriteRecord(int64_t recordNumber, const QByteArray& data) {
  // Oversized data is refused, not cut, so it cannot run into the next record.
  if (recordNumber < 1 || data.size() > recordLength_) return false;
  QByteArray rec = data;
  // Pads with zero bytes to the full length: 5 bytes in an 8-byte record get 3 zeros, which also
  // overwrite what an older, longer record left there.
  rec.append(QByteArray(recordLength_ - rec.size(), '\0'));
  return WriteBytes(RecordOffset(recordNumber), rec);
}
bool RandomAccessFile::Append(const QByteArray& data) {
  const int64_t len = Length();
  return len >= 0 && WriteBytes(len, data);
}
bool RandomAccessFile::Resize(int64_t length) {
  // Growing the file fills the new part with zeros; shrinking drops the tail.
  return fd_ >= 0 && length >= 0 && ::ftruncate(fd_, length) == 0;
}
bool RandomAccessFile::Flush() {
  return fd_ >= 0 && files_->Sync(fd_) == 0;
}
