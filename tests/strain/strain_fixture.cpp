// The watchdog, and the small scan that shows whether the source is still sound.
#include "strain_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "win/text.h"

bool IsLongRun() {
  const char* form = std::getenv("LUMETRA_STRAIN");
  return form && std::string_view(form) == "long";
}

std::vector<int> Selection(int count, int few, int seed) {
  const int step = IsLongRun() ? 1 : (count + few - 1) / few;
  std::vector<int> chosen;
  for (int i = seed % step; i < count; i += step) chosen.push_back(i);
  return chosen;
}

StrainFixture::StrainFixture() {
  scanner->SetTiming({.fromAnotherThread = true});
  BeginTrial("the start");
  m_watchdog.Start([this] { WatchForHangs(); });
}

StrainFixture::~StrainFixture() {
  BeginTrial("the closing");
  scanner->Observe(nullptr);
  twain.reset();
  m_finished = true;
  m_progress.Set();
}

void StrainFixture::BeginTrial(std::string name) {
  const win::Guard guard(m_trialLock);
  m_trace.emplace(__FILE__, __LINE__, name);
  m_trial = std::move(name);
  m_progress.Set();
}

void StrainFixture::WatchForHangs() {
  constexpr DWORD kHangMs = 120'000;
  while (m_progress.Wait(kHangMs)) {
    if (m_finished) return;
  }

  const win::Guard guard(m_trialLock);
  std::printf("Hung in %s\n", m_trial.c_str());
  for (const HWND window : VisibleWindows()) {
    char title[80] = "";
    GetWindowTextA(window, title, sizeof title);
    std::printf("  with the window \"%s\"\n", title);
  }
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

bool StrainFixture::TakeRequestsToClose() {
  bool asked = false;
  while (const TW_UINT16 request = twain->WaitForRequest(0)) asked |= request == MSG_CLOSEDSREQ;
  return asked;
}

void StrainFixture::ChooseCorner(bool feeder) {
  EXPECT_EQ(twain->Set(CAP_FEEDERENABLED, feeder, TWTY_BOOL), kSuccess);
  if (feeder) {
    EXPECT_EQ(twain->Set(CAP_AUTOFEED, true, TWTY_BOOL), kSuccess);
  }
  EXPECT_EQ(twain->SetDepth(8), kSuccess);
  EXPECT_EQ(twain->SetResolution(kDpi), kSuccess);
  constexpr double kAgainstTruncation = 0.001;
  EXPECT_EQ(twain->SetFrame(0, 0, double(kCorner.width) / kDpi + kAgainstTruncation,
                            double(kCorner.height) / kDpi + kAgainstTruncation),
            kSuccess);
}

std::string StrainFixture::CornerDifference(const sim::Image& image, int page) {
  constexpr int kNeutralCurveError = 1;
  return sim::Difference(image, sim::Original::Pattern(page).View(kCorner, kDpi), kNeutralCurveError);
}

void StrainFixture::ExpectCorrectFlatbedScan() {
  ChooseCorner(false);
  const std::vector<TwainPage> pages = twain->Scan();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(CornerDifference(ImageOf(pages[0]), kFlatbedPage), "");
  EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{});
}

void StrainFixture::ExpectCorrectFeederScan() {
  constexpr int kFreshPage = 99;
  scanner->EmptyFeeder();
  scanner->LoadFeeder({{sim::Original::Pattern(kFreshPage)}});
  EXPECT_EQ(twain->Set(CAP_XFERCOUNT, 1, TWTY_INT16), kSuccess);
  const std::vector<TwainPage> pages = twain->Scan();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(CornerDifference(ImageOf(pages[0]), kFreshPage), "");
  EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{});
}
