#pragma once
// Where RandomAccessFile's writes go down to the disk: the system's calls, or a test's double
// that refuses them as a full disk does (tests/support/platform/RefusingFiles).
#include <cstdint>

class FileBackend {
public:
  virtual ~FileBackend() = default;
  // As pwrite: the bytes written, or -1 with errno set.
  virtual int64_t WriteAt(int fd, const char* data, int64_t bytes, int64_t offset) = 0;
  // As fdatasync: 0, or -1 with errno set.
  virtual int Sync(int fd) = 0;
};

// pwrite and fdatasync; one object for the whole program.
FileBackend& PosixFileBackend();
