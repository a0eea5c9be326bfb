#pragma once
// The window "Export to Text File... And, Save Setup File with Current Setup" of snapshot
// playback: a block of the loaded snapshot's packets written to a text file, and the snapshot
// re-saved under a new name with the settings in force.
#include "dialogs/export/SnapshotExport.h"
#include "link/ModulePacket.h"
#include "screens/monitor/DialogSlots.h"
#include "session/setup/SetupRecord.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class Dialogs;
class FileBackend;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Sound;
struct MonitorState;

// What the logic reads and writes of the window.
class ExportControls {
public:
  virtual ~ExportControls() = default;
  virtual QString BoxText(int index) const = 0;
  virtual void SetBoxText(int index, const QString& text) = 0;
  virtual void SetTimeLabel(int index, const QString& text) = 0;
  virtual void SetWarningVisible(bool visible) = 0;
  virtual bool ItemTicked(int item) const = 0;
  virtual void SetItemTicked(int item, bool ticked) = 0;
  // Runs NameChanged, as the operator's typing does.
  virtual void SetNewSnapName(const QString& name) = 0;
  virtual void SetReSaveEnabled(bool enabled) = 0;
  virtual void FocusNameBox() = 0;
  virtual void ErrorBeep() = 0;
  // The hourglass while a file is written.
  virtual void SetBusy(bool busy) = 0;
  virtual QWidget* Parent() = 0;
};

// The window's rules without a window.
class ExportLogic {
public:
  enum class Anchor { Start, Centre, Stop };
  static constexpr int kLastPoint = 32767;

  ExportLogic(MonitorState& state, const std::vector<ModulePacket>& ring, SetupRecord& setupImage,
              Dialogs& dialogs, FileBackend& files, ExportControls& controls);

  // The design state: 32768 lines from 0, "Legacy: " ticked, the anchor at the start.
  void Reset();
  // A block box's text changed: 0 lines, 1 start, 2 centre, 3 stop.
  void BoxChanged(int index);
  // The operator clicked item box k, which now shows ticked.
  void ItemClicked(int item, bool ticked);
  void SelectAll();
  void ExportToFile();
  void InitSnapReSave();
  void NameChanged(const QString& name);
  void ReSave();

  Anchor CurrentAnchor() const { return anchor_; }
  // Set while the logic writes its own boxes and ticks.
  bool Filling() const { return filling_; }

private:
  int ReadBox(int index) const;
  void ShowBlock(int a, int s, int c, int e);
  void Tick(int item, bool ticked);

  MonitorState& state_;
  const std::vector<ModulePacket>& ring_;
  SetupRecord& setupImage_;
  Dialogs& dialogs_;
  FileBackend& files_;
  ExportControls& controls_;
  Anchor anchor_ = Anchor::Start;
  bool filling_ = false;
  QString folder_;   // the loaded snapshot's folder, with its trailing separator
  QString base_;     // its file name without ".snp"
  QString proposed_; // the name of the copy, without ".snp"
};

class FormExport : public QWidget, public ExportDialog, private ExportControls {
public:
  FormExport(MonitorState& state, const std::vector<ModulePacket>& ring, SetupRecord& setupImage,
             Dialogs& dialogs, FileBackend& files, Sound& sound, QWidget* parent = nullptr);
  ~FormExport() override;

  bool Visible() const override { return isVisible(); }
  void Show() override;
  void BringToFront() override;
  void SetBoxExport(int index, const QString& text) override;
  void InitSnapReSave() override { logic_.InitSnapReSave(); }
  const ExportLogic& Logic() const { return logic_; }

  std::array<QLineEdit*, 4> boxExport{};
  std::array<QLabel*, 4> LabelExport{};
  QLabel* LabelExportWarning = nullptr; // LabelExport(11)
  std::array<QCheckBox*, SnapshotExport::kItems> ck_Items{};
  QPushButton* Command1 = nullptr;
  QPushButton* cmdExportFile = nullptr;
  QPushButton* cmdExitExport = nullptr;
  QLineEdit* boxNewSnapName = nullptr;
  QPushButton* cmdReSaveSnap = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void Unload();

  QString BoxText(int index) const override;
  void SetBoxText(int index, const QString& text) override;
  void SetTimeLabel(int index, const QString& text) override;
  void SetWarningVisible(bool visible) override;
  bool ItemTicked(int item) const override;
  void SetItemTicked(int item, bool ticked) override;
  void SetNewSnapName(const QString& name) override;
  void SetReSaveEnabled(bool enabled) override;
  void FocusNameBox() override;
  void ErrorBeep() override;
  void SetBusy(bool busy) override;
  QWidget* Parent() override { return this; }

  MonitorState& state_;
  Sound& sound_;
  ExportLogic logic_;
};
