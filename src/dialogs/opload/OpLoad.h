#pragma once
// The fiber-optic pressure gage factor loader: two gage factors for each of four sensors and
// the IBP channel each sensor is plugged into. The channel assignment decides which sensor's
// factors the channel's two gage factor commands carry. The dialog keeps nothing of its own:
// factors and assignments are setting variables, captured and applied with the setup.
#include "display/GageFactorView.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QLineEdit;
class QRadioButton;
struct MonitorState;

// What the loader's logic writes to the dialog. Neither call runs a handler of the dialog's
// own: the logic runs what a selection means itself.
class OpLoadControls {
public:
  virtual ~OpLoadControls() = default;
  // factor: 1 for GF1, 2 for GF2; sensor 1..4.
  virtual void ShowFactor(int sensor, int factor, const QString& text) = 0;
  // option: 0 "None", 1..3 the channel IBP1..IBP3.
  virtual void ShowOption(int sensor, int option) = 0;
};

// The loader without a window, over the settings and the command slots.
class OpLoadLogic {
public:
  static constexpr int kSensors = 4;
  static constexpr int kChannels = 3;

  OpLoadLogic(MonitorState& state, OpLoadControls& controls);

  // The dialog's load: the boxes filled with the factors (assignments untouched), every group
  // at "None", then each channel's sensor selected in its group, which rebuilds the channel's
  // two commands.
  void Load();

  // The text of a factor box changed. Stores its leading number rounded to an integer (0 when
  // it is no number) and unassigns the sensor; the commands wait for the next assignment, so
  // half-typed factors never reach the module. Ignored while the load fills the boxes.
  void FactorChanged(int sensor, int factor, const QString& text);

  // The operator chose option 0..3 in the group of a sensor: "None" clears the channels that
  // hold the sensor; a channel takes the channel from its holder and from the sensor's own
  // former channel, then rebuilds the channel's two commands.
  void OptionChosen(int sensor, int option);

  bool Filling() const { return filling_; }

private:
  std::int16_t& ChannelSensor(int channel);
  std::int16_t& Factor(int sensor, int factor);
  void Unassign(int sensor);
  void Encode(int channel);

  MonitorState& state_;
  OpLoadControls& controls_;
  bool filling_ = false;
};

// The dialog, captioned "Calvenor F O Pressure Gage Factor Loader". A right click on an IBP
// window shows it; it loads when shown after being closed (or never shown).
class OpLoad : public QWidget, public GageFactorView, private OpLoadControls {
public:
  explicit OpLoad(MonitorState& state, QWidget* parent = nullptr);
  ~OpLoad() override;

  void ShowOpLoad() override;

  // Controls by their names: "TextGF1(0)".."TextGF1(3)", "TextGF2(0)".., and each sensor's
  // group "OpSens1(0)".."OpSens1(3)" (None, IBP1, IBP2, IBP3) .. "OpSens4(3)".
  std::array<QLineEdit*, OpLoadLogic::kSensors> TextGF1{};
  std::array<QLineEdit*, OpLoadLogic::kSensors> TextGF2{};
  std::array<std::array<QRadioButton*, OpLoadLogic::kChannels + 1>, OpLoadLogic::kSensors> OpSens{};

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void ShowFactor(int sensor, int factor, const QString& text) override;
  void ShowOption(int sensor, int option) override;

  MonitorState& state_;
  OpLoadLogic logic_;
  bool loaded_ = false;
};
