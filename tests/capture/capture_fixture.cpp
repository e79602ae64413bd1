/*
 * Runs one block type's capture in the program's own steps, with the controller replaced by two
 * maps, and records what was asked. The source profile goes through a real file so that
 * ReadProfileSource decodes it as the program would. The plan, the reads, the settling of
 * fingerprints, the profile text and the summary then follow in order, each step working on the
 * TypeCapture the previous one left.
 */
#include "capture/capture_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "capture/capture_plan.h"
#include "capture/capture_summary.h"
#include "capture/captured_blocks.h"
#include "capture/captured_profile.h"
#include "capture/profile_source.h"
#include "capture/read_captured_blocks.h"
#include "plc/check_result.h"

namespace {

// The bytes as the capture reads its source profile: from a file.
ProfileSource SourceOf(const std::string& bytes) {
    // mkstemp replaces the XXXXXX with a unique name. Its descriptor is closed at once because the
    // bytes are written by name through an ofstream, opened binary so line ends and encodings
    // reach the file unchanged.
    char name[] = "/tmp/morvaset-capture-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    std::ofstream(name, std::ios::binary) << bytes;
    Result<ProfileSource> source = ReadProfileSource(name);
    std::remove(name);
    EXPECT_TRUE(source) << source.Reason();
    // A failed read fails the test and yields an empty source, so the run goes on and reports its
    // other differences too.
    return source ? source.Value() : ProfileSource{};
}

}  // namespace

CodeHash SampleHash(std::uint8_t byte) {
    CodeHash hash;
    hash.fill(byte);
    return hash;
}

TypeCaptureRun RunTypeCapture(const BlockType& type, const std::string& source,
                              const std::vector<std::uint16_t>& listed, const ControllerInformation& controller,
                              FingerprintMode mode, bool hashed, const ControllerCode& code, bool keepMissing) {
    const ProfileSource profile = SourceOf(source);
    TypeCaptureRun run;
    run.Capture = PlanTypeCapture(type, listed, profile.Lines, profile.Mark);
    run.Capture.Hashed = hashed;
    const auto asked = [&run](const std::string& question, std::uint16_t number) {
        // Builds "info 1, upload 1, info 2", with the separator only between entries.
        run.Questions += (run.Questions.empty() ? "" : ", ") + question + " " + std::to_string(number);
    };
    const BlockQuestions ask{
        [&](const BlockType&, std::uint16_t number) -> Result<BlockInformation> {
            run.Asked.push_back(number);
            asked("info", number);
            const auto answer = controller.find(number);
            if (answer != controller.end()) return answer->second;
            const std::string step = "Block-Info " + std::string(type.Word) + " " + std::to_string(number);
            // A block missing from the map is refused with a StepFailureText in the form the
            // expected summaries quote.
            return Failure{StepFailureText(step, "SPS CPU : Item not available")};
        },
        [&](const BlockType&, std::uint16_t number, const BlockInformation&) -> Result<UploadHashes> {
            run.Uploaded.push_back(number);
            asked("upload", number);
            const auto answer = code.find(number);
            // Both covers of the upload get the one hash, so a test gives a single hash per block.
            if (answer != code.end()) return UploadHashes{answer->second, answer->second};
            const std::string step = "Upload " + std::string(type.Word) + " " + std::to_string(number);
            return Failure{StepFailureText(step, "SPS CPU : Function not available")};
        },
        [] { return false; },
    };
    // The last callback ignores its arguments.
    EXPECT_TRUE(ReadCapturedBlocks(run.Capture, mode, ask, [](const BlockType&, std::size_t, std::size_t) {}));
    SettleFingerprints(run.Capture, profile.Encoding, mode);
    // Lines of blocks not listed are removed only on a refresh without keepMissing.
    run.Capture.RemoveMissing = mode == FingerprintMode::Refresh && !keepMissing;
    run.Profile = CapturedProfileText(profile.Bytes, profile.Encoding, {run.Capture});
    run.Summary = CaptureSummary({run.Capture});
    return run;
}

std::string Utf16(std::string_view latin1, bool bigEndian) {
    std::string units;
    // Each byte becomes a two-byte unit with a zero high byte: 'A' gives "\0A" big-endian and
    // "A\0" little-endian.
    for (const char c : latin1) units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return units;
}
