// The battle's story: one entry per step, with the round it left, the clock time it was taken at
// and the sentence a screen reader heard for it, oldest first.
//
// A battle keeps it in every snapshot, so undo, redo, files and recovery keep it as they keep the
// battle. Copies share their entries in chunks: appending copies at most one chunk and the list
// of chunks, whatever the length, and the log keeps only its newest kMaxEntries entries, so a
// step costs the same after a thousand steps as after the first.
#pragma once

#include "roster/shared_text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct BattleLogEntry {
    int round = 1;
    std::int64_t msecsSinceEpoch = 0; // UTC
    SharedText sentence;

    bool operator==(const BattleLogEntry& other) const = default;
};

class BattleLog {
public:
    static constexpr std::size_t kMaxEntries = 1000;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The entry `index` places from the oldest kept.
    const BattleLogEntry& operator[](std::size_t index) const;
    // How many entries the bound has let go before the oldest kept: the step number of entry
    // `index` is dropped() + index.
    std::uint64_t dropped() const { return m_dropped; }

    // The newest entry last; the oldest goes once there are more than kMaxEntries.
    void Append(BattleLogEntry entry);

    // Equal when every kept entry is.
    bool operator==(const BattleLog& other) const;

private:
    static constexpr std::size_t kChunk = 64;
    using Chunk = std::vector<BattleLogEntry>;

    std::vector<std::shared_ptr<const Chunk>> m_chunks;
    std::size_t m_first = 0; // entries of the first chunk already let go
    std::size_t m_size = 0;
    std::uint64_t m_dropped = 0;
};

// The log as a battle carries it. Two battles are equal whatever their logs hold, as they are to
// the user (IsSameBattle): the log tells of the battle and is no part of it.
struct KeptLog {
    BattleLog entries;

    bool operator==(const KeptLog&) const { return true; }
};
