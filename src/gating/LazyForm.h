#pragma once
// A dialog window as the program references it: the form is made at the first reference and
// destroyed when it closes or is unloaded, so the next reference builds it afresh from the
// settings. Every unload (a close included) sets MainToBack, the receive loop's request to send
// the monitor screen behind the dialogs.
#include "screens/monitor/DialogSlots.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace Gating {

class FormLifetime : public QObject {
public:
  using Maker = std::function<std::unique_ptr<QWidget>()>;
  FormLifetime(Maker make, bool& mainToBack);
  ~FormLifetime() override;
  FormLifetime(const FormLifetime&) = delete;
  FormLifetime& operator=(const FormLifetime&) = delete;

  // The form, made now when it is not loaded.
  QWidget& Load();
  // The loaded form, or nullptr.
  QWidget* Loaded() const { return form_; }
  bool Visible() const { return form_ != nullptr && form_->isVisible(); }
  // Hides and destroys the form (nothing when it is not loaded); sets MainToBack.
  void Unload();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Release();

  Maker make_;
  bool& mainToBack_;
  QWidget* form_ = nullptr;
  // Forms whose destruction waits for the event loop: their own handler may still run.
  std::vector<QPointer<QWidget>> leaving_;
};

// The DialogWindow part of a lazily loaded form; Interface adds the dialog's own operations.
template <class Form, class Interface> class LazyDialog : public Interface {
public:
  LazyDialog(std::function<std::unique_ptr<Form>()> make, bool& mainToBack)
      : life_([make = std::move(make)]() -> std::unique_ptr<QWidget> { return make(); },
              mainToBack) {}

  bool Visible() const override { return life_.Visible(); }
  void Show() override { Get().show(); }
  void BringToFront() override {
    Form& f = Get();
    f.raise();
    f.activateWindow();
  }

  Form& Get() { return static_cast<Form&>(life_.Load()); }
  Form* Loaded() const { return static_cast<Form*>(life_.Loaded()); }
  void Unload() { life_.Unload(); }

private:
  FormLifetime life_;
};

// A gating dialog in its slot: GateWindow<FormSimpleGateSetup>, GateWindow<FormAdvancedGateSetup>.
template <class Form> class GateWindow : public LazyDialog<Form, GateSetupDialog> {
public:
  using LazyDialog<Form, GateSetupDialog>::LazyDialog;
  void Form_Fill() override { this->Get().Form_Fill(); }
};

} // namespace Gating
