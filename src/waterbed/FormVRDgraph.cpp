/*
 * Builds the graph window in code and connects its controls to the plot object that does the
 * drawing. The constructor registers controls in controls_ under their names, and the later
 * methods find them again through that registry, so a control must be added before anything looks
 * it up. PlotVRDgraph is the periodic entry: it passes the shared data, the picture and the ticked
 * channels to Plot.Step. Plot.GraphFrozen decides whether a step does anything, and the freeze,
 * width and print handlers all work through it. The caption of cmdFreeze has to follow that flag.
 */
#include "waterbed/FormVRDgraph.h"

#include "platform/Clock.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/QtColour.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The position is the channel number, shared with kCheckedAtStart, BedGraphPlot::ChannelColor, the
// CkShow boxes and the array from Shown(); reorder them together.
const char* const kChannelCaptions[] = {"Tin",  "Tmix", "Tbed", "Tanimal",
                                        "Ttgt", "Tcmd", "PWM",  "Hot Flow"};
// Channels 1, 4 and 5 start ticked: Tmix, Ttgt and Tcmd.
constexpr bool kCheckedAtStart[] = {false, true, false, false, true, true, false, false};
constexpr int kLeft = 900; // the plot's left edge, twips
// Unlike kLeft this is in pixels, so it is multiplied by kPx where it is used, while kLeft is
// passed as it is (900 twips = 60 pixels).
constexpr int kTop = 40;
constexpr int kPx = 15; // twips a pixel
} // namespace

