#pragma once
// What the per-frame driver leaves for the window drawers of one frame.

struct DisplayFrame {
  // Restart countdowns (frames): while RedrawCountdown reads above 0 after the driver's
  // decrement, both sweeps stand at column 0 and the windows re-read their geometry.
  int RedrawCountdown = 5;
  int TempTrendResetCountdown = 5;
  // The sweep clocks' NextColumn after this frame's advance.
  int CardioSweepColumn = 0;
  int RespSweepColumn = 0;
};
