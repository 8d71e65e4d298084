// Native and file transfers. Both deliver a bitmap, whose rows run from the bottom up, while the scanner reads from
// the top down: each band is turned over and put straight into its place, so that no page is held twice.
#include <cstring>
#include <vector>

#include "triplets.h"
#include "win/dib.h"
#include "win/file.h"
#include "win/text.h"

namespace {

void CopyUpsideDown(const win::DibLayout& page, std::span<const uint8_t> band, uint8_t* target) {
  const uint32_t stride = page.Stride();
  for (size_t left = band.size(); left > 0; left -= stride, target += stride) {
    std::memcpy(target, &band[left - stride], stride);
    if (page.bits == kColourBits) win::SwapRedAndBlue(target, target, page.width);
  }
}

// Gives `place` each band, still top row first, with the offset among the bitmap's pixels where it belongs.
template <typename Place>
TW_UINT16 ReadPage(Source& source, const win::DibLayout& page, Place place) try {
  TransferBatch& batch = source.batch;
  batch.BeginTransfer();
  source.largestStrip = page.PixelBytes();
  std::vector<uint8_t> band;
  while (batch.RowsRead() < page.height) {
    band.resize(batch.NextBandRows(page) * page.Stride());
    const uint32_t rows = batch.ReadRows(page, band);
    place(std::span(band).first(rows * page.Stride()), (page.height - batch.RowsRead()) * page.Stride());
  }
  source.session.state = TwainState::Transferring;
  return TWRC_XFERDONE;
} catch (const std::bad_alloc&) {
  source.batch.FailPage(TWCC_OPERATIONERROR);
}

TW_UINT16 FillDib(Source& source, const win::DibLayout& page, uint8_t* bitmap) {
  page.WriteHeader(bitmap);
  return ReadPage(source, page, [&](std::span<const uint8_t> band, uint32_t offset) {
    CopyUpsideDown(page, band, bitmap + page.HeaderBytes() + offset);
  });
}

TW_UINT16 WriteBmpFile(Source& source, const win::DibLayout& page, const win::File& file) {
  const auto write = [&](uint32_t offset, const std::vector<uint8_t>& bytes) {
    if (!file.Seek(offset) || !file.Write(bytes.data(), bytes.size())) source.batch.FailPage(TWCC_OPERATIONERROR);
  };
  write(0, page.FileHeader());
  std::vector<uint8_t> turned;
  return ReadPage(source, page, [&](std::span<const uint8_t> band, uint32_t offset) {
    turned.resize(band.size());
    CopyUpsideDown(page, band, turned.data());
    write(page.FileHeaderBytes() + offset, turned);
  });
}

std::string FileNameOf(const TW_SETUPFILEXFER& setup) { return std::string(win::FieldText(setup.FileName)); }

}  // namespace

TW_UINT16 imageNativeXferGet(Source& source, TW_HANDLE& handle) {
  const win::DibLayout page = source.batch.AwaitPage();
  win::GlobalBlock bitmap = win::GlobalBlock::Allocate(page.TotalBytes(), GMEM_MOVEABLE);
  if (!bitmap) source.batch.FailPage(TWCC_LOWMEMORY);
  const TW_UINT16 result = FillDib(source, page, bitmap.Lock().Data());
  handle = bitmap.Release();  // the application owns it from here
  return result;
}

TW_UINT16 imageFileXferGet(Source& source, const Request&) {
  const win::DibLayout page = source.batch.AwaitPage();
  const std::string name = FileNameOf(source.fileSetup);
  Require(!name.empty(), TWCC_BADVALUE);
  win::File file = win::File::Create(name);
  Require(static_cast<bool>(file), TWCC_OPERATIONERROR);
  try {
    return WriteBmpFile(source, page, file);
  } catch (...) {
    // Written from its end, half a page is a file of the full size that any reader would accept.
    file.Reset();
    DeleteFileA(name.c_str());
    throw;
  }
}

TW_UINT16 setupFileGet(Source& source, TW_SETUPFILEXFER& setup) {
  setup = source.fileSetup;
  return TWRC_SUCCESS;
}

TW_UINT16 setupFileGetDefault(Source&, TW_SETUPFILEXFER& setup) {
  setup = kDefaultFileSetup;
  return TWRC_SUCCESS;
}

TW_UINT16 setupFileReset(Source& source, TW_SETUPFILEXFER& setup) {
  setup = source.fileSetup = kDefaultFileSetup;
  return TWRC_SUCCESS;
}

// The file is created at once, so that the application learns of a bad name before a page depends on it.
TW_UINT16 setupFileSet(Source& source, TW_SETUPFILEXFER& setup) {
  Require(source.store.Read(ICAP_XFERMECH) == TWSX_FILE && setup.Format == TWFF_BMP, TWCC_BADVALUE);
  const bool created = static_cast<bool>(win::File::Create(FileNameOf(setup)));
  source.fileSetup = created ? setup : kDefaultFileSetup;
  Require(created, TWCC_BADVALUE);
  return TWRC_SUCCESS;
}
