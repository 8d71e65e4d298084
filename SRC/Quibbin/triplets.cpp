// The dispatch table. A triplet that it lacks is refused with TWCC_BADPROTOCOL: so are all those of colour spaces,
// response curves, compression and palettes, none of which the scanners have.
#include "triplets.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

using Handler = TW_UINT16(Source&, const Request&);

// Record is deduced from the handler's own parameter, so the cast fits whatever record that
// handler takes. Nothing else checks the type: a row must pair a triplet with the handler for its
// record.
template <typename Record>
TW_UINT16 CallWithRecord(TW_UINT16 (*handler)(Source&, Record&), Source& source, TW_MEMREF data) {
  Require(data, TWCC_BADVALUE);
  return handler(source, *static_cast<Record*>(data));
}

// Makes a handler with a typed record fit the table's one signature. The handler is a template
// argument, so each use is a plain function whose address the table can hold: Typed<setupMemGet>
// casts the data to TW_SETUPMEMXFER.
template <auto handler>
TW_UINT16 Typed(Source& source, const Request& request) {
  return CallWithRecord(handler, source, request.data);
}

// Both ends are included, and Run compares them with <=, so the order of the TwainState
// enumerators matters.
struct States {
  TwainState first;
  TwainState last;
};

using enum TwainState;
constexpr States kAnyState{Loaded, Transferring};  // or the handler has a rule of its own
constexpr States kOnceOpen{Open, Transferring};
constexpr States kNegotiating{Open, Open};
constexpr States kBeforeTransfer{Open, TransferReady};
// Starts at Enabled because a cancelled strip has already gone back there when its MSG_ENDXFER
// arrives.
constexpr States kOnceEnabled{Enabled, Transferring};
constexpr States kPageWaiting{TransferReady, TransferReady};
// The first strip moves the session to Transferring, and the strips after it must still be let in.
constexpr States kPageAtHand{TransferReady, Transferring};

struct Row {
  Triplet triplet;
  Handler* handler;
  States states;
  // Rows that set this to false reach their handler even when the source is closed.
  bool needsManager = true;
};

// Run searches by halves, which needs the rows in triplet order: group, then type, then message.
// Sorting at compile time leaves the table free to be written in any order. Two rows with the same
// triplet would compile, but only one of them would ever be found.
template <size_t count>
consteval std::array<Row, count> Sorted(const Row (&unsorted)[count]) {
  auto rows = std::to_array(unsorted);
  std::ranges::sort(rows, {}, &Row::triplet);
  return rows;
}

