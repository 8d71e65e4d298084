// Each triplet in each state of an open source.
#include <cstring>

#include "system_fixture.h"

namespace {

// Sends a table of triplets to the open source in states 4 to 7 and compares each answer with the
// table. A rule names the states that accept its triplet, and in the others the answer must be
// kOutOfTurn. ExpectState runs the whole table for one state and is meant to leave the source in
// it, so a test can call it between two steps of a session. The tests move the session on
// themselves, along a feeder batch and through flatbed pages that are given up.
struct Rule {
  TW_UINT16 type;
  TW_UINT16 message;
  // One digit for each state that accepts the triplet. DAT_IMAGEINFO has "6", so it succeeds in
  // state 6 and gets kOutOfTurn in 4, 5 and 7.
  const char* acceptedIn;
  TwainResult answer = kSuccess;
  bool movesOn = false;  // so it is sent only where it is refused
};

constexpr bool kMovesOn = true;
// Rules with this answer list all four states, since the source must refuse such a triplet in the
// same way whatever its state.
constexpr TwainResult kUnknown = Failure(TWCC_BADPROTOCOL);

// The records are zeros, but for a capability's id.
constexpr Rule kRules[] = {
    {DAT_CAPABILITY, MSG_GET, "4567"},
    {DAT_CAPABILITY, MSG_GETCURRENT, "4567"},
    {DAT_CAPABILITY, MSG_GETDEFAULT, "4567"},
    {DAT_CAPABILITY, MSG_QUERYSUPPORT, "4567"},
    {DAT_CAPABILITY, MSG_SET, "4", kBadValue},
    {DAT_CAPABILITY, MSG_RESET, "4"},
    {DAT_EVENT, MSG_PROCESSEVENT, "4567", kBadValue},
    {DAT_STATUS, MSG_GET, "4567"},
    {DAT_IDENTITY, MSG_GET, "4567"},
    {DAT_IDENTITY, MSG_OPENDS, "4567", Failure(TWCC_OPERATIONERROR)},
    {DAT_PENDINGXFERS, MSG_GET, "4567"},
    {DAT_PENDINGXFERS, MSG_ENDXFER, "67", kSuccess, kMovesOn},
    {DAT_PENDINGXFERS, MSG_RESET, "67", kSuccess, kMovesOn},
    {DAT_SETUPMEMXFER, MSG_GET, "456"},
    {DAT_SETUPFILEXFER, MSG_GET, "456"},
    {DAT_SETUPFILEXFER, MSG_GETDEFAULT, "456"},
    {DAT_SETUPFILEXFER, MSG_SET, "456", kBadValue},
    {DAT_SETUPFILEXFER, MSG_RESET, "4"},
    {DAT_USERINTERFACE, MSG_ENABLEDS, "4", kSuccess, kMovesOn},
    {DAT_USERINTERFACE, MSG_DISABLEDS, "567", kSuccess, kMovesOn},
    {DAT_XFERGROUP, MSG_GET, "456"},
    {DAT_IMAGEINFO, MSG_GET, "6"},
    {DAT_IMAGELAYOUT, MSG_GET, "456"},
    {DAT_IMAGELAYOUT, MSG_GETDEFAULT, "456"},
    {DAT_IMAGELAYOUT, MSG_SET, "4"},
    {DAT_IMAGELAYOUT, MSG_RESET, "4"},
    {DAT_IMAGEMEMXFER, MSG_GET, "67", kBadValue},
    {DAT_IMAGENATIVEXFER, MSG_GET, "6", kTransferDone, kMovesOn},
    {DAT_IMAGEFILEXFER, MSG_GET, "6", kTransferDone, kMovesOn},
    {DAT_CIECOLOR, MSG_GET, "4567", kUnknown},
    {DAT_GRAYRESPONSE, MSG_SET, "4567", kUnknown},
    {DAT_RGBRESPONSE, MSG_RESET, "4567", kUnknown},
    {DAT_JPEGCOMPRESSION, MSG_GETDEFAULT, "4567", kUnknown},
    {DAT_PALETTE8, MSG_GET, "4567", kUnknown},
    {DAT_XFERGROUP, MSG_SET, "4567", kUnknown},
};

class States : public SystemTest {
 protected:
  void ExpectState(char state) {
    for (const Rule& rule : kRules) {
      SCOPED_TRACE(win::Format("type %x, message %x in state %c", rule.type, rule.message, state));
      // The state must be a real digit: strchr also finds the terminating zero, so '\0' would
      // count as accepted everywhere.
      const bool accepted = std::strchr(rule.acceptedIn, state);
      if (accepted && rule.type != DAT_IMAGEFILEXFER) {
        // Null data must be refused without a change of state, so it is sent even for the rules
        // that move on. An unknown triplet keeps its own answer here. DAT_IMAGEFILEXFER is left
        // out because it takes no data and would start a real transfer.
        EXPECT_EQ(Call(rule.type, rule.message, nullptr), rule.answer == kUnknown ? kUnknown : kBadValue);
      }
      if (accepted && rule.movesOn) continue;

      union {
        // Initializing the largest member zeros the storage that the capability shares, and leaves
        // room for answers written through the untyped pointer.
        TW_SETUPFILEXFER largest{};
        TW_CAPABILITY capability;
      } record;
      if (rule.type == DAT_CAPABILITY) record.capability.Cap = ICAP_UNITS;
      EXPECT_EQ(Call(rule.type, rule.message, &record), accepted ? rule.answer : kOutOfTurn);
    }
  }
};

TEST_F(States, EveryTripletHasItsAnswerAlongABatchAndAfterIt) {
  OpenFeeder(2);
  twain->Set(CAP_XFERCOUNT, 2);
  ExpectState('4');
  // OpenFeeder has already chosen these settings, but the table's SET and RESET rules for state 4
  // have changed the layout since.
  Choose();
  Start();
  for (const int number : {1, 2}) {
    ExpectState('6');
    TwainPage page;
    twain->GetImageInfo(page.info);
    page.result = twain->TransferNative(page.bitmap);
    EXPECT_PAGE(page, Expected(number));
    ExpectState('7');
    EXPECT_EQ(twain->EndTransfer(), number == 1 ? kMore : 0);
  }
  ExpectState('5');
  EXPECT_EQ(twain->Disable(), kSuccess);
  ExpectState('4');
  EXPECT_EQ(twain->CloseSource(), kSuccess);
}

TEST_F(States, ResetAndAnUnreadFlatbedPageLeadBackToEnabled) {
  OpenFlatbed();
  // The flatbed has a single page, so dropping that one page and dropping all of them both leave
  // nothing pending and lead to state 5.
  for (const TW_UINT16 message : {MSG_RESET, MSG_ENDXFER}) {
    Start();
    EXPECT_EQ(twain->Pending(), 1);
    EXPECT_EQ(twain->Pending(message), 0);
    ExpectState('5');
    EXPECT_EQ(twain->Disable(), kSuccess);
  }
  EXPECT_PAGE(ScanOne(), Expected(0));
}

TEST_F(States, EnablingClearsTheParentAndFailsWithoutTheWindowsLibrary) {
  DeleteFileA(InstalledFile("fenwyn.dll").c_str());
  OpenFlatbed();
  TW_USERINTERFACE request{true, false, twain->Window()};
  EXPECT_EQ(Call(DAT_USERINTERFACE, MSG_ENABLEDS, &request), Failure(TWCC_OPERATIONERROR));
  // The parent handle is cleared even though the call fails.
  EXPECT_EQ(request.hParent, nullptr);
  ExpectOneBox("Reinstall");
  EXPECT_EQ(twain->WaitForRequest(), MSG_CLOSEDSREQ);
  EXPECT_PAGE(ScanOne(), Expected(0));
}

}  // namespace
