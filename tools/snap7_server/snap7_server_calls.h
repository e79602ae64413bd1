#pragma once
// Snap7's server calls, which only the test peers use; the sensor's own
// calls and the library's conventions are in plc/snap7_api.h.
#include <cstdint>

#include "plc/snap7_api.h"

extern "C" {
S7Object S7API Srv_Create();
void S7API Srv_Destroy(S7Object& server);
int S7API Srv_RegisterArea(S7Object server, int areaCode, std::uint16_t index, void* data, int size);
int S7API Srv_StartTo(S7Object server, const char* address);
int S7API Srv_Stop(S7Object server);
}
