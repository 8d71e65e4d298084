// The manager above the real driver and the simulated scanner, with the test as its client and as its window.
#pragma once

#include <map>

#include "support/source_fixture.h"
#include "support/wait.h"
#include "tarrock/iop_manager.h"
#include "tarrock/ui_entry.h"

// A list that any thread may add to.
template <typename Item>
class Journal {
 public:
  void Add(Item item) {
    const win::Guard guard(m_lock);
    m_items.push_back(item);
  }
  std::vector<Item> Take() {
    const win::Guard guard(m_lock);
    return std::exchange(m_items, {});
  }

 private:
  win::Lock m_lock;
  std::vector<Item> m_items;
};

struct Notice {
  unsigned long code;
  unsigned long parameter = 0;

  bool operator==(const Notice&) const = default;
  friend void PrintTo(const Notice& notice, std::ostream* out) { *out << notice.code << ':' << notice.parameter; }
};

class ManagerFixture : public SourceFixture {
 public:
  int OnUiEntry(int message, int wParam, void* lParam);
  static void OnNotice(unsigned long code, unsigned long parameter);

 protected:
  static constexpr uint32_t kDpi = 150;

  ManagerFixture();
  ~ManagerFixture() override;

  int TryOpen();
  // Open and enabled, for 8-bit grey at kDpi without progress dialogs.
  void Enable(bool withWindow = true);

  template <typename T = uint32_t>
  T Get(long cap) {
    T value{};
    EXPECT_EQ(manager.GetCurrentCapabilitySetting(cap, &value), 0) << cap;
    return value;
  }
  void Set(long cap, uint32_t value) { EXPECT_EQ(manager.SetCurrentCapability(cap, &value), 0) << cap; }
  void SetResolution(uint32_t x, uint32_t y);
  // In pixels at kDpi.
  void Mark(sim::Area area);

  // Gives what the window shows afterwards.
  sim::Image Preview();
  sim::Image Shown() const { return bitmap ? sim::Image::FromDib(bitmap) : sim::Image(); }

  // The page that has been started, in strips of at most that many lines; empty when it fails.
  sim::Image ReadPage(int stripLines = INT_MAX);
  sim::Image Scan(int stripLines = INT_MAX);

  Iop_Manager manager;
  char errorText[kIopErrorTextSize] = {};
  Journal<Notice> notices;  // without those about capabilities

  win::OwnedWindow window;
  Journal<int> uiMessages;
  std::map<int, int> uiAnswers;  // for the messages that are not to succeed
  std::atomic<void*> bitmap = nullptr;
  std::atomic<int> busyEnds = 0;
  std::function<void()> onImage;
};
