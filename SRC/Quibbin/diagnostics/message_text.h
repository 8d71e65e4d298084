// A window message as a line for the trace.
#pragma once

#include <windows.h>

#include <string>

std::string DescribeMessage(const MSG& message);
