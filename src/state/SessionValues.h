#pragma once
#include <QString>

struct SessionValues {
  bool RetrocamMode = false; // the run is a snapshot playback, fixed for the run
  bool RdetectOpen = false;  // the R-wave detection dialog is open: the ECG window marks beats
  // Receive loop and decoder.
  QString ComPortName = QStringLiteral("COM1"); // the module port
  QString ErrBeepFile;            // the error beep: program folder & "/KOVerrBeep.wav"
  bool MonitorRunning = false;    // the receive loop runs
  bool LiveDisplayReady = false;  // the port opened: accepted packets are stored and drawn
  bool DisplayFrozen = false;     // packets are decoded and stored but not drawn
  bool MainToBack = false;        // a dialog closed: send the monitor screen to the back
  bool CardioRefreshOnly = false; // a cardiac sweep replay runs (playback)
  bool RespRefreshOnly = false;   // a respiratory sweep replay runs (playback)
  // Data folder and this run's session folder.
  QString DataRoot;         // program folder & "/KOV-Data/"
  QString SessionFolder;    // this run's folder under DataRoot; in playback the snapshot's folder
  QString SessionPath;      // DataRoot & SessionFolder & "/", set at the live start
  QString SnapshotFileName; // the loaded snapshot's name
  QString SnapshotPath;     // the loaded snapshot's full path
  bool LaunchScreenIsMain = false; // closing the launch screen ends the program
  bool FastPcTimer = false;        // the link's steps came more than 50 times a second
};
