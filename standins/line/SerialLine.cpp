/*
 * Opens a raw, non-blocking serial line, either a new pseudo-terminal or a given device, and
 * closes it again. Both branches fill a local SerialLine that reaches the caller only on success.
 * The caller then owns the descriptors until CloseSerialLine.
 */
#include "standins/line/SerialLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace standin {
namespace {

void MakeRaw(int fd, speed_t speed) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return; // not a terminal: nothing to set
  cfmakeraw(&t);
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  tcsetattr(fd, TCSANOW, &t);
}

} // namespace

bool OpenSerialLine(const std::string& devicePath, speed_t speed, SerialLine& line,
                    std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  SerialLine opened;
  if (devicePath.empty()) {
    termios t{};
    cfmakeraw(&t);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    if (openpty(&opened.MasterFd, &opened.SlaveFd, nullptr, &t, nullptr) != 0)
      return fail("openpty");
    char name[256] = {};
    if (ptsname_r(opened.MasterFd, name, sizeof name) != 0) {
      // close may change errno, which fail turns into the message, so the ptsname_r error is kept
      // across both calls.
      const int saved = errno;
      close(opened.MasterFd);
      close(opened.SlaveFd);
      errno = saved;
      return fail("ptsname");
    }
    MakeRaw(opened.SlaveFd, speed);
    opened.Path = name;
  } else {
    opened.MasterFd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (opened.MasterFd < 0) return fail(devicePath);
    MakeRaw(opened.MasterFd, speed);
    opened.Path = devicePath;
  }
  // openpty leaves the master blocking; a device got the flag from open.
  fcntl(opened.MasterFd, F_SETFL, fcntl(opened.MasterFd, F_GETFL) | O_NONBLOCK);
  line = opened;
  return true;
}

void CloseSerialLine(int& masterFd, int& slaveFd) {
  if (masterFd >= 0) close(masterFd);
  if (slaveFd >= 0) close(slaveFd);
  // With both at -1 a second call closes nothing, not even a descriptor number reused since.
  masterFd = slaveFd = -1;
}

} // namespace standin
