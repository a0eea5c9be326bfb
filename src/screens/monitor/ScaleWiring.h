#pragma once
// The monitor screen's scale, sweep-speed and gate-source labels wired to their handlers, and
// the two frames that choose which gate sources a strip's label steps through.
class Form3;
class MonitorScreenHandlers;
class ScaleHandlers;

// Builds "Cardio Rate Gates" (FrameCGateEnable) and "Respiration Rate Gates"
// (FrameRGateEnable) on the screen and connects every control of the area. Once per screen.
void WireScaleHandlers(Form3& form, ScaleHandlers& scale, MonitorScreenHandlers& screen);
