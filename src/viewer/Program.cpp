/*
 * Builds the services both windows are given, shows the welcome window unless its Load returns
 * true, and runs the event loop; the main window is created only when showViewer is called.
 */
#include "viewer/Program.h"
#include "platform/AppInfo.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "viewer/Viewer.h"
#include "viewer/Welcome.h"
#include <QApplication>
#include <memory>

int RunKestrane() {
  // The windows end the run themselves ("Exit", "Reject (Exit)", closing a window).
  QApplication::setQuitOnLastWindowClosed(false);
  AppInfo info(ProgramId::Viewer);
  QtDialogs dialogs;
  QtTimerFactory timers;
  const QString revision = MakeRevisionText(info.Major(), info.Minor());
  const auto quit = [] { QCoreApplication::quit(); };

  // Declared after info, dialogs and timers, so it is destroyed before them.
  std::unique_ptr<Viewer> viewer;
  const auto showViewer = [&] {
    viewer = std::make_unique<Viewer>(
        Viewer::Services{dialogs, timers, info.ProgramFolder(), revision, quit});
    viewer->Load();
    viewer->show();
  };
  Welcome welcome(info.ProgramFolder(), revision, showViewer, quit);
  if (!welcome.Load()) welcome.show();
  return QApplication::exec();
}
