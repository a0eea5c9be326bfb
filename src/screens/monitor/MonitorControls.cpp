/*
 * Forwards mouse wiring to the screen's control registry, and makes labels and buttons that are
 * registered as they are built, so that a control made here can be found by name afterwards.
 */
#include "screens/monitor/MonitorControls.h"

#include <QLabel>
#include <QPushButton>

void MonitorControls::OnPress(const QString& name, std::function<void(int button)> action) const {
  Controls().OnPress(name, std::move(action));
}

void MonitorControls::OnClick(const QString& name, std::function<void()> action) const {
  Controls().OnClick(name, std::move(action));
}

void MonitorControls::OnDoubleClick(const QString& name, std::function<void()> action) const {
  Controls().OnDoubleClick(name, std::move(action));
}

QLabel* MonitorControls::MakeLabel(QWidget* parent, const QString& name, int left, int top,
                                   int width, int height, const QString& caption) {
  // The leading :: selects the free function; without it the name would resolve to this member,
  // which would call itself without end.
  QLabel* label = ::MakeLabel(parent, name, left, top, width, height, caption);
  label->setAutoFillBackground(true);
  return Controls().Add(label);
}

QPushButton* MonitorControls::MakeButton(QWidget* parent, const QString& name, int left, int top,
                                         int width, int height, const QString& caption) {
  return Controls().Add(::MakeButton(parent, name, left, top, width, height, caption));
}
