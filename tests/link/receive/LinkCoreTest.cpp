// The link's composition refuses to start with a receiver missing: nothing it hands up can
// be dropped silently.
#include "link/LinkCore.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"
#include "tests/support/link/BareLink.h"
#include "tests/support/link/RecordingHooks.h"
#include "tests/support/link/TestPacket.h"

#include <gtest/gtest.h>

namespace {

struct Bare : BareLink {
  RecordingHooks hooks;
  LoggingOneSecHooks recording;
};

std::string LoadError(LinkCore& link) {
  try {
    link.Load(QStringLiteral("/prog"));
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return {};
}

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
  EXPECT_EQ(LoadError(b.link), "");
}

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

TEST(LinkCore, AReceiverIsRegisteredOnlyOnce) {
  Bare b;
  b.link.Tick.Hooks.Register(b.recording);
  LoggingOneSecHooks other;
  EXPECT_THROW(b.link.Tick.Hooks.Register(other), std::logic_error);
}

} // namespace
