// A modal loop lets the host run under our own call stack, and the host may then close the windows and free the
// library. Every way into the library's window code therefore opens a CallScope, and what the stack still needs is
// handed to KeepUntilUnwound. For the windows' thread only.
#pragma once

#include <memory>

namespace ui {

class CallScope {
 public:
  CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
  ~CallScope();
};

// Keeps the object and this library's code alive until the outermost CallScope has closed. With none open, the object
// goes at once.
void KeepUntilUnwound(std::shared_ptr<void> object);

}  // namespace ui
