#pragma once
// Which shown controls of a window cut their text off: a one-line caption wider than its
// control, wrapped lines taller than it, a button's caption wider than its face. Fonts are
// the test run's own, so this holds for the screens the tests show.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

inline std::vector<std::string> CutTexts(const QWidget& window) {
  std::vector<std::string> cut;
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&window) || l->text().isEmpty()) continue;
    const bool fits =
        l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                      : l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
    if (!fits) cut.push_back(l->objectName().toStdString() + " \"" + l->text().toStdString() + '"');
  }
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&window) || b->text().isEmpty()) continue;
    // A push button's hint has a minimum width of its own; its caption and a margin must fit.
    const int needed = qobject_cast<const QPushButton*>(b) != nullptr
                           ? b->fontMetrics().horizontalAdvance(b->text()) + 8
                           : b->sizeHint().width();
    if (needed > b->width())
      cut.push_back(b->objectName().toStdString() + " \"" + b->text().toStdString() + '"');
  }
  return cut;
}
