/*
 * Turns the input's bytes into roster operations and tests the roster's shared globals against the
 * rules it must keep. ByteSource supplies all choices and numbers, PlayRosterMove spends them on
 * one operation at a time, and CheckRoster is meant to follow it, given the name it returned. The
 * order in which bytes are drawn decides what an input means, so adding, dropping or reordering a
 * draw changes how stored inputs replay. A caller seeds the random draws before the first move and
 * empties the roster once the input is done.
 */
#include "battle_file/fuzz/roster_moves.h"

#include "roster/roster.h"
#include "roster/snapshot.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// The extremes, their neighbours and the values around zero. Adding 1 << 30 to itself gives 2^31,
// one more than INT_MAX, so sums of two large values are tried as well as the limits themselves.
constexpr int kEnds[] = {INT_MIN, INT_MIN + 1, -(1 << 30), -1, 0, 1, 1 << 30, INT_MAX - 1, INT_MAX};

enum class Move {
    Add,
    Remove,
    DamageClick,
    HealClick,
    Next,
    NewBattle,
    ChangeInitiative,
    Edit,
    GiveCondition,
    RemoveCondition,
    HideOrShow,
    Group,
    Ungroup,
    GroupByName,
};
// Counted from the last enumerator, so a new move has to go before GroupByName or take its place
// here; otherwise it is never drawn.
constexpr int kMoves = static_cast<int>(Move::GroupByName) + 1;

// `index` is the card slot or initiative position where the fault shows, or -1.
[[noreturn]] void Fail(const char* after, const char* fault, int index = -1) {
    if (index >= 0)
        std::fprintf(stderr, "After %s: %s, at %d of %d units.\n", after, fault, index, g_nUnits);
    else
        std::fprintf(stderr, "After %s: %s, with %d units.\n", after, fault, g_nUnits);
    std::abort();
}

// Needs at least one unit, since Below(0) would divide by zero. Callers test g_nUnits first.
CUnit* AnyUnit(ByteSource& bytes) {
    return g_bySlot[bytes.Below(g_nUnits)];
}

void Add(ByteSource& bytes) {
    if (g_nUnits >= kMaxUnits)
        return;
    // Each draw has its own statement because the order in which call arguments are evaluated is
    // unspecified.
    const int base = bytes.Number();
    const bool rolls = bytes.Bit();
    // Add gives a unit that does not roll its base as initiative; a unit added from a file keeps
    // the initiative the file gave it.
    const int fixedIni = bytes.Bit() ? base : bytes.Number();
    AppendRankedUnit(base, rolls, fixedIni);
}

// The numbers of the Properties dialog, applied as its OK applies them.
void Edit(CUnit* u, ByteSource& bytes) {
    // m_nIni stays as it is, so the initiative order still holds after these writes. The dead mark
    // is worked out again below because CheckRoster compares it with the damage.
    u->m_nBaseIni = bytes.Number();
    u->m_nD20 = bytes.Number();
    u->m_nDamage = bytes.Number();
    u->m_nMaxDamage = bytes.Number();
    u->m_bDead = IsDeadByDamage(u->m_nDamage, u->m_nMaxDamage) ? 1 : 0;
    u->m_bPC = bytes.Bit() ? 1 : 0;
}

// A condition as the battle list's editor gives one: a name of one to three characters, and
// now and then a duration on any unit's turns, a timing and secrecy; none to a full unit.
void GiveCondition(CUnit* u, ByteSource& bytes) {
    if (u->m_conditions.size() >= static_cast<std::size_t>(kMaxConditionsPerUnit))
        return;
    Condition c;
    std::u16string name(static_cast<std::size_t>(1 + bytes.Below(3)), u'?');
    for (char16_t& ch : name)
        ch = bytes.Character();
    c.name = name;
    if (bytes.Bit()) {
        const int rounds = bytes.Number();
        // A timed condition needs a positive duration, so zero and negative draws are replaced by
        // 1 to 3. The timer is set in the same branch, which keeps duration and timing unit
        // present or absent together.
        c.roundsLeft = rounds > 0 ? rounds : 1 + bytes.Below(3);
        c.timing = bytes.Bit() ? ConditionTiming::StartOfTurn : ConditionTiming::EndOfTurn;
        c.timer = AnyUnit(bytes);
    }
    c.secret = bytes.Bit();
    AddCondition(*u, std::move(c));
}

} // namespace

