#pragma once

struct RunContext;

// Decides the HomeDirectory and the OutputDialect: the start directory when
// it holds the installation, else one of the monitor's custom-sensor folders
// under the root that "C:\Prtg_Path.Txt" names. False after the error
// document has been written.
bool FindHomeDirectory(RunContext& ctx);
