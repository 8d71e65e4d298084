// UI_Entry, through which the manager drives the scanning window, and the application object behind it.
//
// The scan threads call in too. One lock keeps the frame from going away under them; they do no more with it than store
// a value and post a message, so nobody ever waits long for that lock.
#include <exception>
#include <memory>

#include "frame/main_frame.h"
#include "tarrock/ui_entry.h"
#include "ui/call_scope.h"
#include "win/memory.h"
#include "win/sync.h"

namespace {

void IopNotifyProc(unsigned long code, unsigned long parameter);

class CDwelApp {
 public:
  int Attach(Iop_Manager* manager);
  int Create(HWND owner);
  int Close();
  int GetMainWindow(HWND* window) const;
  int PreTranslate(MSG* message) const;

  // Runs the action on the frame, when there is one, from any thread.
  template <class Action>
  int WithFrame(Action action) {
    {
      const win::Guard guard(m_lock);
      if (!m_frame) return UI_OK;
      if (!m_frame->IsOwnThread()) {
        action(*m_frame);
        return UI_OK;
      }
    }
    const ui::CallScope scope;
    action(*m_frame);
    return UI_OK;
  }

 private:
  std::unique_ptr<CMainFrame> SwapFrame(std::unique_ptr<CMainFrame> frame);

  win::Lock m_lock;
  Iop_Manager* m_manager = nullptr;
  std::unique_ptr<CMainFrame> m_frame;
};

CDwelApp g_app;

void IopNotifyProc(unsigned long code, unsigned long parameter) {
  g_app.WithFrame([=](CMainFrame& frame) { frame.OnManagerNotice(LOWORD(code), parameter); });
}

int CDwelApp::Attach(Iop_Manager* manager) {
  if (!win::IsReadable(manager, sizeof *manager)) return UI_BADPOINTER;
  m_manager = manager;
  manager->Register(IopNotifyProc);
  return UI_OK;
}

// A frame that could not open goes at once, so that the next create can make one and a close finds none to close.
int CDwelApp::Create(HWND owner) {
  if (!m_manager || m_frame) return UI_FAILED;
  const ui::CallScope scope;
  SwapFrame(std::make_unique<CMainFrame>(*m_manager));
  if (m_frame->Open(owner)) return UI_OK;
  SwapFrame(nullptr);
  return UI_FAILED;
}

// The manager is let go of even when there is no frame to close, as after a failed create: it must not call a library
// that is about to be freed.
int CDwelApp::Close() {
  std::unique_ptr<CMainFrame> frame = SwapFrame(nullptr);
  if (Iop_Manager* const manager = std::exchange(m_manager, nullptr)) manager->Unregister(IopNotifyProc);
  if (!frame) return UI_FAILED;
  frame->Close();
  ui::KeepUntilUnwound(std::move(frame));
  return UI_OK;
}

int CDwelApp::GetMainWindow(HWND* window) const {
  if (!win::IsWritable(window, sizeof *window)) return UI_BADPOINTER;
  *window = m_frame ? m_frame->Handle() : nullptr;
  return UI_OK;
}

int CDwelApp::PreTranslate(MSG* message) const {
  if (!m_frame || !message) return FALSE;
  const ui::CallScope scope;
  return m_frame->OfferMessage(*message);
}

std::unique_ptr<CMainFrame> CDwelApp::SwapFrame(std::unique_ptr<CMainFrame> frame) {
  const win::Guard guard(m_lock);
  return std::exchange(m_frame, std::move(frame));
}

int Answer(int message, int wParam, void* lParam) {
  switch (message) {
    case UI_NOP:
      return UI_OK;
    case UI_ATTACH:
      return g_app.Attach(static_cast<Iop_Manager*>(lParam));
    case UI_CREATE:
      return g_app.Create(static_cast<HWND>(lParam));
    case UI_CLOSE:
      return g_app.Close();
    case UI_GETHWND:
      return g_app.GetMainWindow(static_cast<HWND*>(lParam));
    case UI_SETIMAGE:
      return g_app.WithFrame(
          [=](CMainFrame& frame) { frame.View().Preview().SetPreviewImage(static_cast<BITMAPINFOHEADER*>(lParam)); });
    case UI_BUSY:
      return g_app.WithFrame([=](CMainFrame& frame) { frame.SetBusyState(wParam != 0); });
    case UI_PRETRANSLATE:
      return g_app.PreTranslate(static_cast<MSG*>(lParam));
    default:
      return UI_NOTHANDLED;
  }
}

}  // namespace

extern "C" __declspec(dllexport) int UI_Entry(int message, int wParam, void* lParam) {
  try {
    return Answer(message, wParam, lParam);
  } catch (const std::exception&) {
    return UI_FAILED;
  }
}
