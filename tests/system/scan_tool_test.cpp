// The program behind ./scan, run as a user runs it: installed from a copy of the product, with originals for the
// feeder, answering the source's boxes by itself and printing what it saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "harness/installation.h"
#include "simulator/scanner_control.h"
#include "win/handles.h"
#include "win/module.h"
#include "win/sync.h"

namespace {

namespace fs = std::filesystem;

// Runs scan.exe as a separate process and judges it by its exit code, its printed lines and the
// bitmaps it saves. The test first copies the product's files into a dist folder and draws two
// originals, whose paths go on the command line. RunCapturing starts the program and returns what
// it printed, and LineStarting turns those lines into positions, so that the order of events can
// be compared. The saved pages are then held against the same patterns that the originals were
// drawn from.
constexpr int kDpi = 300;
constexpr sim::PaperSize kSlip{1, 1};

// Runs the program with its output in a file, and gives its exit code and its lines.
std::pair<DWORD, std::vector<std::string>> RunCapturing(std::string commandLine, const fs::path& output) {
  // The child can write to the file only if the handle is inheritable and CreateProcessA is told
  // to pass handles on.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  // Reading must be shared, since the output is read back below while this handle is still open.
  const win::Handle file(CreateFileA(output.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = file.Get();
  PROCESS_INFORMATION started{};
  // CreateProcessA wants a writable command line, which is why the string is taken by value.
  EXPECT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                             &startup, &started));
  const win::Handle process(started.hProcess), thread(started.hThread);
  // This value remains if the program has not ended within two minutes, so the caller sees a
  // nonzero status instead of hanging.
  DWORD status = STILL_ACTIVE;
  if (win::IsSignalled(process.Get(), 120'000)) GetExitCodeProcess(process.Get(), &status);

  std::vector<std::string> lines;
  std::ifstream printed(output);
  // Keeps what comes before a carriage return; without one, find gives npos and the line stays
  // whole.
  for (std::string line; std::getline(printed, line);) lines.push_back(line.substr(0, line.find('\r')));
  return {status, lines};
}

size_t LineStarting(const std::vector<std::string>& lines, std::string_view start) {
  // When no line matches, the result is lines.size(), one past the last position.
  return std::ranges::find_if(lines, [&](const std::string& line) { return line.starts_with(start); }) - lines.begin();
}

TEST(ScanTool, SavesEachFeederPageBeforeTheLastPromptForPaper) {
  const fs::path folder = fs::absolute("tool");
  fs::create_directories(folder / "out");
  fs::create_directories(folder / "dist");
  const fs::path built = fs::path(win::PathBesideModule("scan.exe")).parent_path();
  for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
    const std::string type = entry.path().extension().string();
    // The comparison is case-sensitive, hence both spellings of the library extension.
    if (type == ".ds" || type == ".dll" || type == ".DLL" || type == ".ini" || type == ".reg") {
      fs::copy_file(entry.path(), folder / "dist" / entry.path().filename());
    }
  }
  // Only the program's path is quoted, so the folder and the originals need paths without spaces.
  std::string commandLine = '"' + win::PathBesideModule("scan.exe") + "\" " + folder.string() + " 0 8 0 300 0 0";
  for (const int page : {1, 2}) {
    const fs::path original = fs::absolute("original-" + std::to_string(page) + ".bmp");
    sim::Original::Pattern(page, kSlip, kDpi).View(kDpi).SaveBmp(original.string());
    commandLine += ' ' + original.string();
  }

  const auto [status, lines] = RunCapturing(commandLine, "printed.txt");
  EXPECT_EQ(status, 0u) << testing::PrintToString(lines);
  const size_t prompt = LineStarting(lines, "[Qor Lumetra v1.10] All pages scan completed.");
  // Proves that the prompt was printed at all. A page line that was not printed has the position
  // lines.size(), which is then not below prompt, so the check in the loop fails for it too.
  EXPECT_LT(prompt, lines.size()) << testing::PrintToString(lines);
  for (const int page : {1, 2}) {
    const std::string name = "page-00" + std::to_string(page) + ".bmp";
    EXPECT_LT(LineStarting(lines, name + ": "), prompt) << testing::PrintToString(lines);
    const sim::Image saved = sim::Image::FromBmpFile((folder / "out" / name).string());
    EXPECT_EQ(sim::Difference(saved, sim::Original::Pattern(page, kSlip, kDpi).View(kDpi), 1), "") << name;
  }
}

}  // namespace
