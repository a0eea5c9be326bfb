#pragma once
// The charger dialog's two panels kept current from the slow items, on every frame while a
// panel is shown: the set-up panel's measured values and the power status. A whole panel is
// rewritten when what it shows changes between values, no communication and no charger.
#include "display/ChargerStatus.h"
#include "display/Numerics.h"

class ChargerPanels : public DisplayStep {
public:
  explicit ChargerPanels(const NumericsContext& c) : TableService(Status), c_(c) {}
  void Run() override;

  ChargerStatus Status;
  ChargerTableService TableService;

private:
  void SetupPanel();
  void SetupValue(int index);
  void SetupStateTexts(std::int16_t state);
  void StatusPanel();
  void PowerSource();
  void Write(int index, const QString& text);
  NumericsContext c_;
};
