#pragma once
// The toolkit's dialogs behind the seam of platform/Dialogs.h, and the scripted ones of the
// tests.
#include "platform/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// A filter of description|patterns pairs ("Text (*.txt)|*.txt|All (*.*)|*.*") as the
// toolkit's file dialogs read it ("Text (*.txt);;All (*.*)"); any other filter as it is.
QString ToolkitFileFilter(const QString& filter);

// The toolkit's modal dialogs.
class QtDialogs : public Dialogs {
public:
  MsgResult MessageBox(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                       const QString& title) override;
  std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                  const QString& proposed) override;
  std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& r) override;
  std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& r) override;
  void Beep() override;
};
