// The settings page and the scanner behind it. The page keeps no setting: each is read from the driver when it is
// shown and written to the driver as it changes, and the driver reports its own errors.
#pragma once

#include <initializer_list>

#include "brannock/scanner_interface.h"
#include "morlet/driver_api.h"
#include "ostrel_ids.h"
#include "ui/controls.h"

// Every setting of the page is a word of the driver's; a capability that holds another item does not compile.
struct DevicePage {
  unsigned long Read(CapId<CapItem::Word> capability) const {
    unsigned long value = 0;
    scanner.GetCapabilityValue(capability, &value);
    return value;
  }
  void Write(CapId<CapItem::Word> capability, unsigned long value) const { scanner.SetCapability(capability, value); }

  void Check(int id, bool checked) const { dialog.Item<ui::Button>(id).SetChecked(checked); }
  void Enable(std::initializer_list<int> ids, bool enable) const {
    for (const int id : ids) dialog.Item(id).Enable(enable);
  }

  ui::WindowRef dialog;
  ScannerInterface& scanner;
};

void InitDevicePage(const DevicePage& page);

// The other pages change the feeder and the image type without telling this one, so it looks again at every paint.
void PaintDevicePage(const DevicePage& page);

void OnDeviceDlgCommand(const DevicePage& page, int id, int code);
void OnThresholdMoved(const DevicePage& page);
