// The trend viewer: the disclaimer first (skipped when this revision was accepted before),
// then the main window, which asks for a trend segment as soon as it is on screen.
#include "platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "viewer/Viewer.h"
#include "viewer/Welcome.h"
#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The windows end the run themselves ("Exit", "Reject (Exit)", closing a window).
  app.setQuitOnLastWindowClosed(false);
  AppInfo info(ProgramId::Viewer);
  QtDialogs dialogs;
  QtTimerFactory timers;
  const QString revision = MakeRevisionText(info.Major(), info.Minor());
  const auto quit = [] { QCoreApplication::quit(); };

  std::unique_ptr<Viewer> viewer;
  const auto showViewer = [&] {
    viewer = std::make_unique<Viewer>(
        Viewer::Services{dialogs, timers, info.ProgramFolder(), revision, quit});
    viewer->Load();
    viewer->show();
  };
  Welcome welcome(info.ProgramFolder(), revision, showViewer, quit);
  if (!welcome.Load()) welcome.show();
  return app.exec();
}
