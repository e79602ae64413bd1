/*
 * Turns the profile and output names of the arguments into paths. A name that says its folder
 * stands as given, and a bare name is joined to the home folder with a backslash. The home folder
 * is looked up only when a bare name needs it, so a run that names full paths does not look for
 * the home folder at all.
 */
#include "capture/capture_names.h"

#include "platform/platform.h"
#include "profile/home_folder.h"

// "A.Prf" is bare; ".\A.Prf", "sub/A.Prf" and "C:A.Prf" are not.
bool NamesItsFolder(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

Result<CaptureNames> ResolveCaptureNames(const CaptureArguments& arguments) {
    const bool needsHome =
        !NamesItsFolder(arguments.ProfilePath) || (arguments.OutputPath && !NamesItsFolder(*arguments.OutputPath));
    std::string home;
    if (needsHome) {
        // The installation is marked by the sensor's program, not by this one.
        const HomeFolder found =
            FindHomeFolder(platform::CurrentDirectory(), platform::EnvironmentVariable(HomeVariable),
                           [] { return std::string(MORVASET_SENSOR_FILE_NAME); });
        if (!found.Directory) return Failure{found.Problem};
        home = *found.Directory;
    }
    const auto resolved = [&home](const std::string& name) { return NamesItsFolder(name) ? name : home + "\\" + name; };
    CaptureNames names;
    names.Profile = resolved(arguments.ProfilePath);
    if (arguments.OutputPath) names.Output = resolved(*arguments.OutputPath);
    return names;
}
