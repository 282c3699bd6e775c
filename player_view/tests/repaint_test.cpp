// The player view's repaints of what changed, with its texts from pictures made once, give the
// pixels of a repaint of the whole view with every text drawn afresh by the toolkit: on a
// full-HD and a 4K window, and (in the double-density program) at two device pixels to one.
#include "player_view/tests/player_view_fixture.h"
#include "roster/snapshot.h"

#include <QBackingStore>
#include <QPainter>

#include <string>
#include <vector>

namespace {

Condition Named(const std::u16string& name, int rounds = 0, bool secret = false) {
    Condition condition;
    condition.name = name;
    condition.roundsLeft = rounds;
    condition.secret = secret;
    return condition;
}

class PlayerViewRepaintTest : public PlayerViewTest {
protected:
    // A battle with every kind of card the view draws: portraits opaque and see-through, none,
    // the dead with and without, names short, long and wrapping, with accents and descenders,
    // conditions with rounds, without, secret and more than fit, and a unit hidden from players.
    void FillBattle() {
        const std::u16string names[] = {
            u"Orc",
            u"Goblin Shaman",
            u"Ancient Red Dragon of the Northern Wastes",
            u"Jäger Ğyppsy qüeen",
            u"Wolf",
            u"Skeleton Archer",
            u"Ogre",
            u"Ýrsa the Bold",
            u"Kobold Trapmaker",
            u"Bandit",
            u"Wight",
            u"Gnoll Pack Lord",
        };
        const QString opaque = WritePicture("opaque", QColor(200, 40, 90), QColor(30, 160, 70));
        QImage clear(274, 338, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        {
            QPainter painter(&clear);
            painter.setBrush(QColor(240, 200, 20));
            painter.drawEllipse(clear.rect().adjusted(30, 30, -30, -30));
        }
        const QString seeThrough = m_dir.filePath("see-through.png");
        ASSERT_TRUE(clear.save(seeThrough));
        int initiative = 40;
        for (const std::u16string& name : names) {
            CUnit* u = Add(name, initiative--);
            const int i = 40 - initiative;
            if (i % 3 != 0) {
                const QString& picture = i % 3 == 1 ? opaque : seeThrough;
                ASSERT_TRUE(u->SetPicture(picture.toStdU16String()));
            }
            u->m_bDead = i % 5 == 4;
        }
        AddCondition(*g_byIni[1], Named(u"Stunned", 2));
        AddCondition(*g_byIni[2], Named(u"Blessed"));
        AddCondition(*g_byIni[2], Named(u"Marked by the hunter", 0, /*secret=*/true));
        for (const char16_t* name : {u"Prone", u"Poisoned", u"Frightened", u"Grappled",
                                     u"Restrained", u"Deafened", u"Charmed"})
            AddCondition(*g_byIni[4], Named(name, 3));
        AddCondition(*g_byIni[7], Named(u"Hasted", 1));
        g_byIni[10]->m_bHidden = 1;
        g_pCurrent = g_byIni[3];
        g_nRound = 2;
    }

    // The pixels the view shows, as the window's surface holds them in device pixels.
    QImage Pixels() const {
        QPaintDevice* surface = m_view->backingStore()->paintDevice();
        if (!surface || surface->devType() != QInternal::Image) {
            ADD_FAILURE() << "the window's surface is not an image";
            return {};
        }
        // A copy of its own: a shallow one would hold the surface's memory, which the next
        // repaint then draws into a fresh copy of.
        QImage pixels = static_cast<QImage*>(surface)->convertToFormat(QImage::Format_RGB32);
        pixels.detach();
        return pixels;
    }

    // The view as a repaint of the whole of it draws it with every text drawn afresh, the way
    // it always drew them. Twice, and the second kept: see below.
    QImage Afresh() {
        m_view->SetTextsFromPictures(false);
        m_view->repaint();
        m_view->repaint();
        m_view->SetTextsFromPictures(true);
        return Pixels();
    }

    // Where two renderings differ: the count of differing pixels and the first of them.
    static std::string Differences(const QImage& actual, const QImage& expected) {
        if (actual.size() != expected.size())
            return "sizes differ";
        int count = 0;
        QPoint first;
        QRect bounds;
        for (int y = 0; y < actual.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
            const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < actual.width(); ++x) {
                if (a[x] == e[x])
                    continue;
                if (count++ == 0)
                    first = QPoint(x, y);
                bounds |= QRect(x, y, 1, 1);
            }
        }
        if (count == 0)
            return {};
        return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) +
               "," + std::to_string(first.y()) + ", all within " + std::to_string(bounds.width()) +
               "x" + std::to_string(bounds.height()) + " at " + std::to_string(bounds.x()) + "," +
               std::to_string(bounds.y());
    }
};

