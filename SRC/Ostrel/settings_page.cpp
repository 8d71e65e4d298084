// What the page's controls show, when each is enabled, and what each writes to the driver.
#include "settings_page.h"

#include <string>

#include "morlet/model_traits.h"
#include "spool_folder_list.h"
#include "win/gdi.h"
#include "win/module.h"

namespace {

// Copies the driver's settings into the controls of one page and sends each change of a control
// back to the driver. InitDevicePage prepares the slider and the folder list and shows the current
// values; after that OnDeviceDlgCommand and OnThresholdMoved carry the user's changes, mostly
// through the Set functions, which keep control and driver in step. PaintDevicePage settles again
// which feeder and image controls are enabled, from what the driver answers at that moment. A
// change that bears on the scan order must therefore reach the driver before
// InvalidateOrderPicture asks for a paint.
constexpr int kMaxThreshold = 255;
constexpr int kDefaultThreshold = 128;
constexpr int kThresholdStep = 32;
constexpr int kAcceleratorCode = 1;

// The slider runs against the threshold, except that the middle is the default on both scales.
constexpr int MirrorThreshold(int value) { return value == kDefaultThreshold ? value : kMaxThreshold - value; }

ui::Trackbar ThresholdSlider(const DevicePage& page) { return page.dialog.Item<ui::Trackbar>(IDC_THRESHOLD); }

const ModelTraits& ModelOf(const DevicePage& page) { return TraitsOfModel(AskDriver(page.scanner, DRVCTL_GETMODEL)); }

bool OffersPageByPage(const DevicePage& page) { return !ModelOf(page).alwaysContinuous; }

std::string FeederName(uint32_t feeder) {
  if (feeder == FEEDER_RDF) return win::LoadText(IDS_FEEDER_RDF);
  // Any type other than the two known ones is shown as no feeder.
  return win::LoadText(feeder == FEEDER_ADF ? IDS_FEEDER_ADF : IDS_FEEDER_NONE);
}

void EnableThreshold(const DevicePage& page, bool enable) {
  page.Enable({IDC_THRESHOLD_LABEL, IDC_THRESHOLD, IDC_THRESHOLD_LOW, IDC_THRESHOLD_MIDDLE, IDC_THRESHOLD_HIGH},
              enable);
}

void EnableScanOrder(const DevicePage& page, bool enable) {
  page.Enable({IDC_ORDER_LABEL, IDC_ASCENDING, IDC_DESCENDING, IDC_ORDER_PICTURE}, enable);
}

void EnableSpoolFolder(const DevicePage& page, bool enable) {
  page.Enable({IDC_SPOOL_LABEL, IDC_SPOOL_FOLDERS, IDC_BROWSE}, enable);
}

void ShowScanOrder(const DevicePage& page, bool descending) {
  page.Check(IDC_ASCENDING, !descending);
  page.Check(IDC_DESCENDING, descending);
}

// Paints on the dialog's surface at the top left corner of the picture control, so the rectangle
// has to be in the dialog's coordinates. LoadIconA returns a shared icon, which must not be
// destroyed.
void DrawScanOrderIcon(const DevicePage& page, HDC dc, bool descending) {
  const RECT place = page.dialog.Item(IDC_ORDER_PICTURE).RectInParent();
  const int icon = descending ? IDI_DESCENDING : IDI_ASCENDING;
  DrawIcon(dc, place.left, place.top, LoadIconA(win::ThisModule(), MAKEINTRESOURCEA(icon)));
}

// The paint that follows takes order and spooling from the driver, not from the controls, so
// callers write their change first.
void InvalidateOrderPicture(const DevicePage& page) {
  page.dialog.Invalidate(page.dialog.Item(IDC_ORDER_AREA).RectInParent());
  page.dialog.Update();
}

void SetAutoExposure(const DevicePage& page, bool on) {
  page.Check(IDC_AUTO_EXPOSURE, on);
  EnableThreshold(page, !on);
  page.Write(ICAP_AUTOBRIGHT, on);
}

// The driver gets the threshold itself and the slider its mirror image: 200 puts the slider at 55,
// while 128 leaves it at 128.
void SetThreshold(const DevicePage& page, int threshold) {
  page.Write(ICAP_THRESHOLD, threshold);
  ThresholdSlider(page).SetPosition(MirrorThreshold(threshold));
}

void SetScanOrder(const DevicePage& page, bool descending) {
  ShowScanOrder(page, descending);
  page.Write(XCAP_SCANORDER, descending ? SCANORDER_DESCENDING : SCANORDER_ASCENDING);
}

void SetHalftone(const DevicePage& page, bool on) {
  page.Check(IDC_HALFTONE, on);
  page.Write(XCAP_HALFTONE, on);
}

void SetSpooling(const DevicePage& page, bool on) {
  page.Check(IDC_SPOOLING, on);
  EnableSpoolFolder(page, on);
  // The list can still be empty here if the driver named no folder when the page opened.
  if (on) FillSpoolFoldersIfEmpty(page);
  page.Write(XCAP_SPOOLING, on);
}

void SetPageByPage(const DevicePage& page, bool on) {
  page.Check(IDC_PAGE_BY_PAGE, on);
  // The driver holds the opposite setting, so switching page by page on writes 0.
  page.Write(XCAP_CONTINUOUSSCAN, !on);
}

void RestoreDefaults(const DevicePage& page) {
  SetAutoExposure(page, true);
  // Auto exposure has just disabled the slider, but the threshold is reset all the same, so that
  // 128 is in force once auto exposure is switched off.
  SetThreshold(page, kDefaultThreshold);
  SetSpooling(page, false);
  SetScanOrder(page, ModelOf(page).feedsLastSideFirst);
  SetHalftone(page, false);
  SetPageByPage(page, false);
  InvalidateOrderPicture(page);
}

// A click has given the box the focus and toggled it already; a command from elsewhere has done neither.
bool CommandedState(const DevicePage& page, int id) {
  const auto box = page.dialog.Item<ui::Button>(id);
  if (box.HasFocus()) return box.IsChecked();
  box.Focus();
  return !box.IsChecked();
}

// Only a recirculating feeder can give the pages in either order by itself. With any other the driver must spool a
// known number of them.
void EnableFeederControls(const DevicePage& page, uint32_t feeder) {
  const bool spooling = page.Read(XCAP_SPOOLING) != 0;
  const bool recirculating = ModelOf(page).FeedsFromEitherEnd(feeder);
  // Without a recirculating feeder, spooling with a count of 10 pages enables the order, while
  // spooling with kAllPages does not.
  EnableScanOrder(page, recirculating || (spooling && page.Read(XCAP_PAGECOUNT) != kAllPages));
  EnableSpoolFolder(page, spooling);
  page.Enable({IDC_PAGE_BY_PAGE}, recirculating && OffersPageByPage(page));
  if (recirculating || spooling) page.Enable({IDC_SPOOLING}, true);
}

void DisableFeederControls(const DevicePage& page) {
  EnableScanOrder(page, false);
  EnableSpoolFolder(page, false);
  page.Enable({IDC_PAGE_BY_PAGE, IDC_SPOOLING}, false);
}

}  // namespace

