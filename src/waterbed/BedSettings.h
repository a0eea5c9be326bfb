#pragma once
// The System Settings frame: the port number, the four safety limits, the line voltage and
// the servo parameters, edited box by box and applied together ("Update Changes") or dropped
// ("Cancel Changes"); the line-frequency choice kept alike in both frames; the configuration
// file's load at the start and its writes.
#include "waterbed/BedConfigFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class BedLink;
class BedServo;

// What the frame needs of the panel's controls.
class BedView {
public:
  virtual ~BedView() = default;
  virtual void SetText(const QString& control, const QString& text) = 0;
  virtual void SetBackColour(const QString& control, std::uint32_t colour) = 0;
  virtual void SetVisible(const QString& control, bool visible) = 0;
  virtual void SetChecked(const QString& control, bool checked) = 0;
  virtual void ErrorBeep() = 0;
};

// The service frame's manual settings the settings share: the box texts boxVRDset(0..16)
// and the line-frequency option ("60" or "50  Hz").
struct BedManualState {
  std::array<QString, 17> BoxText{"30.0",  "30.00", "452",  "1752", "1187",  "0",
                                  "100",   "60",    "5500", "451",  "17246", "451",
                                  "17246", "3383",  "53",   "6633", "2"};
  bool Hz60 = true;
};

inline constexpr std::uint32_t kBoxYellow = 0x0000FFFF;
inline constexpr std::uint32_t kBoxWhite = 0x00FFFFFF;

class BedSettings {
public:
  static constexpr int kSysSet = 6;
  static constexpr int kServo = 16;
  BedSettings(BedView& view, BedLink& link, BedServo& servo, BedManualState& manual,
              BedConfigFile& file);

  static QString DesignSysSetText(int i);
  static QString DesignServoText(int i);

  // The Change handlers: the box's new text, marked as edited unless the program writes it.
  void SysSetChange(int i, const QString& text);
  void ServoChange(int i, const QString& text);
  // Program writes of a box (SuppressBoxEvents held around them).
  void WriteSysSet(int i, const QString& text);
  void WriteServo(int i, const QString& text);

  // "Update Changes"; atStart: a refused (loaded) value takes its design value.
  void Update(bool atStart = false);
  void Cancel();
  // "Close": false when refused (the port is not open).
  bool Close(bool portOpen);
  // The line frequency, from either frame.
  void LineFrequency(bool hz60);
  // The start's load of the configuration file.
  void Load();
  // The start's marking of boxes 1..5 and every non-empty servo box 2..15, then the update.
  void MarkAndUpdateAtStart();
  // The start's step: the texts in force become the last accepted ones.
  void AcceptAllTexts();
  void SaveHzInterval();
  void SaveBedConfig();

  std::array<QString, kSysSet> SysSetText;
  std::array<QString, kServo> ServoText;
  std::array<bool, kSysSet> SysSetEdited{};
  std::array<bool, kServo> ServoEdited{};
  std::array<QString, kSysSet> SavedSysSetText;
  std::array<QString, kServo> SavedServoText;
  bool SuppressBoxEvents = false;
  bool SetHz60 = true; // OptionSetHz: 60 Hz selected
  std::int16_t MaxAnimalTemp = 8100;
  std::int16_t MaxBedTemp = 8280;
  std::int16_t MaxFluidTemp = 9000;
  std::int16_t MaxBedAnimalDiff = 2520;
  std::int32_t BedCtrlD = 0, BedCtrlE = 0, BedCtrlF = 0;
  // When the graph is linked: an accepted servo text goes to its labelData(i) too.
  std::function<void(int, const QString&)> ServoAccepted;

private:
  bool ApplySysSet(int i, const QString& text);
  bool ApplyServo(int i, const QString& text);
  void ShowButtons(bool editing);
  void Mark(const QString& box, bool& flag);
  void Defaults();
  void ShowMessage(const QString& text);

  BedView& view_;
  BedLink& link_;
  BedServo& servo_;
  BedManualState& manual_;
  BedConfigFile& file_;
};
