#pragma once
#include <string>

// The key of a channel's lines in the Statistic and ConText dialects: each of
// " /\[]*():" in the name becomes "_"; every replacement keeps at most 99
// characters after it.
std::string ChannelKey(const std::string& name);
