#pragma once
// The monitor screen's features: its handlers, user panels, scale and toggle wiring, button
// row and exit options, built over the screen and registered.
class MonitorParts;

namespace MonitorScreenFeatures {
void Install(MonitorParts& parts);
} // namespace MonitorScreenFeatures
