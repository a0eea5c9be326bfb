/*
 * Routes presses and clicks on named labels to ScaleHandlers, and builds two hidden frames of
 * check boxes that a double click on a sweep strip opens. Opening a frame asks the handlers for
 * rows and copies them into the boxes; accepting sends the boxes' states back as one vector, so
 * the position of a box is what ties it to its source. The handlers keep pointers and references
 * to the form, the scale object and the screen object, which must therefore live as long as the
 * form can raise events.
 */
#include "screens/monitor/ScaleWiring.h"

#include "display/MonitorScreenHandlers.h"
#include "display/ScaleHandlers.h"
#include "platform/widgets/Controls.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <functional>
#include <vector>

using namespace Form3Names;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kRowTwips = 300;
constexpr int kFrameWidthTwips = 4200;

// A left click or double click on a strip frame itself: the presses on its labels and its
// picture reach the frame too once those ignore them, and they are no click of the frame.
void OnStripClick(Form3& form, QLatin1String frame, std::function<void()> action) {
  form.OnClick(frame, std::move(action));
}
void OnStripDoubleClick(Form3& form, QLatin1String frame, std::function<void()> action) {
  form.OnDoubleClick(frame, std::move(action));
}

// One enable frame: a check box per selectable source and the two closing buttons. Rows
// fill the boxes when the frame opens; accept takes the boxes' states.
struct EnableFrame {
  // The struct holds plain pointers and is copied into each handler below, so every copy means the
  // same widgets.
  QGroupBox* Frame = nullptr;
  std::vector<QCheckBox*> Boxes;
};

EnableFrame BuildEnableFrame(Form3& form, QLatin1String frameName, const char* title,
                             QLatin1String boxName, QLatin1String buttonName, int rows,
                             int leftPx) {
  EnableFrame e;
  // 300 twips for the title, 300 for each row and 480 for the buttons: ten rows give 3780, eight
  // give 3180.
  const int heightTwips = 300 + rows * kRowTwips + 480;
  // The left edge comes in pixels and the rest of the layout is in twips. With lefts of 300 and
  // 600 the frames start at 4500 and 9000 twips, and a width of 4200 leaves 300 between them.
  QGroupBox* frame = MakeFrame(&form, frameName, leftPx * kTwipsPerPixel, 60 * kTwipsPerPixel,
                               kFrameWidthTwips, heightTwips, QString::fromLatin1(title));
  frame->hide();
  form.Controls().Add(frame);
  for (int i = 0; i < rows; ++i) {
    // Row i starts at 300 + i * 300 and is 285 high, so 15 twips part it from the next one. The
    // order of creation is the order in which rows are shown and accepted.
    auto* box =
        MakePlaced<QCheckBox>(frame, IndexedName(boxName, i), 120, 300 + i * kRowTwips, 3960, 285);
    e.Boxes.push_back(form.Controls().Add(box));
  }
  // With ten rows the buttons start at 3360 and end at 3720, which leaves 60 twips to the bottom
  // edge of the frame.
  const int buttonTop = 300 + rows * kRowTwips + 60;
  form.MakeButton(frame, IndexedName(buttonName, 0), 120, buttonTop, 1920, 360,
                  QStringLiteral("Accept and Close"));
  form.MakeButton(frame, IndexedName(buttonName, 1), 2160, buttonTop, 1920, 360,
                  QStringLiteral("Close with No Change"));
  e.Frame = frame;
  return e;
}

void WireEnableFrame(Form3& form, const EnableFrame& e, QLatin1String strip,
                     QLatin1String buttonName,
                     std::function<std::vector<ScaleHandlers::EnableRow>()> rows,
                     std::function<void(const std::vector<bool>&)> accept) {
  // The boxes are filled again at each opening, which is why closing without a change need not
  // restore them. The loop stops at the shorter list: surplus rows are dropped, and boxes without
  // a row keep their earlier caption and state.
  OnStripDoubleClick(form, strip, [e, rows] {
    const std::vector<ScaleHandlers::EnableRow> r = rows();
    for (std::size_t i = 0; i < e.Boxes.size() && i < r.size(); ++i) {
      e.Boxes[i]->setText(r[i].Caption);
      e.Boxes[i]->setChecked(r[i].Checked);
    }
    e.Frame->show();
    e.Frame->raise();
  });
  // The frame struct is captured by value because the caller's copy is a local that ends when
  // wiring is done.
  form.OnClick(IndexedName(buttonName, 0), [&form, e, accept] {
    form.FocusDummy();
    // One entry per box, in box order, also for a box that the last opening had no row for.
    std::vector<bool> checked;
    for (QCheckBox* box : e.Boxes)
      checked.push_back(box->isChecked());
    accept(checked);
    e.Frame->hide();
  });
  // Ticks changed since the opening stay in the hidden boxes but reach no handler; the next double
  // click overwrites them.
  form.OnClick(IndexedName(buttonName, 1), [&form, e] {
    form.FocusDummy();
    e.Frame->hide();
  });
}

} // namespace

