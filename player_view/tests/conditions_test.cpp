// What the players see of the game master's additions to a battle: units hidden from them are
// absent, conditions that are not secret stand as tags under the names or are counted when too
// small to read, and the round stands above the cards once the battle has begun.
#include "player_view/tests/player_view_fixture.h"

#include "player_view/card_grid.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Colours the tests expect to read back from the rendered view, so a change to the view's palette
// has to be made here too.
constexpr QRgb kCurrentFrame = qRgb(255, 193, 7);
constexpr QRgb kNextFrame = qRgb(110, 150, 200);
constexpr QRgb kBackground = qRgb(20, 23, 28);

// With rounds left at 0 the condition lasts until removed and its tag shows no number. The secret
// flag keeps its default; a test that needs a secret condition sets it on the result.
Condition Named(const std::u16string& name, int rounds = 0) {
    Condition condition;
    condition.name = name;
    condition.roundsLeft = rounds;
    return condition;
}

QStringList Texts(const std::vector<FittedTag>& tags) {
    QStringList texts;
    for (const FittedTag& tag : tags)
        texts << tag.text;
    return texts;
}

// Four units acting in the order A, B, C, D; the letters of those hidden, of the unit with the
// turn (none: no turn given), of the cards drawn, and of the cards marked.
struct HiddenRow {
    const char* what;
    std::u16string hidden;
    std::u16string current;
    std::u16string drawn;
    std::u16string next;
    std::u16string raised;
};

class PlayerViewHiddenTest : public PlayerViewTest {
protected:
    // The battle of the row; without the hidden units, those are left out of it altogether.
    void Build(const HiddenRow& row, bool withHidden) {
        // Starting from an empty roster lets one test build many battles in the same open view.
        ClearRoster();
        const std::u16string letters = u"ABCD";
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const bool hidden = row.hidden.find(letters[i]) != std::u16string::npos;
            if (hidden && !withHidden)
                continue;
            // The value falls 40, 30, 20, 10 from A to D and depends on the letter's place, not on
            // how many units were added. Leaving out the hidden units thus gives the others the
            // same values and the same order as in the full battle.
            CUnit* u = Add(letters.substr(i, 1), 40 - 10 * static_cast<int>(i));
            u->m_bHidden = hidden;
            // An empty row.current equals no letter, so such a row gives nobody the turn here.
            if (letters.substr(i, 1) == row.current)
                g_pCurrent = u;
        }
        // Told only once the units, their hidden flags and the turn are all set, so the view takes
        // in the finished battle and no state halfway.
        m_view->BattleChanged();
    }
};

