/*
 * Carries each service call through two steps: the forwarder registered in the slot asks the board
 * for the matching Aim, and the Aim hands over its current target. The lookup is repeated on every
 * call, so a new aim counts from the next call on without another registration. Arguments and
 * results pass through unchanged. The board does not own the doubles, so a double must live as
 * long as calls can reach it, or its Aim must be set to another target first.
 */
#pragma once
// The link's services for tests. Each Idle* implements its interface fully and does nothing
// (a dialog that is not open: nothing visible, nothing loaded, no water bed); the tests'
// recording doubles derive from them. ServiceBoard fills a LinkServices once with a forwarder
// per service, so a test can aim a service at its own double at any point of a run (the slots
// themselves are registered only once).
#include "link/Services.h"

#include <QString>
#include <cstdint>

// Overrides every method the forwarder passes on, so a recording double needs to override only the
// calls its test looks at.
class IdleProblemHelp : public ProblemHelp {
public:
  void Fixit(std::int16_t) override {}
  void BlockFixit() override {}
};

class IdleSysInfo : public SysInfoService {
public:
  bool SysInfoLoaded() const override { return false; }
  // The argument is a reference the service may change; the idle one leaves the caller's value as
  // it was.
  void Update(std::int16_t&) override {}
  void SetupForLAB() override {}
  void SetupForKOV() override {}
  void LiskoorDunmel() override {}
};

class IdleNibp : public NibpService {
public:
  bool Visible() const override { return false; }
  void UpFlowVol() override {}
  void UpRevs() override {}
  void UpTchs() override {}
};

class IdlePox : public PoxService {
public:
  void TxTic() override {}
  void RxTic() override {}
  void SetCheckPOXrespGatedValue(bool) override {}
  void SetCheckPOXrespGatedVisible(bool) override {}
};

class IdleCharger : public ChargerService {
public:
  void SetLabelSetChgCaption(int, const QString&) override {}
  void SetLabelSetChgVisible(int, bool) override {}
  void SetLabelSetChgValVisible(int, bool) override {}
  void SetLabelSetChgVal(int, const QString&) override {}
  // Reports each frame as hidden, whatever the index; LoggingCharger replaces this with settable
  // frames.
  bool FrameChgVisible(int) const override { return false; }
  void HideFrameChg(int) override {}
  void SetIntChgStateText(int, const QString&) override {}
  void SetIntBattStatusText(int, const QString&) override {}
};

class IdleAbsPress : public AbsPressService {
public:
  bool Visible() const override { return false; }
  void SetLabelAbsPress(const QString&) override {}
};

class IdleWaterBed : public WaterBedService {
public:
  bool WaterBedActive() const override { return false; }
  // False is also what LoggingWaterBed answers once it has no bytes pending.
  bool BedPortPoll() override { return false; }
  void VRDtempUpdate(std::int16_t, std::int16_t) override {}
  void MonitorExit() override {}
};

namespace servicedoubles {
// One service forwarded to the double a test aims it at (`board.Pox = &pox;`), the idle one
// until then.
template <typename Service, typename Idle> class Aim {
public:
  // Null does not clear the target but goes back to the idle service: after `board.Pox = &pox;`,
  // `board.Pox = nullptr;` stops calls from reaching pox.
  Aim& operator=(Service* target) {
    target_ = target != nullptr ? target : &idle_;
    return *this;
  }
  // A const Aim still gives a service that can be changed, because only the pointer is const, not
  // what it points to.
  Service& operator*() const { return *target_; }
  Service* operator->() const { return target_; }

private:
  Idle idle_;
  // Never null: it starts at the idle service and the assignment replaces null, so the forwarders
  // can call through it without a check.
  Service* target_ = &idle_;
};
} // namespace servicedoubles

class ServiceBoard {
public:
  // The constructor body runs after all members are built, including the forwarders declared last,
  // so they can be registered here.
  ServiceBoard() { RegisterWith(Slots); }
  // A copied forwarder would still refer to the first board, and a copied Aim could point at the
  // first board's idle service. Deleting the copy also rules out moving, so a board stays where it
  // was built.
  ServiceBoard(const ServiceBoard&) = delete;
  ServiceBoard& operator=(const ServiceBoard&) = delete;

  // Fills the slots of a composition (a LinkCore's Services) with the forwarders.
  void RegisterWith(LinkServices& services) {
    // The same forwarders go into every composition passed in, so Slots and a link's own services
    // follow the same aims.
    services.Problem.Register(problem_);
    services.SysInfo.Register(sysInfo_);
    services.Nibp.Register(nibp_);
    services.Pox.Register(pox_);
    services.Charger.Register(charger_);
    services.AbsPress.Register(absPress_);
    services.WaterBed.Register(waterBed_);
  }
  // Lets a test pass the board itself where a LinkServices& is wanted; it gives the board's own
  // Slots, not those of a link it was registered with.
  operator LinkServices&() { return Slots; }

