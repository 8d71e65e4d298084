// The two routines by which a window could offer Auto Tone. Ours calls neither.
#include "tone/page_tone.h"

void CPageTone::SwitchAutoTone(bool on) {
  m_tone.autoTone = on;
  if (!Exists()) return;
  if (on) {
    SetToneMode(IDC_MODE_AUTO);
  } else if (Item<ui::Button>(IDC_MODE_AUTO).IsChecked()) {
    SetToneMode(IDC_MODE_BRIGHTNESS);
  }
}

void CPageTone::OfferAutoTone() {
  if (!m_display.Exists()) return;
  const bool available = ImageType() == IMAGETYPE_COLOR && m_tone.HasPreview();
  if (available) {
    m_bitmaps.Remove(Item(IDC_AUTO_STAND_IN));
  } else {
    m_bitmaps.Set(Item(IDC_AUTO_STAND_IN), IDB_AUTO_UNAVAILABLE);
  }
  Item(IDC_MODE_AUTO).Show(available);
}
