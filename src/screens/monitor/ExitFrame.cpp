/*
 * Builds the exit frame's widgets once on the monitor form and afterwards only copies the exit
 * model into them. Clicks and keystrokes go to ExitOptions, which changes the model and calls back
 * through FrameChanged, and that runs Show. The form's unload query is passed on to ExitOptions in
 * the same way, and EndProgram comes back from it to end the form. The form and the options are
 * held by reference, so both must outlive this object.
 */
#include "screens/monitor/ExitFrame.h"

#include "base/Twips.h"
#include "platform/widgets/Controls.h"
#include "screens/monitor/ExitOptions.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Form3Names;

namespace {

// Sizes and positions here are in twips, 15 to a pixel: a button 600 high takes 40 pixels.
constexpr int kRowHeight = 375;
constexpr int kButtonHeight = 600;
constexpr int kButtonWidth = 7200;
constexpr int kIndent = 1200;

} // namespace

ExitFrame::ExitFrame(Form3& form, MonitorCore& core, ExitOptions& options)
    : form_(form), options_(options) {
  // The frame spans the whole form, so while it is up it covers the controls beneath it. It starts
  // hidden and is shown from the model's Visible.
  frame_ = MakeFrame(&form, FrameShutDown, 0, 0, PixelsToTwips(Form3::kWidthPixels),
                     PixelsToTwips(Form3::kHeightPixels), QStringLiteral("Program Exit Options"));
  frame_->hide();
  form.Controls().Add(frame_);

  const std::array<QString, 4> texts = {
      QStringLiteral("1.  Any SnapShot files from this session have been stored, and the trend "
                     "will be stored in KOV-Data/"),
      QStringLiteral("2.  Settings at exit will be saved and available as \"Previous Setup\" the "
                     "next time this program is run."),
      QStringLiteral("This session was started with Setup"),
      QStringLiteral("You may give this setup a new description, if desired:")};
  // Each triple is left, top and width. The third text starts at 1200 and is 4800 wide, so it ends
  // at 6000, just before the setup number at 6060 that completes its sentence.
  const std::array<std::array<int, 3>, 4> places = {
      {{600, 600, 12600}, {600, 3000, 16800}, {kIndent, 3600, 4800}, {kIndent, 4200, 6600}}};
  for (int i = 0; i < 4; ++i) {
    const auto& p = places[static_cast<std::size_t>(i)];
    labelExitOptions_[static_cast<std::size_t>(i)] =
        form.MakeLabel(frame_, IndexedName(LabelExitOptions, i), p[0], p[1], p[2], kRowHeight,
                       texts[static_cast<std::size_t>(i)]);
  }
  labelExitFolder_ = form.MakeLabel(frame_, LabelExitFolder, 13260, 600, 4800, kRowHeight);
  // Under the recordings' buttons: what a full disk has kept from the files.
  labelExitUnwritten_ =
      form.MakeLabel(frame_, LabelExitUnwritten, kIndent, 2340, 2 * kButtonWidth + 300, kRowHeight);
  labelExitSetupNum_ = form.MakeLabel(frame_, LabelExitSetupNum, 6060, 3600, 600, kRowHeight);
  labelExitSetupName_ = form.MakeLabel(frame_, LabelExitSetupName, 6720, 3600, 4800, kRowHeight);
  textExitNewSetupName_ =
      form.Controls().Add(MakeBox(frame_, TextExitNewSetupName, 7860, 4170, 4800, 420));
  // The limit holds for typed text and for text set from code.
  textExitNewSetupName_->setMaxLength(24);
  // Every keystroke; the fill sets the description itself.
  QObject::connect(
      textExitNewSetupName_, &QLineEdit::textEdited, frame_,
      [this](const QString& text) { options_.TextExitNewSetupNameChange(text.toLatin1()); });

  // Buttons 0 and 1 stand side by side at lefts 1200 and 8700. Buttons 2 to 6 form a column 720
  // apart, from top 4920 to 7800. Button 7 lies below at 8700 and is 14700 wide, as wide as the
  // first two with their gap.
  for (int k = 0; k < ExitFrameModel::kOptions; ++k) {
    int left = kIndent;
    int top = 0;
    int width = kButtonWidth;
    if (k <= 1) {
      left = kIndent + k * (kButtonWidth + 300);
      top = 1500;
    } else if (k <= 6) {
      top = 4920 + (k - 2) * 720;
    } else {
      top = 8700;
      width = 2 * kButtonWidth + 300;
    }
    QPushButton* b =
        form.MakeButton(frame_, IndexedName(cmdExitOptions, k), left, top, width, kButtonHeight,
                        ExitFrameModel::kOptionCaptions[static_cast<std::size_t>(k)]);
    cmdExitOptions_[static_cast<std::size_t>(k)] = b;
    // The frame is the connection's context, so the connection goes when the frame is destroyed.
    // The index is captured by value because k changes with the loop.
    QObject::connect(b, &QPushButton::clicked, frame_,
                     [this, k] { options_.CmdExitOptionsClick(k); });
  }

  // The button row's exit, unless the row brings one of its own.
  if (form.findChild<QWidget*>(CmdExit) == nullptr)
    form.MakeButton(&form, CmdExit, 17940, 746 * 15, 1200, 375, QStringLiteral("E&xit / Quit"));
  // This only asks the form to close; whether the program ends is for the unload query to decide.
  form.OnClick(CmdExit, [&form] {
    form.FocusDummy();
    form.close();
  });

  // Comes last because Show uses every widget pointer set above.
  Show();
}