// The toolkit fills glyphs of 64 device pixels and more as outlines, and loads those at the size
// the font file was last set to by any other text: its own pixels for a large text move by a
// fraction of a pixel with what was drawn before. So a picture made earlier holds the toolkit's
// pixels of then; against the toolkit's pixels of now it is held only where every text is drawn
// from the toolkit's own glyph images (the full-HD window at one device pixel to one), and
// elsewhere pictures made now are held against a repaint that draws afresh now, after one that
// brought the font files to rest.
TEST_F(PlayerViewRepaintTest, RepaintsOfWhatChangedFromPicturesMatchTheToolkitsPixels) {
    FillBattle();
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        // Two device pixels to one at 4K device pixels is the double-density program's case.
        if (m_view->devicePixelRatioF() != 1.0 && size.width() > 1920)
            continue;
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const bool glyphImagesOnly = m_view->devicePixelRatioF() == 1.0 && size.width() <= 1920;
        OpenAt(size);
        ASSERT_EQ(m_view->size(), size);
        QImage expected = Afresh();
        m_view->repaint();
        EXPECT_EQ(Differences(Pixels(), expected), "") << "the first repaint";

        const struct {
            const char* what;
            std::function<void()> change;
        } steps[] = {
            {"the turn passes", [] { NextTurn(); }},
            {"it passes again", [] { NextTurn(); }},
            {"a unit dies", [] { g_byIni[6]->m_bDead = 1; }},
            {"a condition is given", [] { AddCondition(*g_byIni[0], Named(u"Blinded", 2)); }},
            {"a name changes", [] { g_byIni[8]->m_strName = u"Kobold Trapmaker the Sly"; }},
            {"the dead one rises", [] { g_byIni[6]->m_bDead = 0; }},
            {"the round ends",
             [] {
                 const int round = g_nRound;
                 while (g_nRound == round)
                     NextTurn();
             }},
            {"a unit hides, and the cards move", [] { g_byIni[1]->m_bHidden = 1; }},
            {"the turn passes once they have moved", [] { NextTurn(); }},
            // Undo puts a kept battle back into the roster, every unit made anew.
            {"a turn passes and is undone",
             [this] {
                 const BattleSnapshot kept = TakeSnapshot();
                 NextTurn();
                 m_view->BattleChanged();
                 RestoreSnapshot(kept);
             }},
            {"the turn passes after the undo", [] { NextTurn(); }},
        };
        long long afresh = 0;
        for (const auto& step : steps) {
            step.change();
            const long long before = m_view->Texts().DrawnAfresh();
            m_view->BattleChanged();
            const QImage shown = Pixels();
            m_view->repaint();
            afresh += m_view->Texts().DrawnAfresh() - before;
            EXPECT_EQ(Differences(Pixels(), shown), "")
                << step.what << ": a repaint of the whole view from the same pictures";
            expected = Afresh();
            if (glyphImagesOnly) {
                EXPECT_EQ(Differences(shown, expected), "") << step.what;
            }
            m_view->repaint(); // from pictures made anew, as the afresh repaints dropped them
            EXPECT_EQ(Differences(Pixels(), expected), "") << step.what << ": pictures made now";
        }
        // Not a test of speed, but of the point: on these cards no text fell back.
        EXPECT_EQ(afresh, 0) << "texts drawn afresh though their pictures could stand in";
        g_byIni[1]->m_bHidden = 0;
    }
}

} // namespace
