// The numbered requests of DeviceControl. The caller's buffers are as large as the request needs.
#pragma once

struct Driver;

int DeviceControl(Driver& driver, int code, const void* in, int inSize, void* out);