ExitFrame::~ExitFrame() = default;

void ExitFrame::Show() {
  const ExitFrameModel& m = options_.Frame;
  labelExitFolder_->setText(m.LabelExitFolder);
  labelExitUnwritten_->setText(m.LabelExitUnwritten);
  labelExitSetupNum_->setText(m.LabelExitSetupNum);
  labelExitSetupName_->setText(m.LabelExitSetupName);
  const QString name = QString::fromLatin1(m.TextExitNewSetupName);
  // Written only when it differs, since setText moves the cursor to the end and clears the undo
  // history.
  if (textExitNewSetupName_->text() != name) textExitNewSetupName_->setText(name);
  cmdExitOptions_[7]->setText(m.FastExitCaption);

  for (QWidget* w :
       {static_cast<QWidget*>(labelExitOptions_[0]), static_cast<QWidget*>(labelExitFolder_),
        static_cast<QWidget*>(cmdExitOptions_[0]), static_cast<QWidget*>(cmdExitOptions_[1])})
    w->setEnabled(m.RecordingsPartEnabled);
  for (QWidget* w :
       {static_cast<QWidget*>(labelExitOptions_[1]), static_cast<QWidget*>(labelExitOptions_[2]),
        static_cast<QWidget*>(labelExitOptions_[3]), static_cast<QWidget*>(labelExitSetupNum_),
        static_cast<QWidget*>(labelExitSetupName_), static_cast<QWidget*>(textExitNewSetupName_)})
    w->setEnabled(m.SetupPartEnabled);
  for (int k = 2; k <= 6; ++k)
    cmdExitOptions_[static_cast<std::size_t>(k)]->setEnabled(m.SetupPartEnabled);
  // Must follow the recordings loop above, which has just disabled this button: SaveTrendAgain is
  // set only while that part is closed.
  if (m.SaveTrendAgain) cmdExitOptions_[1]->setEnabled(true);

  // Raised so that it also covers sibling widgets created after it.
  if (m.Visible) frame_->raise();
  frame_->setVisible(m.Visible);
}

bool ExitFrame::QueryUnload() {
  return options_.QueryUnload();
}

// Takes the ordinary close, so the exit options are asked first and can refuse it.
void ExitFrame::CloseMonitor() {
  form_.close();
}

void ExitFrame::FrameChanged() {
  Show();
}

void ExitFrame::EndProgram() {
  form_.EndMonitor();
}
