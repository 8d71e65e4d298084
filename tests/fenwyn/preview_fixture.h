// The scanning window over a small sheet of coarse squares, which can be recognised on the shrunken preview too.
#pragma once

#include <random>

#include "frame/frame_ids.h"
#include "pages/page_ids.h"
#include "support/window_fixture.h"
#include "win/text.h"

class PreviewFixture : public WindowFixture {
 protected:
  static constexpr int kDpi = 150;

  PreviewFixture() {
    constexpr uint32_t kPixelUnits = 2;
    TestKey::Device().Set("PaperSize", kStatementR);
    Settings().Set("Units", kPixelUnits);
    TestKey::Product("Preference").Set("TextEnhance", 0u);
    scanner->PlaceOnFlatbed(sim::Original::FromImage(sheet, kDpi));
  }

  static sim::Image Squares(int width, int height) {
    constexpr int kSide = 45;
    sim::Image image(width, height);
    for (int y = 0; y < height; ++y) {
      std::mt19937 bits(y / kSide);
      for (int x = 0; x < width; ++x) image.Row(y)[x] = x % kSide ? image.At(x - 1, y) : bits() % 2 * sim::kWhite;
    }
    return image;
  }

  // The share of the preview pane that shows the expected picture, stretched to fill it.
  double PreviewLikeness(const sim::Image& expected) {
    const sim::Image shown = PreviewPicture();
    sim::Image stretched(shown.Width(), shown.Height());
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) {
        stretched.Row(y)[x] = expected.At(x * expected.Width() / shown.Width(), y * expected.Height() / shown.Height());
      }
    }
    return sim::Agreement(shown, stretched, kToneTolerance);
  }

  // In pixels of the chosen resolution.
  void TypeArea(sim::Area area) {
    SendMessageA(Frame(), WM_COMMAND, ID_ESCAPE, 0);
    for (const auto& [field, pixels] : {std::pair{IDC_AREA_WIDTH, area.width},
                                        {IDC_AREA_HEIGHT, area.height},
                                        {IDC_START_X, area.left},
                                        {IDC_START_Y, area.top}}) {
      Type(field, std::to_string(pixels));
    }
  }

  SIZE PaneSize() const {
    RECT client = {};
    GetClientRect(Control(kPreviewPane), &client);
    return {client.right, client.bottom};
  }

  // The neutral tone curve is not quite the identity.
  static constexpr int kToneTolerance = 20;
  const sim::Image sheet = Squares(825, 1275);
};
