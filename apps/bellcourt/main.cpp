// The monitor program: the application and the program object, which starts on the launch
// screen.
#include "session/MonitorProgram.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MonitorProgram program;
  program.Start();
  return app.exec();
}
