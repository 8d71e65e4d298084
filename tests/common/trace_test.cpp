/*
 * Checks the trace console through what it leaves behind: the saved scrollback, the log file and
 * the stored font. Output tests clear the trace, print and compare the text that Scrollback saves
 * and reads back. Input tests open a real console window and drive it with window messages.
 */
#include "common/trace.h"

#include <gtest/gtest.h>

#include "support/wait.h"
#include "win/file.h"
#include "win/module.h"

namespace {

std::string Scrollback() {
  // Without this, a save that failed would go unnoticed and the previous file would be compared.
  DeleteFileA("saved.txt");
  TraceSaveToFile("saved.txt");
  return win::ReadWholeFile("saved.txt").value_or("unreadable");
}

win::OwnedWindow OpenConsole() {
  EXPECT_EQ(TraceInit(win::ThisModule()), 0);
  return win::OwnedWindow(TraceCreateWindow(win::ThisModule(), "Console", SW_SHOW, DefWindowProcA));
}

TEST(Trace, JoinsPiecesCutsLongTextsAndDropsTheOldestLines) {
  TraceClear();
  // Text without a line break leaves its line open, so the next print continues it.
  TracePrintf("page %d", 1);
  TraceConsolePrintf(" done\r\nnext");
  EXPECT_EQ(Scrollback(), "page 1 done\r\nnext\r\n");
  EXPECT_EQ(TracePrintf("%s", std::string(5000, 'x').c_str()), 1023);

  TraceClear();
  // The 8193 numbers lose the first two. The 8191 left, with the empty line after the last break,
  // make 8192.
  for (int line = 1; line <= 8193; ++line) TracePrintf("%d\n", line);
  EXPECT_TRUE(Scrollback().starts_with("3\r\n4\r\n"));
}

TEST(Trace, DumpsSixteenBytesARow) {
  TraceClear();
  TraceDump("Zel410 SCANNER  \1ab\xFF", 20);
  EXPECT_EQ(Scrollback(),
            "0000 5A 65 6C 34 31 30 20 53 43 41 4E 4E 45 52 20 20  |Zel410 SCANNER  |\r\n"
            "0010 01 61 62 FF                                      |.ab.            |\r\n");
}

TEST(Trace, ReadsAnEditedLineAndLogsIt) {
  DeleteFileA("c:/log.fil");
  const win::OwnedWindow console = OpenConsole();
  // The characters wait in the queue until the reading starts. Escape discards "no", the backspace
  // removes the x, and Return ends the line, which leaves Y for the next read.
  for (const char c : std::string_view("no\x1Bquix\bt\rY")) PostMessageA(console.Get(), WM_CHAR, c, 0);
  EXPECT_STREQ(TraceGetLine(nullptr), "quit");
  EXPECT_EQ(TraceGetChar(), 'Y');
  TraceLogAndPrintf("es\n");
  EXPECT_EQ(Scrollback(), "quitYes\r\n");

  // Only the text printed for the log is in the file, while the scrollback also shows the typed
  // characters.
  const std::string log = win::ReadWholeFile("c:/log.fil").value_or("");
  EXPECT_TRUE(log.starts_with("\r\nLog started ") && log.ends_with("\r\nes\r\n")) << log;
}

TEST(Trace, StoresTheChosenFont) {
  WriteProfileStringA("Console", "Font", nullptr);
  const win::OwnedWindow console = OpenConsole();
  // TraceChooseFont does not return while its dialog is open, so another thread has to find the
  // dialog and confirm it.
  win::Thread user;
  user.Start([&] {
    HWND dialog = nullptr;
    ASSERT_TRUE(Eventually(
        [&] { return (dialog = GetLastActivePopup(console.Get())) != console.Get() && IsWindowVisible(dialog); }));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  TraceChooseFont();
  char digits[200];
  EXPECT_EQ(GetProfileStringA("Console", "Font", "", digits, sizeof digits), 120u);
}

}  // namespace
