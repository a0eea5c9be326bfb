// A dialog window lives in its slot and makes its form at the first reference; a close or an
// unload destroys the form and sets MainToBack, and the next reference makes a new one.
#include "gating/LazyForm.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct CountedForm : QWidget {
  explicit CountedForm(int& made) { ++made; }
};

class Window : public Gating::LazyDialog<CountedForm, DialogWindow> {
public:
  Window(int& made, bool& toBack)
      : LazyDialog([&made] { return std::make_unique<CountedForm>(made); }, toBack) {}
};

void DeliverDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(LazyForm, MadeAtFirstReferenceDestroyedAtCloseAndUnload) {
  int made = 0;
  bool toBack = false;
  Window w(made, toBack);
  EXPECT_FALSE(w.Visible()); // asking does not load
  EXPECT_EQ(made, 0);
  w.Show();
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(w.Visible());
  QPointer<CountedForm> first = w.Loaded();
  w.BringToFront();
  EXPECT_EQ(made, 1);

  first->close();
  EXPECT_TRUE(toBack);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(w.Loaded(), nullptr);
  DeliverDeletes();
  EXPECT_TRUE(first.isNull());

  toBack = false;
  w.Show();
  EXPECT_EQ(made, 2);
  QPointer<CountedForm> second = w.Loaded();
  w.Unload();
  EXPECT_TRUE(toBack);
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(w.Loaded(), nullptr);
  DeliverDeletes();
  EXPECT_TRUE(second.isNull());

  // An unload of nothing loaded asks for nothing.
  toBack = false;
  w.Unload();
  EXPECT_FALSE(toBack);
}

TEST(LazyForm, AFormStillWaitingForItsDeletionGoesWithItsWindow) {
  int made = 0;
  bool toBack = false;
  QPointer<CountedForm> form;
  {
    Window w(made, toBack);
    w.Show();
    form = w.Loaded();
    w.Unload();
    EXPECT_FALSE(form.isNull());
  }
  EXPECT_TRUE(form.isNull());
}

} // namespace
