#pragma once
// A second reading of the red-dragon-wild tile rules, written from the rules and not from the
// client's code. A hand is a list of tile indices; it wins when it splits into a pair and melds
// (taking the melds already laid down into account), is seven pairs or thirteen orphans. The
// readings of the split are enumerated from the candidate list by a plain walk over every
// combination, so that the client's pruned search can be held to the same list in the same order.

#include "hslzmj/GameLogic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hslzmjoracle {

using Counts = std::array<std::uint8_t, 34>;

inline std::uint8_t tileOf(int index) { return static_cast<std::uint8_t>(((index / 9) << 4) | (index % 9 + 1)); }

inline Counts countsOf(const std::vector<std::uint8_t>& tiles)
{
    Counts c{};
    for (std::uint8_t t : tiles) {
        ++c[static_cast<std::size_t>((t >> 4) * 9 + (t & 0x0F) - 1)];
    }
    return c;
}

inline int total(const Counts& c)
{
    int n = 0;
    for (std::uint8_t v : c) {
        n += v;
    }
    return n;
}

// Which splits exist: bit 0 some split with chows and pongs, bit 1 chows only, bit 2 pongs only,
// bit 3 a bare pair (no meld at all).
struct SplitKinds {
    int bits = 0;
};

inline bool chowAt(int i) { return i < 27 && i % 9 <= 6; }

// Melds only (no pair), lowest tile first.
inline void meldSplits(Counts& c, bool chow, bool pong, int& bits)
{
    int i = 0;
    while (i < 34 && c[static_cast<std::size_t>(i)] == 0) {
        ++i;
    }
    if (i == 34) {
        bits |= chow && pong ? 1 : chow ? 2 : pong ? 4 : 8;
        return;
    }
    const auto u = static_cast<std::size_t>(i);
    if (c[u] >= 3) {
        c[u] = static_cast<std::uint8_t>(c[u] - 3);
        meldSplits(c, chow, true, bits);
        c[u] = static_cast<std::uint8_t>(c[u] + 3);
    }
    if (chowAt(i) && c[u + 1] > 0 && c[u + 2] > 0) {
        --c[u];
        --c[u + 1];
        --c[u + 2];
        meldSplits(c, true, pong, bits);
        ++c[u];
        ++c[u + 1];
        ++c[u + 2];
    }
}

// Every way of the hand (with `weaveKinds` laid down) as a pair and melds.
inline int splitKinds(Counts c, const std::vector<std::uint8_t>& weaveKinds)
{
    const int n = total(c);
    if (n < 2 || n > 14 || (n - 2) % 3 != 0 || static_cast<int>(weaveKinds.size()) + (n - 2) / 3 > 4) {
        return 0;
    }
    bool chow = false;
    bool pong = false;
    for (std::uint8_t k : weaveKinds) {
        chow = chow || (k & 7) != 0;
        pong = pong || (k & 0x18) != 0;
    }
    int bits = 0;
    for (std::size_t e = 0; e < 34; ++e) {
        if (c[e] >= 2) {
            c[e] = static_cast<std::uint8_t>(c[e] - 2);
            meldSplits(c, chow, pong, bits);
            c[e] = static_cast<std::uint8_t>(c[e] + 2);
        }
    }
    return bits;
}

inline bool sevenPairs(const Counts& c, int weaves)
{
    if (weaves != 0 || total(c) != 14) {
        return false;
    }
    return std::all_of(c.begin(), c.end(), [](std::uint8_t v) { return v == 0 || v == 2 || v == 4; });
}

