// The program behind ./scan: installs the source, puts originals into the simulated scanner, and saves what arrives.
// FOLDER holds the product in dist, and takes the pages in out. The script has checked the arguments:
//
//     scan.exe FOLDER MODEL BITS ENHANCE DPI MECHANISM WINDOW [ORIGINAL.bmp...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "harness/installation.h"
#include "harness/message_box_watcher.h"
#include "harness/twain_client.h"
#include "simulator/scanner_control.h"
#include "win/dib.h"
#include "win/file.h"
#include "win/text.h"

namespace {

constexpr char kPreferenceKeyPath[] = "Software\\Orvane Inc\\Zel Lumetra\\Preference";
constexpr char kTransferFile[] = "C:\\Windows\\Temp\\transfer.bmp";
// Used only when no originals are named, so the feeder still has pages to give.
constexpr int kSampleSheets = 3;

struct Options {
  std::string folder;
  sim::Model model;
  int bits;
  // A DWORD, because Install hands its address and size straight to the registry as a REG_DWORD.
  DWORD enhanceText;
  int dpi;
  TransferPlan plan;
  bool showWindow;
  // Relative names resolve against FOLDER\out, since Run changes directory before LoadPaper opens
  // them.
  std::vector<std::string> originals;
};

// Braced initializers run left to right, so each next++ takes the following argument and the
// fields must keep this order. The seven fixed arguments use indexes 0 to 6, which leaves next at
// 7, where the originals begin. A missing or non-numeric argument throws, and main reports it.
Options ReadOptions(const std::vector<std::string>& arguments) {
  size_t next = 0;
  const auto number = [&] { return std::stoi(arguments.at(next++)); };
  return {.folder = arguments.at(next++),
          .model = sim::Model(number()),
          .bits = number(),
          .enhanceText = DWORD(number()),
          .dpi = number(),
          .plan = {.mechanism = TW_UINT16(number()), .file = kTransferFile},
          .showWindow = number() != 0,
          .originals = {arguments.begin() + next, arguments.end()}};
}

// The message is built before the call, even when the result is a success.
void Expect(TwainResult result, const std::string& otherwise) {
  if (result != kSuccess) throw std::runtime_error(otherwise);
}

void Install(const Options& options) {
  InstallSource(options.folder + "\\dist");
  const std::string productId = sim::ProductId(options.model);
  // The size of a REG_SZ value includes the terminating null, hence the + 1.
  RegSetKeyValueA(HKEY_LOCAL_MACHINE, kDeviceKeyPath, "ProductId", REG_SZ, productId.c_str(), productId.size() + 1);
  RegSetKeyValueA(HKEY_LOCAL_MACHINE, kPreferenceKeyPath, "TextEnhance", REG_DWORD, &options.enhanceText,
                  sizeof options.enhanceText);
}

// Gives the size of the largest original.
sim::PaperSize LoadPaper(const sim::ScannerControl& scanner, const std::vector<std::string>& files) {
  std::vector<sim::Sheet> sheets;
  // Starts at zero when there are files, so that the first one sets the size.
  sim::PaperSize largest = files.empty() ? sim::kLetter : sim::PaperSize{};
  for (const std::string& file : files) {
    const sim::Image image = sim::Image::FromBmpFile(file);
    // A bitmap that states no resolution gets the default, both for its sheet and for its size in
    // inches.
    const int dpi = image.Dpi() > 0 ? image.Dpi() : sim::kDefaultDpi;
    sheets.push_back({sim::Original::FromImage(image, dpi)});
    // Width and height grow separately: originals of 8.5 x 11 and 11 x 8.5 inches give 11 x 11.
    // The 1.0 keeps the division from dropping fractions, so 2550 pixels at 300 dpi are 8.5
    // inches, not 8.
    largest = {std::max(largest.width, 1.0 * image.Width() / dpi),
               std::max(largest.height, 1.0 * image.Height() / dpi)};
  }
  for (int page = 1; files.empty() && page <= kSampleSheets; ++page) sheets.push_back({sim::Original::Sample(page)});
  // There is at least one sheet here, from a file or a sample. It lies on the flatbed and is also
  // the first in the feeder.
  scanner->PlaceOnFlatbed(sheets.front().front);
  scanner->LoadFeeder(sheets);
  return largest;
}

// TWAIN takes these settings only while the source is open and not yet enabled, so this runs
// between OpenSource and Enable. The mechanism goes first because the depths on offer can depend
// on it.
void Negotiate(TwainClient& twain, const Options& options, sim::PaperSize paper) {
  Expect(twain.Set(ICAP_XFERMECH, options.plan.mechanism), "the source refuses that transfer mechanism");
  if (options.originals.size() > 1) Expect(twain.UseFeeder(true), "the source refuses the feeder");
  Expect(twain.SetDepth(options.bits), "4-bit grey is not offered on this model or by this transfer");
  // Read before the resolution is set, because the error text needs both limits; with fewer than
  // two items, at() throws even if the resolution is accepted.
  const std::vector<double> range = twain.Get(ICAP_XRESOLUTION).items;
  Expect(twain.SetResolution(options.dpi),
         win::Format("this model scans at %d to %d dpi", int(range.at(0)), int(range.at(1))));
  if (options.showWindow) return;

  // Half a pixel more, which the source cuts off again: a length in TWAIN's fixed point may fall just short.
  const auto length = [&](double inches, TW_UINT16 limit) {
    // At 300 dpi, 8.5 inches become 2550.5 pixels, which are cut to 2550. The minimum keeps the
    // extra half pixel from exceeding the physical limit.
    return std::min(inches + 0.5 / options.dpi, twain.Current(limit));
  };
  Expect(twain.SetFrame(0, 0, length(paper.width, ICAP_PHYSICALWIDTH), length(paper.height, ICAP_PHYSICALHEIGHT)),
         "the source refuses the size of the original");
}

// Takes the lowest free number in the current directory, so pages of earlier runs are kept: with
// page-001.bmp and page-002.bmp there, it gives page-003.bmp.
std::string UnusedFileName() {
  for (int number = 1;; ++number) {
    std::string name = win::Format("page-%03d.bmp", number);
    if (!std::filesystem::exists(name)) return name;
  }
}

void Save(const TwainPage& page) {
  const TW_IMAGEINFO& info = page.info;
  const win::DibLayout layout = LayoutOf(info);
  const std::vector<uint8_t> header = layout.FileHeader();
  const win::GlobalView bitmap = page.bitmap.Lock();
  const std::string name = UnusedFileName();
  const win::File file = win::File::Create(name);
  // The file header goes first, then the bitmap straight from its locked memory; a failed first
  // write skips the second.
  if (!file.Write(header.data(), sizeof(BITMAPFILEHEADER)) || !file.Write(bitmap.Data(), layout.TotalBytes())) {
    throw std::runtime_error("cannot write " + name);
  }
  std::printf("%s: %d x %d pixels, %d-bit, %d dpi, %lu bytes\n", name.c_str(), info.ImageWidth, info.ImageLength,
              info.BitsPerPixel, info.XResolution.Whole, file.Size());
  // Output to a pipe is buffered, so without this a caller would not see the page when it is
  // saved.
  std::fflush(stdout);
}

int PrintAndDismiss(const ShownBox& box) {
  std::string text = box.text;
  // Keeps a box of several lines on one line of output.
  std::ranges::replace(text, '\n', ' ');
  std::printf("[%s] %s\n", box.caption.c_str(), text.c_str());
  std::fflush(stdout);
  return IDCANCEL;
}

// Each page is saved as soon as it is here: ending its transfer may wait for the user to load more paper, or end
// the scan.
void ScanInWindow(TwainClient& twain, const TransferPlan& plan) {
  Expect(twain.Enable(true), "the source's window did not open");
  // Waits without limit, as the user sets the pace; any request other than a ready transfer ends
  // the loop.
  while (twain.WaitForRequest(INFINITE) == MSG_XFERREADY) {
    // The source has already told the user about a page that fails.
    twain.TransferPages(
        plan, [](const TwainPage&) {}, Save);
  }
}

void ScanAtOnce(TwainClient& twain, const TransferPlan& plan) {
  Expect(twain.Enable(false), "the scan did not start");
  if (twain.WaitForRequest() != MSG_XFERREADY) throw std::runtime_error("the source gave up before the first page");
  twain.TransferPages(
      plan,
      [](const TwainPage& page) {
        // No window is open to tell the user, so a failed page ends the run with an error.
        if (page.result != kTransferDone) throw std::runtime_error("a page did not arrive");
      },
      Save);
}

void Run(const Options& options) {
  Install(options);
  // Comes after Install because a relative FOLDER would no longer lead to dist from here.
  std::filesystem::current_path(options.folder + "\\out");
  const sim::ScannerControl scanner;
  scanner->SetModel(options.model);
  const sim::PaperSize paper = LoadPaper(scanner, options.originals);

  // Declared before the client, so it is destroyed after it and still answers boxes shown while
  // the source closes. With a window, the user answers them.
  std::optional<MessageBoxWatcher> watcher;
  if (!options.showWindow) watcher.emplace(PrintAndDismiss);
  TwainClient twain;
  Expect(twain.OpenSource(), "the source did not open");
  Negotiate(twain, options, paper);
  (options.showWindow ? ScanInWindow : ScanAtOnce)(twain, options.plan);
}

}  // namespace

// The try covers the whole body, so bad arguments and failed scans alike end as one printed line
// and a failing exit status.
int main(int argc, char** argv) try {
  Run(ReadOptions({argv + 1, argv + argc}));
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::printf("scan: %s\n", error.what());
  return EXIT_FAILURE;
}
