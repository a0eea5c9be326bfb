#include "program/MonitorProgram.h"
#include "screens/monitor/DialogSlots.h"
#include "standins/bed/BedStandin.h"
#include "waterbed/FormVRD.h"

#include "tests/waterbed/NewUserBed.h"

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
  NewUserBed user;
  ASSERT_TRUE(user.Ready);
  const QTemporaryDir& folder = user.folder;
  standin::BedStandin& bed = user.bed;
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
}

} // namespace
