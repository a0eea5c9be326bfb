#pragma once
// What every feature of the monitor plugs into: the state, the core, the screen's controls,
// the configuration store, the platform services and the dialog slots. Each feature library
// has one installer, Install(MonitorParts&), that builds what it provides, keeps it here and
// registers it; the program calls the installers from one list.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class Clock;
class ConfigStore;
class Dialogs;
class Form3;
class MonitorCore;
class Printer;
class SerialPort;
class Sound;
class TimerFactory;
struct DialogSlots;
struct MonitorState;

class MonitorParts {
public:
  struct Platform {
    const Clock& Time;
    Sound& Sounds;
    SerialPort& Port;
    Dialogs& Boxes;
    TimerFactory& Timers;
    Printer& Print;
  };

  MonitorParts(MonitorState& state, MonitorCore& core, Form3& screen, ConfigStore& config,
               const Platform& platform, DialogSlots& dialogs)
      : State(state), Core(core), Screen(screen), Config(config), Time(platform.Time),
        Sounds(platform.Sounds), Port(platform.Port), Boxes(platform.Boxes),
        Timers(platform.Timers), Print(platform.Print), Windows(dialogs) {}
  // What was kept goes in the reverse order of its making.
  ~MonitorParts() {
    while (!kept_.empty())
      kept_.pop_back();
  }
  MonitorParts(const MonitorParts&) = delete;
  MonitorParts& operator=(const MonitorParts&) = delete;

  // Makes a part that lives as long as the program.
  template <typename T, typename... Args> T& Keep(Args&&... args) {
    auto part = std::make_shared<T>(std::forward<Args>(args)...);
    T& made = *part;
    kept_.push_back({std::type_index(typeid(T)), std::move(part)});
    return made;
  }
  // The part of type T an installer kept; throws when none was.
  template <typename T> T& Get() const {
    for (const Kept& k : kept_)
      if (k.Type == std::type_index(typeid(T))) return *static_cast<T*>(k.Part.get());
    throw std::logic_error(std::string("no installed part ") + typeid(T).name());
  }

  MonitorState& State;
  MonitorCore& Core;
  Form3& Screen; // the screen's controls
  ConfigStore& Config;
  const Clock& Time;
  Sound& Sounds;
  SerialPort& Port;
  Dialogs& Boxes;
  TimerFactory& Timers;
  Printer& Print;
  DialogSlots& Windows; // the dialogs the screen opens

private:
  struct Kept {
    std::type_index Type;
    std::shared_ptr<void> Part;
  };
  std::vector<Kept> kept_;
};
