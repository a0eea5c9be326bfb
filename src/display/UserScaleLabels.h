#pragma once
// The scale labels at the left of the user BP3 and user resp windows: a left press moves the
// label's value up by the channel's range step, a right press down; a refused move beeps and
// leaves the range. The user BP3 labels may step one step past their limits (the picture's
// scale follows the two labels), the user resp labels stop at theirs. While the display is
// frozen they do nothing; in stopped playback the moved window's sweep is drawn again.
class DisplayDriver;
class FrameRing;
class Sound;
struct MonitorState;

class UserScaleLabels {
public:
  UserScaleLabels(MonitorState& state, DisplayDriver& driver, FrameRing& ring, Sound& sound);

  // button: left 1, right 2; any other press does nothing.
  void LabelUserBP3TopPress(int button);
  void LabelUserBP3BottomPress(int button);
  void LabelUserRespTopPress(int button);
  void LabelUserRespBottomPress(int button);

private:
  enum class Label { BP3Top, BP3Bottom, RespTop, RespBottom };
  void Press(Label label, int button);
  // Each returns false for a refused move.
  bool MoveBP3(bool top, bool up);
  bool MoveResp(bool top, bool up);

  MonitorState& state_;
  DisplayDriver& driver_;
  FrameRing& ring_;
  Sound& sound_;
};
