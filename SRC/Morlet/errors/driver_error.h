// The driver's failures. Inside the driver 0 is success and these small negative codes are everything else;
// the last one recorded is the current error, which GetLastErrorInfo shows.
#pragma once

enum : int {
  DRVERR_GENERAL = -1,
  DRVERR_PASTEND = -2,
  DRVERR_READFAILED = -3,
  DRVERR_LINETOOLONG = -4,
  DRVERR_NOTINLIST = -5,
  DRVERR_STEP = -6,
  DRVERR_RANGE = -7,
  DRVERR_BADTYPE = -8,
  DRVERR_BADCAP = -9,
  DRVERR_BADPROC = -11,
  DRVERR_BADCONTROL = -12,
  DRVERR_LUTLENGTH = -13,
  DRVERR_NULLARG = -14,
  DRVERR_FEEDERMODE = -15,
  DRVERR_NOROTATION = -16,
  DRVERR_NOFEEDER = -17,
  DRVERR_DEVICE = -19,
  DRVERR_FEEDEREMPTY = -20,
  DRVERR_NOPAPER = -21,
  DRVERR_PAPERJAM = -22,
  DRVERR_FEEDERUNUSABLE = -23,
  DRVERR_NOTREADY = -25,
  DRVERR_READONLY = -26,
  DRVERR_CONFIG = -27,
  DRVERR_BADBUFFER = -28,
  DRVERR_UNRECOVERABLE = -29,
  DRVERR_LENGTH = -30,
  DRVERR_LUTQUALIFIER = -31,
  DRVERR_TOONARROW = -32,
  DRVERR_TOOSHORT = -33,
  DRVERR_VENDORPAGE = -36,
  DRVERR_MEMORY = -38,
  DRVERR_BUFFERSMALL = -39,

  // The transport's own.
  DRVERR_NOASPI = -42,
  DRVERR_BADREQUEST = -43,
  DRVERR_BUFFERTOOBIG = -44,
  DRVERR_NODEVICE = -45,
  DRVERR_ASPISTATUS = -46,
  DRVERR_ASPIBUSY = -47,
  DRVERR_TIMEOUT = -50,
  DRVERR_NOTCONNECTED = -52,
  DRVERR_NOADAPTER = -54,
  DRVERR_SUPPORTINFO = -55,
  DRVERR_NOEVENT = -56,

  // What the device says in its sense data.
  DRVERR_UNKNOWNSENSE = -48,
  DRVERR_BECOMINGREADY = -57,
  DRVERR_BUSY = -58,
  DRVERR_HARDWARE = -59,
  DRVERR_PARAMETERLENGTH = -60,
  DRVERR_OPCODE = -61,
  DRVERR_CDBFIELD = -62,
  DRVERR_UNIT = -63,
  DRVERR_PARAMETERFIELD = -64,
  DRVERR_SEQUENCE = -75,
  DRVERR_TOOMANYWINDOWS = -76,
  DRVERR_REFUSED = -77,
  DRVERR_DEVICERESET = -78,
  DRVERR_PARITY = -79,
  DRVERR_ABORTEDBYDEVICE = -80,

  DRVERR_DISKSPACE = -81,
  DRVERR_SPOOLCANCELLED = -82,
  DRVERR_NODIALOG = -83,
  DRVERR_CANCELLED = -84,
  DRVERR_DEVICEMEMORY = -85,
  DRVERR_PAGESDONE = -86,
};

// Records the code together with the system's last-error value, and gives it back. Any thread may call these.
int SetDriverError(int code);
int GetDriverError();
unsigned long GetDriverSystemError();

// True when the command did not get an answer from the device at all.
constexpr bool IsTransportError(int code) {
  return code <= DRVERR_NOASPI && code >= DRVERR_NOEVENT && code != DRVERR_UNKNOWNSENSE;
}
