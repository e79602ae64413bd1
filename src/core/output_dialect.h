#pragma once

// The monitor's dialect, fixed for an installation.
enum class OutputDialect { Xml, Statistic, ConText };
