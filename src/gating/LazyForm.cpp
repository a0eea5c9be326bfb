/*
 * Makes a form on the first Load and watches it through an event filter. Unload and the form's own
 * Close event both end in Release, which forgets the form and defers its deletion.
 */
#include "gating/LazyForm.h"

#include <QEvent>
#include <algorithm>

namespace Gating {

FormLifetime::FormLifetime(Maker make, bool& mainToBack)
    : make_(std::move(make)), mainToBack_(mainToBack) {}

FormLifetime::~FormLifetime() {
  delete form_;
  // A QPointer turns null once deleteLater has done its work, so only forms still waiting are
  // deleted.
  for (const QPointer<QWidget>& f : leaving_)
    delete f.data();
}

QWidget& FormLifetime::Load() {
  if (form_ == nullptr) {
    form_ = make_().release();
    form_->installEventFilter(this);
  }
  return *form_;
}

void FormLifetime::Unload() {
  if (form_ == nullptr) return;
  form_->hide();
  Release();
}

void FormLifetime::Release() {
  QWidget* f = form_;
  form_ = nullptr;
  f->removeEventFilter(this);
  leaving_.erase(std::remove_if(leaving_.begin(), leaving_.end(),
                                [](const QPointer<QWidget>& p) { return p.isNull(); }),
                 leaving_.end());
  leaving_.emplace_back(f);
  f->deleteLater();
  mainToBack_ = true;
}

bool FormLifetime::eventFilter(QObject* watched, QEvent* event) {
  // The form hides itself on its close; it is destroyed once its handlers have returned.
  if (watched == form_ && event->type() == QEvent::Close) Release();
  // False lets the form go on to handle the event itself.
  return false;
}

} // namespace Gating