// Each row is checked twice: by the laid-out cards and the colour of their edges, then by
// comparing the whole picture with that of a battle which never had the hidden units. One view
// serves all rows, so a row also starts from whatever the row before it left there.
TEST_F(PlayerViewHiddenTest, HiddenUnitsAreNeverDrawnAndTheNextMarkPassesOverThem) {
    const HiddenRow rows[] = {
        {"nothing hidden, no turn given", u"", u"", u"ABCD", u"A", u""},
        {"the first hidden before the first turn: the next shown is next", u"A", u"", u"BCD", u"B",
         u""},
        {"the unit after the current one hidden", u"B", u"A", u"ACD", u"C", u"A"},
        {"the current unit hidden, no shown turn before it: as before the first turn", u"B", u"B",
         u"ACD", u"A", u""},
        {"the last hidden: the mark wraps round to the first", u"D", u"C", u"ABC", u"A", u"C"},
        {"first and last hidden: the mark wraps past both", u"AD", u"C", u"BC", u"B", u"C"},
        {"the only shown unit has the turn: no next mark", u"ABC", u"D", u"D", u"", u"D"},
        {"all hidden", u"ABCD", u"B", u"", u"", u""},
    };
    OpenAt(QSize(960, 600));
    for (const HiddenRow& row : rows) {
        Build(row, /*withHidden=*/true);
        const QImage shown = Shown();
        // Letters are gathered in the order of the cards, so the comparison with row.drawn checks
        // the order as well as which units are there.
        std::u16string drawn, next, raised;
        for (const CPlayerView::LaidOutCard& card : m_view->LaidOutCards()) {
            const std::u16string& name = card.unit->m_strName.Text();
            drawn += name;
            if (card.look.next)
                next += name;
            if (card.look.current)
                raised += name;
            // One pixel in from the left edge at half height lies on the frame when the card has
            // one, and on the plain face otherwise. The current frame is tested first, so it would
            // win on a card that was both.
            const QRgb edge = shown.pixel(card.card.left() + 1, card.card.center().y());
            const QColor face = CPlayerView::FaceColour(card.look);
            EXPECT_EQ(edge, card.look.current ? kCurrentFrame
                            : card.look.next  ? kNextFrame
                                              : face.rgb())
                << row.what;
        }
        EXPECT_EQ(drawn, row.drawn) << row.what;
        // With a single shown unit that has the turn, ShownBattle names the unit itself as next,
        // yet the row expects no mark: the card must not be marked as following itself.
        EXPECT_EQ(next, row.next) << row.what;
        EXPECT_EQ(raised, row.raised) << row.what;
        // Without its hidden current unit the battle would have nobody on turn, which is a
        // different battle, so those rows skip the comparison. The check for an empty string is
        // needed because find reports an empty string at position 0, which would skip the rows
        // with no turn given as well.
        if (row.hidden.find(row.current) != std::u16string::npos && !row.current.empty())
            continue;
        // Not a pixel of a hidden unit: the view is the view of the battle without it.
        Build(row, /*withHidden=*/false);
        EXPECT_EQ(Shown(), shown) << row.what;
    }
}

