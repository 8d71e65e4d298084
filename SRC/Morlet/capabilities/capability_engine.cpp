/*
 * Finds, checks and changes the rows of the capability table. A client's change is validated,
 * compared with the current value, refused on a read-only row, offered to the row's procedure,
 * stored and then announced, followed by whatever the procedure queued. The driver's own Set
 * shares the check and the store but skips the rest, so it can also write read-only rows. Every
 * value travels as a uint32_t, and a frame as its address, which needs 32-bit pointers. Until
 * UseTable has supplied rows, lookups find nothing.
 */
#include "capabilities/capability_engine.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "errors/driver_error.h"
#include "win/dib.h"

namespace {

// When this many changes wait, Queue drops further ones.
constexpr size_t kMaxQueuedChanges = 16;

// A single value has no bounds to check, so every number passes.
int Validate(const DrvCapOneValue&, uint32_t) { return 0; }

// Only the address is checked here, not the frame's position or size.
int Validate(const DrvCapFrame&, uint32_t address) { return address ? 0 : DRVERR_NULLARG; }

int Validate(const DrvCapRange& range, uint32_t value) {
  // This test comes first, so that the subtraction below cannot wrap. The step must not be 0. From
  // a minimum of 100 in steps of 50, 170 leaves 20 and fails, while 200 passes.
  if (value < range.min || value > range.max) return DRVERR_RANGE;
  return (value - range.min) % range.step == 0 ? 0 : DRVERR_STEP;
}

int Validate(const DrvCapEnum& list, uint32_t value) {
  return std::count(list.items, list.items + list.count, value) ? 0 : SetDriverError(DRVERR_NOTINLIST);
}

// Also catches an unknown capability, so callers may use the entry without a test of their own
// once this gives 0.
int Validate(const CapabilityEntry* entry, uint32_t value) {
  if (!entry) return SetDriverError(DRVERR_BADCAP);
  return std::visit([&](const auto& container) { return Validate(container, value); }, entry->value);
}

// The frame is the one container without a current and a default value.
template <typename OnFrame, typename OnOthers>
struct ByKind : OnFrame, OnOthers {
  using OnFrame::operator();
  using OnOthers::operator();
};

// Frames are compared by content, not by address, so an equal frame at another address counts as
// no change.
bool Holds(const Container& container, uint32_t value) {
  return std::visit(ByKind{[&](const DrvCapFrame& frame) { return frame == FrameAt(value); },
                           [&](const auto& other) { return other.current == value; }},
                    container);
}

// A frame is copied into the row, so the caller's need not outlive the call.
void StoreIn(Container& container, uint32_t value) {
  std::visit(ByKind{[&](DrvCapFrame& frame) { frame = FrameAt(value); }, [&](auto& other) { other.current = value; }},
             container);
}

template <typename Reader>
uint32_t ReadNumber(const CapabilityEntry* entry, Reader reader) {
  return entry ? std::visit(ByKind{[](const DrvCapFrame&) { return uint32_t{0}; }, reader}, entry->value) : 0;
}

}  // namespace

// Replaces every row, so pointers from Find or GetForClient and spans from Ids are invalid
// afterwards.
void CapabilityEngine::UseTable(std::vector<CapabilityEntry> table) {
  m_table = std::move(table);
  m_ids.clear();
  for (const CapabilityEntry& entry : m_table) m_ids.push_back(entry.id);
}

const CapabilityEntry* CapabilityEngine::Find(uint32_t id) const {
  const auto entry = std::ranges::find(m_table, id, &CapabilityEntry::id);
  return entry == m_table.end() ? nullptr : &*entry;
}

CapabilityEntry* CapabilityEngine::Row(uint32_t id) { return const_cast<CapabilityEntry*>(Find(id)); }

int CapabilityEngine::GetForClient(uint32_t id, int* kind, void** container) {
  CapabilityEntry* entry = Row(id);
  if (!entry) return DRVERR_BADCAP;
  // The procedure may refresh the row, so it runs before the container is handed out. If it fails,
  // the outputs stay untouched. The container pointer leads into the table itself, not to a copy.
  if (const int error = entry->getProc ? entry->getProc(m_owner) : 0) return SetDriverError(error);
  *kind = entry->value.index();
  *container = std::visit([](auto& value) -> void* { return &value; }, entry->value);
  return 0;
}

int CapabilityEngine::GetValueForClient(uint32_t id, unsigned long* value) {
  int kind;
  void* container;
  if (const int error = GetForClient(id, &kind, &container)) return error;
  // A frame does not fit into one number.
  if (kind == DRVCAP_FRAME) return DRVERR_BADCAP;
  *value = Current(id);
  return 0;
}

