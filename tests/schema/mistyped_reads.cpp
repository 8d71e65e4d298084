// Each case but the first names a capability with a type of value that the schema does not give it.
#include "capabilities/capability_store.h"
#include "frame/dispatch.h"
#include "settings_page.h"
#include "store.h"

// CASE selects one branch for each compilation, and if it is undefined the preprocessor takes it
// as 0. Case 0 makes matching calls through the same interfaces, so once it compiles, a rejected
// case is rejected for its type and not for a missing name or include.
void Uses(Store& store, CapabilityStore& caps, CDwelDispatch& window, DevicePage& page) {
#if CASE == 0
  store.Read<IopFrame>(ICAP_FRAMES);
  store.Read(ICAP_XRESOLUTION);
  store.SetUnsaved(ICAP_AUTOBRIGHT, uint32_t{1});
  caps.Find<double>(ICAP_PHYSICALWIDTH);
  caps.Set(ICAP_FRAMES, IopFrame{});
  caps.Get(XCAP_MIRROR);
  window.Read<IopPaperSize>(XCAP_IOPPAPERSIZE);
  window.Write(XCAP_IMAGETYPE, IMAGETYPE_GRAY8);
  window.Write(ICAP_FRAMES, IopFrame{});
  CapOf<uint32_t>::At(ICAP_FRAMES);
  page.Write(ICAP_THRESHOLD, page.Read(XCAP_SCANORDER));
#elif CASE == 1
  store.Read(ICAP_FRAMES);
#elif CASE == 2
  store.SetUnsaved(ICAP_PHYSICALHEIGHT, uint32_t{1});
#elif CASE == 3
  caps.Find(ICAP_PHYSICALWIDTH);
#elif CASE == 4
  caps.Set(ICAP_XRESOLUTION, 300.0);
#elif CASE == 5
  window.Read<double>(ICAP_FRAMES);
#elif CASE == 6
  window.Write(ICAP_FRAMES, 1u);
#elif CASE == 7
  // IopPaperSize is itself a type that Read takes, as case 0 shows, but it belongs to another
  // capability.
  window.Read<IopPaperSize>(ICAP_FRAMES);
#elif CASE == 8
  page.Read(ICAP_FRAMES);
#elif CASE == 9
  page.Write(ICAP_PHYSICALHEIGHT, 1);
#endif
}
