// The control toolkit: names registered once and looked up, the makers' names and places in
// twips, and the one mouse mapping of presses, clicks and double clicks.
#include "platform/widgets/Controls.h"
#include "platform/widgets/PictureBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One pixel is 15 twips, and places count from the parent's corner. The frame's 6000, 600, 6600,
// 1800 thus becomes 400, 40, 440, 120, and the label's 5100 becomes 340 inside that frame.
TEST(ControlsTest, TheMakersNameAndPlaceInTwipsInsideTheirParent) {
  QWidget form;
  QGroupBox* frame = MakeFrame(&form, QStringLiteral("FrameTest"), 6000, 600, 6600, 1800,
                               QStringLiteral("Programmer's Test Features"));
  QLabel* label =
      MakeLabel(frame, IndexedName("LabelNIBP", 3), 5100, 60, 1440, 270, QStringLiteral("BP Auto"));
  // 7 and 8 twips lie on either side of half a pixel (7.5), so x becomes 0 and y becomes 1, while
  // 15 twips give exactly one pixel.
  QPushButton* button = MakeButton(frame, QStringLiteral("cmdDummy"), 7, 8, 15, 15, {});
  QLineEdit* box =
      MakeBox(frame, QStringLiteral("boxNIBPtmr"), 600, 60, 450, 300, QStringLiteral("10"));
  QFrame* shape = MakeShape(&form, QStringLiteral("shapeNIBPauto"), 1140, 30, 1260, 360);
  PictureBox* picture = MakePicture(frame, QStringLiteral("ECGscreen(0)"), 600, 60, 13560, 3075);

  EXPECT_EQ(frame->geometry(), QRect(400, 40, 440, 120));
  EXPECT_EQ(frame->title(), QStringLiteral("Programmer's Test Features"));
  EXPECT_TRUE(frame->autoFillBackground());
  // IndexedName puts the index in parentheses after the name, the same form the picture's literal
  // name has.
  EXPECT_EQ(label->objectName(), QStringLiteral("LabelNIBP(3)"));
  EXPECT_EQ(label->parentWidget(), frame);
  EXPECT_EQ(label->geometry(), QRect(340, 4, 96, 18));
  EXPECT_EQ(label->text(), QStringLiteral("BP Auto"));
  // Half a pixel rounds up, less rounds down.
  EXPECT_EQ(button->geometry(), QRect(0, 1, 1, 1));
  EXPECT_EQ(box->text(), QStringLiteral("10"));
  EXPECT_EQ(box->geometry(), QRect(40, 4, 30, 20));
  EXPECT_EQ(shape->frameShape(), QFrame::Box);
  EXPECT_TRUE(shape->autoFillBackground());
  EXPECT_EQ(shape->geometry(), QRect(76, 2, 84, 24));
  // The picture keeps its 904 pixels (13560 / 15) although its frame is only 440 wide: a child is
  // not cut to fit its parent.
  EXPECT_EQ(picture->geometry(), QRect(40, 4, 904, 205));
  EXPECT_EQ(picture->objectName(), QStringLiteral("ECGscreen(0)"));
  auto* check = MakeCaptioned<QCheckBox>(frame, QStringLiteral("CheckT1"), 120, 285, 3000, 285,
                                         QStringLiteral("T1"));
  EXPECT_EQ(check->objectName(), QStringLiteral("CheckT1"));
  EXPECT_EQ(check->geometry(), QRect(8, 19, 200, 19));
  EXPECT_EQ(check->text(), QStringLiteral("T1"));
}

TEST(ControlsTest, TheRegistryHoldsEachNameOnceAndRefusesAnyOther) {
  QWidget form;
  ControlRegistry controls("the test form");
  // Add with one argument files the control under its object name and hands it back with its own
  // type, so it can wrap a maker call. The two-argument form below takes the name separately.
  QGroupBox* frame =
      controls.Add(MakeFrame(&form, QStringLiteral("FrameTest"), 0, 0, 600, 600, {}));
  QLabel* label = MakeLabel(frame, QStringLiteral("LabelSW"), 0, 0, 300, 300);
  controls.Add(QStringLiteral("LabelSW"), label);
  EXPECT_EQ(controls.Control(QStringLiteral("FrameTest")), frame);
  EXPECT_EQ(controls.Get<QLabel>(QStringLiteral("LabelSW")), label);
  EXPECT_TRUE(controls.Contains(QStringLiteral("LabelSW")));
  EXPECT_FALSE(controls.Contains(QStringLiteral("LabelSw")));

  // A second control of one name, a name that is no control, a control of another kind.
  QLabel other(&form);
  // This label lives on the stack with the form as parent. Being declared after the form, it is
  // destroyed first and leaves the form's child list, so the form does not delete it a second
  // time.
  other.setObjectName(QStringLiteral("LabelSW"));
  EXPECT_THROW(controls.Add(&other), std::logic_error);
  // The refused duplicate must leave the first entry in place.
  EXPECT_EQ(controls.Control(QStringLiteral("LabelSW")), label);
  EXPECT_THROW(controls.Control(QStringLiteral("LabelSw")), std::logic_error);
  EXPECT_THROW(controls.Get<QPushButton>(QStringLiteral("LabelSW")), std::logic_error);
  EXPECT_THROW(controls.OnClick(QStringLiteral("NoSuchControl"), [] {}), std::logic_error);
  EXPECT_THROW(controls.OnPress(QStringLiteral("NoSuchControl"), [](int) {}), std::logic_error);
  EXPECT_THROW(controls.OnDoubleClick(QStringLiteral("NoSuchControl"), [] {}), std::logic_error);
  try {
    controls.Control(QStringLiteral("LabelSw"));
  } catch (const std::logic_error& e) {
    // The text given to the registry's constructor opens the message, followed by the name that
    // was asked for. That the call throws at all is already checked above.
    EXPECT_EQ(std::string(e.what()), "the test form has no control LabelSw");
  }

  // A panel with its named controls in one step; unnamed captions stay out.
  ControlRegistry panels("the panels");
  auto* panel = MakeFrame(&form, QStringLiteral("FrameIBPcal"), 0, 0, 600, 600, {});
  QLineEdit* factor = MakeBox(panel, IndexedName("numEntry", 9), 0, 0, 300, 300);
  new QLabel(QStringLiteral("Scaling..."), panel);
  panels.AddWithChildren(panel);
  EXPECT_EQ(panels.Control(QStringLiteral("FrameIBPcal")), panel);
  EXPECT_EQ(panels.Control(QStringLiteral("numEntry(9)")), factor);
  EXPECT_THROW(panels.Control(QString()), std::logic_error);
}

