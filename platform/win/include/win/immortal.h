// A global whose destructor never runs.
//
// A host may exit with a source still open. By the time libraries are detached its other threads are gone and the
// loader lock is held, so that closing anything then would hang it.
#pragma once

namespace win {

template <typename T>
union Immortal {
  constexpr Immortal() : value() {}
  ~Immortal() {}

  T value;
};

}  // namespace win
