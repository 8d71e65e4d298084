/*
 * Offers the image types that the driver allows and the window has a name for, and puts the
 * selected one into effect. Initialize calls the change handler itself, so the first type takes
 * the same path as a user's choice. That path writes the type, shows or hides the tone page and
 * updates the status pane. The frame, preview and tone settings are reset only if the type differs
 * from the old one and the window is up.
 */
#include "pages/image_type_list.h"

#include <algorithm>

#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "morlet/driver_api.h"
#include "pages/page_ids.h"
#include "pages/page_main.h"
#include "tone/page_tone.h"
#include "win/module.h"

namespace {

struct ImageTypeName {
  uint32_t type;
  int name;
};

constexpr ImageTypeName kImageTypeNames[] = {
    {IMAGETYPE_BW, IDS_TYPE_BW},       {IMAGETYPE_GRAY4, IDS_TYPE_GRAY4},
    {IMAGETYPE_GRAY8, IDS_TYPE_GRAY8}, {IMAGETYPE_PALETTE, IDS_TYPE_PALETTE},
    {IMAGETYPE_COLOR, IDS_TYPE_COLOR}, {IMAGETYPE_TEXTENHANCED, IDS_TYPE_TEXT_ENHANCED},
};

}  // namespace

ui::ComboBox ImageTypeList::Box() const { return m_page.Item<ui::ComboBox>(IDC_IMAGE_TYPE); }

void ImageTypeList::Initialize() {
  FillImageTypeList();
  Box().Select(FirstChoice());
  OnImageTypeSelChange();
}

void ImageTypeList::FillImageTypeList() const {
  const bool memoryTransfer = m_dispatch.Read(ICAP_XFERMECH) == TWSX_MEMORY;
  const std::vector<uint32_t> pixelTypes = m_dispatch.ReadAllowedValues(ICAP_PIXELTYPE);
  for (const uint32_t type : m_dispatch.ReadAllowedValues(XCAP_IMAGETYPE)) {
    const auto row = std::ranges::find(kImageTypeNames, type, &ImageTypeName::type);
    // Skipping unnamed types first means that kImageTypes is indexed only with types from the
    // table above.
    if (row == std::end(kImageTypeNames)) continue;
    if (std::ranges::count(pixelTypes, kImageTypes[row->type].pixelType) == 0) continue;
    if (type == IMAGETYPE_GRAY4 && memoryTransfer) continue;
    Box().Add(win::LoadText(row->name), type);
  }
}

// The application's choice, or else the richest type.
int ImageTypeList::FirstChoice() const {
  int index = ui::kNoItem;
  if (m_dispatch.HasChanged(XCAP_IMAGETYPE)) index = Box().FindValue(m_dispatch.ReadBackCapability(XCAP_IMAGETYPE));
  // Colour is tried before 8-bit gray, and a choice already found is kept. If neither is listed,
  // the first entry is taken.
  for (const uint32_t type : {IMAGETYPE_COLOR, IMAGETYPE_GRAY8}) {
    if (index == ui::kNoItem) index = Box().FindValue(type);
  }
  return std::max(index, 0);
}

bool ImageTypeList::OnCommand(int id, int code) {
  if (id != IDC_IMAGE_TYPE || code != CBN_SELCHANGE) return false;
  OnImageTypeSelChange();
  return true;
}

void ImageTypeList::OnImageTypeSelChange() {
  if (Box().Selection() == ui::kNoItem) return;
  // Read before the write below, since the comparison at the end needs the type that was in force
  // until now.
  const uint32_t oldType = m_dispatch.Read(XCAP_IMAGETYPE);
  const uint32_t type = Box().ValueAt(Box().Selection());
  m_dispatch.Write(XCAP_IMAGETYPE, type);
  if (IsPickTool(m_dispatch.tool)) m_dispatch.Frame().SetToolState(TOOL_CROP);

  ShowTonePage(!IsBilevel(type));
  ShowStatus();

  if (type != oldType && m_dispatch.IsWindowUp()) {
    m_dispatch.MainPage().ResetFrameToPage();
    m_dispatch.View().ClearPreview();
    m_dispatch.TonePage().ResetToneSettings();
  }
}

void ImageTypeList::ShowTonePage(bool show) const {
  if (show) {
    m_dispatch.Sheet().ShowTonePage();
    m_dispatch.TonePage().ReapplyToneMode();
  } else {
    m_dispatch.Sheet().HideTonePage();
  }
}

void ImageTypeList::ShowStatus() const { m_dispatch.Frame().SetPaneText(ID_PANE_IMAGE_TYPE, Box().Text()); }
