// What the fuzz targets do to the roster: the program's own operations, chosen and given their
// numbers by the input's bytes, and the check that every state they lead to is one the roster
// can hold and a battle file may store.
//
// It reads no file and draws nothing; a fault it finds ends the process, as a fuzzer expects.
#pragma once

#include <cstddef>
#include <cstdint>

// The input's bytes one at a time, from its start or from its end; zeros once they run out.
class ByteSource {
public:
    enum class From { Start, End };

    ByteSource(const std::uint8_t* data, std::size_t size, From from)
        : m_pData(data), m_nLeft(size), m_from(from) {}

    bool Empty() const { return m_nLeft == 0; }
    std::uint8_t Byte();
    bool Bit() { return (Byte() & 1) != 0; }
    // 0 to n - 1; n is at least 1.
    int Below(int n);
    // Mostly small numbers, which tie often; now and then an end of the 32-bit range or any
    // 32-bit value.
    int Number();
    // Any UTF-16 code unit, the first byte high.
    char16_t Character();

private:
    const std::uint8_t* m_pData;
    std::size_t m_nLeft;
    From m_from;
};

// Seeds the roster's random draws, so that an input plays the same way whatever ran before it.
void SeedRandomFrom(ByteSource& bytes);

// Plays one operation as its command does: Add, Remove (the turn handed over first), a left or
// right click on a damage badge, Next, New Battle, a change of initiative as the Properties dialog
// ranks it, the dialog's numbers applied with OK, a condition given or removed, or a unit hidden
// or shown. An operation that needs a unit does nothing
// on an empty roster. Returns the operation's name, or nothing once the bytes are used up.
const char* PlayRosterMove(ByteSource& bytes);

// Ends the process, naming the fault and the operation it followed, unless both orders are
// complete and numbered, the current unit is one of the roster's, no unit stands ahead of one
// with a higher initiative, every dead mark is what the damage gives, the round is at least 1,
// and every condition has a name, no negative duration, and a timing unit of the roster exactly
// when it has a duration.
void CheckRoster(const char* after);

// Deletes every unit, so that nothing outlives one input.
void ClearRoster();
