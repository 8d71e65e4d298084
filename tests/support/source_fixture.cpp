/*
 * Sets up an installed source and a simulated scanner for a test, and checks at the end that no
 * message box was left unaccounted for. The scanner's model and feeder are set in the simulation
 * and in the device's registry key together, so that both tell the source the same thing. Such
 * settings belong before Open, which throws if the source does not open.
 */
#include "support/source_fixture.h"

#include "win/module.h"

SourceFixture::SourceFixture() {
  InstallSource(win::ModuleFolder());
  TestKey::Device().Set("UseRDD", 0);  // so that feeder pages may be read in bands
  scanner->SetAddress({.target = kInstalledTarget});
}

SourceFixture::~SourceFixture() {
  // The client goes first, so that boxes raised while it closes are counted too.
  twain.reset();
  EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{}) << "Message boxes that the test did not expect";
}

void ParkPointer() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1); }

void SourceFixture::UseModel(sim::Model model) {
  scanner->SetModel(model);
  TestKey::Device().Set("ProductId", sim::ProductId(model));
}

void SourceFixture::UseFeeder(sim::FeederKind feeder) {
  scanner->SetFeeder(feeder);
  TestKey::Device().Set("FeederType", int(feeder));
}

void SourceFixture::Open() { OpenAs("Lumetra Tests"); }

void SourceFixture::OpenAs(const char* productName, const char* manufacturer) {
  twain.emplace(productName, manufacturer);
  if (twain->OpenSource() != kSuccess) throw std::runtime_error("the source did not open");
}

sim::Image ImageOf(const TwainPage& page) {
  EXPECT_EQ(page.result, kTransferDone);
  if (!page.bitmap) return {};
  const win::GlobalView view = page.bitmap.Lock();
  const BITMAPINFOHEADER& header = *view.Data<BITMAPINFOHEADER>();
  EXPECT_EQ(header.biWidth, page.info.ImageWidth);
  EXPECT_EQ(header.biHeight, page.info.ImageLength);
  EXPECT_EQ(header.biBitCount, page.info.BitsPerPixel);
  return sim::Image::FromDib(&header);
}
