#pragma once
// The argument line: command-line arguments 1 to 5 joined by single blanks,
// and the words and switches that the run derives from it.
#include <string>
#include <vector>

// Arguments 1 to 5 (the vector holds them from argument 1 on; later ones are
// never looked at), each non-empty one joined with a blank, trimmed after
// each join.
std::string JoinArguments(const std::vector<std::string>& arguments);

bool TraceRequested(const std::string& argumentLine);
bool NoCheckRequested(const std::string& argumentLine);

// The words after the profile name, within the first 99 characters after
// the first blank: the block type word up to its comma, the type's index,
// and the second word up to the next blank.
std::string BlockTypeWord(const std::string& argumentLine);
int BlockTypeIndex(const std::string& argumentLine);
std::string SecondWord(const std::string& argumentLine);

// Empty when the block type word is one of the seven names; else the error
// text, naming the second word as given and the valid words.
std::string UnknownBlockTypeText(const std::string& argumentLine);

// The argument text of the trace line "SNS Params: ".
std::string ParamsText(const std::string& argumentLine, const std::string& profileLabel);
