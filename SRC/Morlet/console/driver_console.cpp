#include "console/driver_console.h"

#include <cstdio>
#include <span>
#include <string>

#include "common/split_tokens.h"
#include "common/trace.h"
#include "exports.h"
#include "win/module.h"

namespace {

using Arguments = std::span<char*>;

std::string consoleDevice;
std::string typedLine;

// Decimal, or hexadecimal after "0x".
unsigned long NumberAt(Arguments arguments, size_t index) {
  return index < arguments.size() ? std::strtoul(arguments[index], nullptr, 0) : 0;
}

void PrintContainer(int kind, const void* container) {
  if (kind == DRVCAP_ONEVALUE) {
    const auto& value = *static_cast<const DrvCapOneValue*>(container);
    TracePrintf("value %04X, %04X\n", value.current, value.defaultValue);
  } else if (kind == DRVCAP_FRAME) {
    const auto& frame = *static_cast<const DrvCapFrame*>(container);
    TracePrintf("rect  (%d,%d)-(%d,%d)\n", frame.left, frame.top, frame.width, frame.height);
  } else if (kind == DRVCAP_RANGE) {
    const auto& range = *static_cast<const DrvCapRange*>(container);
    TracePrintf("range %d (%d,%d,%d) %d\n", range.current, range.min, range.max, range.step, range.defaultValue);
  } else {
    const auto& list = *static_cast<const DrvCapEnum*>(container);
    TracePrintf("enum  %d, %d, (", list.current, list.defaultValue);
    for (uint32_t i = 0; i < list.count; ++i) TracePrintf(i ? ",%d" : "%d", list.items[i]);
    TracePrintf(")\n");
  }
}

int ListCapabilities(Arguments) {
  unsigned long* ids = nullptr;
  unsigned long count = 0;
  const int result = GetCapabilityList(&ids, &count);
  for (const unsigned long id : std::span(ids, count)) TracePrintf("%04X\n", id);
  return result;
}

int ShowCapability(Arguments arguments) {
  int kind;
  void* container;
  const int result = GetCapability(NumberAt(arguments, 0), &kind, &container);
  if (result == 0) PrintContainer(kind, container);
  return result;
}

int ChangeCapability(Arguments arguments) {
  const unsigned long id = NumberAt(arguments, 0);
  if (id != ICAP_FRAMES) return SetCapability(id, NumberAt(arguments, 1));
  DrvCapFrame frame;
  const char* text = arguments.size() > 1 ? arguments[1] : "";
  if (std::sscanf(text, "(%u,%u,%u,%u)", &frame.left, &frame.top, &frame.width, &frame.height) == 4) {
    return SetCapability(id, reinterpret_cast<unsigned long>(&frame));
  }
  TracePrintf("Error, rects are 4 ints of form (1,7,101,107)\n");
  return 0;
}

struct ConsoleCommand {
  std::string_view name;
  int (*run)(Arguments arguments);
};

constexpr ConsoleCommand kCommands[] = {
    {"startDriver", [](Arguments) { return StartDriver(consoleDevice.data(), nullptr); }},
    {"stopDriver", [](Arguments) { return StopDriver(); }},
    {"getCapabilityList", ListCapabilities},
    {"getCapability", ShowCapability},
    {"setCapability", ChangeCapability},
    {"quit", [](Arguments) { return 0; }},
};

void RunLine(const std::string& line) {
  int count = 0;
  const Tokens words(SplitTokens(line.c_str(), " ", &count));
  if (!words) return;
  for (const ConsoleCommand& command : kCommands) {
    if (command.name != words[0]) continue;
    if (const int result = command.run(Arguments(words.get(), count).subspan(1))) TracePrintf("Error %d\n", result);
    return;
  }
  TracePrintf("Bad command!\n");
  for (const ConsoleCommand& command : kCommands) TracePrintf("%s\n", command.name.data());
}

void OnCharacter(char character) {
  if (character == '\b') {
    TraceBackspace();
    if (!typedLine.empty()) typedLine.pop_back();
  } else if (character == '\r') {
    TracePrintf("\n");
    RunLine(typedLine);
    typedLine.clear();
  } else {
    TracePrintf("%c", character);
    typedLine += character;
  }
}

LRESULT CALLBACK TestConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
  if (message == WM_CHAR) OnCharacter(static_cast<char>(wParam));
  return DefWindowProcA(window, message, wParam, lParam);
} catch (...) {
  return 0;
}

}  // namespace

HWND OpenDriverConsole(const char* deviceName) {
  consoleDevice = deviceName;
  TraceInit(win::ThisModule(), TraceFlavour::Driver);
  return TraceCreateWindow(win::ThisModule(), deviceName, SW_SHOW, TestConsoleProc);
}
