#pragma once
// "Output File Setup": the controls of the output definition, each change handed to the
// output definition rules at once (every keystroke of an entry is a change).
#include "viewer/OutputDefinition.h"
#include <QGroupBox>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class OutputFrame : public QGroupBox {
  Q_OBJECT
public:
  struct Hooks {
    std::function<void()> MarkSetupUnsaved;
    std::function<void()> ColorOutputPositions;
    std::function<void()> Beep;
  };
  OutputFrame(ViewerSetup& setup, Hooks hooks, QWidget* parent);

  // "Define Output": fronts an open frame, else shows it filled from the setup.
  void Open();

  std::array<QCheckBox*, 4> ChecksOutputSetup{};
  std::array<QRadioButton*, 3> OptionsTimeColumn{};
  QLabel* LabelSecPerLine = nullptr;
  QLineEdit* TextOutputSecPerLine = nullptr;
  QLabel* LabelTrendsPerLine = nullptr;
  QLineEdit* TextOutputTrendsPerLine = nullptr;
  QGroupBox* FrameDelimiter = nullptr;
  std::array<QRadioButton*, 5> OptionsDelimiter{};
  QLineEdit* TextCustomDelimiter = nullptr;
  QGroupBox* FrameOutputEOL = nullptr;
  std::array<QRadioButton*, 5> OptionsEOL{};
  QLineEdit* TextCustomEOL = nullptr;
  QGroupBox* FrameBadSub = nullptr;
  std::array<QRadioButton*, 5> OptionsNegOne{};
  QLineEdit* TextCustomNegOne = nullptr;
  QPushButton* CommandCloseOutputSetup = nullptr;

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  using OptionRule = EntryOutcome (*)(ViewerSetup&, int, const QString&);
  using CustomRule = EntryOutcome (*)(ViewerSetup&, const QString&, bool);
  // An option group with its custom box: each choice and each keystroke goes to its rule.
  void ConnectOptions(const std::array<QRadioButton*, 5>& options, QLineEdit* custom,
                      OptionRule chosen, CustomRule changed);
  void Fill();
  void Apply(const EntryOutcome& outcome, QLineEdit* entry);

  ViewerSetup& setup_;
  Hooks hooks_;
  bool filling_ = false;
};
