#pragma once
// The output text file: the marked range of the loaded segment, per second or per interval,
// with the chosen columns, as code-page bytes. Logic apart from the window: the window
// gives it the path and hooks for progress and for letting its events run.
#include "viewer/ViewerState.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The value written for raw value v of a trend of the given kind (v is not the missing -1).
QByteArray OutputValueText(int kind, int v, bool celsius);

struct OutputHooks {
  // LabelOutputProgress(0..3): the header line written, or the text for one switched off.
  std::function<void(int index, const QString& text)> ShowHeader;
  // A progress check found ProgressDue: LabelOutputProgress(4) and the bar up to sample.
  std::function<void(const QByteArray& line, int sample)> ShowProgress;
  // Lets the window handle pending events ("Cancel", Timer2).
  std::function<void()> ProcessEvents;
};

class OutputWriter {
public:
  // WriteFailed: the disk refused a write part way; nothing further is formatted and the
  // partial file is deleted.
  enum class Result { Done, Cancelled, CreateFailed, WriteFailed };
  enum class State { Idle, Writing, Done };

  explicit OutputWriter(const ViewerState& state) : state_(state) {}

  // Writes the file at path (replacing one that exists). The state must not change while
  // it writes; the window disables every other command meanwhile.
  Result Write(const QString& path, const OutputHooks& hooks = {});

  // Timer2's tick.
  void SetProgressDue() { progressDue_ = true; }
  // "Cancel": the writer stops after the line it is on, closes and deletes the file.
  void Cancel() { cancelRequested_ = true; }
  State CurrentState() const { return phase_; }
  // Back to idle when the progress frame is closed.
  void Reset() { phase_ = State::Idle; }

  static QString CouldNotCreateMessage(const QString& path) {
    return QStringLiteral("Could not create ") + path;
  }
  static QString CouldNotWriteMessage(const QString& path) {
    return QStringLiteral("Could not write ") + path;
  }
  static constexpr char DoneText[] = "DONE !";

private:
  const ViewerState& state_;
  State phase_ = State::Idle;
  bool progressDue_ = false;
  bool cancelRequested_ = false;
};
