/*
 * Converts between byte texts and the 32-bit settings that store them four characters to a word.
 * Titles and units take two words and the setup description six, all built on PackChars4 and
 * UnpackChars.
 */
#include "state/PackedText.h"

#include "state/Settings.h"

std::int32_t PackChars4(const QByteArray& text) {
  std::uint32_t packed = 0;
  const int n = text.size() < 4 ? static_cast<int>(text.size()) : 4;
  // The step through uint8_t keeps a character above 127 from sign-extending into the higher
  // places; "AB" packs to 0x4241.
  for (int p = 0; p < n; ++p)
    packed |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[p])) << (8 * p);
  return static_cast<std::int32_t>(packed);
}

QByteArray UnpackChars(std::int32_t first, std::int32_t second) {
  QByteArray text;
  for (const std::int32_t word : {first, second}) {
    const auto bits = static_cast<std::uint32_t>(word);
    for (int p = 0; p < 4; ++p) {
      const char c = static_cast<char>((bits >> (8 * p)) & 0xFF);
      // Skipping zeros closes gaps: a first word holding "AB" and a second holding "CD" give
      // "ABCD".
      if (c != 0) text.append(c);
    }
  }
  return text;
}

bool SetPackedText(const QByteArray& newText, QByteArray& stored, std::int32_t& first,
                   std::int32_t& second) {
  if (newText == stored) return false;
  stored = newText;
  second = PackChars4(newText.mid(4, 4));
  first = PackChars4(newText.left(4));
  return true;
}

void PackSetupName(const QByteArray& text, Settings& settings) {
  std::int32_t* const words[6] = {&settings.SetupNameWord1, &settings.SetupNameWord2,
                                  &settings.SetupNameWord3, &settings.SetupNameWord4,
                                  &settings.SetupNameWord5, &settings.SetupNameWord6};
  for (int i = 0; i < 6; ++i)
    *words[i] = PackChars4(text.mid(4 * i, 4));
}

QByteArray UnpackSetupName(const Settings& settings) {
  return UnpackChars(settings.SetupNameWord1, settings.SetupNameWord2) +
         UnpackChars(settings.SetupNameWord3, settings.SetupNameWord4) +
         UnpackChars(settings.SetupNameWord5, settings.SetupNameWord6);
}
