// The whole product, freshly installed, between the simulated scanner and a TWAIN application.
//
// A test program that uses this lists `installed_source` under LOADS.
#pragma once

#include <gtest/gtest.h>

#include "harness/installation.h"
#include "harness/message_box_watcher.h"
#include "harness/twain_client.h"
#include "simulator/scanner_control.h"
#include "support/registry.h"

// A Zel410 with a feeder and the settings of setup/lumetra.reg, but no automatic orientation. The source is not open
// yet, so that a test can change those first. A message box that the test does not take from `boxes` fails it.
class SourceFixture : public testing::Test {
 protected:
  SourceFixture();
  ~SourceFixture() override;

  // Change the scanner and the registry alike.
  void UseModel(sim::Model model);
  void UseFeeder(sim::FeederKind feeder);

  // Opens the source, after closing it when it is open. The second form is for another application.
  void Open();
  void OpenAs(const char* productName, const char* manufacturer = "Orvane Inc");

  sim::ScannerControl scanner;
  MessageBoxWatcher boxes;
  std::optional<TwainClient> twain;
};

// Moves the pointer away from the top left, where the windows open. A pointer that an earlier test or program left on a
// window's edge would make it show a sizing cursor, which Windows loads once in the life of a process and keeps: one
// more icon in the counts of what a test leaves behind.
void ParkPointer();

// The pixels of a page that arrived whole and in the size announced. Otherwise the test fails and the image is empty.
sim::Image ImageOf(const TwainPage& page);
