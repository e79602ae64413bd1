#pragma once
#include <string>

// One controller's settings, filled by the settings pass over its profile.
struct ProfileSettings {
    std::string IpAddress;
    std::string RackText;
    std::string SlotText;
    int Rack = 0;
    int Slot = 0;
    std::string PlcType;
    std::string LocalTsap;
    std::string RemoteTsap;
    unsigned ConnectionType = 1;
    bool AsyncAccess = false;
    std::string ProfileLabel;
    std::string Description;

    // A LOGO! unit: connected by its TSAP pair, with no clock to read and no
    // block list to give.
    bool IsLogo() const { return PlcType == "LOGO!"; }
};
