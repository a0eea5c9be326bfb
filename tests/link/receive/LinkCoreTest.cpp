// The link's composition refuses to start with a receiver missing: nothing it hands up can
// be dropped silently.
#include "link/LinkCore.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"
#include "tests/support/link/BareLink.h"
#include "tests/support/link/LoggingHooks.h"
#include "tests/support/link/ServiceDoubles.h"
#include "tests/support/link/TestPacket.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A link together with receivers that are ready but not registered, so that a test chooses which
// slots stay empty.
struct Bare : BareLink {
  LoggingHooks hooks;
  LoggingOneSecHooks recording;
};

// Returns the message of the logic_error thrown by Load, or an empty string when loading succeeds.
// Other exceptions pass through and fail the test.
std::string LoadError(LinkCore& link) {
  try {
    link.Load(QStringLiteral("/prog"));
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return {};
}

// Load is tried again after each registration, and the next message must name the next empty slot.
// This fixes the order of the checks and shows that a refused load can be repeated.
TEST(LinkCore, LoadNamesTheFirstReceiverMissing) {
  Bare b;
  EXPECT_EQ(LoadError(b.link), "no display receiver is registered");
  b.link.Hooks.Display.Register(b.hooks);
  EXPECT_EQ(LoadError(b.link), "no recording receiver is registered");
  b.link.Hooks.Recording.Register(b.hooks);
  EXPECT_EQ(LoadError(b.link), "no screen receiver is registered");
  b.link.Hooks.Screen.Register(b.hooks);
  EXPECT_EQ(LoadError(b.link), "no trend recording receiver is registered");
  b.link.Tick.Hooks.Register(b.recording);
  // Then each service, in the order the slots are checked.
  IdleProblemHelp problem;
  IdleSysInfo sysInfo;
  IdleNibp nibp;
  IdlePox pox;
  IdleCharger charger;
  IdleAbsPress absPress;
  IdleWaterBed waterBed;
  LinkServices& s = b.link.Services;
  // The registrations are wrapped in functions because each must run after the check that its slot
  // is still reported as missing.
  const std::pair<const char*, std::function<void()>> services[] = {
      {"problem help", [&] { s.Problem.Register(problem); }},
      {"system information service", [&] { s.SysInfo.Register(sysInfo); }},
      {"NIBP service", [&] { s.Nibp.Register(nibp); }},
      {"pulse-oximeter service", [&] { s.Pox.Register(pox); }},
      {"charger service", [&] { s.Charger.Register(charger); }},
      {"ambient pressure service", [&] { s.AbsPress.Register(absPress); }},
      {"water-bed service", [&] { s.WaterBed.Register(waterBed); }},
  };
  for (const auto& [name, fill] : services) {
    EXPECT_EQ(LoadError(b.link), std::string("no ") + name + " receiver is registered");
    fill();
  }
  EXPECT_EQ(LoadError(b.link), "");
}

// Load is not called here, so the empty slot itself has to raise the error at the moment it is
// used. The framing error count of 40 gives the rotation a reason to ask problem help.
TEST(LinkCore, AServiceUsedBeforeItIsRegisteredThrowsInsteadOfDroppingTheCall) {
  Bare b;
  // The message timer's rotation asks problem help, which nobody registered.
  b.link.MsgTimer.TimerMsg().SetEnabled(true);
  b.link.Loop.Assembler.FramingErrorCount = 40;
  try {
    b.timers.Find(QStringLiteral("TimerMsg"))->Fire();
    ADD_FAILURE() << "the rotation ran without problem help";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "no problem help receiver is registered");
  }
}

// Display and screen are filled so that the recording slot is the one left to throw. The first
// packet sets the TTL input's level to clear; the second raises it and so produces the edge.
TEST(LinkCore, AReceiverUsedBeforeItIsRegisteredThrowsInsteadOfDroppingTheCall) {
  Bare b;
  b.link.Hooks.Display.Register(b.hooks);
  b.link.Hooks.Screen.Register(b.hooks);
  b.state.settings.AEenabled = true;
  b.link.Decoder.DecodePacket(testpkt::Phase(0));
  // The auto-event edge goes to the recording, which nobody registered.
  EXPECT_THROW(b.link.Decoder.DecodePacket(testpkt::Phase(1, StatusBits::TTLAuxOld)),
               std::logic_error);
}

// A second registration must throw and not quietly replace the first receiver, which would then
// miss its calls.
TEST(LinkCore, AReceiverIsRegisteredOnlyOnce) {
  Bare b;
  b.link.Tick.Hooks.Register(b.recording);
  LoggingOneSecHooks other;
  EXPECT_THROW(b.link.Tick.Hooks.Register(other), std::logic_error);
}

} // namespace
