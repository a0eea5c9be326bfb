#pragma once
// Control names (QLatin1String constants) in the tests' messages and traces.
#include <QLatin1String>
#include <QString>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, QLatin1String name) {
  return os.write(name.data(), name.size());
}
inline std::ostream& operator<<(std::ostream& os, const QString& name) {
  return os << name.toStdString();
}
