/*
 * Shows the program's message, input and file requests as Qt modal dialogs and turns the answers
 * back into the program's own types. A call blocks its caller until the dialog closes, while
 * events go on being handled. A message box maps its buttons and icon on the way in and the
 * pressed button on the way out. The input and file dialogs answer with an empty optional when the
 * user cancels. Nothing is kept between calls.
 */
#include "platform/widgets/Dialogs.h"
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton first;
};
// Pairs the buttons to show with the one that becomes the default; YesNoCancel, for example,
// defaults to Yes. The return after the switch serves a value outside the enumerators with a plain
// Ok box.
ButtonSet Buttons(MsgButtons b) {
  using B = QMessageBox;
  switch (b) {
  case MsgButtons::Ok:
    return {B::Ok, B::Ok};
  case MsgButtons::OkCancel:
    return {B::Ok | B::Cancel, B::Ok};
  case MsgButtons::AbortRetryIgnore:
    return {B::Abort | B::Retry | B::Ignore, B::Abort};
  case MsgButtons::YesNoCancel:
    return {B::Yes | B::No | B::Cancel, B::Yes};
  case MsgButtons::YesNo:
    return {B::Yes | B::No, B::Yes};
  case MsgButtons::RetryCancel:
    return {B::Retry | B::Cancel, B::Retry};
  }
  return {B::Ok, B::Ok};
}
// Takes an int because that is what QMessageBox::exec returns. A value with no counterpart counts
// as Cancel.
MsgResult FromStandard(int b) {
  switch (b) {
  case QMessageBox::Ok:
    return MsgResult::Ok;
  case QMessageBox::Cancel:
    return MsgResult::Cancel;
  case QMessageBox::Abort:
    return MsgResult::Abort;
  case QMessageBox::Retry:
    return MsgResult::Retry;
  case QMessageBox::Ignore:
    return MsgResult::Ignore;
  case QMessageBox::Yes:
    return MsgResult::Yes;
  case QMessageBox::No:
    return MsgResult::No;
  default:
    return MsgResult::Cancel;
  }
}
QMessageBox::Icon ToIcon(MsgIcon i) {
  switch (i) {
  case MsgIcon::None:
    return QMessageBox::NoIcon;
  case MsgIcon::Critical:
    return QMessageBox::Critical;
  case MsgIcon::Question:
    return QMessageBox::Question;
  case MsgIcon::Exclamation:
    return QMessageBox::Warning;
  case MsgIcon::Information:
    return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}
// Folder "data" and file "a.txt" give "data/a.txt". With no file name the folder alone is passed,
// so the dialog opens there without proposing a name.
QString StartPath(const FileDialogRequest& r) {
  if (r.fileName.isEmpty()) return r.folder;
  return r.folder.isEmpty() ? r.fileName : r.folder + "/" + r.fileName;
}
} // namespace

MsgResult QtDialogs::MessageBox(QWidget* parent, const QString& text, MsgButtons buttons,
                                MsgIcon icon, const QString& title) {
  const ButtonSet set = Buttons(buttons);
  QMessageBox box(ToIcon(icon), title, text, set.buttons, parent);
  box.setDefaultButton(set.first);
  // Texts joined by a carriage return are two lines.
  box.setText(QString(text).replace("\r\n", "\n").replace('\r', '\n'));
  return FromStandard(box.exec());
}

std::optional<QString> QtDialogs::InputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& proposed) {
  // The flag tells a cancelled dialog from an accepted empty field: the first gives nullopt, the
  // second an empty string.
  bool ok = false;
  const QString s = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, proposed, &ok);
  if (!ok) return std::nullopt;
  return s;
}

// Parts at even positions are descriptions, the ones after them patterns. "Data|*.txt;*.csv"
// becomes "Data (*.txt *.csv)".
QString ToolkitFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Without complete pairs the text is taken to be in the toolkit's form already; this also keeps
  // parts[i + 1] in range.
  if (parts.size() < 2 || parts.size() % 2 != 0) return filter;
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString& description = parts[i];
    // The toolkit takes the patterns from the parentheses that end the description.
    const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString shown = QStringLiteral("(") + patterns + QStringLiteral(")");
    // "Text (*.txt)" already ends with its patterns and stays as it is, so they are not shown
    // twice.
    entries << (description.endsWith(shown) ? description : description + QLatin1Char(' ') + shown);
  }
  return entries.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const FileDialogRequest& r) {
  const QString s =
      QFileDialog::getOpenFileName(parent, r.title, StartPath(r), ToolkitFileFilter(r.filter));
  // Qt reports a cancelled file dialog as an empty string.
  if (s.isEmpty()) return std::nullopt;
  return s;
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, const FileDialogRequest& r) {
  // Qt's dialog asks by itself before an existing file is chosen, so the path returned may name
  // one.
  const QString s =
      QFileDialog::getSaveFileName(parent, r.title, StartPath(r), ToolkitFileFilter(r.filter));
  if (s.isEmpty()) return std::nullopt;
  return s;
}

void QtDialogs::Beep() {
  QApplication::beep();
}
