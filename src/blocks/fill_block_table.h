#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunContext;

// Asks the controller for its block counts and the numbers of the requested
// type, and writes one entry per block from the table's start.
void FillBlockTable(RunContext& ctx);

// What makes a delivered list contradict itself, such as "DB32 listed twice"
// or "226 numbers listed, 300 counted" (the count only when the list is
// complete); empty for a sound list. Such a list is a broken answer, not the
// controller's blocks.
std::string ListContradiction(const std::string& typeWord, const std::vector<std::uint16_t>& numbers,
                              std::optional<std::size_t> counted);
