#pragma once
// Texts of 8-bit characters packed four to a 32-bit setting: the first character in bits
// 0-7, the fourth in bits 24-31, empty places 0.
#include <QByteArray>
#include <cstdint>

// The first four characters of text (fewer when it is shorter); "" packs to 0.
std::int32_t PackChars4(const QByteArray& text);

// The characters of first (bits 0-7 up to 24-31), then of second. A zero byte is skipped
// wherever it stands; it does not end the text.
QByteArray UnpackChars(std::int32_t first, std::int32_t second);

// Stores an 8-character title or units text typed into an entry: stored becomes newText,
// second the packed characters 5-8, then first characters 1-4. A text equal to the stored
// one (case counts) changes nothing and returns false: the caller plays the error beep.
bool SetPackedText(const QByteArray& newText, QByteArray& stored, std::int32_t& first,
                   std::int32_t& second);

struct Settings;

// The setup description (24 characters) into SetupNameWord1..6, characters 1-4 in the
// first; places beyond the text's end pack to 0, characters after the 24th are dropped.
void PackSetupName(const QByteArray& text, Settings& settings);
// SetupNameWord1..6 back to the description, the three pairs joined in order.
QByteArray UnpackSetupName(const Settings& settings);
