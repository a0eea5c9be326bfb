#pragma once
// The pulse-oximeter dialog over a state of its own, a silent sound that records the beeps,
// scripted message boxes and the test mode as a plain flag.
#include "dialogs/pox/FormPOXtest.h"
#include "dialogs/pox/PoxNames.h"
#include "platform/FileBackend.h"
#include "platform/Sound.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/platform/SoundCount.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdint>

// A 14-bit value as its command packet carries it.
inline CommandPacket Packet(std::uint8_t command, int value) {
  const auto lo = static_cast<std::uint8_t>(value & 0x7F);
  const auto hi = static_cast<std::uint8_t>((value >> 7) & 0x7F);
  return {command, lo, hi, static_cast<std::uint8_t>((command + lo + hi) & 0x7F)};
}

inline CommandPacket Bytes(std::uint8_t command, std::uint8_t d1, std::uint8_t d2,
                           std::uint8_t sum) {
  return {command, d1, d2, sum};
}

class PoxRig : public ::testing::Test {
protected:
  PoxRig() { state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav"); }

  CommandPacket& Slot(int slot) { return state.commands.XmitCmds.at(static_cast<size_t>(slot)); }

  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }

  template <class W> W* Find(const QString& name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QPushButton* Mon(int index) { return Find<QPushButton>(IndexedName(PoxNames::cmdPOXmon, index)); }
  QLineEdit* Gate(int index) { return Find<QLineEdit>(IndexedName(PoxNames::boxPOXgate, index)); }
  QLineEdit* Addr(int index) {
    return Find<QLineEdit>(IndexedName(PoxNames::boxPOXmonAddr, index));
  }
  QLineEdit* Data(int index) {
    return Find<QLineEdit>(IndexedName(PoxNames::boxPOXmonData, index));
  }
  static BgrColour Back(const QLineEdit* box) {
    return FromQColor(box->palette().color(QPalette::Base));
  }
  static BgrColour Back(const QLabel* label) {
    return FromQColor(label->palette().color(QPalette::Window));
  }
  // Shown within the form, whether the form itself is shown or not.
  bool Shown(const QWidget* w) const { return w->isVisibleTo(&form); }

  MonitorState state;
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  ScriptedDialogs boxes;
  bool testView = false;
  FormPOXtest form{state, sound, boxes, testView, PosixFileBackend()};
};
