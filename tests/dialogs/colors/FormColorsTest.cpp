// The colour dialog as the operator meets it: the numbers and bars the mixer shows, the
// palettes, and what Get and Set read and write of the colour settings and the screen.
#include "dialogs/colors/FormColors.h"
#include "dialogs/colors/ColorsNames.h"
#include "platform/widgets/Place.h"
#include "state/MonitorState.h"
#include "tests/support/platform/TextFit.h"
#include "tests/support/screens/FakeHandlers.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Opens the dialog over a known palette, with FakeHandlers recording the appliers that run. Tests
// click boxes, bars and buttons, then compare the numbers, the mixer's current colour and the
// settings.
class FormColorsTest : public ::testing::Test {
protected:
  FormColorsTest() {
    // Each user box gets its own dark grey, so a box can be told by its colour: box 7 holds
    // 0x070707, which is QColor(7, 7, 7). This has to precede Show(), which loads the palette into
    // the boxes.
    for (int i = 0; i < 30; ++i)
      state.colours.UserColors[static_cast<std::size_t>(i)] = 0x010101 * i;
    form.Show();
  }

  template <typename T> T* Find(const QString& name) {
    T* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QScrollBar* Bar(int i) { return Find<QScrollBar>(IndexedName(ColorsNames::VScrollColor, i)); }
  // T, R, G, B as the numbers under the bars show them.
  std::vector<std::string> Numbers() {
    std::vector<std::string> n;
    for (int i = 0; i < 4; ++i)
      n.push_back(Find<QLabel>(IndexedName(ColorsNames::LabelColor, i))->text().toStdString());
    return n;
  }
  std::vector<int> Bars() {
    std::vector<int> v;
    for (int i = 0; i < 4; ++i)
      v.push_back(Bar(i)->value());
    return v;
  }
  // A left click is sent as press and release, but the right button as a press alone, so storing a
  // colour in a user box has to happen on the press.
  void ClickBox(const QLatin1String& name, int i, Qt::MouseButton button = Qt::LeftButton) {
    QLabel* box = Find<QLabel>(IndexedName(name, i));
    if (button == Qt::LeftButton)
      QTest::mouseClick(box, button);
    else
      QTest::mousePress(box, button);
  }
  void Click(const QLatin1String& name, int target) {
    QTest::mouseClick(Find<QPushButton>(IndexedName(name, target)), Qt::LeftButton);
  }

  MonitorState state;
  FakeHandlers handlers;
  // The trace windows' fore colours, targets 1..5.
  std::array<std::int32_t, 6> fore{0, 0x000011, 0x000022, 0x000033, 0x000044, 0x000055};
  // Declared last because its callbacks reach handlers and fore through this fixture, so those
  // must exist before the form and outlive it.
  FormColors form{state, [this]() -> ScreenHandlers& { return handlers; },
                  [this](int target) { return fore.at(target); }};
};

using Strings = std::vector<std::string>;

TEST_F(FormColorsTest, LoadTakesGreyAndTheUserPalette) {
  EXPECT_EQ(form.objectName().toStdString(), "FormColors");
  EXPECT_EQ(form.windowTitle().toStdString(), "Color Setup");
  EXPECT_EQ(Numbers(), (Strings{"384", "128", "128", "128"}));
  EXPECT_EQ(Bars(), (std::vector<int>{384, 128, 128, 128}));
  EXPECT_EQ(form.Logic().Current(), 0x808080);
  EXPECT_EQ(Find<QLabel>(ColorsNames::ColorBoxOut)->palette().color(QPalette::Window),
            QColor(128, 128, 128));
  // The total bar's level: 384 of 765, from the bottom up.
  auto* level = Find<QFrame>(IndexedName(ColorsNames::BoxColorLevel, 0));
  auto* box = Find<QFrame>(IndexedName(ColorsNames::BoxColor, 0));
  // The level is a share of the box's height in whole pixels, the total of 3 * 128 = 384 out of 3
  // * 255 = 765. Its lower edge must meet the box's, so it grows upward.
  EXPECT_EQ(level->height(), box->height() * 384 / 765);
  EXPECT_EQ(level->y() + level->height(), box->height());
  EXPECT_EQ(
      Find<QLabel>(IndexedName(ColorsNames::ColorBoxUser, 7))->palette().color(QPalette::Window),
      QColor(7, 7, 7));
  const char* const captions[] = {"Waveform Screens Color",  "ECG Trace/Digits Color",
                                  "IBP3/User IBP3 Color",    "Zilra Trace/Digits Color",
                                  "Resp Trace/Digits Color", "User (Resp) Color",
                                  "T1 Trace/Digits Color",   "Panel Color",
                                  "Seperator Panel Color"};
  for (int t = 0; t < 9; ++t) {
    auto* frame = Find<QGroupBox>(ColorsNames::TargetFrame[static_cast<std::size_t>(t)]);
    EXPECT_EQ(frame->title().toStdString(), captions[t]);
    // The search starts from the group box, not the form, so a button placed in the wrong target's
    // frame is not found.
    EXPECT_EQ(frame->findChild<QPushButton*>(IndexedName(ColorsNames::CommandGetColor, t))
                  ->text()
                  .toStdString(),
              "Get");
    EXPECT_EQ(frame->findChild<QPushButton*>(IndexedName(ColorsNames::CommandSetColor, t))
                  ->text()
                  .toStdString(),
              "Set");
  }
  // No handler ran and no setting changed: only looking.
  EXPECT_TRUE(handlers.Calls.empty());
}

TEST_F(FormColorsTest, TheTotalBarScalesTheHueAndSaturates) {
  struct Case {
    int pick;  // quick pick box
    int total; // the total bar moved to
    Strings numbers;
    std::int32_t colour;
  };
  // Colours keep red in the lowest byte and blue in the third. Black has no hue, so a total of 300
  // is split evenly into 100 each. Red at 510 stops at 255, its component's limit, while the total
  // still reads 510.
  for (const Case& c : {Case{4, 300, {"300", "100", "100", "100"}, 0x646464}, // black
                        Case{5, 510, {"510", "255", "0", "0"}, 0x0000FF},     // red, limited
                        Case{2, 765, {"765", "255", "255", "255"}, 0xFFFFFF}, // grey to white
                        Case{27, 100, {"100", "0", "0", "100"}, 0x640000}}) { // blue dimmed
    SCOPED_TRACE(c.pick);
    ClickBox(ColorsNames::ColorBox, c.pick);
    Bar(0)->setValue(c.total);
    EXPECT_EQ(Numbers(), c.numbers);
    EXPECT_EQ(form.Logic().Current(), c.colour);
    EXPECT_EQ(Bar(1)->value(), std::stoi(c.numbers[1]));
    // The total bar keeps the position it was moved to, even where the components cannot add up to
    // it, as with red at 510.
    EXPECT_EQ(Bar(0)->value(), c.total);
  }
}

// Moving a component updates the total's number, 255 + 100 = 355, but leaves the total bar's thumb
// at 255. Number and thumb then differ until the total bar itself is moved.
TEST_F(FormColorsTest, AComponentBarChangesTheTotalButNotItsThumb) {
  ClickBox(ColorsNames::ColorBox, 5); // red: T 255
  Bar(2)->setValue(100);
  EXPECT_EQ(Numbers(), (Strings{"355", "255", "100", "0"}));
  EXPECT_EQ(Bar(0)->value(), 255);
  EXPECT_EQ(form.Logic().Current(), 0x0064FF);
  // The new ratios drive the next total change: 255/355 and 100/355 of 200.
  Bar(0)->setValue(200);
  // The total is shared out by the current ratios and rounded: 200 * 255 / 355 = 143.7 gives 144,
  // and 200 * 100 / 355 = 56.3 gives 56.
  EXPECT_EQ(Numbers(), (Strings{"200", "144", "56", "0"}));
  // A step of the bar is one unit, a page 25 for a component and 50 for the total.
  EXPECT_EQ(Bar(1)->pageStep(), 25);
  EXPECT_EQ(Bar(0)->pageStep(), 50);
  EXPECT_EQ(Bar(0)->maximum(), 765);
  EXPECT_EQ(Bar(3)->maximum(), 255);
}

// The bars' top is their largest value: the top arrow, the trough above the thumb and the
// up keys raise it, the others lower it, and a step at an end stays inside the range.
TEST_F(FormColorsTest, EachBarRisesTowardItsTop) {
  enum Where { TopArrow, AboveThumb, BelowThumb, BottomArrow, KeyUp, KeyDown, KeyPageUp };
  struct Case {
    int bar;
    int from;
    Where where;
    int to;
  };
  // Arrow and key steps change the value by 1. A trough click or Page Up moves a component by 25
  // and the total by 50. The cases at 0 and 255 check that a step outward at an end leaves the
  // value there.
  const Case cases[] = {
      {1, 100, TopArrow, 101},   {1, 100, BottomArrow, 99},  {1, 100, AboveThumb, 125},
      {1, 100, BelowThumb, 75},  {1, 100, KeyUp, 101},       {1, 100, KeyDown, 99},
      {1, 100, KeyPageUp, 125},  {1, 255, BottomArrow, 254}, {1, 0, TopArrow, 1},
      {1, 255, TopArrow, 255},   {0, 300, TopArrow, 301},    {0, 300, AboveThumb, 350},
      {0, 765, BelowThumb, 715}, {3, 0, BottomArrow, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "bar " << c.bar << " from " << c.from << " by " << c.where);
    // Starts every case from black, so components left by the case before do not influence the
    // numbers.
    ClickBox(ColorsNames::ColorBox, 4); // black
    QScrollBar* bar = Bar(c.bar);
    bar->setValue(c.from);
    // The thumb stands where its value puts it, the top being the largest value.
    const int top = c.bar == 0 ? 765 : 255;
    const int h = bar->height();
    // The height is measured from the top, where the largest value stands: with 100 of 255 on a
    // bar 255 pixels high, the thumb is at 255 - 100 = 155.
    const int thumb = h - h * c.from / top;
    const int x = bar->width() / 2;
    switch (c.where) {
    case TopArrow:
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, 3));
      break;
    case BottomArrow:
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, h - 4));
      break;
    case AboveThumb:
      // Aims 60 pixels above the thumb but no nearer than 40 to the bar's top, so that the click
      // lands in the trough and not on the arrow. The case below does the same at the other end.
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, std::max(40, thumb - 60)));
      break;
    case BelowThumb:
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, std::min(h - 40, thumb + 60)));
      break;
    case KeyUp:
      QTest::keyClick(bar, Qt::Key_Up);
      break;
    case KeyDown:
      QTest::keyClick(bar, Qt::Key_Down);
      break;
    case KeyPageUp:
      QTest::keyClick(bar, Qt::Key_PageUp);
      break;
    }
    EXPECT_EQ(bar->value(), c.to);
    EXPECT_EQ(Numbers()[static_cast<std::size_t>(c.bar)], std::to_string(c.to));
  }
}

