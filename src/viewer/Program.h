#pragma once
// The viewer program as main() runs it once the application object exists: the disclaimer
// first (skipped when this revision was accepted before), then the main window, which asks
// for a trend segment as soon as it is on screen. The program folder is the executable's,
// or KESTRANE_PROGRAM_DIR. Returns the application's exit code when the run ends ("Exit",
// "Reject (Exit)", closing a window).
int RunKestrane();
