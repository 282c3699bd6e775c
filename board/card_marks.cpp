#include "board/card_marks.h"

#include "platform/dc.h"
#include "roster/roster.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The marks keep a pixel clear of the portrait's frame (x + 5 to x + 141, y + 15 to y + 184) and
// start under the status line, whose text takes the portrait's first 17 rows.
constexpr int kAreaLeft = 7;
constexpr int kAreaRight = 140;
constexpr int kAreaBottom = 183;
constexpr int kMarkTop = 34;
// Four rows of tags leave the upper portrait, and with it the unit's face, in sight.
constexpr int kMaxTagRows = 4;
constexpr int kGap = 2;
constexpr int kPadding = 2;
// Smaller than the card font, and still legible at arm's length on a laptop screen.
constexpr int kTagFontTenths = 80;
// No more characters than these can show in a tag, whatever their width; a longer name is cut
// before it is measured, so a name of any length costs no more than a short one.
constexpr std::size_t kMaxTagCharacters = 128;

// Dark text on pale backgrounds and pale on dark: contrasts of 18.8, 15.2 and 13.2 to 1.
constexpr Colour kTagText = Rgb(0, 0, 0);
constexpr Colour kTagBackground = Rgb(255, 244, 179);
constexpr Colour kTagBorder = Rgb(96, 80, 0);
constexpr Colour kSecretBackground = Rgb(226, 214, 245);
constexpr Colour kSecretBorder = Rgb(80, 40, 140);
constexpr Colour kHiddenText = Rgb(255, 255, 255);
constexpr Colour kHiddenBackground = Rgb(48, 48, 48);
constexpr Colour kHiddenBorder = Rgb(0, 0, 0);

const CFont& TagFont() {
    static const CFont font = [] {
        CFont f;
        f.CreatePointFont(kTagFontTenths, u"Arial");
        return f;
    }();
    return font;
}

// Selects the tag font and, when it goes, gives the surface back its pen, font and colours.
class TagDrawing {
public:
    explicit TagDrawing(CDC* dc)
        : m_pDC(dc), m_pen(dc->SelectPen(CPen{})), m_font(dc->SelectFont(TagFont())),
          m_text(dc->GetTextColor()), m_background(dc->GetBkColor()) {}
    ~TagDrawing() {
        m_pDC->SelectPen(m_pen);
        m_pDC->SelectFont(m_font);
        m_pDC->SetTextColor(m_text);
        m_pDC->SetBkColor(m_background);
    }
    TagDrawing(const TagDrawing&) = delete;
    TagDrawing& operator=(const TagDrawing&) = delete;

private:
    CDC* m_pDC;
    CPen m_pen;
    CFont m_font;
    Colour m_text;
    Colour m_background;
};

// A one-pixel border on either side.
constexpr int kBorders = 2;
constexpr int kMaxTextWidth = kAreaRight - kAreaLeft - 2 * kPadding - kBorders;

int TagHeight(const CDC* dc) {
    return dc->GetTextExtent(u"+").cy + kBorders;
}

int TagWidth(const CDC* dc, const std::u16string& text) {
    return dc->GetTextExtent(text).cx + 2 * kPadding + kBorders;
}

std::u16string TagText(const CDC* dc, const Condition& condition) {
    std::u16string name = condition.name.Text().substr(0, kMaxTagCharacters);
    // A cut between the halves of a surrogate pair would show half a character.
    if (name.size() == kMaxTagCharacters && name.back() >= 0xD800 && name.back() <= 0xDBFF)
        name.pop_back();
    std::u16string rounds;
    if (condition.roundsLeft > 0) {
        FormatDecimal(condition.roundsLeft, rounds);
        rounds.insert(rounds.begin(), u' ');
    }
    const int room = kMaxTextWidth - dc->GetTextExtent(rounds).cx;
    return dc->ElideText(name, room) + rounds;
}

std::u16string MoreText(std::size_t count) {
    std::u16string digits;
    FormatDecimal(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)), digits);
    return u"+" + digits;
}

// Tags fill a row from the left and the rows stack from the portrait's bottom upward.
class TagRows {
public:
    TagRows(CPoint corner, int tagHeight) : m_corner(corner), m_nHeight(tagHeight) {}

    // Where a tag of `width` goes next, or nothing when the rows are full.
    std::optional<CRect> Place(int width) {
        int left = m_nNextLeft;
        int row = m_nRow;
        if (left > kAreaLeft && left + width > kAreaRight) {
            left = kAreaLeft;
            ++row;
        }
        const int bottom = kAreaBottom - row * (m_nHeight + kGap);
        // The rows stay below the hidden mark.
        if (row >= kMaxTagRows || bottom - m_nHeight < kMarkTop + m_nHeight + kGap)
            return std::nullopt;
        m_nRow = row;
        m_nNextLeft = left + width + kGap;
        return CRect{m_corner.x + left, m_corner.y + bottom - m_nHeight, m_corner.x + left + width,
                     m_corner.y + bottom};
    }

