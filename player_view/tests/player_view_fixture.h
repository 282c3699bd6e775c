// A stand-in for the main window with a player view it owns, an empty roster in round 1 before and
// after every test, units put straight into the roster, portraits from files the test writes, and
// the view's pixels as the window system last received them.
#pragma once

#include "player_view/player_view.h"
#include "roster/roster.h"
#include "roster/tests/roster_fixture.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

// WCAG's relative luminance and contrast ratio.
inline double Luminance(const QColor& colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

inline double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour in the box that stands out most from `face`, as its contrast with it.
inline double MostContrastIn(const QImage& image, const QRect& box, const QColor& face) {
    double most = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            most = std::max(most, Contrast(image.pixelColor(x, y), face));
    return most;
}

class PlayerViewTest : public testing::Test {
protected:
    static constexpr QRect kMainWindowRect{100, 100, 667, 465};

    void SetUp() override {
        ClearRoster();
        g_nRound = 1;
        m_main = std::make_unique<QWidget>();
        m_main->setWindowTitle("main window");
        m_main->setGeometry(kMainWindowRect);
        m_main->show();
        m_main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
        m_view = new CPlayerView(m_main.get());
        // The view draws in the desktop's font, and what fits on a card depends on it: the tests
        // take one the set-up installs (fonts-dejavu-core) rather than whichever font the machine
        // happens to give first.
        const QFont font(QStringLiteral("DejaVu Sans"));
        ASSERT_EQ(QFontInfo(font).family(), font.family())
            << "DejaVu Sans is not installed (scripts/setup.sh installs it)";
        m_view->setFont(font);
        m_view->SetNextStepHandler([this] {
            ++m_nSteps;
            if (g_nUnits > 0)
                NextTurn();
            m_view->BattleChanged();
        });
    }
    void TearDown() override {
        m_main.reset();
        ClearRoster();
        g_nRound = 1;
    }

    // Opens the view as a normal window of the given size, not waiting for anything but its
    // exposure.
    void OpenAt(QSize size) {
        m_view->ShowFor(m_main.get());
        if (m_view->isFullScreen())
            m_view->showNormal();
        m_view->resize(size);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
        m_view->BattleChanged();
    }

    // A unit added as Add adds one, with a fixed roll so the order is known.
    static CUnit* Add(const std::u16string& name, int initiative) {
        CUnit* u = AppendUnit();
        u->m_strName = name;
        u->m_nBaseIni = initiative;
        u->m_nIni = initiative;
        BreakTies(u);
        SortByInitiative();
        return u;
    }

    // A picture file of one colour, or of two halves when a second colour is given.
    QString WritePicture(const QString& name, QColor colour, QColor right = QColor()) {
        QImage image(274, 338, QImage::Format_RGB32);
        image.fill(colour);
        if (right.isValid())
            for (int y = 0; y < image.height(); ++y)
                for (int x = image.width() / 2; x < image.width(); ++x)
                    image.setPixel(x, y, right.rgb());
        const QString path = m_dir.filePath(name + ".png");
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // What the window system holds of the view: its surface as last flushed, read without
    // painting anything.
    QImage Shown() const {
        return m_view->screen()
            ->grabWindow(m_view->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_main;
    QPointer<CPlayerView> m_view;
    int m_nSteps = 0;
};
