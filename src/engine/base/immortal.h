#pragma once

namespace wolf {

// The one T of the process, made on first use and never destroyed, so that it is still there for the
// destructors of other statics. T is normally a struct private to one source file.
template <class T>
T& Immortal() {
  static T& instance = *new T();
  return instance;
}

}  // namespace wolf
