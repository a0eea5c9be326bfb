#pragma once
// The monitor screen: the window over the monitor's core, which the program owns and hands
// in. It builds and names every frame,
// trace picture, label and button, hands the pictures to their drawers, pushes the drawers'
// label models to the widgets at the screen's refresh, and runs the screen's load and the
// start of a live run or a playback. The screen's handlers (colour appliers, channel, scale
// and temperature steps) are registered from the display layer.
#include "display/GateSourceCaptions.h"
#include "display/ScreenHandlers.h"
#include "link/DecoderHooks.h"
#include "platform/widgets/Controls.h"
#include "screens/launch/MonitorScreen.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/Form3Table.h"
#include "screens/monitor/MonitorControls.h"
#include "screens/monitor/MonitorStart.h"
#include "screens/monitor/TestPanel.h"
#include "session/core/MonitorCore.h"

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

class PictureBox;
class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct LabelModel;
struct MessageLabelModel;
struct PictureVisibility;

// Asked at every close of the monitor screen (the exit options); false refuses the close.
class UnloadQuery {
public:
  virtual ~UnloadQuery() = default;
  virtual bool QueryUnload() = 0;
};

class Form3 : public QWidget,
              public MonitorScreen,
              public MonitorControls,
              public ScreenReceiver,
              public PlaybackScreen,
              public StartScreen {
public:
  // Screen size in pixels: the 714-pixel window stack, the message row and the button row.
  static constexpr int kWidthPixels = 1280;
  static constexpr int kHeightPixels = 780;
  static constexpr int kRefreshMs = 16;
  // The live caption's gap before the maker's name.
  static constexpr int kCaptionBlanks = MonitorStart::kCaptionBlanks;

  // The screen registers itself as the core's screen receiver and playback screen; dialogs:
  // the dialogs it opens; flow: the launch screen shown again and the program's end.
  Form3(MonitorState& state, MonitorCore& core, DialogSlots& dialogs, ScreenFlow& flow,
        Sound& sound, SetupRecord& setupImage, int versionMajor, int versionMinor,
        QWidget* parent = nullptr);
  ~Form3() override;
  Form3(const Form3&) = delete;
  Form3& operator=(const Form3&) = delete;

  // MonitorScreen
  void ApplyScreenLayout(const ScreenLayout& layout) override;
  void ShowAndInit() override;

  // ScreenControls: any control of the screen by its objectName; a name that is no control
  // throws std::logic_error.
  void SetBackColor(const QString& control, BgrColour colour) override;
  void SetForeColor(const QString& control, BgrColour colour) override;
  void SetVisible(const QString& control, bool visible) override;
  void SetCaption(const QString& control, const QString& caption) override;
  void SetTop(const QString& control, int twips) override;
  // What a control shows: its model's text for a modelled label.
  QString Caption(const QString& control) const;

  // ScreenReceiver
  void SetMonitorCaption(const QString& caption) override;
  void SendMonitorToBack() override;

  // MonitorControls: the screen's controls for the areas that build and wire their own.
  ControlRegistry& Controls() override { return controls_; }
  const ControlRegistry& Controls() const override { return controls_; }
  QWidget& Window() override { return *this; }
  // MonitorControls and PlaybackScreen: focus to cmdDummy, where every handled press leaves it.
  void FocusDummy() override;
  void Bind(const MessageLabelModel& model, QWidget* widget) override;
  // PlaybackScreen
  void ClearPictures() override;
  // A drawn label's model pushed to its widget at the screen's refresh.
  void Bind(LabelModel& model, QWidget* widget);
  void Bind(const PictureVisibility& model, QWidget* widget);

  // Once, before the first layout; the load and every start call through it.
  void RegisterScreenHandlers(ScreenHandlers& handlers);

  // The start of a live run or a playback, as the launch screen's start buttons run it
  // (MonitorStart), then the refresh.
  void InitForm3();
  // Names the capnograph or ventilator gate source in the respiratory strip.
  void SetUpCV();
  // Back from a playback: the settings captured into the setup image, the screen hidden and
  // the launch screen shown.
  void ReturnToSetupScreen();
  // Pushes what changed in the models to the widgets (the refresh timer's step).
  void RefreshScreen();

  // Asked at every close of the window: the exit options register here.
  ReceiverSlot<UnloadQuery> Unload{"unload query"};
  // The end without another unload: the open segment closed, the link stopped, the program's
  // end.
  void EndMonitor();

  // StartScreen
  void MovePlaybackButtons() override;
  void ShowPlaybackFace() override;

  GateSourceChoice GateChoice;
  bool Loaded() const { return start_.Loaded(); }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  struct ModelBinding {
    LabelModel* Model;
    QWidget* Widget;
    unsigned Shown;
  };
  struct MessageBinding {
    const MessageLabelModel* Model;
    QWidget* Widget;
    unsigned Shown;
    BgrColour Fore;
    BgrColour Back;
  };
  struct PictureBinding {
    const PictureVisibility* Model;
    QWidget* Widget;
    unsigned Shown;
  };

  // Building: the table's rows in their order (a picture gets the screen's graph colour behind
  // it), then what rows cannot say: the drawers' pictures, the label models, colours, handlers.
  void BuildRows(std::span<const Form3Table::Row> rows);
  PictureBox* Picture(const QString& name) const;
  void BindFrames();
  void WireButtonRows();

  void RefreshTrendMenu();
  void RefreshEventFrame();

  void Thaw();

  MonitorState& state_;
  SetupRecord& setupImage_;
  MonitorCore& core_;
  ScreenFlow& flow_;

public:
  // The programmer's test panel behind the frame "FrameTest".
  TestPanel Test;
  // Printing allowed and every picture keeping its drawing: the test panel's print switch.
  bool& SnapPrintOn = Test.SnapPrintOn;

private:
  MonitorStart start_;

public:
  bool& PlaybackButtonsMoved = start_.PlaybackButtonsMoved;

private:
  ControlRegistry controls_{"the monitor screen"};
  // The labels the drawers model: their captions, colours and visibility go through it.
  QHash<QWidget*, LabelModel*> modelled_;
  bool tempPlotParts_ = true; // the temperature plot pictures are on the screen
  std::vector<PictureBox*> pictures_;
  std::vector<ModelBinding> labelBindings_;
  std::vector<MessageBinding> messageBindings_;
  std::vector<PictureBinding> pictureBindings_;
  unsigned trendMenuShown_ = ~0u;
  unsigned eventFrameShown_ = ~0u;
  unsigned snapButtonShown_ = ~0u;
  int heartShown_ = -1;
  int lungShown_ = -1;
  QTimer refresh_;
};