std::uint8_t ByteSource::Byte() {
    if (m_nLeft == 0)
        return 0;
    --m_nLeft;
    // From the end the pointer stays put and the lowered count is the index: three bytes come out
    // as 2, 1, 0. From the start the pointer moves on instead.
    return m_from == From::Start ? *m_pData++ : m_pData[m_nLeft];
}

// One byte is drawn, so no result exceeds 255 however large n is.
int ByteSource::Below(int n) {
    return Byte() % n;
}

int ByteSource::Number() {
    const std::uint8_t choice = Byte();
    switch (choice % 4) {
    case 0:
    case 1:
        // Half of all byte values land here and give -32 to 31; 200, for example, gives 50 - 32 =
        // 18.
        return choice / 4 - 32;
    case 2:
        return kEnds[(choice / 4) % std::size(kEnds)];
    default: {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        // The four bytes are taken high byte first, so FF FF FF FE becomes -2.
        return static_cast<int>(value);
    }
    }
}

char16_t ByteSource::Character() {
    // Read in its own statement, as the operands of | have no fixed order.
    const std::uint8_t high = Byte();
    return static_cast<char16_t>(high << 8 | Byte());
}

void SeedRandomFrom(ByteSource& bytes) {
    const std::uint32_t high = bytes.Byte();
    SeedRandom(high << 8 | bytes.Byte());
}

const char* PlayRosterMove(ByteSource& bytes) {
    if (bytes.Empty())
        return nullptr;
    const auto move = static_cast<Move>(bytes.Below(kMoves));
    switch (move) {
    case Move::Add:
        Add(bytes);
        return "Add";
    case Move::Remove:
        if (g_nUnits > 0)
            RemoveUnit(bytes.Below(g_nUnits), [] { NextTurn(); });
        return "Remove";
    case Move::DamageClick:
        if (g_nUnits > 0)
            DamageByOne(AnyUnit(bytes));
        return "a left click on a damage badge";
    case Move::HealClick:
        if (g_nUnits > 0)
            HealByOne(AnyUnit(bytes));
        return "a right click on a damage badge";
    case Move::Next:
        if (g_nUnits > 0)
            NextTurn();
        return "Next";
    case Move::NewBattle:
        if (g_nUnits > 0)
            NewBattle();
        return "New Battle";
    case Move::ChangeInitiative:
        if (g_nUnits > 0) {
            // The unit is drawn before the number, in a separate statement, to fix which byte
            // serves which.
            CUnit* u = AnyUnit(bytes);
            ChangeInitiative(u, bytes.Number());
        }
        return "a change of initiative";
    case Move::Edit:
        if (g_nUnits > 0)
            Edit(AnyUnit(bytes), bytes);
        return "Properties";
    case Move::GiveCondition:
        if (g_nUnits > 0)
            GiveCondition(AnyUnit(bytes), bytes);
        return "a condition given";
    case Move::RemoveCondition:
        if (g_nUnits > 0) {
            CUnit* u = AnyUnit(bytes);
            if (!u->m_conditions.empty())
                u->m_conditions.erase(u->m_conditions.begin() +
                                      bytes.Below(static_cast<int>(u->m_conditions.size())));
        }
        return "a condition removed";
    case Move::HideOrShow:
        if (g_nUnits > 0) {
            CUnit* u = AnyUnit(bytes);
            u->m_bHidden = u->m_bHidden ? 0 : 1;
        }
        return "a unit hidden or shown";
    case Move::Group:
        if (g_nUnits > 0) {
            std::vector<CUnit*> units;
            // One to four draws, with repeats dropped: slots 5, 5 and 7 make a group of two.
            for (int i = 1 + bytes.Below(4); i > 0; --i) {
                CUnit* u = AnyUnit(bytes);
                if (std::find(units.begin(), units.end(), u) == units.end())
                    units.push_back(u);
            }
            GroupUnits(units);
        }
        return "a group made";
    case Move::Ungroup:
        if (g_nUnits > 0)
            UngroupUnits({AnyUnit(bytes)});
        return "a unit ungrouped";
    case Move::GroupByName:
        // The option turned on or off, and a numbered unit added under it as Add adds one.
        SetGroupByName(bytes.Bit());
        if (g_nUnits < kMaxUnits) {
            Add(bytes);
            // Relies on the unit just appended holding the last card slot.
            CUnit* u = g_bySlot[g_nUnits - 1];
            // One digit from 1 to 9, so names soon repeat; a draw of 3 gives "Orc4".
            u->m_strName = std::u16string(u"Orc") + static_cast<char16_t>(u'1' + bytes.Below(9));
            if (g_bGroupByName)
                JoinGroupOfName(u);
        }
        return "a unit added to the group of its name";
    }
    return nullptr;
}

