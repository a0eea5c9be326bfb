#include "screens/monitor/ButtonRow.h"

#include "platform/widgets/Place.h"
#include "platform/widgets/Printer.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <array>
#include <functional>

using namespace Form3Names;

namespace {

const std::array<QLatin1String, 8> kDialogButtons{cmdCharger, cmdSysInfo, cmdColors, cmdBrkOut,
                                                  cmdAlarms,  cmdGating,  CmdHeat,   CmdExport};

// Runs an action whenever the watched object gets one type of event.
class EventWatch : public QObject {
public:
  EventWatch(QObject* owner, QObject* watched, QEvent::Type type, std::function<void()> action)
      : QObject(owner), type_(type), action_(std::move(action)) {
    watched->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) action_();
    return QObject::eventFilter(watched, event);
  }

private:
  QEvent::Type type_;
  std::function<void()> action_;
};

// The interval box's focus and keys as the handlers see them: a key that types a character
// is a key press with its character code; keys that type none (arrows, Delete) pass.
class NibpBoxFilter : public QObject {
public:
  NibpBoxFilter(QObject* owner, QLineEdit* box, MonitorButtons& buttons)
      : QObject(owner), box_(box), buttons_(buttons) {
    box->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::FocusIn:
      buttons_.NibpIntervalGotFocus();
      break;
    case QEvent::FocusOut: {
      // Another window or a menu taking the focus leaves the edit alone.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        buttons_.NibpIntervalLostFocus();
      break;
    }
    case QEvent::KeyPress: {
      const int code = KeyAscii(*static_cast<QKeyEvent*>(event));
      if (code >= 0 && !buttons_.NibpIntervalKeyPress(code, box_->text())) return true;
      break;
    }
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // The character code a key types, -1 for a key that types none (arrows, Delete, Home).
  static int KeyAscii(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return -1; // moves the focus on
    default:
      break;
    }
    // Control characters (a paste's Ctrl+V among them) are keys the box refuses.
    const QString text = key.text();
    if (text.size() != 1 || text.at(0).unicode() == 0x7F) return -1;
    return text.at(0).unicode();
  }

  QLineEdit* box_;
  MonitorButtons& buttons_;
};

} // namespace

class ButtonRow::Screen : public ButtonScreen {
public:
  Screen(Form3& form, Printer& printer) : form_(form), printer_(printer) {}
  void FocusDummy() override { form_.FocusDummy(); }
  void SendMonitorToBack() override { form_.SendMonitorToBack(); }
  bool SnapPrintOn() const override { return form_.SnapPrintOn; }
  bool PrintScreen() override {
    return printer_.PrintWidget(&form_, form_.windowTitle()) == PrintResult::Printed;
  }

private:
  Form3& form_;
  Printer& printer_;
};

ButtonRow::ButtonRow(Form3& form, MonitorCore& core, DialogSlots& dialogs, Sound& sound,
                     Printer& printer)
    : form_(form), screen_(std::make_unique<Screen>(form, printer)),
      buttons_(std::make_unique<MonitorButtons>(core.State, core, dialogs, form, *screen_, sound)),
      context_(std::make_unique<QObject>()) {
  MonitorButtons& b = *buttons_;
  form.OnClick(cmdCharger, [&b] { b.cmdChargerClick(); });
  form.OnClick(cmdSysInfo, [&b] { b.cmdSysInfoClick(); });
  form.OnClick(cmdColors, [&b] { b.cmdColorsClick(); });
  form.OnClick(cmdBrkOut, [&b] { b.cmdBrkOutClick(); });
  form.OnClick(cmdAlarms, [&b] { b.cmdAlarmsClick(); });
  form.OnClick(cmdGating, [&b] { b.cmdGatingClick(); });
  form.OnClick(CmdHeat, [&b] { b.CmdHeatClick(); });
  form.OnClick(CmdPrint, [&b] { b.CmdPrintClick(); });
  form.OnClick(cmdFreeze, [&b] { b.cmdFreezeClick(); });
  form.OnClick(CmdExport, [&b] { b.CmdExportClick(); });
  for (int i = 0; i < 3; ++i)
    form.OnClick(IndexedName(cmdNIBP, i), [&b, i] { b.cmdNIBPClick(i); });
  for (int i = 0; i < 7; ++i)
    form.OnClick(IndexedName(LabelNIBP, i), [&b] { b.NibpLabelClick(); });
  for (int i = 0; i < 5; ++i)
    form.OnClick(IndexedName(LabelNIBPdigits, i), [&b] { b.NibpLabelClick(); });
  for (int k = 0; k < 4; ++k)
    form.OnPress(IndexedName(ECGscreen, k), [&b](int button) { b.ECGscreenPress(button); });
  for (int k = 0; k < 2; ++k) {
    form.OnPress(IndexedName(ECG2screen, k), [&b](int button) { b.ECGscreenPress(button); });
    form.OnClick(IndexedName(ECG2screen, k), [&b] { b.ECG2screenClick(); });
  }
  form.OnPress(CapnoScreen, [&b](int button) { b.CapnoScreenPress(button); });
  form.OnPress(ZilraScreen, [&b](int button) { b.ZilraScreenPress(button); });
  WireNibpBox();
  // Dialogs register at start-up, after the screen is built: look again at every show.
  new EventWatch(context_.get(), &form, QEvent::Show, [this] { UpdateAvailability(); });
  UpdateAvailability();
}

// The filters and connections go first, with their owner.
ButtonRow::~ButtonRow() = default;

void ButtonRow::WireNibpBox() {
  auto* box = qobject_cast<QLineEdit*>(form_.Control(boxNIBPtmr));
  new NibpBoxFilter(context_.get(), box, *buttons_);
}

void ButtonRow::UpdateAvailability() {
  for (const QString button : kDialogButtons) {
    form_.Control(button)->setEnabled(buttons_->DialogAvailable(button));
  }
}
