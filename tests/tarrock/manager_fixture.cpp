/*
 * Runs the manager against the simulated scanner while the test plays its client and its window.
 * Window messages and notices come in through two static entry points, which reach the living
 * fixture through one shared pointer, so one fixture at a time can be served. The handlers record
 * what arrives and keep the shown bitmap and a count of ended busy periods, on which a preview
 * waits. Enable has to succeed before capabilities are set; a scan then starts a page, collects
 * its strips and stops the scan again.
 */
#include "manager_fixture.h"

#include "win/dib.h"
#include "win/memory.h"

namespace {

ManagerFixture* current = nullptr;

}  // namespace

// The window library looks this up by its plain name in the test program, hence the export and the
// C linkage.
extern "C" __declspec(dllexport) int OnUiEntry(int message, int wParam, void* lParam) {
  return current->OnUiEntry(message, wParam, lParam);
}

ManagerFixture::ManagerFixture() {
  current = this;
  TestKey::Device().Remove("DriverUI");
  TestKey::Product("Preference").Set("TextEnhance", 0u);
}

ManagerFixture::~ManagerFixture() {
  // Closing sends window messages too, and a scripted answer would keep UI_CLOSE from reaching the
  // window. It happens in the body because the callbacks still need the members.
  uiAnswers.clear();
  manager.CloseIopManager();
}

int ManagerFixture::OnUiEntry(int message, int wParam, void* lParam) {
  // Checked before the bitmap is replaced below, so a bitmap freed while the window still holds it
  // is noticed at the next message.
  EXPECT_TRUE(!bitmap || win::IsReadable(bitmap, sizeof(BITMAPINFOHEADER))) << "The window holds a freed bitmap";
  uiMessages.Add(message);
  // A scripted answer returns early: the message is recorded, but window, bitmap and busy count
  // stay as they were.
  if (uiAnswers.contains(message)) return uiAnswers.at(message);

  if (message == UI_CREATE) {
    window.Reset(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  }
  if (message == UI_GETHWND) *static_cast<HWND*>(lParam) = window.Get();
  if (message == UI_BUSY && wParam == 0) ++busyEnds;
  if (message == UI_SETIMAGE || message == UI_CLOSE) bitmap = lParam;
  if (message == UI_SETIMAGE && lParam && onImage) onImage();
  if (message == UI_CLOSE) {
    // As the window library answers: without a window there is nothing to close.
    const bool hadWindow = window.Get() != nullptr;
    window.Reset();
    return hadWindow ? UI_OK : UI_FAILED;
  }
  return UI_OK;
}

void ManagerFixture::OnNotice(unsigned long code, unsigned long parameter) {
  if (code == IOPN_CURRENTCHANGED || code == IOPN_RANGECHANGED || code == IOPN_DEFAULTCHANGED) return;
  // The parameter is a pointer here; keeping the field it leads to lets notices be compared by
  // value.
  if (code == IOPN_SCANSTARTED) parameter = reinterpret_cast<IopScanStart*>(parameter)->paperPresent;
  current->notices.Add({code, parameter});
}

int ManagerFixture::TryOpen() { return manager.OpenIopManager("Lumetra", errorText); }

void ManagerFixture::Enable(bool withWindow) {
  if (TryOpen() != 0 || manager.Register(OnNotice) != 0 || manager.EnableIop(nullptr, withWindow) != 0) {
    throw std::runtime_error(std::string("the manager did not open: ") + errorText);
  }
  Set(CAP_INDICATORS, 0);
  Set(XCAP_PROGRESSDIALOG, 0);
  Set(XCAP_IMAGETYPE, IMAGETYPE_GRAY8);
  SetResolution(kDpi, kDpi);
}

void ManagerFixture::SetResolution(uint32_t x, uint32_t y) {
  Set(ICAP_XRESOLUTION, x);
  Set(ICAP_YRESOLUTION, y);
}

void ManagerFixture::Mark(sim::Area area) {
  const IopFrame frame{PixelsToMm(area.left, kDpi), PixelsToMm(area.top, kDpi),
                       PixelsToMm(area.left + area.width, kDpi), PixelsToMm(area.top + area.height, kDpi)};
  EXPECT_EQ(manager.SetCurrentCapability(ICAP_FRAMES, &frame), 0);
}

sim::Image ManagerFixture::Preview() {
  // Read before the start, since the preview may end before the wait begins.
  const int before = busyEnds;
  EXPECT_EQ(manager.Preview(), 0);
  EXPECT_TRUE(Eventually([&] { return busyEnds > before; }));
  return Shown();
}

sim::Image ManagerFixture::ReadPage(int stripLines) {
  S_IopImageInfo info;
  manager.GetImageInfo(&info);
  const int stride = win::RowBytes(info.width, info.bitsPerPixel);
  std::vector<char> page;
  // Success with 0 lines ends the page; an error leaves the loop and gives an empty image.
  for (int lines = 0; manager.GetLines(&lines) == 0;) {
    if (lines == 0) {
      EXPECT_EQ(page.size(), stride * info.length);
      return sim::Image::FromLines(page.data(), stride, info.width, page.size() / stride, info.bitsPerPixel);
    }
    lines = std::min(lines, stripLines);
    constexpr char kGuard = 0x5A;
    // Twice the size needed: for 10 lines of 308 bytes, bytes 3080 to 6159 must still hold the
    // guard afterwards.
    std::vector<char> strip(2 * lines * stride, kGuard);
    manager.SetLines(lines);
    if (manager.GetData(strip.data(), lines * stride) != lines) break;
    const auto end = strip.begin() + lines * stride;
    EXPECT_EQ(std::count(end, strip.end(), kGuard), lines * stride) << "Written past the buffer";
    page.insert(page.end(), strip.begin(), end);
  }
  return {};
}

sim::Image ManagerFixture::Scan(int stripLines) {
  EXPECT_EQ(manager.FinalScan(window.Get()), 0);
  EXPECT_EQ(manager.StartFinalScanThread(), 0);
  const sim::Image page = ReadPage(stripLines);
  EXPECT_EQ(manager.StopFinalScanThread(), 0);
  return page;
}
