// Asks the driver for the image's size and draws it.
#include "frame/image_size.h"

#include "frame/frame_ids.h"
#include "pages/page_ids.h"
#include "ui/drawing.h"
#include "win/module.h"

namespace {

// Two driver queries make an ImageSize, which the frame keeps and draws again on every idle pass,
// with the last answer standing in while a scan keeps it from asking. DrawOver paints the text
// straight over what a control has drawn itself. The control knows nothing of it, so its own next
// repaint removes the text until the following draw.
constexpr std::uint32_t kKilobyte = 1024;
constexpr COLORREF kTooLargeColour = RGB(255, 0, 0);
constexpr int kPaneBorder = 2;
constexpr POINT kPaneTextOffset = {3, 2};

void DrawOver(ui::WindowRef window, const RECT& area, POINT anchor, UINT alignment, const ImageSize& size) {
  if (!IsWindowVisible(window.Handle())) return;
  // A repaint that is still due would wipe the text out.
  window.Update();
  // Half a kilobyte is added so that the division rounds to the nearest: 1536 bytes give 2048 /
  // 1024 = 2, and 1535 give 2047 / 1024 = 1.
  const std::string text = std::to_string((size.bytes + kKilobyte / 2) / kKilobyte) + win::LoadText(IDS_KILOBYTES);
  const win::WindowDc screen(window.Handle());
  // Put together off the screen, because it is drawn again several times a second.
  const win::Bitmap bitmap(CreateCompatibleBitmap(screen, ui::Width(area), ui::Height(area)));
  const ui::BitmapDc dc(screen, bitmap.Get());
  const win::Selection font(dc, window.Font());
  // The bitmap is only as large as the area, so the origin is moved and the window's coordinates
  // serve for both.
  SetWindowOrgEx(dc, area.left, area.top, nullptr);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, size.fitsDevice ? GetSysColor(COLOR_BTNTEXT) : kTooLargeColour);
  SetTextAlign(dc, alignment);
  ExtTextOutA(dc, anchor.x, anchor.y, ETO_OPAQUE, &area, text.c_str(), text.size(), nullptr);
  BitBlt(screen, area.left, area.top, ui::Width(area), ui::Height(area), dc, area.left, area.top, SRCCOPY);
}

}  // namespace

ImageSize AskImageSize(const CDwelDispatch& dispatch) {
  return {dispatch.AskDevice(DRVCTL_GETIMAGEBYTES), dispatch.AskDevice(DRVCTL_CHECKDEVICEMEMORY) != 0};
}

void DrawImageSizePane(const ImageSize& size, const ui::StatusBar& statusBar, ui::WindowRef mainPage) {
  const RECT pane = statusBar.IndicatorRect(ID_PANE_IMAGE_SIZE);
  DrawOver(statusBar, ui::Inflated(pane, -kPaneBorder, -kPaneBorder),
           {pane.left + kPaneTextOffset.x, pane.top + kPaneTextOffset.y}, TA_LEFT, size);

  const ui::WindowRef field = mainPage.Item(IDC_MEMORY_REQUIRED);
  DrawOver(field, field.ClientRect(), {field.ClientRect().right, 0}, TA_RIGHT, size);
}
