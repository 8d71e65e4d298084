// Plays the library of the maker's cameras. Its window is an environment variable, which a test can see.
#include <windows.h>

extern "C" __declspec(dllexport) void CreateULeadWindow() { SetEnvironmentVariableA("CAMERA_WINDOW", "up"); }
extern "C" __declspec(dllexport) void DestroyULeadWindow() { SetEnvironmentVariableA("CAMERA_WINDOW", "down"); }
