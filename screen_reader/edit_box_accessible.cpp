/*
 * Answers screen readers about any QLineEdit through Qt's text and editable text interfaces. Once
 * installed, EditBoxFactory wraps an edit in an EditBoxAccessible, which keeps no copy of the text
 * and asks the widget at each call. Reading goes through Shown, what the box displays, while the
 * editing calls go through Replace to the real text. The functions of text_items.h find the
 * characters, words and lines, and Answer turns their ranges into strings.
 */
#include "screen_reader/edit_box_accessible.h"

#include "screen_reader/text_items.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace {

class EditBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit EditBoxAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        // Objects connected to either signal are reported to screen readers as controlled by this
        // edit.
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return Shown();
        QString text = QAccessibleWidget::text(kind);
        // An edit without a name of its own is announced by its placeholder.
        if (kind == QAccessible::Name && text.isEmpty())
            text = Edit()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        // Other kinds of text, and a read-only box, are left to the base class.
        if (kind != QAccessible::Value || Edit()->isReadOnly()) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        Edit()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        // Any echo mode but Normal counts as a password, the one that shows nothing included.
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // Qt reaches the two text interfaces through this call. Each cast must name the exact base:
    // the bases lie at different addresses in the object, and void* carries no type to correct a
    // wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so any index but 0 gets the empty range.
        if (index != 0 || !Edit()->hasSelectedText())
            return;
        *start = Edit()->selectionStart();
        *end = *start + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int /*index*/) override { Edit()->deselect(); }
    void setSelection(int /*index*/, int start, int end) override {
        // The interface gives an end, QLineEdit wants a length: 2 to 5 becomes start 2, length 3.
        Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    QRect characterRect(int offset) const override {
        // Measured from the caret, which knows how far the text has scrolled.
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(Edit()->font());
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Steps back from the caret to where the text begins, then forward to the character. With
        // the caret at x 50 after three characters of 8 pixels, offset 1 lies at 50 - 24 + 8 = 34.
        const int left = caret.center().x() -
                         metrics.horizontalAdvance(shown.left(Edit()->cursorPosition())) +
                         metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, caret.top(), metrics.horizontalAdvance(shown.at(offset)),
                          caret.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        // The order matters: the caret is left at `start`.
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }

    QString attributes(int /*offset*/, int* start, int* end) const override {
        // One run of no attributes over the whole text.
        *start = 0;
        *end = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return Answer(TextItemAt(Shown(), offset, boundary), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return Answer(TextItemBefore(Shown(), offset, boundary), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return Answer(TextItemAfter(Shown(), offset, boundary), start, end);
    }

    // The editable text interface.
    void deleteText(int start, int end) override { Replace(start, end, {}); }
    void insertText(int offset, const QString& text) override { Replace(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Replace(start, end, text);
    }

private:
    // The cast holds because the constructor takes nothing but a QLineEdit.
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(object()); }
    // What the box shows: a password box shows its mask, never the password.
    QString Shown() const { return Edit()->displayText(); }

    QString Answer(const TextItem& item, int* start, int* end) const {
        *start = item.start;
        *end = item.end;
        return Shown().mid(item.start, item.end - item.start);
    }

    // Insertion comes here as an empty range and deletion as an empty text, so the read-only check
    // covers all three editing calls.
    void Replace(int start, int end, const QString& text) {
        if (Edit()->isReadOnly())
            return;
        // Built from text() and not Shown(), or an edit in a password box would store the mask as
        // the password.
        QString whole = Edit()->text();
        start = std::clamp(start, 0, static_cast<int>(whole.size()));
        // Clamped from the new `start`, so a reversed range becomes an insertion at `start`.
        end = std::clamp(end, start, static_cast<int>(whole.size()));
        whole.replace(start, end - start, text);
        Edit()->setText(whole);
        // setText puts the caret at the end of the text, so it is moved back behind what was
        // inserted. Inserting " 2" at 6 leaves it at 8.
        Edit()->setCursorPosition(start + static_cast<int>(text.size()));
    }
};

QAccessibleInterface* EditBoxFactory(const QString& /*className*/, QObject* object) {
    // Asked first for the most derived class, so a box of any kind of edit is caught.
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return new EditBoxAccessible(edit);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void InstallEditBoxAccessible() {
    // Has to run before anything asks about an edit box, since Qt keeps the interface it first
    // made for an object.
    QAccessible::installFactory(EditBoxFactory);
}
