// The trend viewer Kestrane.
#include "viewer/Program.h"
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return RunKestrane();
}
