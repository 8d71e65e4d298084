/*
 * Maps a driver code to its message, result word and box style through one constant table, and
 * builds the shown text from the row. ReportError looks up the row and lets its word decide
 * whether a box appears, which events the client gets and what is returned, so changing a row's
 * flags changes behaviour as well as wording.
 */
#include "errors/error_table.h"

#include <algorithm>

#include "errors/driver_error.h"
#include "morlet/driver_api.h"
#include "resource.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr UINT kPlainBox = MB_TASKMODAL | MB_SETFOREGROUND;
constexpr UINT kWarningBox = kPlainBox | MB_ICONEXCLAMATION;
constexpr UINT kQuestionBox = kWarningBox | MB_OKCANCEL;
constexpr UINT kStopBox = kPlainBox | MB_ICONSTOP;
// Not built on kPlainBox: task modal and system modal are two values of one field in the style, so
// they cannot be combined.
constexpr UINT kSystemStopBox = MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_ICONSTOP;

constexpr int kFatal = DRVRES_ERROR | DRVRES_FATAL;
constexpr int kFatalAndShown = kFatal | DRVRES_REPORTED;

// These rows share one text, and ReportError compares texts to avoid repeating itself. A timeout
// followed by a busy device therefore brings one box, not two.
constexpr ErrorTableRow NoCommunication(int code) {
  return {code, IDS_NO_COMMUNICATION, kFatalAndShown, kSystemStopBox};
}
constexpr ErrorTableRow Unrecoverable(int code) { return {code, IDS_UNRECOVERABLE, kFatalAndShown, kSystemStopBox}; }
// Without the reported bit ReportError shows no box and sends only the fatal-error event; the
// client can still fetch the text through GetLastErrorInfo.
constexpr ErrorTableRow BadSetup(int code) { return {code, IDS_BAD_SETUP, kFatal, kStopBox}; }
// The number travels in the same word as the flags, so it must stay clear of their bits. It must
// not be 0 either, which GetErrorBoxText takes as no number.
constexpr ErrorTableRow Internal(int code, int number, UINT style) {
  return {code, IDS_INTERNAL_ERROR, DRVRES_ABORTED | number, style};
}

// The codes without a name are reserved: nothing raises them.
constexpr ErrorTableRow kErrorTable[] = {
    {DRVERR_DEVICEMEMORY, IDS_DEVICE_MEMORY, DRVRES_ABORTED, kWarningBox},
    {DRVERR_CANCELLED, 0, DRVRES_ABORTED, kPlainBox},
    {DRVERR_SPOOLCANCELLED, 0, DRVRES_ABORTED, kPlainBox},
    {DRVERR_DISKSPACE, IDS_DISK_SPACE, DRVRES_ABORTED, kPlainBox},
    {DRVERR_FEEDERUNUSABLE, IDS_FEEDER_UNUSABLE, DRVRES_ABORTED, kWarningBox},
    {DRVERR_PAPERJAM, IDS_PAPER_JAM, DRVRES_ABORTED, kWarningBox},
    {DRVERR_NOPAPER, IDS_CHECK_PAPER, DRVRES_ABORTED, kQuestionBox},
    {DRVERR_FEEDEREMPTY, IDS_FEEDER_EMPTY, DRVRES_ABORTED, kQuestionBox},
    {DRVERR_PAGESDONE, IDS_PAGES_DONE, DRVRES_ABORTED, kQuestionBox},
    {DRVERR_MEMORY, IDS_NO_MEMORY, kFatalAndShown, kSystemStopBox},
    {-10, IDS_NO_MEMORY, kFatalAndShown, kStopBox},
    NoCommunication(DRVERR_ABORTEDBYDEVICE),
    NoCommunication(DRVERR_PARITY),
    NoCommunication(DRVERR_DEVICERESET),
    NoCommunication(DRVERR_REFUSED),
    NoCommunication(DRVERR_HARDWARE),
    NoCommunication(DRVERR_BUSY),
    NoCommunication(DRVERR_BECOMINGREADY),
    NoCommunication(DRVERR_ASPISTATUS),
    NoCommunication(DRVERR_TIMEOUT),
    NoCommunication(DRVERR_UNKNOWNSENSE),
    NoCommunication(DRVERR_ASPIBUSY),
    NoCommunication(-34),
    NoCommunication(DRVERR_NODEVICE),
    NoCommunication(DRVERR_NOTREADY),
    NoCommunication(DRVERR_DEVICE),
    NoCommunication(-18),
    NoCommunication(DRVERR_NOROTATION),
    NoCommunication(DRVERR_READFAILED),
    Unrecoverable(DRVERR_UNRECOVERABLE),
    Unrecoverable(DRVERR_STEP),
    Unrecoverable(DRVERR_PASTEND),
    Unrecoverable(DRVERR_GENERAL),
    BadSetup(DRVERR_NOEVENT),
    BadSetup(DRVERR_NOADAPTER),
    BadSetup(-53),
    BadSetup(-51),
    BadSetup(DRVERR_CONFIG),
    Internal(DRVERR_TOOMANYWINDOWS, 11, kSystemStopBox),
    Internal(DRVERR_SEQUENCE, 12, kSystemStopBox),
    Internal(DRVERR_PARAMETERFIELD, 13, kSystemStopBox),
    Internal(DRVERR_UNIT, 14, kSystemStopBox),
    Internal(DRVERR_CDBFIELD, 15, kSystemStopBox),
    Internal(DRVERR_OPCODE, 16, kSystemStopBox),
    Internal(DRVERR_PARAMETERLENGTH, 17, kSystemStopBox),
    Internal(DRVERR_NOTCONNECTED, 21, kSystemStopBox),
    Internal(DRVERR_BUFFERTOOBIG, 31, kSystemStopBox),
    Internal(DRVERR_BADREQUEST, 32, kSystemStopBox),
    Internal(DRVERR_NOASPI, 41, kSystemStopBox),
    Internal(DRVERR_TOOSHORT, 51, kSystemStopBox),
    Internal(DRVERR_TOONARROW, 52, kSystemStopBox),
    Internal(DRVERR_BUFFERSMALL, 61, kSystemStopBox),
    Internal(DRVERR_LENGTH, 62, kSystemStopBox),
    Internal(DRVERR_LUTLENGTH, 63, kSystemStopBox),
    Internal(DRVERR_BADCONTROL, 64, kSystemStopBox),
    Internal(DRVERR_LINETOOLONG, 65, kSystemStopBox),
    Internal(DRVERR_NODIALOG, 66, kSystemStopBox),
    Internal(DRVERR_SUPPORTINFO, 101, kStopBox),
    Internal(-49, 102, kStopBox),
    Internal(-41, 103, kStopBox),
    Internal(-40, 104, kStopBox),
    Internal(-37, 105, kStopBox),
    Internal(-35, 106, kStopBox),
    Internal(DRVERR_LUTQUALIFIER, 107, kStopBox),
    Internal(DRVERR_BADBUFFER, 108, kStopBox),
    Internal(DRVERR_READONLY, 109, kStopBox),
    Internal(DRVERR_NOFEEDER, 110, kStopBox),
    Internal(DRVERR_FEEDERMODE, 111, kStopBox),
    Internal(DRVERR_NULLARG, 112, kStopBox),
    Internal(DRVERR_BADPROC, 113, kStopBox),
    Internal(DRVERR_BADCAP, 114, kStopBox),
    Internal(DRVERR_BADTYPE, 115, kStopBox),
    Internal(DRVERR_RANGE, 116, kStopBox),
    Internal(DRVERR_NOTINLIST, 117, kStopBox),
};

