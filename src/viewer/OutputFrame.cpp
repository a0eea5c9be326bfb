/*
 * Builds the output setup form and connects its controls to the output definition rules. A change
 * by the operator goes to a rule, which updates the shared setup, and Apply carries out the
 * returned outcome through the owner's hooks. Open loads the form in the other direction through
 * Fill, during which filling_ keeps the control signals from reaching the rules. Array indexes
 * double as option numbers and setup indexes, so the order of the captions must match the order of
 * the values in the rules.
 */
#include "viewer/OutputFrame.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Place.h"
#include "viewer/FormControls.h"
#include "viewer/ViewerNames.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The edit owns its validator as a child object, so nobody has to delete it.
QLineEdit* Entry(QWidget* parent, QLatin1String name, int maxLength, int l, int t, int w, int h) {
  QLineEdit* e = MakeBox(parent, name, l, t, w, h);
  e->setValidator(new MaxLengthValidator(e, maxLength));
  return e;
}

template <size_t N>
void OptionGroup(QWidget* parent, std::array<QRadioButton*, N>& options, QLatin1String name,
                 const char* const (&captions)[N], int left, int top) {
  // The group makes the buttons exclusive: choosing one also raises toggled(false) on the button
  // it replaces, which the handlers skip by testing on.
  auto* group = new QButtonGroup(parent);
  for (size_t i = 0; i < N; ++i) {
    // Rows are 300 units apart, so option 4 with top 300 lies at 1500, level with the custom box
    // at 1470.
    options[i] = MakeCaptioned<QRadioButton>(parent, IndexedName(name, static_cast<int>(i)), left,
                                             top + static_cast<int>(i) * 300, 2700, 285,
                                             QString::fromLatin1(captions[i]));
    group->addButton(options[i], static_cast<int>(i));
  }
}

} // namespace

// The setup is kept by reference and must outlive the frame. Hooks left empty are skipped by
// Apply.
OutputFrame::OutputFrame(ViewerSetup& setup, Hooks hooks, QWidget* parent)
    : QGroupBox(QStringLiteral("Output File Setup"), parent), setup_(setup),
      hooks_(std::move(hooks)) {
  setObjectName(ViewerNames::FrameOutput);
  setAutoFillBackground(true);

  const char* const checks[4] = {"Name/Date Header Line", "Description Header Line",
                                 "Column Names Header Line", "Column Units Header Line"};
  for (int i = 0; i < 4; ++i) {
    ChecksOutputSetup[i] =
        MakeCaptioned<QCheckBox>(this, IndexedName(ViewerNames::ChecksOutputSetup, i), 240,
                                 360 + i * 300, 3300, 285, QString::fromLatin1(checks[i]));
    // The index is captured by value, since i is gone when the signal comes.
    connect(ChecksOutputSetup[i], &QCheckBox::toggled, this, [this, i](bool on) {
      if (!filling_) Apply(HeaderCheckChanged(setup_, i, on), nullptr);
    });
  }
  const char* const times[3] = {"No Time Column", "Time as Seconds From Start", "Time as HH:MM:SS"};
  OptionGroup(this, OptionsTimeColumn, ViewerNames::OptionsTimeColumn, times, 240, 1680);
  for (int i = 0; i < 3; ++i)
    connect(OptionsTimeColumn[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on && !filling_) Apply(TimeColumnOptionChosen(setup_, i), nullptr);
    });

  LabelSecPerLine = MakeLabel(this, ViewerNames::LabelSecPerLine, 1080, 2760, 2700, 285,
                              QStringLiteral("Seconds per Output Line. "));
  TextOutputSecPerLine =
      Entry(this, ViewerNames::TextOutputSecPerLine, SecondsTextMaxLength, 240, 2730, 780, 315);
  connect(TextOutputSecPerLine, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!filling_) Apply(SecondsPerLineChanged(setup_, text), TextOutputSecPerLine);
  });
  LabelTrendsPerLine = MakeLabel(this, ViewerNames::LabelTrendsPerLine, 1080, 3150, 2700, 285,
                                 QStringLiteral("Trends per Output Line."));
  TextOutputTrendsPerLine =
      Entry(this, ViewerNames::TextOutputTrendsPerLine, TrendsTextMaxLength, 240, 3120, 780, 315);
  connect(TextOutputTrendsPerLine, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!filling_) Apply(TrendsPerLineChanged(setup_, text), TextOutputTrendsPerLine);
  });

  FrameDelimiter = MakePlaced<QGroupBox>(this, ViewerNames::FrameDelimiter, 3720, 240, 3000, 1980);
  FrameDelimiter->setTitle(QStringLiteral("Column Delimiter Selection"));
  const char* const delimiters[5] = {"Space", "Comma Space", "Tab", "Comma Tab", "Custom "};
  OptionGroup(FrameDelimiter, OptionsDelimiter, ViewerNames::OptionsDelimiter, delimiters, 120,
              300);
  TextCustomDelimiter = Entry(FrameDelimiter, ViewerNames::TextCustomDelimiter,
                              CustomDelimiterMaxLength, 1560, 1470, 600, 315);
  // The sample text is set before ConnectOptions, so it reaches no rule. It stays in the box until
  // the setup supplies a custom text or the operator types one.
  TextCustomDelimiter->setText(QStringLiteral("/"));

  FrameOutputEOL = MakePlaced<QGroupBox>(this, ViewerNames::FrameOutputEOL, 6840, 240, 3000, 1980);
  FrameOutputEOL->setTitle(QStringLiteral("End-Of-Line Delimiter Selection"));
  const char* const eols[5] = {"Carriage Return (CR)", "Line Feed (LF)", "CR LF", "LF CR",
                               "Custom "};
  OptionGroup(FrameOutputEOL, OptionsEOL, ViewerNames::OptionsEOL, eols, 120, 300);
  TextCustomEOL = Entry(FrameOutputEOL, ViewerNames::TextCustomEOL, CustomLineEndMaxLength, 1560,
                        1470, 600, 315);
  TextCustomEOL->setText(QStringLiteral("/"));

  FrameBadSub = MakePlaced<QGroupBox>(this, ViewerNames::FrameBadSub, 9960, 240, 3000, 1980);
  FrameBadSub->setTitle(QStringLiteral("Replacement for \"Bad\" (-1) Data"));
  const char* const bads[5] = {"\"-1\"", "Space", "\"0\"", "Nothing (Null)", "Custom "};
  OptionGroup(FrameBadSub, OptionsNegOne, ViewerNames::OptionsNegOne, bads, 120, 300);
  TextCustomNegOne = Entry(FrameBadSub, ViewerNames::TextCustomNegOne, CustomBadDataMaxLength, 1560,
                           1470, 720, 315);
  TextCustomNegOne->setText(QStringLiteral(" ---"));

  ConnectOptions(OptionsDelimiter, TextCustomDelimiter, DelimiterOptionChosen,
                 CustomDelimiterChanged);
  ConnectOptions(OptionsEOL, TextCustomEOL, LineEndOptionChosen, CustomLineEndChanged);
  ConnectOptions(OptionsNegOne, TextCustomNegOne, BadDataOptionChosen, CustomBadDataChanged);

  CommandCloseOutputSetup = MakeButton(this, ViewerNames::CommandCloseOutputSetup, 3720, 2400, 3000,
                                       435, QStringLiteral("Close Output File setup"));
  // Closing only hides the frame, as each accepted change is already in the setup.
  connect(CommandCloseOutputSetup, &QPushButton::clicked, this, &QWidget::hide);
  hide();
}

