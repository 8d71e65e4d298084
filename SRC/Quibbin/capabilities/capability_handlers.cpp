// The six DAT_CAPABILITY triplets.
#include "common/trace.h"
#include "triplets.h"
#include "win/text.h"

namespace {

// Answers what can be done with a capability from the static table alone, and passes the other
// requests on to the source's translator. The three ways of reading share Get, which waits for the
// driver to be idle before it asks; setting and resetting do not wait here. Results pass through
// Traced, which logs the capability and returns the result unchanged.
constexpr TW_UINT32 kGetOperations = TWQC_GET | TWQC_GETCURRENT | TWQC_GETDEFAULT;
// By Access.
constexpr TW_UINT32 kOperations[] = {0, kGetOperations, kGetOperations | TWQC_SET | TWQC_RESET};

void Trace(const TW_CAPABILITY& capability) {
  const CapabilityRow* row = FindCapabilityRow(capability.Cap);
  const std::string name = win::Format("%s (0x%04X)", row ? row->name : "Unknown Capability", capability.Cap);
  TracePrintf("  %-32s %X\n", name.c_str(), reinterpret_cast<uintptr_t>(capability.hContainer));
}

// The translator's call is an argument, so it has finished by the time the trace prints the
// container handle that it left behind.
TW_UINT16 Traced(TW_UINT16 result, const TW_CAPABILITY& capability) {
  Trace(capability);
  return result;
}

TW_UINT16 Get(Source& source, TW_CAPABILITY& capability, TW_UINT16 message) {
  Trace(capability);
  source.batch.AwaitIdleDriver();
  return Traced(source.translator.Get(capability, message), capability);
}

}  // namespace

TW_UINT16 capabilityQuery(Source&, TW_CAPABILITY& capability) {
  const CapabilityRow* row = FindCapabilityRow(capability.Cap);
  // The access serves as the index, so a change to the order of its enumerators must be made in
  // kOperations too. An unknown id is no error: it is answered with 0, like a row with no access.
  AnswerOneValue(capability, TWTY_INT32, {.word = kOperations[static_cast<int>(row ? row->access : Access::None)]});
  return TWRC_SUCCESS;
}

TW_UINT16 capabilityGet(Source& source, TW_CAPABILITY& capability) { return Get(source, capability, MSG_GET); }

TW_UINT16 capabilityGetCurrent(Source& source, TW_CAPABILITY& capability) {
  return Get(source, capability, MSG_GETCURRENT);
}

TW_UINT16 capabilityGetDefault(Source& source, TW_CAPABILITY& capability) {
  return Get(source, capability, MSG_GETDEFAULT);
}

TW_UINT16 capabilitySet(Source& source, TW_CAPABILITY& capability) {
  return Traced(source.translator.Set(capability), capability);
}

TW_UINT16 capabilityReset(Source& source, TW_CAPABILITY& capability) {
  return Traced(source.translator.Reset(capability), capability);
}