// Presses carry the button's value, a click is a left press and release on the control, a
// double click comes after its click.
TEST(ControlsTest, TheMouseMappingGivesPressesClicksAndDoubleClicks) {
  QWidget form;
  form.resize(400, 300);
  ControlRegistry controls("the test form");
  QLabel* w = controls.Add(MakeLabel(&form, QStringLiteral("LabelCSweepRate"), 0, 0, 1500, 270));
  // Widgets added to a form that is already visible stay hidden until shown themselves, hence the
  // separate show() calls for the frame and the button further down.
  form.show();
  // The three handlers write to one list, so the checks see the order between presses, clicks and
  // double clicks as well as their number.
  std::vector<std::string> seen;
  const QString label = QStringLiteral("LabelCSweepRate");
  controls.OnPress(label, [&](int button) { seen.push_back("press " + std::to_string(button)); });
  controls.OnClick(label, [&] { seen.push_back("click"); });
  controls.OnDoubleClick(label, [&] { seen.push_back("double"); });
  QTest::mouseClick(w, Qt::LeftButton);
  QTest::mouseClick(w, Qt::RightButton);
  QTest::mouseClick(w, Qt::MiddleButton);
  EXPECT_EQ(seen, (std::vector<std::string>{"press 1", "click", "press 2", "press 4"}));

  seen.clear();
  QTest::mouseClick(w, Qt::LeftButton);
  QTest::mouseDClick(w, Qt::LeftButton);
  // How many presses and clicks the two calls log is left open. Fixed are only that the double
  // click comes last, comes once and follows a click.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "double");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "double"), 1);
  // Had no click been logged, the first search would give the list's size, which is not less than
  // the double click's index, so the check would fail.
  EXPECT_LT(std::find(seen.begin(), seen.end(), "click") - seen.begin(),
            std::find(seen.begin(), seen.end(), "double") - seen.begin());
  // A right double click is no double click.
  seen.clear();
  QTest::mouseDClick(w, Qt::RightButton);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "double"), 0);

  // A release away from the control is no click.
  seen.clear();
  QTest::mousePress(w, Qt::LeftButton);
  // The release is still sent to w, but at a point 20 pixels past its right and bottom edges, so
  // the mapping has to judge by position and not just by the release arriving.
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() + 20, w->height() + 20));
  EXPECT_EQ(seen, (std::vector<std::string>{"press 1"}));

  // A press on a control inside a frame is that control's, not the frame's.
  QFrame* frame = MakeShape(&form, QStringLiteral("FrameTemps"), 0, 600, 3000, 1500);
  QLabel* inside = MakeLabel(frame, QStringLiteral("LabelT_CF"), 300, 300, 900, 270);
  frame->show();
  int frameClicks = 0;
  int framePresses = 0;
  // These free functions take the widget itself, without a registry or a name lookup.
  OnClick(frame, [&] { ++frameClicks; });
  OnPress(frame, [&](int) { ++framePresses; });
  // Qt passes a mouse event that a child ignores on to its parent, so the label's click could
  // otherwise set off the frame's handlers.
  QTest::mouseClick(inside, Qt::LeftButton);
  EXPECT_EQ(frameClicks, 0);
  EXPECT_EQ(framePresses, 0);
  // The click below needs a bare spot of the frame. The label starts 300 twips in, which is 20
  // pixels, so (1, 1) lies outside it.
  ASSERT_EQ(frame->childAt(1, 1), nullptr);
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(frameClicks, 1);
  EXPECT_EQ(framePresses, 1);

  // A button's click is its own, by mouse or by its own click.
  QPushButton* button = MakeButton(&form, QStringLiteral("cmdFreeze"), 0, 2400, 1200, 375, {});
  button->show();
  int clicks = 0;
  OnClick(button, [&] { ++clicks; });
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(button, Qt::RightButton);
  // click() involves no mouse press, so a handler fed by mouse events alone would miss it. It and
  // the left click make the 2; the right click adds nothing.
  button->click();
  EXPECT_EQ(clicks, 2);
}

// The middle button is 4, not 3. The back button gives 0 just as no button does, so the value
// alone cannot tell those two apart.
TEST(ControlsTest, MouseButtonValuesAreThosePressesCarry) {
  EXPECT_EQ(MouseButtonValue(Qt::LeftButton), 1);
  EXPECT_EQ(MouseButtonValue(Qt::RightButton), 2);
  EXPECT_EQ(MouseButtonValue(Qt::MiddleButton), 4);
  EXPECT_EQ(MouseButtonValue(Qt::BackButton), 0);
  EXPECT_EQ(MouseButtonValue(Qt::NoButton), 0);
}

} // namespace
