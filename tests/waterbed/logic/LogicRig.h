/*
 * Joins the link, servo, settings and command logic to test doubles, so that a test can type,
 * press and tick by hand and then read the results. The logic objects work on one shared set of
 * records, graph and manual state, and what they display lands in the panel's maps. Settings go to
 * a real file in a temporary directory, so saved values can be checked on disk.
 */
#pragma once
// The water-bed logic over a recording panel, a fake port and manual timers.
#include "waterbed/BedCommands.h"
#include "waterbed/BedLink.h"
#include "waterbed/BedServo.h"
#include "waterbed/BedSettings.h"
#include "waterbed/WaterBedFrame.h"

#include "tests/support/link/FakeDevice.h"
#include "tests/support/platform/ManualTimer.h"

#include "platform/RandomAccessFile.h"
#include "platform/widgets/Place.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <vector>

// Keeps just the latest value for a control. A water target is only listed and an All Off only
// counted; neither reaches the commands, so a test that needs the effect must relay it itself.
class RecordingPanel : public BedLinkPanel, public BedServoPanel, public BedView {
public:
  void SetText(const QString& control, const QString& text) override { texts[control] = text; }
  bool FrameTestVisible() const override { return false; }
  bool FrameSettingsVisible() const override { return false; }
  void FocusDummy() override {}
  void PressAllOff() override { ++allOffs; }
  bool SaveComNumber(int n) override { return file->WriteRecord(2, n); }
  void SendWaterTarget(const QString& text) override { sent.push_back(text); }
  std::int16_t FluidLimit() const override { return fluidLimit; }
  void SetBackColour(const QString& control, std::uint32_t colour) override {
    colours[control] = colour;
  }
  void SetVisible(const QString& control, bool visible) override { shown[control] = visible; }
  void SetChecked(const QString& control, bool checked) override { checked_[control] = checked; }
  void ErrorBeep() override { ++beeps; }
  QString Text(const QString& c) const {
    auto it = texts.find(c);
    return it == texts.end() ? QString() : it->second;
  }
  std::map<QString, QString> texts;
  std::map<QString, std::uint32_t> colours;
  // Reading these with [] yields false for a control that was never set.
  std::map<QString, bool> shown, checked_;
  std::vector<QString> sent;
  std::int16_t fluidLimit = 9000;
  int allOffs = 0, beeps = 0;
  BedConfigFile* file = nullptr;
};

// The order of the members matters: they are built from the top down, the logic is handed the
// objects above it, and the directory is removed only after its users are gone.
struct LogicRig {
  QTemporaryDir dir;
  FakeDevice::Control dev;
  ManualTimerFactory timers;
  RecordingPanel panel;
  BedRecords records;
  BedGraph graph;
  BedManualState manual;
  BedConfigFile file{dir.path()};
  BedPort port{std::make_unique<FakeDevice>(dev)};
  BedLink link{port, records, graph, panel, timers};
  BedServo servo{panel, records, graph, timers};
  BedSettings settings{panel, link, servo, manual, file};
  BedCommands commands{panel, link, settings, manual, graph};

  LogicRig() {
    // The panel is built before the file, so it gets the pointer here; SaveComNumber needs it.
    panel.file = &file;
    graph.GraphLoaded = true;
  }
  ManualTimer& Timer(const char* name) { return *timers.Find(QString::fromLatin1(name)); }
  QByteArray FileBytes() const {
    QFile f(file.Path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Record n is at index n - 1. Trailing bytes that don't fill a record are dropped, and a file
  // that can't be opened gives an empty list.
  std::vector<std::int32_t> Records() const {
    const QByteArray b = FileBytes();
    std::vector<std::int32_t> r;
    for (int i = 0; i + 4 <= b.size(); i += 4)
      r.push_back(GetInt32LE(b.constData() + i));
    return r;
  }
  // WriteOnly truncates, so a shorter list leaves no tail of the old file and the size is exactly
  // four bytes a record.
  void WriteFile(const std::vector<std::int32_t>& records) {
    QByteArray b(static_cast<int>(records.size() * 4), '\0');
    for (size_t i = 0; i < records.size(); ++i)
      PutInt32LE(b.data() + 4 * i, records[i]);
    QFile f(file.Path());
    f.open(QIODevice::WriteOnly);
    f.write(b);
  }
};
