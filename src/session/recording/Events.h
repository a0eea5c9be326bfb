#pragma once
// Events: the operator's Event button with its comment frame, the auto events of the aux
// inputs with their counter, and the events of the open trend segment, one 66-byte record per
// event stamped with the trend record count, which TrendFiles writes to its events file.
#include "link/ReceiverSlot.h"
#include "shared/TrendFormat.h"

#include <QString>
#include <cstdint>

class OneSecTick;
class Sound;
class StatusMessages;
class Timer;
class TrendFiles;
struct MonitorState;

// Light model of the monitor screen's comment frame FrameEvent ("Event Comment"): the screen
// binds its comment box, LabelEventNum and the frame's visibility to it, and writes what the
// operator types back into Comment.
struct EventFrameModel {
  static constexpr int CommentMaxLength = 60;
  bool Visible = false;
  QString Comment;       // the comment box
  QString LabelEventNum; // the event's number as it will be written
  bool CommentFocus = false;
  unsigned Revision = 0; // moves on every change

  void SetComment(const QString& text) {
    Comment = text.left(CommentMaxLength);
    ++Revision;
  }
};

// The auto-events dialog, which lives above this layer, as the events use it.
class AutoEventsDialogService {
public:
  virtual ~AutoEventsDialogService() = default;
  virtual bool Visible() const = 0;
  // Its count entry boxEntry(2) shows count.
  virtual void ShowCount(std::int16_t count) = 0;
  // Shows the dialog or brings it to the front, and sends the monitor screen behind it.
  virtual void ShowInFront() = 0;
};

class EventRecorder {
public:
  static constexpr int CountLimit = 9999;

  EventRecorder(MonitorState& state, const OneSecTick& tick, TrendFiles& files,
                StatusMessages& messages, Timer& timerMsg, Sound& sound);

  // The monitor screen's load: the alert sound's file. EventCount and the counter start
  // with the program and are kept across loads.
  void Load(const QString& programFolder);

  // A segment opens: its events count from 0. The recorder opens and closes the file.
  void BeginSegment() { SegmentEventCount = 0; }

  // MouseDown of cmdEvent ("Event"): the left button makes an operator event, another one
  // brings the auto-events dialog to the front (the error beep while there is none).
  void CmdEventMouseDown(bool leftButton);
  // Click of cmdEventSave ("Save").
  void CmdEventSaveClick();
  void NewEvent(bool withComment, const QString& text);
  // Writes the event whose comment frame is open.
  void SaveEvent();
  // One active edge of the auto-event input.
  void AutoEvent();
  void StartAutoEventMsg();
  void StopAutoEventMsg();

  int EventCount = 0;        // run-wide: event numbers go on across segments and restarts
  int SegmentEventCount = 0; // events of the open segment (written or waiting)
  EventRecord EventBuffer;
  std::int16_t AEcount = 0;
  bool AEheld = false;
  bool AEpastEnd = false;
  bool AEcountEditing = false; // the dialog's count entry is being edited
  QString AutoEventSoundFile;
  EventFrameModel FrameEvent;
  // Empty in a program without the dialog: the count is then shown nowhere.
  ReceiverSlot<AutoEventsDialogService> AutoEventsDialog{"auto-events dialog"};

private:
  void WriteEventBuffer();
  void ReleaseCounter();

  MonitorState& state_;
  const OneSecTick& tick_;
  TrendFiles& files_;
  StatusMessages& messages_;
  Timer& timerMsg_;
  Sound& sound_;
};
