// What each of the driver's codes means to the user and to the client: its message, result word and box.
#pragma once

#include <windows.h>

#include <string>

struct ErrorTableRow {
  int code;
  UINT text;  // 0: nothing is shown
  int word;
  UINT style;
};

// The first row stands for a code that has none.
const ErrorTableRow& FindErrorRow(int code);

// 0 for a code without a row.
int GetErrorRowWord(int code);

std::string GetErrorMessageText(const ErrorTableRow& row);

// The message, to which an internal error adds its band of numbers and that the driver will be closed.
std::string GetErrorBoxText(const ErrorTableRow& row);

// The three codes that ask the user about paper instead of ending the batch.
bool IsPrompt(int code);
