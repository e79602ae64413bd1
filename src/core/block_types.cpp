/*
 * Looks up a block type by its exact word; any other word gives none.
 */
#include "core/block_types.h"

std::optional<BlockType> BlockTypeNamed(std::string_view word) {
    for (const BlockType& type : BlockTypes) {
        if (word == type.Word) return type;
    }
    return std::nullopt;
}