// The first half compares pictures taken before and after conditions are added to one unit of
// twelve; the second half gives that same unit sets of conditions that cannot all be shown whole.
TEST_F(PlayerViewTest, ShownConditionsStandUnderTheNameAndSecretOnesNever) {
    for (int i = 0; i < 12; ++i)
        Add(u"Goblin Archer " + QString::number(i + 1).toStdU16String(), 100 - i);
    CUnit* goblin = g_byIni[1];
    // The unit gets the turn before the first picture is taken, so later differences can come only
    // from its conditions and not from a raised card.
    g_pCurrent = goblin;
    OpenAt(QSize(1920, 1080));
    const QImage plain = Shown();
    Condition curse = Named(u"Cursed", 3);
    curse.secret = true;
    AddCondition(*goblin, curse);
    m_view->BattleChanged();
    EXPECT_EQ(Shown(), plain) << "a secret condition is no more to be seen than none";

    AddCondition(*goblin, Named(u"Stunned", 1));
    AddCondition(*goblin, Named(u"Blessed"));
    m_view->BattleChanged();
    const QImage shown = Shown();
    // Kept in a variable of its own because card below refers into it, and the neighbours are read
    // from it further down.
    const auto cards = m_view->LaidOutCards();
    const CPlayerView::LaidOutCard& card = cards[1];
    EXPECT_EQ(Texts(card.tags), (QStringList{"Stunned 1", "Blessed"}));
    EXPECT_EQ(card.lines, QStringList{"Goblin Archer 2"}) << "the raised name stays whole";
    EXPECT_GE(card.font.pixelSize(), cards[0].font.pixelSize()) << "and no smaller than others";
    EXPECT_GE(card.tagFont.pixelSize(), CPlayerView::TagFloor(1080)) << "read across a room";
    EXPECT_LT(card.tagFont.pixelSize(), card.font.pixelSize());
    for (const FittedTag& tag : card.tags) {
        EXPECT_TRUE(card.parts.name.contains(tag.box)) << tag.text.toStdString();
        EXPECT_GE(tag.box.top(), card.nameArea.bottom()) << "under the name";
        // Counts the pixels that have exactly the tag's colour; blended glyph edges do not count.
        // Asking for more of them than the box is tall rules out a single stray column of that
        // colour.
        int inked = 0;
        for (int y = tag.box.top(); y <= tag.box.bottom(); ++y)
            for (int x = tag.box.left(); x <= tag.box.right(); ++x)
                inked += shown.pixelColor(x, y) == CPlayerView::TagColour(card.look);
        EXPECT_GT(inked, tag.box.height()) << tag.text.toStdString() << " is drawn";
    }
    // The cards on either side of the tagged one must not change by a pixel: its tags may neither
    // spill over nor make the others move.
    for (int i : {0, 2})
        EXPECT_EQ(shown.copy(cards[i].card), plain.copy(cards[i].card)) << "card " << i;

    struct Row {
        const char* what;
        std::vector<Condition> conditions;
        QStringList expected; // "+" stands for the count of those left out
    };
    // Two hundred letters are meant to be wider than any line of the card, so the name has to be
    // elided whatever the font measures.
    const std::u16string longName(200, u'x');
    std::vector<Condition> many;
    for (const char16_t* name : kCommonConditions)
        many.push_back(Named(name, 3));
    const Row rows[] = {
        {"more than fit: as many as fit, then their count", many, {}},
        {"one longer than the line loses its end", {Named(longName)}, {"x\u2026"}},
        {"a long one first, and three more on the line under it",
         {Named(longName), Named(u"Prone"), Named(u"Hexed"), Named(u"Blessed")},
         {"x\u2026", "Prone", "Hexed", "Blessed"}},
    };
    for (const Row& row : rows) {
        // This also drops the secret curse from above. The sum checked below compares the tags
        // with all of the row's conditions, so no secret one may remain on the unit.
        goblin->m_conditions.clear();
        for (const Condition& condition : row.conditions)
            AddCondition(*goblin, condition);
        m_view->BattleChanged();
        // Copied out, so the card does not depend on how long the list it came from lives.
        const CPlayerView::LaidOutCard laid = m_view->LaidOutCards()[1];
        ASSERT_FALSE(laid.tags.empty()) << row.what;
        int whole = 0;
        for (const FittedTag& tag : laid.tags) {
            EXPECT_TRUE(laid.parts.name.contains(tag.box)) << row.what;
            if (tag.more) {
                // Comparing addresses works because the loop walks laid.tags by reference; a
                // copied tag would never match.
                EXPECT_EQ(&tag, &laid.tags.back()) << row.what << ": the count comes last";
                // The text after the plus sign is the number left out. With eight conditions,
                // three tags and "+5" add up to 8, so none is lost or counted twice.
                EXPECT_EQ(whole + tag.text.mid(1).toInt(), static_cast<int>(row.conditions.size()))
                    << row.what;
            } else {
                ++whole;
            }
        }
        // An empty expectation marks the row where the number that fits depends on the font: it
        // asks only for one tag or more and a count at the end.
        if (row.expected.isEmpty()) {
            EXPECT_TRUE(laid.tags.back().more) << row.what;
            EXPECT_GE(whole, 1) << row.what;
            continue;
        }
        const QStringList texts = Texts(laid.tags);
        ASSERT_EQ(texts.size(), row.expected.size()) << row.what;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Where the name is cut depends on the font, so only its first letter and the ellipsis
            // are compared. No number follows the ellipsis, since this condition has 0 rounds.
            if (row.expected[i].endsWith(u'\u2026')) {
                EXPECT_TRUE(texts[i].startsWith(u'x') && texts[i].endsWith(u'\u2026'))
                    << row.what << ": " << texts[i].toStdString();
            } else {
                EXPECT_EQ(texts[i], row.expected[i]) << row.what;
            }
        }
    }
}

