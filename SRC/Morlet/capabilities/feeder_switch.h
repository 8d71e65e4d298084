// What changes when the feeder goes on or off: the resolutions, the papers, the bed and the frame.
// Each change is queued for the client.
#pragma once

#include "capabilities/capabilities.h"

int ApplyFeederState(Capabilities& capabilities, bool useFeeder);

// Makes the frame the whole paper, the way round that its text will come out. An unknown paper changes nothing.
void FitFrameToPaper(Capabilities& capabilities, bool useFeeder);
