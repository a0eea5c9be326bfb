/*
 * Builds the test frame's widgets and connects them to a TestPanel that knows nothing of them. A
 * user action first changes the panel's state, then ShowTestPanel copies that state to the
 * controls, so the widgets hold no state of their own that matters. The readout takes a separate
 * path: the display driver runs a registered step, which writes the model bound to the count box.
 * Controls are found by name, so building must come before any ShowTestPanel call.
 */
#include "screens/monitor/TestPanelFrame.h"

#include "display/DisplaySlots.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "screens/monitor/Form3Names.h"
#include "screens/monitor/MonitorControls.h"
#include "screens/monitor/TestPanel.h"
#include "session/core/MonitorCore.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Form3Names;

namespace {

QString CmdTestName(int index) {
  // Building and refreshing both use this name, as in "cmdTest(4)", so they reach the same button.
  return QStringLiteral("cmdTest(%1)").arg(index);
}

// The driver's step: the watched item's readout, only while the frame is visible.
class ReadoutStep : public QObject, public DisplayStep {
public:
  // The QObject parent deletes the step together with its owner, so nobody else needs to free it.
  ReadoutStep(QObject* owner, TestPanel& panel) : QObject(owner), panel_(panel) {}
  void Run() override { panel_.Readout(); }

private:
  TestPanel& panel_;
};

QLineEdit* Box(MonitorControls& form, QWidget* parent, const QString& name, int left, int top,
               int width) {
  return form.Controls().Add(MakeBox(parent, name, left, top, width, 315));
}

void SetBoxText(QWidget* w, const QString& text) {
  // The cast is unchecked: callers must pass the name of a line edit.
  auto* box = static_cast<QLineEdit*>(w);
  // Writing equal text would still move the cursor to the end, which would disturb someone typing
  // in the middle of the box.
  if (box->text() == text) return;
  // Written by the panel, whose own change handler has run already.
  const QSignalBlocker quiet(box);
  box->setText(text);
}

void OpenInFront(MonitorControls& form, const TestPanel& panel) {
  // The refresh makes the frame visible before it is raised over its neighbours.
  ShowTestPanel(form, panel);
  form.Control(FrameTest)->raise();
  form.SendMonitorToBack();
}

} // namespace

void BuildTestPanel(MonitorControls& form, MonitorCore& core, TestPanel& panel) {
  QGroupBox* frame = MakeFrame(&form.Window(), FrameTest, 6000, 600, 6600, 1800,
                               QStringLiteral("Programmer's Test Features"));
  frame->hide();
  form.Controls().Add(frame);

  form.MakeLabel(frame, LabelQuomarAddr, 120, 300, 2700, 315,
                 QStringLiteral("Quomar Monitor Hex Address"));
  QLineEdit* address = Box(form, frame, boxQuomarAddr, 2880, 300, 900);
  QLineEdit* id = Box(form, frame, boxTestSlowID, 120, 780, 600);
  QLineEdit* count = Box(form, frame, boxTestSlowCount, 2160, 780, 1200);
  count->setReadOnly(true);
  // The count box follows this model by itself, which is why ShowTestPanel does not write it.
  form.Bind(panel.SlowCount, count);

  struct Place {
    int Left, Top, Width;
  };
  // The position in this table is the index passed to CmdTestClick: 0 and 1 step the address, 2 to
  // 4 serve the watched item, and 5 to 8 form the bottom row.
  static constexpr Place kButtons[9] = {{3840, 300, 420},   {4320, 300, 420},   {780, 780, 420},
                                        {1260, 780, 420},   {3420, 780, 2100},  {120, 1260, 900},
                                        {1080, 1260, 1500}, {2640, 1260, 2400}, {5100, 1260, 1300}};
  for (int i = 0; i < 9; ++i) {
    const Place& p = kButtons[i];
    // The first captions come from the panel, so it must have been loaded before this runs.
    QPushButton* b = form.MakeButton(frame, CmdTestName(i), p.Left, p.Top, p.Width, 315,
                                     panel.CmdTestCaption[static_cast<std::size_t>(i)]);
    QObject::connect(b, &QPushButton::clicked, frame, [&form, &panel, i] {
      form.FocusDummy();
      panel.CmdTestClick(i);
      // CmdTestClick has already flipped the switch, so the value read here is the new one.
      if (i == 6) {
        // Pictures keep their drawing for printing; the temperature pictures always do.
        for (PictureBox* p : form.Window().findChildren<PictureBox*>())
          p->SetAutoRedraw(panel.SnapPrintOn);
        // The loop above has just turned redraw off for all pictures, so these two are turned on
        // again.
        if (!panel.SnapPrintOn)
          for (const char* name : {"Tscreen(0)", "Tscreen(1)"})
            static_cast<PictureBox*>(form.Control(QString::fromLatin1(name)))->SetAutoRedraw(true);
      }
      ShowTestPanel(form, panel);
    });
  }

  // textEdited fires for typing but not for setText, so a refresh of the boxes cannot call the
  // handlers back.
  QObject::connect(address, &QLineEdit::textEdited, frame,
                   [&panel](const QString& text) { panel.BoxQuomarAddrChange(text); });
  QObject::connect(id, &QLineEdit::textEdited, frame, [&form, &panel](const QString& text) {
    panel.BoxTestSlowIDChange(text);
    ShowTestPanel(form, panel);
  });
  form.OnClick(FrameTest, [frame] { frame->raise(); });
  form.OnClick(cmdTestView, [&form, &panel] {
    form.FocusDummy();
    panel.CmdTestViewClick();
    OpenInFront(form, panel);
  });
  form.OnDoubleClick(LabelDateTime, [&form, &panel] {
    form.FocusDummy();
    panel.LabelDateTimeDblClick();
    // The double click may have turned test mode on or off; the visible flag tells which. When
    // off, the plain refresh hides the frame and disables "Test".
    if (panel.FrameTestVisible)
      OpenInFront(form, panel);
    else
      ShowTestPanel(form, panel);
  });

  // The step belongs to the frame and is registered by reference.
  core.Driver.Slots.TestPanelReadout.Register(*new ReadoutStep(frame, panel));
}

void ShowTestPanel(MonitorControls& form, const TestPanel& panel) {
  // "Test" can be pressed only in test mode, even while the frame itself is closed.
  form.Control(cmdTestView)->setEnabled(panel.TestViewEnabled);
  // Printing is the panel's switch, which a playback start also throws.
  form.Control(CmdPrint)->setEnabled(panel.SnapPrintOn);
  form.Control(FrameTest)->setVisible(panel.FrameTestVisible);
  SetBoxText(form.Control(boxQuomarAddr), panel.QuomarAddrText);
  SetBoxText(form.Control(boxTestSlowID), panel.TestSlowIDText);
  for (int i = 0; i < 9; ++i)
    form.SetCaption(CmdTestName(i), panel.CmdTestCaption[static_cast<std::size_t>(i)]);
}