// Stops at the first match, so a second row for the same code would never be used.
const ErrorTableRow* RowOf(int code) {
  const auto row = std::ranges::find(kErrorTable, code, &ErrorTableRow::code);
  return row == std::end(kErrorTable) ? nullptr : row;
}

// The user is told the tens of an internal number, as thousands: 15 is "1000".
int BandOf(int number) {
  constexpr int kLastBand = 6;
  constexpr int kOtherNumbers = 9999;
  const int tens = number / 10;
  // 66 has 6 tens and gives 6000. 101 has 10 tens, past the last band, and gives 9999, as would
  // 20, because multiples of ten belong to no band.
  return tens >= 1 && tens <= kLastBand && number % 10 != 0 ? tens * 1000 : kOtherNumbers;
}

}  // namespace

// The fallback is whichever row stands first, now DRVERR_DEVICEMEMORY, so a row put above it would
// change what unlisted codes show. Code 0 has no row and would get the fallback too.
const ErrorTableRow& FindErrorRow(int code) {
  const ErrorTableRow* row = RowOf(code);
  return row ? *row : kErrorTable[0];
}

int GetErrorRowWord(int code) {
  const ErrorTableRow* row = RowOf(code);
  return row ? row->word : 0;
}

std::string GetErrorMessageText(const ErrorTableRow& row) {
  const std::string text = row.text ? win::LoadText(row.text) : "";
  // Only the part before the first semicolon is the message. Without a semicolon find gives npos,
  // and substr keeps the whole text.
  return text.substr(0, text.find(';'));
}

std::string GetErrorBoxText(const ErrorTableRow& row) {
  const std::string text = GetErrorMessageText(row);
  // Clearing the flags leaves the internal number: a row made with 15 yields 15, while a
  // NoCommunication row yields 0 and keeps its plain message.
  const int number = row.word & ~kFatalAndShown;
  if (text.empty() || number == 0) return text;
  return text + win::Format(" %d)\n", BandOf(number)) + win::LoadText(IDS_WILL_CLOSE);
}

// ReportError returns early for these, before it resets the spooler and the page count, so the
// batch can go on after the user answers.
bool IsPrompt(int code) { return code == DRVERR_NOPAPER || code == DRVERR_FEEDEREMPTY || code == DRVERR_PAGESDONE; }
