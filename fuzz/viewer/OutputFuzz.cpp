// A segment and an output definition as the output writer gets them: the file written holds
// one line a header switched on and one a second (or an interval) of the marked range.
#include "fuzz/MemoryFolder.h"
#include "fuzz/viewer/OutputInput.h"
#include "viewer/OutputDefinition.h"
#include "viewer/OutputWriter.h"
#include "viewer/SegmentLoader.h"

#include <QFile>
#include <algorithm>
#include <memory>

namespace {

// Line ends are told apart from the fields only when no field holds their bytes; the
// setup's own texts are cleared of them, and a custom line end becomes a standard one.
void KeepLineEndsApart(ViewerSetup& s, unsigned choice) {
  for (QByteArray* text : {&s.ColumnDelimiter, &s.BadDataText, &s.SetupDescription})
    text->replace('\r', ' ').replace('\n', ' ');
  const auto& ends = LineEndOptionValues();
  if (std::find(ends.begin(), ends.end(), s.LineEnd) == ends.end())
    s.LineEnd = ends[choice % ends.size()];
}

int Word(const uint8_t* p) {
  return p[0] | p[1] << 8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qsizetype setupBytes = outputinput::SetupBytes();
  if (size < static_cast<size_t>(outputinput::kMarkBytes + setupBytes)) return 0;
  static auto state = std::make_unique<ViewerState>();
  ViewerState& st = *state;
  const auto* setupStart = reinterpret_cast<const char*>(data + outputinput::kMarkBytes);
  const QByteArray segment(setupStart + setupBytes,
                           static_cast<qsizetype>(size) - outputinput::kMarkBytes - setupBytes);
  if (LoadSegmentBytes(st, segment, std::nullopt, "F", "Trend1.trd", "Events1.evt").TrendError)
    return 0;
  LoadDefaultSetup(st.Setup);
  DecodeSetupFile(QByteArray(setupStart, setupBytes), st.Setup);
  ViewerSetup& su = st.Setup;
  KeepLineEndsApart(su, static_cast<unsigned>(data[0]));
  const int first = st.StartMark;
  st.StartMark = static_cast<int16_t>(first + Word(data) % (st.LastSample - first + 1));
  st.StopMark =
      static_cast<int16_t>(st.StartMark + Word(data + 2) % (st.LastSample - st.StartMark + 1));

  st.DataDir = MemoryFolder().path();
  const QString path = MemoryFolder().filePath(QStringLiteral("Output.txt"));
  OutputWriter writer(st);
  if (writer.Write(path) != OutputWriter::Result::Done) __builtin_trap();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) __builtin_trap();
  const QByteArray text = file.readAll();

  const int seconds = st.StopMark - st.StartMark + 1;
  const int perLine = std::max<int>(su.SecondsPerLine, 1);
  const auto lines = static_cast<qsizetype>(
      std::count(su.HeaderLineFlags.begin(), su.HeaderLineFlags.end(), true) +
      (seconds + perLine - 1) / perLine);
  const qsizetype endBytes =
      std::count(text.begin(), text.end(), '\r') + std::count(text.begin(), text.end(), '\n');
  if (text.count(su.LineEnd) != lines || endBytes != lines * su.LineEnd.size() ||
      !text.endsWith(su.LineEnd))
    __builtin_trap();
  return 0;
}
