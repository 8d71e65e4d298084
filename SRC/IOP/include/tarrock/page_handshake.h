// How the page loop and whoever transfers the pages hand each page to one another, one page at a time.
//
// The driver serves one thread at a time. The loop holds it while it starts a page, then lets go of it; the
// application reads the page and ends its transfer; the loop looks for more paper and finishes the page:
//
//     page loop                       application
//     LetGoOfDriver()          ->     HasLetGoOfDriver(), reads the page
//     TakeEndOfTransfer()      <-     EndTransfer()
//     FinishPage()             ->     IsPageFinished(), TakePageFinished()
//
// Each signal is consumed by the side that waits for it, so a stale one can never end the next page's wait. The
// words are the manager's public ones, which other libraries have always read and written directly; this names
// what each write means, and our own code touches them only through it.
#pragma once

#include "tarrock/iop_manager.h"

class PageHandshake {
 public:
  explicit PageHandshake(Iop_Manager& manager) : m_words(manager) {}

  // Before the first page of a batch.
  void Reset() const {
    m_words.m_pageFinished = m_words.m_xferEnded = m_words.m_pageStarted = 0;
    m_words.m_pageError = m_words.m_bandError = 0;
  }

  // The loop's side.

  // After every attempt to start a page, and when the loop ends: nobody waits for a page that will not come.
  void LetGoOfDriver() const { m_words.m_pageStarted = 1; }
  // A disk check or a page start that failed, for the application to find once the loop lets go of the driver.
  void RefusePage(int error) const { m_words.m_pageError = error; }
  // True once, after the application has ended the transfer of the page.
  bool TakeEndOfTransfer() const { return m_words.m_xferEnded.exchange(0) != 0; }
  void FinishPage() const { ++m_words.m_pageFinished; }
  bool IsWaitCalledOff() const { return m_words.m_stopWaiting != 0; }

  // Either side: the lines of the current page delivered so far, none when a page starts.
  void StartLines() const { m_words.m_linesDone = 0; }
  uint32_t AddLines(uint32_t lines) const { return m_words.m_linesDone += lines; }
  uint32_t LinesDone() const { return m_words.m_linesDone; }

  // Either side: a band that the application could not read ends the loop's wait.
  void FailBand(int result) const { m_words.m_bandError = result; }
  int BandFailure() const { return m_words.m_bandError; }

  // The application's side.

  bool HasLetGoOfDriver() const { return m_words.m_pageStarted != 0; }
  int PageFailure() const { return m_words.m_pageError; }
  void ForgetPageFailure() const { m_words.m_pageError = 0; }
  // Gives the driver back to the loop, which may now look for the next sheet.
  void EndTransfer() const {
    m_words.m_pageStarted = 0;
    m_words.m_xferEnded = 1;
  }
  bool IsPageFinished() const { return m_words.m_pageFinished != 0; }
  // Withdraws the end of transfer, and gives whether the loop had finished the page.
  bool TakePageFinished() const {
    m_words.m_xferEnded = 0;
    return m_words.m_pageFinished.exchange(0) != 0;
  }
  // Ends the loop's wait for the end of a transfer, until AllowWaiting, which each enable and each batch call.
  void CallOffWait() const { m_words.m_stopWaiting = 1; }
  void AllowWaiting() const { m_words.m_stopWaiting = 0; }

 private:
  Iop_Manager& m_words;
};
