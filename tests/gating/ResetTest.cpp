// The reset to the closest simple setup, on the settings alone: from the factory setup with
// one change per case, the masks and flags it leaves, the times it zeroes, the slots it
// rebuilds (and no other), and that the gating choice then picks the simple dialog.
#include "gating/SimpleReset.h"
#include "screens/monitor/GatingChoice.h"
#include "state/MonitorState.h"
#include "tests/gating/GatingRig.h"
#include "tests/gating/ResetCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

namespace {

using GatingTest::kResetCmdSlots;
using GatingTest::ResetCase;
constexpr std::uint8_t kPoison = 0x7E;

class Reset : public ::testing::TestWithParam<ResetCase> {
protected:
  MonitorState state;

  void SetUp() override {
    GatingTest::ApplyFactorySetup(state);
    for (auto& p : state.commands.XmitLongCmds)
      p.fill(kPoison);
    for (auto& p : state.commands.XmitCmds)
      p.fill(kPoison);
  }
};

TEST_P(Reset, LeavesASimpleSetupInItsSlots) {
  const ResetCase& c = GetParam();
  c.change(state);
  const Settings before = state.settings;
  EXPECT_EQ(IsSimple(state.settings), c.simpleBefore);

  Gating::ResetToClosestSimple(state);

  GatingTest::ExpectClosestSimple(c, before, state.settings);
  GatingTest::ExpectResetSlots(c, state.commands);
  // Nothing else is rebuilt.
  const auto& longs = state.commands.XmitLongCmds;
  for (int slot : {0, 1, 2, 6, 7}) {
    LongCommandPacket poisoned;
    poisoned.fill(kPoison);
    EXPECT_EQ(longs[slot], poisoned) << "long slot " << slot;
  }
  const auto& cmds = state.commands.XmitCmds;
  for (int slot = 0; slot < CommandTables::kCmdSlots; ++slot) {
    if (std::find(std::begin(kResetCmdSlots), std::end(kResetCmdSlots), slot) !=
        std::end(kResetCmdSlots))
      continue;
    CommandPacket poisoned;
    poisoned.fill(kPoison);
    EXPECT_EQ(cmds[slot], poisoned) << "slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Reset, ::testing::ValuesIn(GatingTest::kResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
