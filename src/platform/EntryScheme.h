#pragma once
// The one editing scheme of every typed box: a box is idle (window colours, the stored value)
// or being edited (light yellow); the first accepted key replaces the text, Enter commits, Esc
// or leaving the box shows the stored value again, refused keys beep. Pure logic: the box is
// seen through EntryView, and the line-edit adapter in widgets/ feeds it keys and changes.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// How a box looks: idle (window colours), being edited (light yellow background, window
// text), or idle with a refused entry (window background, red text).
enum class EntryLook { Idle, Editing, Refused };

// The box as the scheme sees it. SetText is only ever called while EntryEditing is set, so
// the box's own change handlers can tell the program's writes from the operator's.
class EntryView {
public:
  virtual ~EntryView() = default;
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
  virtual void SetLook(EntryLook look) = 0;
};

enum class EntryKeyKind { Character, Backspace, Enter, Escape };
struct EntryKey {
  EntryKeyKind kind;
  QChar ch = {}; // for Character: the typed character (control characters included)
  static EntryKey Char(QChar c) { return {EntryKeyKind::Character, c}; }
};

// Take: the box acts on the key as typed. Discard: the key never reaches the box.
enum class EntryVerdict { Take, Discard };

// What started an edit: Backspace (the text kept), an accepted character (the box emptied
// first), or a change of the text that no key started (the box emptied).
enum class EntryStart { Backspace, Character, Change };

// A commit's result: Accepted keeps the typed text, Rewritten shows `text`, Refused keeps the
// text in red and always beeps. `beep` adds the error beep to the other two (a limit hit).
struct EntryResult {
  enum Kind { Accepted, Rewritten, Refused } kind = Accepted;
  QString text;
  bool beep = false;
  static EntryResult Accept(bool beep = false) { return {Accepted, {}, beep}; }
  static EntryResult Rewrite(QString text, bool beep = false) {
    return {Rewritten, std::move(text), beep};
  }
  static EntryResult Refuse() { return {Refused, {}, true}; }
};

// What varies from box to box.
struct EntryRules {
  // Characters that start an edit and are typed while editing.
  std::function<bool(QChar)> takes;
  // A number box: an edit started by a character sets DecimalTyped if it is the point and
  // clears it otherwise; `onePoint` takes the point only while DecimalTyped is clear.
  bool number = false;
  bool onePoint = false;
  std::function<void(EntryStart)> onEditStart;            // may be empty
  std::function<EntryResult(const QString& typed)> apply; // the commit
  // The stored value as the idle box shows it; empty: the box is not refilled.
  std::function<QString()> shown;

  static bool Printable(QChar c) { return c.unicode() >= '#' && c.unicode() <= '~'; }
  static bool Digit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
  static bool DigitOrPoint(QChar c) { return Digit(c) || c == QLatin1Char('.'); }
};

class EntryScheme;

// One box: its rules, its view and its look.
class EntryBox {
public:
  EntryBox(EntryScheme& scheme, EntryRules rules, EntryView& view);
  EntryVerdict Key(const EntryKey& key);
  void Changed(); // the text changed, for whatever reason
  void FocusLost();
  // Writes the box's text as the program, without starting an edit.
  void Write(const QString& text);
  EntryLook Look() const { return look_; }

private:
  void StartEdit(EntryStart how, bool empty);
  void Commit();
  void SetLook(EntryLook look);

  EntryScheme& scheme_;
  EntryRules rules_;
  EntryView& view_;
  EntryLook look_ = EntryLook::Idle;
};

// The entry flags of one screen, shared by its boxes as the screen's own fields.
class EntryScheme {
public:
  explicit EntryScheme(std::function<void()> beep) : beep_(std::move(beep)) {}
  EntryBox& Add(EntryRules rules, EntryView& view);

  // Set while a box is edited, and while the program writes boxes.
  bool EntryEditing() const { return entryEditing_; }
  bool DecimalTyped() const { return decimalTyped_; }
  void SetDecimalTyped(bool on) { decimalTyped_ = on; }

  // Raises EntryEditing for the program's writes; gives back what was there before.
  class WriteGuard {
  public:
    explicit WriteGuard(EntryScheme& s) : s_(s), was_(s.entryEditing_) { s.entryEditing_ = true; }
    ~WriteGuard() { s_.entryEditing_ = was_; }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

  private:
    EntryScheme& s_;
    bool was_;
  };

private:
  friend class EntryBox;
  void Beep() {
    if (beep_) beep_();
  }
  std::function<void()> beep_;
  bool entryEditing_ = false;
  bool decimalTyped_ = false;
  std::vector<std::unique_ptr<EntryBox>> boxes_;
};