TEST_F(FormColorsTest, UserBoxesLeftGetsRightSets) {
  ClickBox(ColorsNames::ColorBox, 9); // green
  ClickBox(ColorsNames::ColorBoxUser, 3, Qt::RightButton);
  EXPECT_EQ(state.colours.UserColors[3], 0x00FF00);
  EXPECT_EQ(
      Find<QLabel>(IndexedName(ColorsNames::ColorBoxUser, 3))->palette().color(QPalette::Window),
      QColor(0, 255, 0));
  // Another colour is picked in between, so the green found afterwards must have come from user
  // box 3 and not from what the mixer still held.
  ClickBox(ColorsNames::ColorBox, 0);
  ClickBox(ColorsNames::ColorBoxUser, 3);
  EXPECT_EQ(form.Logic().Current(), 0x00FF00);
  EXPECT_EQ(Numbers(), (Strings{"255", "0", "255", "0"}));
  ClickBox(ColorsNames::ColorBoxUser, 5);
  EXPECT_EQ(form.Logic().Current(), 0x050505);
}

// The two values lie just outside 0..0xFFFFFF, one on each side. Taking such a box gives the mixer
// its starting grey, 0x808080.
TEST_F(FormColorsTest, AColourOutOfRangeIsTakenAsGrey) {
  state.colours.UserColors[1] = -1;
  state.colours.UserColors[2] = 0x1000000;
  // The dialog has to be closed and shown again because the palette is loaded on opening; Show()
  // on an open dialog reloads nothing.
  form.close();
  form.Show();
  for (int i : {1, 2}) {
    ClickBox(ColorsNames::ColorBox, 4);
    ClickBox(ColorsNames::ColorBoxUser, i);
    EXPECT_EQ(form.Logic().Current(), 0x808080) << i;
    EXPECT_EQ(Numbers(), (Strings{"384", "128", "128", "128"}));
  }
}

