// Seed corpus of the setup target: setup files as the viewer's writer leaves them, the
// default and a changed one, and the changed one cut short twice (past and before the
// shortest file the reader takes).
#include "viewer/ViewerSetup.h"

#include "fuzz/viewer/SeedFolder.h"

#include <QFile>
#include <algorithm>

int main(int argc, char** argv) {
  const std::optional<QDir> folder = SeedFolder(argc, argv);
  if (!folder) return 2;
  const QDir& dir = *folder;
  ViewerSetup s;
  LoadDefaultSetup(s);
  bool ok = WriteSetupFile(dir.filePath(QStringLiteral("default")), s);

  s.SetupDescription = "Ward 3, second run";
  s.ColumnDelimiter = ";";
  s.LineEnd = "\n";
  s.BadDataText = "--";
  s.HeaderLineFlags = {true, false, true, false};
  s.ShowCelsius = false;
  std::reverse(s.TrendAtPosition.begin() + 1, s.TrendAtPosition.end());
  s.SecondsPerLine = 10;
  s.TrendsPerLine = 30;
  s.TimeColumnMode = 2;
  for (int k = 0; k < TrendCount; k += 3)
    s.UseMaxMin[k] = !s.UseMaxMin[k];
  s.ScaleTopRaw[5] = 1234;
  s.ScaleBottomRaw[5] = -50;
  const QString changed = dir.filePath(QStringLiteral("changed"));
  ok = ok && WriteSetupFile(changed, s);
  for (int bytes : {420, 150}) {
    const QString cut = dir.filePath(QStringLiteral("cut-%1").arg(bytes));
    ok = ok && QFile::copy(changed, cut) && QFile::resize(cut, bytes);
  }
  return ok ? 0 : 1;
}
