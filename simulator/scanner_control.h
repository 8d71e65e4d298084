// The face of the simulated scanner for tests and tools.
//
// The scanner lives in WNASPI32.DLL, which the driver loads and frees at every connect. A ScannerControl holds a
// reference of its own, so that the paper, the faults and the log outlast those connects:
//
//     sim::ScannerControl scanner;
//     scanner->SetModel(sim::Model::Zel70);
//     scanner->LoadFeeder({{sim::Original::Pattern(1)}, {sim::Original::Pattern(2)}});
//     scanner->Inject(sim::Fault::Jam().At(sim::Op::Scan).After(1));
//     ...
//     EXPECT_EQ(sim::Difference(sim::Image::FromDib(dib), sim::Original::Pattern(1).View(area, 300)), "");
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "simulator/fault.h"
#include "simulator/pages/image.h"
#include "simulator/pages/original.h"
#include "simulator/scsi.h"
#include "win/handles.h"

namespace sim {

// Named and numbered as the driver names and numbers them; the driver's tests hold the two to it.
enum class Model { Zel410, Zel70, Qor630 };
inline constexpr Model kModels[] = {Model::Zel410, Model::Zel70, Model::Qor630};

// The 16 characters that the model answers to INQUIRY: the registry's "ProductId".
const char* ProductId(Model model);

// The feeder that is fitted, named and numbered as the registry's "FeederType" has them.
enum class FeederKind { None, Rdf, Adf };
inline constexpr FeederKind kFeederKinds[] = {FeederKind::None, FeederKind::Rdf, FeederKind::Adf};

struct Resolutions {
  int min = 0;
  int max = 0;

  bool Has(int dpi) const { return dpi >= min && dpi <= max; }
};

// How D4h has the feeder feed.
struct FeedMode {
  bool bothSides = false;
  bool firstSideFirst = true;
  bool continuous = false;

  bool operator==(const FeedMode&) const = default;
};

// How a model scans from the bed (FeederKind::None) or from the feeder that is fitted, as the device's documents give
// it. The device refuses a way of feeding or a resolution that it lacks.
struct Feeding {
  Resolutions resolutions;
  bool feedsFirstSideFirst = false;  // the ends of the stack that it can start from
  bool feedsLastSideFirst = false;
  bool turnsSheets = false;         // it feeds the back of a sheet after its front
  bool pausesBetweenPages = false;  // it can feed page by page; otherwise only continuously
  // The documents have a spooled batch of a known count handed out from its end, where the feeder cannot start there.
  bool spooledBatchReversible = false;
  bool takesEveryPaper = true;  // otherwise it takes neither A5R nor StatementR
  bool takes11x17 = true;       // otherwise an 11x17 sheet goes in as A3

  bool Offers(const FeedMode& mode) const {
    return (mode.firstSideFirst ? feedsFirstSideFirst : feedsLastSideFirst) && (turnsSheets || !mode.bothSides) &&
           (pausesBetweenPages || mode.continuous);
  }
  // Whether a batch reaches the client from its last side: as asked where the feeder can start from that end, or
  // where a spooled batch of a known count can be handed out from its end; otherwise as the feeder starts.
  bool GivesLastSideFirst(bool descending, bool spooledAndCounted) const {
    const bool startsThere = descending ? feedsLastSideFirst : feedsFirstSideFirst;
    return startsThere || (spooledAndCounted && spooledBatchReversible) ? descending : !feedsFirstSideFirst;
  }
};

Feeding FeedingOf(Model model, FeederKind feeder);
// The grey depths and black and white that the model scans, in bits per pixel.
bool HasDepth(Model model, int bits);

struct Address {
  int adapter = 0;
  int target = 0;
  int unit = 0;

  bool operator==(const Address&) const = default;
};

// A sheet for the feeder. The front is given as the scanner sees it, leading edge at the top, and the back as it
// looks when that sheet is turned like the page of a book. The feeder turns a sheet about its leading edge instead,
// so the back is scanned upside down.
struct Sheet {
  Original front;
  Original back = Original::Blank();
};

struct Timing {
  bool fromAnotherThread = false;  // otherwise a request is complete when SendASPI32Command returns
  uint32_t scanMs = 0;             // how long SCAN takes; like the speed, it needs the other thread
  uint32_t bytesPerSecond = 0;     // the speed of READ; 0 is unlimited
};

// One request as the bus saw it, also when nobody was at its address.
struct Command {
  Op op{};
  Address address;
  std::array<uint8_t, 16> cdb{};
  uint32_t length = 0;        // of the data buffer
  std::vector<uint8_t> sent;  // the data that went to the device
  bool polled = false;        // the request named no event
  uint32_t threadId = 0;      // of the sender
  AspiStatus status = AspiStatus::Pending;
  Sense sense;
  bool malformed = false;  // refused for its form or its place in the sequence: the sender's mistake
};

// Every operation may be called from any thread at any time.
class Scanner {
 public:
  // A Zel410 with an RDF at adapter 0, target 0 of a single adapter, with Pattern(0) on the flatbed and the feeder
  // empty.
  virtual void Reset() = 0;

  virtual void SetModel(Model model) = 0;
  virtual void SetFeeder(FeederKind feeder) = 0;
  virtual void SetAddress(Address address) = 0;  // adds host adapters until that one exists
  virtual void SetAdapters(int count, AspiStatus supportStatus = AspiStatus::Completed) = 0;
  virtual void SetMemory(uint32_t bytes) = 0;
  virtual void SetTiming(Timing timing) = 0;

  virtual void PlaceOnFlatbed(const Original& original) = 0;
  virtual void LoadFeeder(const std::vector<Sheet>& sheets) = 0;  // behind the sheets that are still there
  virtual void EmptyFeeder() = 0;
  virtual int SheetsInFeeder() = 0;  // those with a side that has not been fed

  virtual void Inject(const Fault& fault) = 0;
  virtual int FaultsStruck() = 0;
  // Forgets the injected faults, clears a jam and its like, switches the device on and resumes what is held.
  virtual void Repair() = 0;
  virtual bool WaitUntilHeld(uint32_t timeoutMs) = 0;  // true as soon as a Fault::Hold has caught a request
  virtual void ResumeHeld() = 0;                       // carries out and completes the requests that are held

  virtual std::vector<Command> Log() = 0;
  virtual void ClearLog() = 0;
  virtual void KeepLog(bool keep) = 0;  // off for measurements of time and memory
  // The observer runs on the sender's thread before the device sees the command. It may operate the scanner.
  virtual void Observe(std::function<void(const Command&)> observer) = 0;
  virtual bool IsReserved() = 0;

 protected:
  ~Scanner() = default;
};

// Keeps the library loaded, and leaves the scanner reset at both ends of its life. Throws when it cannot be loaded.
class ScannerControl {
 public:
  explicit ScannerControl(const char* library = "WNASPI32.DLL");
  ~ScannerControl();

  Scanner* operator->() const { return m_scanner; }

  std::vector<Command> Commands(Op op) const;
  int Count(Op op) const;
  std::vector<Command> Malformed() const;
  // The ways in which the device was told to feed from the feeder, one for each D4h that it took.
  std::vector<FeedMode> FeedModes() const;
  // Feeds one-sided sheets with Pattern(1) to Pattern(count).
  void LoadPatterns(int count, PaperSize size = kLetter, int dpi = kDefaultDpi) const;

 private:
  win::Library m_library;
  Scanner* m_scanner = nullptr;
};

}  // namespace sim
