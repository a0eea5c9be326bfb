#pragma once
// The programmer's test panel on the monitor screen: the frame "FrameTest" with its boxes and
// buttons, the date label's double click that turns test mode on and off, the "Test" button,
// and the readout in the display driver's frame. The logic is TestPanel, beside it.
class MonitorControls;
class MonitorCore;
class TestPanel;

// Builds the frame (hidden), wires its handlers and registers the readout in the core's
// display driver; once, from the screen's constructor.
void BuildTestPanel(MonitorControls& form, MonitorCore& core, TestPanel& panel);
// Pushes the panel's state to its controls: the "Test" and "&Print" buttons, the frame, the
// boxes and the captions.
void ShowTestPanel(MonitorControls& form, const TestPanel& panel);
