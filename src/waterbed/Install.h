#pragma once
// The water-bed heating system: its panel in DialogSlots::Vrd and its service in
// LinkServices::WaterBed.
class MonitorParts;

namespace WaterBedSystem {
void Install(MonitorParts& parts);
} // namespace WaterBedSystem
