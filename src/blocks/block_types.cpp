#include "blocks/block_types.h"

int CountOfType(const BlocksList& list, const std::string& word) {
    // The record has an order of its own: counts are picked by word.
    if (word == "OB") return list.OBCount;
    if (word == "FB") return list.FBCount;
    if (word == "FC") return list.FCCount;
    if (word == "DB") return list.DBCount;
    if (word == "SFB") return list.SFBCount;
    if (word == "SFC") return list.SFCCount;
    if (word == "SDB") return list.SDBCount;
    return 0;
}