// Three units with one tag each go through the combinations of turn and death. Contrast is
// measured once from the colours the view reports and once from the pixels it draws, so a mismatch
// between the two is noticed.
TEST_F(PlayerViewTest, TagsReadAgainstTheirCardInEveryState) {
    for (const char16_t* name : {u"Archer", u"Bandit", u"Cleric"}) {
        // The value comes from the number of units so far: 30, 20, 10 for a roster that starts
        // empty, which puts Archer first and Cleric last. The card numbers in the rows rely on
        // that order.
        CUnit* u = Add(name, 30 - 10 * static_cast<int>(g_nUnits));
        AddCondition(*u, Named(u"Prone", 2));
    }
    OpenAt(QSize(960, 600));
    struct Row {
        const char* what;
        int current; // -1: no turn given
        int dead;    // -1: none dead
        int card;
    };
    const Row rows[] = {
        {"normal", -1, -1, 2}, {"next", -1, -1, 0},           {"current", 0, -1, 0},
        {"dead", 0, 2, 2},     {"current and dead", 0, 0, 0}, {"next and dead", 0, 1, 1},
    };
    for (const Row& row : rows) {
        // Sets the flag on every unit, so a death from the row before is undone; -1 equals no
        // index and leaves all of them alive.
        for (int i = 0; i < g_nUnits; ++i)
            g_byIni[i]->m_bDead = i == row.dead;
        g_pCurrent = row.current < 0 ? nullptr : g_byIni[row.current];
        m_view->BattleChanged();
        const CPlayerView::LaidOutCard card = m_view->LaidOutCards()[row.card];
        // An assertion that stops the test, because the first tag is read by index below.
        ASSERT_EQ(Texts(card.tags), QStringList{"Prone 2"}) << row.what;
        const QColor face = CPlayerView::FaceColour(card.look);
        EXPECT_GE(Contrast(CPlayerView::TagColour(card.look), face), 4.5) << row.what;

        // As drawn, inside the outline: the card's face around the text, and the text on it.
        const int outline = std::max(2, card.tagFont.pixelSize() / 7);
        // The box without its outline, taken as a seventh of the font size and at least 2 pixels:
        // a font of 28 pixels gives 4, one of 12 gives 2.
        const QRect inside = card.tags[0].box.adjusted(outline, outline, -outline, -outline);
        const QImage shown = Shown();
        // This pixel lies in the padding between outline and text: at 20 pixels the outline
        // allowance is 2 and the padding 6. It must show the bare face, or the contrast measured
        // next would be taken against the wrong colour.
        ASSERT_EQ(shown.pixelColor(inside.left(), inside.center().y()), face) << row.what;
        EXPECT_GE(MostContrastIn(shown, inside, face), 4.5) << row.what;
    }
}

// Compares the view before the first turn, when the cards have all of it, with the view in round
// 3, when the round takes a strip above them.
TEST_F(PlayerViewTest, TheRoundStandsAboveTheCardsOnceTheBattleHasBegun) {
    struct Row {
        const char* what;
        int units;
        QSize view;
    };
    const Row rows[] = {
        {"three units in the normal window", 3, {960, 600}},
        {"twelve units on a full-HD screen", 12, {1920, 1080}},
        {"fifty units on a full-HD screen", 50, {1920, 1080}},
    };
    for (const Row& row : rows) {
        ClearRoster();
        g_nRound = 1;
        for (int i = 0; i < row.units; ++i)
            Add(u"Unit " + QString::number(i + 1).toStdU16String(), 100 - i);
        OpenAt(row.view);
        EXPECT_TRUE(m_view->Round().box.isEmpty()) << row.what << ": not before the first turn";
        // The grid worked out for the full view size, with no room set aside for the round. Nobody
        // has the turn yet, so the first card is expected at its resting size.
        const CardGrid before = LayOutCards(row.units, row.view);
        EXPECT_EQ(m_view->LaidOutCards()[0].card, CardRect(before, 0, CardSize::Resting))
            << row.what << ": the cards take the whole view";

        // Round 3 begins with the first unit's third turn.
        for (int step = 0; step < 2 * row.units + 1; ++step)
            QTest::keyClick(m_view->windowHandle(), Qt::Key_Space);
        // With three units the loop presses the key 2 * 3 + 1 = 7 times: the first press gives the
        // first unit its turn in round 1, the fourth starts round 2 and the seventh round 3.
        const CPlayerView::LaidOutRound round = m_view->Round();
        EXPECT_EQ(round.text, QString("Round 3")) << row.what;
        EXPECT_GT(round.font.pixelSize(), CPlayerView::NameFloor(row.view.height())) << row.what;
        EXPECT_TRUE(m_view->rect().contains(round.box)) << row.what;
        const auto cards = m_view->LaidOutCards();
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(row.units)) << row.what;
        for (const CPlayerView::LaidOutCard& card : cards) {
            EXPECT_GT(card.card.top(), round.box.bottom()) << row.what;
            EXPECT_TRUE(m_view->rect().contains(card.card)) << row.what;
        }
        const QImage shown = Shown();
        // The corner of the box must be bare background, the colour against which the contrast of
        // the text is measured next.
        EXPECT_EQ(shown.pixel(round.box.topLeft()), kBackground) << row.what;
        EXPECT_GE(MostContrastIn(shown, round.box, QColor(kBackground)), 4.5) << row.what;
    }
}