int CapabilityEngine::SetForClient(uint32_t id, uint32_t value) {
  CapabilityEntry* entry = Row(id);
  if (const int error = Validate(entry, value)) return error;
  // Setting the present value succeeds without procedure or event, even on a read-only row.
  if (Holds(entry->value, value)) return 0;
  if (entry->access == Access::ReadOnly) return SetDriverError(DRVERR_READONLY);
  // Runs before the store, so the procedure still finds the old value in the row, and a refusal
  // leaves that value in place.
  if (const int error = entry->setProc ? entry->setProc(m_owner, value) : 0) return SetDriverError(error);

  StoreIn(entry->value, value);
  m_client.Notify(SCANEVENT_VALUECHANGED, id);
  // The flag is cleared before the events go out, so a change that the client makes in reply
  // flushes by itself only if it queued something.
  if (std::exchange(m_flushDue, false)) FlushCapabilityNotifications();
  return 0;
}

uint32_t CapabilityEngine::Current(uint32_t id) const {
  return ReadNumber(Find(id), [](const auto& container) { return container.current; });
}

uint32_t CapabilityEngine::Default(uint32_t id) const {
  return ReadNumber(Find(id), [](const auto& container) { return container.defaultValue; });
}

DrvCapFrame CapabilityEngine::Frame() const {
  const CapabilityEntry* entry = Find(ICAP_FRAMES);
  return entry ? std::get<DrvCapFrame>(entry->value) : DrvCapFrame{};
}

DrvScanInfo CapabilityEngine::ScanInfo() const {
  const DrvCapFrame frame = Frame();
  const uint32_t bitDepth = Current(ICAP_BITDEPTH);
  const uint32_t bytesPerLine = win::RowBytes(frame.width, bitDepth);
  return {.left = frame.left,
          .top = frame.top,
          .width = frame.width,
          .height = frame.height,
          .xResolution = Current(ICAP_XRESOLUTION),
          .yResolution = Current(ICAP_YRESOLUTION),
          .pixelType = static_cast<uint8_t>(Current(ICAP_PIXELTYPE)),
          .bitDepth = static_cast<uint8_t>(bitDepth),
          .physicalWidth = Current(ICAP_PHYSICALWIDTH),
          .physicalHeight = Current(ICAP_PHYSICALHEIGHT),
          .bytesPerLine = bytesPerLine,
          .bytesPerLineCopy = bytesPerLine};
}

int CapabilityEngine::Set(uint32_t id, uint32_t value) {
  CapabilityEntry* entry = Row(id);
  if (const int error = Validate(entry, value)) return error;
  StoreIn(entry->value, value);
  return 0;
}

// The address serves only during the call, as the row keeps a copy.
void CapabilityEngine::SetFrame(const DrvCapFrame& frame) { Set(ICAP_FRAMES, reinterpret_cast<uint32_t>(&frame)); }

int CapabilityEngine::ReplaceContainer(uint32_t id, Container container) {
  CapabilityEntry* entry = Row(id);
  if (!entry) return SetDriverError(DRVERR_BADCAP);
  // The kind of a row never changes, which Frame relies on when it takes the frame out of its row.
  if (container.index() != entry->value.index()) return SetDriverError(DRVERR_NOTINLIST);
  if (auto* range = std::get_if<DrvCapRange>(&container)) {
    // Narrowing 150 to 600 down to 300 to 600 lifts a current 200 to 300 and leaves 400 alone.
    range->current = std::clamp(Current(id), range->min, range->max);
  }
  entry->value = container;
  return 0;
}

void CapabilityEngine::Queue(int event, uint32_t id) {
  m_flushDue = true;
  if (m_changes.size() < kMaxQueuedChanges) m_changes.push_back({event, id});
}

void CapabilityEngine::ClearQueue() {
  m_changes.clear();
  m_flushDue = false;
}

// The client may answer an event with a change of its own, so each entry leaves the queue before it is told.
void CapabilityEngine::FlushCapabilityNotifications() {
  while (!m_changes.empty()) {
    const Change change = m_changes.front();
    m_changes.pop_front();
    m_client.Notify(change.event, change.id);
  }
}

void CapabilityEngine::SetBandFrame(uint32_t width, uint32_t lines) {
  const DrvCapFrame frame = Frame();
  // Only the first call saves the frame. For a page of 2550 by 3300, a second band would otherwise
  // save the turned size, and the restore would bring that back.
  if (!m_frameBeforeBand) m_frameBeforeBand = frame;
  SetFrame({frame.left, frame.top, width, lines});
}

void CapabilityEngine::RestoreBandFrame() {
  // Emptying the saved frame also lets the next SetBandFrame save afresh.
  if (const auto frame = std::exchange(m_frameBeforeBand, std::nullopt)) SetFrame(*frame);
}
