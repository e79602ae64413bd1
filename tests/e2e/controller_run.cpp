#include "e2e/controller_run.h"

#include <optional>

#include "e2e/expected_output.h"
#include "e2e/simulated_controller.h"

namespace e2e {

RunOutcome RunAgainstController(const std::string& dialect, const std::string& profile,
                                const std::string& controller, const std::vector<std::string>& words) {
    Sandbox box;
    box.WriteFile("Morvaset.ini", dialect.empty() ? "" : "OutputDialect=" + dialect + "\r\n");
    box.WriteFile("A.Prf", profile);
    std::vector<std::string> arguments = {"A.Prf"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    arguments.push_back("Profiler.Prf");
    std::optional<SimulatedController> simulator;
    if (!controller.empty()) simulator.emplace(box.Path(), controller);
    const SensorResult result = RunSensorIn(box.Path(), arguments);
    RunOutcome outcome{result.Output, "", result.ExitStatus, result.Seconds};
    outcome.Trace = MaskTimeStamps(ReadWholeFile(box / "Profiler.Trc"));
    return outcome;
}

std::vector<std::string> XmlChannel(const std::string& name, const std::string& value, const std::string& unit) {
    return {"", "<Result><Channel>" + name + "</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>" + unit + "</CustomUnit>",
            "<Value>" + value + "</Value></Result>"};
}

std::vector<std::string> XmlError(const std::string& text) { return {"<Error>1</Error>", "<Text>" + text + "</Text>", ""}; }

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

}  // namespace e2e
