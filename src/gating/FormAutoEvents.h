#pragma once
// Auto events: every active edge of one auxiliary input writes an event, numbered when the
// counter is on by a count that runs from a start count towards an end count. The counting and
// the writing are the events' (EventRecorder); the dialog edits their settings, shows and sets
// the current count and keeps the derived counter values consistent. No command is sent.
#include "gating/DetectionForm.h"
#include "platform/EntryScheme.h"
#include "session/recording/Events.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class Sound;
struct MonitorState;

// What the logic writes to the dialog. None of these writes runs a handler of the dialog's own.
class AutoEventsControls {
public:
  enum Check { Enabled, Counter, Audible };
  enum Options { Source, Edge, AfterEnd };
  virtual ~AutoEventsControls() = default;
  virtual void ShowCheck(Check check, bool checked) = 0;
  virtual void SelectOption(Options options, int k) = 0;
  virtual void ShowBox(int box, const QString& text) = 0;
  // The count box turns light yellow when it takes the focus.
  virtual void ShowCountBoxFocused() = 0;
};

// The dialog without a window, over the auto-event settings and the events' counter.
class AutoEventsLogic {
public:
  static constexpr int kBoxes = 3;
  static constexpr int kCountBox = 2;

  AutoEventsLogic(MonitorState& state, EventRecorder& events, AutoEventsControls& controls);

  // The opening: every control from the settings, the message raised when both the auto
  // events and the counter are on.
  void Load();
  void EnabledChecked(bool checked);
  void CounterChecked(bool checked);
  void AudibleChecked(bool checked);
  void OptionChosen(AutoEventsControls::Options options, int k);

  EntryResult Apply(int box, const QString& typed);
  QString Shown(int box) const;
  // The count box: in it, a counted edge leaves its text alone.
  void CountFocusIn();
  void CountFocusOut();
  void CountEditStarted();
  // A counted edge while the dialog is visible and the count box is not being edited.
  void ShowCount(std::int16_t count);

private:
  void Derive();

  MonitorState& state_;
  EventRecorder& events_;
  AutoEventsControls& controls_;
};

class FormAutoEvents : public DetectionForm,
                       public AutoEventsDialogService,
                       private AutoEventsControls {
public:
  // sendBack sends the monitor screen behind the dialog.
  FormAutoEvents(MonitorState& state, EventRecorder& events, Sound& sound,
                 std::function<void()> sendBack);
  ~FormAutoEvents() override;

  // AutoEventsDialogService
  bool Visible() const override;
  void ShowCount(std::int16_t count) override;
  void ShowInFront() override;

  bool Loaded() const { return loaded_; }

  QCheckBox* CheckAutoEventEnable = nullptr;
  std::array<QRadioButton*, 2> OptionAEsource{};
  std::array<QRadioButton*, 2> OptionAEedge{};
  QCheckBox* CheckAEctrEnable = nullptr;
  std::array<QLineEdit*, AutoEventsLogic::kBoxes> boxEntry{};
  std::array<QRadioButton*, 3> OptionAEctr{};
  QCheckBox* CheckAEaudible = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build();
  void Connect();
  void ShowCheck(Check check, bool checked) override;
  void SelectOption(Options options, int k) override;
  void ShowBox(int box, const QString& text) override;
  void ShowCountBoxFocused() override;

  EventRecorder& events_;
  std::function<void()> sendBack_;
  AutoEventsLogic logic_;
};
