// The driver as its clients have it: behind a ScannerInterface, in front of the simulated scanner.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "brannock/scanner_interface.h"
#include "harness/message_box_watcher.h"
#include "simulator/scanner_control.h"
#include "support/import_patch.h"
#include "support/registry.h"
#include "support/wait.h"

using sim::Fault;
using sim::Model;
using sim::Op;
using sim::Original;

using Texts = std::vector<std::string>;
using Events = std::vector<std::pair<int, unsigned long>>;

constexpr int kFatalWord = DRVRES_ABORTED | DRVRES_FATAL;
constexpr DrvCapFrame kOddFrame{70, 50, 333, 311};

inline const std::string kJamText = "Paper jam occurred. Remove paper.";
inline const std::string kCheckPaperText = "Check paper. No paper, or paper may not be loaded correctly.";
inline const std::string kFeederEmptyText = "No paper in feeder. Place paper in the feeder.";
inline const std::string kNoContactText =
    "Cannot communicate with scanner. Check status.\nScanner driver will be closed.";
inline const std::string kUnrecoverableText =
    "Unrecoverable error in scanner.\nTurn off scanner and follow instruction on manual.\nScanner driver will be "
    "closed.";

// A message box that the test does not take, and a command that the scanner finds malformed, fail the test.
class DriverTest : public testing::Test {
 protected:
  DriverTest();
  ~DriverTest() override;

  // Starts the driver, or starts it again, with the device key as it is.
  int Open();
  // Black and white at 300 dpi in kOddFrame, without a dialog; from the feeder when there is one.
  void Start(Model model = Model::Zel410, FeederType feeder = FEEDER_NONE);
  void Install(Model model, FeederType feeder);

  uint32_t Get(uint32_t id);
  // The driver's own container, read in place.
  template <typename Container>
  const Container& Live(uint32_t id) {
    int kind;
    void* container = nullptr;
    EXPECT_EQ(driver.GetCapability(id, &kind, &container), 0);
    return *static_cast<Container*>(container);
  }
  void Set(uint32_t id, uint32_t value);
  void SetDepth(int bits);
  DrvCapFrame Frame();
  void SetFrame(const DrvCapFrame& frame);
  uint32_t Ask(int code) { return AskDriver(driver, code, UINT32_MAX); }
  int LastErrorNumber();
  Events TakeEvents();

  sim::Image ScanPage(int linesPerCall = 64);
  sim::Image ReadPage(int linesPerCall = 64);
  // Starts a page and reads it.
  void ExpectPage(const Original& original, const DrvCapFrame& frame = kOddFrame);
  sim::Image Expected(const Original& original, const DrvCapFrame& frame = kOddFrame);
  // With a sound scanner and fresh paper.
  void ExpectNextScanWorks();

  static void UseUpMemory();

  sim::ScannerControl scanner;
  MessageBoxWatcher boxes;
  const TestKey key = TestKey::Device();
  ScannerInterface driver{"Lumetra", nullptr};
};

sim::Area AreaOf(const DrvCapFrame& frame);
Texts SpoolFiles();
