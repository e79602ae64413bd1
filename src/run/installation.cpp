#include "run/installation.h"

#include <string_view>

#include "platform/platform.h"

namespace {

constexpr std::string_view DialectKey = "OutputDialect=";

std::string InDirectory(const std::string& directory, const std::string& name) {
    return directory.ends_with("\\") ? directory + name : directory + "\\" + name;
}

}  // namespace

std::optional<OutputDialect> DialectOfSettings(const std::vector<std::string>& lines, std::string& badValue) {
    OutputDialect dialect = OutputDialect::Xml;
    for (const std::string& line : lines) {
        if (!line.starts_with(DialectKey)) continue;
        const std::string value = line.substr(DialectKey.size());
        if (value == "Xml") dialect = OutputDialect::Xml;
        else if (value == "Statistic") dialect = OutputDialect::Statistic;
        else if (value == "ConText") dialect = OutputDialect::ConText;
        else {
            badValue = value;
            return std::nullopt;
        }
    }
    return dialect;
}

Installation HoldsInstallation(const std::string& directory) {
    Installation installation;
    const std::string settingsPath = InDirectory(directory, "Morvaset.ini");
    if (!platform::FileExists(settingsPath)) {
        if (platform::FileExists(InDirectory(directory, platform::ProgramFileName()))) {
            installation.State = Installation::Kind::Found;
        }
        return installation;
    }
    platform::TextFileReader file = platform::OpenTextFile(settingsPath);
    std::vector<std::string> lines;
    for (std::string line; platform::ReadLine(file, line);) lines.push_back(line);
    if (!file.File || file.Failed) {
        installation.State = Installation::Kind::Invalid;
        installation.Problem = "Settings file " + settingsPath + " cannot be read";
        return installation;
    }
    std::string badValue;
    const std::optional<OutputDialect> dialect = DialectOfSettings(lines, badValue);
    if (!dialect) {
        installation.State = Installation::Kind::Invalid;
        installation.Problem = "Invalid OutputDialect \"" + badValue + "\" in " + settingsPath +
                               " (use Xml, Statistic or ConText)";
        return installation;
    }
    installation.State = Installation::Kind::Found;
    installation.Dialect = *dialect;
    return installation;
}
