// The entry scheme on real line edits in a dialog with a default button, driven by key events.
#include "platform/widgets/EntryLineEdit.h"
#include "EntryModels.h"
#include "platform/widgets/QtColour.h"
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test drives one real line edit through Bind and reads the outcome from its text, its
// palette and the counters. Members are destroyed in reverse order, so box goes before the scheme
// it was built on and before dialog, which deletes the line edits as its children.
class EntryLineEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    edit = new QLineEdit(&dialog);
    other = new QLineEdit(&dialog);
    // Five characters are just enough for " 1024", the longest count with its sign blank, and for
    // "1.000".
    edit->setMaxLength(5);
    other->move(0, 40);
    auto* ok = new QPushButton("OK", &dialog);
    ok->move(0, 80);
    // An Enter that got past the line edit would click this button, and an Esc that got past it
    // would fire the shortcut below, so both counters must stay at zero.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++clicks; });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &dialog);
    QObject::connect(esc, &QShortcut::activated, [this] { ++shortcuts; });
    dialog.show();
    // Focus and key events depend on an active window, so nothing is tried until the dialog has
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  // Attaches the rules to the line edit and fills it before it gets the focus, so each test starts
  // from an idle box. The rules hold references to counts or factor, which is how a commit shows
  // up in the fixture.
  void Bind(EntryRules rules, const QString& shown) {
    box = std::make_unique<EntryLineEdit>(edit, scheme, std::move(rules));
    box->Write(shown);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
  }
  void Type(const char* keys) { QTest::keyClicks(edit, keys); }
  void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(edit, k, m); }
  QColor Base() const { return edit->palette().color(QPalette::Base); }
  QColor TextColour() const { return edit->palette().color(QPalette::Text); }
  void ExpectIdle() {
    EXPECT_EQ(Base(), idleBase);
    EXPECT_EQ(TextColour(), idleText);
  }

  QDialog dialog;
  QLineEdit* edit = nullptr;
  QLineEdit* other = nullptr;
  int clicks = 0;
  int shortcuts = 0;
  int beeps = 0;
  EntryScheme scheme{[this] { ++beeps; }};
  std::unique_ptr<EntryLineEdit> box;
  // Both idle colours come from an untouched line edit, so the comparison follows the running
  // style instead of fixed values.
  QColor idleBase = QLineEdit().palette().color(QPalette::Base);
  QColor idleText = QLineEdit().palette().color(QPalette::Text);
  int counts = 3;
  float factor = 1.0f;
};

TEST_F(EntryLineEditTest, CountsClampedOnEnterWhichGoesNoFurther) {
  Bind(CountsRules(counts), "3");
  // The first digit replaces the "3" and the second is added to it, which gives "20" and not
  // "320".
  Type("20");
  EXPECT_EQ(edit->text(), "20");
  EXPECT_EQ(Base(), ToQColor(Bgr::LightYellow));
  Type("00");
  // The text is now "2000". The rule clamps it to 1024, beeps because the value changed, and
  // rewrites the box with a leading blank.
  Key(Qt::Key_Return);
  EXPECT_EQ(counts, 1024);
  EXPECT_EQ(edit->text(), " 1024");
  EXPECT_EQ(beeps, 1);
  ExpectIdle();
  Key(Qt::Key_Enter);
  EXPECT_EQ(beeps, 2) << "Enter on an idle box";
  EXPECT_EQ(clicks, 0) << "the default button never sees Enter";
  EXPECT_TRUE(dialog.isVisible());
}

// Esc takes the text back from the rule's shown function, which gives a plain "3" without the sign
// blank a commit writes. The dialog and its shortcut would both react to Esc, so the line edit has
// to keep the key from them.
TEST_F(EntryLineEditTest, EscRestoresWithoutClosingTheDialog) {
  Bind(CountsRules(counts), "3");
  Type("77");
  Key(Qt::Key_Escape);
  EXPECT_EQ(edit->text(), "3");
  ExpectIdle();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(shortcuts, 0);
  EXPECT_EQ(beeps, 0);
}

TEST_F(EntryLineEditTest, FactorPointOnceAndRefusalInRed) {
  Bind(FactorRules(factor, scheme), "1.000");
  // The first point starts the edit and replaces "1.000"; the second is refused with a beep and
  // leaves ".75" alone.
  Type(".75.");
  EXPECT_EQ(edit->text(), ".75");
  EXPECT_EQ(beeps, 1);
  Key(Qt::Key_Return);
  EXPECT_FLOAT_EQ(factor, 0.75f);
  // Enter accepted 0.75 but left the text as typed. Only leaving the box formats the stored value
  // as "0.750".
  other->setFocus();
  EXPECT_EQ(edit->text(), "0.750");

  // The setting is changed behind the box's back, so Write must bring the text into line with it.
  factor = 1.0f;
  edit->setFocus();
  box->Write("1.000");
  // 6 lies above the limit of 5, so the commit is refused: the text stays in red, factor keeps 1.0
  // and the second beep sounds. Leaving the box then brings back the stored value.
  Type("6");
  Key(Qt::Key_Return);
  EXPECT_EQ(edit->text(), "6");
  EXPECT_EQ(TextColour(), ToQColor(Bgr::Red));
  EXPECT_EQ(Base(), idleBase);
  EXPECT_FLOAT_EQ(factor, 1.0f);
  EXPECT_EQ(beeps, 2);
  other->setFocus();
  EXPECT_EQ(edit->text(), "1.000");
  ExpectIdle();
}

