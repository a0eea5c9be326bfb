#include "program/MonitorProgram.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "standins/bed/BedStandin.h"
#include "waterbed/FormVRD.h"

#include "tests/waterbed/NewUserBed.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Frame = standin::BedFrameBytes;

QWidget* Window(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

bool Visible(const char* name) {
  QWidget* w = Window(QLatin1String(name));
  return w != nullptr && w->isVisible();
}

// A button of one window, found by its name and checked by its caption.
void Click(QWidget* window, const QString& name, const char* caption) {
  ASSERT_NE(window, nullptr);
  auto* b = window->findChild<QPushButton*>(name);
  ASSERT_NE(b, nullptr) << name.toStdString();
  EXPECT_EQ(b->text(), QLatin1String(caption));
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << caption;
  QTest::mouseClick(b, Qt::LeftButton);
}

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

// The operator's way through the monitor screen: "Heater", the heater dialog's "Water Bed",
// "Heater" again for the hidden panel, its graph, and back to the heater dialog.
TEST(WaterBedProgram, TheMonitorScreenLeadsToThePanelAndBack) {
  NewUserBed user;
  ASSERT_TRUE(user.Ready);
  standin::BedStandin& bed = user.bed;
  {
    MonitorProgram program;
    WaterBedService& service = *program.Core().Link.Services.WaterBed;
    Form3& screen = program.MonitorScreenForm();
    screen.show();
    const QString heat = Form3Names::CmdHeat;
    const QString panelButton = QStringLiteral("cmdVRD(%1)");

    Click(&screen, heat, "Heater");
    ASSERT_TRUE(Visible("FormHeater"));
    EXPECT_FALSE(Visible("FormVRD"));
    Click(Window(QStringLiteral("FormHeater")), QStringLiteral("cmdVRD"), "Water Bed");
    QWidget* panel = Window(QStringLiteral("FormVRD"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Water Bed Heating System "));
    EXPECT_FALSE(Visible("FormHeater"));
    EXPECT_TRUE(service.WaterBedActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Logged(bed, {0x81, 0x77, 0x4A, 0x42}); }, 5000));

    // Hidden with the port open, the system runs on and "Heater" shows the panel again.
    Click(panel, panelButton.arg(27), "Close (Hide)");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(service.WaterBedActive());
    Click(&screen, heat, "Heater");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(Visible("FormHeater"));

    EXPECT_FALSE(Visible("FormVRDgraph"));
    Click(panel, panelButton.arg(29), "Show Graph");
    QWidget* graph = Window(QStringLiteral("FormVRDgraph"));
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->windowTitle(), QStringLiteral("Hot Water Bed Graph"));

    // Back to the hot air: the heater dialog again, the module stopped, the system off.
    Click(panel, panelButton.arg(28), "Return to Hot Air");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(Visible("FormHeater"));
    EXPECT_FALSE(service.WaterBedActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Logged(bed, {0x80, 0x00, 0x00, 0x00}); }, 2000));
    // With the system off "Heater" leads to the heater dialog, not to the panel.
    Window(QStringLiteral("FormHeater"))->hide();
    Click(&screen, heat, "Heater");
    EXPECT_TRUE(Visible("FormHeater"));
    EXPECT_FALSE(panel->isVisible());
  }
}

} // namespace
