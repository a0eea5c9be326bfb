#pragma once
// The folder a seed writer is given as its one argument.
#include <QDir>
#include <cstdio>
#include <optional>

inline std::optional<QDir> SeedFolder(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return std::nullopt;
  }
  return QDir(QString::fromLocal8Bit(argv[1]));
}
