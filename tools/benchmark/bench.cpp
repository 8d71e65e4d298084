// The application's side of each measured scan.
#include "bench.h"

#include <cstdio>
#include <stdexcept>

#include "win/module.h"

namespace {

void SetDeviceValue(const char* name, DWORD value) {
  RegSetKeyValueA(HKEY_LOCAL_MACHINE, kDeviceKeyPath, name, REG_DWORD, &value, sizeof value);
}

}  // namespace

Bench::Bench() {
  InstallSource(win::ModuleFolder());
  SetDeviceValue("UseRDD", 0);
  scanner->SetAddress({.target = kInstalledTarget});
  scanner->KeepLog(false);
}

// The texts of message boxes that were caught go into the error, one to a line, because they may
// tell why the step failed.
void Bench::Require(bool done, const char* step) {
  if (done) return;
  std::string reason = std::string("the source failed at ") + step;
  for (const std::string& text : m_boxes.TakeTexts()) reason += "\n" + text;
  throw std::runtime_error(reason);
}

void Bench::Prepare(const ScanSettings& settings) {
  constexpr DWORD kUpright = 0, kSideways = 2;
  // Ends the former session before the device values change; the source is opened again only after
  // all of them are written.
  m_twain.reset();
  SetDeviceValue("UseFeeder", settings.sheets > 0);
  SetDeviceValue("Spooling", settings.spooled);
  SetDeviceValue("FeedingDirection", settings.turned ? kSideways : kUpright);
  m_mechanism = settings.mechanism;

  TwainClient& twain = m_twain.emplace("Lumetra Benchmark");
  Require(twain.OpenSource() == kSuccess, "the open");
  // The chain stops at the first setting refused. The flatbed has 0 sheets but still transfers one
  // page, hence max(0, 1) = 1, and without a frame that step counts as done.
  Require(twain.Set(CAP_INDICATORS, false, TWTY_BOOL) == kSuccess &&
              twain.Set(ICAP_XFERMECH, m_mechanism) == kSuccess && twain.SetDepth(settings.bits) == kSuccess &&
              twain.SetResolution(settings.dpi) == kSuccess &&
              twain.Set(CAP_XFERCOUNT, std::max(settings.sheets, 1), TWTY_INT16) == kSuccess &&
              (!settings.frame || twain.SetFrame(0, 0, settings.frame->width, settings.frame->height) == kSuccess),
          "the settings");
}

void Bench::Start() {
  // Returns only once the first page is announced, so AwaitPage and TakePage can follow directly.
  Require(m_twain->Enable(false) == kSuccess && m_twain->WaitForRequest() == MSG_XFERREADY, "the start");
}

// The information is dropped; the call matters for its success and for the time it takes.
void Bench::AwaitPage() {
  TW_IMAGEINFO info;
  Require(m_twain->GetImageInfo(info) == kSuccess, "the image information");
}

win::GlobalBlock Bench::TakePage() {
  win::GlobalBlock bitmap;
  const TwainResult result = m_mechanism == TWSX_NATIVE ? m_twain->TransferNative(bitmap)
                             : m_mechanism == TWSX_FILE ? m_twain->TransferFile(kPageFile)
                                                        : m_twain->TransferStrips(0, [](const TW_IMAGEMEMXFER&) {});
  Require(result == kTransferDone, "the transfer");
  return bitmap;
}

void Bench::EndPage() { Require(m_twain->EndTransfer().has_value(), "the end of the transfer"); }

void Bench::Stop() { Require(m_twain->Disable() == kSuccess, "the end of the batch"); }

// A figure equal to its limit passes. A miss stays remembered: after 3.1 against 3, later good
// figures do not clear it. A NaN compares false and so counts as a miss.
void Bench::Report(const char* what, double figure, const char* unit, double limit) {
  m_allWithinLimits &= figure <= limit;
  std::printf("  %-34s %7.2f %-22s at most %-6.4g %s\n", what, figure, unit, limit, figure <= limit ? "" : "MISSED");
}
