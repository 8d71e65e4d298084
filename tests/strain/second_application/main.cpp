// Another program that wants the scanner. It exits with 0 when the source opened, 1 when that was refused quietly,
// and 2 when a message box appeared.
//
// Given a number, it opens and closes the source until it has opened it that many times, and takes a quiet refusal
// (another program has the source) as a reason to try again, and sets the event kOpenedEvent after each open. It never
// loads the simulated scanner itself, so every connect of the driver loads ASPI afresh, as in a host of the real thing.
#include <cstdlib>

#include "harness/message_box_watcher.h"
#include "harness/twain_client.h"
#include "second_application.h"

namespace {

constexpr int kOpened = 0, kRefusedQuietly = 1, kShowedABox = 2;

int OpenOnce(MessageBoxWatcher& boxes) {
  const bool opened = TwainClient("Second Application").OpenSource() == kSuccess;
  if (!boxes.Take().empty()) return kShowedABox;
  return opened ? kOpened : kRefusedQuietly;
}

}  // namespace

int main(int argc, char** argv) {
  MessageBoxWatcher boxes;
  if (argc < 2) return OpenOnce(boxes);
  const win::Handle opened(OpenEventA(EVENT_MODIFY_STATE, FALSE, kOpenedEvent));
  for (int opens = std::atoi(argv[1]); opens > 0;) {
    const int result = OpenOnce(boxes);
    if (result == kShowedABox) return result;
    if (result == kOpened) {
      --opens;
      if (opened) SetEvent(opened.Get());
    } else {
      Sleep(10);  // the other program's open and close take a while
    }
  }
  return kOpened;
}
