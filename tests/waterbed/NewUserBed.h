#pragma once
// What make run gives a new user's water bed, set up before the program is made: an empty
// program folder but for the configuration file a missing one gives, with port 2, and the
// heater module's stand-in handed over as COM2, so that "Water Bed" opens it.
#include "platform/RandomAccessFile.h"
#include "standins/bed/BedStandin.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

struct NewUserBed {
  NewUserBed() {
    qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit());
    if (!bed.Start()) return;
    qputenv("BELLCOURT_COM2", bed.DevicePath().c_str());
    QByteArray cfg(40, '\0');
    const std::int32_t records[] = {1, 2, 1596, 8100, 8280, 9000, 2520, 115, 40000, 45000};
    for (int i = 0; i < 10; ++i)
      PutInt32LE(cfg.data() + 4 * i, records[i]);
    QFile f(folder.path() + "/PC-VRD.cfg");
    Ready = f.open(QIODevice::WriteOnly) && f.write(cfg) == cfg.size();
  }
  ~NewUserBed() {
    qunsetenv("BELLCOURT_COM2");
    qunsetenv("BELLCOURT_PROGRAM_DIR");
  }
  NewUserBed(const NewUserBed&) = delete;
  NewUserBed& operator=(const NewUserBed&) = delete;

  QTemporaryDir folder;
  standin::BedStandin bed;
  bool Ready = false;
};
