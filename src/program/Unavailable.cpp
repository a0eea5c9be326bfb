#include "program/Unavailable.h"

#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

#include <iostream>

namespace Unavailable {

void Announcer::Dropped(const QString& call) {
  // The insert reports false for a text already in the set, so a call repeated on every tick
  // writes one line.
  if (!said_.insert(call).second) return;
  std::cerr << service_ << " not available: " << call.toStdString() << std::endl;
}

// The item is part of the text: Fixit 1 and Fixit 2 are each reported once.
void NoProblemHelp::Fixit(std::int16_t item) {
  say_.Dropped(QStringLiteral("Fixit %1").arg(item));
}
void NoProblemHelp::BlockFixit() {
  say_.Dropped(QStringLiteral("BlockFixit"));
}

// The caller's index is left as it was.
void NoSysInfo::Update(std::int16_t&) {
  say_.Dropped(QStringLiteral("Update"));
}
void NoSysInfo::SetupForLAB() {
  say_.Dropped(QStringLiteral("SetupForLAB"));
}
void NoSysInfo::SetupForKOV() {
  say_.Dropped(QStringLiteral("SetupForKOV"));
}
void NoSysInfo::LiskoorDunmel() {
  say_.Dropped(QStringLiteral("LiskoorDunmel"));
}

void NoNibp::UpFlowVol() {
  say_.Dropped(QStringLiteral("UpFlowVol"));
}
void NoNibp::UpRevs() {
  say_.Dropped(QStringLiteral("UpRevs"));
}
void NoNibp::UpTchs() {
  say_.Dropped(QStringLiteral("UpTchs"));
}

void NoPox::TxTic() {
  say_.Dropped(QStringLiteral("TxTic"));
}
void NoPox::RxTic() {
  say_.Dropped(QStringLiteral("RxTic"));
}
// The value is left out of the text, so true and then false give one line.
void NoPox::SetCheckPOXrespGatedValue(bool) {
  say_.Dropped(QStringLiteral("SetCheckPOXrespGatedValue"));
}
void NoPox::SetCheckPOXrespGatedVisible(bool) {
  say_.Dropped(QStringLiteral("SetCheckPOXrespGatedVisible"));
}

void NoAbsPress::SetLabelAbsPress(const QString&) {
  say_.Dropped(QStringLiteral("SetLabelAbsPress"));
}

void Standins::RegisterWith(MonitorCore& core) {
  LinkServices& services = core.Link.Services;
  services.Problem.Register(Problem);
  services.SysInfo.Register(SysInfo);
  services.Nibp.Register(Nibp);
  services.Pox.Register(Pox);
  // The decoder's box switch rewrites charger texts that the display's panels show.
  services.Charger.Register(core.Driver.Charger.TableService);
  services.AbsPress.Register(AbsPress);
}

void Install(MonitorParts& parts) {
  parts.Keep<Standins>().RegisterWith(parts.Core);
}

} // namespace Unavailable
