// The scanning window, set up for quick scans and lengths in inches.
#pragma once

#include "pages/page_ids.h"
#include "support/window_fixture.h"

using Texts = std::vector<std::string>;

class PagesFixture : public WindowFixture {
 protected:
  static constexpr int kDpi = 150;
  static constexpr int kTypePane = 1;
  static constexpr int kResolutionPane = 2;
  static constexpr int kWidthPane = 3;

  PagesFixture() {
    TestKey::Device().Set("Resolution", kDpi);
    Settings().Set("Units", 0u);
  }

  void UseFeederType(uint32_t type) { UseFeeder(sim::FeederKind(type)); }

  // Start X, Start Y, Width and Height.
  Texts Area() const {
    return {TextOf(IDC_START_X), TextOf(IDC_START_Y), TextOf(IDC_AREA_WIDTH), TextOf(IDC_AREA_HEIGHT)};
  }

  void Restart() {
    CloseWindow();
    Open();
    OpenWindow();
  }
};
