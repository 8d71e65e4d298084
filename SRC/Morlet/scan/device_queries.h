// Asks the scanner for CAP_DEVICEONLINE and CAP_FEEDERLOADED. A closed driver is opened just for the question.
#pragma once

struct Driver;

bool QueryDeviceOnline(Driver& driver);

// 1, 0, or negative. Asks the user for paper where the batch expects more.
int QueryFeederLoaded(Driver& driver);
