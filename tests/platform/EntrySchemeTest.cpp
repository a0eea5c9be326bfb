// The entry scheme as key sequences on boxes modelled the way the screens configure them: a
// title box, a clamped counts box and a calibration factor box that refuses in red.
#include "EntryModels.h"
#include <gtest/gtest.h>

namespace {

// A box that acts on taken keys the plain way: characters at the end, Backspace the last one.
class FakeBox : public EntryView {
public:
  QString Text() const override { return text; }
  // Works like a real box, where a text set by program runs the change handler too. The scheme
  // must therefore tell its own writes from the user's changes.
  void SetText(const QString& t) override {
    text = t;
    ++writes;
    if (box) box->Changed(); // setting a box's text runs its change handler
  }
  void SetLook(EntryLook l) override { look = l; }
  QString text;
  EntryLook look = EntryLook::Idle;
  // Stays null until the scheme has made the box, so text put in before that runs no handler.
  EntryBox* box = nullptr;
  int writes = 0;
};

enum class Model { Title, Counts, Factor };

// One scheme with a single box on a fake view, plus the settings its rules write to. The rules and
// the beep callback hold references into this object, so a Rig has to stay where it was built.
struct Rig {
  int beeps = 0;
  EntryScheme scheme{[this] { ++beeps; }};
  FakeBox view;
  EntryBox* box = nullptr;
  QString title = "IBP3";
  int counts = 3;
  float factor = 1.0f;
  std::vector<EntryStart> starts;

  explicit Rig(Model m) {
    EntryRules r = m == Model::Title    ? TitleRules(title)
                   : m == Model::Counts ? CountsRules(counts)
                                        : FactorRules(factor, scheme);
    // Records each start and then calls the model's own hook. The capture copies the old hook
    // before the assignment replaces it; reading it later would find this very function.
    r.onEditStart = [this, hook = r.onEditStart](EntryStart s) {
      starts.push_back(s);
      if (hook) hook(s);
    };
    // The starting text is set directly and the view is linked to its box last, so building the
    // rig cannot look like a user's change.
    view.text = m == Model::Title ? title : m == Model::Counts ? QString("3") : QString("1.000");
    box = &scheme.Add(std::move(r), view);
    view.box = box;
  }

