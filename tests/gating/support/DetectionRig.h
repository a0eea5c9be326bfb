#pragma once
// What the detection dialogs' tests share: the state of the factory setup, a sound that records
// its requests, typing into a box as the operator does, and the command slots as bytes.
#include "platform/Sound.h"
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/SoundCount.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include <array>
#include <cstdint>
#include <vector>

struct DetectionRig {
  DetectionRig()
      : clock(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9, 250))),
        sound(clock, MakeSilentSoundOutput()) {
    SetupRecord factory{};
    FillFactorySetup(factory, state.settings);
    UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
  }

  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }

  // Digits typed into an idle box, then Enter.
  static void Type(QLineEdit* box, const QString& text) {
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  static void LeaveBox(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
  }
  static bool Red(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(role) == QColor(255, 0, 0);
  }

  std::vector<std::uint8_t> Long(int slot) const {
    const auto& p = state.commands.XmitLongCmds[static_cast<std::size_t>(slot)];
    return {p.begin(), p.end()};
  }
  std::vector<std::uint8_t> BrkOut(int slot) const {
    const auto& p = state.commands.XmitBrkOutCmds[static_cast<std::size_t>(slot)];
    return {p.begin(), p.end()};
  }
  void ClearSlots() {
    for (auto& p : state.commands.XmitLongCmds)
      p = {};
    for (auto& p : state.commands.XmitBrkOutCmds)
      p = {};
  }

  ManualClock clock;
  Sound sound;
  MonitorState state;
};

using Bytes = std::vector<std::uint8_t>;
