// The colour appliers: each applier's controls as one table (screen controls, modelled
// labels, trace pictures), and the channel rules of the IBP, NIBP and T1 appliers.
#include "tests/display/handlers/HandlersRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

namespace {

// The three bytes all differ, so an applier that mixed up the colour's channels would fail the
// comparison. The value also differs from the black and white that later tests expect on untouched
// labels, and it fits a positive 32-bit integer, so the cast into a setting loses nothing.
constexpr BgrColour kApplied = 0x1A2B3C;

using Names = std::vector<QString>;
using Models = std::function<std::vector<const LabelModel*>(HandlersRig&)>;
using TickModels = std::function<std::vector<const MessageLabelModel*>(HandlersRig&)>;
using Pictures = std::function<std::vector<PictureBox*>(HandlersRig&)>;

// One row per applier. The name lists fore and back are compared as exact sets, so an empty list
// claims that the applier writes no such screen control. The four function members are weaker:
// each object they return must carry the colour, but a coloured object left out of the list goes
// unnoticed.
struct ApplierCase {
  const char* name;
  void (MonitorScreenHandlers::*apply)();
  // Names the setting that the test fills before the call. Two rows may share one, as SetBP2Color
  // and SetNIBPcolor do with BP2Color.
  std::int32_t Settings::*colour;
  std::function<void(Settings&)> prepare;
  Names fore;            // text colour of screen controls
  Names back;            // background of screen controls
  // This is a function rather than a list of pointers because the labels live inside a rig, and
  // each test builds its own rig long after the table was made.
  Models models;         // text colour of the drawers' labels
  TickModels tickModels; // text colour of the tick's labels
  Pictures drawing;      // drawing colour of trace pictures
  Pictures backgrounds;  // background of trace pictures
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Without it a failure would show the struct as raw bytes.
void PrintTo(const ApplierCase& c, std::ostream* os) {
  *os << c.name;
}

// Order and duplicates are kept here, but neither matters to the test, which turns the result into
// a set before comparing.
Names Join(std::initializer_list<Names> parts) {
  Names out;
  for (const Names& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

Names Plain(std::initializer_list<const char*> names) {
  Names out;
  for (const char* n : names)
    out.push_back(QLatin1String(n));
  return out;
}

// Drops the colours so that the names can be compared first. A missing or surplus control then
// shows up as a difference between two sets, apart from any wrong colour.
std::set<QString> Keys(const std::map<QString, BgrColour>& m) {
  std::set<QString> k;
  for (const auto& [name, colour] : m)
    k.insert(name);
  return k;
}

// The test calls each function member without checking it, and calling an empty std::function
// throws, so rows with nothing to do need a real function.
void NoPrepare(Settings&) {}
// An empty result makes the checking loop run zero times. The two functions below do the same for
// their own label and picture types.
std::vector<const LabelModel*> NoModels(HandlersRig&) {
  return {};
}
std::vector<const MessageLabelModel*> NoTickModels(HandlersRig&) {
  return {};
}
std::vector<PictureBox*> NoPictures(HandlersRig&) {
  return {};
}

// All three pressure channels share these captions. They take a channel's colour only while that
// channel is the one chosen in IBPDigitsChannel.
Names IbpCaptions() {
  return Plain({"LabelIBP", "LabelIBP_BPM", "LabelIBPperiod", "LabelIBPms", "LabelIBPmmHg",
                "LabelIBPmmHgSD"});
}

// The index e counts from 0 while channels count from 1, so channel 2 is e = 1. The pointers lead
// into the rig's driver and are valid only as long as that rig lives.
std::vector<const LabelModel*> IbpDigits(HandlersRig& r, int e) {
  const IbpNumerics& n = r.driver.Numerics.Ibp;
  return {&n.LabelIBPmeanDigits[e], &n.LabelIBPperiodDigits[e], &n.LabelIBPsys_diaDigits[e],
          &n.LabelIBPRateDigits[e]};
}

// Builds the row for one pressure channel, counted from 1. Its prepare step makes that channel the
// digits channel, without which the shared captions would stay unwritten and the exact set would
// not match. For channel 2 the row expects the background of LabelIBP2, the shared captions and
// the digits at element 1.
ApplierCase BpCase(const char* name, void (MonitorScreenHandlers::*apply)(),
                   std::int32_t Settings::*colour, int channel) {
  // The lambdas capture the channel by value because they run after this function has returned,
  // when a reference to the parameter would dangle.
  return {name,
          apply,
          colour,
          [channel](Settings& s) { s.IBPDigitsChannel = static_cast<std::int16_t>(channel); },
          IbpCaptions(),
          Plain({channel == 1   ? "LabelIBP1"
                 : channel == 2 ? "LabelIBP2"
                                : "LabelIBP3"}),
          [channel](HandlersRig& r) { return IbpDigits(r, channel - 1); },
          NoTickModels,
          NoPictures,
          NoPictures};
}

// The table is built while the tests are registered, before there is a rig. Rows may therefore
// hold names, member pointers and functions, but no address of a label or picture.
std::vector<ApplierCase> Cases() {
  return {
      {"SetGraphBackColor",
       &MonitorScreenHandlers::SetGraphBackColor,
       &Settings::GraphBackColor,
       NoPrepare,
       {},
       {},
       NoModels,
       NoTickModels,
       NoPictures,
       [](HandlersRig& r) {
         // Collects every picture whose background the applier must change, the two temperature
         // trend pictures that HandlersRig adds included. The pointers are used without a null
         // check, so the rig has to create each picture listed.
         std::vector<PictureBox*> p = {r.cardioStrip.get()};
         for (auto& e : r.ecg)
           p.push_back(e.get());
         for (auto& e : r.ecg2)
           p.push_back(e.get());
         for (PictureBox* q : {r.ibp.get(), r.userBp3.get(), r.pox.get(), r.respStrip.get(),
                               r.zilra.get(), r.resp.get(), r.capno.get(), r.userResp.get(),
                               r.tscreen[0].get(), r.tscreen[1].get()})
           p.push_back(q);
         return p;
       }},
      {"SetFrameBackColor",
       &MonitorScreenHandlers::SetFrameBackColor,
       &Settings::FrameBackColor,
       NoPrepare,
       {},
       Join({Elements("FrameECG", {0, 1, 2, 3}),
             Plain({"FrameIBP", "FrameNIBP", "FrameUserBP3", "FramePOX", "FrameZilra", "FrameResp",
                    "FrameTemps", "FrameCapno", "FrameUserResp"})}),
       NoModels,
       NoTickModels,
       NoPictures,
       NoPictures},
      {"SetSepFrameBackColor",
       &MonitorScreenHandlers::SetSepFrameBackColor,
       &Settings::SepFrameBackColor,
       NoPrepare,
       {},
       Plain({"FrameCardioSweepGate", "FrameRespSweepGate", "FrameVent"}),
       NoModels,
       NoTickModels,
       NoPictures,
       NoPictures},
      {"SetECGcolor",
       &MonitorScreenHandlers::SetECGcolor,
       &Settings::ECGColor,
       NoPrepare,
       Join({Elements("LabelECG", {0, 1, 2, 3}), Elements("LabelECG_BPM", {0, 1, 2, 3}),
             Elements("labelECGms", {0, 1, 2}), Elements("LabelECGperiod", {0, 1, 2})}),
       {},
       [](HandlersRig& r) {
         // The loops bind by reference, so the stored addresses are those of the driver's own
         // labels. A loop copy would leave pointers to objects that are already gone.
         std::vector<const LabelModel*> m;
         for (const LabelModel& l : r.driver.Numerics.Ecg.LabelHRdigits)
           m.push_back(&l);
         for (const LabelModel& l : r.driver.Numerics.Ecg.LabelECGperiodDigits)
           m.push_back(&l);
         return m;
       },
       NoTickModels,
       [](HandlersRig& r) {
         // Both sets of ECG traces take the drawing colour here, while their background belongs to
         // SetGraphBackColor.
         std::vector<PictureBox*> p;
         for (auto& e : r.ecg)
           p.push_back(e.get());
         for (auto& e : r.ecg2)
           p.push_back(e.get());
         return p;
       },
       NoPictures},
      BpCase("SetBP1Color", &MonitorScreenHandlers::SetBP1Color, &Settings::BP1Color, 1),
      BpCase("SetBP2Color", &MonitorScreenHandlers::SetBP2Color, &Settings::BP2Color, 2),
      BpCase("SetBP3Color", &MonitorScreenHandlers::SetBP3Color, &Settings::BP3Color, 3),
      {"SetNIBPcolor",
       &MonitorScreenHandlers::SetNIBPcolor,
       &Settings::BP2Color,
       [](Settings& s) { s.NIBPChannel = 2; },
       Elements("LabelNIBP", {0, 1, 2, 3, 6}),
       {},
       [](HandlersRig& r) -> std::vector<const LabelModel*> {
         // The NIBP labels are split between two owners and two types: three belong to the driver
         // and two to the tick, so the row needs both label lists.
         const NibpDisplay& n = r.driver.Nibp;
         return {&n.LabelNIBPdigits2, &n.LabelNIBPdigits3, &n.LabelNIBPdigits4};
       },
       [](HandlersRig& r) -> std::vector<const MessageLabelModel*> {
         return {&r.tick.Labels.LabelNIBP4, &r.tick.Labels.LabelNIBPdigits0};
       },
       NoPictures,
       NoPictures},
      {"SetUserBP3Color",
       &MonitorScreenHandlers::SetUserBP3Color,
       &Settings::UserBP3Color,
       NoPrepare,
       Plain({"LabelUserBP3_BPM", "LabelUserBP3ms"}),
       {},
       [](HandlersRig& r) -> std::vector<const LabelModel*> {
         // The explicit return type on this lambda is required, since a return type cannot be
         // deduced from a braced list.
         const UserBP3Numerics& n = r.driver.Numerics.UserBP3;
         return {&r.driver.UserBP3.LabelUserBP3, &n.LabelUserBP3Digits,
                 &n.LabelUserBP3PeriodDigits};
       },
       NoTickModels,
       [](HandlersRig& r) -> std::vector<PictureBox*> { return {r.userBp3.get()}; },
       NoPictures},
      {"SetPOXcolor",
       &MonitorScreenHandlers::SetPOXcolor,
       &Settings::POXColor,
       NoPrepare,
       Plain({"LabelPOX", "LabelPOX_BPM", "LabelPOXPct"}),
       {},
       [](HandlersRig& r) -> std::vector<const LabelModel*> {
         const PoxNumerics& n = r.driver.Numerics.Pox;
         return {&n.LabelSpO2digits, &n.LabelPOXRdigits};
       },
       NoTickModels,
       [](HandlersRig& r) -> std::vector<PictureBox*> { return {r.pox.get()}; },
       NoPictures},
      {"SetRespColor",
       &MonitorScreenHandlers::SetRespColor,
       &Settings::RespColor,
       NoPrepare,
       Plain({"LabelResp", "LabelRespRateUnits", "LabelResp_ms"}),
       {},
       [](HandlersRig& r) -> std::vector<const LabelModel*> {
         const RespNumerics& n = r.driver.Numerics.Resp;
         return {&n.LabelRespRateDigits, &n.LabelRespPeriodDigits, &n.LabelRespGain};
       },
       NoTickModels,
       [](HandlersRig& r) -> std::vector<PictureBox*> { return {r.resp.get()}; },
       NoPictures},
      {"SetZilraColor",
       &MonitorScreenHandlers::SetZilraColor,
       &Settings::ZilraColor,
       NoPrepare,
       Plain({"LabelZilra", "LabelZilraRateUnits", "LabelZilra_ms"}),
       {},
       [](HandlersRig& r) -> std::vector<const LabelModel*> {
         const ZilraNumerics& n = r.driver.Numerics.Zilra;
         return {&n.LabelZilraRateDigits, &n.LabelZilraPeriodDigits};
       },
       NoTickModels,
       [](HandlersRig& r) -> std::vector<PictureBox*> { return {r.zilra.get()}; },
       NoPictures},
      {"SetUserRespColor",
       &MonitorScreenHandlers::SetUserRespColor,
       &Settings::UserRespColor,
       NoPrepare,
       Plain({"LabelUserResp", "LabelUserRespRateUnits", "LabelUserResp_ms"}),
       {},
       [](HandlersRig& r) -> std::vector<const LabelModel*> {
         // The rate label is the driver's and the period label is the tick's, unlike the Resp and
         // Zilra rows, where both come from the driver.
         return {&r.driver.Numerics.UserResp.LabelUserRespRateDigits};
       },
       [](HandlersRig& r) -> std::vector<const MessageLabelModel*> {
         return {&r.tick.Labels.LabelUserRespPeriodDigits};
       },
       [](HandlersRig& r) -> std::vector<PictureBox*> { return {r.userResp.get()}; },
       NoPictures},
      {"SetCapnoColor",
       &MonitorScreenHandlers::SetCapnoColor,
       &Settings::CapnoColor,
       NoPrepare,
       {},
       {},
       [](HandlersRig& r) {
         std::vector<const LabelModel*> m;
         for (const LabelModel& l : r.driver.Capno.LabelCapno)
           m.push_back(&l);
         const CapnoNumerics& n = r.driver.Numerics.Capno;
         for (const LabelModel* l : {&n.LabelCapnoRateDigits, &n.LabelCapno_EtCO2,
                                     &n.LabelCapno_InspCO2, &n.LabelCapno_prd})
           m.push_back(l);
         return m;
       },
       NoTickModels,
       [](HandlersRig& r) -> std::vector<PictureBox*> { return {r.capno.get()}; },
       NoPictures},
      {"SetT1Color",
       &MonitorScreenHandlers::SetT1Color,
       &Settings::T1Color,
       [](Settings& s) { s.MainTempSelect = 16; },
       Plain({"LabelT", "LabelT_DegreeSign"}),
       {},
       [](HandlersRig& r) -> std::vector<const LabelModel*> {
         // These labels are coloured only while T1 is the main temperature, which this row's
         // prepare step arranges by setting MainTempSelect to 16.
         return {&r.driver.Temps.LabelBigTdigits, &r.driver.Temps.LabelT_CF};
       },
       NoTickModels,
       NoPictures,
       NoPictures},
  };
}

class ApplierTest : public ::testing::TestWithParam<ApplierCase> {};

// Runs once per row on a fresh rig, so colours left by one applier cannot make another row pass.
// The setting is filled before the applier is called, because the applier reads the colour from
// there.
TEST_P(ApplierTest, ColoursExactlyItsControls) {
  const ApplierCase& c = GetParam();
  HandlersRig rig;
  Settings& s = rig.state.settings;
  c.prepare(s);
  s.*c.colour = static_cast<std::int32_t>(kApplied);
  (rig.handlers.*c.apply)();

  const FakeScreenControls& sc = rig.controls;
  // Equality of the sets works both ways: a listed control that was not written fails, and so does
  // a written control that is not listed.
  EXPECT_EQ(Keys(sc.Fore), std::set<QString>(c.fore.begin(), c.fore.end()));
  EXPECT_EQ(Keys(sc.Back), std::set<QString>(c.back.begin(), c.back.end()));
  for (const auto& [name, colour] : sc.Fore)
    EXPECT_EQ(colour, kApplied) << name.toStdString();
  for (const auto& [name, colour] : sc.Back)
    EXPECT_EQ(colour, kApplied) << name.toStdString();
  // A colour applier must leave visibility, captions and positions alone.
  EXPECT_TRUE(sc.Visible.empty() && sc.Caption.empty() && sc.Top.empty());

  for (const LabelModel* m : c.models(rig))
    EXPECT_EQ(m->ForeColor, kApplied);
  for (const MessageLabelModel* m : c.tickModels(rig))
    EXPECT_EQ(m->ForeColor, kApplied);
  for (PictureBox* p : c.drawing(rig))
    EXPECT_EQ(p->ForeColor(), kApplied);
  for (PictureBox* p : c.backgrounds(rig)) {
    EXPECT_EQ(p->BackColor(), kApplied);
    // A new background clears what the picture held.
    EXPECT_EQ(p->Pixel(0, 0), kApplied);
    // This is the corner opposite to (0, 0). Indexes run up to width - 1 and height - 1, so the
    // two checks together catch a clear that stops short in either direction.
    EXPECT_EQ(p->Pixel(p->ImageWidth() - 1, p->ImageHeight() - 1), kApplied);
  }
}

// The row's name becomes the last part of the test's name, so it must be unique in the table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Appliers, ApplierTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing colours that the other appliers own stay where they were.
TEST(ApplierPictures, EachTracePictureKeepsTheOtherAppliersColours) {
  HandlersRig rig;
  rig.state.settings.ECGColor = static_cast<std::int32_t>(kApplied);
  rig.handlers.SetECGcolor();
  for (PictureBox* p :
       {rig.userBp3.get(), rig.resp.get(), rig.zilra.get(), rig.userResp.get(), rig.capno.get()})
    EXPECT_EQ(p->ForeColor(), RigColour::Trace);
  // The IBP picture starts out black rather than in the trace colour, so it is checked apart. No
  // row of the table lists it for a drawing colour.
  EXPECT_EQ(rig.ibp->ForeColor(), 0x000000u);
}

// The digits channel is 1 while channel 2 gets the new colour, the opposite of the rows from
// BpCase, where the two agree.
TEST(IbpAppliers, AnotherChannelsColourLeavesTheSharedCaptions) {
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.IBPDigitsChannel = 1;
  s.BP2Color = static_cast<std::int32_t>(kApplied);
  rig.handlers.SetBP2Color();
  // The channel 2 tag and digits only.
  EXPECT_EQ(rig.controls.Back, (std::map<QString, BgrColour>{{"LabelIBP2", kApplied}}));
  EXPECT_TRUE(rig.controls.Fore.empty());
  for (const LabelModel* m : IbpDigits(rig, 1))
    EXPECT_EQ(m->ForeColor, kApplied);
  // Elements 0 and 2 are channels 1 and 3, whose digits must stay black.
  for (int e : {0, 2})
    for (const LabelModel* m : IbpDigits(rig, e))
      EXPECT_EQ(m->ForeColor, 0x000000u);
}

TEST(NibpApplier, FollowsTheChannelAndWritesBlackWithoutOne) {
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.BP1Color = 0x111111;
  s.BP2Color = 0x222222;
  s.BP3Color = 0x333333;
  // Checks all ten NIBP labels at once. The lookup with at throws when a name was never written,
  // so a skipped control fails the test instead of passing with a default colour.
  const auto allNibp = [&rig](BgrColour c) {
    for (const QString& n : Elements("LabelNIBP", {0, 1, 2, 3, 6}))
      EXPECT_EQ(rig.controls.Fore.at(n), c) << n.toStdString();
    EXPECT_EQ(rig.tick.Labels.LabelNIBP4.ForeColor, c);
    EXPECT_EQ(rig.tick.Labels.LabelNIBPdigits0.ForeColor, c);
    EXPECT_EQ(rig.driver.Nibp.LabelNIBPdigits2.ForeColor, c);
    EXPECT_EQ(rig.driver.Nibp.LabelNIBPdigits3.ForeColor, c);
    EXPECT_EQ(rig.driver.Nibp.LabelNIBPdigits4.ForeColor, c);
  };
  for (int channel : {1, 2, 3}) {
    s.NIBPChannel = static_cast<std::int16_t>(channel);
    rig.handlers.SetNIBPcolor();
    // The three settings are multiples of 0x111111, so channel 2 expects 0x111111 * 2 = 0x222222.
    // The rig is shared by the passes, and each pass must overwrite the colour of the one before.
    allNibp(0x111111u * static_cast<BgrColour>(channel));
  }
  s.NIBPChannel = 0;
  // Read before the call for comparison afterwards. The labels still hold channel 3's 0x333333
  // here, so black can only appear if the applier writes it.
  const unsigned revision = rig.tick.Labels.LabelNIBP4.Revision;
  rig.handlers.SetNIBPcolor();
  allNibp(0x000000);
  // The screen's refresh sees the tick's labels change.
  EXPECT_GT(rig.tick.Labels.LabelNIBP4.Revision, revision);
}

TEST(T1Applier, ActsOnlyWhileT1IsTheMainTemperature) {
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.T1Color = static_cast<std::int32_t>(kApplied);
  // The value 18 selects another slot as the main temperature, so the applier must write neither
  // screen controls nor labels.
  s.MainTempSelect = 16 + 2;
  const unsigned digits = rig.driver.Temps.LabelBigTdigits.Revision;
  rig.handlers.SetT1Color();
  EXPECT_EQ(rig.controls.Calls, 0);
  EXPECT_EQ(rig.driver.Temps.LabelBigTdigits.Revision, digits);
  EXPECT_EQ(rig.driver.Temps.LabelT_CF.ForeColor, 0x000000u);

  // A setup never chosen on the screen (below 16) has T1 as its main slot too.
  s.MainTempSelect = 0;
  // Only the selection changed since the first call. The colour setting is the same, so the labels
  // written now show that the selection alone held the applier back.
  rig.handlers.SetT1Color();
  EXPECT_EQ(rig.controls.Fore.at(QStringLiteral("LabelT")), kApplied);
  EXPECT_EQ(rig.driver.Temps.LabelBigTdigits.ForeColor, kApplied);
  // The slot's own label keeps the background of its last selection.
  EXPECT_EQ(rig.driver.Temps.LabelTpush[0].BackColor, 0xFFFFFFu);
}

} // namespace
