#pragma once
// Which shown controls of a window cut their text off: a one-line caption wider than the room
// its control gives it, wrapped lines taller than the control, a button's caption wider than
// its face, a check box or option button narrower than its indicator and caption. Each as
// its name and its text in quotes. Fonts are the test run's own, so this holds for the
// screens the tests show.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <string>
#include <vector>

// A caption as drawn: "&&" shows "&", a single "&" marks the mnemonic and is not drawn.
inline QString DrawnCaption(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

inline std::vector<std::string> CutTexts(const QWidget& window) {
  std::vector<std::string> cut;
  const auto judge = [&](const QWidget* w, const QString& text, int needed, int room) {
    if (needed > room)
      cut.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + '"');
  };
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&window) || l->text().isEmpty()) continue;
    if (l->wordWrap()) {
      judge(l, l->text(), l->heightForWidth(l->width()), l->height());
      continue;
    }
    const QFontMetrics fm(l->font());
    int room = l->contentsRect().width() - 2 * l->margin();
    if ((l->alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0)
      room -= l->indent() >= 0 ? l->indent()
                               : (l->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0);
    judge(l, l->text(), fm.horizontalAdvance(l->text()), room);
  }
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&window) || b->text().isEmpty()) continue;
    // A check box or an option button needs its indicator too, as its size hint says.
    if (qobject_cast<const QCheckBox*>(b) != nullptr ||
        qobject_cast<const QRadioButton*>(b) != nullptr) {
      judge(b, b->text(), b->sizeHint().width(), b->width());
      continue;
    }
    // A push button draws its caption inside its frame, with a margin a side.
    const QFontMetrics fm(b->font());
    judge(b, b->text(), fm.horizontalAdvance(DrawnCaption(b->text())) + 8, b->width());
  }
  return cut;
}