  servicedoubles::Aim<ProblemHelp, IdleProblemHelp> Problem;
  servicedoubles::Aim<SysInfoService, IdleSysInfo> SysInfo;
  servicedoubles::Aim<NibpService, IdleNibp> Nibp;
  servicedoubles::Aim<PoxService, IdlePox> Pox;
  servicedoubles::Aim<ChargerService, IdleCharger> Charger;
  servicedoubles::Aim<AbsPressService, IdleAbsPress> AbsPress;
  servicedoubles::Aim<WaterBedService, IdleWaterBed> WaterBed;
  // For the parts a test builds by hand.
  LinkServices Slots;

private:
  // Holds the board rather than a service, because a stored service pointer would miss later
  // changes of aim. The other parts work the same way.
  class ProblemPart : public ProblemHelp {
  public:
    explicit ProblemPart(ServiceBoard& b) : b_(b) {}
    void Fixit(std::int16_t item) override { b_.Problem->Fixit(item); }
    void BlockFixit() override { b_.Problem->BlockFixit(); }

  private:
    ServiceBoard& b_;
  };
  class SysInfoPart : public SysInfoService {
  public:
    explicit SysInfoPart(ServiceBoard& b) : b_(b) {}
    bool SysInfoLoaded() const override { return b_.SysInfo->SysInfoLoaded(); }
    // Passes the reference on, so a change the double makes to slowIndex reaches the original
    // caller.
    void Update(std::int16_t& slowIndex) override { b_.SysInfo->Update(slowIndex); }
    void SetupForLAB() override { b_.SysInfo->SetupForLAB(); }
    void SetupForKOV() override { b_.SysInfo->SetupForKOV(); }
    void LiskoorDunmel() override { b_.SysInfo->LiskoorDunmel(); }

  private:
    ServiceBoard& b_;
  };
  class NibpPart : public NibpService {
  public:
    explicit NibpPart(ServiceBoard& b) : b_(b) {}
    // The answer comes from the current target, so it can change between two calls when the test
    // aims elsewhere.
    bool Visible() const override { return b_.Nibp->Visible(); }
    void UpFlowVol() override { b_.Nibp->UpFlowVol(); }
    void UpRevs() override { b_.Nibp->UpRevs(); }
    void UpTchs() override { b_.Nibp->UpTchs(); }

  private:
    ServiceBoard& b_;
  };
  class PoxPart : public PoxService {
  public:
    explicit PoxPart(ServiceBoard& b) : b_(b) {}
    void TxTic() override { b_.Pox->TxTic(); }
    void RxTic() override { b_.Pox->RxTic(); }
    void SetCheckPOXrespGatedValue(bool checked) override {
      b_.Pox->SetCheckPOXrespGatedValue(checked);
    }
    void SetCheckPOXrespGatedVisible(bool visible) override {
      b_.Pox->SetCheckPOXrespGatedVisible(visible);
    }

  private:
    ServiceBoard& b_;
  };
  // Index and text go through unchecked; how an unknown index is treated is up to the double.
  class ChargerPart : public ChargerService {
  public:
    explicit ChargerPart(ServiceBoard& b) : b_(b) {}
    void SetLabelSetChgCaption(int index, const QString& caption) override {
      b_.Charger->SetLabelSetChgCaption(index, caption);
    }
    void SetLabelSetChgVisible(int index, bool visible) override {
      b_.Charger->SetLabelSetChgVisible(index, visible);
    }
    void SetLabelSetChgValVisible(int index, bool visible) override {
      b_.Charger->SetLabelSetChgValVisible(index, visible);
    }
    void SetLabelSetChgVal(int index, const QString& text) override {
      b_.Charger->SetLabelSetChgVal(index, text);
    }
    bool FrameChgVisible(int index) const override { return b_.Charger->FrameChgVisible(index); }
    void HideFrameChg(int index) override { b_.Charger->HideFrameChg(index); }
    void SetIntChgStateText(int index, const QString& text) override {
      b_.Charger->SetIntChgStateText(index, text);
    }
    void SetIntBattStatusText(int index, const QString& text) override {
      b_.Charger->SetIntBattStatusText(index, text);
    }

  private:
    ServiceBoard& b_;
  };
  class AbsPressPart : public AbsPressService {
  public:
    explicit AbsPressPart(ServiceBoard& b) : b_(b) {}
    bool Visible() const override { return b_.AbsPress->Visible(); }
    void SetLabelAbsPress(const QString& text) override { b_.AbsPress->SetLabelAbsPress(text); }

  private:
    ServiceBoard& b_;
  };
  class WaterBedPart : public WaterBedService {
  public:
    explicit WaterBedPart(ServiceBoard& b) : b_(b) {}
    bool WaterBedActive() const override { return b_.WaterBed->WaterBedActive(); }
    // Polling may change the target's state, as LoggingWaterBed's countdown does, so one call here
    // must make exactly one call there.
    bool BedPortPoll() override { return b_.WaterBed->BedPortPoll(); }
    void VRDtempUpdate(std::int16_t x, std::int16_t t) override {
      b_.WaterBed->VRDtempUpdate(x, t);
    }
    void MonitorExit() override { b_.WaterBed->MonitorExit(); }

  private:
    ServiceBoard& b_;
  };

  // The board is still being built when it hands out *this, which works because each part only
  // stores the reference. Declared after the Aims, the parts are also destroyed before them.
  ProblemPart problem_{*this};
  SysInfoPart sysInfo_{*this};
  NibpPart nibp_{*this};
  PoxPart pox_{*this};
  ChargerPart charger_{*this};
  AbsPressPart absPress_{*this};
  WaterBedPart waterBed_{*this};
};
