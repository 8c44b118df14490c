#include "framework/score_lists.h"

#include <algorithm>

namespace scores {
namespace {
int Best(int board) { return board * kListLength; }
int Recent(int board) { return board * kListLength + kRecentOffset; }

bool SameBoard(const Tables& a, const Tables& b, int board) {
    return std::equal(&a[Best(board)], &a[Best(board)] + kListLength, &b[Best(board)]) &&
           std::equal(&a[Recent(board)], &a[Recent(board)] + kListLength, &b[Recent(board)]);
}
}  // namespace

void InsertBest(Tables& tables, int board, int score) {
    int* list = &tables[Best(board)];
    for (int place = 0; place < kListLength; ++place) {
        if (score > list[place]) {
            std::copy_backward(list + place, list + kListLength - 1, list + kListLength);
            list[place] = score;
            return;
        }
    }
}

void PushRecent(Tables& tables, int board, int score) {
    int* list = &tables[Recent(board)];
    std::copy_backward(list, list + kListLength - 1, list + kListLength);
    list[0] = score;
}

void Sync::NoteRound(int board) {
    if (board >= 0 && board < kBoards) rounds[board] = std::min(rounds[board] + 1, kListLength);
}

void Sync::Settled(const Tables& now) {
    base = now;
    rounds.fill(0);
    known = true;
}

void MergeBoard(Tables& mine, const Sync& sync, int board, const Tables& onDisk) {
    if (SameBoard(onDisk, sync.base, board)) return;
    Tables merged = onDisk;
    // The best scores this copy added: its list less the one it started from (as multisets). Scores it added that
    // later dropped out of its own list are beaten by ten others and would drop out of the merged list too.
    std::array<int, kListLength> left;
    std::copy_n(&sync.base[Best(board)], kListLength, left.begin());
    int leftCount = kListLength;
    for (int i = 0; i < kListLength; ++i) {
        const int score = mine[Best(board) + i];
        int* found = std::find(left.begin(), left.begin() + leftCount, score);
        if (found != left.begin() + leftCount) {
            *found = left[--leftCount];
        } else {
            InsertBest(merged, board, score);
        }
    }
    // Pushed oldest first, so the newest ends on top as it did here.
    for (int i = std::min(sync.rounds[board], kListLength) - 1; i >= 0; --i)
        PushRecent(merged, board, mine[Recent(board) + i]);
    std::copy_n(&merged[Best(board)], kListLength, &mine[Best(board)]);
    std::copy_n(&merged[Recent(board)], kListLength, &mine[Recent(board)]);
}

}  // namespace scores
