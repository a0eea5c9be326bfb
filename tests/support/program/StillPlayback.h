#pragma once
// The monitor program offscreen in snapshot playback: a snapshot of still packets written into
// a session folder, and the way the operator starts its replay from the disclaimer on.
#include "platform/widgets/Place.h"
#include "program/MonitorProgram.h"
#include "screens/launch/Form2.h"
#include "screens/launch/Form2Names.h"
#include "session/recording/SnapshotFormat.h"
#include "session/setup/SetupRecord.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace playback {

// Acts on the modal window the next click opens, once it shows.
inline void OnNextModal(const std::function<void(QWidget*)>& act) {
  QTimer::singleShot(20, [act] {
    if (QWidget* w = QApplication::activeModalWidget())
      act(w);
    else
      OnNextModal(act);
  });
}

// A snapshot of still packets with the factory setup, recorded at 24-03-07 10:00:05.
inline void WriteSnapshot(const QString& path) {
  using namespace SnapshotFormat;
  QByteArray bytes(static_cast<qsizetype>(FileBytes), '\0');
  for (int p = 0; p < Packets; ++p)
    bytes[static_cast<qsizetype>(PacketsOffset + p * PacketBytes)] = static_cast<char>(0x80);
  bytes[static_cast<qsizetype>(CountOffset)] = static_cast<char>(SetupValues & 0xFF);
  bytes[static_cast<qsizetype>(CountOffset + 1)] = static_cast<char>(SetupValues >> 8);
  const char start[] = {24, 3, 7, 10, 0, 5};
  for (int i = 0; i < 6; ++i)
    bytes[static_cast<qsizetype>(TrendStartOffset + i)] = start[i];
  Settings settings;
  settings.ProgramVersion = ProgramVersionOf(8, 4);
  SetupRecord factory{};
  FillFactorySetup(factory, settings);
  for (int i = 0; i < SetupValues; ++i) {
    const auto b = EncodeSignMagnitude(factory[static_cast<std::size_t>(i)]);
    for (int k = 0; k < 4; ++k)
      bytes[static_cast<qsizetype>(SetupValuesOffset + i * SetupValueBytes + k)] =
          static_cast<char>(b[static_cast<std::size_t>(k)]);
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The disclaimer accepted, the snapshot opened and its playback started.
inline void StartPlayback(MonitorProgram& program, const QString& snapshot) {
  ASSERT_TRUE(program.Start());
  OnNextModal([](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::Ok)->click();
  });
  QTest::mouseClick(program.Disclaimer().findChild<QPushButton*>("CmdOKtoRun"), Qt::LeftButton);
  Form2& launch = program.LaunchScreen();
  QTest::mouseClick(launch.findChild<QPushButton*>(Form2Names::CmdToRetrocam), Qt::LeftButton);
  OnNextModal([snapshot](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(snapshot);
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::mouseClick(launch.findChild<QPushButton*>(Form2Names::cmdOpenSnap), Qt::LeftButton);
  ASSERT_TRUE(launch.SnapshotLoaded());
  QTest::mouseClick(launch.findChild<QPushButton*>(IndexedName(Form2Names::cmdRunRetrocamer, 1)),
                    Qt::LeftButton);
  ASSERT_TRUE(program.State().session.RetrocamMode);
}

} // namespace playback
