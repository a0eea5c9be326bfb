#pragma once
// Boxes configured the way the screens configure them, for the entry scheme's tests: a title
// (same text again beeps), a counts box clamped to 1..1024 and rewritten with a sign blank,
// and a calibration factor that refuses values outside 0.5..5 in red.
#include "base/Format.h"
#include "platform/EntryScheme.h"
#include <algorithm>

inline EntryRules TitleRules(QString& title) {
  EntryRules r;
  r.takes = EntryRules::Printable;
  r.apply = [&title](const QString& t) {
    const bool same = t == title;
    title = t;
    return EntryResult::Accept(same);
  };
  r.shown = [&title] { return title; };
  return r;
}

inline EntryRules CountsRules(int& counts) {
  EntryRules r;
  r.takes = EntryRules::Digit;
  r.number = true;
  r.apply = [&counts](const QString& t) {
    const int v = RoundHalfEven(LeadingNumber(t));
    counts = std::clamp(v, 1, 1024);
    return EntryResult::Rewrite(SignedText(counts), counts != v);
  };
  r.shown = [&counts] { return QString::number(counts); };
  return r;
}

// Backspace that starts an edit keeps the point's mark, as on the launch screen.
inline EntryRules FactorRules(float& factor, EntryScheme& scheme) {
  EntryRules r;
  r.takes = EntryRules::DigitOrPoint;
  r.number = r.onePoint = true;
  r.onEditStart = [&scheme](EntryStart s) {
    if (s == EntryStart::Backspace) scheme.SetDecimalTyped(true);
  };
  r.apply = [&factor](const QString& t) {
    const double v = LeadingNumber(t);
    if (v > 5 || v < 0.5) return EntryResult::Refuse();
    factor = static_cast<float>(v);
    return EntryResult::Accept();
  };
  r.shown = [&factor] { return FormatPicture(factor, "0.000"); };
  return r;
}
