#pragma once
// Message boxes, input boxes and file dialogs behind one seam: production shows the
// toolkit's dialogs, tests answer them and see what was asked. The seam needs no widget, so
// the layers without widgets can ask too.
#include <QString>
#include <optional>

class QWidget;

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
  QString title;
  QString folder;   // initial folder
  QString fileName; // proposed name
  QString filter;   // e.g. "Trend files (*.trd)", or pairs "Text (*.txt)|*.txt|All Files (*.*)|*.*"
};

class Dialogs {
public:
  virtual ~Dialogs() = default;
  virtual MsgResult MessageBox(QWidget* parent, const QString& text, MsgButtons buttons,
                               MsgIcon icon, const QString& title) = 0;
  // nullopt when cancelled.
  virtual std::optional<QString> InputBox(QWidget* parent, const QString& prompt,
                                          const QString& title, const QString& proposed) = 0;
  // The chosen path, or nullopt when cancelled.
  virtual std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& r) = 0;
  virtual std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& r) = 0;
  // The system's default beep.
  virtual void Beep() = 0;
};
