// The monitor program: the application and the program object, which starts on the disclaimer.
#include "program/MonitorProgram.h"

#include <QApplication>
#include <iostream>
#include <memory>
#include <stdexcept>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::unique_ptr<MonitorProgram> program;
  try {
    program = std::make_unique<MonitorProgram>();
  } catch (const std::logic_error& e) {
    // A part left out of the installers: the program refuses to start and names it.
    std::cerr << "Bellcourt cannot start: " << e.what() << std::endl;
    return 1;
  }
  if (!program->Start()) return 0;
  return app.exec();
}
