// The installed source with small pages, and what those pages must look like.
#pragma once

#include "support/source_fixture.h"
#include "win/text.h"

constexpr TwainResult kBadValue = Failure(TWCC_BADVALUE);
constexpr TwainResult kOutOfTurn = Failure(TWCC_SEQERROR);
constexpr int kMore = -1;
constexpr TW_UINT16 kMechanisms[] = {TWSX_NATIVE, TWSX_FILE, TWSX_MEMORY};

// Half an inch from the left and a quarter from the top, at 300 dpi. It takes several bands.
constexpr sim::Area kArea{150, 75, 600, 450};
constexpr int kDpi = 300;

// The curve of brightness, contrast and gamma left alone, which ends at 254.
inline uint8_t NeutralTone(uint8_t grey) { return grey * 255 / 256; }

inline sim::Image Expected(int page, int bits = 8, sim::Area area = kArea, int xDpi = kDpi, int yDpi = kDpi) {
  const sim::Image view = sim::Original::Pattern(page).View(area, xDpi, yDpi);
  return bits == 1 ? view.Reduced(1) : view.Mapped(NeutralTone).Reduced(bits);
}

inline std::string EnvironmentText(const char* name) {
  char text[4096];
  return {text, GetEnvironmentVariableA(name, text, sizeof text)};
}

#define EXPECT_PAGE(page, expected) EXPECT_EQ(sim::Difference(ImageOf(page), expected), "")

class SystemTest : public SourceFixture {
 protected:
  SystemTest() { TestKey::Product("Preference").Set("TextEnhance", 0); }

  void Choose(int bits = 8) {
    EXPECT_EQ(twain->Set(CAP_INDICATORS, false), kSuccess);
    EXPECT_EQ(twain->SetDepth(bits), kSuccess);
    EXPECT_EQ(twain->SetFrame(0.5, 0.25, 2.5, 1.75), kSuccess);
  }

  void OpenFlatbed() {
    Open();
    Choose();
  }

  void OpenFeeder(int sheets) {
    scanner.LoadPatterns(sheets);
    Open();
    EXPECT_EQ(twain->UseFeeder(true), kSuccess);
    Choose();
  }

  // Up to the point where the first page waits.
  void Start(TW_UINT16 mechanism = TWSX_NATIVE) {
    EXPECT_EQ(twain->Set(ICAP_XFERMECH, mechanism), kSuccess);
    if (twain->Enable(false) != kSuccess || twain->WaitForRequest() != MSG_XFERREADY) {
      throw std::runtime_error("the scan did not start");
    }
  }

  TwainPage ScanOne(const TransferPlan& plan = {}) {
    std::vector<TwainPage> pages = twain->Scan(plan);
    EXPECT_EQ(pages.size(), 1u);
    return std::move(pages.front());
  }

  void ExpectOneBox(std::string_view text) {
    const std::vector<ShownBox> shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u) << text;
    EXPECT_TRUE(shown.front().Says(text)) << shown.front().text;
  }

  TwainResult Call(TW_UINT16 type, TW_UINT16 message, void* data) {
    return twain->Call(type >= DAT_IMAGEINFO ? DG_IMAGE : DG_CONTROL, type, message, data);
  }
};
