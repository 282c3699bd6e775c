// The player view's portraits at the size they are drawn: each picture is scaled from its kept
// copy once per size (in device pixels) and look, then drawn from here on every repaint.
//
// It keeps only what the latest repaint used or asked to keep, so it holds no more than one copy
// per unit on the screen and the few its owner keeps for what comes next. It decodes nothing and
// reads no roster.
#pragma once

#include <QImage>
#include <QSize>

#include <map>
#include <tuple>

class CPortraitCache {
public:
    enum class Look { Living, Dead };

    // The source cropped to the proportions of the size and scaled to it; null for a null source.
    const QImage& Scaled(const QImage& source, QSize devicePixels, Look look);
    // Marks the copy of that size and look as used when there is one, and scales nothing.
    void Keep(const QImage& source, QSize devicePixels, Look look);
    // Forgets every copy that no call to Scaled asked for since the last call to this.
    void DropUnused();
    void Clear() { m_copies.clear(); }
    std::size_t Size() const { return m_copies.size(); }

private:
    using Key = std::tuple<qint64, int, int, Look>;
    struct Copy {
        QImage image;
        bool used = true;
    };
    std::map<Key, Copy> m_copies;
};
