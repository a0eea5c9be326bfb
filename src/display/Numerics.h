#pragma once
// The numerics beside the waveform windows. Each window's numerics are one step in the
// driver's slots: on every frame it formats the frame's slow item (CurrentSlowID) into its
// label, in the order of the rows, while its window is shown. The steps of the pulse-oximeter,
// respiration and CO2 windows also follow the module's capabilities and the ambient pressure.
#include "display/DisplaySlots.h"
#include "display/LabelModel.h"

#include <QString>
#include <array>
#include <cstdint>

class EcgWindow;
struct LinkServices;
class OneSecTick;
class PacketDecoder;
struct MonitorState;

// What the numerics and the derived displays read and call besides their own labels.
struct NumericsContext {
  MonitorState& State;
  const PacketDecoder& Decoder;
  LinkServices& Services;
  OneSecTick& Tick;
  const EcgWindow& Ecg;

  int SlowId() const;
  int Value(int id) const;
  bool BadRData() const;
};

class EcgNumerics : public DisplayStep {
public:
  explicit EcgNumerics(const NumericsContext& c) : c_(c) {}
  void Run() override;

  std::array<LabelModel, 4> LabelHRdigits;        // by ECGLayout
  std::array<LabelModel, 3> LabelECGperiodDigits; // layout 3 shows no period

private:
  NumericsContext c_;
};

// BP1, BP2 and BP3 of the IBP window, each while the window shows it.
class IbpNumerics : public DisplayStep {
public:
  explicit IbpNumerics(const NumericsContext& c) : c_(c) {}
  void Run() override;

  std::array<LabelModel, 3> LabelIBPsys_diaDigits;
  std::array<LabelModel, 3> LabelIBPmeanDigits;
  std::array<LabelModel, 3> LabelIBPRateDigits;
  std::array<LabelModel, 3> LabelIBPperiodDigits;

private:
  void Channel(int index);
  NumericsContext c_;
};

class UserBP3Numerics : public DisplayStep {
public:
  explicit UserBP3Numerics(const NumericsContext& c) : c_(c) {}
  void Run() override;

  LabelModel LabelUserBP3Digits;
  LabelModel LabelUserBP3PeriodDigits;

private:
  NumericsContext c_;
};

class PoxNumerics : public DisplayStep {
public:
  explicit PoxNumerics(const NumericsContext& c);
  void Run() override;

  LabelModel LabelPOXRdigits;
  LabelModel LabelSpO2digits;
  LabelModel LabelPOXsig;
  // The manual scale's button and caption, shown while the module takes a manual scale.
  LabelModel cmdPOXscaleAutoManual;
  LabelModel LabelPOXauto;

private:
  void Capabilities();
  NumericsContext c_;
};

class RespNumerics : public DisplayStep {
public:
  explicit RespNumerics(const NumericsContext& c);
  void Run() override;

  LabelModel LabelRespRateDigits;
  LabelModel LabelRespPeriodDigits;
  LabelModel LabelRespGain;
  // The gain Auto/Hold controls, shown while the respiration module can hold its gain.
  LabelModel cmdRespGainAutoHold;
  LabelModel LabelRespGainAutoHold;
  LabelModel LabelResp_Gain;

  // Captions of the module's gain codes 0..7.
  static const std::array<QString, 8> RespGainText;

private:
  void GainHoldCapability();
  NumericsContext c_;
};

class ZilraNumerics : public DisplayStep {
public:
  explicit ZilraNumerics(const NumericsContext& c) : c_(c) {}
  void Run() override;

  LabelModel LabelZilraRateDigits;
  LabelModel LabelZilraPeriodDigits;

private:
  NumericsContext c_;
};

// Rate and period (mode 0), the live value on every frame (mode 1), or the rate with the
// tick's two-second maximum (mode 2). The period label is the tick's.
class UserRespNumerics : public DisplayStep {
public:
  explicit UserRespNumerics(const NumericsContext& c) : c_(c) {}
  void Run() override;

  LabelModel LabelUserRespRateDigits;

private:
  NumericsContext c_;
};

class CapnoNumerics : public DisplayStep {
public:
  explicit CapnoNumerics(const NumericsContext& c);
  void Run() override;

  LabelModel LabelCapno_EtCO2;
  LabelModel LabelCapnoRateDigits;
  LabelModel LabelCapno_InspCO2;
  LabelModel LabelCapno_prd;
  LabelModel LabelUsingManualAP;
  // Bad ambient pressure items in a row since the last good one.
  int AbsPressStaleCount = 0;

private:
  void AmbientPressure();
  NumericsContext c_;
};

struct MonitorNumerics {
  explicit MonitorNumerics(const NumericsContext& c)
      : Ecg(c), Ibp(c), UserBP3(c), Pox(c), Resp(c), Zilra(c), UserResp(c), Capno(c) {}
  void Register(DisplaySlots& into);

  EcgNumerics Ecg;
  IbpNumerics Ibp;
  UserBP3Numerics UserBP3;
  PoxNumerics Pox;
  RespNumerics Resp;
  ZilraNumerics Zilra;
  UserRespNumerics UserResp;
  CapnoNumerics Capno;
};
