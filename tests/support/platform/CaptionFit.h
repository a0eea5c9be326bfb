#pragma once
// The texts of a window that its controls cut off: each shown label, button, check box and
// option button whose text is wider than the room the control gives it, as "name: text" with
// the pixels it needs and has.
// Word-wrapped labels and hidden controls are not judged.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <string>
#include <vector>

namespace captionfit {

// A caption as drawn: "&&" shows "&", a single "&" marks the mnemonic and is not drawn.
inline QString Drawn(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

inline std::vector<std::string> ClippedTexts(const QWidget& window) {
  std::vector<std::string> clipped;
  const auto judge = [&](const QWidget* w, const QString& text, int needed, int room) {
    if (!text.isEmpty() && needed > room)
      clipped.push_back(w->objectName().toStdString() + ": " + text.toStdString() + " (needs " +
                        std::to_string(needed) + " px, has " + std::to_string(room) + ")");
  };
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&window) || l->wordWrap() || l->text().isEmpty()) continue;
    const QFontMetrics fm(l->font());
    int room = l->contentsRect().width() - 2 * l->margin();
    const bool leftOrRight = (l->alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0;
    if (leftOrRight) {
      const int indent =
          l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0);
      room -= indent;
    }
    judge(l, l->text(), fm.horizontalAdvance(l->text()), room);
  }
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&window) || b->text().isEmpty()) continue;
    // A check box or an option button needs its indicator too, as its size hint says.
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
      judge(b, b->text(), b->sizeHint().width(), b->width());
      continue;
    }
    const QFontMetrics fm(b->font());
    // A push button draws its caption inside its frame, two pixels a side.
    judge(b, b->text(), fm.horizontalAdvance(Drawn(b->text())), b->width() - 4);
  }
  return clipped;
}

} // namespace captionfit
