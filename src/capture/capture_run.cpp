#include "capture/capture_run.h"

#include <optional>
#include <ostream>
#include <sstream>

#include "capture/capture_arguments.h"
#include "capture/capture_summary.h"
#include "capture/captured_profile.h"
#include "capture/profile_destination.h"
#include "capture/profile_source.h"
#include "capture/read_controller.h"
#include "core/run_context.h"
#include "output/result_writers.h"
#include "profile/read_profile_settings.h"

namespace {

constexpr int Written = 0;
constexpr int Failed = 1;
constexpr int WrongArguments = 2;

// The program's file name, in front of its messages.
std::string ProgramName() { return platform::ProgramFileName(); }

CaptureProgress ProgressOn(std::ostream& err) {
    if (!platform::StandardErrorIsTerminal()) return [](const std::string&, std::size_t, std::size_t) {};
    return [&err](const std::string& typeWord, std::size_t done, std::size_t total) {
        err << "\r" << typeWord << " " << done << "/" << total << (done == total ? "\n" : "") << std::flush;
    };
}

// One message line of the program on standard error.
void Tell(std::ostream& err, const std::string& message) { err << ProgramName() << ": " << message << "\n"; }

int Fail(std::ostream& err, const std::string& message) {
    Tell(err, message);
    return Failed;
}

// The settings pass, the controller and the new profile's text; empty after a reported failure.
std::optional<std::string> CaptureProfileText(const CaptureArguments& arguments, std::ostream& err,
                                              std::vector<TypeCapture>& captures) {
    RunContext ctx;
    ctx.ProfilePath = arguments.ProfilePath;
    SendErrorsTo(ctx, [&err](const std::string& message) { Tell(err, message); });
    if (!ReadProfileSettings(ctx).GoesOn()) return std::nullopt;
    std::string reason;
    const std::optional<ProfileSource> source = ReadProfileSource(arguments.ProfilePath, reason);
    if (!source) {
        Fail(err, reason);
        return std::nullopt;
    }
    if (!ReadControllerTypes(ctx, arguments.Types, source->Lines, ProgressOn(err), captures)) {
        const bool logo = ctx.Settings.PlcType == "LOGO!";
        Fail(err, std::string("the controller could not be read") +
                      (logo ? " (a LOGO! unit lists no blocks: there is nothing to capture)" : "") + "; nothing written");
        return std::nullopt;
    }
    return CapturedProfileText(source->Bytes, source->Encoding, captures);
}

int WriteCapture(const CaptureArguments& arguments, std::ostream& out, std::ostream& err) {
    std::vector<TypeCapture> captures;
    std::string reason;
    PendingProfile pending;
    if (arguments.OutputPath && !OpenPendingProfile(pending, *arguments.OutputPath, reason)) return Fail(err, reason);
    const std::optional<std::string> text = CaptureProfileText(arguments, err, captures);
    if (!text) {
        if (arguments.OutputPath) AbandonPendingProfile(pending);
        return Failed;
    }
    if (arguments.OutputPath) {
        if (!CompletePendingProfile(pending, *text, reason)) return Fail(err, reason);
    } else if (!(out << *text << std::flush)) {
        return Fail(err, "standard output cannot be written");
    }
    err << CaptureSummary(captures);
    return Written;
}

}  // namespace

int RunCapture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const std::optional<CaptureArguments> parsed = ParseCaptureArguments(arguments);
    if (!parsed) {
        err << CaptureUsage(ProgramName());
        return WrongArguments;
    }
    if (parsed->Help) {
        out << CaptureUsage(ProgramName());
        return Written;
    }
    if (parsed->OutputPath && platform::SameFile(*parsed->OutputPath, parsed->ProfilePath)) {
        Tell(err, *parsed->OutputPath + " is the source profile; it is never written over");
        return WrongArguments;
    }
    return WriteCapture(*parsed, out, err);
}
