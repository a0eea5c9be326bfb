#pragma once
// Every text a dialog shows, for comparing a whole form to the byte: its labels, buttons and
// frame titles as "objectName: text" (a nameless control has an empty name), sorted.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

inline QStringList FormTexts(const QWidget& form) {
  QStringList texts;
  const auto add = [&texts](const QObject* o, const QString& text) {
    texts << o->objectName() + QStringLiteral(": ") + text;
  };
  for (const QLabel* l : form.findChildren<QLabel*>())
    add(l, l->text());
  for (const QAbstractButton* b : form.findChildren<QAbstractButton*>())
    add(b, b->text());
  for (const QGroupBox* g : form.findChildren<QGroupBox*>())
    add(g, g->title());
  texts.sort();
  return texts;
}
