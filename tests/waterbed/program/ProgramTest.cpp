#include "program/MonitorProgram.h"
#include "screens/monitor/DialogSlots.h"
#include "standins/bed/BedStandin.h"
#include "waterbed/FormVRD.h"

#include "platform/RandomAccessFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Frame = standin::BedFrameBytes;

bool Logged(const standin::BedStandin& bed, const Frame& frame) {
  for (const auto& f : bed.Received())
    if (f.Bytes == frame) return true;
  return false;
}

TEST(WaterBedProgram, TheInstalledPanelIsTheServiceAndDrivesTheStandIn) {
  QTemporaryDir folder;
  qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit());
  standin::BedStandin bed;
  ASSERT_TRUE(bed.Start());
  qputenv("BELLCOURT_COM2", bed.DevicePath().c_str());
  {
    // What make run writes for a new user: the records of a missing file, port 2.
    QByteArray cfg(40, '\0');
    const std::int32_t records[] = {1, 2, 1596, 8100, 8280, 9000, 2520, 115, 40000, 45000};
    for (int i = 0; i < 10; ++i)
      PutInt32LE(cfg.data() + 4 * i, records[i]);
    QFile f(folder.path() + "/PC-VRD.cfg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cfg);
  }
  {
    MonitorProgram program;
    WaterBedPanel& panel = *program.Parts().Windows.Vrd;
    WaterBedService& service = *program.Core().Link.Services.WaterBed;
    auto* form = dynamic_cast<FormVRD*>(&panel);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(static_cast<WaterBedService*>(form), &service);
    EXPECT_FALSE(service.WaterBedActive());
    panel.FormVRDinit();
    EXPECT_TRUE(service.WaterBedActive());
    EXPECT_TRUE(panel.Visible());
    // The real timers: the link comes up and the start's two commands go out in order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Logged(bed, {0x81, 0x77, 0x4A, 0x42}); }, 5000));
    const auto log = bed.Received();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].Bytes, (Frame{0x80, 0x00, 0x04, 0x04}));
    EXPECT_EQ(log[1].Bytes, (Frame{0x81, 0x77, 0x4A, 0x42}));
    // The program's exit keeps the settings and stops nothing on the module.
    QFile::remove(folder.path() + "/PC-VRD.cfg");
    service.MonitorExit();
    QTest::qWait(100);
    EXPECT_FALSE(Logged(bed, {0x80, 0x00, 0x00, 0x00}));
    EXPECT_EQ(QFile(folder.path() + "/PC-VRD.cfg").size(), 40);
  }
  qunsetenv("BELLCOURT_COM2");
  qunsetenv("BELLCOURT_PROGRAM_DIR");
}

} // namespace
