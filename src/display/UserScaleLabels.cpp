/*
 * Turns presses on four scale labels into moves of a window's top or bottom value. The four
 * handlers meet in Press, which filters the press, picks the channel's move and beeps when it
 * returns false. The channels keep their range in different places: the BP3 labels' own text is
 * the current value, while the resp range lives in the settings and the driver is told when it
 * changes. In stopped playback the ring is refreshed last, after the move, so that the sweep uses
 * the new scale.
 */
#include "display/UserScaleLabels.h"

#include "display/DisplayDriver.h"
#include "display/FrameRing.h"
#include "platform/Sound.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

std::int16_t To16(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

} // namespace

UserScaleLabels::UserScaleLabels(MonitorState& state, DisplayDriver& driver, FrameRing& ring,
                                 Sound& sound)
    : state_(state), driver_(driver), ring_(ring), sound_(sound) {}

void UserScaleLabels::LabelUserBP3TopPress(int button) {
  Press(Label::BP3Top, button);
}
void UserScaleLabels::LabelUserBP3BottomPress(int button) {
  Press(Label::BP3Bottom, button);
}
void UserScaleLabels::LabelUserRespTopPress(int button) {
  Press(Label::RespTop, button);
}
void UserScaleLabels::LabelUserRespBottomPress(int button) {
  Press(Label::RespBottom, button);
}

void UserScaleLabels::Press(Label label, int button) {
  const SessionValues& session = state_.session;
  if (session.DisplayFrozen || (button != kLeft && button != kRight)) return;
  const bool up = button == kLeft;
  const bool bp3 = label == Label::BP3Top || label == Label::BP3Bottom;
  const bool top = label == Label::BP3Top || label == Label::RespTop;
  const bool moved = bp3 ? MoveBP3(top, up) : MoveResp(top, up);
  if (!moved) sound_.Play(session.ErrBeepFile);
  // A stopped replay shows the stored sweep on the new scale.
  if (session.RetrocamMode && !session.MonitorRunning) {
    if (bp3)
      ring_.CardioRefresh();
    else
      ring_.RespRefresh();
  }
}

bool UserScaleLabels::MoveBP3(bool top, bool up) {
  const Settings& s = state_.settings;
  UserPressureWindow& w = driver_.UserBP3;
  // The range is read back from the labels, so their text has to stay a plain integer; toInt gives
  // 0 for anything else.
  int t = w.LabelUserBP3Top.Text.trimmed().toInt();
  int b = w.LabelUserBP3Bottom.Text.trimmed().toInt();
  const int step = s.UserBP3Step;
  if (top && up) {
    // The limit is tested before the step is added: with limit 200 and step 50, a top of 200 still
    // goes to 250 and the next press is refused.
    if (t > s.UserBP3TopLimit) return false;
    t += step;
  } else if (top) {
    // The range may not close: with top 100, bottom 50 and step 50 the two would meet, so the
    // press is refused.
    if (b >= t - step) return false;
    t -= step;
  } else if (up) {
    if (b + step >= t) return false;
    b += step;
  } else {
    if (b < s.UserBP3BottomLimit) return false;
    b -= step;
  }
  // The displayed range stays a 16-bit one.
  if (t != To16(t) || b != To16(b)) return false;
  w.LabelUserBP3Top.SetText(QString::number(t));
  w.LabelUserBP3Bottom.SetText(QString::number(b));
  if (w.UserBP3Screen) {
    w.UserBP3Screen->SetScaleTop(t);
    w.UserBP3Screen->SetScaleHeight(b - t);
  }
  return true;
}

bool UserScaleLabels::MoveResp(bool top, bool up) {
  Settings& s = state_.settings;
  const std::int32_t step = s.UserRespStep;
  const std::int32_t t = s.UserRespTop;
  const std::int32_t b = s.UserRespBottom;
  bool moved = true;
  if (top && up) {
    if (t < s.UserRespTopLimit) {
      // The last step is shortened to fit: top 180, step 50 and limit 200 give 200.
      s.UserRespTop = To16(std::min<std::int32_t>(t + step, s.UserRespTopLimit));
    } else {
      moved = false;
      s.UserRespTop = std::min(s.UserRespTop, s.UserRespTopLimit);
    }
  } else if (top) {
    moved = b < t - step;
    if (moved) s.UserRespTop = To16(t - step);
  } else if (up) {
    moved = b + step < t;
    if (moved) s.UserRespBottom = To16(b + step);
  } else {
    if (b > s.UserRespBottomLimit) {
      s.UserRespBottom = To16(std::max<std::int32_t>(b - step, s.UserRespBottomLimit));
    } else {
      moved = false;
      s.UserRespBottom = std::max(s.UserRespBottom, s.UserRespBottomLimit);
    }
  }
  // Compares with the values before the press instead of testing moved, because a refused press
  // can still have pulled a value back onto its limit.
  if (s.UserRespTop != t || s.UserRespBottom != b) driver_.UserResp.SetUserRespScale();
  return moved;
}