inline bool thirteenOrphans(const Counts& c, int weaves)
{
    if (weaves != 0 || total(c) != 14) {
        return false;
    }
    const int orphans[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
    int pairs = 0;
    for (int o : orphans) {
        const std::uint8_t v = c[static_cast<std::size_t>(o)];
        if (v == 0 || v > 2) {
            return false;
        }
        pairs += v == 2;
    }
    return pairs == 1;
}

// The kind bits the win test must report for the whole hand (current tile included).
inline std::uint32_t winKind(const Counts& c, const std::vector<std::uint8_t>& weaveKinds)
{
    const int bits = splitKinds(c, weaveKinds);
    std::uint32_t kind = 0;
    kind |= (bits & 1) ? 0x1u : 0u;
    kind |= (bits & 2) ? 0x2u : 0u;
    kind |= (bits & 4) ? 0x10000u : 0u;
    const int weaves = static_cast<int>(weaveKinds.size());
    kind |= sevenPairs(c, weaves) ? 0x20000u : 0u;
    kind |= thirteenOrphans(c, weaves) ? 0x40000u : 0u;
    return kind;
}

// The readings as the rules list them: candidates by tile index (a pong, then one chow per copy
// the next two tiles can match), every combination of the melds still wanted in lexicographic
// order, each kept when its melds come out of the hand and a pair is left.
inline std::vector<hslzmj::tagAnalyseItem> readings(const Counts& c, const std::vector<hslzmj::CMD_WeaveItem>& weaves)
{
    std::vector<hslzmj::tagAnalyseItem> out;
    const int n = total(c);
    if (n < 2 || n > 14 || (n - 2) % 3 != 0 || weaves.size() + static_cast<std::size_t>((n - 2) / 3) > 4) {
        return out;
    }
    const int wanted = (n - 2) / 3;
    const auto firstPair = [](const Counts& left) {
        for (std::size_t i = 0; i < 34; ++i) {
            if (left[i] == 2) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    hslzmj::tagAnalyseItem base;
    std::memset(&base, 0, sizeof(base));
    for (std::size_t w = 0; w < weaves.size(); ++w) {
        base.cbWeaveKind[w] = weaves[w].cbWeaveKind;
        base.cbCenterCard[w] = weaves[w].cbCenterCard;
    }
    if (wanted == 0) {
        const int eye = firstPair(c);
        if (eye >= 0) {
            base.cbCardEye = tileOf(eye);
            out.push_back(base);
        }
        return out;
    }
    for (std::size_t w = 0; w < weaves.size(); ++w) {
        hslzmj::CGameLogic::GetWeaveCard(weaves[w].cbWeaveKind, weaves[w].cbCenterCard, base.cbCardData[w]);
    }
    struct Candidate {
        std::uint8_t kind;
        int first;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < 34; ++i) {
        const std::uint8_t v = c[static_cast<std::size_t>(i)];
        if (v >= 3) {
            candidates.push_back({hslzmj::WIK_PENG, i});
        }
        if (chowAt(i) && i <= 24) {
            for (int j = 1; j <= v; ++j) {
                if (c[static_cast<std::size_t>(i + 1)] >= j && c[static_cast<std::size_t>(i + 2)] >= j) {
                    candidates.push_back({hslzmj::WIK_LEFT, i});
                }
            }
        }
    }
    if (static_cast<int>(candidates.size()) < wanted) {
        return out;
    }
    std::vector<bool> pick(candidates.size(), false);
    std::fill(pick.begin(), pick.begin() + wanted, true);
    do {
        Counts left = c;
        bool ok = true;
        hslzmj::tagAnalyseItem item = base;
        int slot = static_cast<int>(weaves.size());
        for (std::size_t k = 0; k < candidates.size() && ok; ++k) {
            if (!pick[k]) {
                continue;
            }
            const Candidate& cand = candidates[k];
            for (int t = 0; t < 3 && ok; ++t) {
                const auto at = static_cast<std::size_t>(cand.kind == hslzmj::WIK_PENG ? cand.first : cand.first + t);
                if (left[at] == 0) {
                    ok = false;
                } else {
                    --left[at];
                }
            }
            item.cbWeaveKind[slot] = cand.kind;
            item.cbCenterCard[slot] = tileOf(cand.first);
            ++slot;
        }
        if (!ok) {
            continue;
        }
        const int eye = firstPair(left);
        if (eye < 0) {
            continue;
        }
        item.cbCardEye = tileOf(eye);
        out.push_back(item);
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return out;
}

} // namespace hslzmjoracle
