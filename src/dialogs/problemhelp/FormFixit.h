#pragma once
// The problem help window "How to Fix a Problem": five lines saying what failed and how to
// fix it, replaced by "IT'S OK NOW" when the condition clears. One message is on show at a
// time; the rules of FixitLogic decide which report may replace it.
#include "link/Services.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class Sound;
struct MonitorState;

// What the logic writes to the window and reaches beyond it.
class FixitControls {
public:
  virtual ~FixitControls() = default;
  virtual void SetLine(int line, const QString& text) = 0;
  virtual void SetCaption(const QString& caption) = 0;
  virtual void SetButton(const QString& caption, bool visible) = 0;
  virtual void SetButtonCaption(const QString& caption) = 0;
  virtual void SetNoteVisible(bool visible) = 0;
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  virtual bool WindowVisible() const = 0;
  virtual void BringWindowToFront() = 0;
  virtual void ErrorBeep() = 0;
  // The monitor screen takes input or not.
  virtual void SetMonitorEnabled(bool enabled) = 0;
  virtual void EndProgram() = 0;
};

// The window's rules without a window.
class FixitLogic {
public:
  static constexpr int kLines = 5;
  static constexpr const char* kHowToFix = "How to Fix a Problem";
  static constexpr const char* kUserHelp = "KOV User Help Message";
  static constexpr const char* kOkNow = "     IT'S OK NOW - Click 'Close'";

  explicit FixitLogic(FixitControls& controls) : controls_(controls) {}

  void Fixit(std::int16_t item);
  void BlockFixit();
  void cmdCloseFixit_Click();
  void LabelFixit_DblClick();

  std::int16_t CurrentCode() const { return current_; }
  bool Blocked() const { return blocked_; }

private:
  void ShowMessage(int code);
  void Finish(std::int16_t item);
  void UserHelpCaption(bool on);

  FixitControls& controls_;
  std::int16_t current_ = 0;
  std::int16_t saved_ = 0;
  bool blocked_ = false;
  bool userHelpCaption_ = false;
  bool linkOverridden_ = false;
  bool ecgOverridden_ = false;
  bool optionsOverridden_ = false;
};

// The window: orange, fixed, without a close box, so that only its button or a double click
// on a line takes it away; hidden, never unloaded, until the program ends.
class FormFixit : public QWidget, public ProblemHelp, private FixitControls {
public:
  // monitorScreen: disabled while the port failure is on show; endProgram: what Close on
  // that message does.
  FormFixit(const MonitorState& state, Sound& sound, QWidget& monitorScreen,
            std::function<void()> endProgram);
  ~FormFixit() override;

  void Fixit(std::int16_t item) override { logic_.Fixit(item); }
  void BlockFixit() override { logic_.BlockFixit(); }
  const FixitLogic& Logic() const { return logic_; }

  std::array<QLabel*, FixitLogic::kLines> LabelFixit{};
  QLabel* LabelOverrideMsg = nullptr;
  QPushButton* cmdCloseFixit = nullptr;

protected:
  // Only the button or a double click take the window away, not the window manager.
  void closeEvent(QCloseEvent* event) override;

private:
  void SetLine(int line, const QString& text) override;
  void SetCaption(const QString& caption) override;
  void SetButton(const QString& caption, bool visible) override;
  void SetButtonCaption(const QString& caption) override;
  void SetNoteVisible(bool visible) override;
  void ShowWindow() override;
  void HideWindow() override;
  bool WindowVisible() const override;
  void BringWindowToFront() override;
  void ErrorBeep() override;
  void SetMonitorEnabled(bool enabled) override;
  void EndProgram() override;

  const MonitorState& state_;
  Sound& sound_;
  QWidget& monitorScreen_;
  std::function<void()> endProgram_;
  FixitLogic logic_;
};
