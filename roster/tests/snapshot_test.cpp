/*
 * A battle is copied with TakeSnapshot, changed, and put back with RestoreSnapshot, and a second
 * snapshot must then equal the first. Because restoring makes new units, what is compared
 * afterwards is slots, names and values, not unit pointers kept from before. Snapshots built by
 * hand show which ones IsRestorable refuses and the fault FindBattleFault gives for each. The last
 * test follows the name buffers that units and snapshots share.
 */
#include "roster/snapshot.h"

#include "roster/tests/roster_fixture.h"

#include <gtest/gtest.h>

namespace {

class SnapshotTest : public RosterTest {};

TEST_F(SnapshotTest, RestoringPutsBackEveryFieldBothOrdersAndTheTurn) {
    SeedRandom(7);
    for (const char16_t* name : {u"Orc1", u"Orc2", u"Troll", u"Hero"})
        Add(name, 3, /*rolls=*/true);
    g_bySlot[1]->m_nDamage = 4;
    g_bySlot[1]->m_nMaxDamage = 4;
    g_bySlot[1]->m_bDead = 1;
    g_bySlot[3]->m_bPC = 1;
    NextTurn();
    NextTurn();
    const BattleSnapshot before = TakeSnapshot();
    const CUnit* current = g_pCurrent;
    const std::vector<std::u16string> byIni = NamesByIni();

    // Losing a unit and starting a new battle disturb the slots, the order and the turn together,
    // so the restore has all of them to put right.
    RemoveUnit(0, [] { NextTurn(); });
    NewBattle();
    RestoreSnapshot(before);

    EXPECT_TRUE(RosterIsConsistent());
    EXPECT_EQ(TakeSnapshot(), before);
    EXPECT_EQ(NamesBySlot(), (std::vector<std::u16string>{u"Orc1", u"Orc2", u"Troll", u"Hero"}));
    EXPECT_EQ(NamesByIni(), byIni);
    ASSERT_NE(g_pCurrent, nullptr);
    // The snapshot keeps the turn as a slot number, which still has a meaning once the units are
    // new ones.
    EXPECT_EQ(g_pCurrent->m_nSlot, before.current);
    EXPECT_NE(current, nullptr);
}

TEST_F(SnapshotTest, AnEmptyBattleRestoresEmpty) {
    Add(u"Orc", 1, /*rolls=*/true);
    NextTurn();
    // A default snapshot has no units and no current one, so restoring it must also take the turn
    // away from the unit that had it.
    RestoreSnapshot(BattleSnapshot{});
    EXPECT_EQ(g_nUnits, 0);
    EXPECT_EQ(g_pCurrent, nullptr);
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(SnapshotTest, OnlyASnapshotThatCanStandAsARosterIsRestorable) {
    // `order` lists slots from first to last to act, and `current` is a slot or -1 for none. For
    // three units a valid order holds 0, 1 and 2 once each.
    auto withUnits = [](int n, std::vector<int> order, int current) {
        BattleSnapshot s;
        s.units.resize(static_cast<std::size_t>(n));
        s.initiativeOrder = std::move(order);
        s.current = current;
        return s;
    };
    using K = BattleFaultKind;
    struct Case {
        const char* what;
        BattleSnapshot snapshot;
        BattleFaultKind fault;
        // Stays -1 for faults that concern no single slot. The row with a negative slot expects -1
        // too, but there it is the bad entry itself, so only the kind tells the two apart.
        int slot = -1;
    };
    const Case cases[] = {
        {"an empty battle", withUnits(0, {}, -1), K::None},
        {"three units, second current", withUnits(3, {2, 0, 1}, 1), K::None},
        {"no current unit", withUnits(2, {1, 0}, -1), K::None},
        {"a unit twice in the order", withUnits(3, {0, 0, 1}, 0), K::OrderNamesUnitTwice, 0},
        {"an order too short", withUnits(3, {0, 1}, 0), K::OrderNotEveryUnit},
        {"a slot that does not exist", withUnits(2, {0, 2}, 0), K::OrderNamesNoUnit, 2},
        {"a negative slot", withUnits(2, {-1, 0}, 0), K::OrderNamesNoUnit, -1},
        {"a current unit that does not exist", withUnits(2, {0, 1}, 2), K::CurrentMissing},
        {"a current unit below none", withUnits(2, {0, 1}, -2), K::CurrentMissing},
        {"an empty battle with a current unit", withUnits(0, {}, 0), K::CurrentMissing},
        {"one unit more than the roster holds",
         withUnits(kMaxUnits + 1, std::vector<int>(kMaxUnits + 1, 0), -1), K::TooManyUnits},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRestorable(c.snapshot), c.fault == K::None) << c.what;
        const BattleFault fault = FindBattleFault(c.snapshot);
        EXPECT_EQ(fault.kind, c.fault) << c.what;
        EXPECT_EQ(fault.slot, c.slot) << c.what;
    }
}

// A history of many steps keeps each long name once: snapshots and units share its characters
// until a name is given new text.
TEST_F(SnapshotTest, NamesAreSharedNotCopiedUntilOneChanges) {
    Add(u"Orc", 1, /*rolls=*/false);
    Add(u"Troll", 2, /*rolls=*/false);
    g_bySlot[0]->m_strName = std::u16string(100000, u'x');
    const BattleSnapshot first = TakeSnapshot();
    // A change to the other unit makes the two snapshots differ, while the long name must still be
    // held once.
    g_bySlot[1]->m_nDamage = 1;
    const BattleSnapshot second = TakeSnapshot();
    EXPECT_TRUE(second.units[0].name.SharesBufferWith(first.units[0].name));
    EXPECT_TRUE(second.units[0].name.SharesBufferWith(g_bySlot[0]->m_strName));

    RestoreSnapshot(first);
    EXPECT_TRUE(g_bySlot[0]->m_strName.SharesBufferWith(first.units[0].name));
    // New text gives the unit another buffer and leaves the old one to the snapshots that hold it.
    g_bySlot[0]->m_strName = u"Orc";
    EXPECT_EQ(first.units[0].name, std::u16string(100000, u'x')) << "a kept name never changes";
    EXPECT_FALSE(TakeSnapshot() == first);
    g_bySlot[0]->m_strName = std::u16string(100000, u'x');
    // Restoring `first` also undid the damage, so the name alone decides both comparisons.
    EXPECT_TRUE(TakeSnapshot() == first) << "equal text in another buffer is the same name";
}

} // namespace
