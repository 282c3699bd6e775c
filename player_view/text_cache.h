// The player view's texts drawn from pictures of them: each text is drawn once per font, colour,
// face, size and place within a device pixel, exactly as the toolkit draws it on a face of one
// colour, and from then on only its inked pixels are put down on every repaint. Large names on a
// big screen are filled as outlines glyph by glyph, which costs more than the rest of a repaint.
//
// A picture stands in for drawing only where it gives the same pixels: where every inked pixel
// lands on the face it was drawn on, inside a rounded rectangle the caller knows to hold nothing
// else yet, on a surface with a whole number of device pixels to a logical one. Anywhere else
// the text is drawn afresh.
//
// It keeps only what the latest full repaint used, as the portraits do. It reads no roster.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

class QPainter;

// A rounded rectangle, in the painter's logical pixels, that holds only the face colour where
// the text goes.
struct PlainFace {
    QRectF box;
    qreal radius = 0;
};

class CTextCache {
public:
    // As painter.drawText(rect, flags, text) draws in the painter's font and pen, with the font
    // and colour given, onto `face` inside `plain`.
    void Draw(QPainter& painter, const QRectF& rect, int flags, const QString& text,
              const QFont& font, const QColor& colour, const QColor& face, const PlainFace& plain);
    // Forgets every text that no call to Draw asked for since the last call to this.
    void DropUnused();
    void Clear() { m_texts.clear(); }
    std::size_t Size() const { return m_texts.size(); }
    // How many texts were drawn afresh rather than from their picture, since the start.
    long long DrawnAfresh() const { return m_drawnAfresh; }
    // Off, every text is drawn afresh, as the toolkit draws it; for holding the pictures'
    // pixels against the toolkit's own.
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    // The text, the font's key, the colour, the face, the ratio, the flags, the rectangle's size
    // and its place within a device pixel.
    using Key = std::tuple<QString, QString, QRgb, QRgb, qreal, int, qreal, qreal, qreal, qreal>;
    struct Picture {
        QImage image;  // the inked pixels, see-through elsewhere; null when drawn afresh
        QPoint offset; // of the image's first pixel from the rectangle's device pixel
        QRect ink;     // the inked pixels within the image
        // Each row of the ink, from its first inked pixel to its last; empty rows are skipped.
        struct Span {
            int y, left, right;
        };
        std::vector<Span> spans;
        bool used = true;
    };
    const Picture& PictureOf(const Key& key, QPainter& painter, const QRectF& rect, int flags,
                             const QString& text, const QFont& font, const QColor& colour,
                             const QColor& face, QPointF within);

    std::map<Key, Picture> m_texts;
    long long m_drawnAfresh = 0;
    bool m_enabled = true;
};
