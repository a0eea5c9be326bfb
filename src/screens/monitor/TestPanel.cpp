/*
 * Keeps the test panel's state and turns its buttons and typed text into settings, link words and
 * captions, without touching a widget. The address lives in the settings as two parts and the
 * watched item as an ID in the slow data; the texts here are their editable forms. Buttons that
 * change either one end in the same change handlers that typing uses, so both ways store alike.
 * Readout then replaces the shown number as frames come in, in the view selected by TestSlowView.
 */
#include "screens/monitor/TestPanel.h"

#include "base/Format.h"
#include "link/LinkCore.h"
#include "link/ModuleCommands.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

#include <cmath>

namespace TestPanelMath {

int AddressOfText(const QString& text) {
  // The prefix makes the text read as hexadecimal, and trimming keeps a leading blank from parting
  // it from the digits. Typed "2A5" is 677, whose low 9 bits are 0xA5.
  const double v = LeadingNumber(QStringLiteral("&H") + text.trimmed());
  return static_cast<int>(static_cast<std::int64_t>(v) & 0x1FF);
}

QString AddressText(int address) {
  return QString::number(address & 0x1FF, 16).toUpper();
}

int StepAddress(int address, int delta) {
  // The mask wraps both ways: 0x1FF + 1 becomes 0, and 0 - 1 becomes 0x1FF.
  return (address + delta) & 0x1FF;
}

std::uint8_t AddressLo(int address) {
  // For 0x1A5, which is 421, the low part is 37 and the high part 3; 3 * 128 + 37 gives 421 again.
  return static_cast<std::uint8_t>(address & 127);
}

std::uint8_t AddressHi(int address) {
  return static_cast<std::uint8_t>((address / 128) & 3);
}

int SlowIdOfText(const QString& text) {
  const double v = LeadingNumber(text);
  // Beyond the 16-bit range the box holds no usable ID.
  if (!std::isfinite(v) || std::abs(v) > 32767.0) return 0;
  // The mask keeps the result a valid item number from 0 to 63: 70 becomes 6 and -1 becomes 63.
  return static_cast<int>(std::lround(v)) & 63;
}

int StepSlowId(int id, int delta) {
  // Adding 63 is a step down modulo 64, so 0 goes to 63 without a negative value in between. Only
  // the sign of delta counts.
  return (id + (delta > 0 ? 1 : 63)) & 63;
}

} // namespace TestPanelMath

namespace {

// Indexed by TestSlowView, so the order must match TestSlowViews.
const char* const kViewCaptions[4] = {"Slow Data", "Raw Slow Data", "Raw Slow Low Byte",
                                      "Raw Slow High Byte"};

} // namespace

TestPanel::TestPanel(MonitorState& state, LinkCore& link, DialogSlots& dialogs, Sound& sound)
    : TestViewEnabled(link.TestMode), state_(state), messages_(link.Messages),
      timerMsg_(link.MsgTimer.TimerMsg()), dialogs_(dialogs), sound_(sound) {
  Load();
}

void TestPanel::Load() {
  // This member is a reference to the link's TestMode, so loading the panel, and hence
  // constructing it, also ends test mode for the link.
  TestViewEnabled = false;
  FrameTestVisible = false;
  TestSlowView = 0;
  SnapPrintOn = false;
  SlowCount.BackColor = kWindowColour;
  SlowCount.SetText(QString());
  CmdTestCaption = {QStringLiteral("+"),
                    QStringLiteral("-"),
                    QStringLiteral("+"),
                    QStringLiteral("-"),
                    QString::fromLatin1(kViewCaptions[0]),
                    QStringLiteral("Clear"),
                    QStringLiteral("Enable Print"),
                    QStringLiteral("Enable Charger Setup"),
                    QStringLiteral("Close")};
}

void TestPanel::LabelDateTimeDblClick() {
  Settings& s = state_.settings;
  if (TestViewEnabled) {
    TestViewEnabled = false;
    ClosePanel();
    if (auto& pox = dialogs_.Pox; pox.Registered())
      pox->SetFace(QStringLiteral("PulseOx Controls"), 1095, 7800);
    // The flag is cleared before the encode, which works from the state as it then stands.
    s.POXTestMode = false;
    // The memory monitor's last word must not stay in 0xE1.
    ModuleCommands::EncodePoxControl(state_);
    return;
  }
  TestViewEnabled = true;
  // Turning test mode on opens the panel at once, without a press on "Test".
  CmdTestViewClick();
  if (auto& pox = dialogs_.Pox; pox.Registered()) {
    pox->SetFace(QStringLiteral("Test Menu for POX"), 4185, 9240);
    // The POX test mode starts only if that dialog is already on screen; otherwise the setting is
    // left as it was.
    if (pox->Visible()) s.POXTestMode = true;
  }
}

void TestPanel::CmdTestViewClick() {
  const Settings& s = state_.settings;
  // Joins the two stored parts: high 2 and low 16 give 272, shown as "110".
  const int address = s.QuomarAddrHi * 128 + s.QuomarAddrLo;
  QuomarAddrText = TestPanelMath::AddressText(address);
  // Opening the panel runs the change handler too, so the address is marked for sending even if
  // nobody edits it.
  BoxQuomarAddrChange(QuomarAddrText);
  WriteSlowId(state_.slow.TestSlowID);
  FrameTestVisible = true;
}

