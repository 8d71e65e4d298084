// Finding, starting and ending the binarization library, and the parameters that it is given.
#include "picture.h"
#include "support/registry.h"

namespace {

constexpr char kDevice[] = "SCSI-K4 SCANNER ";
constexpr char kLibrary[] = "SNQLIB32.DLL";

// A dark stroke on light paper, 32 pixels wide; the result is its last row.
std::optional<std::vector<uint8_t>> BinarizeStroke(C_ImageEnhanceInterface& enhance) {
  constexpr int kRows = 16;
  std::vector<uint8_t> grey(32 * kRows, 220), bits(4 * kRows);
  for (int y = kRows / 2; y < kRows; ++y) std::fill_n(&grey[32 * y + 8], 4, 20);
  if (enhance.ProcessSanquel(grey.data(), bits.data(), 32, kRows) != ENH_OK) return {};
  return std::vector(bits.end() - 4, bits.end());
}

TEST_F(Enhancement, BinarizesOnlyBetweenStartAndEnd) {
  EXPECT_FALSE(BinarizeStroke(enhance));
  ASSERT_EQ(enhance.StartSanquel(kDevice), ENH_OK);
  EXPECT_EQ(BinarizeStroke(enhance), (std::vector<uint8_t>{0xFF, 0x0F, 0xFF, 0xFF}));
  EXPECT_EQ(enhance.ProcessSanquel(nullptr, nullptr, 32, 1), 8);
  EXPECT_EQ(TestKey::Product("Sanquel").Raw(kDevice).value_or("").size(), 52u);

  enhance.EndSanquel();
  EXPECT_EQ(GetModuleHandleA(kLibrary), nullptr);
  EXPECT_FALSE(BinarizeStroke(enhance));
}

TEST_F(Enhancement, ADevicesParametersAreReadAtEachStartAndStayForTheNextDevice) {
  const auto start = [&](const char* device) {
    enhance.EndSanquel();
    return enhance.StartSanquel(device);
  };
  const TestKey key = TestKey::Product("Sanquel");
  ASSERT_EQ(start("another"), ENH_OK);
  const std::string sound = key.Raw(kDevice).value();

  key.SetRaw(kDevice, REG_BINARY, sound.substr(0, 51));
  EXPECT_EQ(start(kDevice), 7);
  EXPECT_EQ(start("another"), ENH_OK);

  key.SetRaw(kDevice, REG_BINARY, std::string(52, '\xFF'));
  EXPECT_EQ(start(kDevice), 7);
  EXPECT_EQ(start("another"), 7);

  key.SetRaw(kDevice, REG_BINARY, sound + "more");
  EXPECT_EQ(start(kDevice), ENH_OK);
}

TEST_F(Enhancement, ACopyOutlivesItsSource) {
  auto source = std::make_unique<C_ImageEnhanceInterface>();
  source->InitImageEnhanceInterface();
  source->OpenHuemark("any");
  source->SetMonitorProfile(1, std::string(300, 'x').c_str());
  ASSERT_EQ(source->StartSanquel(kDevice), ENH_OK);
  enhance = *source;
  source.reset();
  EXPECT_TRUE(BinarizeStroke(enhance));
  EXPECT_EQ(enhance.CloseHuemark(), 0);
  EXPECT_EQ(enhance.CloseHuemark(), 0);
}

}  // namespace
