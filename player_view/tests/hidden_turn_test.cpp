// A hidden unit's turn on the table's screen, with the hidden unit first and last in the order:
// while it acts, the view is the view of the last shown turn, pixel for pixel.
#include "player_view/tests/player_view_fixture.h"

#include <string>

namespace {

TEST_F(PlayerViewTest, AHiddenUnitsTurnLeavesTheViewAsTheLastShownTurnLeftIt) {
    struct Row {
        const char* what;
        int hidden; // by initiative
    };
    const Row rows[] = {{"hidden first", 0}, {"hidden last", 3}};
    OpenAt(QSize(960, 600));
    for (const Row& row : rows) {
        ClearRoster();
        g_nRound = 1;
        for (int i = 0; i < 4; ++i)
            Add(std::u16string(1, u"ABCD"[i]), 40 - 10 * i)->m_bHidden = i == row.hidden;
        m_view->BattleChanged();
        const auto turn = [&](int slot, int round) {
            g_pCurrent = slot < 0 ? nullptr : g_byIni[slot];
            g_nRound = round;
            m_view->BattleChanged();
            return Shown();
        };
        const auto raised = [&] {
            std::u16string names;
            for (const CPlayerView::LaidOutCard& card : m_view->LaidOutCards())
                if (card.look.current)
                    names += card.unit->m_strName.Text();
            return names;
        };
        if (row.hidden == 0) {
            // The hidden unit opens the battle: for the players it has not begun.
            const QImage before = turn(-1, 1);
            EXPECT_EQ(turn(0, 1), before) << row.what;
            EXPECT_TRUE(m_view->Round().box.isEmpty()) << row.what;
            turn(1, 1);
            EXPECT_EQ(raised(), u"B") << row.what;
            turn(3, 1);
            // It opens the next round too: the round stays until B starts it.
            const QImage lastShown = Shown();
            EXPECT_EQ(turn(0, 2), lastShown) << row.what;
            EXPECT_EQ(m_view->Round().text, "Round 1") << row.what;
            turn(1, 2);
            EXPECT_EQ(m_view->Round().text, "Round 2") << row.what;
        } else {
            turn(0, 1);
            const QImage lastShown = turn(2, 1);
            EXPECT_EQ(raised(), u"C") << row.what;
            EXPECT_EQ(turn(3, 1), lastShown) << row.what;
            EXPECT_EQ(raised(), u"C") << row.what;
            turn(0, 2);
            EXPECT_EQ(raised(), u"A") << row.what;
            EXPECT_EQ(m_view->Round().text, "Round 2") << row.what;
        }
    }
}

} // namespace
