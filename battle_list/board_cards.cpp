#include "battle_list/board_cards.h"

#include "battle/battle.h"

#include "battle_list/unit_sentence.h"
#include "board/geometry.h"
#include "platform/wnd.h"
#include "roster/roster.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

class CBoardAccessible;

// One card. It has no object of its own: it reads the roster whenever asked, so it never holds a
// stale unit, and it is valid while the board has a card in its slot.
class CCardAccessible : public QAccessibleInterface {
public:
    CCardAccessible(QWidget* board, int slot, const std::function<int()>& firstSlot)
        : m_pBoard(board), m_nSlot(slot), m_firstSlot(firstSlot) {}

    bool isValid() const override { return m_pBoard && m_nSlot < g_nUnits; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_pBoard ? m_pBoard->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_pBoard ? QAccessible::queryAccessibleInterface(m_pBoard.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return UnitSentence(*g_bySlot[m_nSlot]);
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The card's corner comes in the board's own coordinates and is mapped to the screen, which is
    // what Qt expects of an interface's rectangle. A card off the page gives an empty rectangle,
    // so childAt can never hit it.
    QRect rect() const override {
        if (!isValid() || !OnPage())
            return {};
        const CPoint corner = CardCorner(m_nSlot, m_firstSlot());
        const QRect card(corner.x, corner.y, kCardWidth, kCardHeight);
        return QRect(m_pBoard->mapToGlobal(card.topLeft()), card.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            state.invalid = true;
        else if (!OnPage())
            state.invisible = state.offscreen = true;
        return state;
    }

private:
    // The first slot is asked for at each call, so turning the page changes state and rectangle
    // without any card being made again.
    bool OnPage() const { return IsOnPage(m_nSlot, m_firstSlot()); }

    QPointer<QWidget> m_pBoard;
    int m_nSlot;
    std::function<int()> m_firstSlot;
};

// The board itself: a list whose items are the cards.
class CBoardAccessible : public QAccessibleWidget {
public:
    CBoardAccessible(QWidget* board, std::function<int()> firstSlot)
        : QAccessibleWidget(board, QAccessible::List,
                            QCoreApplication::translate("MainWindow", "Board")),
          m_firstSlot(std::move(firstSlot)) {}
    ~CBoardAccessible() override { ForgetCardsFrom(0); }

    int childCount() const override { return g_nUnits; }
    // Makes the card at its first request and returns the same interface afterwards. Asking for
    // index 4 while nothing is stored grows m_cards to five ids, four of them still 0, and 0 means
    // no card has been made for that slot.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= g_nUnits)
            return nullptr;
        if (m_cards.size() <= static_cast<std::size_t>(index))
            m_cards.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id& id = m_cards[static_cast<std::size_t>(index)];
        if (QAccessibleInterface* card = id ? QAccessible::accessibleInterface(id) : nullptr)
            return card;
        id = QAccessible::registerAccessibleInterface(
            new CCardAccessible(widget(), index, m_firstSlot));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < m_cards.size(); ++i) {
            if (m_cards[i] && QAccessible::accessibleInterface(m_cards[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Takes screen coordinates, as rect gives them. The walk calls child, so it may make cards on
    // its way.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < g_nUnits; ++i) {
            QAccessibleInterface* card = child(i);
            if (card->rect().contains(x, y))
                return card;
        }
        return nullptr;
    }

    // A card's interface as made before, even for a slot the roster no longer has.
    QAccessibleInterface* MadeCard(int index) const {
        // Unlike child, this neither makes a card nor checks against g_nUnits. BattleChanged needs
        // both: it asks for cards whose slot has just dropped out of the roster, and a card nobody
        // ever requested has no end to announce.
        const auto i = static_cast<std::size_t>(index);
        return i < m_cards.size() && m_cards[i] ? QAccessible::accessibleInterface(m_cards[i])
                                                : nullptr;
    }

    // The cards beyond the roster's end are gone: their interfaces go with them.
    void ForgetCardsFrom(int count) const {
        // A card has no QObject whose destruction would make Qt drop its interface, so each
        // registered id has to be deleted here. The destructor does the same for every card by
        // passing 0.
        for (std::size_t i = static_cast<std::size_t>(count); i < m_cards.size(); ++i) {
            if (m_cards[i])
                QAccessible::deleteAccessibleInterface(m_cards[i]);
        }
        if (m_cards.size() > static_cast<std::size_t>(count))
            m_cards.resize(static_cast<std::size_t>(count));
    }

private:
    std::function<int()> m_firstSlot;
    // Indexed by card slot. Mutable because Qt asks for children through const methods, and child
    // fills this in as it goes.
    mutable std::vector<QAccessible::Id> m_cards;
};

// The board control is marked with its source of the page, which the factory reads.
constexpr char kFirstSlotProperty[] = "vornikBoardCards";

// Carries the callback as a QObject, so that a widget property can hold it and the widget can own
// it. It has no Q_OBJECT macro, so the factory gets back to it by static_cast; nothing but a
// FirstSlotSource may be stored under kFirstSlotProperty.
struct FirstSlotSource : QObject {
    std::function<int()> firstSlot;
};

// Qt calls this for objects of every kind; null means that the object is not ours and leaves it to
// the other factories.
QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    auto* source = widget->property(kFirstSlotProperty).value<QObject*>();
    if (!source)
        return nullptr;
    return new CBoardAccessible(widget, static_cast<FirstSlotSource*>(source)->firstSlot);
}

} // namespace

struct CBoardCards::Impl {
    QPointer<QWidget> board;
    std::vector<QString> sentences; // by card slot, as screen readers last heard them
    QMetaObject::Connection followed;
};

CBoardCards::CBoardCards() : m_pImpl(std::make_unique<Impl>()) {}

CBoardCards::~CBoardCards() {
    QObject::disconnect(m_pImpl->followed);
}

void CBoardCards::Follow(const CBattle& battle) {
    QObject::disconnect(m_pImpl->followed);
    m_pImpl->followed = QObject::connect(&battle, &CBattle::changed, &battle,
                                         [this](const BattleChange&) { BattleChanged(); });
}

void CBoardCards::Expose(CWnd& board, std::function<int()> firstSlot) {
    QWidget* widget = board.Widget();
    if (!widget)
        return;
    // A function's static is initialised once, so the factory is installed a single time however
    // many boards are exposed.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
    auto* source = new FirstSlotSource;
    source->setParent(widget);
    source->firstSlot = std::move(firstSlot);
    // The mark has to be in place before the next query for the widget's interface, because the
    // factory declines an unmarked widget and Qt would then keep the plain interface it made
    // instead.
    widget->setProperty(kFirstSlotProperty, QVariant::fromValue<QObject*>(source));
    // An interface made for the board before it was marked would hide the cards; drop it.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made && !dynamic_cast<CBoardAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    m_pImpl->board = widget;
}

void CBoardCards::BattleChanged() {
    QWidget* board = m_pImpl->board.data();
    if (!board || !QAccessible::isActive())
        return;
    auto* list = dynamic_cast<CBoardAccessible*>(QAccessible::queryAccessibleInterface(board));
    if (!list)
        return;
    std::vector<QString>& heard = m_pImpl->sentences;
    const int before = static_cast<int>(heard.size());
    // Slots past the new end. With five sentences stored and three units left, slots 3 and 4 are
    // announced as gone. The events go out before ForgetCardsFrom, since each one needs an
    // interface that still exists.
    for (int slot = g_nUnits; slot < before; ++slot) {
        if (QAccessibleInterface* card = list->MadeCard(slot)) {
            QAccessibleEvent gone(card, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
        }
    }
    list->ForgetCardsFrom(g_nUnits);
    heard.resize(static_cast<std::size_t>(g_nUnits));
    // A slot at or past the old count is new and gets only the created event, although its stored
    // sentence is still the blank one from resize. An older slot is compared by sentence alone, so
    // a different unit in the same slot is heard as a changed name.
    for (int slot = 0; slot < g_nUnits; ++slot) {
        QAccessibleInterface* card = list->child(slot);
        const QString sentence = card->text(QAccessible::Name);
        if (slot >= before) {
            QAccessibleEvent came(card, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&came);
        } else if (sentence != heard[static_cast<std::size_t>(slot)]) {
            QAccessibleEvent changed(card, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
        heard[static_cast<std::size_t>(slot)] = sentence;
    }
}
