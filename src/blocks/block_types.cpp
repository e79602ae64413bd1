#include "blocks/block_types.h"

std::optional<int> BlockTypeCodeOf(const std::string& word) {
    for (const BlockType& type : BlockTypes) {
        if (word == type.Name) return type.Code;
    }
    return std::nullopt;
}

int CountOfType(const BlocksList& list, const std::string& word) {
    // The record has an order of its own: counts are picked by name.
    if (word == "OB") return list.OBCount;
    if (word == "FB") return list.FBCount;
    if (word == "FC") return list.FCCount;
    if (word == "DB") return list.DBCount;
    if (word == "SFB") return list.SFBCount;
    if (word == "SFC") return list.SFCCount;
    if (word == "SDB") return list.SDBCount;
    return 0;
}