void TestPanel::CmdTestClick(int index) {
  Settings& s = state_.settings;
  switch (index) {
  case 0:
  case 1: {
    // The step starts from the text in the box, so a typed address counts, and the result is
    // written back in the standard form: "2A5" plus one becomes "A6".
    const int a = TestPanelMath::StepAddress(TestPanelMath::AddressOfText(QuomarAddrText),
                                             index == 0 ? 1 : -1);
    s.QuomarAddrLo = TestPanelMath::AddressLo(a);
    s.QuomarAddrHi = TestPanelMath::AddressHi(a);
    ModuleCommands::EncodeGateOptions(state_);
    QuomarAddrText = TestPanelMath::AddressText(a);
    BoxQuomarAddrChange(QuomarAddrText);
    break;
  }
  case 2:
  case 3:
    WriteSlowId(TestPanelMath::StepSlowId(state_.slow.TestSlowID, index == 2 ? 1 : -1));
    break;
  case 4:
    TestSlowView = (TestSlowView + 1) & 3;
    CmdTestCaption[4] = QString::fromLatin1(kViewCaptions[TestSlowView]);
    // A changed view empties the readout until the next arrival, so a number from the old view
    // cannot pass for the new one.
    CmdTestClick(5);
    break;
  case 5:
    SlowCount.SetText(QString());
    SlowCount.BackColor = kWaitingColour;
    break;
  case 6:
    SnapPrintOn = !SnapPrintOn;
    // The message timer is off while the text and the raised flag change, and is started again
    // once both agree.
    timerMsg_.SetEnabled(false);
    messages_.MessageBox.SetText(SnapPrintOn ? QStringLiteral("SnapPrint Enabled")
                                             : QStringLiteral("SnapPrint Disabled"));
    messages_.SetRaised(StatusMsg::SnapPrint, SnapPrintOn);
    timerMsg_.SetEnabled(true);
    CmdTestCaption[6] =
        SnapPrintOn ? QStringLiteral("Disable Print") : QStringLiteral("Enable Print");
    break;
  case 7: {
    auto& charger = dialogs_.Charger;
    if (!charger.Registered()) {
      sound_.Play(state_.session.ErrBeepFile);
      break;
    }
    // The new state is the opposite of what the dialog reports, not of the caption here, so the
    // caption follows the dialog.
    const bool enabled = !charger->CmdChgSetEnabled(10);
    charger->SetCmdChgSetEnabled(10, enabled);
    CmdTestCaption[7] =
        enabled ? QStringLiteral("Disable Charger Setup") : QStringLiteral("Enable Charger Setup");
    charger->cmdChgSet_Click(enabled ? 10 : 8);
    break;
  }
  case 8:
    ClosePanel();
    break;
  default:
    break;
  }
}

void TestPanel::BoxQuomarAddrChange(const QString& text) {
  // The text is kept as typed, without reformatting it under the user's cursor; only the stored
  // address is masked.
  QuomarAddrText = text;
  const int a = TestPanelMath::AddressOfText(text);
  Settings& s = state_.settings;
  s.QuomarAddrLo = TestPanelMath::AddressLo(a);
  s.QuomarAddrHi = TestPanelMath::AddressHi(a);
  s.SendMonitorAddress = true;
  ModuleCommands::EncodeGateOptions(state_);
}

void TestPanel::BoxTestSlowIDChange(const QString& text) {
  TestSlowIDText = text;
  state_.slow.TestSlowID = static_cast<std::int16_t>(TestPanelMath::SlowIdOfText(text));
  // Shows the plain value at once, whichever view is selected; the next Readout applies the view.
  // The ID was masked to 0..63 before it serves as an index.
  SlowCount.SetText(
      QString::number(state_.slow.SlowValue[static_cast<std::size_t>(state_.slow.TestSlowID)]));
}

void TestPanel::Readout() {
  if (!FrameTestVisible) return;
  const SlowData& slow = state_.slow;
  const auto id = static_cast<std::size_t>(slow.TestSlowID);
  const int raw = slow.SlowRawWord[id];
  int shown = 0;
  switch (static_cast<TestSlowViews>(TestSlowView)) {
  case TestSlowViews::Value:
    shown = slow.SlowValue[id];
    break;
  case TestSlowViews::RawWord:
    shown = raw;
    break;
  case TestSlowViews::RawLowByte:
    // A raw word of 4660 (0x1234) shows 52 as its low byte and 18 as its high byte.
    shown = raw & 255;
    break;
  case TestSlowViews::RawHighByte:
    shown = raw / 256;
    break;
  }
  // The window colour takes the place of yellow here, which tells the user that data has come
  // since "Clear".
  SlowCount.BackColor = kWindowColour;
  SlowCount.SetText(QString::number(shown));
}

void TestPanel::PlaybackStart() {
  SnapPrintOn = true;
  CmdTestCaption[6] = QStringLiteral("Disable Print");
  CmdTestCaption[7] = QStringLiteral("Disable Charger Setup");
}

void TestPanel::WriteSlowId(int id) {
  TestSlowIDText = QString::number(id);
  BoxTestSlowIDChange(TestSlowIDText);
}

void TestPanel::ClosePanel() {
  // The watched ID returns to 0, so the next opening starts there. Test mode itself is untouched,
  // and "Test" can open the panel again.
  state_.slow.TestSlowID = 0;
  FrameTestVisible = false;
}
