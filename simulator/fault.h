// What a test can make go wrong in the simulated scanner, and when. A fault names its effect first and then the
// commands that it strikes, by default the very next one, once:
//
//     Fault::Check(kHardwareError).At(Op::Read).After(2)     the third READ from now
//     Fault::Status(AspiStatus::Busy).Always()               everything until Repair
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "simulator/scsi.h"

namespace sim {

// What GET DATA BUFFER STATUS says in place of the truth.
struct FalseSizes {
  std::optional<uint32_t> lineSize = {};
  std::optional<uint32_t> lines = {};
  std::optional<uint32_t> bytesLeft = {};
};

struct Fault {
  enum class Effect { Check, Status, Hold, Jam, UnusableFeeder, DeviceError, SwitchOff, EndPage, Tamper };
  using Tamperer = std::function<void(std::span<uint8_t> answer)>;

  // The command is not carried out, and ends so.
  static Fault Check(Sense sense) { return {.effect = Effect::Check, .sense = sense}; }
  static Fault Status(AspiStatus status) { return {.effect = Effect::Status, .status = status}; }

  // The request stays pending until it is aborted or resumed. One that ignores an abort completes late.
  static Fault Hold() { return {.effect = Effect::Hold}; }
  static Fault HoldIgnoringAbort() { return {.effect = Effect::Hold, .abortable = false}; }

  // The device falls into a condition just before the command, and stays in it until Repair. The first two fail
  // the feeder's D4h, SCAN and READ, the third every SCAN and READ; each shows in D3h.
  static Fault Jam() { return {.effect = Effect::Jam}; }
  static Fault UnusableFeeder() { return {.effect = Effect::UnusableFeeder}; }
  static Fault DeviceError() { return {.effect = Effect::DeviceError}; }
  static Fault SwitchOff() { return {.effect = Effect::SwitchOff}; }

  // What is still unread of the page is lost just before the command.
  static Fault EndPage() { return {.effect = Effect::EndPage}; }

  // The command is carried out, and its answer changed.
  static Fault Tamper(Tamperer tamper) { return {.effect = Effect::Tamper, .tamper = std::move(tamper)}; }
  static Fault Lie(FalseSizes sizes);  // at GET DATA BUFFER STATUS

  Fault At(Op command) const {
    Fault fault = *this;
    fault.op = command;
    return fault;
  }
  Fault After(int commands) const {
    Fault fault = *this;
    fault.spared = commands;
    return fault;
  }
  Fault Times(int count) const {
    Fault fault = *this;
    fault.strikes = count;
    return fault;
  }
  Fault Always() const { return Times(INT_MAX); }

  Effect effect;
  Sense sense = {};
  AspiStatus status = AspiStatus::Error;
  bool abortable = true;
  Tamperer tamper = {};
  std::optional<Op> op = {};  // any command when absent
  int spared = 0;
  int strikes = 1;
};

}  // namespace sim
