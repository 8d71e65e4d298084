// A command line in the trace console, for trying an application's answers to the source's requests by hand:
// "endscan" posts MSG_XFERREADY and "quit" MSG_CLOSEDSREQ.
#pragma once

#include <windows.h>

#include "session/session.h"

// There is one console, and the session must outlive its window. Null when it cannot be made.
HWND OpenTestConsole(Session& session);
