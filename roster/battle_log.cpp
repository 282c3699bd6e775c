/*
 * Keeps entries in chunks, all but the last full; appending replaces or adds the last one and
 * trims the front by advancing an offset that indexing adds back.
 */
#include "roster/battle_log.h"

#include <cassert>
#include <utility>

const BattleLogEntry& BattleLog::operator[](std::size_t index) const {
    assert(index < m_size && "no such entry");
    // With 10 entries gone from the first chunk, index 60 gives 70: chunk 1, position 6.
    const std::size_t at = m_first + index;
    return (*m_chunks[at / kChunk])[at % kChunk];
}

void BattleLog::Append(BattleLogEntry entry) {
    // Chunks are shared with every copy of the log, so the last one is copied before it grows.
    if (m_chunks.empty() || m_chunks.back()->size() == kChunk) {
        auto chunk = std::make_shared<Chunk>();
        chunk->reserve(kChunk);
        chunk->push_back(std::move(entry));
        m_chunks.push_back(std::move(chunk));
    } else {
        auto chunk = std::make_shared<Chunk>(*m_chunks.back());
        chunk->push_back(std::move(entry));
        m_chunks.back() = std::move(chunk);
    }
    ++m_size;
    if (m_size > kMaxEntries) {
        --m_size;
        ++m_dropped;
        // A dropped entry stays in its chunk until all 64 there are dropped.
        if (++m_first == kChunk) {
            m_chunks.erase(m_chunks.begin());
            m_first = 0;
        }
    }
}

bool BattleLog::operator==(const BattleLog& other) const {
    if (m_size != other.m_size)
        return false;
    // Compares chunk pointers, so an unchanged copy matches at once; equal entries in separate
    // chunks need the loop.
    if (m_first == other.m_first && m_chunks == other.m_chunks)
        return true;
    for (std::size_t i = 0; i < m_size; ++i)
        if (!((*this)[i] == other[i]))
            return false;
    return true;
}
