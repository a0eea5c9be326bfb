#pragma once
// Viewer setups: the built-in default, setup files of 340 two-byte records with the
// signature "OZRA Trend.cfg", and "Previous.cfg" kept at every exit.
#include "viewer/ViewerState.h"

#include <QByteArray>
#include <QString>
#include <functional>

class Dialogs;
class QWidget;

inline constexpr int SetupFileRecords = 340;
inline constexpr int SetupFileMinimumBytes = 200;
inline constexpr char SetupSignatureText[] = "OZRA Trend.cfg";
inline constexpr char DefaultSetupDescription[] = "Default Setup";

void LoadDefaultSetup(ViewerSetup& setup);

// Packed text: two characters a 16-bit record, the first in the low byte, 0 for none.
uint16_t PackChars(const QByteArray& twoChars);
// Records first..last (from 1) of words; the text stops at the first 0 byte.
QByteArray ReadPackedString(const QByteArray& file, int first, int last);

// The 680 bytes of a setup file.
QByteArray EncodeSetupFile(const ViewerSetup& setup);

enum class SetupReadResult { Read, Damaged };
// Reads a setup file's bytes into setup. A file that is too short, has another signature or
// whose tables do not fit (a count of trends below 0 or above 76, a file shorter than its
// tables) is damaged: setup then holds the defaults. A trend order that is not a permutation
// is repaired, and the output values are held to what the writer can use.
SetupReadResult DecodeSetupFile(const QByteArray& bytes, ViewerSetup& setup);

// First occurrence kept, missing indexes filled in ascending order, trend 0 at position 0.
void RepairTrendOrder(std::array<int16_t, TrendCount>& order);

enum class SetupFileResult { Read, OpenFailed, Damaged };
SetupFileResult ReadSetupFile(const QString& path, ViewerSetup& setup);
// Replaces the file atomically with the 340 records.
bool WriteSetupFile(const QString& path, const ViewerSetup& setup);

QString CouldNotOpenSetupMessage(const QString& path);
QString CouldNotSaveSetupMessage(const QString& path);
QString CorruptedSetupMessage();
inline constexpr char SetupUnsavedText[] = "New Setup, Not Saved.";

// "Previous.cfg" in the data folder.
QString PreviousSetupPath(const QString& dataDir);

// The setup choice ("Get a Setup", and after every load). applySetup is the window's full
// redraw, which clears ApplyAfterLoad.
void RunSetupChoice(ViewerState& state, Dialogs& dialogs, QWidget* parent,
                    const std::function<void()>& applySetup);
// "Save Setup". showMessage writes LabelMessage.
void RunSaveSetup(ViewerState& state, Dialogs& dialogs, QWidget* parent,
                  const std::function<void(const QString&)>& showMessage);
// "Exit": "Default Setup" becomes "Previous Setup" and the setup goes to "Previous.cfg".
bool SaveExitSetup(ViewerState& state);
