#include "capture/capture_run.h"

#include <exception>
#include <optional>
#include <ostream>
#include <sstream>

#include "capture/accept_in_place.h"
#include "capture/capture_arguments.h"
#include "capture/capture_names.h"
#include "capture/capture_summary.h"
#include "capture/captured_blocks.h"
#include "capture/captured_profile.h"
#include "capture/change_log.h"
#include "capture/profile_destination.h"
#include "capture/profile_source.h"
#include "capture/read_controller.h"
#include "core/profile_settings.h"
#include "core/result.h"
#include "morvaset_version.h"
#include "output/report.h"
#include "output/result_writers.h"
#include "plc/controller.h"
#include "profile/read_profile_settings.h"

namespace {

constexpr int Written = 0;
constexpr int Failed = 1;
constexpr int WrongArguments = 2;

// The program's file name, in front of its messages.
std::string ProgramName() { return platform::ProgramFileName(); }

CaptureProgress ProgressOn(std::ostream& err) {
    if (!platform::StandardErrorIsTerminal()) return [](const BlockType&, std::size_t, std::size_t) {};
    return [&err](const BlockType& type, std::size_t done, std::size_t total) {
        err << "\r" << type.Word << " " << done << "/" << total << (done == total ? "\n" : "") << std::flush;
    };
}

// Lines ended by LF as standard output takes them: CR LF, as every line the
// programs print there (standard error's text mode adds the CR itself on Windows).
std::string StandardOutputLines(const std::string& text) {
    std::string lines;
    for (const char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return lines;
}

// One message line of the program on standard error.
void Tell(std::ostream& err, const std::string& message) { err << ProgramName() << ": " << message << "\n"; }

int Fail(std::ostream& err, const std::string& message) {
    Tell(err, message);
    return Failed;
}

// Why nothing is written when the controller could not be read: the
// failure and, for a LOGO! unit, why there is nothing to capture.
std::string ControllerNotReadText(const std::string& reason, bool logo) {
    return std::string("the controller could not be read") +
           (logo ? " (a LOGO! unit lists no blocks: there is nothing to capture)" : "") +
           (reason.empty() ? "" : ": " + reason) + "; nothing written";
}

// The controller's blocks of the types asked for, against the profile's
// lines; false after a reported failure.
bool ReadController(Report& report, const ProfileSettings& settings, const CaptureArguments& arguments,
                    const ProfileSource& source, std::ostream& err, std::vector<TypeCapture>& captures) {
    Controller plc;
    const Result<> read = ReadControllerTypes(plc, report, settings, arguments.Types, source.Lines, source.Mark,
                                              arguments.HashTypes, arguments.Mode, ProgressOn(err), captures);
    if (read) {
        for (TypeCapture& capture : captures) {
            SettleFingerprints(capture, source.Encoding, arguments.Mode);
            capture.RemoveMissing = arguments.Mode == FingerprintMode::Refresh && !arguments.KeepMissing;
        }
        return true;
    }
    Fail(err, ControllerNotReadText(read.Reason(), settings.IsLogo()));
    return false;
}

// The profile replaced, then the change log appended to: a log that cannot
// be written fails the run, but the profile stays accepted.
int AcceptInPlace(ProfileAccept& accept, const std::string& profile, const ProfileSource& source,
                  const std::vector<TypeCapture>& captures, const std::string& text, std::ostream& err) {
    const Result<bool> replaced = accept.Replace(source.Bytes, text);
    if (!replaced) return Fail(err, replaced.Reason() + "; the profile is as it was");
    err << CaptureSummary(captures);
    if (!replaced.Value()) {
        Tell(err, "nothing to accept: " + profile + " stays as it is");
        return Written;
    }
    Tell(err, "profile accepted: " + profile + " (the one before is " + BackupName(profile) + ")");
    if (const Result<> logged = AppendChangeLog(profile, AcceptedChanges(captures)); !logged) {
        return Fail(err, "the profile is accepted, but the change log is not: " + logged.Reason());
    }
    return Written;
}

// The source profile is read whole, and the destination checked and its
// temporary file created, before the controller is asked.
int WriteCapture(const CaptureArguments& arguments, std::ostream& out, std::ostream& err) {
    const Result<CaptureNames> resolved = ResolveCaptureNames(arguments);
    if (!resolved) return Fail(err, resolved.Reason());
    const CaptureNames& names = resolved.Value();
    if (names.Output) {
        if (const Result<> destination = CheckDestination(*names.Output, names.Profile); !destination) {
            Tell(err, destination.Reason());
            return WrongArguments;
        }
    }
    Report report;
    SendErrorsTo(report, [&err](const std::string& message) { Tell(err, message); });
    ProfileSettings settings;
    if (!ReadProfileSettings(report, names.Profile, settings).GoesOn()) return Failed;
    const Result<ProfileSource> source = ReadProfileSource(names.Profile);
    if (!source) return Fail(err, source.Reason());

    PendingProfile pending;
    ProfileAccept accept;
    const bool inPlace = arguments.Mode == FingerprintMode::Refresh && !names.Output;
    if (names.Output) {
        if (const Result<> opened = pending.Open(*names.Output); !opened) return Fail(err, opened.Reason());
    } else if (inPlace) {
        if (const Result<> prepared = accept.Prepare(names.Profile); !prepared) {
            return Fail(err, prepared.Reason() + "; nothing written");
        }
    }
    std::vector<TypeCapture> captures;
    if (!ReadController(report, settings, arguments, source.Value(), err, captures)) return Failed;
    const std::string text = CapturedProfileText(source.Value().Bytes, source.Value().Encoding, captures);
    if (inPlace) return AcceptInPlace(accept, names.Profile, source.Value(), captures, text, err);
    if (names.Output) {
        if (const Result<> completed = pending.Complete(text); !completed) return Fail(err, completed.Reason());
    } else if (!(out << text << std::flush)) {
        return Fail(err, "standard output cannot be written");
    }
    err << CaptureSummary(captures);
    if (names.Output) Tell(err, "profile written to " + *names.Output);
    return Written;
}

}  // namespace

int RunCapture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Started bare, it is asked how it is used.
    if (arguments.empty()) {
        out << StandardOutputLines(CaptureUsage(ProgramName())) << std::flush;
        return WrongArguments;
    }
    const Result<CaptureArguments> parsed = ParseCaptureArguments(arguments);
    if (!parsed) {
        if (!parsed.Reason().empty()) Tell(err, parsed.Reason());
        err << CaptureUsage(ProgramName());
        return WrongArguments;
    }
    if (parsed.Value().Help) {
        out << StandardOutputLines(CaptureUsage(ProgramName())) << std::flush;
        return Written;
    }
    if (parsed.Value().Version) {
        out << StandardOutputLines(std::string("MorvasetCapture ") + MorvasetVersion + "\n") << std::flush;
        return Written;
    }
    try {
        return WriteCapture(parsed.Value(), out, err);
    } catch (const std::exception& error) {
        // Caught, so that the temporary file is removed on the way out.
        return Fail(err, std::string("stopped: ") + error.what() + "; nothing written");
    }
}
