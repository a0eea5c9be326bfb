#pragma once
// A dialog window that writes what is done to it into one shared log ("Name.Show").
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

template <typename Interface> class FakeWindow : public Interface {
public:
  FakeWindow(Calls& log, std::string name) : log_(log), name_(std::move(name)) {}
  bool Visible() const override { return visible; }
  void Show() override {
    Log("Show");
    visible = true;
  }
  void BringToFront() override { Log("BringToFront"); }

  bool visible = false;

protected:
  void Log(const std::string& what) { log_.push_back(name_ + "." + what); }

private:
  Calls& log_;
  std::string name_;
};
