#pragma once
// Everything the viewer window and its logic share: the setup variables, the loaded segment
// and the marks. One object, owned by the window and passed by reference; no globals.
#include "viewer/Catalogue.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int MaxSamples = 32769; // sample indexes 0..32768

// The setup: everything saved in a setup file.
struct ViewerSetup {
  QByteArray SetupSignature;             // "OZRA Trend.cfg"
  QByteArray SetupDescription;           // code-page bytes, at most 32 stored
  QByteArray ColumnDelimiter;            // at most 2 stored
  QByteArray LineEnd;                    // at most 2 stored
  QByteArray BadDataText;                // at most 4 stored
  std::array<bool, 4> HeaderLineFlags{}; // Name/Date, Description, Column Names, Column Units
  bool ShowCelsius = true;
  std::array<int16_t, TrendCount> ScaleTopRaw{};
  std::array<int16_t, TrendCount> ScaleBottomRaw{};
  std::array<int16_t, TrendCount> TrendAtPosition{}; // position -> trend index
  int16_t SecondsPerLine = 1;
  int16_t TrendsPerLine = 12;
  int16_t TimeColumnMode = 1; // 0 none, 1 seconds from start, 2 HH:MM:SS
  std::array<bool, TrendCount> UseMaxMin{};
};

// One element of EventList: element 0 holds the count and the file's tag text, element k
// the sample index of event k and its 64-character text as stored.
struct EventEntry {
  int16_t Sample = 0;
  QByteArray Text;
};

// TrendData: 76 trends by 32,769 samples, one trend's samples side by side.
class TrendTable {
public:
  TrendTable() : data_(static_cast<size_t>(TrendCount) * MaxSamples, 0) {}
  int16_t& operator()(int k, int s) { return data_[Index(k, s)]; }
  int16_t operator()(int k, int s) const { return data_[Index(k, s)]; }
  const int16_t* Trend(int k) const { return data_.data() + static_cast<size_t>(k) * MaxSamples; }
  int16_t* Trend(int k) { return data_.data() + static_cast<size_t>(k) * MaxSamples; }

private:
  static size_t Index(int k, int s) { return static_cast<size_t>(k) * MaxSamples + s; }
  std::vector<int16_t> data_;
};

struct ViewerState {
  ViewerSetup Setup;

  // Loaded segment (filled by a successful load).
  TrendTable TrendData;
  int16_t LastSample = 0;
  std::array<int16_t, TrendCount> DataMax{};
  std::array<int16_t, TrendCount> DataMin{};
  std::vector<EventEntry> EventList{EventEntry{}};
  std::array<int16_t, 6> SegmentStart{}; // year % 100, month, day, hour, minute, second
  int16_t NewPacking = 0;
  bool SegmentLoaded = false;

  QString TrendFileName;    // without folder
  QString EventsFileName;   // without folder
  QString SourceFolderName; // last component of the folder that holds them
  QString SegmentFolder;    // the folder the loaded segment was read from
  QString DataDir;          // working folder; every file dialog starts here
  bool ApplyAfterLoad = false;

  // Output range and time cursor.
  int16_t StartMark = 0;
  int16_t StopMark = 0;
  int16_t CursorSample = 0;

  int PlotPixels = 867;
  int16_t ScaleTrend = 0;
  int16_t OrderSelection = 1; // the position selected in the trend order frame
  QString OutputFileName;
};