    // Goes back to where the tag at `box` was placed, so it can be placed again.
    void Unplace(const CRect& box) {
        m_nNextLeft = box.left - m_corner.x;
        m_nRow = (kAreaBottom - (box.bottom - m_corner.y)) / (m_nHeight + kGap);
    }

private:
    CPoint m_corner;
    int m_nHeight;
    int m_nNextLeft = kAreaLeft;
    int m_nRow = 0;
};

void FillRounded(CDC* dc, const CRect& box, Colour colour) {
    // The corner pixels stay as they were, which rounds the tag off.
    dc->FillSolidRect(box.left + 1, box.top, box.Width() - 2, box.Height(), colour);
    dc->FillSolidRect(box.left, box.top + 1, 1, box.Height() - 2, colour);
    dc->FillSolidRect(box.right - 1, box.top + 1, 1, box.Height() - 2, colour);
}

void SolidBorder(CDC* dc, const CRect& box) {
    const int right = box.right - 1;
    const int bottom = box.bottom - 1;
    dc->MoveTo(box.left + 1, box.top);
    dc->LineTo(right, box.top);
    dc->MoveTo(right, box.top + 1);
    dc->LineTo(right, bottom);
    dc->MoveTo(right - 1, bottom);
    dc->LineTo(box.left, bottom);
    dc->MoveTo(box.left, bottom - 1);
    dc->LineTo(box.left, box.top);
}

// Every other pixel of the border: the mark of a condition the players do not see.
void DottedBorder(CDC* dc, const CRect& box) {
    auto dot = [dc](int x, int y) {
        if ((x + y) % 2 != 0)
            return;
        dc->MoveTo(x, y);
        dc->LineTo(x + 1, y);
    };
    for (int x = box.left + 1; x < box.right - 1; ++x) {
        dot(x, box.top);
        dot(x, box.bottom - 1);
    }
    for (int y = box.top + 1; y < box.bottom - 1; ++y) {
        dot(box.left, y);
        dot(box.right - 1, y);
    }
}

struct TagLook {
    Colour text;
    Colour background;
    Colour border;
    bool dotted;
};

void DrawTag(CDC* dc, const CRect& box, const std::u16string& text, const TagLook& look) {
    FillRounded(dc, box, look.background);
    dc->SelectPen(CPen{look.border});
    look.dotted ? DottedBorder(dc, box) : SolidBorder(dc, box);
    dc->SetTextColor(look.text);
    dc->SetBkColor(look.background);
    dc->TextOut(box.left + 1 + kPadding, box.top + 1, text);
}

std::u16string HiddenText() {
    return QCoreApplication::translate("Board", "hidden").toStdU16String();
}

} // namespace

std::vector<CardTag> LayOutConditionTags(CDC* dc, const CUnit& u, CPoint corner) {
    const CFont previous = dc->SelectFont(TagFont());
    TagRows rows(corner, TagHeight(dc));
    std::vector<CardTag> tags;
    const std::size_t count = u.m_conditions.size();
    for (const Condition& condition : u.m_conditions) {
        std::u16string text = TagText(dc, condition);
        const std::optional<CRect> box = rows.Place(TagWidth(dc, text));
        if (!box)
            break;
        tags.push_back(CardTag{*box, std::move(text), condition.secret});
    }
    while (tags.size() < count) {
        const std::u16string more = MoreText(count - tags.size());
        if (const std::optional<CRect> box = rows.Place(TagWidth(dc, more))) {
            tags.push_back(CardTag{*box, more, /*secret=*/false});
            break;
        }
        // Only a font too large for the portrait leaves no tag to make room in.
        if (tags.empty())
            break;
        rows.Unplace(tags.back().box);
        tags.pop_back();
    }
    dc->SelectFont(previous);
    return tags;
}

CRect HiddenMarkBox(CDC* dc, CPoint corner) {
    const CFont previous = dc->SelectFont(TagFont());
    const int width = TagWidth(dc, HiddenText());
    const int height = TagHeight(dc);
    dc->SelectFont(previous);
    const int right = corner.x + kAreaRight;
    const int top = corner.y + kMarkTop;
    return CRect{right - width, top, right, top + height};
}

void DrawCardMarks(CDC* dc, const CUnit& u, CPoint corner) {
    if (u.m_conditions.empty() && !u.m_bHidden)
        return;
    const TagDrawing drawing(dc);
    constexpr TagLook kShown{kTagText, kTagBackground, kTagBorder, /*dotted=*/false};
    constexpr TagLook kSecret{kTagText, kSecretBackground, kSecretBorder, /*dotted=*/true};
    for (const CardTag& tag : LayOutConditionTags(dc, u, corner))
        DrawTag(dc, tag.box, tag.text, tag.secret ? kSecret : kShown);
    if (u.m_bHidden) {
        constexpr TagLook kHidden{kHiddenText, kHiddenBackground, kHiddenBorder, /*dotted=*/false};
        DrawTag(dc, HiddenMarkBox(dc, corner), HiddenText(), kHidden);
    }
}
