// The toolbar's buttons and its place in the frame. The control wraps its buttons to whatever width it is given, so
// one width describes each of its shapes: a row, a column, or the block that the user made of it afloat.
#include "ui/tool_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/drawing.h"
#include "ui/resources.h"

namespace ui {
namespace {

constexpr int kImageSize = 16;
constexpr int kAmpleWidth = 4096;
constexpr int kBorder = 3;
constexpr int kGripperRoom = 9;
constexpr int kGripperThickness = 3;

BYTE StyleOf(ToolButton::Kind kind) {
  switch (kind) {
    case ToolButton::Kind::Check:
      return TBSTYLE_CHECK;
    case ToolButton::Kind::Radio:
      return TBSTYLE_CHECKGROUP;
    case ToolButton::Kind::Separator:
      return TBSTYLE_SEP;
    default:
      return TBSTYLE_BUTTON;
  }
}

}  // namespace

ToolBar::ToolBar(std::function<void()> relayout) : m_relayout(std::move(relayout)) {}

// The control goes before the images that it uses.
ToolBar::~ToolBar() { Destroy(); }

bool ToolBar::CreateIn(WindowRef frame, int id, int bitmapId, std::span<const ToolButton> buttons,
                       const std::string& title) {
  m_frame = frame;
  m_bitmapId = bitmapId;
  const OwnClass hostClass = {.name = "LumetraToolHost",
                              .style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                              .cursor = LoadCursor(nullptr, IDC_ARROW),
                              .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
  const bool created = m_strip.Create(hostClass, {.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, .parent = frame}) &&
                       m_palette.Create(hostClass, {.name = title,
                                                    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                                    .exStyle = WS_EX_TOOLWINDOW,
                                                    .parent = frame}) &&
                       Create({.className = TOOLBARCLASSNAMEA,
                               .name = title,
                               .style = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE |
                                        CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                               .parent = m_strip,
                               .id = id});
  if (!created) return false;

  Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  Send(TB_SETPARENT, reinterpret_cast<WPARAM>(frame.Handle()));
  Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(kImageSize, kImageSize));
  AddButtons(buttons);
  m_rowSize = WrapTo(kAmpleWidth);
  m_floatingWidth = m_rowSize.cx;
  return true;
}

void ToolBar::AddButtons(std::span<const ToolButton> buttons) {
  std::vector<TBBUTTON> descriptions;
  for (const ToolButton& button : buttons) {
    TBBUTTON& description = descriptions.emplace_back();
    description.idCommand = button.command;
    description.fsState = TBSTATE_ENABLED;
    description.fsStyle = StyleOf(button.kind);
    description.iString = -1;
    if (button.kind == ToolButton::Kind::Separator) continue;
    description.iBitmap = m_commands.size();
    m_commands.push_back(button.command);
  }
  ReloadBitmap();
  Send(TB_ADDBUTTONSA, descriptions.size(), descriptions.data());
}

void ToolBar::ReloadBitmap() {
  ImageList images(ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, m_commands.size(), 0));
  ImageList_AddMasked(images.Get(), LoadSysColorBitmap(m_bitmapId).Get(), GetSysColor(COLOR_BTNFACE));
  Send(TB_SETIMAGELIST, 0, images.Get());
  m_images = std::move(images);
}

void ToolBar::CheckButton(int command, bool checked) const { Send(TB_CHECKBUTTON, command, checked); }

void ToolBar::EnableButton(int command, bool enabled) const { Send(TB_ENABLEBUTTON, command, enabled); }

void ToolBar::ShowBar(bool show) {
  m_shown = show;
  Show(show);
  m_strip.Show(show && !m_floating);
  m_palette.Show(show && m_floating);
  m_relayout();
}

SIZE ToolBar::WrapTo(int width) const {
  const SIZE least = {LOWORD(Send(TB_GETBUTTONSIZE)), HIWORD(Send(TB_GETBUTTONSIZE))};
  Resize({std::max<LONG>(width, least.cx), least.cy});
  Send(TB_AUTOSIZE);
  SIZE size = least;
  for (const int command : m_commands) {
    RECT button = {};
    Send(TB_GETRECT, command, &button);
    size = {std::max(size.cx, button.right), std::max(size.cy, button.bottom)};
  }
  Resize({std::max<LONG>(width, size.cx), size.cy});
  return size;
}

RECT ToolBar::Dock(const RECT& area) {
  m_dockArea = area;
  if (m_floating || !m_shown) return area;

  const SIZE size = WrapTo(IsUpright() ? 0 : m_rowSize.cx + kBorder);
  MoveTo(IsUpright() ? POINT{kBorder, kGripperRoom} : POINT{kGripperRoom, kBorder});
  const int thickness = (IsUpright() ? size.cx : size.cy) + 2 * kBorder;
  const RECT strip = StripOf(area, m_side, thickness);
  m_strip.Move(strip);
  RECT rest = {};
  SubtractRect(&rest, &area, &strip);
  return rest;
}

RECT ToolBar::StripOf(RECT area, Side side, int thickness) {
  if (side == Side::Top) area.bottom = area.top + thickness;
  if (side == Side::Bottom) area.top = area.bottom - thickness;
  if (side == Side::Left) area.right = area.left + thickness;
  if (side == Side::Right) area.left = area.right - thickness;
  return area;
}

void ToolBar::PaintStrip() const {
  const win::PaintDc dc(m_strip.Handle());
  RECT client = m_strip.ClientRect();
  DrawEdge(dc, &client, EDGE_ETCHED, IsUpright() ? BF_LEFT | BF_RIGHT : BF_TOP | BF_BOTTOM);
  RECT gripper = Inflated(client, -kBorder - 1, -kBorder - 1);
  if (IsUpright()) {
    gripper.bottom = gripper.top + kGripperThickness;
  } else {
    gripper.right = gripper.left + kGripperThickness;
  }
  DrawEdge(dc, &gripper, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace ui