// The pixels in the box that stand out from the face: the ink of text drawn on it.
bool Inked(const QImage& image, int x, int y, const QColor& face) {
    // The threshold is far below the 4.5 asked of readable text, so that paler, blended glyph
    // edges can count as ink too.
    return Contrast(image.pixelColor(x, y), face) >= 1.5;
}

// The rows from the first to the last with ink in them, inside the box.
int InkHeight(const QImage& image, const QRect& box, const QColor& face) {
    // -1 means no inked row so far. The first such row sets top once, and each later one moves
    // bottom down.
    int top = -1;
    int bottom = -1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (Inked(image, x, y, face)) {
                top = top < 0 ? y : top;
                bottom = y;
                // One inked pixel settles the row, so the rest of it need not be read.
                break;
            }
        }
    }
    // Both ends count: ink from row 10 to row 18 gives 9. Empty rows in between, as under the dot
    // of an i, are included, and a box without ink gives 0.
    return top < 0 ? 0 : bottom - top + 1;
}

// The text as a tag draws it, alone on the face, in a font of that size.
QImage Rendered(const QString& text, QFont font, int pixelSize, const QColor& ink,
                const QColor& face) {
    // The font is passed by value, so the caller's keeps its size.
    font.setPixelSize(pixelSize);
    const QFontMetricsF metrics(font);
    // The 8 extra pixels leave about 4 on each side of the centred text, so a glyph that reaches
    // past its measured box is not cut off and measured too short.
    QImage image(static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 8,
                 static_cast<int>(std::ceil(metrics.height())) + 8, QImage::Format_RGB32);
    image.fill(face);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    return image;
}

// Inside a tag's outline, where only its text is drawn.
QRect InsideOutline(const FittedTag& tag, const QFont& font) {
    // The "+N" has no outline and its box is the text's own, so shrinking it would cut into the
    // digits.
    if (tag.more)
        return tag.box;
    const int outline = std::max(2, font.pixelSize() / 7);
    return tag.box.adjusted(outline, outline, -outline, -outline);
}

