// Marks the classes that Salvent exports.
#pragma once

#ifdef salvent_EXPORTS
#define SALVENT_API __declspec(dllexport)
#else
#define SALVENT_API __declspec(dllimport)
#endif
