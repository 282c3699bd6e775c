// Fonts given by face name and size.
//
// Services:
//   - CFont: a face name and a size in tenths of a point (CreatePointFont). A font is a plain
//     description that surfaces resolve when they draw text, so a font may live in a process-wide
//     variable that outlives the window system.
//   - The font substitution of the application object maps faces the system lacks onto
//     metric-compatible ones ("Courier New" onto Liberation Mono), so that text advances as wide
//     as the layout counts on.
#pragma once

#include <string>

class CFont {
public:
    bool CreatePointFont(int tenthsOfPoint, const std::u16string& faceName) {
        if (tenthsOfPoint <= 0 || faceName.empty())
            return false;
        m_nTenths = tenthsOfPoint;
        m_strFace = faceName;
        return true;
    }
    void DeleteObject() {
        m_nTenths = 0;
        m_strFace.clear();
    }

    bool IsNull() const { return m_nTenths <= 0; }
    int PointSizeTenths() const { return m_nTenths; }
    const std::u16string& FaceName() const { return m_strFace; }

    friend bool operator==(const CFont&, const CFont&) = default;

private:
    int m_nTenths = 0;
    std::u16string m_strFace;
};