// Saves nothing: what the page opens on may be an application's choice, and the driver saves each change of the user's
// as it is made.
void InitDevicePage(const DevicePage& page) {
  page.dialog.Item(IDC_SCSI_ID).SetText(std::to_string(AskDriver(page.scanner, DRVCTL_GETSCSIID)));
  page.dialog.Item(IDC_FEEDER_TYPE).SetText(FeederName(AskDriver(page.scanner, DRVCTL_GETFEEDERTYPE)));

  SetAutoExposure(page, page.Read(ICAP_AUTOBRIGHT) != 0);
  const ui::Trackbar slider = ThresholdSlider(page);
  // The range has to precede the position. A trackbar starts with 0 to 100 and cuts a position to
  // its range, so a slider value of 200 would end up at 100.
  slider.SetRange(0, kMaxThreshold);
  slider.SetTickFrequency(kThresholdStep);
  slider.SetPageSize(kThresholdStep);
  SetThreshold(page, page.Read(ICAP_THRESHOLD));

  // Only the check mark is set here. The folder controls are enabled or disabled at the next
  // paint.
  page.Check(IDC_SPOOLING, page.Read(XCAP_SPOOLING) != 0);
  ShowSpoolFolders(page);
  SetScanOrder(page, page.Read(XCAP_SCANORDER) != SCANORDER_ASCENDING);
  const bool pageByPage = OffersPageByPage(page);
  // A model that always scans continuously gets an empty, disabled box, whatever the driver's
  // setting is.
  page.Check(IDC_PAGE_BY_PAGE, pageByPage && page.Read(XCAP_CONTINUOUSSCAN) == 0);
  page.Enable({IDC_PAGE_BY_PAGE}, pageByPage);
  SetHalftone(page, page.Read(XCAP_HALFTONE) != 0);

  InvalidateOrderPicture(page);
}

