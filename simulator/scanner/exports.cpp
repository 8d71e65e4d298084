// WNASPI32.DLL: the two entry points of ASPI, and a third through which ScannerControl reaches the same bus.
#include "simulator/scanner/bus.h"

namespace {

sim::Bus bus;

}  // namespace

extern "C" {

__declspec(dllexport) uint32_t __cdecl GetASPI32SupportInfo() { return bus.SupportInfo(); }

__declspec(dllexport) uint32_t __cdecl SendASPI32Command(void* request) {
  return uint32_t(bus.Send(static_cast<SRB_Header*>(request)));
}

__declspec(dllexport) sim::Scanner* GetSimulatedScanner() { return &bus; }
}
