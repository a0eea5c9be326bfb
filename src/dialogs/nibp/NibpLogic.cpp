/*
 * Turns the slow items and the NIBP settings into the dialog's texts, and the operator's check
 * marks into settings and a rebuilt command. FSNinit runs the whole fill once and shows the window
 * last; UpFlowVol, UpRevs and UpTchs each redraw their own part from the current items. UpTchs
 * takes the choice of temperatures from the check boxes, not from the settings, so the boxes must
 * be set before it runs.
 */
#include "dialogs/nibp/NibpLogic.h"

#include "base/Format.h"
#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

namespace {

const QString kNone = QStringLiteral("- -");
constexpr int kPad = 0;
constexpr int kAnimal = 1;
// Item 34's bits: the NIBP system sends the pad (bit 4) and the animal (bit 5) temperature.
constexpr int kSentBit[2] = {16, 32};

QString Channel(int k) {
  return QStringLiteral("FOT") + QString::number(k);
}

} // namespace

NibpLogic::NibpLogic(MonitorState& state, NibpControls& controls)
    : state_(state), controls_(controls) {}

void NibpLogic::ShowChannelAndChecks() {
  const Settings& s = state_.settings;
  controls_.SetInfo(6, QString::number(s.NIBPChannel));
  if (s.NIBPPadTemp) controls_.Check(kPad);
  if (s.NIBPAnimalTemp) controls_.Check(kAnimal);
}

void NibpLogic::FSNinit() {
  // Comes before UpTchs, which reads the boxes. On a hidden window the check marks set here are
  // not taken as the operator's.
  ShowChannelAndChecks();
  if (state_.slow.SlowValue[79] > 0) {
    UpFlowVol();
    UpRevs();
    UpTchs();
  } else {
    for (int i = 0; i < 4; ++i)
      controls_.SetInfo(i, kNone);
    controls_.SetInfo(4, QStringLiteral("Tessal Data Stale"));
    controls_.SetInfo(5, QStringLiteral("Tessal Data Stale"));
  }
  ShowChannelAndChecks();
  controls_.ShowWindow();
}

void NibpLogic::UpFlowVol() {
  const auto& v = state_.slow.SlowValue;
  controls_.SetInfo(0, v[77] >= 0 && v[77] <= 254 ? QString::number(v[77]) : kNone);
  // The item counts tenths: 45 shows as 4.5, and the highest accepted value, 62, as 6.2.
  controls_.SetInfo(1, v[78] >= 0 && v[78] <= 62 ? FormatPicture(v[78] / 10.0, "#0.0") : kNone);
}

void NibpLogic::UpRevs() {
  const auto& v = state_.slow.SlowValue;
  controls_.SetInfo(2, v[79] < 0 ? kNone : QString::number(v[79]));
  controls_.SetInfo(3, v[80] < 0 ? kNone : QString::number(v[80]));
}

void NibpLogic::UpTchs() {
  const auto& v = state_.slow.SlowValue;
  // Bits 2 to 4 hold the first free channel: 0x0C gives 3, and 0 means none is free. Values 5 to 7
  // name no channel and leave the rows as they were.
  const int n = (v[81] & 0x1C) >> 2;
  const int f = v[34];
  if (n > 4) return;
  const auto available = [f](int which) {
    return (f & kSentBit[which]) != 0 ? QStringLiteral("Temp Available")
                                      : QStringLiteral("Temp Not Sent");
  };
  const auto reading = [f](int which, int k) {
    if ((f & kSentBit[which]) == 0) return QStringLiteral("Temp Not Sent");
    // Bit k - 1 marks channel k as lacking a probe. With f = 18, bit 4 says the pad temperature is
    // sent and bit 1 that channel 2 has no probe.
    return ((f >> (k - 1)) & 1) != 0 ? QStringLiteral("No Probe")
                                     : QStringLiteral("Rcvg Temp Data");
  };
  // Rows: pad channel 7 and status 4, animal channel 8 and status 5.
  const auto row = [this](int which, int k, const QString& status) {
    controls_.SetInfo(which == kPad ? 7 : 8, k == 0 ? kNone : Channel(k));
    controls_.SetInfo(which == kPad ? 4 : 5, status);
  };
  const bool pad = controls_.Checked(kPad);
  const bool animal = controls_.Checked(kAnimal);
  if (n == 0) {
    row(kPad, 0, available(kPad));
    row(kAnimal, 0, available(kAnimal));
  } else if (!pad) {
    // Without the pad temperature the animal's takes channel n, checked or not.
    row(kPad, 0, available(kPad));
    row(kAnimal, n, reading(kAnimal, n));
  } else {
    row(kPad, n, reading(kPad, n));
    // The animal takes the channel after the pad's, so with n = 4 there is none left for it.
    if (animal && n < 4)
      row(kAnimal, n + 1, reading(kAnimal, n + 1));
    else
      row(kAnimal, 0, available(kAnimal));
  }
}

void NibpLogic::CheckClicked(int index, bool checked) {
  if (!controls_.WindowVisible() || index < kPad || index > kAnimal) return;
  Settings& s = state_.settings;
  (index == kPad ? s.NIBPPadTemp : s.NIBPAnimalTemp) = checked;
  // The setting must be stored first, as the command is built from the state.
  ModuleCommands::EncodeNibpControl(state_);
  UpTchs();
}
