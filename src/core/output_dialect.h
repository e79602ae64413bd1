#pragma once

// The monitor's dialect, fixed for an installation: PRTG's EXE/XML result,
// the two line forms of script monitors, or the status line of a monitoring
// plugin (Nagios-style monitors), whose exit status carries the state.
enum class OutputDialect { Xml, Statistic, ConText, Plugin };