TEST_F(EntryLineEditTest, DeleteAndPasteAreChangesNoKeyStarted) {
  Bind(CountsRules(counts), "345");
  Key(Qt::Key_Home);
  // Delete at the start would leave "45" in a plain line edit. Here the change starts an edit, and
  // that empties the box.
  Key(Qt::Key_Delete);
  EXPECT_EQ(edit->text(), "") << "an idle box is emptied";
  EXPECT_EQ(Base(), ToQColor(Bgr::LightYellow));
  Type("12");
  // The cursor moves between the 1 and the 2, so Delete takes the 2.
  Key(Qt::Key_Left);
  Key(Qt::Key_Delete);
  EXPECT_EQ(edit->text(), "1") << "while editing Delete works normally";

  // Leaving drops the unfinished "1" and makes the box idle again, which the paste below needs as
  // its starting point.
  other->setFocus();
  edit->setFocus();
  QApplication::clipboard()->setText("42");
  // The first paste only starts the edit, so the box ends up empty and the pasted text is lost.
  // The second finds an edit going and inserts "42".
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "");
  EXPECT_TRUE(scheme.EntryEditing());
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "42");
  Key(Qt::Key_Return);
  EXPECT_EQ(counts, 42);
  EXPECT_EQ(beeps, 0);
}

TEST_F(EntryLineEditTest, RefusedKeysBeepAndNavigationDoesNot) {
  Bind(CountsRules(counts), "3");
  Key(Qt::Key_Space);
  Key(Qt::Key_A);
  Key(Qt::Key_Minus);
  // Ctrl+C counts as a refused key like the letter, the blank and the minus before it, hence four
  // beeps.
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(beeps, 4);
  EXPECT_EQ(edit->text(), "3");
  EXPECT_FALSE(scheme.EntryEditing());
  Key(Qt::Key_Left);
  // End puts the cursor behind the "3", so that the Backspace below has a character to remove.
  Key(Qt::Key_End);
  EXPECT_EQ(beeps, 4);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "") << "Backspace starts an edit on the text as it stands";
  EXPECT_EQ(Base(), ToQColor(Bgr::LightYellow));
}

TEST_F(EntryLineEditTest, ProgramWritesStayIdle) {
  Bind(CountsRules(counts), "3");
  box->Write("90");
  EXPECT_EQ(edit->text(), "90");
  ExpectIdle();
  EXPECT_FALSE(scheme.EntryEditing());
  // Had Write started an edit, this key would have given "905".
  Type("5");
  EXPECT_EQ(edit->text(), "5") << "the first key still replaces the written text";
}

// An empty result marks a key that is not put to the scheme as a key. Tab and Delete carry a text
// of their own and still give none, so the text alone cannot decide. Ctrl+Z does come through, as
// its control character.
TEST(EntryLineEditKeys, KeyEventsAsTheSchemeSeesThem) {
  const auto of = [](Qt::Key k, Qt::KeyboardModifiers m, const QString& text) {
    return EntryLineEdit::KeyOf(QKeyEvent(QEvent::KeyPress, k, m, text));
  };
  EXPECT_EQ(of(Qt::Key_Enter, Qt::KeypadModifier, "\r")->kind, EntryKeyKind::Enter);
  EXPECT_EQ(of(Qt::Key_Tab, Qt::NoModifier, "\t"), std::nullopt);
  EXPECT_EQ(of(Qt::Key_Delete, Qt::NoModifier, "\x7f"), std::nullopt);
  EXPECT_EQ(of(Qt::Key_Insert, Qt::ShiftModifier, ""), std::nullopt) << "paste";
  EXPECT_EQ(of(Qt::Key_Z, Qt::ControlModifier, "\x1a")->ch, QChar(0x1A));
  EXPECT_EQ(of(Qt::Key_AsciiTilde, Qt::ControlModifier | Qt::AltModifier, "~")->ch, QChar('~'))
      << "AltGr types";
  EXPECT_EQ(of(Qt::Key_Eacute, Qt::NoModifier, "\u00e9")->ch, QChar(0xE9));
  EXPECT_EQ(of(Qt::Key_F2, Qt::NoModifier, ""), std::nullopt);
}

} // namespace
