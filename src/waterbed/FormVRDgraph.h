#pragma once
// The water-bed graph window "Hot Water Bed Graph": the strip chart of the eight channels
// with its axes, the plot width steps, freeze, print, the test comments and the copies of
// the servo settings. It opens frozen; "Start Graph" runs it, one column a second.
#include "platform/widgets/Controls.h"
#include "waterbed/BedGraphPlot.h"

#include <QWidget>
#include <functional>

class Clock;
class PictureBox;
class Printer;

class FormVRDgraph : public QWidget {
public:
  FormVRDgraph(BedGraph& graph, const Clock& clock, Printer* printer, QWidget* parent = nullptr);

  // One step of the column drawing while loaded and running.
  void PlotVRDgraph();
  void InitGraphForm() {}
  void CmdFreezeClick();
  // 0 "Scrunch", 1 "S t r e t c h".
  void CmdPlotWidthClick(int index);
  void CmdPrintClick();
  void SetServo(int i, const QString& caption, const QString& value);
  void SetServoValue(int i, const QString& value);

  const ControlRegistry& Controls() const { return controls_; }
  PictureBox& Graph() { return *graph_; }
  BedGraphPlot Plot;
  // The window's unload: the panel stops copying its settings here.
  std::function<void()> StopGraph;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void MoveMinorTicks();
  std::array<bool, 8> Shown() const;

  BedGraph& data_;
  const Clock& clock_;
  Printer* printer_;
  ControlRegistry controls_{"the water-bed graph"};
  PictureBox* graph_ = nullptr;
};
