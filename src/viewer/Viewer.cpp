/*
 * Runs the viewer window: builds its controls in code, loads a trend segment and keeps plots,
 * readouts, marks and labels in step with the shared state_. The frames and their controls are
 * indexed by trend, while TrendAtPosition says which trend stands at a position. Load starts a
 * timer that opens the source dialog; SourceChoice loads the segment, LoadSelectedSegment fits the
 * scales and scroll bars to its length, and ApplySetup redraws for a setup. Handlers change state_
 * first and then call the methods that show it. SaveOutput processes events while it writes, so
 * writing_ holds off clashing actions.
 */
#include "viewer/Viewer.h"
#include "base/CodePage.h"
#include "base/Format.h"
#include "base/Twips.h"
#include "platform/Timer.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "viewer/FileNames.h"
#include "viewer/FormControls.h"
#include "viewer/OutputFrame.h"
#include "viewer/ScaleSetup.h"
#include "viewer/SegmentLoader.h"
#include "viewer/TimeCursor.h"
#include "viewer/TrendDisplay.h"
#include "viewer/TrendOrder.h"
#include "viewer/TrendPlots.h"
#include "viewer/ViewerNames.h"
#include "viewer/ViewerSetup.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int FrameWidth = 15015;
constexpr int WindowWidth = 15390;
constexpr int WindowHeight = 11445;
// Room for the ten visible frames of 1035 twips each.
constexpr int TrendAreaHeight = 10350;
constexpr int SmallFontPixels = 11;
constexpr BgrColour ProgressColour = 0x800000; // dark blue
constexpr char DataRootName[] = "KOV-Data";
// The progress label is repainted at once at most this often: enough for the eye.
constexpr qint64 ProgressRepaintMs = 50;
constexpr char DesignCaption[] = "OZRA Kestrane Viewer";

// What a click on a trend frame's control opens.
constexpr char RoleProperty[] = "viewerRole";
constexpr char TrendProperty[] = "viewerTrend";
// Stored as an int in a dynamic property of each clickable control. A widget without the property
// returns an invalid QVariant, which is how eventFilter tells the other watched widgets apart.
enum class Role { Scale = 1, Position = 2 };

int TrendAt(const ViewerState& s, int position) {
  // The order comes from the setup and its entries index the fixed arrays of controls, so an entry
  // outside 0..TrendCount - 1 falls back to trend 0 here. The position itself is not checked:
  // callers pass 0..75.
  const int t = s.Setup.TrendAtPosition[static_cast<size_t>(position)];
  return t >= 0 && t < TrendCount ? t : 0;
}

// Each trend frame's position label shows where the trend stands in the order.
void NumberPositions(const std::array<QLabel*, TrendCount>& labels, const ViewerState& s) {
  // Goes through positions, not trends: if two positions named the same trend, its label would
  // show the later one.
  for (int p = 0; p < TrendOrder::Positions; ++p)
    labels[static_cast<size_t>(TrendAt(s, p))]->setText(QString::number(p));
}

} // namespace

Viewer::Viewer(Services services, QWidget* parent)
    : QWidget(parent), dialogs_(services.dialogs),
      programFolder_(QDir(services.programFolder).absolutePath()),
      revisionText_(std::move(services.revisionText)), quit_(std::move(services.quit)),
      clock_(services.clock != nullptr ? *services.clock : systemClock_) {
  setObjectName(QStringLiteral("Viewer"));
  setWindowTitle(QString::fromLatin1(DesignCaption));
  // The frames' labels are laid out for a small dialog font: the scale ends, units and
  // readouts must fit their fixed places beside the plots.
  QFont small = font();
  small.setPixelSize(SmallFontPixels);
  setFont(small);
  PlaceTwips(this, 0, 0, WindowWidth, WindowHeight);
  // The controls have fixed places in twips and no layout manager, so the window must not be
  // resized.
  setFixedSize(size());

  BuildTrendFrames();
  BuildTimeSlider();
  BuildCommands();
  BuildScaleFrame();
  BuildOrderFrame();
  // The frame reaches the viewer only through these three callbacks, which cover the unsaved note,
  // the colours of the output columns and the beep.
  FrameOutput = new OutputFrame(
      state_.Setup,
      {[this] { MarkSetupUnsaved(); }, [this] { ColorOutputPositions(); }, [this] { Beep(); }},
      this);
  PlaceTwips(FrameOutput, 600, 1035, 13200, 3600);
  BuildProgressFrames();

  Timer1 = services.timers.Create(QStringLiteral("Timer1"));
  Timer1->SetInterval(2000);
  // Switches itself off, so it acts once each time ShowShortMessage starts it.
  Timer1->SetHandler([this] {
    Timer1->SetEnabled(false);
    FrameShortMsg->hide();
  });
  Timer2 = services.timers.Create(QStringLiteral("Timer2"));
  Timer2->SetInterval(200);
  // Keeps running for as long as SaveOutput is writing. It does no drawing of its own; it only
  // tells the writer that a progress report is due, which limits the reports to about five a
  // second.
  Timer2->SetHandler([this] { writer_.SetProgressDue(); });
  Timer3 = services.timers.Create(QStringLiteral("Timer3"));
  Timer3->SetInterval(200);
  // Load starts this timer, so the first source dialog opens from the event loop and not from
  // inside Load. It is switched off before the dialog opens, since it could otherwise fire again
  // while the dialog waits for an answer.
  Timer3->SetHandler([this] {
    Timer3->SetEnabled(false);
    SourceChoice();
  });
  // Connected last, when every control exists: the ranges and values set while building therefore
  // run no handler that would touch a control not yet made.
  ConnectHandlers();
}

Viewer::~Viewer() = default;

