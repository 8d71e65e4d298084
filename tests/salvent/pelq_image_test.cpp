// The image container: rows in and out, bitmaps in and out, and what it refuses.
#include "picture.h"
#include "win/dib.h"
#include "win/file.h"

namespace {

std::vector<uint8_t> NoisyDib(const win::DibLayout& layout) {
  std::vector<uint8_t> dib(layout.TotalBytes());
  layout.WriteHeader(dib.data());
  for (size_t i = layout.HeaderBytes(); i < dib.size(); ++i) dib[i] = static_cast<uint8_t>(i * 37);
  return dib;
}

BITMAPINFO* Info(std::vector<uint8_t>& dib) { return reinterpret_cast<BITMAPINFO*>(dib.data()); }

TEST(PelqImage, MovesTheRowsOfARectangleThatStartsInsideAByte) {
  const auto image = ImageFrom(IMG_CLASS_BILEVEL, Draw(20, 4, [](int, int) { return 0; }));
  const RECT rect{5, 1, 14, 2};
  const std::vector<uint8_t> rows{0xFF, 0xFF, 9, 0x80, 0x40, 9};
  EXPECT_EQ(image->PutData(&rect, rows.data(), 3), IMG_OK);
  EXPECT_EQ(PictureOf(*image),
            Draw(20, 4, [](int x, int y) { return y == 1 ? x >= 5 && x <= 14 : y == 2 && (x == 5 || x == 14); }));

  std::vector<uint8_t> back(6, 7);
  EXPECT_EQ(image->GetData(&rect, back.data(), 3), IMG_OK);
  EXPECT_EQ(back, (std::vector<uint8_t>{0xFF, 0xC0, 7, 0x80, 0x40, 7}));
}

TEST(PelqImage, RefusesRowsThatDoNotExistOrDoNotFit) {
  const auto image = ImageFrom(IMG_CLASS_GRAY, {{1, 2}, {3, 4}});
  std::vector<uint8_t> buffer(4, 9);
  EXPECT_EQ(image->GetData(nullptr, buffer.data(), 1), 8025u);
  EXPECT_EQ(image->GetData(nullptr, nullptr, 0), 8025u);
  EXPECT_EQ(image->PutLineData(1, 2, buffer.data(), 0), 8001u);
  EXPECT_EQ(image->GetLineData(1, 2, buffer.data(), 0), 8025u);
  EXPECT_EQ(buffer, (std::vector<uint8_t>{3, 4, 9, 9}));
  EXPECT_EQ(image->GetInstance(), nullptr);
}

TEST(PelqImage, ARefusedCreationLeavesNoImage) {
  const std::tuple<int, unsigned, unsigned, unsigned> cases[] = {{IMG_CLASS_GRAY, 0, 5, IMG_E_BAD_SIZE},
                                                                 {IMG_CLASS_GRAY, 65537, 5, IMG_E_BAD_SIZE},
                                                                 {IMG_CLASS_RGB, 65535, 65535, IMG_E_NO_MEMORY},
                                                                 {7, 5, 5, IMG_E_BAD_CLASS}};
  for (const auto& [imageClass, width, height, result] : cases) {
    PelqImage image;
    image.SetClass(imageClass);
    image.SetWidth(width);
    image.SetHeight(height);
    EXPECT_EQ(image.Create(), result);
    EXPECT_LT(image.GetHandle(), 0);
    uint8_t byte = 0;
    EXPECT_EQ(image.GetData(nullptr, &byte, 0), 8001u);
    EXPECT_EQ(image.Destroy(), IMG_OK);
  }
}

TEST(PelqImage, ImportsBitmapsBottomUpInRedGreenBlue) {
  std::vector<uint8_t> dib = NoisyDib({1, 2, 24});
  std::ranges::copy(std::array{1, 2, 3, 0, 4, 5, 6, 0}, dib.begin() + sizeof(BITMAPINFOHEADER));
  Info(dib)->bmiHeader.biXPelsPerMeter = 11811;
  PelqImage image(Info(dib));
  EXPECT_EQ(PictureOf(image), (Picture{{RGB(6, 5, 4)}, {RGB(3, 2, 1)}}));
  EXPECT_EQ(image.GetXResolution(), 302u);
}

// The transfers turn their bands in place.
TEST(PelqImage, SwapsRedAndBlueInPlaceAndNoFurther) {
  std::array<uint8_t, 7> pixels{1, 2, 3, 4, 5, 6, 7};
  PelqImage::SwapRGB(pixels.data(), pixels.data(), 2);
  EXPECT_EQ(pixels, (std::array<uint8_t, 7>{3, 2, 1, 6, 5, 4, 7}));
}

TEST(PelqImage, ExportsTheBitmapThatItImported) {
  for (const uint32_t bits : {1, 8, 24}) {
    const win::DibLayout layout{32, 3, bits};
    std::vector<uint8_t> dib = NoisyDib(layout);
    if (bits == 8) Info(dib)->bmiColors[0] = {1, 2, 3, 0};
    PelqImage image(Info(dib));
    const HGLOBAL cached = image.GetDIB(GMEM_MOVEABLE);
    EXPECT_EQ(image.GetDIB(GMEM_MOVEABLE), cached);

    const win::GlobalBlock own(image.GetDIB(GMEM_DDESHARE));
    ASSERT_TRUE(own && own.Get() != cached);
    const auto afterHeader = std::span(dib).subspan(sizeof(BITMAPINFOHEADER));
    EXPECT_TRUE(std::equal(afterHeader.begin(), afterHeader.end(), own.Lock().Data() + sizeof(BITMAPINFOHEADER)))
        << bits;
  }
}

TEST(PelqImage, ExportsColourAtTheDepthThatItsOwnerStates) {
  const auto image = ImageFrom(IMG_CLASS_RGB, {{RGB(0, 0, 0), RGB(250, 250, 250), RGB(70, 40, 90)}});
  const std::tuple<int, int, Picture> cases[] = {{1, IMG_CLASS_BILEVEL, {{0, 1, 1}}},
                                                 {8, IMG_CLASS_RGB, {{0, RGB(255, 255, 255), RGB(73, 36, 85)}}}};
  for (const auto& [bits, imageClass, expected] : cases) {
    image->SetBits(bits);
    PelqImage exported(image->GetDIB(GMEM_DDESHARE));
    PelqHaloInterface().Convert(&exported, imageClass);
    EXPECT_EQ(PictureOf(exported), expected);
  }
}

TEST(PelqImage, ABitmapThatCannotBeImportedGivesNoImage) {
  EXPECT_FALSE(PelqImage(static_cast<BITMAPINFO*>(nullptr)).HasImage());
  const std::tuple<LONG, LONG, WORD> cases[] = {{8, 8, 4}, {8, -8, 8}, {0, 8, 8}, {70000, 1, 1}, {20000, 20000, 24}};
  for (const auto& [width, height, bits] : cases) {
    std::vector<uint8_t> dib = NoisyDib({8, 8, 8});
    Info(dib)->bmiHeader.biWidth = width;
    Info(dib)->bmiHeader.biHeight = height;
    Info(dib)->bmiHeader.biBitCount = bits;
    EXPECT_FALSE(PelqImage(Info(dib)).HasImage()) << width << " x " << height << " x " << bits;
  }
}

TEST(PelqImage, ACopyIsIndependentAndAnAssignmentIsNotFreedTwice) {
  auto image = ImageFrom(IMG_CLASS_GRAY, {{1, 2}});
  image->GetDIB(GMEM_MOVEABLE);
  PelqImage copy(*image), shared;
  shared = *image;
  EXPECT_EQ(shared.GetHandle(), image->GetHandle());
  image.reset();

  const auto later = ImageFrom(IMG_CLASS_GRAY, {{3}});
  EXPECT_EQ(shared.Destroy(), IMG_E_BAD_HANDLE);
  EXPECT_EQ(PictureOf(copy), (Picture{{1, 2}}));
  EXPECT_EQ(PictureOf(*later), (Picture{{3}}));
}

TEST(PelqImage, TellsAFilesFormatFromItsContent) {
  PelqImage image;
  ASSERT_TRUE(win::File::Create("picture.jpg").Write("II*\0....", 8));
  EXPECT_STREQ(image.SelectLibrary(IMG_FILE_DETECT, "picture.jpg"), "IFFTIF32.DLL");
  EXPECT_EQ(image.m_fileType, IMG_FILE_TIFF);
  EXPECT_EQ(image.SelectLibrary(IMG_FILE_DETECT, "missing.tif"), nullptr);
  EXPECT_EQ(image.m_fileType, IMG_FILE_JPEG);
  EXPECT_EQ(image.SelectLibrary(IMG_FILE_PCD, nullptr), nullptr);
}

}  // namespace
