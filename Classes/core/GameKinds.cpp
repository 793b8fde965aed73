/*
 * Searches the rows of all() from the first on; the first row with a matching kind wins.
 */
#include "core/GameKinds.h"

// all() is the application module's: it names every game.

const GameKind* gamekinds::find(std::int32_t kind)
{
    for (const GameKind& row : all()) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

const std::vector<std::int32_t>& gamekinds::createTabs()
{
    // Filled once, on the first call, in row order; callers share the one list.
    static const std::vector<std::int32_t> tabs = [] {
        std::vector<std::int32_t> out;
        for (const GameKind& row : all()) {
            if (row.hasCreateTab) {
                out.push_back(row.kind);
            }
        }
        return out;
    }();
    return tabs;
}