// The two handlers without Typed take the whole request, so CallWithRecord's null check does not
// apply to them. A file transfer carries no record in TWAIN.
constexpr auto kRows = Sorted({
    {{DG_CONTROL, DAT_CAPABILITY, MSG_GET}, Typed<capabilityGet>, kAnyState},
    {{DG_CONTROL, DAT_CAPABILITY, MSG_GETCURRENT}, Typed<capabilityGetCurrent>, kAnyState},
    {{DG_CONTROL, DAT_CAPABILITY, MSG_GETDEFAULT}, Typed<capabilityGetDefault>, kAnyState},
    {{DG_CONTROL, DAT_CAPABILITY, MSG_SET}, Typed<capabilitySet>, kNegotiating},
    {{DG_CONTROL, DAT_CAPABILITY, MSG_RESET}, Typed<capabilityReset>, kNegotiating},
    {{DG_CONTROL, DAT_CAPABILITY, MSG_QUERYSUPPORT}, Typed<capabilityQuery>, kAnyState},
    {{DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT}, Typed<eventProcess>, kAnyState, false},
    {{DG_CONTROL, DAT_IDENTITY, MSG_GET}, Typed<identityGet>, kAnyState},
    {{DG_CONTROL, DAT_IDENTITY, MSG_OPENDS}, identityOpenDs, kAnyState},
    {{DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS}, Typed<identityClose>, kAnyState, false},
    {{DG_CONTROL, DAT_PENDINGXFERS, MSG_GET}, Typed<pendingGet>, kOnceOpen},
    {{DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER}, Typed<pendingEndXFer>, kOnceEnabled},
    {{DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET}, Typed<pendingReset>, kOnceEnabled},
    {{DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET}, Typed<setupMemGet>, kBeforeTransfer},
    {{DG_CONTROL, DAT_SETUPFILEXFER, MSG_GET}, Typed<setupFileGet>, kBeforeTransfer},
    {{DG_CONTROL, DAT_SETUPFILEXFER, MSG_GETDEFAULT}, Typed<setupFileGetDefault>, kBeforeTransfer},
    {{DG_CONTROL, DAT_SETUPFILEXFER, MSG_SET}, Typed<setupFileSet>, kBeforeTransfer},
    {{DG_CONTROL, DAT_SETUPFILEXFER, MSG_RESET}, Typed<setupFileReset>, kNegotiating},
    {{DG_CONTROL, DAT_STATUS, MSG_GET}, Typed<statusGet>, kAnyState, false},
    {{DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS}, Typed<enableSource>, kAnyState},
    {{DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS}, Typed<disableSource>, kOnceEnabled},
    {{DG_CONTROL, DAT_XFERGROUP, MSG_GET}, Typed<xferGroupGet>, kBeforeTransfer},
    {{DG_IMAGE, DAT_IMAGEINFO, MSG_GET}, Typed<imageInfoGet>, kPageWaiting},
    {{DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET}, Typed<imageLayoutGet>, kBeforeTransfer},
    {{DG_IMAGE, DAT_IMAGELAYOUT, MSG_GETDEFAULT}, Typed<imageLayoutGetDefault>, kBeforeTransfer},
    {{DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET}, Typed<imageLayoutSet>, kNegotiating},
    {{DG_IMAGE, DAT_IMAGELAYOUT, MSG_RESET}, Typed<imageLayoutReset>, kNegotiating},
    {{DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET}, Typed<imageMemXferGet>, kPageAtHand},
    {{DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET}, Typed<imageNativeXferGet>, kPageWaiting},
    {{DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET}, imageFileXferGet, kPageWaiting},
});

// The order of the checks decides which condition the application sees. An unknown triplet gives
// TWCC_BADPROTOCOL in any state, and setting a capability while Enabled gives TWCC_SEQERROR
// whether the source is closed or not.
TW_UINT16 Run(Source& source, const Request& request) {
  const auto row = std::ranges::lower_bound(kRows, request.triplet, {}, &Row::triplet);
  // The search gives the first row that is not less than the triplet, which may be its neighbour
  // or the end, so both are ruled out before the row is used.
  Require(row != kRows.end() && row->triplet == request.triplet, TWCC_BADPROTOCOL);
  const TwainState state = source.session.state;
  Require(row->states.first <= state && state <= row->states.last, TWCC_SEQERROR);
  Require(!row->needsManager || !source.IsClosed(), TWCC_OPERATIONERROR);
  return row->handler(source, request);
}

// The condition is replaced only here, so a call that succeeds leaves the last one standing. A
// cancelled transfer throws the session's present condition with TWRC_CANCEL, and storing it
// changes nothing.
TW_UINT16 Fail(Session& session, TwError error) {
  session.condition = error.condition;
  return error.result;
}

}  // namespace

// No exception may leave this function, as noexcept would end the host's process. An origin that
// the session does not accept is refused before the try, and the stored condition stays as it was.
TW_UINT16 Dispatch(Source& source, const Request& request) noexcept {
  if (!source.session.Accepts(request.origin)) return TWRC_FAILURE;
  try {
    return Run(source, request);
  } catch (const TwError& error) {
    return Fail(source.session, error);
  } catch (const std::bad_alloc&) {
    return Fail(source.session, {TWCC_LOWMEMORY});
  } catch (...) {
    return Fail(source.session, {TWCC_BUMMER});
  }
}
