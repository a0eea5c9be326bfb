#pragma once
// The features' installers, in the order the program calls them.
#include <span>

class MonitorParts;

struct Installer {
  const char* Feature;
  void (*Install)(MonitorParts& parts);
};

// Every installer of the monitor program: the only place where features are plugged in.
std::span<const Installer> Installers();