// The order matters: controls are created and registered first, then handlers are attached by
// name, and the freeze handling at the end needs both cmdFreeze and the picture in place.
FormVRDgraph::FormVRDgraph(BedGraph& graph, const Clock& clock, Printer* printer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      data_(graph), clock_(clock), printer_(printer) {
  setObjectName(QStringLiteral("FormVRDgraph"));
  setWindowTitle(QStringLiteral("Hot Water Bed Graph"));
  SetFormColours(this, 0x000000, 0xC0C0C0);
  setFixedSize(1100, 800);
  graph_ = MakePicture(this, QStringLiteral("Graph"), kLeft, kTop * kPx, 905 * kPx, 485 * kPx);
  graph_->SetBorder(false);
  graph_->SetBackColor(0xE0E0E0);
  graph_->SetAutoRedraw(true);
  controls_.Add(graph_);
  for (int i = 0; i <= 12; ++i) {
    // Grid lines are 40 pixels apart and the 8 is half the label height, which centres the text on
    // its line. For i = 0 the label 48 sits at y = 32; for i = 12 the label 24 sits at y = 512.
    const int y = (kTop + i * 40 - 8) * kPx;
    controls_.Add(MakeLabel(this, IndexedName("LabelV", i), 15 * kPx, y, 40 * kPx, 16 * kPx,
                            QString::number(48 - 2 * i)));
    // The flow scale counts up from the bottom edge: 0 at y = 512 and 2400 at y = 32, level with
    // the ends of the temperature scale.
    controls_.Add(MakeLabel(this, IndexedName("labelFV", i), 970 * kPx,
                            (kTop + 480 - i * 40 - 8) * kPx, 45 * kPx, 16 * kPx,
                            QString::number(200 * i)));
  }
  // Ten steps of 48 pixels span the same 480 pixels as the twelve steps of 40, so 1000 lines up
  // with 48 degrees and with 2400 on the flow scale.
  for (int i = 0; i <= 10; ++i)
    controls_.Add(MakeLabel(this, IndexedName("labelPV", i), 1020 * kPx,
                            (kTop + 480 - i * 48 - 8) * kPx, 45 * kPx, 16 * kPx,
                            QString::number(100 * i)));
  MakeLabel(this, QStringLiteral("LabelDegC"), 5 * kPx, 10 * kPx, 60 * kPx, 16 * kPx,
            QStringLiteral("Deg. C"));
  MakeLabel(this, QStringLiteral("LabelFlowAxis"), 950 * kPx, 10 * kPx, 90 * kPx, 16 * kPx,
            QStringLiteral(" Hot Flow Cnt"));
  MakeLabel(this, QStringLiteral("LabelPwmAxis"), 1050 * kPx, 10 * kPx, 70 * kPx, 16 * kPx,
            QStringLiteral("PWM Cnt"));
  for (int i = 0; i <= 15; ++i) {
    // A major tick every 60 columns, from pixel 60 to pixel 960; at one column a second that is
    // one minute a tick.
    const int x = kLeft / kPx + i * 60;
    controls_.Add(
        MakeShape(this, IndexedName("LineHmaj", i), x * kPx, (kTop + 485) * kPx, kPx, 10 * kPx));
    controls_.Add(MakeLabel(this, IndexedName("LabelH", i), (x - 8) * kPx, (kTop + 497) * kPx,
                            30 * kPx, 16 * kPx, QString::number(i)));
  }
  // Created at x = 0 and placed by MoveMinorTicks, which finds them by name, so they must be
  // registered before that call.
  for (int i = 0; i < 30; ++i)
    controls_.Add(MakeShape(this, IndexedName("LineH", i), 0, (kTop + 485) * kPx, kPx, 5 * kPx));
  MoveMinorTicks();
  for (int i = 0; i < 8; ++i) {
    auto* ck = MakeCaptioned<QCheckBox>(this, IndexedName("CkShow", i), (60 + i * 110) * kPx,
                                        (kTop + 520) * kPx, 105 * kPx, 18 * kPx,
                                        QString::fromLatin1(kChannelCaptions[i]));
    SetFormColours(ck,
                   static_cast<BgrColour>(BedGraphPlot::ChannelColor[static_cast<std::size_t>(i)]),
                   0xC0C0C0);
    ck->setChecked(kCheckedAtStart[i]);
    controls_.Add(ck);
  }
  controls_.Add(MakeButton(this, QStringLiteral("cmdFreeze"), 60 * kPx, (kTop + 550) * kPx,
                           110 * kPx, 24 * kPx, QStringLiteral("Freeze")));
  controls_.Add(MakeCaptioned<QCheckBox>(this, QStringLiteral("CkFreeze"), 180 * kPx,
                                         (kTop + 552) * kPx, 150 * kPx, 20 * kPx,
                                         QStringLiteral("AutoFreeze at End")));
  controls_.Add(MakeButton(this, QStringLiteral("cmdPrint"), 340 * kPx, (kTop + 550) * kPx,
                           80 * kPx, 24 * kPx, QStringLiteral("Print")));
  controls_.Add(MakeButton(this, QStringLiteral("cmdEraseComment"), 430 * kPx, (kTop + 550) * kPx,
                           120 * kPx, 24 * kPx, QStringLiteral("Erase Comments")));
  MakeLabel(this, QStringLiteral("LabelPlotWidth"), 560 * kPx, (kTop + 554) * kPx, 70 * kPx,
            16 * kPx, QStringLiteral("Plot Width"));
  controls_.Add(MakeButton(this, IndexedName("cmdPlotWidth", 0), 630 * kPx, (kTop + 550) * kPx,
                           80 * kPx, 24 * kPx, QStringLiteral("Scrunch")));
  MakeLabel(this, QStringLiteral("LabelPlot15"), 715 * kPx, (kTop + 554) * kPx, 20 * kPx, 16 * kPx,
            QStringLiteral("15"));
  MakeLabel(this, QStringLiteral("LabelMinutes"), 735 * kPx, (kTop + 554) * kPx, 60 * kPx, 16 * kPx,
            QStringLiteral("Minutes"));
  controls_.Add(MakeButton(this, IndexedName("cmdPlotWidth", 1), 800 * kPx, (kTop + 550) * kPx,
                           90 * kPx, 24 * kPx, QStringLiteral("S t r e t c h")));
  controls_.Add(MakeLabel(this, QStringLiteral("labelDateTime"), 900 * kPx, (kTop + 554) * kPx,
                          200 * kPx, 16 * kPx));
  auto* comment = MakePlaced<QPlainTextEdit>(this, QStringLiteral("TextComment"), 60 * kPx,
                                             (kTop + 585) * kPx, 500 * kPx, 90 * kPx);
  comment->setPlainText(QStringLiteral("Enter Test Comments Here...\r\n"));
  controls_.Add(comment);
  MakeLabel(this, QStringLiteral("LabelBedServo"), 580 * kPx, (kTop + 585) * kPx, 180 * kPx,
            16 * kPx, QStringLiteral("Bed Servo Controls::"));
  MakeLabel(this, QStringLiteral("LabelAnimalServo"), 860 * kPx, (kTop + 585) * kPx, 200 * kPx,
            16 * kPx, QStringLiteral("Anaimal Servo Controls::"));
  for (int i = 0; i < 16; ++i) {
    // Items 0 to 8 fill rows 0 to 8 of the left column. Items 9 to 15 take rows 2 to 8 of the
    // right one, so both columns end on the same row.
    const int col = i < 9 ? 0 : 1;
    const int row = i < 9 ? i : i - 7;
    const int top = (kTop + 602 + row * 15) * kPx;
    controls_.Add(MakeLabel(this, IndexedName("labelG", i), (580 + col * 280) * kPx, top, 120 * kPx,
                            14 * kPx));
    controls_.Add(MakeLabel(this, IndexedName("labelData", i), (700 + col * 280) * kPx, top,
                            80 * kPx, 14 * kPx));
  }
  controls_
      .Add(MakeButton(this, QStringLiteral("cmdDummy"), 100 * kPx, 100 * kPx, 70 * kPx, 24 * kPx,
                      QStringLiteral("Dummy")))
      ->lower(); // behind the plot: it only takes the focus

  controls_.OnClick(QStringLiteral("cmdFreeze"), [this] { CmdFreezeClick(); });
  controls_.OnClick(QStringLiteral("cmdPrint"), [this] { CmdPrintClick(); });
  controls_.OnClick(QStringLiteral("cmdEraseComment"), [this] {
    controls_.Get<QPlainTextEdit>(QStringLiteral("TextComment"))->clear();
  });
  // The index is captured by value, since the handler runs long after the loop variable is gone.
  for (int i = 0; i < 2; ++i)
    controls_.OnClick(IndexedName("cmdPlotWidth", i), [this, i] { CmdPlotWidthClick(i); });
  connect(graph_, &PictureBox::Click, this, [this] {
    Plot.GridDots = !Plot.GridDots;
    controls_.Control(QStringLiteral("cmdDummy"))->setFocus();
  });
  connect(graph_, &PictureBox::DblClick, this, [this] { Plot.FineGrid = !Plot.FineGrid; });

  // The load: it always opens frozen, cleared once when it was frozen before.
  CmdFreezeClick();
  // CmdFreezeClick is a toggle, so a second call is needed only when the first one left the plot
  // running.
  if (!Plot.GraphFrozen) CmdFreezeClick();
  // Until this is set PlotVRDgraph returns at once, so no step can draw into a half-built window.
  data_.GraphLoaded = true;
  Plot.CallsPerColumn = 1;
  Plot.HalfTicks = false;
  Plot.GridDots = true;
  Plot.FineGrid = false;
}

std::array<bool, 8> FormVRDgraph::Shown() const {
  std::array<bool, 8> s{};
  for (int i = 0; i < 8; ++i)
    s[static_cast<std::size_t>(i)] =
        controls_.Get<QCheckBox>(IndexedName("CkShow", i))->isChecked();
  return s;
}

// Ignored while frozen, which also leaves the date label showing the time of the last step drawn.
void FormVRDgraph::PlotVRDgraph() {
  if (!data_.GraphLoaded || Plot.GraphFrozen) return;
  controls_.Get<QLabel>(QStringLiteral("labelDateTime"))
      ->setText(clock_.Now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")));
  const bool autoFreeze = controls_.Get<QCheckBox>(QStringLiteral("CkFreeze"))->isChecked();
  Plot.Step(data_, *graph_, Shown(), autoFreeze);
  // Step may have set the flag itself through the automatic freeze, so the caption is brought into
  // line here and not only in CmdFreezeClick.
  if (Plot.GraphFrozen)
    controls_.Get<QPushButton>(QStringLiteral("cmdFreeze"))->setText(QStringLiteral("Start Graph"));
}

// The caption names what the next click will do, not the present state. Leaving the frozen state
// goes through Plot.Restart.
void FormVRDgraph::CmdFreezeClick() {
  auto* button = controls_.Get<QPushButton>(QStringLiteral("cmdFreeze"));
  if (!Plot.GraphFrozen) {
    Plot.GraphFrozen = true;
    button->setText(QStringLiteral("Start Graph"));
  } else {
    Plot.Restart(data_, *graph_);
    button->setText(QStringLiteral("Freeze"));
  }
}

// Both layouts use the same 30 shapes, so a change only moves them. Halves give x = 30, 60, 90 up
// to 900; thirds give 20, 40, 80, 100 up to 880, before the plot's left edge is added.
void FormVRDgraph::MoveMinorTicks() {
  for (int i = 0; i < 30; ++i) {
    // Halves: one tick every 30 columns from 30; thirds: two after each major tick.
    const int x = Plot.HalfTicks ? 30 * (i + 1) : 60 * (i / 2) + 20 * (1 + i % 2);
    MoveTwips(controls_.Control(IndexedName("LineH", i)), (x + kLeft / kPx) * kPx,
              (kTop + 485) * kPx);
  }
}

// Scrunch moves one place up the table of widths and Stretch one place down; past either end, 0 or
// 6, it beeps and changes nothing.
void FormVRDgraph::CmdPlotWidthClick(int index) {
  const int next = Plot.PlotWidthIndex + (index == 0 ? 1 : -1);
  if (next < 0 || next > 6) {
    QApplication::beep();
    return;
  }
  // The plot is held frozen while its width changes and restarted only if it was running; a frozen
  // graph stays frozen under the new axis labels.
  const bool running = !Plot.GraphFrozen;
  Plot.GraphFrozen = true;
  Plot.PlotWidthIndex = next;
  Plot.CallsPerColumn = BedGraphPlot::PlotWidthSteps[static_cast<std::size_t>(next)];
  const bool half = BedGraphPlot::HalfTickSteps[static_cast<std::size_t>(next)];
  // Label 0 reads 0 at any width, so the loop starts at 1. With 2 calls per column, label 3 reads
  // 6.
  for (int i = 1; i <= 15; ++i)
    controls_.Get<QLabel>(IndexedName("LabelH", i))
        ->setText(QString::number(i * Plot.CallsPerColumn));
  if (half != Plot.HalfTicks) {
    Plot.HalfTicks = half;
    MoveMinorTicks();
  }
  if (running) Plot.Restart(data_, *graph_);
}

void FormVRDgraph::CmdPrintClick() {
  // Printing stops a running graph first and leaves it stopped. Without a printer, freezing is all
  // that happens.
  if (!Plot.GraphFrozen) CmdFreezeClick();
  if (printer_) printer_->PrintWidget(this, QStringLiteral("Hot Water Bed Graph"));
}

// i runs from 0 to 15, matching the labelG and labelData pairs the constructor made.
void FormVRDgraph::SetServo(int i, const QString& caption, const QString& value) {
  controls_.Get<QLabel>(IndexedName("labelG", i))->setText(caption);
  SetServoValue(i, value);
}

void FormVRDgraph::SetServoValue(int i, const QString& value) {
  controls_.Get<QLabel>(IndexedName("labelData", i))->setText(value);
}

void FormVRDgraph::closeEvent(QCloseEvent* event) {
  // StopGraph is optional, and calling an empty std::function would throw.
  if (StopGraph) StopGraph();
  event->accept();
}
