#pragma once

struct SessionValues {
  bool RetrocamMode = false; // the run is a snapshot playback, fixed for the run
};