void PaintDevicePage(const DevicePage& page) {
  const win::PaintDc dc(page.dialog.Handle());
  const uint32_t feeder = AskDriver(page.scanner, DRVCTL_GETFEEDERTYPE);
  // A feeder that is absent or switched off leaves the order undrawn and its controls disabled.
  if (feeder != FEEDER_NONE && page.Read(CAP_AUTOFEED) != 0) {
    const bool descending = page.Read(XCAP_SCANORDER) != SCANORDER_ASCENDING;
    ShowScanOrder(page, descending);
    EnableFeederControls(page, feeder);
    DrawScanOrderIcon(page, dc, descending);
  } else {
    DisableFeederControls(page);
  }

  // At a bit depth of 8 the halftone, auto exposure and threshold controls are all disabled. At 1
  // the first two are enabled, and the threshold only if auto exposure is off.
  const bool blackAndWhite = page.Read(ICAP_BITDEPTH) == 1;
  page.Enable({IDC_HALFTONE, IDC_AUTO_EXPOSURE}, blackAndWhite);
  EnableThreshold(page, blackAndWhite && page.Read(ICAP_AUTOBRIGHT) == 0);
  ThresholdSlider(page).SetRange(0, kMaxThreshold);
}

void OnThresholdMoved(const DevicePage& page) {
  // A slider at 55 writes 200. SetThreshold is not used, because the slider already stands where
  // the user put it.
  page.Write(ICAP_THRESHOLD, MirrorThreshold(ThresholdSlider(page).Position()));
}

void OnDeviceDlgCommand(const DevicePage& page, int id, int code) {
  // The folder list also reports losing the focus, and must not take it back for that.
  static_assert(CBN_SELCHANGE == kAcceleratorCode);
  // BN_CLICKED is 0, and an accelerator and a new selection in the list both arrive as 1, so this
  // lets all three through. CBN_KILLFOCUS is 4 and stops here.
  if (code != BN_CLICKED && code != kAcceleratorCode) return;

  const ui::WindowRef control = page.dialog.Item(id);
  switch (id) {
    case IDC_AUTO_EXPOSURE:
      return SetAutoExposure(page, CommandedState(page, id));
    case IDC_HALFTONE:
      return SetHalftone(page, CommandedState(page, id));
    case IDC_PAGE_BY_PAGE:
      return SetPageByPage(page, CommandedState(page, id));
    case IDC_SPOOLING:
      SetSpooling(page, CommandedState(page, id));
      // Whether the order can be chosen may depend on spooling, so the paint has
      // EnableFeederControls decide again.
      return InvalidateOrderPicture(page);
    case IDC_ASCENDING:
    case IDC_DESCENDING:
      SetScanOrder(page, id == IDC_DESCENDING);
      control.Focus();
      return InvalidateOrderPicture(page);
    case IDC_THRESHOLD:
      return control.Focus();
    case IDC_SPOOL_FOLDERS:
      control.Focus();
      // An accelerator for the list carries the same code, so it too sends the selected folder to
      // the driver.
      if (code == CBN_SELCHANGE) UseSelectedSpoolFolder(page);
      return;
    case IDC_BROWSE:
      control.Focus();
      BrowseForSpoolFolder(page);
      return control.Focus();
    case IDC_RESTORE_DEFAULTS:
      control.Focus();
      return RestoreDefaults(page);
  }
}
