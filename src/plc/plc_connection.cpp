#include "plc/plc_connection.h"

#include <cstdint>
#include <exception>

#include "core/date_time_text.h"
#include "core/profile_settings.h"
#include "output/trace_log.h"
#include "plc/check_result.h"
#include "plc/controller.h"
#include "plc/controller_address.h"
#include "plc/run_budget.h"
#include "plc/s7_client.h"
#include "plc/snap7_api.h"
#include "plc/tsap_words.h"

namespace {

constexpr int ConnectRetryPauseMs = 2000;

// The library's waits, set here rather than left to its built-in values.
// Connect: long enough for one lost connection request to be sent again
// (after 1 s) over a slow line; a host that does not answer then costs 2 s
// per attempt, about 6 s with the pause and the retry.
constexpr std::int32_t ConnectTimeoutMs = 2000;
// Send: a request is a few dozen bytes on an idle connection, so it waits
// only when the controller takes nothing at all; the library's 10 ms would
// give up on a window that is closed for a moment.
constexpr std::int32_t SendTimeoutMs = 1000;
// Receive: controllers busy with their cycle answer block information
// slowly; 3 s is what installations have worked with, and the run budget
// bounds the run however many answers come late. The connection's steps
// wait these times only within what is left of the budget.
constexpr std::int32_t ReceiveTimeoutMs = 3000;

const char* const ConnectionStep = "Unit Connection";

// The trace text of a connection type.
const char* ConnectionTypeText(unsigned connectionType) {
    switch (connectionType) {
        case 1:
            return "PG";
        case 2:
            return "OP";
        case 3:
            return "S7 Basic";
        default:
            return "None";
    }
}

void TracePduSizes(TS7Client& client, Report& report) {
    WriteTrace(report, "PDU Requested = " + std::to_string(client.PduRequested()));
    WriteTrace(report, "PDU Negotiated = " + std::to_string(client.PduNegotiated()));
}

PhaseOutcome ConnectedWhenZero(int result) { return result == 0 ? PhaseOutcome::Next() : PhaseOutcome::End(); }

// A connection the run budget cut short is reported as the budget's other
// cuts are; any other result as the connection's step. True when connected.
bool CheckConnectResult(Controller& plc, Report& report, int result) {
    if (const auto unread = ConnectionCutShort(result)) {
        ReportRunBudgetUsedUp(plc, report, *unread);
        return false;
    }
    return CheckResult(plc, report, result, ConnectionStep);
}

// A retry only when the pause leaves some of the budget for it.
bool RetryFitsRunBudget(const Controller& plc) {
    return plc.Budget.Seconds <= 0 || RunBudgetMillisecondsLeft(plc) > ConnectRetryPauseMs;
}

PhaseOutcome ConnectS7(Controller& plc, Report& report, const ProfileSettings& s) {
    TS7Client& client = *plc.Client;
    client.SetConnectionType(static_cast<std::uint16_t>(s.ConnectionType));
    WriteTrace(report, std::string("SPS Connection-Type: ") + ConnectionTypeText(s.ConnectionType));
    int result = client.ConnectTo(s.IpAddress, s.Rack, s.Slot, RunBudgetMillisecondsLeft(plc));
    // A connection cut short by the budget leaves no time for a retry.
    if (!client.Connected() && !ConnectionCutShort(result)) {
        if (RetryFitsRunBudget(plc)) {
            plc.Clock->Pause(ConnectRetryPauseMs);
            platform::DispatchPendingMessages();
            WriteTrace(report, "SPS Connection failed - Retry");
            result = client.ConnectTo(s.IpAddress, s.Rack, s.Slot, RunBudgetMillisecondsLeft(plc));
        } else {
            WriteTrace(report, "SPS Connection failed - no time left in the run budget for a retry");
        }
    }
    if (CheckConnectResult(plc, report, result)) {
        WriteTrace(report, "SPS Connected: " + s.IpAddress + " Rack=" + std::to_string(s.Rack) +
                               ", Slot=" + std::to_string(s.Slot));
        TracePduSizes(client, report);
    }
    return ConnectedWhenZero(result);
}

PhaseOutcome ConnectLogo(Controller& plc, Report& report, const ProfileSettings& s) {
    TS7Client& client = *plc.Client;
    client.SetConnectionParams(s.IpAddress, TsapWord(s.LocalTsap), TsapWord(s.RemoteTsap));
    const int result = client.Connect(RunBudgetMillisecondsLeft(plc));
    if (CheckConnectResult(plc, report, result)) {
        WriteTrace(report, "SPS Connected: " + s.IpAddress + ", LTsap=" + s.LocalTsap + ", RTsap=" + s.RemoteTsap);
        TracePduSizes(client, report);
    }
    return ConnectedWhenZero(result);
}

// The library accepts these parameters at any time; its result says nothing more.
void SetLibraryTimeouts(TS7Client& client) {
    client.SetParam(ConnectTimeoutParam, ConnectTimeoutMs);
    client.SetParam(SendTimeoutParam, SendTimeoutMs);
    client.SetParam(ReceiveTimeoutParam, ReceiveTimeoutMs);
}

}  // namespace

PhaseOutcome ConnectPlc(Controller& plc, Report& report, const ProfileSettings& settings) {
    // An address the library cannot hold safely never reaches it.
    if (!IsUsableAddress(settings.IpAddress)) {
        ReportStepFailure(report, ConnectionStep,
                          "SPS Invalid IP address \"" + settings.IpAddress +
                              "\" (four decimal numbers such as 192.168.0.10 expected)");
        return PhaseOutcome::End();
    }
    SetLibraryTimeouts(*plc.Client);
    return settings.IsLogo() ? ConnectLogo(plc, report, settings) : ConnectS7(plc, report, settings);
}

PhaseOutcome ReadPlcDateTime(Controller& plc, Report& report) {
    if (!WithinRunBudget(plc, report, BlockListNotRead)) return PhaseOutcome::Next();
    int result = 0;
    double plcDateTime = 0;
    try {
        result = plc.Client->GetPlcDateTime(plcDateTime);
    } catch (const std::exception&) {
        return PhaseOutcome::Abandon("Error 1008: SPS Date/Time failed...");
    }
    // A refused read only shows in the value; a lost connection is reported,
    // since nothing more will be asked of the controller.
    if (IsConnectionFailure(result)) CheckResult(plc, report, result, "Date/Time");
    WriteTrace(report, "PDU Date/Time: " + DateText(plcDateTime) + " " + TimeText(plcDateTime).substr(0, 5));
    return PhaseOutcome::Next();
}

void DisconnectPlc(Controller& plc) { plc.Client->Disconnect(); }
