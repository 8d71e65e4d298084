// The host adapters with the scanner on one of them: where ASPI's requests meet the device, the injected faults
// and the log. One lock covers all of it.
#pragma once

#include "simulator/scanner/device.h"
#include "simulator/scanner/request_queue.h"

namespace sim {

// Joins the ASPI entry points to the device. Send makes a record of an execute request, gives it
// any fault that is due and queues it; the queue calls Execute back when the turn comes, and that
// applies the fault and hands the command to the device. The control methods change the same setup
// and device under m_lock.
class Bus final : public Scanner {
 public:
  uint32_t SupportInfo();
  AspiStatus Send(SRB_Header* request);

  void Reset() override;
  void SetModel(Model model) override;
  void SetFeeder(FeederKind feeder) override;
  void SetAddress(Address address) override;
  void SetAdapters(int count, AspiStatus supportStatus) override;
  void SetMemory(uint32_t bytes) override;
  void SetTiming(Timing timing) override { m_queue.SetTiming(timing); }

  void PlaceOnFlatbed(const Original& original) override;
  void LoadFeeder(const std::vector<Sheet>& sheets) override;
  void EmptyFeeder() override;
  int SheetsInFeeder() override;

  void Inject(const Fault& fault) override;
  int FaultsStruck() override;
  void Repair() override;
  bool WaitUntilHeld(uint32_t timeoutMs) override { return m_queue.WaitUntilHeld(timeoutMs); }
  void ResumeHeld() override { m_queue.ResumeHeld(); }

  std::vector<Command> Log() override;
  void ClearLog() override;
  void KeepLog(bool keep) override;
  void Observe(std::function<void(const Command&)> observer) override;
  bool IsReserved() override;

 private:
  // Reset assigns a fresh Setup, so a field added here returns to its default with no further
  // code.
  struct Setup {
    int adapters = 1;
    AspiStatus supportStatus = AspiStatus::Completed;
    Address address;
    bool switchedOn = true;
    std::vector<Fault> faults;
    int faultsStruck = 0;
    bool keepLog = true;
    std::vector<std::shared_ptr<Command>> log;
    std::function<void(const Command&)> observer;
  };

  AspiStatus Submit(SRB_ExecSCSICmd& block);
  std::optional<Fault> TakeFault(Op op);
  AspiStatus Execute(const Request& request);
  void Suffer(Fault::Effect effect);
  AspiStatus Deliver(const Request& request);

  win::Lock m_lock;
  Setup m_setup;
  Device m_device;
  // Declared last because its callback uses the setup and the device: members are destroyed in
  // reverse order, so the queue goes before what it works on.
  RequestQueue m_queue{m_lock, [this](const Request& request) { return Execute(request); }};
};

}  // namespace sim
