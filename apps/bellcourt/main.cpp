// The monitor program: the application and the program object, which starts on the disclaimer.
#include "program/MonitorProgram.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MonitorProgram program;
  if (!program.Start()) return 0;
  return app.exec();
}
