#pragma once
// The services whose dialogs are not built yet, as explicit stand-ins: each answers as a
// dialog that is not open (nothing visible, nothing loaded, no water bed) and writes one line
// to stderr the first time each call is dropped ("problem help not available: Fixit 1"). A
// dialog that arrives takes its entry out of Install.
#include "link/Services.h"

#include <QString>
#include <set>

class MonitorCore;
class MonitorParts;

namespace Unavailable {

// Says once per call that a service is not there.
class Announcer {
public:
  explicit Announcer(const char* service) : service_(service) {}
  void Dropped(const QString& call);

private:
  const char* service_;
  std::set<QString> said_;
};

class NoProblemHelp : public ProblemHelp {
public:
  void Fixit(std::int16_t item) override;
  void BlockFixit() override;

private:
  Announcer say_{"problem help"};
};

class NoSysInfo : public SysInfoService {
public:
  bool SysInfoLoaded() const override { return false; }
  void Update(std::int16_t& slowIndex) override;
  void SetupForLAB() override;
  void SetupForKOV() override;
  void LiskoorDunmel() override;

private:
  Announcer say_{"system information"};
};

class NoNibp : public NibpService {
public:
  bool Visible() const override { return false; }
  void UpFlowVol() override;
  void UpRevs() override;
  void UpTchs() override;

private:
  Announcer say_{"NIBP dialog"};
};

class NoPox : public PoxService {
public:
  void TxTic() override;
  void RxTic() override;
  void SetCheckPOXrespGatedValue(bool checked) override;
  void SetCheckPOXrespGatedVisible(bool visible) override;

private:
  Announcer say_{"pulse-oximeter dialog"};
};

class NoAbsPress : public AbsPressService {
public:
  bool Visible() const override { return false; }
  void SetLabelAbsPress(const QString& text) override;

private:
  Announcer say_{"ambient pressure dialog"};
};

// All of them, registered into a core's services; the charger's is the display's
// ChargerTableService.
struct Standins {
  void RegisterWith(MonitorCore& core);

  NoProblemHelp Problem;
  NoSysInfo SysInfo;
  NoNibp Nibp;
  NoPox Pox;
  NoAbsPress AbsPress;
};

void Install(MonitorParts& parts);

} // namespace Unavailable
