// The battle list's model as Qt's item views take it: Qt's own model tester watches every change,
// and the rows keep following their units through units added and removed, a new order, a changed
// unit, undo and redo, without a reset.
#include "battle_list/battle_list_model.h"
#include "roster/snapshot.h"
#include "roster/spoken_name.h"
#include "roster/tests/roster_fixture.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

#include <cstdint>
#include <memory>
#include <set>

namespace {

class BattleListModelTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Place(u"A", 15, 0);
        m_b = Place(u"B", 12, 0);
        m_bSerial = m_b->m_nSerial;
        Place(u"C", 10, 0);
        m_model.Refresh();
        // Fatal: a model that breaks the rules of item models ends the test program.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            &m_model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QObject::connect(&m_model, &QAbstractItemModel::modelReset, [this] { ++m_resets; });
        QObject::connect(
            &m_model, &QAbstractItemModel::rowsInserted,
            [this](const QModelIndex&, int first, int last) { m_inserted += last - first + 1; });
        QObject::connect(
            &m_model, &QAbstractItemModel::rowsRemoved,
            [this](const QModelIndex&, int first, int last) { m_removed += last - first + 1; });
        QObject::connect(&m_model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             for (int row = from.row(); row <= to.row(); ++row)
                                 m_changedRows.insert(row);
                         });
        m_followed = QPersistentModelIndex(m_model.index(1, CBattleListModel::kName));
    }

    // Refreshes after a change and answers what the model said of it.
    struct Said {
        int inserted = 0;
        int removed = 0;
        std::set<int> changedRows;
    };
    Said Refresh() {
        m_inserted = m_removed = 0;
        m_changedRows.clear();
        m_model.Refresh();
        return {m_inserted, m_removed, m_changedRows};
    }
    // Whether the row the view holds on to is still B's, wherever B now stands, and B the unit
    // it was (undo makes it anew, with its serial).
    bool FollowsB() const {
        const CUnit* unit = m_followed.isValid() ? m_model.UnitAt(m_followed.row()) : nullptr;
        return unit && unit->m_nSerial == m_bSerial && unit->m_strName.Text() == u"B" &&
               m_followed.data(CBattleListModel::kSerialRole).toULongLong() == m_bSerial;
    }
    static int RowOf(const CUnit* unit) {
        for (int i = 0; i < g_nUnits; ++i) {
            if (g_byIni[i] == unit)
                return i;
        }
        return -1;
    }

    CBattleListModel m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    CUnit* m_b = nullptr; // until the battle is restored
    std::uint64_t m_bSerial = 0;
    QPersistentModelIndex m_followed;
    int m_resets = 0;
    int m_inserted = 0;
    int m_removed = 0;
    std::set<int> m_changedRows;
};

TEST_F(BattleListModelTest, RowsFollowTheirUnitsThroughEveryKindOfChange) {
    // A unit that comes first: one row inserted above B's.
    Place(u"D", 20, 0);
    SortByInitiative();
    Said said = Refresh();
    EXPECT_EQ(said.inserted, 1);
    EXPECT_EQ(said.removed, 0);
    EXPECT_TRUE(FollowsB());
    EXPECT_EQ(m_followed.row(), 2);

    // B takes the lead: a move, not a row removed and another inserted.
    ChangeInitiative(m_b, 30);
    said = Refresh();
    EXPECT_EQ(said.inserted + said.removed, 0);
    EXPECT_TRUE(FollowsB());
    EXPECT_EQ(m_followed.row(), 0);

    // Damage on one unit: that row alone reads differently.
    const BattleSnapshot before = TakeSnapshot();
    CUnit* c = g_bySlot[2];
    c->m_nDamage = 4;
    said = Refresh();
    EXPECT_EQ(said.changedRows, std::set<int>{RowOf(c)});

    // A unit removed: its row goes, B's stays.
    RemoveUnit(0, [] { NextTurn(); });
    said = Refresh();
    EXPECT_EQ(said.removed, 1);
    EXPECT_EQ(said.inserted, 0);
    EXPECT_TRUE(FollowsB());

    // Undo puts back the battle before both: the removed unit's row comes back, B's is still
    // B's, although every unit is made anew.
    RestoreSnapshot(before);
    said = Refresh();
    EXPECT_EQ(said.inserted, 1);
    EXPECT_EQ(said.removed, 0);
    EXPECT_TRUE(FollowsB());
    EXPECT_EQ(g_nUnits, 4);

    // The same battle read from a file is other units: their rows are replaced, still row by row.
    BattleSnapshot fromFile = TakeSnapshot();
    for (UnitSnapshot& unit : fromFile.units)
        unit.serial = 0;
    RestoreSnapshot(fromFile);
    said = Refresh();
    EXPECT_EQ(said.removed, 4);
    EXPECT_EQ(said.inserted, 4);
    EXPECT_EQ(m_resets, 0) << "the model never resets";
}

// A row lays out its name whole, and fifty names of the longest kind once held the list for a
// second at every step: the cell shows what anyone reads there, and screen readers hear the name
// as every spoken sentence gives it, by its start.
TEST_F(BattleListModelTest, ANameFarLongerThanARowShowsIsCutInTheCellAlone) {
    const QString longest(kMaxKeptNameLength, QLatin1Char('n'));
    m_b->m_strName = longest.toStdU16String();
    m_model.Refresh();
    const QModelIndex cell = m_model.index(RowOf(m_b), CBattleListModel::kName);
    const QString shown = cell.data(Qt::DisplayRole).toString();
    EXPECT_EQ(shown, longest.left(500) + QChar(0x2026));
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), shown);
    const QString heard = cell.data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(heard.contains(longest.left(kSpokenNameCharacters)));
    EXPECT_FALSE(heard.contains(longest.left(kSpokenNameCharacters + 1)));

    // A name that fits is shown whole, and a cut never parts the halves of one character.
    m_b->m_strName =
        (QString(499, QLatin1Char('n')) + QString::fromUcs4(U"\U0001F47B") + QStringLiteral("tail"))
            .toStdU16String();
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(),
              QString(499, QLatin1Char('n')) + QChar(0x2026));
    m_b->m_strName = std::u16string(500, u'n');
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QString(500, QLatin1Char('n')));
}

} // namespace
