/*
 * Loads the two page libraries from the installation folder, asks one how a page lies and has the
 * other turn it. Load must come first, since it sets the folder and device name that later lookups
 * use. Only the rotation library is required: a recognizer that could not be bound is looked for
 * again at each detection.
 */
#include "scan/page_turner.h"

#include <algorithm>

#include "common/settings.h"
#include "errors/driver_error.h"
#include "rotation/imgrot.h"
#include "win/text.h"

namespace {

// With the separator and a file name of ten characters, the path stays within 254.
constexpr size_t kLongestFolder = 243;
constexpr uint32_t kFullTurn = 360;

// The products for Japan, whose pages need the other recognizer, have this in their name.
constexpr char kJapaneseProduct[] = "TAVRI";

// One bit a pixel, set for black, without padding of its own. A pixel is white when its highest bit is set.
template <uint32_t bits>
void MarkBlack(std::span<const uint8_t> page, uint8_t* marks) {
  // Eight pixels fill `bits` bytes, so each round turns that many bytes into one byte of marks. At
  // 4 bits, the byte 0x0F holds a black pixel and then a white one.
  for (size_t i = 0; i < page.size() / bits; ++i) {
    uint8_t white = 0;
    for (const uint8_t byte : page.subspan(i * bits, bits)) {
      for (int bit = CHAR_BIT - 1; bit >= 0; bit -= bits) white = white << 1 | (byte >> bit & 1);
    }
    marks[i] = ~white;
  }
}

}  // namespace

int PageTurner::Load(const std::string& folder, const std::string& deviceName) {
  m_folder = folder;
  m_deviceName = deviceName;
  if (!m_rotation) m_rotation = LoadInstalled("imgrot.dll");
  if (!m_rotation) return DRVERR_NOROTATION;
  BindRecognizer();
  return 0;
}

void PageTurner::Unload() {
  // The pointer leads into the recognizer library, so it goes before the library does.
  m_recognize = nullptr;
  m_orientation.Reset();
  m_rotation.Reset();
}

win::Library PageTurner::LoadInstalled(const char* fileName) const {
  // With an empty folder the path would start at the root of the current drive.
  if (m_folder.empty() || m_folder.size() > kLongestFolder) return {};
  return win::Library::LoadFrom(m_folder + '\\' + fileName);
}

void PageTurner::BindRecognizer() {
  if (!m_orientation) m_orientation = LoadInstalled("zelrdd.dll");
  RegistryValueList product;
  if (m_recognize || product.Load(kMakerKey, kProductKey, m_deviceName.c_str(), HKEY_LOCAL_MACHINE) < 0) return;
  const bool japanese = product.Get("ProductName")->AsText().find(kJapaneseProduct) != std::string::npos;
  m_recognize =
      m_orientation.Find<zelrdd::RecognizeDirection>(japanese ? "OcrRecognizeDirection_J" : "OcrRecognizeDirection_E");
}

std::optional<uint32_t> PageTurner::DetectRotation(const PageImage& page, uint32_t dpi) {
  if (!m_recognize) BindRecognizer();
  if (!m_recognize) return std::nullopt;

  const PageLayout& layout = page.Layout();
  const uint32_t bytesPerLine = (layout.Stride() + layout.bits - 1) / layout.bits;
  const PageImage marks = PageImage::Allocate({bytesPerLine * CHAR_BIT, layout.lines, 1});
  if (!marks) return std::nullopt;
  const auto markBlack = layout.bits == 1 ? MarkBlack<1> : layout.bits == 4 ? MarkBlack<4> : MarkBlack<8>;
  // The recognizer is given rows of bytesPerLine, so they are packed without the image's own word
  // padding. An 8-bit page with a stride of 100 gives rows of 13 bytes, where the image's stride
  // would be 16.
  for (uint32_t y = 0; y < layout.lines; ++y) markBlack(page.Line(y), &marks.Bytes()[y * bytesPerLine]);

  const zelrdd::Request request{marks.Bytes().data(), bytesPerLine, layout.width, layout.lines, dpi};
  int lies = 0;
  if (m_recognize(&request, &lies) != zelrdd::kRecognized) return std::nullopt;
  if (lies != 0 && lies != 180 && !IsQuarterTurn(lies)) return std::nullopt;
  // The angle at which the page lies becomes the turn that undoes it: 90 gives 270, and the
  // remainder keeps 0 from becoming 360.
  return (kFullTurn - lies) % kFullTurn;
}

bool PageTurner::Turn(PageImage& page, uint32_t degrees, const Selection& selection) const {
  if (degrees == 0) return false;
  const PageLayout source = page.Layout();
  // The library turns counter-clockwise.
  const auto rotate =
      m_rotation.Find<imgrot::Turn>(win::Format("img_rot%u_%u", kFullTurn - degrees, source.bits).c_str());
  const uint32_t width = std::min(selection.width, source.width);
  const uint32_t lines = std::min(selection.lines, source.lines);
  PageImage turned = PageImage::Allocate(IsQuarterTurn(degrees) ? PageLayout{lines, width, source.bits}
                                                                : PageLayout{width, lines, source.bits});
  // Checked before the columns are dropped, which changes the page itself.
  if (!rotate || !turned) return false;

  // A window that gave way to the bed's edge is cut back to the frame, whose size the turned page was planned from.
  page.DropColumns(std::min(selection.left, source.width - width));
  // Dropping columns shifts within each line, so the source's stride still holds although the
  // width is now smaller.
  const imgrot::Request request{page.Bytes().data(), source.Stride(), lines, 0, 0, width, lines};
  if (rotate(&request, turned.Layout().Stride(), turned.Bytes().data()) != imgrot::kTurned) return false;
  // The new image was zeroed, and zero is black.
  turned.WhitenPadding();
  page = std::move(turned);
  return true;
}