TEST_F(FormColorsTest, SetWritesTheTargetsSettingAndRunsItsApplier) {
  struct Case {
    int target;
    // A pointer to member names the setting a target must write, so one loop can check all nine
    // targets.
    std::int32_t Settings::*setting;
    Strings calls;
  };
  // Target 2 is the exception: one Set writes both UserBP3Color and BP3Color and runs two
  // appliers, in the order listed.
  const Case cases[] = {
      {0, &Settings::GraphBackColor, {"SetGraphBackColor"}},
      {1, &Settings::ECGColor, {"SetECGcolor"}},
      {2, &Settings::UserBP3Color, {"SetUserBP3Color", "SetBP3Color"}},
      {3, &Settings::ZilraColor, {"SetZilraColor"}},
      {4, &Settings::RespColor, {"SetRespColor"}},
      {5, &Settings::UserRespColor, {"SetUserRespColor"}},
      {6, &Settings::T1Color, {"SetT1Color"}},
      {7, &Settings::FrameBackColor, {"SetFrameBackColor"}},
      {8, &Settings::SepFrameBackColor, {"SetSepFrameBackColor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ClickBox(ColorsNames::ColorBox, 10 + c.target);
    const std::int32_t picked = ColorsLogic::QuickPicks[static_cast<std::size_t>(10 + c.target)];
    // The recorder accumulates calls, so it is emptied before each Set to leave just this target's
    // appliers for the comparison.
    handlers.Calls.clear();
    Click(ColorsNames::CommandSetColor, c.target);
    EXPECT_EQ(state.settings.*c.setting, picked);
    EXPECT_EQ(handlers.Calls, c.calls);
    if (c.target == 2) {
      EXPECT_EQ(state.settings.BP3Color, picked);
    }
  }
}

TEST_F(FormColorsTest, GetReadsTheSettingOrTheTraceWindowsForeColour) {
  Settings& s = state.settings;
  s.GraphBackColor = 0x000101;
  s.T1Color = 0x000606;
  s.FrameBackColor = 0x000707;
  s.SepFrameBackColor = 0x000808;
  // Settings the Get of targets 1..5 does not read.
  s.ECGColor = s.UserBP3Color = s.ZilraColor = s.RespColor = s.UserRespColor = 0x123456;
  const std::int32_t expected[] = {0x000101, 0x000011, 0x000022, 0x000033, 0x000044,
                                   0x000055, 0x000606, 0x000707, 0x000808};
  for (int t = 0; t < 9; ++t) {
    // Picks another colour before each Get, so a Get that did nothing could not pass on the colour
    // left by the previous target.
    ClickBox(ColorsNames::ColorBox, 0);
    Click(ColorsNames::CommandGetColor, t);
    EXPECT_EQ(form.Logic().Current(), expected[t]) << t;
  }
  EXPECT_TRUE(handlers.Calls.empty());
}

// For T1, Set and Get use the same setting, so the colour comes back unchanged after another was
// picked. In 0xC02020 red and green are 32 and blue is 192, a total of 256.
TEST_F(FormColorsTest, GetOfT1ReturnsTheColourLastSet) {
  ClickBox(ColorsNames::ColorBox, 22);
  Click(ColorsNames::CommandSetColor, 6);
  ClickBox(ColorsNames::ColorBox, 1);
  Click(ColorsNames::CommandGetColor, 6);
  EXPECT_EQ(form.Logic().Current(), 0xC02020);
  EXPECT_EQ(Numbers(), (Strings{"256", "32", "32", "192"}));
}

TEST_F(FormColorsTest, ClosingUnloadsAndTheNextOpeningStartsFromGrey) {
  ClickBox(ColorsNames::ColorBox, 5);
  // Changed while the dialog is open, so it shows up only at the next opening, when the palette is
  // loaded again. The low byte is red, hence QColor(255, 0, 0).
  state.colours.UserColors[0] = 0x0000FF;
  state.session.MainToBack = false;
  form.close();
  EXPECT_TRUE(state.session.MainToBack);
  form.Show();
  EXPECT_EQ(Numbers(), (Strings{"384", "128", "128", "128"}));
  EXPECT_EQ(
      Find<QLabel>(IndexedName(ColorsNames::ColorBoxUser, 0))->palette().color(QPalette::Window),
      QColor(255, 0, 0));
  // Shown again while open: nothing is reloaded.
  ClickBox(ColorsNames::ColorBox, 5);
  form.Show();
  // The red picked just before is still current, whereas a reload would have brought back the grey
  // 0x808080.
  EXPECT_EQ(form.Logic().Current(), 0x0000FF);
}

TEST_F(FormColorsTest, EveryTextFitsItsControl) {
  form.show();
  // An empty list means that no text is cut; a failure prints the texts that are.
  EXPECT_EQ(CutTexts(form), std::vector<std::string>{});
}

} // namespace