void CheckRoster(const char* after) {
    // Tested first because the loops below index both arrays by this count.
    if (g_nUnits < 0 || g_nUnits > kMaxUnits)
        Fail(after, "the unit count is out of range");
    if (g_nUnits == 0 && g_pCurrent)
        Fail(after, "an empty roster has a current unit");
    // Having no current unit is allowed, so null counts as found.
    bool currentFound = g_pCurrent == nullptr;
    for (int i = 0; i < g_nUnits; ++i) {
        const CUnit* u = g_bySlot[i];
        if (!u || u->m_nSlot != i)
            Fail(after, "a card slot is empty or misnumbered", i);
        if (!g_byIni[i] || g_byIni[i]->m_nOrder != i + 1)
            Fail(after, "an initiative position is empty or misnumbered", i);
        int inOrder = 0;
        for (int k = 0; k < g_nUnits; ++k)
            inOrder += g_byIni[k] == u ? 1 : 0;
        // Every unit once among as many positions leaves no room for a stranger or a duplicate.
        if (inOrder != 1)
            Fail(after, "a unit is not exactly once in the initiative order", i);
        if (u == g_pCurrent)
            currentFound = true;
        if (u->m_bDead != (IsDeadByDamage(u->m_nDamage, u->m_nMaxDamage) ? 1 : 0))
            Fail(after, "a dead mark contradicts the damage", i);
        // Ties pass; only a rise from one position to the next is a fault.
        if (i > 0 && g_byIni[i - 1]->m_nIni < g_byIni[i]->m_nIni)
            Fail(after, "a lower initiative stands ahead of a higher one", i);
        for (const Condition& c : u->m_conditions) {
            if (c.name.Text().empty() || c.roundsLeft < 0)
                Fail(after, "a condition without a name or with negative rounds", i);
            if ((c.roundsLeft > 0) != (c.timer != nullptr))
                Fail(after, "a condition's duration and timing unit disagree", i);
            // Only the pointer is compared, so a timer whose unit was deleted is caught without
            // being read.
            if (c.timer && std::find(g_bySlot, g_bySlot + g_nUnits, c.timer) == g_bySlot + g_nUnits)
                Fail(after, "a condition is timed by a unit that is gone", i);
        }
    }
    // A separate pass, since by now every position is known to hold a unit.
    for (int k = 0; k < g_nUnits; ++k) {
        const CUnit* u = g_byIni[k];
        if (u->m_nGroup < 0 || u->m_nGroup > kMaxUnits)
            Fail(after, "a group number is out of range", k);
        if (u->m_nGroup == 0)
            continue;
        for (int j = 0; j < k; ++j) {
            if (g_byIni[j]->m_nGroup != u->m_nGroup)
                continue;
            // Once an earlier member exists, the unit directly ahead must share both group and
            // initiative. Groups 2, 0, 2 fail at the third position, whose neighbour has group 0.
            // One earlier match settles it, hence the break.
            if (g_byIni[k - 1]->m_nGroup != u->m_nGroup || g_byIni[k - 1]->m_nIni != u->m_nIni)
                Fail(after, "a group is split in the initiative order", k);
            break;
        }
    }
    if (g_nRound < 1)
        Fail(after, "the round is below 1");
    if (!currentFound)
        Fail(after, "the current unit is not in the roster");
}

void ClearRoster() {
    RestoreSnapshot(BattleSnapshot{});
}
