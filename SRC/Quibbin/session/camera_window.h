// The window that the maker's cameras keep up while their source is open. It comes from a library that ships with
// them; without that library there is simply no window.
#pragma once

#include "win/handles.h"

class CameraWindow {
 public:
  // The source is unloaded even after an MSG_CLOSEDS that it refused, and the window must not outlive its code.
  ~CameraWindow() { Close(); }

  void Open() {
    win::Library library = win::Library::Load("dravik.dll");
    const auto create = library.Find<void()>("CreateULeadWindow");
    if (!create) return;
    m_library = std::move(library);
    create();
  }

  void Close() {
    if (const auto destroy = m_library.Find<void()>("DestroyULeadWindow")) destroy();
    m_library.Reset();
  }

 private:
  win::Library m_library;
};
