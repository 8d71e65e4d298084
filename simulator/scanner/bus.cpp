// A request is logged and given its fault when it is sent, and meets the device when its turn comes.
#include "simulator/scanner/bus.h"

#include <algorithm>

namespace sim {
namespace {

using Effect = Fault::Effect;

// A buffer of exactly 65536 bytes still passes Inspect; one of 65537 gives BufferTooBig.
constexpr uint32_t kMaxTransfer = 65536;

// Both direction bits together give None, just as neither does, so Inspect refuses such a block if
// it also has a buffer length.
Direction DirectionOf(const SRB_ExecSCSICmd& block) {
  const uint8_t bits = block.flags & (SRB_DIR_IN | SRB_DIR_OUT);
  if (bits == SRB_DIR_IN) return Direction::In;
  return bits == SRB_DIR_OUT ? Direction::Out : Direction::None;
}

// A view of the sender's own buffer, not a copy, so the buffer must stay valid until the request
// has completed.
std::span<uint8_t> DataOf(const SRB_ExecSCSICmd& block) {
  return {static_cast<uint8_t*>(block.buffer), block.bufferLength};
}

// Pending for a request that ASPI accepts.
AspiStatus Inspect(const SRB_ExecSCSICmd& block) {
  const bool notifies = block.flags & (SRB_EVENT_NOTIFY | SRB_POSTING);
  // The CDB and sense lengths are held to the arrays in the block because Deliver and Report later
  // make spans of those lengths over them.
  if (block.cdbLength == 0 || block.cdbLength > sizeof block.cdb || block.senseLength > sizeof block.sense ||
      (block.bufferLength > 0 && (!block.buffer || DirectionOf(block) == Direction::None)) ||
      (notifies && !block.postProcedure)) {
    return AspiStatus::InvalidRequest;
  }
  return block.bufferLength > kMaxTransfer ? AspiStatus::BufferTooBig : AspiStatus::Pending;
}

// Copies what the log needs while the sender's block is still at hand. The data is copied only
// after Inspect has passed, because a malformed block may give a length with a null buffer.
Command Describe(const SRB_ExecSCSICmd& block) {
  Command command;
  command.op = Op(block.cdb[0]);
  command.address = {block.adapter, block.target, block.unit};
  std::ranges::copy(block.cdb, command.cdb.begin());
  command.length = block.bufferLength;
  command.polled = !(block.flags & (SRB_EVENT_NOTIFY | SRB_POSTING));
  command.threadId = GetCurrentThreadId();
  command.malformed = Inspect(block) != AspiStatus::Pending;
  if (!command.malformed && DirectionOf(block) == Direction::Out) {
    command.sent.assign(DataOf(block).begin(), DataOf(block).end());
  }
  return command;
}

// Needs a block that has passed Inspect, since senseLength bounds the span over the block's sense
// array. The sense goes into the log record whole, even if the sender left little or no room for
// it.
AspiStatus Report(const Request& request, Sense sense) {
  request.record->sense = sense;
  request.block->targetStatus = STATUS_CHECK_CONDITION;
  WriteSense(sense, std::span(request.block->sense, request.block->senseLength));
  return AspiStatus::Error;
}

// kNoPaper is left out because an empty feeder is a state of the device, not an error in the
// command.
bool IsSendersMistake(Sense sense) {
  return sense.incorrectLength || (sense.key == kBadCdbField.key && sense != kNoPaper);
}

}  // namespace

// The adapter count is the low byte and the status the high byte.
uint32_t Bus::SupportInfo() {
  const win::Guard guard(m_lock);
  return MAKEWORD(m_setup.adapters, m_setup.supportStatus);
}

// Only an execute request is queued; an abort has its answer when Send returns. A null request has
// no status field to fill, so the return value alone tells of it.
AspiStatus Bus::Send(SRB_Header* request) {
  if (!request) return AspiStatus::InvalidRequest;
  if (request->command == SC_EXEC_SCSI_CMD) return Submit(*static_cast<SRB_ExecSCSICmd*>(request));

  AspiStatus status = AspiStatus::InvalidCommand;
  if (request->command == SC_ABORT_SRB) {
    status = m_queue.Abort(static_cast<SRB_Abort*>(request)->toAbort) ? AspiStatus::Completed : AspiStatus::AbortFailed;
  }
  request->status = uint8_t(status);
  return status;
}

AspiStatus Bus::Submit(SRB_ExecSCSICmd& block) {
  // The log and the queued request share this record, so the sense and the malformed flag that are
  // written when the request runs appear in the log entry too.
  const auto record = std::make_shared<Command>(Describe(block));
  // The observer is copied under the lock but called without it, so it may itself call the bus or
  // be replaced meanwhile. It sees the command before it is logged and queued.
  const auto observer = [this] {
    const win::Guard guard(m_lock);
    return m_setup.observer;
  }();
  if (observer) observer(*record);

  // Held from logging to queueing, so that log entries, fault counts and queue entries follow the
  // same order when several threads send.
  const win::Guard guard(m_lock);
  if (m_setup.keepLog) m_setup.log.push_back(record);
  return m_queue.Submit({&block, record, TakeFault(record->op)});
}

// Every fault counts the command, and the first one that is due strikes.
std::optional<Fault> Bus::TakeFault(Op op) {
  // With two faults for one op, A sparing 1 and B sparing 0, each with one strike, the first
  // command lowers A's count and takes B, and the second takes A. A due fault behind another keeps
  // its strike for a later command.
  std::optional<Fault> due;
  for (Fault& fault : m_setup.faults) {
    if (fault.op && fault.op != op) continue;
    if (fault.spared > 0) {
      --fault.spared;
    } else if (!due && fault.strikes > 0) {
      --fault.strikes;
      ++m_setup.faultsStruck;
      due = fault;
    }
  }
  return due;
}

// Status and Check faults answer in place of the device. Any other effect is applied first, and
// the command then meets the device in its changed condition.
AspiStatus Bus::Execute(const Request& request) {
  request.block->adapterStatus = request.block->targetStatus = 0;
  if (const AspiStatus flaw = Inspect(*request.block); flaw != AspiStatus::Pending) return flaw;
  if (!request.fault) return Deliver(request);

  const Fault& fault = *request.fault;
  if (fault.effect == Effect::Status) return fault.status;
  if (fault.effect == Effect::Check) return Report(request, fault.sense);
  Suffer(fault.effect);
  const AspiStatus status = Deliver(request);
  if (fault.tamper && status == AspiStatus::Completed && DirectionOf(*request.block) == Direction::In) {
    fault.tamper(DataOf(*request.block));
  }
  return status;
}

// The conditions are set with |= so that one effect does not clear what an earlier one left. They
// last until Repair or Reset.
void Bus::Suffer(Effect effect) {
  Hardware& hardware = m_device.Outside();
  hardware.jammed |= effect == Effect::Jam;
  hardware.feederUnusable |= effect == Effect::UnusableFeeder;
  hardware.broken |= effect == Effect::DeviceError;
  if (effect == Effect::EndPage) m_device.LoseRestOfPage();
  // This happens before Deliver, so the struck command itself already gets NoDevice.
  if (effect == Effect::SwitchOff) {
    m_setup.switchedOn = false;
    m_device.LosePower();
  }
}

// A wrong adapter or target finds nothing, while a wrong unit reaches the scanner and gets a check
// condition. The adapter count is tested as well because SetAdapters can lower it below the
// scanner's own adapter.
AspiStatus Bus::Deliver(const Request& request) {
  const Address asked = request.record->address;
  const Address own = m_setup.address;
  if (!m_setup.switchedOn || asked.adapter >= m_setup.adapters || asked.adapter != own.adapter ||
      asked.target != own.target) {
    return AspiStatus::NoDevice;
  }
  if (asked.unit != own.unit) return Report(request, kBadUnit);

  const SRB_ExecSCSICmd& block = *request.block;
  const Sense sense = m_device.Execute(std::span(block.cdb, block.cdbLength), DirectionOf(block), DataOf(block));
  request.record->malformed = IsSendersMistake(sense);
  return sense == kGood ? AspiStatus::Completed : Report(request, sense);
}

}  // namespace sim
