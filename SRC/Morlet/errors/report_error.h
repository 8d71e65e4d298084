// Where a failure leaves the driver: it is shown to the user, ends the batch, and is told to the client.
#pragma once

struct Driver;

// Gives the code's result word, and 0 for 0. A paper prompt only asks, and gives the button that was pressed.
int ReportError(Driver& driver, int code);
