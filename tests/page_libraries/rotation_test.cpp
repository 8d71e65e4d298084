// imgrot.dll against a turn made pixel by pixel. Both images end at a page that may not be touched.
#include <gtest/gtest.h>

#include "page_tools.h"
#include "rotation/imgrot.h"
#include "support/guarded_buffer.h"
#include "win/handles.h"

namespace {

class Rotation : public testing::Test {
 protected:
  imgrot::Turn* Entry(int angle, int bits) const {
    return m_library.Find<imgrot::Turn>(("img_rot" + std::to_string(angle) + "_" + std::to_string(bits)).c_str());
  }

  void ExpectExactTurns(int width, int height, sim::Area area, int spareBytes) const {
    const sim::Image image = RandomImage(width, height);
    for (const int angle : {0, 90, 180, 270}) {
      const sim::Image expected = image.Cropped(area).Turned((360 - angle) % 360);
      for (const int bits : {1, 4, 8}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << bits << " bits, by " << angle);
        const uint32_t stride = PackedBytes(width, bits) + spareBytes;
        const uint32_t turnedStride = PackedBytes(expected.Width(), bits) + spareBytes;
        const GuardedBuffer source(Pack(image, bits, stride)), turned(turnedStride * expected.Height());
        const imgrot::Request request(source.Data(), stride, height, area.left, area.top, area.width, area.height);
        ASSERT_EQ(Entry(angle, bits)(&request, turnedStride, turned.Data()), imgrot::kTurned);
        EXPECT_TRUE(std::ranges::equal(turned.Bytes(), Pack(expected, bits, turnedStride)));
      }
    }
  }

 private:
  win::Library m_library = win::Library::Load("imgrot.dll");
};

TEST_F(Rotation, IsExactAtSizesAroundThoseOfBytesTilesAndBands) {
  constexpr std::pair<int, int> kSizes[] = {{1, 1},   {1, 37},  {37, 1},    {7, 9},
                                            {16, 32}, {83, 61}, {128, 256}, {271, 385}};
  for (const auto& [width, height] : kSizes) {
    for (const int spareBytes : {0, 3}) ExpectExactTurns(width, height, {0, 0, width, height}, spareBytes);
  }
}

TEST_F(Rotation, TurnsAnAreaThatStartsWithinAByte) {
  for (const sim::Area area : {sim::Area{3, 2, 4, 5}, {5, 0, 6, 140}, {13, 7, 287, 133}, {9, 1, 257, 130}}) {
    ExpectExactTurns(300, 140, area, 0);
  }
}

TEST_F(Rotation, RefusesUnsoundRequestsAndWritesNothing) {
  const GuardedBuffer source(std::vector<uint8_t>(16 * 8, 0xFF)), turned(8 * 16);
  const void* pixels = source.Data();
  const imgrot::Request sound{pixels, 16, 8, 0, 0, 16, 8};
  const imgrot::Request unsound[] = {
      {nullptr, 16, 8, 0, 0, 16, 8},        {pixels, 16, 8, 0, 0, 0, 8},
      {pixels, 16, 8, 0, 0, 16, 0},         {pixels, 15, 8, 0, 0, 16, 8},
      {pixels, 16, 8, 1, 0, 16, 8},         {pixels, 16, 8, 0, 1, 16, 8},
      {pixels, 16, 8, UINT32_MAX, 0, 2, 8}, {pixels, 16, 8, 0, UINT32_MAX, 16, 2},
      {pixels, 16, 9, 0, 1, 16, 8},         {pixels, 1 << 16, 1 << 16, 0, 0, 16, 8},
  };
  imgrot::Turn* turn = Entry(90, 8);
  for (const imgrot::Request& request : unsound) {
    EXPECT_EQ(turn(&request, 8, turned.Data()), imgrot::kRefused) << &request - unsound;
  }
  EXPECT_EQ(turn(nullptr, 8, turned.Data()), imgrot::kRefused);
  EXPECT_EQ(turn(&sound, 8, nullptr), imgrot::kRefused);
  for (const uint32_t stride : {7u, 9u, 1u << 28}) EXPECT_EQ(turn(&sound, stride, turned.Data()), imgrot::kRefused);
  EXPECT_EQ(std::ranges::max(turned.Bytes()), 0);
}

}  // namespace
