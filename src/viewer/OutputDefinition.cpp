/*
 * Translates between the stored output settings and the controls that edit them. FillOutputFrame
 * reads a setup into control values; the change functions take one operator change, check it,
 * write it into the setup and return an EntryOutcome telling the window what to do next. A refused
 * or irrelevant change leaves the setup as it was. Delimiters, line ends and bad-data text are
 * stored as code-page bytes, not as option numbers, so the chosen option is found again by
 * comparing bytes.
 */
#include "viewer/OutputDefinition.h"

#include "base/CodePage.h"
#include "base/Format.h"

namespace {
// The match is exact: a stored tab gives 2 for the delimiters, while ";" matches nothing and gives
// CustomOption, 4.
int OptionOf(const std::array<QByteArray, 4>& values, const QByteArray& v) {
  for (int i = 0; i < 4; ++i)
    if (values[i] == v) return i;
  return CustomOption;
}

EntryOutcome Marked() {
  EntryOutcome o;
  o.MarkUnsaved = true;
  return o;
}

// Custom text is cut after encoding, so maxLength counts code-page bytes. An option outside 0 to 4
// returns an empty outcome, which marks nothing.
EntryOutcome ChooseOption(QByteArray& setting, const std::array<QByteArray, 4>& values, int option,
                          const QString& customText, int maxLength) {
  if (option < 0 || option > CustomOption) return {};
  setting = option == CustomOption ? TextToCp1252(customText).left(maxLength) : values[option];
  return Marked();
}

EntryOutcome CustomChanged(QByteArray& setting, const QString& text, bool customChosen,
                           int maxLength) {
  // While a fixed option is chosen, typing in the custom box must not overwrite that option's
  // value.
  if (!customChosen) return {};
  setting = TextToCp1252(text).left(maxLength);
  return Marked();
}

// The entry is read as a decimal number (no "&H" here), rounded halves to even.
EntryOutcome NumberEntry(int16_t& setting, const QString& text, int low, int high) {
  EntryOutcome o;
  const double x = text.trimmed().startsWith('&') ? 0.0 : LeadingNumber(text);
  const int32_t v = RoundHalfEven(x);
  // The range is tested before the cast to int16_t, so with the callers' limits the value fits. A
  // refused entry beeps and keeps both the old setting and the text as typed.
  if (v < low || v > high) {
    o.Beep = true;
    return o;
  }
  const QString exact = QString::number(v);
  // The entry shows the number as stored: "2.5" rounds to 2 and is replaced by "2" with a beep,
  // yet the value still counts as accepted.
  if (text != exact) {
    o.NewText = exact;
    o.Beep = true;
  }
  setting = static_cast<int16_t>(v);
  o.MarkUnsaved = true;
  return o;
}
} // namespace

const std::array<QByteArray, 4>& DelimiterOptionValues() {
  static const std::array<QByteArray, 4> v = {" ", ", ", "\t", ",\t"};
  return v;
}
const std::array<QByteArray, 4>& LineEndOptionValues() {
  static const std::array<QByteArray, 4> v = {"\r", "\n", "\r\n", "\n\r"};
  return v;
}
const std::array<QByteArray, 4>& BadDataOptionValues() {
  static const std::array<QByteArray, 4> v = {"-1", " ", "0", ""};
  return v;
}

OutputFrameFill FillOutputFrame(const ViewerSetup& s) {
  OutputFrameFill f;
  f.HeaderChecks = s.HeaderLineFlags;
  // A stored mode outside 0 to 2 shows as option 0, without the setup being corrected.
  f.TimeOption = s.TimeColumnMode >= 0 && s.TimeColumnMode <= 2 ? s.TimeColumnMode : 0;
  f.SecondsText = QString::number(s.SecondsPerLine);
  f.TrendsText = QString::number(s.TrendsPerLine);
  f.DelimiterOption = OptionOf(DelimiterOptionValues(), s.ColumnDelimiter);
  if (f.DelimiterOption == CustomOption) f.CustomDelimiterText = Cp1252ToText(s.ColumnDelimiter);
  f.LineEndOption = OptionOf(LineEndOptionValues(), s.LineEnd);
  if (f.LineEndOption == CustomOption) f.CustomLineEndText = Cp1252ToText(s.LineEnd);
  f.BadDataOption = OptionOf(BadDataOptionValues(), s.BadDataText);
  if (f.BadDataOption == CustomOption) f.CustomBadDataText = Cp1252ToText(s.BadDataText);
  return f;
}

EntryOutcome HeaderCheckChanged(ViewerSetup& s, int index, bool checked) {
  if (index < 0 || index > 3) return {};
  s.HeaderLineFlags[index] = checked;
  return Marked();
}

EntryOutcome TimeColumnOptionChosen(ViewerSetup& s, int option) {
  if (option < 0 || option > 2) return {};
  s.TimeColumnMode = static_cast<int16_t>(option);
  return Marked();
}

EntryOutcome DelimiterOptionChosen(ViewerSetup& s, int option, const QString& customText) {
  return ChooseOption(s.ColumnDelimiter, DelimiterOptionValues(), option, customText,
                      CustomDelimiterMaxLength);
}
EntryOutcome LineEndOptionChosen(ViewerSetup& s, int option, const QString& customText) {
  return ChooseOption(s.LineEnd, LineEndOptionValues(), option, customText, CustomLineEndMaxLength);
}
EntryOutcome BadDataOptionChosen(ViewerSetup& s, int option, const QString& customText) {
  return ChooseOption(s.BadDataText, BadDataOptionValues(), option, customText,
                      CustomBadDataMaxLength);
}

EntryOutcome CustomDelimiterChanged(ViewerSetup& s, const QString& text, bool customChosen) {
  return CustomChanged(s.ColumnDelimiter, text, customChosen, CustomDelimiterMaxLength);
}
EntryOutcome CustomLineEndChanged(ViewerSetup& s, const QString& text, bool customChosen) {
  return CustomChanged(s.LineEnd, text, customChosen, CustomLineEndMaxLength);
}
EntryOutcome CustomBadDataChanged(ViewerSetup& s, const QString& text, bool customChosen) {
  return CustomChanged(s.BadDataText, text, customChosen, CustomBadDataMaxLength);
}

EntryOutcome SecondsPerLineChanged(ViewerSetup& s, const QString& text) {
  return NumberEntry(s.SecondsPerLine, text, 1, 32767);
}

EntryOutcome TrendsPerLineChanged(ViewerSetup& s, const QString& text) {
  EntryOutcome o = NumberEntry(s.TrendsPerLine, text, 1, TrendCount - 1);
  // Only an accepted count asks for recolouring; a refused one left the setup unchanged.
  o.RecolourPositions = o.MarkUnsaved;
  return o;
}
