// The standard paper sizes, and the list of sizes that the store offers: the paper on the bed, then those.
#include "capabilities/capability_store.h"
#include "common/paper_ini.h"
#include "win/module.h"
#include "win/text.h"

namespace {

// Width and height are in millimetres.
struct StandardSize {
  uint32_t code;
  double width;
  double height;
  const char* name;
};

// The list of paper sizes takes every row, while ICAP_SUPPORTEDSIZES starts from codes 0 to 6 at
// most when the store makes that entry itself. Code 0 has no measurements of its own.
constexpr StandardSize kStandardSizes[] = {
    {1, 210.0, 295.96, "A4 LETTER"},  //
    {2, 182.0, 257.0, "B5 LETTER"},   //
    {3, 215.9, 279.4, "US LETTER"},   //
    {4, 215.9, 355.6, "US LEGAL"},    //
    {5, 148.0, 210.0, "A5"},          //
    {6, 250.0, 354.0, "B4"},          //
    {7, 125.0, 176.0, "B6"},          //
    {8, 279.4, 431.8, "B"},           //
    {0, 0, 0, "custom"},
};

}  // namespace

IopPaperSize::IopPaperSize() = default;
IopPaperSize::IopPaperSize(unsigned long code) { SetPaperSize(code); }
IopPaperSize::IopPaperSize(const IopPaperSize&) = default;
IopPaperSize& IopPaperSize::operator=(const IopPaperSize&) = default;
IopPaperSize::~IopPaperSize() = default;

// An unknown code gives -1 and changes nothing. The constructor drops that result, so the object
// then keeps its default state.
int IopPaperSize::SetPaperSize(unsigned long code) {
  const auto* size = std::ranges::find(kStandardSizes, code, &StandardSize::code);
  if (size == std::end(kStandardSizes)) return -1;
  id = size->code;
  width = size->width;
  height = size->height;
  win::CopyText(name, size->name);
  return 0;
}

void CapabilityStore::InitDefaultPaperSize() {
  IopPaperSize bed;
  win::CopyText(bed.name, "platen");
  // A paper size capability takes precedence over the physical size that the driver reports.
  if (const auto paper = Find(XCAP_PAPERSIZE)) {
    const PaperEntry entry = ReadPaperEntry(win::ModuleFolder(), *paper);
    // The entry is in inches: 8.5 becomes 215.9 mm. Width and height fall back separately.
    bed.width = entry.width.value_or(kFallbackPaperWidth) * kMmPerInch;
    bed.height = entry.height.value_or(kFallbackPaperHeight) * kMmPerInch;
    // Edge 1 turns the sheet: 215.9 by 279.4 becomes 279.4 by 215.9.
    if (entry.edge == 1) std::swap(bed.width, bed.height);
  } else {
    bed.width = Get<double>(ICAP_PHYSICALWIDTH);
    bed.height = Get<double>(ICAP_PHYSICALHEIGHT);
  }

  std::vector<IopPaperSize> sizes{bed};
  // All nine rows follow the bed, also those larger than it.
  for (const StandardSize& size : kStandardSizes) sizes.emplace_back(size.code);
  const S_IopSupportedCaps description{XCAP_IOPPAPERSIZE, IOP_CON_SUPPORTEDSIZES, IOP_TYPE_PAPERSIZE, IOP_UNITS_MM, 0};
  m_caps.Put(std::make_unique<IopCapPaperSizes>(description, sizes, bed));
}

std::vector<IopPaperSize> CapabilityStore::OfferedPaperSizes() {
  // Room for the standard sizes and the bed, ten in all. The count goes in as the capacity and
  // comes back as the number of sizes; on failure the result is empty.
  std::vector<IopPaperSize> sizes(std::size(kStandardSizes) + 1);
  long count = sizes.size();
  sizes.resize(GetFinalCapabilityRange(XCAP_IOPPAPERSIZE, sizes.data(), &count) == 0 ? count : 0);
  return sizes;
}

void CapabilityStore::ValidateSupportedsizesFinalRange() {
  const auto sizes = OfferedPaperSizes();
  // Starts again from the full range, so that a code dropped for an earlier list can return.
  ResetCapabilityRange(ICAP_SUPPORTEDSIZES);
  auto codes = m_caps.Items(ICAP_SUPPORTEDSIZES, &IopCap::GetFinalRange);
  // A code stays only if a size on offer has it as its id. Code 0 stays through the "custom" row;
  // with no sizes on offer, every code goes.
  std::erase_if(codes, [&](uint32_t code) { return std::ranges::count(sizes, code, &IopPaperSize::id) == 0; });
  long count = codes.size();
  SetFinalCapabilityRange(ICAP_SUPPORTEDSIZES, codes.data(), &count);
}
