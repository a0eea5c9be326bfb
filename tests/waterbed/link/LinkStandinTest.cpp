// The installed panel's link against the heater module's stand-in on the real timers: the
// start's commands, a mode word, a fluid target and the save order on the wire, a silent module taken for a
// lost link and answered with All Off, and the stop frame at "Return to Hot Air".
#include "program/MonitorProgram.h"
#include "screens/monitor/DialogSlots.h"
#include "standins/bed/BedStandin.h"
#include "waterbed/FormVRD.h"
#include "waterbed/FormVRDNames.h"

#include "tests/waterbed/NewUserBed.h"
#include "platform/widgets/Place.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

namespace N = FormVRDNames;
using Frame = standin::BedFrameBytes;

// How often the stand-in's log holds a frame.
int Count(const standin::BedStandin& bed, const Frame& frame) {
  int n = 0;
  for (const auto& f : bed.Received())
    n += f.Bytes == frame;
  return n;
}

TEST(WaterBedLinkStandin, CommandsSaveOrderLossWithAllOffAndTheStopFrame) {
  NewUserBed user;
  ASSERT_TRUE(user.Ready);
  standin::BedStandin& bed = user.bed;
  {
    MonitorProgram program;
    WaterBedPanel& panel = *program.Parts().Windows.Vrd;
    auto* form = dynamic_cast<FormVRD*>(&panel);
    ASSERT_NE(form, nullptr);
    WaterBedService& service = *program.Core().Link.Services.WaterBed;
    // The receive loop's part: one poll a pass while the system runs.
    QTimer passes;
    QObject::connect(&passes, &QTimer::timeout, [&] {
      while (service.WaterBedActive() && service.BedPortPoll()) {
      }
    });
    passes.start(5);
    form->FormVRDinit();
    auto message = [&] { return form->Controls().Get<QLabel>(N::kLabelMSG)->text(); };
    auto startStop = [&] {
      return form->Controls().Get<QAbstractButton>(IndexedName(N::kCmdVRD, 5))->text();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() == "Communications OK"; }, 5000))
        << message().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count(bed, {0x81, 0x77, 0x4A, 0x42}) == 1; }, 2000));
    EXPECT_EQ(bed.Received().front().Bytes, (Frame{0x80, 0x00, 0x04, 0x04}));

    form->CmdVRDClick(5); // "Start Heater"
    EXPECT_EQ(startStop(), "STOP Heater");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Count(bed, {0x80, 0x01, 0x04, 0x05}) == 1; }, 2000));
    // The fluid target typed and updated goes out as its thermistor counts.
    auto* target = form->Controls().Get<QLineEdit>(IndexedName(N::kBoxVRDset, 0));
    target->setText(QStringLiteral("37.00"));
    emit target->textEdited(target->text());
    form->CmdVRDClick(0); // "Update"
    EXPECT_TRUE(QTest::qWaitFor([&] { return Count(bed, {0x81, 0x26, 0x5B, 0x02}) == 1; }, 2000));
    EXPECT_EQ(bed.LastValue(1), 11686);
    form->CmdVRDClick(22); // the save order
    EXPECT_TRUE(QTest::qWaitFor([&] { return bed.SaveOrders() == 1; }, 2000));
    EXPECT_EQ(Count(bed, {0x80, 0x2D, 0x57, 0x04}), 1);
    EXPECT_EQ(bed.Settings()[0], 513) << "the guard is no mode word";

    // A silent module: lost within 400 ms, then All Off goes out again while it stays silent.
    const int allOffs = Count(bed, {0x80, 0x00, 0x04, 0x04});
    bed.InjectFault(standin::BedFault::Silence, 2500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() == "Communications Lost"; }, 800));
    EXPECT_TRUE(QTest::qWaitFor([&] { return message() == "Waiting for Data"; }, 2000));
    EXPECT_EQ(Count(bed, {0x80, 0x00, 0x04, 0x04}), allOffs + 1);
    EXPECT_EQ(startStop(), "Start Heater");
    EXPECT_TRUE(QTest::qWaitFor([&] { return message() == "Communications OK"; }, 4000));

    const auto stops = bed.StopAnswers();
    form->CmdVRDClick(28); // "Return to Hot Air"
    EXPECT_FALSE(service.WaterBedActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bed.StopAnswers() == stops + 1; }, 2000));
    EXPECT_EQ(bed.Received().back().Bytes, (Frame{0x80, 0x00, 0x00, 0x00}));
  }
}

} // namespace
