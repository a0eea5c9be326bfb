#pragma once
// The monitor screen's temperature selectors, unit, sounders, gain Auto/Hold and IBP channel
// buttons wired to their handlers. The sounder pictures are built here too.
class Form3;
class MonitorScreenHandlers;
class ScreenToggles;

// Once, after the screen is built; the handlers and the toggles outlive the screen's events.
void WireScreenToggles(Form3& form, MonitorScreenHandlers& handlers, ScreenToggles& toggles);