void Viewer::BuildTrendFrames() {
  TrendArea = MakePlaced<QWidget>(this, ViewerNames::TrendArea, 0, 0, FrameWidth, TrendAreaHeight);
  // k is the trend, not the position. A change of order moves whole frames and leaves their
  // contents alone, so plots and readouts need no redraw for it.
  for (int k = 0; k < TrendCount; ++k) {
    // The event frame gives up most of its plot height: the plot starts at 675 instead of 75,
    // which leaves the row from 210 to 615 for the two scroll buttons and the comment.
    const bool events = k == TrendEvent;
    QGroupBox* frame = MakeFrame(TrendArea, IndexedName(ViewerNames::FrameMiniTrendPlot, k), 0, 0,
                                 FrameWidth, TrendOrder::FrameHeightTwips, QString());
    frame->hide();
    FrameMiniTrendPlot[k] = frame;
    auto* picture = MakePicture(frame, IndexedName(ViewerNames::PictureMiniTrend, k), 1650,
                                events ? 675 : 75, 13065, events ? 240 : 915);
    picture->SetBackColor(0xFFFFFF);
    picture->SetForeColor(0x000000);
    PictureMiniTrend[k] = picture;
    LabelData[k] = MakeLabel(frame, IndexedName(ViewerNames::LabelData, k), 0, events ? 225 : 375,
                             915, 390, QString());
    LabelData[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelTop[k] =
        MakeLabel(frame, IndexedName(ViewerNames::LabelTop, k), 1050, 150, 540, 240, QString());
    LabelBottom[k] =
        MakeLabel(frame, IndexedName(ViewerNames::LabelBottom, k), 1050, 750, 540, 165, QString());
    LabelUnits[k] =
        MakeLabel(frame, IndexedName(ViewerNames::LabelUnits, k), 975, 450, 690, 240, QString());
    LabelPosition[k] = MakeLabel(frame, IndexedName(ViewerNames::LabelPosition, k), 14700, 420, 315,
                                 240, QString());
    LabelPosition[k]->setAlignment(Qt::AlignCenter);
    SetColours(LabelPosition[k], 0xFFFFFF, TrendOrder::OtherColour);
    // A click on the frame or on one of these children means the same, so all of them carry the
    // trend number and the Scale role. The position label is set up separately below because it
    // opens the order frame instead.
    for (QWidget* w : std::initializer_list<QWidget*>{frame, picture, LabelData[k], LabelTop[k],
                                                      LabelBottom[k], LabelUnits[k]}) {
      w->setProperty(RoleProperty, static_cast<int>(Role::Scale));
      w->setProperty(TrendProperty, k);
      w->installEventFilter(this);
    }
    LabelPosition[k]->setProperty(RoleProperty, static_cast<int>(Role::Position));
    LabelPosition[k]->setProperty(TrendProperty, k);
    LabelPosition[k]->installEventFilter(this);
  }
  QGroupBox* events = FrameMiniTrendPlot[TrendEvent];
  // Index 0 goes back and index 1 forward; EventScroll relies on this. The buttons and the comment
  // are children of the event frame, so they move and hide with it.
  cmdEventScroll[0] = TabFocusOnly(MakeButton(events, IndexedName(ViewerNames::cmdEventScroll, 0),
                                              1650, 210, 450, 405, QStringLiteral("<")));
  LabelEventComment = MakeLabel(events, ViewerNames::LabelEventComment, 2160, 210, 9600, 405,
                                QStringLiteral("Event Comment"));
  LabelEventComment->setFrameShape(QFrame::Box);
  SetColours(LabelEventComment, 0x000000, 0xFFFF00); // cyan
  cmdEventScroll[1] = TabFocusOnly(MakeButton(events, IndexedName(ViewerNames::cmdEventScroll, 1),
                                              11820, 210, 450, 405, QStringLiteral(">")));

  VScrollViewer = new QScrollBar(Qt::Vertical, this);
  VScrollViewer->setObjectName(ViewerNames::VScrollViewer);
  PlaceTwips(VScrollViewer, FrameWidth + 15, 0, 345, TrendAreaHeight - 30);
  // The minimum of 1 keeps position 0, which holds the time trend, out of the visible window. Load
  // raises the maximum.
  VScrollViewer->setRange(1, 1);
  VScrollViewer->setSingleStep(1);
  // One less than the ten frames shown, so a page keeps one frame of the page before: from 1..10
  // to 10..19.
  VScrollViewer->setPageStep(9);
  VScrollViewer->setValue(1);
}

void Viewer::BuildTimeSlider() {
  FrameTimeSlider = MakeFrame(this, ViewerNames::FrameTimeSlider, 0, 10320, 15390, 495, QString());
  PictureStartStop = new PictureBox(FrameTimeSlider);
  PictureStartStop->setObjectName(ViewerNames::PictureStartStop);
  PictureStartStop->SetBorder(false);
  // Lines up with the plots above: they start at 1650 and are 13065 wide, and the strip and the
  // scroll bar leave 15 twips off at each side. Move all three together, or the cursor no longer
  // stands under its sample.
  PlaceTwips(PictureStartStop, 1665, 75, 13035, 90);
  PictureStartStop->SetBackColor(TimeCursor::StripBack);
  PictureStartStop->SetAutoRedraw(true);
  PictureStartStop->SetScaleLeft(0);
  PictureStartStop->SetScaleWidth(1);
  PictureStartStop->SetScaleTop(0);
  PictureStartStop->SetScaleHeight(1);
  HScrollTime = new QScrollBar(Qt::Horizontal, FrameTimeSlider);
  HScrollTime->setObjectName(ViewerNames::HScrollTime);
  PlaceTwips(HScrollTime, 1665, 180, 13035, 255);
  HScrollTime->setRange(0, 0);
  HScrollTime->setSingleStep(1);
  HScrollTime->setPageStep(TimeCursor::PageStep);
  LabelTime = MakeLabel(FrameTimeSlider, ViewerNames::LabelTime, 240, 120, 1200, 285,
                        QStringLiteral("88:88:88"));
}

void Viewer::BuildCommands() {
  // The table holds the address of each button member, so one loop can create the button, store it
  // and place it. The order of the entries is the order on screen from left to right.
  struct Command {
    QPushButton** member;
    const char* caption;
    QLatin1String name;
  };
  const Command commands[] = {
      {&cmdViewerSource, "Source Trend", ViewerNames::cmdViewerSource},
      {&cmdGetSetup, "Get a Setup", ViewerNames::cmdGetSetup},
      {&cmdSaveSetup, "Save Setup", ViewerNames::cmdSaveSetup},
      // The design caption, until the first setup names the unit a press switches to.
      {&cmdViewerCF, "C/F", ViewerNames::cmdViewerCF},
      {&cmdViewerMarkStart, "Mark Start", ViewerNames::cmdViewerMarkStart},
      {&cmdViewerMarkStop, "MarkStop", ViewerNames::cmdViewerMarkStop},
      {&cmdViewerDefineOut, "Define Output", ViewerNames::cmdViewerDefineOut},
      {&cmdViewerSaveOut, "Save Output", ViewerNames::cmdViewerSaveOut},
      {&cmdViewerExit, "Exit", ViewerNames::cmdViewerExit},
  };
  int left = 120;
  for (const Command& c : commands) {
    // Nine buttons with gaps of 60 bring left from 120 to 11340: eight steps of 1320 and one of
    // 660. The message label takes what remains, up to 120 twips from the window's right edge.
    const int width = c.member == &cmdViewerCF ? 600 : 1260;
    *c.member = TabFocusOnly(
        MakeButton(this, c.name, left, 10890, width, 420, Cp1252ToText(QByteArray(c.caption))));
    left += width + 60;
  }
  LabelMessage = MakeLabel(this, ViewerNames::LabelMessage, left + 120, 10890,
                           WindowWidth - left - 240, 420, QString());
  LabelMessage->setFrameShape(QFrame::Panel);
  LabelMessage->setFrameShadow(QFrame::Sunken);
}

void Viewer::BuildScaleFrame() {
  FrameScale =
      MakeFrame(this, ViewerNames::FrameScale, 1650, 0, 4800, 1215, QStringLiteral("Scale Setup"));
  const char* const captions[4] = {"Max", "Min", "Top", "Bottom"};
  // Captions 0 and 1 form the left column, 2 and 3 the right one; odd indexes stand in the lower
  // row.
  for (int i = 0; i < 4; ++i)
    LabelScale[i] =
        MakeLabel(FrameScale, IndexedName(ViewerNames::LabelScale, i), i < 2 ? 120 : 2400,
                  i % 2 ? 510 : 240, 720, 255, QString::fromLatin1(captions[i]));
  LabelScaleMax = MakeLabel(FrameScale, ViewerNames::LabelScaleMax, 900, 240, 1200, 255, QString());
  LabelScaleMin = MakeLabel(FrameScale, ViewerNames::LabelScaleMin, 900, 510, 1200, 255, QString());
  TextScaleTop = MakeBox(FrameScale, ViewerNames::TextScaleTop, 3180, 225, 1440, 270);
  // The limit of 5 is only a start: ShowScaleSetup sets the length that suits the trend's kind
  // each time the frame opens.
  topValidator_ = new MaxLengthValidator(TextScaleTop, 5);
  TextScaleTop->setValidator(topValidator_);
  TextScaleBottom = MakeBox(FrameScale, ViewerNames::TextScaleBottom, 3180, 510, 1440, 270);
  bottomValidator_ = new MaxLengthValidator(TextScaleBottom, 5);
  TextScaleBottom->setValidator(bottomValidator_);
  cmdScaleMxMn = TabFocusOnly(MakeButton(FrameScale, ViewerNames::cmdScaleMxMn, 120, 840, 2160, 300,
                                         QStringLiteral("Use Max/Min")));
  cmdScaleTopBottom = TabFocusOnly(MakeButton(FrameScale, ViewerNames::cmdScaleTopBottom, 2400, 840,
                                              2220, 300, QStringLiteral("Use Top/Bottom")));
  FrameScale->hide();
}

void Viewer::BuildOrderFrame() {
  FrameReOrder = MakeFrame(this, ViewerNames::FrameReOrder, 9120, 1035, 5520, 4140,
                           QStringLiteral("Trends Order Adjustment"));
  LabelOrderTrend = MakeLabel(FrameReOrder, ViewerNames::LabelOrderTrend, 240, 300, 2640, 285,
                              QStringLiteral("TrendName"));
  LabelOrder1 = MakeLabel(FrameReOrder, ViewerNames::LabelOrder1, 240, 600, 1200, 285,
                          QStringLiteral("currently at"));
  LabelOrderNowAt = MakeLabel(FrameReOrder, ViewerNames::LabelOrderNowAt, 1500, 600, 600, 285,
                              QStringLiteral("88"));
  VScrollReOrderSelect = new QScrollBar(Qt::Vertical, FrameReOrder);
  VScrollReOrderSelect->setObjectName(ViewerNames::VScrollReOrderSelect);
  PlaceTwips(VScrollReOrderSelect, 2160, 300, 255, 1200);
  VScrollReOrderSelect->setRange(1, 1);
  VScrollReOrderSelect->setPageStep(5);
  LabelOrder2 = MakeLabel(FrameReOrder, ViewerNames::LabelOrder2, 240, 960, 1200, 285,
                          QStringLiteral("New Position"));
  TextOrderNew = new QLineEdit(QStringLiteral("0"), FrameReOrder);
  TextOrderNew->setObjectName(ViewerNames::TextOrderNew);
  TextOrderNew->setAlignment(Qt::AlignCenter);
  PlaceTwips(TextOrderNew, 1500, 930, 600, 315);
  const char* const captions[7] = {"Move to New Position",         "Move to Top (First Record)",
                                   "Move Up One Position",         "Move Down One Position",
                                   "Move to Bottom (Last Record)", "Mark as Last Record for Output",
                                   "Done (Close this Frame)"};
  // The index is the command number that OrderCommand switches on, so captions cannot be reordered
  // without changing that switch and ButtonTarget.
  for (int i = 0; i < 7; ++i)
    CommandReOrder[i] =
        TabFocusOnly(MakeButton(FrameReOrder, IndexedName(ViewerNames::CommandReOrder, i), 2640,
                                300 + i * 525, 2700, 435, QString::fromLatin1(captions[i])));
  // Lets eventFilter bring the frame to the front when it is pressed.
  FrameReOrder->installEventFilter(this);
  FrameReOrder->hide();
}

void Viewer::BuildProgressFrames() {
  FrameOutputProgress = MakeFrame(this, ViewerNames::FrameOutputProgress, 600, 4200, 13200, 2640,
                                  QStringLiteral("Output Progress Monitor"));
  // Label 4 shows the latest line written; the writer's header texts go to the label whose index
  // it passes.
  for (int i = 0; i < 5; ++i)
    LabelOutputProgress[i] =
        MakeLabel(FrameOutputProgress, IndexedName(ViewerNames::LabelOutputProgress, i), 240,
                  300 + i * 300, 12720, 285, QString());
  PictureProgressBar =
      MakePicture(FrameOutputProgress, ViewerNames::PictureProgressBar, 240, 1860, 9600, 300);
  PictureProgressBar->SetBackColor(0xFFFFFF);
  LabelDone = MakeLabel(FrameOutputProgress, ViewerNames::LabelDone, 10080, 1860, 1200, 300,
                        QString::fromLatin1(OutputWriter::DoneText));
  // One button with two meanings: it reads Cancel while the writer runs and Close once it is done.
  // CloseProgress tells the two apart by writing_, not by the caption.
  CommandCloseProgress =
      TabFocusOnly(MakeButton(FrameOutputProgress, ViewerNames::CommandCloseProgress, 11400, 1800,
                              1560, 420, QStringLiteral("Cancel")));
  FrameOutputProgress->hide();

  FrameLoading =
      MakeFrame(this, ViewerNames::FrameLoading, 4440, 3600, 6600, 1080, QStringLiteral("Loading"));
  LabelLoaded =
      MakeLabel(FrameLoading, ViewerNames::LabelLoaded, 480, 480, 1800, 285, QStringLiteral("0"));
  LabelLoaded->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelOf =
      MakeLabel(FrameLoading, ViewerNames::LabelOf, 2520, 480, 600, 285, QStringLiteral("of"));
  LabelToLoad = MakeLabel(FrameLoading, ViewerNames::LabelToLoad, 3240, 480, 1800, 285, QString());
  FrameLoading->hide();

  FrameShortMsg = MakeFrame(this, ViewerNames::FrameShortMsg, 4440, 5040, 6600, 1080,
                            QStringLiteral("Initializing"));
  LabelShortMsg =
      MakeLabel(FrameShortMsg, ViewerNames::LabelShortMsg, 240, 360, 6120, 480, QString());
  LabelShortMsg->setAlignment(Qt::AlignCenter);
  FrameShortMsg->hide();
}

void Viewer::ConnectHandlers() {
  connect(cmdViewerSource, &QPushButton::clicked, this, &Viewer::SourceChoice);
  connect(cmdGetSetup, &QPushButton::clicked, this,
          [this] { RunSetupChoice(state_, dialogs_, this, [this] { ApplySetup(); }); });
  connect(cmdSaveSetup, &QPushButton::clicked, this, [this] {
    RunSaveSetup(state_, dialogs_, this,
                 [this](const QString& text) { LabelMessage->setText(text); });
  });
  connect(cmdViewerCF, &QPushButton::clicked, this, &Viewer::ToggleCelsius);
  // Shared by both mark buttons: stores the new pair, then repaints the strip from it. Storing has
  // to come first because DrawMarks reads state_.
  const auto setMarks = [this](TimeCursor::Marks m) {
    state_.StartMark = static_cast<int16_t>(m.startMark);
    state_.StopMark = static_cast<int16_t>(m.stopMark);
    DrawMarks();
  };
  connect(cmdViewerMarkStart, &QPushButton::clicked, this, [this, setMarks] {
    setMarks(TimeCursor::MarkStart({state_.StartMark, state_.StopMark}, state_.CursorSample,
                                   state_.LastSample));
  });
  connect(cmdViewerMarkStop, &QPushButton::clicked, this, [this, setMarks] {
    setMarks(TimeCursor::MarkStop({state_.StartMark, state_.StopMark}, state_.CursorSample));
  });
  connect(cmdViewerDefineOut, &QPushButton::clicked, FrameOutput, &OutputFrame::Open);
  connect(cmdViewerSaveOut, &QPushButton::clicked, this, &Viewer::SaveOutput);
  connect(cmdViewerExit, &QPushButton::clicked, this, &Viewer::Exit);
  for (int i = 0; i < 2; ++i)
    connect(cmdEventScroll[i], &QPushButton::clicked, this, [this, i] { EventScroll(i); });
  connect(HScrollTime, &QScrollBar::valueChanged, this, &Viewer::CursorChanged);
  connect(VScrollViewer, &QScrollBar::valueChanged, this, [this] { ArrangeTrendFrames(); });
  connect(cmdScaleMxMn, &QPushButton::clicked, this, &Viewer::UseMaxMin);
  connect(cmdScaleTopBottom, &QPushButton::clicked, this, &Viewer::UseTopBottom);
  connect(VScrollReOrderSelect, &QScrollBar::valueChanged, this,
          [this] { OrderSelectionChanged(); });
  for (int i = 0; i < 7; ++i)
    connect(CommandReOrder[i], &QPushButton::clicked, this, [this, i] { OrderCommand(i); });
  connect(CommandCloseProgress, &QPushButton::clicked, this, &Viewer::CloseProgress);
}

// Prepares the window before a segment is loaded. It applies the default setup only to the frames
// and labels; no plot is drawn until SourceChoice has loaded a file and a setup is applied.
void Viewer::Load() {
  setWindowTitle(QString::fromLatin1(DesignCaption) + QStringLiteral(" Rev. ") + revisionText_);
  VScrollViewer->setMaximum(TrendOrder::ViewerScrollMax);
  VScrollReOrderSelect->setMaximum(TrendOrder::LastPosition);
  // All pictures are created with the same width, so the first one serves for every trend. The
  // value decides between sample and column mode and sets the number of columns, so it must be
  // known before a segment is shown.
  state_.PlotPixels =
      RoundHalfEven((PixelsToTwips(PictureMiniTrend[0]->width()) - 60) / double{TwipsPerPixel});
  LoadDefaultSetup(state_.Setup);
  state_.DataDir = programFolder_;
  const QDir program(programFolder_);
  // The data folder is preferred, but only if it exists as a folder; otherwise the file dialogs
  // start in the program folder.
  if (QFileInfo(program.filePath(QString::fromLatin1(DataRootName))).isDir())
    state_.DataDir = program.filePath(QString::fromLatin1(DataRootName));
  // Needs the default setup loaded above, since the order and the number of output columns are
  // read from it.
  ArrangeTrendFrames();
  for (int i = 0; i < TrendCount; ++i) {
    FrameMiniTrendPlot[i]->setTitle(TrendNameText(i));
    LabelUnits[i]->setText(TrendUnitText(i));
  }
  NumberPositions(LabelPosition, state_);
  LabelMessage->setText(Cp1252ToText(state_.Setup.SetupDescription));
  Timer3->SetEnabled(true);
}

// --- Source choice and loading --------------------------------------------------------

void Viewer::SourceChoice() {
  // Leads from the file dialog to the drawn plots. Each early return before the load leaves the
  // segment on screen and the working folder unchanged and only shows a short message.
  FileDialogRequest request;
  request.title = QStringLiteral("Open Trend File (Cancel for No Change)");
  request.folder = state_.DataDir;
  request.filter = QStringLiteral("Trend Data File (*.trd)");
  const std::optional<QString> chosen = dialogs_.OpenFile(this, request);
  update();
  if (!chosen || chosen->isEmpty()) {
    ShowShortMessage(QString::fromLatin1(SourceUnchangedMessage));
    return;
  }
  // The leading colons are needed: inside the class, the plain name means this method and hides
  // the global type.
  const ::SourceChoice choice = ChooseSource(InDataDir(state_.DataDir, *chosen));
  if (choice.Pairing.Error != 0) {
    ShowShortMessage(PairingErrorMessage(choice.Pairing.Error));
    return;
  }
  const LoadProgress progress{
      [this](const QString& caption, int toLoad) { ShowLoading(caption, toLoad); },
      [this](int loaded) { ShowLoaded(loaded); }};
  const LoadResult result =
      LoadTrendSegment(state_, choice.Folder, choice.FolderName, choice.Pairing.TrendFile,
                       choice.Pairing.EventsFile, progress);
  // Shown before the error test, so the text appears for a refused file as well as for one that
  // loaded with something to report.
  if (!result.Message().isEmpty()) LabelMessage->setText(result.Message());
  if (result.TrendError != 0) {
    // A refused file leaves the working folder as it was.
    FrameLoading->hide();
    return;
  }
  state_.DataDir = choice.Folder;
  // The scales and scroll ranges have to fit the new length before a setup is applied, because
  // ApplySetup plots into them and reads values at the cursor.
  LoadSelectedSegment();
  FrameLoading->hide();
  RunSetupChoice(state_, dialogs_, this, [this] { ApplySetup(); });
  // The applied setup showed its name: a segment cut short stays said on the status line.
  if (!result.MissingRecordsMessage().isEmpty())
    LabelMessage->setText(result.MissingRecordsMessage());
}

void Viewer::LoadSelectedSegment() {
  // One unit per pixel column for a long segment, one per sample for a short one. DrawTrend makes
  // the same choice from the same two numbers and does not set the horizontal scale itself, so the
  // two must agree.
  const int units = TrendPlots::HorizontalUnits(state_.LastSample, state_.PlotPixels);
  for (PictureBox* picture : PictureMiniTrend) {
    picture->Cls();
    picture->SetScaleLeft(0);
    picture->SetScaleWidth(units);
  }
  {
    // Changing the range and the value could each run CursorChanged while the strip still has the
    // old scale. Signals are therefore held back and CursorChanged is called once below, which
    // also covers a value that happens to stay the same.
    const QSignalBlocker block(HScrollTime);
    HScrollTime->setMaximum(state_.LastSample);
    HScrollTime->setValue(state_.LastSample);
  }
  // One more than the last index, so that the last sample has a unit of its own: the cursor is
  // painted from its sample to the next.
  PictureStartStop->SetScaleWidth(state_.LastSample + 1);
  CursorChanged(HScrollTime->value());
  {
    // Same pattern: the frames are arranged once by the call below, whether or not the value
    // changed.
    const QSignalBlocker block(VScrollViewer);
    VScrollViewer->setValue(1);
  }
  ArrangeTrendFrames();
  setWindowTitle(QString::fromLatin1(DesignCaption) + QStringLiteral(":  ") +
                 state_.SourceFolderName + QLatin1Char('\\') + state_.TrendFileName);
}

void Viewer::ShowLoading(const QString& caption, int toLoad) {
  FrameLoading->setTitle(caption);
  LabelLoaded->setText(QStringLiteral("0"));
  LabelToLoad->setText(QString::number(toLoad));
  FrameLoading->show();
  FrameLoading->raise();
  RepaintProgress();
}

void Viewer::ShowLoaded(int loaded) {
  LabelLoaded->setText(QString::number(loaded));
  RepaintProgress();
}

// A load and the redraw that follows it ask for hundreds of progress repaints; painting each
// at once would cost more than the work between them. In between the label keeps its new
// text, and the window paints it at its next pass.
void Viewer::RepaintProgress() {
  const qint64 now = clock_.MonotonicMs();
  // The first call finds no earlier time and paints at once. With calls at 0, 30 and 60 ms, those
  // at 0 and 60 paint and the one at 30 is skipped.
  if (progressRepaintedAt_ && now - *progressRepaintedAt_ < ProgressRepaintMs) return;
  progressRepaintedAt_ = now;
  LabelLoaded->repaint();
}

// --- Redraw for a setup ---------------------------------------------------------------

void Viewer::ApplySetup() {
  // Brings the whole window in line with state_.Setup after a setup has been put there. Cheap
  // parts such as marks, labels and readouts come first and the slow plots after them, so the
  // window already shows the new values while the plots are drawn.
  state_.ApplyAfterLoad = false;
  ArrangeTrendFrames();
  ColorOutputPositions();
  DrawMarks();
  ShowCursorTime();
  ShowTemperatureScales();
  ShowAllValues();
  // Starts at 1 because trend 0 has no plot; PlotTrend would refuse it too.
  for (int t = 1; t < TrendCount; ++t)
    PlotTrend(t);
  NumberPositions(LabelPosition, state_);
  LabelMessage->setText(Cp1252ToText(state_.Setup.SetupDescription));
}

void Viewer::PlotTrend(int t) {
  if (t < 1 || t >= TrendCount) return;
  const ViewerSetup& setup = state_.Setup;
  const int kind = TrendKinds(t);
  const bool maxMin = setup.UseMaxMin[t];
  // The same scale goes to the labels and to the drawing, so the texts match the plotted curve.
  // For kind 8 it is the fixed lane scale, whatever the setup says.
  const TrendPlots::Scale scale =
      TrendPlots::PlotScale(kind, maxMin, state_.DataMax[t], state_.DataMin[t],
                            setup.ScaleTopRaw[t], setup.ScaleBottomRaw[t]);
  PictureBox* picture = PictureMiniTrend[t];
  // Temperature labels depend on the unit as well as on the scale, so they are written for all
  // temperature trends together by ShowTemperatureScales. PlotLabels covers the other kinds.
  if (kind == TrendDisplay::TemperatureKind) {
    picture->SetScaleTop(scale.top);
    picture->SetScaleHeight(scale.bottom - scale.top);
    ShowTemperatureScales();
  } else {
    const TrendPlots::Labels labels = TrendPlots::PlotLabels(kind, maxMin, scale);
    LabelTop[t]->setText(labels.top);
    LabelBottom[t]->setText(labels.bottom);
  }
  if (!state_.SegmentLoaded) {
    // Nothing loaded yet: the scale and labels are set, the picture stays empty.
    picture->Cls();
    picture->SetScaleTop(scale.top);
    picture->SetScaleHeight(scale.bottom - scale.top);
    return;
  }
  ShowLoading(QStringLiteral("PLotting ") + TrendNameText(t), state_.LastSample);
  // A stride of 1 because Trend(t) points at the samples of this one trend, lying one after the
  // other. The callback runs during the draw and updates the count in the loading frame.
  TrendPlots::DrawTrend(*picture, kind, scale, {state_.TrendData.Trend(t), 1}, state_.LastSample,
                        state_.PlotPixels, [this](int i) { ShowLoaded(i); });
  FrameLoading->hide();
  FrameMiniTrendPlot[t]->update();
}

void Viewer::ShowTemperatureScales() {
  const ViewerSetup& setup = state_.Setup;
  QString caption;
  for (int t : TemperatureTrends) {
    // For kind 9 the max/min scale is the data range itself, so the labels can read the range
    // directly instead of asking PlotScale. Only the one raw step that PlotScale adds to an empty
    // range does not appear in them.
    const int top = setup.UseMaxMin[t] ? state_.DataMax[t] : setup.ScaleTopRaw[t];
    const int bottom = setup.UseMaxMin[t] ? state_.DataMin[t] : setup.ScaleBottomRaw[t];
    const TrendPlots::TemperatureTexts texts =
        TrendPlots::TemperatureScaleTexts(setup.ShowCelsius, top, bottom);
    LabelUnits[t]->setText(texts.units);
    LabelTop[t]->setText(texts.top);
    LabelBottom[t]->setText(texts.bottom);
    // Depends only on ShowCelsius, so each pass gives the same caption and it does not matter
    // which one is kept.
    caption = texts.cfCaption;
    // The readout is in the same unit as the scale, so it has to change with it.
    ShowTrendValue(t);
  }
  cmdViewerCF->setText(caption);
}

// --- Trend order and the visible window ----------------------------------------------

void Viewer::ArrangeTrendFrames() {
  // The scale frame was placed beside the trend that was clicked. Once the frames move it would
  // stand next to another trend, so it is closed first.
  FrameScale->hide();
  const TrendOrder::Window window = TrendOrder::VisiblePositions(VScrollViewer->value());
  for (int p = 0; p < TrendOrder::Positions; ++p) {
    QGroupBox* frame = FrameMiniTrendPlot[TrendAt(state_, p)];
    if (window.Shows(p)) {
      // Tops are counted from the first visible position: with 3 first, position 5 goes to 2 *
      // 1035 = 2070 twips.
      MoveTwips(frame, 0, TrendOrder::FrameTopTwips(p, window.first));
      frame->show();
    } else {
      frame->hide();
    }
  }
  ColorOutputPositions();
}

void Viewer::ColorOutputPositions() {
  const int perLine = state_.Setup.TrendsPerLine;
  // Starts at 1, so position 0 keeps the colour it was given when it was built. With TrendsPerLine
  // at 4, positions 1 to 4 turn green and the rest dark red.
  for (int p = 1; p < TrendOrder::Positions; ++p)
    SetColours(LabelPosition[TrendAt(state_, p)], 0xFFFFFF, TrendOrder::PositionColour(p, perLine));
}

void Viewer::SelectPositionLabel(int t) {
  FrameReOrder->show();
  FrameReOrder->raise();
  {
    // If the trend is already selected, the bar would send no signal and the texts would stay old.
    // Holding the signal back and calling OrderSelectionChanged directly refreshes them exactly
    // once in both cases.
    const QSignalBlocker block(VScrollReOrderSelect);
    // PositionOf answers 0 for a trend that is not in the order, and the bar then stays at its
    // minimum of 1.
    VScrollReOrderSelect->setValue(TrendOrder::PositionOf(state_.Setup.TrendAtPosition, t));
  }
  OrderSelectionChanged();
}

void Viewer::OrderSelectionChanged() {
  const int selected = VScrollReOrderSelect->value();
  // The move and mark commands work on this stored selection, not on the scroll bar, so it must
  // follow every change of the bar.
  state_.OrderSelection = static_cast<int16_t>(selected);
  // Load put the trend's name in its frame title, so the title serves as the name here.
  LabelOrderTrend->setText(FrameMiniTrendPlot[TrendAt(state_, selected)]->title());
  LabelOrderNowAt->setText(QString::number(selected));
  TextOrderNew->setText(QStringLiteral("1"));
}

void Viewer::OrderCommand(int index) {
  switch (index) {
  case 0: {
    const TrendOrder::TypedTarget target = TrendOrder::ReadTypedTarget(TextOrderNew->text());
    if (!target.accepted) {
      // The refused entry is replaced by the nearer end and nothing moves. Typing 90 leaves 75 in
      // the box, and a second press then moves the trend there.
      TextOrderNew->setText(target.rewritten);
      Beep();
      return;
    }
    MoveTrendToPosition(target.position);
    return;
  }
  case 5:
    // The selected position becomes the number of output columns: with position 12 selected, 1 to
    // 12 are output. The order itself does not change.
    state_.Setup.TrendsPerLine = state_.OrderSelection;
    ColorOutputPositions();
    return;
  case 6:
    FrameReOrder->hide();
    return;
  // Commands 1 to 4 name a target relative to the selection or an end of the list. Moving up from
  // position 1 would need position 0, for which ButtonTarget also answers 0, so it beeps.
  default: {
    const int target = TrendOrder::ButtonTarget(index, state_.OrderSelection);
    if (target == 0) {
      Beep();
      return;
    }
    MoveTrendToPosition(target);
    return;
  }
  }
}

void Viewer::MoveTrendToPosition(int n) {
  // Also false when the trend already stands at n, so a move without effect beeps and does not
  // mark the setup as unsaved.
  if (!TrendOrder::MoveTrendToPosition(state_.Setup.TrendAtPosition, state_.OrderSelection, n)) {
    Beep();
    return;
  }
  NumberPositions(LabelPosition, state_);
  {
    const QSignalBlocker block(VScrollReOrderSelect);
    // The selection follows the moved trend, so pressing Move Up repeatedly carries the same trend
    // on. OrderSelectionChanged below then stores n as the selection.
    VScrollReOrderSelect->setValue(n);
  }
  OrderSelectionChanged();
  ArrangeTrendFrames();
  MarkSetupUnsaved();
}

// --- Cursor, readouts, marks and events -----------------------------------------------

void Viewer::CursorChanged(int value) {
  // Stored before anything is drawn, because the three calls below read the cursor from state_ and
  // take no argument.
  state_.CursorSample = static_cast<int16_t>(value);
  DrawMarks();
  ShowAllValues();
  ShowCursorTime();
}

void Viewer::DrawMarks() {
  TimeCursor::DrawMarks(*PictureStartStop, {state_.StartMark, state_.StopMark},
                        state_.CursorSample);
}

void Viewer::ShowAllValues() {
  for (int t = 0; t < TrendCount; ++t)
    ShowTrendValue(t);
}

void Viewer::ShowTrendValue(int t) {
  // Without a segment there are no samples to read, so the labels stay as they are.
  if (!state_.SegmentLoaded) return;
  const int16_t v = state_.TrendData(t, state_.CursorSample);
  const QString text = TrendDisplay::ReadoutText(TrendKinds(t), v, state_.Setup.ShowCelsius);
  // A null text means the kind has no readout. Testing for an empty text instead would look the
  // same here but would hide that difference.
  if (!text.isNull()) LabelData[t]->setText(text);
  if (t != TrendEvent) return;
  // The event trend's value is an index into EventList. Entry 0 is not an event, so the valid
  // values are 1 to size - 1; 0, -1 and numbers past the list hide the comment.
  if (v <= 0 || v >= static_cast<int>(state_.EventList.size())) {
    LabelEventComment->hide();
    return;
  }
  LabelEventComment->setText(Cp1252ToText(state_.EventList[static_cast<size_t>(v)].Text));
  LabelEventComment->show();
}

void Viewer::ShowCursorTime() {
  LabelTime->setText(SampleTimeText(state_, state_.CursorSample));
}

void Viewer::EventScroll(int index) {
  std::vector<int16_t> samples;
  // Leaves out entry 0, so that samples[k - 1] belongs to event k, as the TimeCursor functions
  // expect.
  for (size_t k = 1; k < state_.EventList.size(); ++k)
    samples.push_back(state_.EventList[k].Sample);
  const int pos =
      index == 1 ? TimeCursor::NextEventSample(samples, state_.CursorSample, state_.LastSample)
                 : TimeCursor::PreviousEventSample(samples, state_.CursorSample, state_.LastSample);
  // When the position changes, this runs CursorChanged before it returns, and ShowTrendValue then
  // sets or hides the event comment. The end texts below must therefore come afterwards, or they
  // would be overwritten.
  HScrollTime->setValue(pos);
  if (pos == state_.LastSample)
    LabelEventComment->setText(QString::fromLatin1(TimeCursor::EndOfTrend));
  // Comes second, so in a segment with a single sample, where both tests hold, the beginning text
  // is the one that stays.
  if (pos == 0) LabelEventComment->setText(QString::fromLatin1(TimeCursor::BeginningOfTrend));
  LabelEventComment->show();
}

// --- Scale setup and C/F ----------------------------------------------------------------

void Viewer::ShowScaleSetup(int t) {
  // Remembered for UseMaxMin and UseTopBottom, whose buttons do not say which trend they are for.
  state_.ScaleTrend = static_cast<int16_t>(t);
  FrameScale->hide();
  // Both y values can be compared directly because TrendArea starts at the window's top left
  // corner.
  FrameScale->move(FrameScale->x(), FrameMiniTrendPlot[t]->y());
  FrameScale->raise();
  const ViewerSetup& setup = state_.Setup;
  const ScaleSetup::Fill fill =
      ScaleSetup::FillFor(TrendKinds(t), state_.DataMax[t], state_.DataMin[t], setup.ScaleTopRaw[t],
                          setup.ScaleBottomRaw[t], setup.ShowCelsius);
  // The frame was hidden above, so a kind without a scale setup leaves it closed.
  if (fill.refused) {
    Beep();
    return;
  }
  LabelScaleMax->setText(fill.maxText);
  LabelScaleMin->setText(fill.minText);
  // The limits belong to this kind and must replace those of the trend edited before.
  topValidator_->SetMaxLength(fill.maxLength);
  bottomValidator_->SetMaxLength(fill.maxLength);
  TextScaleTop->setText(fill.topText);
  TextScaleBottom->setText(fill.bottomText);
  FrameScale->show();
}

void Viewer::UseMaxMin() {
  state_.Setup.UseMaxMin[state_.ScaleTrend] = true;
  FrameScale->hide();
  PlotTrend(state_.ScaleTrend);
}

void Viewer::UseTopBottom() {
  const int t = state_.ScaleTrend;
  state_.Setup.UseMaxMin[t] = false;
  const ScaleSetup::Entry entry = ScaleSetup::ReadEntries(
      TrendKinds(t), TextScaleTop->text(), TextScaleBottom->text(), state_.Setup.ShowCelsius);
  // There are three cases. Refused leaves the typed texts alone, Accepted shows them as read and
  // stores them, and an outcome between the two puts the changed texts in the boxes, beeps and
  // keeps the frame open for another press.
  if (entry.outcome != ScaleSetup::Outcome::Refused) {
    TextScaleTop->setText(entry.topText);
    TextScaleBottom->setText(entry.bottomText);
  }
  if (entry.outcome != ScaleSetup::Outcome::Accepted) {
    Beep();
    return;
  }
  // Stored as raw values, like the samples, so the scale stays valid when the unit is switched.
  state_.Setup.ScaleTopRaw[t] = static_cast<int16_t>(entry.topRaw);
  state_.Setup.ScaleBottomRaw[t] = static_cast<int16_t>(entry.bottomRaw);
  FrameScale->hide();
  PlotTrend(t);
}

void Viewer::ToggleCelsius() {
  state_.Setup.ShowCelsius = !state_.Setup.ShowCelsius;
  // Samples and scales are raw values and do not depend on the unit, so only the labels and
  // readouts change and no plot is drawn again.
  ShowTemperatureScales();
  MarkSetupUnsaved();
}

// --- Messages -------------------------------------------------------------------------

void Viewer::ShowShortMessage(const QString& text) {
  // Stops the countdown of an earlier message, so that it cannot hide the new one early; the new
  // text gets its full two seconds.
  Timer1->SetEnabled(false);
  LabelShortMsg->setText(text);
  FrameShortMsg->show();
  FrameShortMsg->raise();
  Timer1->SetInterval(2000);
  Timer1->SetEnabled(true);
}

void Viewer::MarkSetupUnsaved() {
  LabelMessage->setText(QString::fromLatin1(SetupUnsavedText));
}

void Viewer::Beep() {
  dialogs_.Beep();
}

// --- Output file ----------------------------------------------------------------------

void Viewer::SetCommandsEnabled(bool enabled) {
  // Events are processed while the output is written, so without this a click could change the
  // marks, the setup or the segment under the writer. Disabling a frame also disables what is
  // inside it. The Cancel button is left out on purpose of the list, and clicks on trend frames
  // are held back by writing_ in eventFilter.
  for (QWidget* w : std::initializer_list<QWidget*>{
           cmdViewerSource, cmdGetSetup, cmdSaveSetup, cmdViewerCF, cmdViewerMarkStart,
           cmdViewerMarkStop, cmdViewerDefineOut, cmdViewerSaveOut, cmdViewerExit,
           cmdEventScroll[0], cmdEventScroll[1], HScrollTime, VScrollViewer, FrameScale,
           FrameReOrder, FrameOutput})
    w->setEnabled(enabled);
}

void Viewer::SaveOutput() {
  FileDialogRequest request;
  request.title = QStringLiteral("OZRA  Map Trend Data to Text File");
  request.folder = state_.DataDir;
  request.filter = QStringLiteral("Text (*.txt)");
  const std::optional<QString> chosen = dialogs_.SaveFile(this, request);
  if (!chosen || chosen->isEmpty()) return;
  const QString path = WithDefaultExtension(InDataDir(state_.DataDir, *chosen), "txt");
  // Tested before the writer opens anything, because creating the output would destroy the loaded
  // segment's own file.
  if (IsLoadedSegmentFile(state_, path)) {
    dialogs_.MessageBox(this, OutputWriter::CouldNotCreateMessage(path), MsgButtons::Ok,
                        MsgIcon::Exclamation, QString());
    return;
  }
  state_.OutputFileName = path;

  // Set before the first events are processed. Exit, closeEvent, CloseProgress and eventFilter all
  // test it.
  writing_ = true;
  SetCommandsEnabled(false);
  for (QLabel* label : LabelOutputProgress)
    label->clear();
  PictureProgressBar->Cls();
  // The bar is scaled in samples, so progress can be drawn without converting: with marks 100 and
  // 300, sample 150 fills a quarter.
  PictureProgressBar->SetScaleLeft(state_.StartMark);
  // A one-sample range still gets a bar to fill (a width of 0 has no scale).
  const int barSpan = std::max(1, state_.StopMark - state_.StartMark);
  PictureProgressBar->SetScaleWidth(barSpan);
  PictureProgressBar->SetScaleTop(0);
  PictureProgressBar->SetScaleHeight(1);
  LabelDone->hide();
  CommandCloseProgress->setText(QStringLiteral("Cancel"));
  FrameOutputProgress->show();
  FrameOutputProgress->raise();
  Timer2->SetEnabled(true);

  OutputHooks hooks;
  hooks.ShowHeader = [this](int index, const QString& text) {
    LabelOutputProgress[static_cast<size_t>(index)]->setText(text);
  };
  hooks.ShowProgress = [this](const QByteArray& line, int sample) {
    LabelOutputProgress[4]->setText(Cp1252ToText(line));
    PictureProgressBar->Box(state_.StartMark, 0, sample, 1, ProgressColour, true);
  };
  // Lets Timer2 fire, a press of Cancel arrive and the bar be painted while Write is still running
  // in this same call.
  hooks.ProcessEvents = [] { QCoreApplication::processEvents(); };
  // Returns only when the file is finished, cancelled or failed. The hooks are local and are
  // needed no longer than that.
  const OutputWriter::Result result = writer_.Write(path, hooks);
  // Restores the normal state before the result is looked at, so the viewer is usable again in
  // each case, including while an error message is open.
  Timer2->SetEnabled(false);
  writing_ = false;
  SetCommandsEnabled(true);
  switch (result) {
  case OutputWriter::Result::Done:
    CommandCloseProgress->setText(QStringLiteral("Close"));
    // Fills the bar to its end, since the last progress report may have come before the last
    // sample. Using barSpan also fills it for a range of one sample.
    PictureProgressBar->Box(state_.StartMark, 0, state_.StartMark + barSpan, 1, ProgressColour,
                            true);
    QCoreApplication::processEvents();
    LabelDone->show();
    break;
  case OutputWriter::Result::Cancelled:
    // Here the writer is reset at once. After Done the frame stays open with its texts, and
    // CloseProgress does the reset when it is closed.
    FrameOutputProgress->hide();
    writer_.Reset();
    break;
  case OutputWriter::Result::CreateFailed:
  case OutputWriter::Result::WriteFailed:
    FrameOutputProgress->hide();
    writer_.Reset();
    dialogs_.MessageBox(this,
                        result == OutputWriter::Result::CreateFailed
                            ? OutputWriter::CouldNotCreateMessage(path)
                            : OutputWriter::CouldNotWriteMessage(path),
                        MsgButtons::Ok, MsgIcon::Exclamation, QString());
    break;
  }
}

void Viewer::CloseProgress() {
  if (writing_) {
    // Only asks the writer to stop. Write is still on the call stack, so the frame is hidden and
    // the writer reset by SaveOutput after Write has returned.
    writer_.Cancel();
    return;
  }
  FrameOutputProgress->hide();
  writer_.Reset();
}

// --- Exit -----------------------------------------------------------------------------

void Viewer::Exit() {
  // Does nothing while output is written, and runs only once: close below calls closeEvent, which
  // would otherwise come back here.
  if (writing_ || exiting_) return;
  exiting_ = true;
  // A setup that could not be saved is reported but does not stop the exit.
  if (!SaveExitSetup(state_))
    dialogs_.MessageBox(this, CouldNotSaveSetupMessage(PreviousSetupPath(state_.DataDir)),
                        MsgButtons::Ok, MsgIcon::None, QString());
  close();
  // The callback is optional; an empty function would throw if called.
  if (quit_) quit_();
}

void Viewer::closeEvent(QCloseEvent* event) {
  // Write may be running further up the call stack and still uses this window's controls, so the
  // window stays open until it has finished or been cancelled.
  if (writing_) {
    event->ignore();
    return;
  }
  if (!exiting_) {
    // Closing the window leaves the viewer as "Exit" does, keeping the setup.
    Exit();
  }
  event->accept();
}

bool Viewer::eventFilter(QObject* watched, QEvent* event) {
  // The press is not consumed: it goes on to the frame after raising it above the other frames.
  if (watched == FrameReOrder && event->type() == QEvent::MouseButtonPress) FrameReOrder->raise();
  // Tested here because the trend frames and their labels are not in the list that
  // SetCommandsEnabled turns off.
  if (event->type() == QEvent::MouseButtonRelease && !writing_) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QVariant role = watched->property(RoleProperty);
    if (mouse->button() == Qt::LeftButton && role.isValid()) {
      const int t = watched->property(TrendProperty).toInt();
      if (role.toInt() == static_cast<int>(Role::Position))
        SelectPositionLabel(t);
      else
        ShowScaleSetup(t);
      // Consumes the release, so a click on a label is not handled again by the frame around it,
      // which carries a role of its own.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
