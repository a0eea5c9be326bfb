#include "platform/FileBackend.h"

#include <unistd.h>

namespace {

class PosixFiles : public FileBackend {
public:
  int64_t WriteAt(int fd, const char* data, int64_t bytes, int64_t offset) override {
    return ::pwrite(fd, data, static_cast<size_t>(bytes), offset);
  }
  int Sync(int fd) override { return ::fdatasync(fd); }
};

} // namespace

FileBackend& PosixFileBackend() {
  static PosixFiles files;
  return files;
}