// The first condition is too long for a line, which forces its name to be elided and sends the two
// short ones to a second line. Text and boxes come from the layout; the picture then shows that
// the digit and each tag are really drawn.
TEST_F(PlayerViewTest, ALongTagKeepsItsRoundsAndTheRestTakeTheLineUnderIt) {
    struct Row {
        const char* what;
        int units;
        QSize view;
    };
    const Row rows[] = {
        {"twelve units on a full-HD screen", 12, {1920, 1080}},
        {"twelve units on a 720p screen", 12, {1280, 720}},
    };
    for (const Row& row : rows) {
        ClearRoster();
        for (int i = 0; i < row.units; ++i)
            Add(u"Goblin Archer " + QString::number(i + 1).toStdU16String(), 100 - i);
        g_pCurrent = g_byIni[0];
        // The raised card and a resting one.
        for (int i : {0, 2}) {
            // The order matters: tags are laid out as given, so the long one has to come first to
            // fill the first line.
            AddCondition(*g_byIni[i], Named(u"Concentrating on Hypnotic Pattern", 3));
            AddCondition(*g_byIni[i], Named(u"Prone"));
            AddCondition(*g_byIni[i], Named(u"Hexed", 7));
        }
        OpenAt(row.view);
        const QImage shown = Shown();
        const auto cards = m_view->LaidOutCards();
        for (int i : {0, 2}) {
            const CPlayerView::LaidOutCard& card = cards[i];
            const QColor face = CPlayerView::FaceColour(card.look);
            // Stops the test on any other number, since the three tags are read by index below.
            ASSERT_EQ(card.tags.size(), 3u) << row.what << " card " << i;
            const FittedTag& first = card.tags[0];
            EXPECT_TRUE(first.text.startsWith(u"Concentrating") && first.text.endsWith(u"\u2026 3"))
                << row.what << ": " << first.text.toStdString();
            EXPECT_EQ(Texts({card.tags[1], card.tags[2]}), (QStringList{"Prone", "Hexed 7"}))
                << row.what;

            // The rounds digit is drawn where the text ends, as the font draws it.
            const QFontMetricsF metrics(card.tagFont);
            const QRect inside = InsideOutline(first, card.tagFont);
            // The text stands centred in its box. With a box at 100 that is 200 wide and a text
            // 180 wide, it starts at 110; if the text without its last character is 170 wide, the
            // digit starts at 280.
            const qreal textLeft =
                first.box.left() + (first.box.width() - metrics.horizontalAdvance(first.text)) / 2;
            // Rounded down on the left and up in width, with a pixel to spare, so a digit that
            // starts between two pixels is still covered whole.
            const QRect digit(static_cast<int>(std::floor(
                                  textLeft + metrics.horizontalAdvance(first.text.chopped(1)))),
                              inside.top(),
                              static_cast<int>(std::ceil(metrics.horizontalAdvance(u'3'))) + 1,
                              inside.height());
            // The same digit drawn alone at the same size gives the height to expect, so no height
            // has to be written down for a particular font.
            const QImage alone =
                Rendered(QStringLiteral("3"), card.tagFont, card.tagFont.pixelSize(),
                         CPlayerView::TagColour(card.look), face);
            // One row less is accepted, as the digit may fall differently on the pixel rows in the
            // two pictures. A digit that is cut off or missing falls short by more.
            EXPECT_GE(InkHeight(shown, digit, face), InkHeight(alone, alone.rect(), face) - 1)
                << row.what << " card " << i;

            // The second line: under the first, inside the name part, clear of the name.
            const QRect& part = card.parts.name;
            EXPECT_GT(card.tags[1].box.top(), first.box.bottom()) << row.what;
            EXPECT_EQ(card.tags[2].box.top(), card.tags[1].box.top()) << row.what;
            EXPECT_GT(first.box.top(), card.nameArea.bottom()) << row.what;
            for (const FittedTag& tag : card.tags) {
                EXPECT_TRUE(part.contains(tag.box)) << row.what << ": " << tag.text.toStdString();
                // Each of the three texts begins with a capital letter, so its ink must reach
                // about the height of a capital, again with one row allowed.
                EXPECT_GE(InkHeight(shown, InsideOutline(tag, card.tagFont), face),
                          metrics.capHeight() - 1)
                    << row.what << ": " << tag.text.toStdString() << " is drawn";
            }
        }
        // Cards without tags look as they did.
        ClearRoster();
        for (int i = 0; i < row.units; ++i)
            Add(u"Goblin Archer " + QString::number(i + 1).toStdU16String(), 100 - i);
        g_pCurrent = g_byIni[0];
        m_view->BattleChanged();
        const QImage plain = Shown();
        // Card 1 stands between the two that had tags and carried none itself. Its place is taken
        // from the earlier layout, so the comparison fails if the card has moved as well as if it
        // looks different.
        EXPECT_EQ(plain.copy(cards[1].card), shown.copy(cards[1].card)) << row.what;
    }
}