// Both handlers look at the other control at signal time: a choice reads the custom box as it
// stands then, and a keystroke asks whether the custom option is checked then. The captured
// pointers are to widgets inside the frame, so they stay valid while it is in use.
void OutputFrame::ConnectOptions(const std::array<QRadioButton*, 5>& options, QLineEdit* custom,
                                 OptionRule chosen, CustomRule changed) {
  for (int i = 0; i < 5; ++i)
    connect(options[i], &QRadioButton::toggled, this, [this, i, custom, chosen](bool on) {
      if (on && !filling_) Apply(chosen(setup_, i, custom->text()), nullptr);
    });
  QRadioButton* customOption = options[CustomOption];
  connect(custom, &QLineEdit::textChanged, this,
          [this, customOption, changed](const QString& text) {
            if (!filling_) Apply(changed(setup_, text, customOption->isChecked()), nullptr);
          });
}

void OutputFrame::Open() {
  // An open frame is not refilled, so an entry still being typed is left alone.
  if (isVisible()) {
    raise();
    return;
  }
  show();
  raise();
  Fill();
}

void OutputFrame::Fill() {
  const OutputFrameFill fill = FillOutputFrame(setup_);
  // setChecked and setText raise the same signals as the operator's changes. Without this flag,
  // merely opening the frame would run the rules and mark the setup unsaved.
  filling_ = true;
  for (int i = 0; i < 4; ++i)
    ChecksOutputSetup[i]->setChecked(fill.HeaderChecks[i]);
  OptionsTimeColumn[fill.TimeOption]->setChecked(true);
  TextOutputSecPerLine->setText(fill.SecondsText);
  TextOutputTrendsPerLine->setText(fill.TrendsText);
  OptionsDelimiter[fill.DelimiterOption]->setChecked(true);
  if (fill.CustomDelimiterText) TextCustomDelimiter->setText(*fill.CustomDelimiterText);
  OptionsEOL[fill.LineEndOption]->setChecked(true);
  if (fill.CustomLineEndText) TextCustomEOL->setText(*fill.CustomLineEndText);
  OptionsNegOne[fill.BadDataOption]->setChecked(true);
  if (fill.CustomBadDataText) TextCustomNegOne->setText(*fill.CustomBadDataText);
  filling_ = false;
}

// The rule has already stored the value when this runs. setText comes last because it re-enters
// Apply: for "2.5" the first pass beeps and sets "2", and the second finds text and number equal,
// gives no NewText and so ends the exchange. Controls without a text to correct pass null.
void OutputFrame::Apply(const EntryOutcome& outcome, QLineEdit* entry) {
  if (outcome.Beep && hooks_.Beep) hooks_.Beep();
  if (outcome.RecolourPositions && hooks_.ColorOutputPositions) hooks_.ColorOutputPositions();
  if (outcome.MarkUnsaved && hooks_.MarkSetupUnsaved) hooks_.MarkSetupUnsaved();
  // The replacement raises its own change, which accepts it as typed text would.
  if (outcome.NewText && entry) entry->setText(*outcome.NewText);
}

// A press on the frame brings it in front of sibling widgets that overlap it, before the usual
// handling.
void OutputFrame::mousePressEvent(QMouseEvent* event) {
  raise();
  QGroupBox::mousePressEvent(event);
}
