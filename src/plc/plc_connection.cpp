#include "plc/plc_connection.h"

#include "output/trace_log.h"
#include "plc/check_result.h"
#include "plc/controller_address.h"
#include "plc/tsap_words.h"
#include "run/date_time_text.h"
#include "run/run_context.h"

namespace {

constexpr int ConnectRetryPauseMs = 2000;
const char* const ConnectionStep = "Unit Connection";

// The trace text of a connection type.
const char* ConnectionTypeText(unsigned connectionType) {
    switch (connectionType) {
        case 1: return "PG";
        case 2: return "OP";
        case 3: return "S7 Basic";
        default: return "None";
    }
}

void TracePduSizes(RunContext& ctx) {
    WriteTrace(ctx, "PDU Requested = " + std::to_string(ctx.Client->PduRequested()));
    WriteTrace(ctx, "PDU Negotiated = " + std::to_string(ctx.Client->PduNegotiated()));
}

bool ConnectS7(RunContext& ctx) {
    const ProfileSettings& s = ctx.Settings;
    TS7Client& client = *ctx.Client;
    client.SetConnectionType(static_cast<std::uint16_t>(s.ConnectionType));
    WriteTrace(ctx, std::string("SPS Connection-Type: ") + ConnectionTypeText(s.ConnectionType));
    int result = client.ConnectTo(s.IpAddress, s.Rack, s.Slot);
    if (!client.Connected()) {
        platform::Pause(ConnectRetryPauseMs);
        platform::DispatchPendingMessages();
        WriteTrace(ctx, "SPS Connection failed - Retry");
        result = client.ConnectTo(s.IpAddress, s.Rack, s.Slot);
    }
    if (CheckResult(ctx, result, ConnectionStep)) {
        WriteTrace(ctx, "SPS Connected: " + s.IpAddress + " Rack=" + std::to_string(s.Rack) +
                            ", Slot=" + std::to_string(s.Slot));
        TracePduSizes(ctx);
    }
    return result == 0;
}

bool ConnectLogo(RunContext& ctx) {
    const ProfileSettings& s = ctx.Settings;
    ctx.Client->SetConnectionParams(s.IpAddress, TsapWord(s.LocalTsap), TsapWord(s.RemoteTsap));
    const int result = ctx.Client->Connect();
    if (CheckResult(ctx, result, ConnectionStep)) {
        WriteTrace(ctx, "SPS Connected: " + s.IpAddress + ", LTsap=" + s.LocalTsap + ", RTsap=" + s.RemoteTsap);
        TracePduSizes(ctx);
    }
    return result == 0;
}

}  // namespace

bool ConnectPlc(RunContext& ctx) {
    // An address the library cannot hold safely never reaches it.
    if (!IsUsableAddress(ctx.Settings.IpAddress)) {
        ReportStepFailure(ctx, ConnectionStep, "SPS Invalid IP address \"" + ctx.Settings.IpAddress +
                                                   "\" (four decimal numbers such as 192.168.0.10 expected)");
        return false;
    }
    return ctx.Settings.PlcType == "LOGO!" ? ConnectLogo(ctx) : ConnectS7(ctx);
}

bool ReadPlcDateTime(RunContext& ctx) {
    int result = 0;
    try {
        result = ctx.Client->GetPlcDateTime(ctx.PlcDateTime);
    } catch (...) {
        return false;
    }
    // A refused read only shows in the value; a lost connection is reported,
    // since nothing more will be asked of the controller.
    if (IsConnectionFailure(result)) CheckResult(ctx, result, "Date/Time");
    WriteTrace(ctx, "PDU Date/Time: " + DateText(ctx.PlcDateTime) + " " + TimeText(ctx.PlcDateTime).substr(0, 5));
    return true;
}

void DisconnectPlc(RunContext& ctx) { ctx.Client->Disconnect(); }