// Tags too small to read must be left out and counted in a notice, never drawn small. The test
// adds up the conditions on cards without tags and expects the notice to give that sum, or not to
// appear when it is 0.
TEST_F(PlayerViewTest, NoTagIsDrawnBelowTheLeastSizeAndThoseLeftOutAreCounted) {
    struct Row {
        const char* what;
        QSize view;
        bool leftOut; // some tags are certainly too small to draw
    };
    const Row rows[] = {
        {"fifty units on a 720p screen", {1280, 720}, false},
        {"fifty units in the normal window", {960, 600}, true},
    };
    for (const Row& row : rows) {
        ClearRoster();
        for (int i = 0; i < 50; ++i) {
            CUnit* u = Add(u"Goblin Archer " + QString::number(i + 1).toStdU16String(), 100 - i);
            AddCondition(*u, Named(u"Prone", 2));
            // Every second unit has two conditions and the others one, 75 in all, so both lengths
            // of tag list occur in the same grid.
            if (i % 2 == 0)
                AddCondition(*u, Named(u"Blessed"));
        }
        OpenAt(row.view);
        // Before the first turn, and once the round above the cards takes its share of the view.
        for (bool begun : {false, true}) {
            // The second pass goes on in the same view: one key press begins the battle, so the
            // pass without it has to come first.
            if (begun)
                QTest::keyClick(m_view->windowHandle(), Qt::Key_Space);
            const std::string what = std::string(row.what) + (begun ? ", begun" : ", not begun");
            const QImage shown = Shown();
            const auto cards = m_view->LaidOutCards();
            const CPlayerView::LaidOutNotice notice = m_view->HiddenTagsNotice();
            int left = 0;
            for (const CPlayerView::LaidOutCard& card : cards) {
                // A card without tags adds all its conditions to the sum, which holds because none
                // of them is secret. Tags that a card replaces with its own "+N" are not part of
                // the sum.
                if (card.tags.empty()) {
                    left += static_cast<int>(card.unit->m_conditions.size());
                    continue;
                }
                ASSERT_GE(card.tagFont.pixelSize(), CPlayerView::kLeastTagPixels) << what;
                // Every tag's text at least as tall as that text drawn at the least size.
                const QColor face = CPlayerView::FaceColour(card.look);
                for (const FittedTag& tag : card.tags) {
                    // The same text at the least size gives the height to beat. Measuring the ink
                    // catches text that is cut off or shrunk while drawing, which the font size
                    // alone would not show.
                    const QImage least =
                        Rendered(tag.text, card.tagFont, CPlayerView::kLeastTagPixels,
                                 CPlayerView::TagColour(card.look), face);
                    EXPECT_GE(InkHeight(shown, InsideOutline(tag, card.tagFont), face),
                              InkHeight(least, least.rect(), face))
                        << what << ": " << tag.text.toStdString();
                }
            }
            EXPECT_EQ(notice.hidden, left) << what;
            // Only a row marked leftOut demands hidden tags. For the other row either outcome
            // passes, as long as the notice agrees with the sum.
            if (row.leftOut) {
                EXPECT_GT(left, 0) << what;
            }
            if (left == 0) {
                EXPECT_TRUE(notice.box.isEmpty()) << what;
                continue;
            }
            // The space after the number makes the match exact: for 12 hidden tags, a text
            // starting with "120" does not pass.
            EXPECT_TRUE(notice.text.startsWith(QString::number(left) + u' ')) << what;
            EXPECT_GE(notice.font.pixelSize(), CPlayerView::kLeastTagPixels) << what;
            EXPECT_TRUE(m_view->rect().contains(notice.box)) << what;
            for (const CPlayerView::LaidOutCard& card : cards)
                EXPECT_FALSE(card.card.intersects(notice.box)) << what;
            // The first character is a digit of the count, so that digit alone at the least size
            // serves as the height to reach.
            const QImage least =
                Rendered(notice.text.left(1), notice.font, CPlayerView::kLeastTagPixels,
                         CPlayerView::TagColour({}), QColor(kBackground));
            EXPECT_GE(InkHeight(shown, notice.box, QColor(kBackground)),
                      InkHeight(least, least.rect(), QColor(kBackground)))
                << what << ": the notice is drawn";
            EXPECT_GE(MostContrastIn(shown, notice.box, QColor(kBackground)), 4.5) << what;
        }
    }
}
} // namespace
