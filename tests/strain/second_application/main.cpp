// Another program that wants the scanner. It exits with 0 when the source opened, 1 when that was refused quietly,
// and 2 when a message box appeared.
#include "harness/message_box_watcher.h"
#include "harness/twain_client.h"

int main() {
  MessageBoxWatcher boxes;
  const bool opened = TwainClient("Second Application").OpenSource() == kSuccess;
  if (!boxes.Take().empty()) return 2;
  return opened ? 0 : 1;
}
