// A small TWAIN application. It knows a source only through the source manager, TWAIN_32.DLL.
//
//     TwainClient twain;
//     twain.OpenSource();
//     twain.SetResolution(200);
//     for (const TwainPage& page : twain.Scan()) ...
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "twain/twain.h"
#include "win/dib.h"
#include "win/handles.h"

// A return code and, when that is TWRC_FAILURE, the condition code behind it.
struct TwainResult {
  TW_UINT16 code = TWRC_SUCCESS;
  TW_UINT16 condition = TWCC_SUCCESS;

  bool operator==(const TwainResult&) const = default;
};
std::ostream& operator<<(std::ostream& out, TwainResult result);

constexpr TwainResult kSuccess{TWRC_SUCCESS};
constexpr TwainResult kCheckStatus{TWRC_CHECKSTATUS};
constexpr TwainResult kCancelled{TWRC_CANCEL};
constexpr TwainResult kTransferDone{TWRC_XFERDONE};
constexpr TwainResult Failure(TW_UINT16 condition) { return {TWRC_FAILURE, condition}; }

// Any container, with its items as numbers.
struct TwainCapability {
  TwainResult result;
  TW_UINT16 container = 0;
  TW_UINT16 itemType = 0;
  double current = 0;
  double defaultValue = 0;
  std::vector<double> items = {};  // a list; a range's minimum, maximum and step; a frame's four edges
};

// How the application takes its pages.
struct TransferPlan {
  TW_UINT16 mechanism = TWSX_NATIVE;
  uint32_t stripBytes = 0;  // 0 for what the source prefers
  std::string file = "page.bmp";
};

struct TwainPage {
  TwainResult result;  // of the transfer, or of the step before it that failed
  TW_IMAGEINFO info = {};
  win::GlobalBlock bitmap = {};  // a packed bitmap, however the page came
  int pending = 0;               // the answer to MSG_ENDXFER
};

win::DibLayout LayoutOf(const TW_IMAGEINFO& info);

class TwainClient {
 public:
  // Opens the source manager, or throws. Sources tell applications apart by these two names.
  explicit TwainClient(const char* productName = "Lumetra Scan", const char* manufacturer = "Orvane Inc");
  TwainClient(const TwainClient&) = delete;
  TwainClient& operator=(const TwainClient&) = delete;
  // Backs out of whatever state the source is in.
  ~TwainClient();

  HWND Window() const { return m_window.Get(); }
  const TW_IDENTITY& Application() const { return m_application; }
  const TW_IDENTITY& Source() const { return m_source; }

  // Any triplet, to the open source.
  TwainResult Call(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data);

  TwainResult OpenSource();  // the first one that the source manager lists
  TwainResult CloseSource();
  // Frees the source manager as a careless host does, whatever the source is doing. Nothing can be sent after it.
  void FreeManager();

  TwainCapability Get(TW_UINT16 cap, TW_UINT16 message = MSG_GET);
  double Current(TW_UINT16 cap) { return Get(cap, MSG_GETCURRENT).current; }
  TwainResult SetContainer(TW_UINT16 cap, TW_UINT16 kind, const void* container, size_t bytes);
  TwainResult Set(TW_UINT16 cap, int value, TW_UINT16 itemType = TWTY_UINT16);
  TwainResult SetFix32(TW_UINT16 cap, double value);
  TwainResult SetFrame(double left, double top, double right, double bottom);
  TwainResult SetResolution(double dpi);
  TwainResult SetDepth(int bits);  // 1 for black and white, 4 or 8 for grey
  TwainResult UseFeeder(bool use);

  TwainResult Enable(bool showWindow);
  TwainResult Disable();

  // Offers each waiting message of this thread to the source, dispatches those it declines, and notes its requests.
  void PumpMessages();
  // The oldest request not yet taken: MSG_XFERREADY, MSG_CLOSEDSREQ, or MSG_NULL when there is none.
  TW_UINT16 TakeRequest();
  TW_UINT16 WaitForRequest(DWORD waitMs = kHangMs);

  TwainResult GetImageInfo(TW_IMAGEINFO& info);
  TwainResult TransferNative(win::GlobalBlock& bitmap);
  TwainResult TransferFile(const std::string& path);
  // One strip into the buffer, and all strips of a page.
  TwainResult TransferStrip(std::vector<uint8_t>& buffer, TW_IMAGEMEMXFER& strip);
  TwainResult TransferStrips(uint32_t stripBytes, const std::function<void(const TW_IMAGEMEMXFER&)>& take);

  // These give the pending count, where -1 is "more", or nothing when the source refuses.
  std::optional<int> Pending(TW_UINT16 message = MSG_GET);
  std::optional<int> EndTransfer() { return Pending(MSG_ENDXFER); }

  // From MSG_XFERREADY on: one page up to its MSG_ENDXFER, and all pages up to the first that fails. `arrived` sees
  // each page that came whole before its transfer is ended: the end may wait for the user to load more paper.
  using ArrivedPage = std::function<void(const TwainPage&)>;
  TwainPage TransferPage(const TransferPlan& plan = {}, const ArrivedPage& arrived = {});
  void TransferPages(const TransferPlan& plan, const std::function<void(TwainPage)>& take,
                     const ArrivedPage& arrived = {});

  // A whole batch without the source's window. When it does not start, the only page holds the reason.
  std::vector<TwainPage> Scan(const TransferPlan& plan = {});

 private:
  static constexpr DWORD kHangMs = 60'000;

  TwainResult Send(TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data);
  TwainResult ReceiveBitmap(const TransferPlan& plan, TwainPage& page);

  win::Library m_manager;
  DsmEntryProc* m_entry;
  win::OwnedWindow m_window;
  TW_IDENTITY m_application{};
  TW_IDENTITY m_source{};
  bool m_open = false;
  bool m_enabled = false;
  std::vector<TW_UINT16> m_requests;
};
