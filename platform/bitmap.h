// Off-screen images for drawing surfaces.
//
// Services:
//   - CBitmap: pixels of a given logical size that match a surface (same pixel ratio and format),
//     made by CreateCompatibleBitmap and drawn on through a CDC that selects it. New pixels are
//     black. DeleteObject frees them; a bitmap must be deselected before it is freed.
#pragma once

#include <QImage>

class CDC;

class CBitmap {
public:
    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    bool CreateCompatibleBitmap(const CDC* like, int width, int height);
    void DeleteObject() { m_image = QImage(); }
    bool IsNull() const { return m_image.isNull(); }

    QImage* GetPixels() { return &m_image; }

private:
    QImage m_image;
};
