// The start of every test program. Prefixes are used again, so each test first clears what the last one left.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/registry.h"

namespace {

constexpr char kScratchFolder[] = "C:\\scratch";

class CleanStart : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    RemoveProductKeys();
    std::error_code ignored;
    std::filesystem::current_path("C:\\");
    std::filesystem::remove_all(kScratchFolder, ignored);
    std::filesystem::create_directory(kScratchFolder);
    std::filesystem::current_path(kScratchFolder);
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
  return RUN_ALL_TESTS();
}
