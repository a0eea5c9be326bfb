#pragma once
// The "Scale Setup" frame's rules: what it shows for a trend, and how typed top and bottom
// entries are checked, turned into raw units and written back.
#include <QString>

namespace ScaleSetup {

// What the frame shows when opened for a trend; refused (beep, frame stays hidden) for the
// time, flag and event kinds.
struct Fill {
  bool refused = false;
  QString maxText, minText;    // the data range, widened as the max/min scale does
  QString topText, bottomText; // the stored scale in display units
  int maxLength = 0;           // characters the operator may type into the entries
};
Fill FillFor(int kind, int dataMax, int dataMin, int topRaw, int bottomRaw, bool celsius);

// "Use Top/Bottom". The trend is set to top/bottom scaling before anything is checked.
enum class Outcome {
  Refused,          // beep; nothing stored, texts unchanged
  RefusedRewritten, // beep after the texts were rewritten from the raws
  Accepted          // store the raws, hide the frame, replot
};
struct Entry {
  Outcome outcome = Outcome::Refused;
  int topRaw = 0, bottomRaw = 0;
  QString topText, bottomText; // rewritten texts (RefusedRewritten and Accepted)
};
Entry ReadEntries(int kind, const QString& topText, const QString& bottomText, bool celsius);

} // namespace ScaleSetup