  // '\b' Backspace, '\r' Enter, '\x1b' Esc, '\x7f' a change no key started (Delete), '\t'
  // focus loss; every other character is typed.
  void Run(const char* keys) {
    // The scheme only gives a verdict, and the view acts on Take alone. On the key that starts an
    // edit the scheme has already emptied the view, so adding '2' to a box showing "3" gives "2".
    for (const char* k = keys; *k; ++k) {
      switch (*k) {
      case '\b':
        if (box->Key({EntryKeyKind::Backspace}) == EntryVerdict::Take) view.text.chop(1);
        break;
      case '\r':
        box->Key({EntryKeyKind::Enter});
        break;
      case '\x1b':
        box->Key({EntryKeyKind::Escape});
        break;
      case '\x7f':
        // The text changes first and the scheme hears of it afterwards, without any key, as with
        // Delete or a paste.
        view.text.chop(1);
        box->Changed();
        break;
      case '\t':
        box->FocusLost();
        break;
      default:
        if (box->Key(EntryKey::Char(QLatin1Char(*k))) == EntryVerdict::Take)
          view.text += QLatin1Char(*k);
      }
    }
  }
};

// One key sequence for Run and the state it must leave: the text, the look, the number of beeps
// and whether an edit is still going.
struct Case {
  const char* name;
  Model model;
  const char* keys;
  const char* text;
  EntryLook look;
  int beeps;
  bool editing;
};

// Some rows need tracing. "a.-+ 4" has five refused characters, and the "3" stays until the 4
// replaces it. The title with \x03 is split in two literals because the B would otherwise be read
// as part of the hex escape. Five Backspaces empty "1.000", yet the point that follows still
// beeps, since the hook marked it as typed when the edit began. In "6\r2" the refusal has ended
// the edit, so the 2 replaces the red 6.
const Case kCases[] = {
    {"DigitReplacesTheText", Model::Counts, "2", "2", EntryLook::Editing, 0, true},
    {"CountsClampedAndRewritten", Model::Counts, "2000\r", " 1024", EntryLook::Idle, 1, false},
    {"CountsInRangeRewrittenWithoutBeep", Model::Counts, "12\r", " 12", EntryLook::Idle, 0, false},
    {"EmptyBoxCountsAsZero", Model::Counts, "\b\r", " 1", EntryLook::Idle, 1, false},
    {"BackspaceKeepsTheText", Model::Title, "\b", "IBP", EntryLook::Editing, 0, true},
    {"BackspaceThenDigits", Model::Title, "\bX", "IBPX", EntryLook::Editing, 0, true},
    {"LettersAndPointRefusedInNumbers", Model::Counts, "a.-+ 4", "4", EntryLook::Editing, 5, true},
    {"EnterWhileIdleBeeps", Model::Counts, "\r", "3", EntryLook::Idle, 1, false},
    {"EscRestoresThePlainInteger", Model::Counts, "77\x1b", "3", EntryLook::Idle, 0, false},
    {"FocusLossDiscardsTheEdit", Model::Counts, "77\t", "3", EntryLook::Idle, 0, false},
    {"ChangeNoKeyStartedEmptiesTheBox", Model::Counts, "\x7f", "", EntryLook::Editing, 0, true},
    {"ChangeWhileEditingActsNormally", Model::Counts, "55\x7f", "5", EntryLook::Editing, 0, true},
    {"TitleRefusesSpaceQuoteAndControls", Model::Title,
     "A !\"\x03"
     "B",
     "AB", EntryLook::Editing, 4, true},
    {"TitleTakesHashToTilde", Model::Title, "#~\r", "#~", EntryLook::Idle, 0, false},
    {"SameTitleBeepsButCommits", Model::Title, "IBP3\r", "IBP3", EntryLook::Idle, 1, false},
    {"FactorPointTaken", Model::Factor, ".75", ".75", EntryLook::Editing, 0, true},
    {"FactorSecondPointBeeps", Model::Factor, ".75.", ".75", EntryLook::Editing, 1, true},
    {"FactorPointAfterDigits", Model::Factor, "2.5.\r", "2.5", EntryLook::Idle, 1, false},
    {"FactorOutOfRangeTurnsRed", Model::Factor, "6\r", "6", EntryLook::Refused, 1, false},
    {"FactorRefusedThenFocusLoss", Model::Factor, "6\r\t", "1.000", EntryLook::Idle, 1, false},
    {"FactorRefusedThenEditedAgain", Model::Factor, "6\r2", "2", EntryLook::Editing, 1, true},
    {"FactorBackspaceStartHoldsThePoint", Model::Factor, "\b\b\b\b\b.", "", EntryLook::Editing, 1,
     true},
    {"FactorLimitsAccepted", Model::Factor, "5\r", "5", EntryLook::Idle, 0, false},
};

class EntryKeys : public ::testing::TestWithParam<Case> {};

TEST_P(EntryKeys, Sequence) {
  const Case& c = GetParam();
  Rig rig(c.model);
  rig.Run(c.keys);
  EXPECT_EQ(rig.view.text, QString(c.text));
  // The look is checked both as the view was told it and as the box reports it, so that the two
  // cannot drift apart.
  EXPECT_EQ(rig.view.look, c.look);
  EXPECT_EQ(rig.box->Look(), c.look);
  EXPECT_EQ(rig.beeps, c.beeps);
  EXPECT_EQ(rig.scheme.EntryEditing(), c.editing);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, EntryKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryScheme, CommitsStoreAndRefusalsKeepTheSetting) {
  Rig counts(Model::Counts);
  counts.Run("2000\r");
  EXPECT_EQ(counts.counts, 1024);
  // The same box goes on from its committed " 1024"; the 0 starts a new edit and is clamped up to
  // 1.
  counts.Run("0\r");
  EXPECT_EQ(counts.counts, 1);

  Rig factor(Model::Factor);
  factor.Run(".75\r");
  EXPECT_FLOAT_EQ(factor.factor, 0.75f);
  // Accepting leaves ".75" on screen, and it is the loss of focus that writes the stored value in
  // its three-decimal form.
  factor.Run("\t");
  EXPECT_EQ(factor.view.text, "0.750");
  factor.Run("6\r\t");
  EXPECT_FLOAT_EQ(factor.factor, 0.75f);
  EXPECT_EQ(factor.view.text, "0.750");

  Rig title(Model::Title);
  title.Run("Abc\r");
  EXPECT_EQ(title.title, "Abc");
  // Esc never reaches the apply rule, so the title stays "Abc" and the view is refilled from it.
  title.Run("Zz\x1b");
  EXPECT_EQ(title.title, "Abc");
  EXPECT_EQ(title.view.text, "Abc");
}

TEST(EntryScheme, EditStartsTellHowTheyBegan) {
  Rig rig(Model::Counts);
  // Each Enter ends an edit, so the next key or change starts a new one: Backspace, then the 5,
  // then a change without a key. The final focus loss ends the third and adds no start.
  rig.Run("\b\r5\r\x7f\t");
  EXPECT_EQ(rig.starts, (std::vector<EntryStart>{EntryStart::Backspace, EntryStart::Character,
                                                 EntryStart::Change}));
}

TEST(EntryScheme, DecimalTypedFollowsHowAFactorEditBegins) {
  Rig rig(Model::Factor);
  rig.Run("\b");
  EXPECT_TRUE(rig.scheme.DecimalTyped()) << "the hook: Backspace keeps the point's mark";
  // The focus loss ends the edit begun by Backspace. Without it the 7 would be one more character
  // of that edit and would not clear the mark.
  rig.Run("\t7");
  EXPECT_FALSE(rig.scheme.DecimalTyped()) << "a digit start clears it";
  rig.Run("\t.");
  EXPECT_TRUE(rig.scheme.DecimalTyped()) << "a point start sets it";
}

TEST(EntryScheme, ProgramWritesNeverStartAnEdit) {
  Rig rig(Model::Counts);
  // Write runs the view's change handler like any other write, yet no edit may come of it.
  rig.box->Write("90");
  EXPECT_EQ(rig.view.text, "90");
  EXPECT_EQ(rig.view.look, EntryLook::Idle);
  EXPECT_FALSE(rig.scheme.EntryEditing());
  {
    // A screen filling all its boxes at once.
    EntryScheme::WriteGuard guard(rig.scheme);
    // While the guard lives the editing flag is up, so the change handler takes the write for part
    // of an edit already going and starts none. When the guard ends, the flag is down again.
    rig.view.SetText("512");
    EXPECT_TRUE(rig.scheme.EntryEditing());
  }
  EXPECT_EQ(rig.view.text, "512");
  EXPECT_FALSE(rig.scheme.EntryEditing());
  EXPECT_EQ(rig.view.look, EntryLook::Idle);

  // A write inside an edit (a commit rewriting another box) leaves the edit going.
  rig.Run("4");
  // Write has to put the flag back as it found it. If it simply cleared it, the Enter below would
  // find an idle box, beep and store nothing.
  rig.box->Write("4");
  EXPECT_TRUE(rig.scheme.EntryEditing());
  rig.Run("\r");
  EXPECT_EQ(rig.counts, 4);
}

TEST(EntryScheme, ABoxWithoutAShownValueKeepsItsTextOnLeaving) {
  // The setup description: what was typed stays on screen until Enter stores it.
  int beeps = 0;
  EntryScheme scheme([&] { ++beeps; });
  FakeBox view;
  view.text = "Factory Default";
  QString stored = view.text;
  EntryRules r = TitleRules(stored);
  // Without this function there is no value to go back to, so losing the focus ends the edit but
  // cannot refill the box.
  r.shown = nullptr;
  EntryBox& box = scheme.Add(std::move(r), view);
  view.box = &box;
  box.Key(EntryKey::Char('N'));
  // The scheme emptied the view when it took the key, so the whole default text gives way to "N".
  // No Enter follows, which is why stored keeps its old value.
  view.text += 'N';
  box.FocusLost();
  EXPECT_EQ(view.text, "N");
  EXPECT_EQ(view.look, EntryLook::Idle);
  EXPECT_FALSE(scheme.EntryEditing());
  EXPECT_EQ(stored, "Factory Default");
  EXPECT_EQ(beeps, 0);
}

TEST(EntryScheme, BoxesOfAScreenShareTheFlags) {
  int beeps = 0;
  EntryScheme scheme([&] { ++beeps; });
  FakeBox a, b;
  EntryRules digits;
  digits.takes = EntryRules::Digit;
  digits.number = true;
  digits.shown = [] { return QString("1"); };
  // The same rules serve both boxes. They have no apply function, which is enough here because no
  // edit is ever committed.
  EntryBox& boxA = scheme.Add(digits, a);
  EntryBox& boxB = scheme.Add(digits, b);
  a.box = &boxA;
  b.box = &boxB;
  EXPECT_EQ(boxA.Key(EntryKey::Char('7')), EntryVerdict::Take);
  // This write runs B's change handler, but the editing flag belongs to the scheme and A has
  // raised it, so B starts no edit of its own.
  b.SetText("2"); // written while A is edited: muted
  EXPECT_EQ(b.look, EntryLook::Idle);
  boxA.FocusLost();
  EXPECT_EQ(a.text, "1");
  EXPECT_FALSE(scheme.EntryEditing());
  // A's focus loss lowered the shared flag, so Enter in B finds nothing to commit: the key is
  // dropped with a beep.
  EXPECT_EQ(boxB.Key({EntryKeyKind::Enter}), EntryVerdict::Discard);
  EXPECT_EQ(beeps, 1) << "B was never edited";
}

} // namespace
