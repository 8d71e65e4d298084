// The three ways of taking a page, each of which ends in the same packed bitmap.
#include <cstring>
#include <stdexcept>

#include "harness/twain_client.h"
#include "win/file.h"
#include "win/text.h"

namespace {

win::GlobalBlock BitmapOfFile(const std::string& path) {
  const win::File file = win::File::OpenForReading(path);
  BITMAPFILEHEADER header{};
  if (!file.Read(&header, sizeof header) || header.bfSize != file.Size()) {
    throw std::runtime_error(path + " is not a whole bitmap file");
  }
  const DWORD bytes = header.bfSize - sizeof header;
  win::GlobalBlock bitmap = win::GlobalBlock::Allocate(bytes);
  file.Read(bitmap.Lock().Data(), bytes);
  return bitmap;
}

// Puts strips together, and throws unless they are exactly the page that was announced.
class StripCollector {
 public:
  explicit StripCollector(const TW_IMAGEINFO& info)
      : m_layout(LayoutOf(info)), m_bitmap(win::GlobalBlock::Allocate(m_layout.TotalBytes())) {
    m_layout.WriteHeader(m_bitmap.Lock().Data());
  }

  void Add(const TW_IMAGEMEMXFER& strip) {
    const uint32_t stride = m_layout.Stride();
    if (strip.Columns != m_layout.width || strip.BytesPerRow != stride || strip.YOffset != m_rows ||
        strip.Rows > m_layout.height - m_rows || strip.BytesWritten != strip.Rows * stride) {
      throw std::runtime_error("a strip does not fit the page that was announced");
    }
    const win::GlobalView view = m_bitmap.Lock();
    const auto* row = static_cast<const uint8_t*>(strip.Memory.TheMem);
    for (uint32_t i = 0; i < strip.Rows; ++i, row += stride) {
      std::memcpy(view.Data() + m_layout.TotalBytes() - ++m_rows * stride, row, stride);
    }
  }

  win::GlobalBlock Finish() {
    if (m_rows != m_layout.height) throw std::runtime_error("the strips end before the page does");
    return std::move(m_bitmap);
  }

 private:
  win::DibLayout m_layout;
  win::GlobalBlock m_bitmap;
  uint32_t m_rows = 0;
};

}  // namespace

win::DibLayout LayoutOf(const TW_IMAGEINFO& info) {
  return {uint32_t(info.ImageWidth), uint32_t(info.ImageLength), uint32_t(info.BitsPerPixel),
          uint32_t(info.XResolution.Whole), uint32_t(info.YResolution.Whole)};
}

TwainResult TwainClient::GetImageInfo(TW_IMAGEINFO& info) { return Call(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info); }

TwainResult TwainClient::TransferNative(win::GlobalBlock& bitmap) {
  TW_HANDLE handle = nullptr;
  const TwainResult result = Call(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
  bitmap.Reset(handle);
  return result;
}

TwainResult TwainClient::TransferFile(const std::string& path) {
  TW_SETUPFILEXFER setup{"", TWFF_BMP, 0};
  win::CopyText(setup.FileName, path);
  const TwainResult result = Call(DG_CONTROL, DAT_SETUPFILEXFER, MSG_SET, &setup);
  return result == kSuccess ? Call(DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, nullptr) : result;
}

TwainResult TwainClient::TransferStrip(std::vector<uint8_t>& buffer, TW_IMAGEMEMXFER& strip) {
  strip = {};
  strip.Memory = {TWMF_APPOWNS | TWMF_POINTER, buffer.size(), buffer.data()};
  return Call(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &strip);
}

TwainResult TwainClient::TransferStrips(uint32_t stripBytes, const std::function<void(const TW_IMAGEMEMXFER&)>& take) {
  TW_SETUPMEMXFER setup{};
  TwainResult result = Call(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup);
  std::vector<uint8_t> buffer(stripBytes ? stripBytes : setup.Preferred);
  while (result == kSuccess) {
    TW_IMAGEMEMXFER strip;
    result = TransferStrip(buffer, strip);
    if (result == kSuccess || result == kTransferDone) take(strip);
  }
  return result;
}

std::optional<int> TwainClient::Pending(TW_UINT16 message) {
  TW_PENDINGXFERS pending{};
  if (Call(DG_CONTROL, DAT_PENDINGXFERS, message, &pending) != kSuccess) return std::nullopt;
  return static_cast<TW_INT16>(pending.Count);
}

TwainResult TwainClient::ReceiveBitmap(const TransferPlan& plan, TwainPage& page) {
  if (plan.mechanism == TWSX_NATIVE) return TransferNative(page.bitmap);
  if (plan.mechanism == TWSX_FILE) {
    const TwainResult result = TransferFile(plan.file);
    if (result == kTransferDone) page.bitmap = BitmapOfFile(plan.file);
    return result;
  }
  StripCollector strips(page.info);
  const TwainResult result = TransferStrips(plan.stripBytes, [&](const TW_IMAGEMEMXFER& strip) { strips.Add(strip); });
  if (result == kTransferDone) page.bitmap = strips.Finish();
  return result;
}

TwainPage TwainClient::TransferPage(const TransferPlan& plan, const ArrivedPage& arrived) {
  TwainPage page;
  page.result = GetImageInfo(page.info);
  if (page.result == kSuccess) page.result = ReceiveBitmap(plan, page);
  if (page.result == kTransferDone && arrived) arrived(page);
  page.pending = EndTransfer().value_or(0);
  return page;
}

void TwainClient::TransferPages(const TransferPlan& plan, const std::function<void(TwainPage)>& take,
                                const ArrivedPage& arrived) {
  for (bool more = true; more;) {
    TwainPage page = TransferPage(plan, arrived);
    more = page.pending != 0;
    if (more && page.result != kTransferDone) {
      Pending(MSG_RESET);
      more = false;
    }
    take(std::move(page));
  }
}

std::vector<TwainPage> TwainClient::Scan(const TransferPlan& plan) {
  TwainResult result = Set(ICAP_XFERMECH, plan.mechanism);
  if (result == kSuccess) result = Enable(false);
  if (result == kSuccess && WaitForRequest() != MSG_XFERREADY) result = kCancelled;

  std::vector<TwainPage> pages;
  if (result == kSuccess) {
    TransferPages(plan, [&](TwainPage page) { pages.push_back(std::move(page)); });
  } else {
    pages.push_back({result});
  }
  if (m_enabled) Disable();
  return pages;
}
