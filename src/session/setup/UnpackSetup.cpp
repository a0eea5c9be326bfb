#include "session/setup/UnpackSetup.h"

#include "base/Format.h"
#include "link/ModuleCommands.h"
#include "state/PackedText.h"

#include <algorithm>

std::vector<int> UnpackSetupSettings(MonitorState& state, const SetupRecord& record,
                                     std::int16_t runningVersion) {
  Settings& s = state.settings;
  std::vector<int> outOfRange;

  for (int i = 0; i < kSetupEntries; ++i) {
    if (i == kSpareEntry) continue;
    if (i == kProgramVersionEntry && !state.session.RetrocamMode) continue;
    if (i == kUserRespSlowDisplayEntry) {
      // Any value other than 0..2, even one beyond 16 bits, reads as 1.
      const std::int32_t v = record[i];
      s.UserRespSlowDisplay = static_cast<std::int16_t>(v >= 0 && v <= 2 ? v : 1);
      continue;
    }
    if (!ApplyEntry(s, i, record[i])) outOfRange.push_back(i);
  }
  // Live, the running version wins; a damaged entry in a snapshot does not replace it.
  const bool versionBad =
      std::find(outOfRange.begin(), outOfRange.end(), kProgramVersionEntry) != outOfRange.end();
  if (!state.session.RetrocamMode || versionBad) s.ProgramVersion = runningVersion;

  // The factor in force is the one the launch screen shows, to three decimals.
  s.IBPCalFactor = static_cast<float>(LeadingNumber(FormatPicture(s.IBPCalFactor, "0.000")));

  s.IBPWindow = s.BP1InIBPWindow || s.BP2InIBPWindow || s.BP3InIBPWindow;

  s.SetupNameText = UnpackSetupName(s);
  s.UserBP3TitleText = UnpackChars(s.UserBP3Title1, s.UserBP3Title2);
  s.UserBP3UnitsText = UnpackChars(s.UserBP3Units1, s.UserBP3Units2);
  s.UserRespTitleText = UnpackChars(s.UserRespTitle1, s.UserRespTitle2);
  s.UserRespUnitsText = UnpackChars(s.UserRespUnits1, s.UserRespUnits2);

  // Older records knew the R-wave feature only by its peak and the slope counts.
  if (s.ECGshape == 0 && s.ECGpSamples == 0)
    s.ECGshape = 1;
  else if (s.ECGshape == -1)
    s.ECGshape = s.ECGnSamples != 0 ? 2 : 3;

  ModuleCommands::BuildAllSlots(state);

  s.AEstep = s.AEstartCount < s.AEendCount ? 1 : -1;
  s.AEcountReset = static_cast<std::int16_t>(s.AEstartCount - s.AEstep);
  return outOfRange;
}
