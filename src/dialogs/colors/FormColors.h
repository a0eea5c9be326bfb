#pragma once
// The colour dialog "Color Setup": a colour mixed from red, green and blue or picked from the
// fixed and the user palette, read from any of nine screen elements and applied to one of
// them. Applying writes the element's colour setting and runs the screen's colour applier,
// which repaints at once; the settings become part of the setup when it is captured.
#include "screens/monitor/DialogSlots.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class ScreenHandlers;
struct MonitorState;

// What the logic writes to the dialog.
class ColorsControls {
public:
  virtual ~ColorsControls() = default;
  // The numbers T, R, G, B, the preview and the level bars.
  virtual void ShowLevels(int total, int red, int green, int blue, std::int32_t colour) = 0;
  // The bars' positions; the logic ignores the changes this causes.
  virtual void SetScrollBars(int total, int red, int green, int blue) = 0;
  virtual void ShowUserBox(int index, std::int32_t colour) = 0;
};

// The mixer and the targets without a window.
class ColorsLogic {
public:
  static constexpr int kTargets = 9;
  static constexpr int kBoxes = 30;
  static constexpr std::int32_t kGrey = 0x808080;
  static const std::array<std::int32_t, kBoxes> QuickPicks;

  // screen: the screen's colour appliers, looked up when Set first runs, since the monitor
  // screen's installer keeps them; foreColour: the fore colour of the trace window that Get
  // reads for targets 1 to 5.
  ColorsLogic(MonitorState& state, std::function<ScreenHandlers&()> screen,
              ColorsControls& controls, std::function<std::int32_t(int target)> foreColour);

  // The window's load: the user palette from UserColors, then grey.
  void Load();
  void TakeColour(std::int32_t colour);
  // A bar moved: 0 the total, 1..3 red, green, blue; value its new position.
  void ScrollChanged(int index, int value);
  void ColorBoxClick(int index);
  // button: 1 left, any other value stores.
  void ColorBoxUserMouseDown(int index, int button);
  void CommandGetColorClick(int target);
  void CommandSetColorClick(int target);

  std::int32_t Current() const { return current_; }
  int Total() const { return total_; }
  int Red() const { return red_; }
  int Green() const { return green_; }
  int Blue() const { return blue_; }

private:
  void Split();
  void Ratios();
  void ShowLevels();
  void SetScrollBars();

  MonitorState& state_;
  std::function<ScreenHandlers&()> screen_;
  ColorsControls& controls_;
  std::function<std::int32_t(int)> foreColour_;
  std::int32_t current_ = kGrey;
  int red_ = 128, green_ = 128, blue_ = 128, total_ = 384;
  float r_ = 1.0f / 3, g_ = 1.0f / 3, b_ = 1.0f / 3;
  // Set while the dialog moves its own bars.
  bool settingBars_ = false;
  // The user boxes as shown; UserColors follows each store.
  std::array<std::int32_t, kBoxes> userBoxes_{};
};

class FormColors : public QWidget, public ColorsDialog, private ColorsControls {
public:
  FormColors(MonitorState& state, std::function<ScreenHandlers&()> screen,
             std::function<std::int32_t(int target)> foreColour, QWidget* parent = nullptr);
  ~FormColors() override;

  bool Visible() const override { return isVisible(); }
  // Loads when shown after being closed (or never shown).
  void Show() override;
  void BringToFront() override;
  const ColorsLogic& Logic() const { return logic_; }

  QLabel* ColorBoxOut = nullptr;
  std::array<QScrollBar*, 4> VScrollColor{};
  std::array<QFrame*, 4> BoxColor{};
  std::array<QFrame*, 4> BoxColorLevel{};
  std::array<QLabel*, 4> LabelColor{};
  std::array<QLabel*, ColorsLogic::kBoxes> ColorBox{};
  std::array<QLabel*, ColorsLogic::kBoxes> ColorBoxUser{};
  std::array<QPushButton*, ColorsLogic::kTargets> CommandGetColor{};
  std::array<QPushButton*, ColorsLogic::kTargets> CommandSetColor{};

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void ShowLevels(int total, int red, int green, int blue, std::int32_t colour) override;
  void SetScrollBars(int total, int red, int green, int blue) override;
  void ShowUserBox(int index, std::int32_t colour) override;

  MonitorState& state_;
  ColorsLogic logic_;
  bool loaded_ = false;
};
