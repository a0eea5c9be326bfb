#pragma once
// The gating tests' state: the factory setup applied, and a command slot as the bytes it
// holds ("92 10 01 00 00 02 00 25").
#include "link/ModuleCommands.h"
#include "platform/Sound.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/SoundCount.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <span>
#include <string>

namespace GatingTest {

inline void ApplyFactorySetup(MonitorState& state) {
  SetupRecord factory{};
  FillFactorySetup(factory, state.settings);
  UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 0xF];
  }
  return s;
}

// The slot that carries the command, as its bytes; "" when no slot does.
inline std::string Slot(const MonitorState& state, std::uint8_t command) {
  if (command >= 0x90 && command <= 0x97) return Hex(state.commands.XmitLongCmds[command - 0x90]);
  const auto& map = ModuleCommands::CmdSlotMap();
  for (std::size_t i = 1; i < map.size(); ++i)
    if (map[i].command == command) return Hex(state.commands.XmitCmds[i]);
  return {};
}

// The factory state, a silent sound that keeps its requests, and the error beep's file.
struct Bench {
  Bench() {
    ApplyFactorySetup(state);
    state.settings.SendMonitorAddress = true;
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
  }
  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }

  MonitorState state;
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
};

// A window shown and active, so that the focus moves as the operator moves it.
inline bool ShowActive(QWidget* w) {
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

// Keys into a box that has the focus ("\r" Enter, "\x1b" Esc).
inline void Keys(QLineEdit* box, const char* keys) {
  if (!box->hasFocus()) box->setFocus();
  for (const char* k = keys; *k != 0; ++k) {
    if (*k == '\r')
      QTest::keyClick(box, Qt::Key_Return);
    else if (*k == 27)
      QTest::keyClick(box, Qt::Key_Escape);
    else if (*k == '\b')
      QTest::keyClick(box, Qt::Key_Backspace);
    else
      QTest::keyClick(box, *k);
  }
}

// A click on a button's indicator or caption start, where a check or option box takes it.
inline void Click(QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline void DeliverDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace GatingTest
