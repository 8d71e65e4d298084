// Asks the driver for the image's size and draws it.
#include "frame/image_size.h"

#include "frame/frame_ids.h"
#include "pages/page_ids.h"
#include "pages/page_main.h"
#include "ui/drawing.h"
#include "win/module.h"

namespace {

constexpr std::uint32_t kKilobyte = 1024;
constexpr COLORREF kTooLargeColour = RGB(255, 0, 0);
constexpr int kPaneBorder = 2;
constexpr POINT kPaneTextOffset = {3, 2};

void DrawOver(ui::WindowRef window, const RECT& area, POINT anchor, UINT alignment, const ImageSize& size) {
  if (!IsWindowVisible(window.Handle())) return;
  // A repaint that is still due would wipe the text out.
  window.Update();
  const std::string text = std::to_string((size.bytes + kKilobyte / 2) / kKilobyte) + win::LoadText(IDS_KILOBYTES);
  const win::WindowDc dc(window.Handle());
  const win::Selection font(dc, window.Font());
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, size.fitsDevice ? GetSysColor(COLOR_BTNTEXT) : kTooLargeColour);
  SetTextAlign(dc, alignment);
  ExtTextOutA(dc, anchor.x, anchor.y, ETO_OPAQUE | ETO_CLIPPED, &area, text.c_str(), text.size(), nullptr);
}

}  // namespace

ImageSize AskImageSize(const CDwelDispatch& dispatch) {
  const std::uint32_t bytes = dispatch.AskDevice(DRVCTL_GETIMAGEBYTES);
  const Resolution chosen = dispatch.MainPage().ChosenResolution();
  const std::uint64_t chosenDots = chosen.x * chosen.y;
  const std::uint32_t currentDots = dispatch.Read(ICAP_XRESOLUTION) * dispatch.Read(ICAP_YRESOLUTION);
  if (currentDots == chosenDots || currentDots == 0) return {bytes, dispatch.AskDevice(DRVCTL_CHECKDEVICEMEMORY) != 0};

  // After a preview the driver answers for the preview's resolution, not for the scan's.
  const auto scaled = static_cast<std::uint32_t>(bytes * chosenDots / currentDots);
  return {scaled, scaled <= dispatch.AskDevice(DRVCTL_GETDEVICEMEMORY)};
}

void DrawImageSizePane(const ImageSize& size, const ui::StatusBar& statusBar, ui::WindowRef mainPage) {
  const RECT pane = statusBar.IndicatorRect(ID_PANE_IMAGE_SIZE);
  DrawOver(statusBar, ui::Inflated(pane, -kPaneBorder, -kPaneBorder),
           {pane.left + kPaneTextOffset.x, pane.top + kPaneTextOffset.y}, TA_LEFT, size);

  const ui::WindowRef field = mainPage.Item(IDC_MEMORY_REQUIRED);
  DrawOver(field, field.ClientRect(), {field.ClientRect().right, 0}, TA_RIGHT, size);
}