void WireScaleHandlers(Form3& form, ScaleHandlers& scale, MonitorScreenHandlers& screen) {
  ScaleHandlers* s = &scale;
  for (int k = 0; k < 4; ++k) {
    // The plus and minus labels share one handler, which gets the channel and the mouse button but
    // not which label was pressed.
    auto step = [s, k](int button) { s->EcgScalePress(k, button); };
    form.OnPress(IndexedName(LabelECGscalePlus, k), step);
    form.OnPress(IndexedName(LabelECGscaleMinus, k), step);
    // The second label set exists for channels 0 and 1 only and calls the handler with the same
    // channel numbers.
    if (k < 2) {
      form.OnPress(IndexedName(LabelECG2scalePlus, k), step);
      form.OnPress(IndexedName(LabelECG2scaleMinus, k), step);
    }
  }
  form.OnPress(LabelZilraPlus, [s](int b) { s->ZilraScalePress(b); });
  form.OnPress(LabelZilraMinus, [s](int b) { s->ZilraScalePress(b); });
  form.OnPress(LabelIBPmax, [s](int b) { s->IbpMaxPress(b); });
  form.OnClick(LabelIBPmin, [s] { s->IbpZeroClick(); });
  form.OnClick(labelIBPzero, [s] { s->IbpZeroClick(); });
  form.OnClick(LabelCapnoTop, [s] { s->CapnoTopClick(); });
  form.OnClick(LabelCapnoUnits, [s] { s->CapnoUnitsClick(); });
  // Unlike its neighbours this button goes to the screen's handlers, after the focus has been
  // moved off it.
  form.OnClick(cmdPOXscaleAutoManual, [&form, &screen] {
    form.FocusDummy();
    screen.PoxScaleAutoManualClick();
  });
  form.OnPress(LabelPOXsig, [s](int b) { s->PoxScalePress(b); });
  form.OnPress(LabelT_Top, [s](int b) { s->TempTopPress(b); });
  form.OnPress(LabelT_Bottom, [s](int b) { s->TempBottomPress(b); });
  using Strip = ScaleHandlers::Strip;
  using H = ScaleHandlers::Highlight;
  // One row per strip keeps its labels together, so both strips get identical wiring from the
  // loop.
  struct StripControls {
    Strip strip;
    QLatin1String frame;
    QLatin1String rate;
    QLatin1String source;
    QLatin1String white;
    QLatin1String red;
  };
  for (const StripControls& c :
       {StripControls{Strip::Cardiac, FrameCardioSweepGate, LabelCSweepRate, LabelCardioGateSource,
                      LabelCardioWhiteBox, LabelCardioRedBox},
        StripControls{Strip::Respiratory, FrameRespSweepGate, LabelRSweepRate, LabelRespGateSource,
                      LabelRespWhiteBox, LabelRespRedBox}}) {
    // The strip is copied out because c refers to an element of a temporary list that is gone
    // after the loop, while the handlers run much later.
    const Strip strip = c.strip;
    form.OnPress(c.rate, [s, strip](int b) { s->SweepPress(strip, b); });
    form.OnPress(c.source, [s, strip](int b) { s->GateSourcePress(strip, b); });
    form.OnClick(c.white, [s, strip] { s->SetHighlight(strip, H::Output); });
    form.OnClick(c.red, [s, strip] { s->SetHighlight(strip, H::Source); });
    // A click on the strip outside its labels takes the highlight off again.
    OnStripClick(form, c.frame, [s, strip] { s->SetHighlight(strip, H::None); });
  }

  const EnableFrame cardio = BuildEnableFrame(form, FrameCGateEnable, "Cardio Rate Gates",
                                              CheckCGateEnable, cmdCgateEnable, 10, 300);
  const EnableFrame resp = BuildEnableFrame(form, FrameRGateEnable, "Respiration Rate Gates",
                                            CheckRGateEnable, cmdRgateEnable, 8, 600);
  // The double click goes on the sweep strip, whereas the buttons belong to the enable frame; the
  // handler fetches current rows at that moment, not now.
  WireEnableFrame(
      form, cardio, FrameCardioSweepGate, cmdCgateEnable, [s] { return s->CardioEnableRows(); },
      [s](const std::vector<bool>& c) { s->AcceptCardioEnable(c); });
  WireEnableFrame(
      form, resp, FrameRespSweepGate, cmdRgateEnable, [s] { return s->RespEnableRows(); },
      [s](const std::vector<bool>& c) { s->AcceptRespEnable(c); });

  // Both temperature pictures switch the same time grid, so the index is not passed on.
  for (int i = 0; i < 2; ++i)
    form.OnClick(IndexedName(Tscreen, i), [s] { s->TimeGridClick(); });
  form.OnPress(RespScreen, [s](int b) { s->RespScreenPress(b); });
}
