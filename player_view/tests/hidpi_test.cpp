// The player view on a display with two device pixels to a logical one: portraits are scaled
// for the device pixels, so they stay sharp.
#include "player_view/card_grid.h"
#include "player_view/tests/player_view_fixture.h"

namespace {

// Set before the application object exists, which is when the toolkit reads it.
const bool kDoubleDensity = qputenv("QT_SCALE_FACTOR", "2");

TEST_F(PlayerViewTest, PortraitsKeepEveryDevicePixelOfTheirSource) {
    ASSERT_TRUE(kDoubleDensity);
    // One unit with the turn in a window this size gets a portrait of 137 x 169 logical pixels,
    // 274 x 338 device pixels: the size of the picture's kept copy.
    CUnit* u = Add(u"Knight", 10);
    g_pCurrent = u;
    ASSERT_TRUE(u->SetPicture(WritePicture("halves", Qt::black, Qt::white).toStdU16String()));
    OpenAt(QSize(694, 400));
    ASSERT_EQ(m_view->devicePixelRatioF(), 2.0);
    const QRect portrait =
        PartsOfCard(CardRect(LayOutCards(1, m_view->size()), 0, CardSize::Raised)).portrait;
    ASSERT_EQ(portrait.size(), QSize(137, 169));

    // Rendered afresh: the offscreen platform hands back a scaled window's surface at its logical
    // size.
    const QImage shown = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), 2 * m_view->size()) << "the surface has device pixels";
    // Across the middle row the halves meet between two device pixels, with no grey between.
    const int y = 2 * portrait.center().y();
    const int left = 2 * portrait.left();
    for (int x = left; x < left + 274; ++x)
        EXPECT_EQ(shown.pixel(x, y), x < left + 137 ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
            << "device column " << x - left;
}

} // namespace
