#pragma once

// What a run of one block type writes besides its header text, as
// Morvaset.ini's "Summary=" asks: the block channels alone (Off), the summary
// channels before them (On), or the summary channels alone (Only), which
// keeps a type with many blocks within the monitor's channels per sensor.
enum class SummarySetting { Off, On, Only };
