#pragma once
// The viewer's main window: a frame per trend with its mini plot and labels, the time
// slider with the marks, the main buttons and the frames shown over the trends (scale
// setup, trend order, output definition, output progress, loading, short messages). The
// window holds the viewer's state and forwards every handler to the viewer's logic.
#include "platform/Clock.h"
#include "viewer/OutputWriter.h"
#include "viewer/ViewerState.h"
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Dialogs;
class OutputFrame;
class PictureBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class Timer;
class TimerFactory;
class MaxLengthValidator;

class Viewer : public QWidget {
  Q_OBJECT
public:
  struct Services {
    Dialogs& dialogs;
    TimerFactory& timers;
    QString programFolder;
    QString revisionText;
    std::function<void()> quit;   // the program ends ("Exit")
    const Clock* clock = nullptr; // null: the system's clock
  };
  explicit Viewer(Services services, QWidget* parent = nullptr);
  ~Viewer() override;

  // Form_Load: the start-up; Timer3 then opens the source choice once.
  void Load();

  ViewerState& State() { return state_; }
  const ViewerState& State() const { return state_; }

  // The window's operations, as their buttons and controls run them.
  void SourceChoice();
  void ApplySetup();
  void PlotTrend(int t);
  void ShowTemperatureScales();
  void ArrangeTrendFrames();
  void ColorOutputPositions();
  void DrawMarks();
  void ShowAllValues();
  void ShowTrendValue(int t);
  void ShowCursorTime();
  void ShowScaleSetup(int t);
  void SelectPositionLabel(int t);
  void MoveTrendToPosition(int n);
  void ShowShortMessage(const QString& text);
  void MarkSetupUnsaved();
  void SaveOutput();
  void Exit();

  // Controls, named as the form names them.
  std::array<QGroupBox*, TrendCount> FrameMiniTrendPlot{};
  std::array<PictureBox*, TrendCount> PictureMiniTrend{};
  std::array<QLabel*, TrendCount> LabelUnits{};
  std::array<QLabel*, TrendCount> LabelTop{};
  std::array<QLabel*, TrendCount> LabelBottom{};
  std::array<QLabel*, TrendCount> LabelData{};
  std::array<QLabel*, TrendCount> LabelPosition{};
  QWidget* TrendArea = nullptr;

  QPushButton* cmdViewerSource = nullptr;
  QPushButton* cmdGetSetup = nullptr;
  QPushButton* cmdSaveSetup = nullptr;
  QPushButton* cmdViewerCF = nullptr;
  QPushButton* cmdViewerMarkStart = nullptr;
  QPushButton* cmdViewerMarkStop = nullptr;
  QPushButton* cmdViewerDefineOut = nullptr;
  QPushButton* cmdViewerSaveOut = nullptr;
  QPushButton* cmdViewerExit = nullptr;
  std::array<QPushButton*, 2> cmdEventScroll{};
  QLabel* LabelEventComment = nullptr;
  QLabel* LabelMessage = nullptr;

  QGroupBox* FrameTimeSlider = nullptr;
  PictureBox* PictureStartStop = nullptr;
  QScrollBar* HScrollTime = nullptr;
  QLabel* LabelTime = nullptr;
  QScrollBar* VScrollViewer = nullptr;

  QGroupBox* FrameScale = nullptr;
  std::array<QLabel*, 4> LabelScale{};
  QLabel* LabelScaleMax = nullptr;
  QLabel* LabelScaleMin = nullptr;
  QLineEdit* TextScaleTop = nullptr;
  QLineEdit* TextScaleBottom = nullptr;
  QPushButton* cmdScaleMxMn = nullptr;
  QPushButton* cmdScaleTopBottom = nullptr;

  QGroupBox* FrameReOrder = nullptr;
  QLabel* LabelOrderTrend = nullptr;
  QLabel* LabelOrder1 = nullptr;
  QLabel* LabelOrderNowAt = nullptr;
  QScrollBar* VScrollReOrderSelect = nullptr;
  QLabel* LabelOrder2 = nullptr;
  QLineEdit* TextOrderNew = nullptr;
  std::array<QPushButton*, 7> CommandReOrder{};

  OutputFrame* FrameOutput = nullptr;

  QGroupBox* FrameOutputProgress = nullptr;
  std::array<QLabel*, 5> LabelOutputProgress{};
  PictureBox* PictureProgressBar = nullptr;
  QLabel* LabelDone = nullptr;
  QPushButton* CommandCloseProgress = nullptr;

  QGroupBox* FrameLoading = nullptr;
  QLabel* LabelLoaded = nullptr;
  QLabel* LabelOf = nullptr;
  QLabel* LabelToLoad = nullptr;

  QGroupBox* FrameShortMsg = nullptr;
  QLabel* LabelShortMsg = nullptr;

  std::unique_ptr<Timer> Timer1; // hides the short message
  std::unique_ptr<Timer> Timer2; // output progress tick
  std::unique_ptr<Timer> Timer3; // the source choice once after start-up

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildTrendFrames();
  void BuildCommands();
  void BuildTimeSlider();
  void BuildScaleFrame();
  void BuildOrderFrame();
  void BuildProgressFrames();
  void ConnectHandlers();

  void LoadSelectedSegment();
  void CursorChanged(int value);
  void EventScroll(int index);
  void OrderSelectionChanged();
  void OrderCommand(int index);
  void UseMaxMin();
  void UseTopBottom();
  void ToggleCelsius();
  void CloseProgress();
  void SetCommandsEnabled(bool enabled);
  void Beep();
  void ShowLoading(const QString& caption, int toLoad);
  void ShowLoaded(int loaded);
  void RepaintProgress();

  Dialogs& dialogs_;
  QString programFolder_;
  QString revisionText_;
  std::function<void()> quit_;
  SystemClock systemClock_;
  const Clock& clock_;
  std::optional<qint64> progressRepaintedAt_; // the clock's time of the last repaint
  ViewerState state_;
  OutputWriter writer_{state_};
  MaxLengthValidator* topValidator_ = nullptr;
  MaxLengthValidator* bottomValidator_ = nullptr;
  bool writing_ = false;
  bool exiting_ = false;
};
