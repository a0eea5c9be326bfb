#pragma once
// A vertical scroll bar whose maximum is at the top: moving it up, by its arrows, its trough,
// its handle, the keys or the wheel, raises the value. value() is the value shown, as the
// dialog reads it.
#include <QScrollBar>

class UpwardScrollBar : public QScrollBar {
public:
  explicit UpwardScrollBar(QWidget* parent = nullptr);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // The toolkit steps toward the minimum at the top arrow; the mouse's steps are turned round
  // while a press lasts (its repeats too). Steps asked by the program keep their sense.
  void TurnRound(int action);
  bool pressed_ = false;
};
