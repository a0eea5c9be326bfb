#pragma once
// The hardware's end of a serial line, as both stand-ins open it: a new pseudo-terminal whose
// slave side this end keeps open too, so that the PC may open and close it at will, or a
// device given by path. Raw, at the hardware's speed, reads never block.
#include <string>
#include <termios.h>

namespace standin {

struct SerialLine {
  int MasterFd = -1; // the end the stand-in reads and writes
  int SlaveFd = -1;  // held open on a pseudo-terminal; -1 for a device
  std::string Path;  // what the PC opens
};

// False with *error as "what: reason" when the line cannot be had; nothing is left open.
bool OpenSerialLine(const std::string& devicePath, speed_t speed, SerialLine& line,
                    std::string* error);

// Closes both ends that are open and marks them closed.
void CloseSerialLine(int& masterFd, int& slaveFd);

} // namespace standin
