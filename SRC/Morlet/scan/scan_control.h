// The three steps of scanning. A batch is StartScan and some GetData for each page, and then StopScan.
#pragma once

#include "driver.h"

// Gives a result word.
int StartScan(Driver& driver);
// Gives the number of lines that it wrote, or a result word.
int GetData(Driver& driver, char* buffer, int size);
void StopScan(Driver& driver);

// Ends the batch without waiting for the feeder and without a word to the user.
int AbandonBatch(Driver& driver);

// Frees what is left of the current page, and gives the client its own frame back.
void DropPage(Driver& driver);
