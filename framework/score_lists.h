#pragma once
// A board's two score lists inside scoreTables (best list at board * 10, recent list three lists further on), the
// two changes a round makes to them, and how this copy's rounds join the lists another running copy saved meanwhile.
#include <array>

namespace scores {

using Tables = std::array<int, 150>;
constexpr int kBoards = 3;
constexpr int kListLength = 10;
constexpr int kRecentOffset = 30;

// board is 0-based here. The score goes before the first entry it beats (strictly greater); the last entry drops.
// A score that beats none leaves the list as it is.
void InsertBest(Tables& tables, int board, int score);
// The score goes first, the oldest drops.
void PushRecent(Tables& tables, int board, int score);

// This copy's lists as it last loaded or saved them, and the rounds it has recorded since.
struct Sync {
    Tables base{};
    std::array<int, kBoards> rounds{};
    bool known = false;

    void NoteRound(int board);
    void Settled(const Tables& now);
};

// Makes mine's board what replaying this copy's rounds since sync on onDisk's lists gives: its new best scores
// inserted, its pushes on top of the recent list. When onDisk still holds the lists of the sync, mine stays as it is.
void MergeBoard(Tables& mine, const Sync& sync, int board, const Tables& onDisk);

}  // namespace scores
