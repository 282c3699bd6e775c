/*
 * Builds a dialog with one line edit for each player and turns the text of each box into an
 * optional total. ReadTotal is the one parser: Check refuses a box by it, in writing and aloud,
 * and Totals reads the values by it again. Enter in a box reaches eventFilter, which checks that
 * box and moves on, or calls Start from the last one; the Start Battle button ends in the same
 * Start. Start checks the boxes from the first again before accept(), since Tab or the mouse
 * leaves a box unchecked. m_players and m_boxes share one index and one order.
 */
#include "battle_list/player_rolls_box.h"

#include "screen_reader/announcer.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace {

// Held in 64 bits, so that ReadTotal can answer kHighest + 1, 2147483648, for a number too large
// without overflowing.
constexpr qlonglong kHighest = std::numeric_limits<std::int32_t>::max();

// The total in `text`: none for an empty box, else its value when it is a whole number of digits
// alone; `number` tells a number out of range from text that is none.
std::optional<qlonglong> ReadTotal(const QString& text, bool& number) {
    // Compiled once, at the first call. A sign, a point, a space or an empty text fails the match,
    // so a caller that accepts an empty box has to sort it out first.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    number = digits.match(text).hasMatch();
    if (!number)
        return std::nullopt;
    // Beyond twelve digits every value is out of range alike; the leading zeros go first.
    QString significant = text;
    // The lookahead keeps the last character: "0012" becomes "12" and "000" becomes "0", not an
    // empty text.
    significant.remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    if (significant.size() > 12)
        return kHighest + 1;
    // Twelve digits at most, 999999999999, fit in 64 bits, so this conversion cannot fail.
    return significant.toLongLong();
}

QString ForLabel(QString name) {
    // A name's own "&" is shown, not taken as the label's key.
    return name.replace(u'&', QStringLiteral("&&"));
}

} // namespace

CPlayerRollsBox::CPlayerRollsBox(QWidget* parent, const std::vector<Player>& players)
    : QDialog(parent), m_players(players) {
    setWindowTitle(QCoreApplication::translate("PlayerRolls", "New Battle - Players' Rolls"));
    auto* intro =
        new QLabel(QCoreApplication::translate(
                       "PlayerRolls", "Each player's total, as the player reports it. Vornik rolls "
                                      "for a unit whose box is left empty."),
                   this);
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);

    auto* form = new QFormLayout;
    for (const Player& player : m_players) {
        auto* box = new QLineEdit(this);
        box->setAccessibleName(
            QCoreApplication::translate("PlayerRolls", "Total for %1").arg(player.name));
        box->setAccessibleDescription(
            QCoreApplication::translate("PlayerRolls", "Base %1; empty rolls a d20.")
                .arg(player.base));
        // The dialog sees the box's keys first, which is how Enter becomes a move to the next box.
        box->installEventFilter(this);
        auto* label = new QLabel(QCoreApplication::translate("PlayerRolls", "%1, base %2:")
                                     .arg(ForLabel(player.name))
                                     .arg(player.base),
                                 this);
        label->setBuddy(box);
        form->addRow(label, box);
        m_boxes.push_back(box);
    }

    m_pRefusal = new QLabel(this);
    m_pRefusal->setWordWrap(true);
    m_pRefusal->setTextFormat(Qt::PlainText);
    m_pRefusal->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pStart = buttons->addButton(QCoreApplication::translate("PlayerRolls", "&Start Battle"),
                                  QDialogButtonBox::AcceptRole);
    // Enter in a box goes to the next one; the button is pressed only when it has the focus.
    m_pStart->setAutoDefault(false);
    // Goes through Start, not straight to accept(), so the button cannot pass over a total that
    // Check refuses.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Start(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_pRefusal);
    layout->addWidget(buttons);
    if (!m_boxes.empty())
        m_boxes.front()->setFocus();
}

// A refused text and an empty box both give none here, and a total below the base is passed on.
// The answer is therefore meant for after Start has accepted the dialog.
std::vector<std::optional<int>> CPlayerRollsBox::Totals() const {
    std::vector<std::optional<int>> totals;
    for (const QLineEdit* box : m_boxes) {
        bool number = false;
        const std::optional<qlonglong> total = ReadTotal(box->text().trimmed(), number);
        totals.push_back(total && *total <= kHighest ? std::optional<int>(static_cast<int>(*total))
                                                     : std::nullopt);
    }
    return totals;
}

bool CPlayerRollsBox::Check(int i) {
    QLineEdit* box = Box(i);
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return true;
    const Player& player = m_players[static_cast<std::size_t>(i)];
    bool number = false;
    // When `number` is true there is a value, so `*total` below is reached only with one.
    const std::optional<qlonglong> total = ReadTotal(text, number);
    QString refusal;
    if (!number)
        refusal =
            QCoreApplication::translate("PlayerRolls", "%1: \"%2\" is not a whole number. Type the "
                                                       "total, or leave the box empty to roll.")
                .arg(player.name, text);
    else if (*total < player.base || *total > kHighest)
        refusal = QCoreApplication::translate("PlayerRolls",
                                              "%1: the total must be from the base, %2, to %3.")
                      .arg(player.name)
                      .arg(player.base)
                      .arg(kHighest);
    if (refusal.isEmpty())
        return true;
    m_pRefusal->setText(refusal);
    m_pRefusal->show();
    box->setFocus();
    // With the refused text selected, the next key typed replaces it.
    box->selectAll();
    Announce(this, refusal.toStdU16String());
    return false;
}

// Stops at the first box refused, where Check has put the keyboard. With no players there is
// nothing to refuse and the dialog is accepted at once.
void CPlayerRollsBox::Start() {
    for (int i = 0; i < Count(); ++i) {
        if (!Check(i))
            return;
    }
    accept();
}

// Answers true for Enter in a box, so the key goes no further than this filter; other keys and
// events take their usual way.
bool CPlayerRollsBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    for (int i = 0; i < Count(); ++i) {
        if (watched != Box(i))
            continue;
        if (!Check(i))
            return true;
        // An earlier refusal leaves the screen only once the box Enter was pressed in is taken.
        m_pRefusal->clear();
        m_pRefusal->hide();
        if (i + 1 == Count()) {
            Start();
        } else {
            Box(i + 1)->setFocus();
            Box(i + 1)->selectAll();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
