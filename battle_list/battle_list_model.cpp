/*
 * Serves cells to Qt's views from two sources: m_rows, a snapshot of serials that fixes how many
 * rows there are, and the roster's globals, from which each cell's value is read at the moment it
 * is asked for. data turns a row into a unit through UnitAt, then picks the answer by role and
 * column. Refresh brings the snapshot in line with g_byIni and tells the views what changed, so it
 * has to follow a change of the roster; until then RowOfSerial still answers by the old order.
 */
#include "battle_list/battle_list_model.h"

#include "battle_list/unit_sentence.h"
#include "roster/roster.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QSet>

#include <algorithm>

namespace {

std::vector<std::uint64_t> SerialsByInitiative() {
    std::vector<std::uint64_t> serials;
    serials.reserve(static_cast<std::size_t>(g_nUnits));
    for (int i = 0; i < g_nUnits; ++i)
        serials.push_back(g_byIni[i]->m_nSerial);
    return serials;
}

} // namespace

int CBattleListModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent gets 0; otherwise a view could take cells for
    // branches.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CBattleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// Both bounds matter between a roster change and the next Refresh: with 5 rows in the snapshot and
// 3 units left, row 3 gives null instead of reading g_byIni beyond its units.
CUnit* CBattleListModel::UnitAt(int row) const {
    if (row < 0 || row >= g_nUnits || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return g_byIni[row];
}

int CBattleListModel::RowOfSerial(std::uint64_t serial) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] == serial)
            return static_cast<int>(i);
    }
    return -1;
}

QVariant CBattleListModel::data(const QModelIndex& index, int role) const {
    const CUnit* unit = index.isValid() ? UnitAt(index.row()) : nullptr;
    if (!unit)
        return {};
    // The unit is not null here, so a null g_pCurrent marks no row.
    const bool current = unit == g_pCurrent;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (index.column()) {
        case kName:
            return UnitName(*unit);
        case kInitiative:
            return InitiativeText(*unit);
        case kDamage:
            return DamageText(*unit);
        case kState:
            return StateText(*unit);
        case kConditions:
            return ConditionsText(*unit);
        case kShown:
            return ShownText(*unit);
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // The first cell reads the whole row, so moving along the rows hears each unit whole.
        switch (index.column()) {
        case kName:
            return UnitSentence(*unit);
        case kInitiative:
            return QCoreApplication::translate("BattleList", "initiative ") + InitiativeText(*unit);
        case kDamage:
            // A maximum of 0 drops the second number: damage 7 reads "damage 7 of 20" with a
            // maximum of 20, but "damage 7" with 0.
            return unit->m_nMaxDamage != 0
                       ? QCoreApplication::translate("BattleList", "damage %1 of %2")
                             .arg(unit->m_nDamage)
                             .arg(unit->m_nMaxDamage)
                       : QCoreApplication::translate("BattleList", "damage %1")
                             .arg(unit->m_nDamage);
        // An empty cell would leave a screen reader with nothing to say, so empty state and
        // conditions get words here that the visible cell lacks.
        case kState: {
            const QString state = StateText(*unit);
            return state.isEmpty() ? QCoreApplication::translate("BattleList", "waiting") : state;
        }
        case kConditions: {
            const QString conditions = ConditionsText(*unit);
            return conditions.isEmpty() ? QCoreApplication::translate("BattleList", "no conditions")
                                        : conditions;
        }
        case kShown:
            return unit->m_bHidden
                       ? QCoreApplication::translate("BattleList", "hidden from the players")
                       : QCoreApplication::translate("BattleList", "shown to the players");
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (index.column() == kName)
            return Thumbnail(*unit);
        return {};
    case Qt::FontRole:
        if (current) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // A warm band for whoever acts, kept apart from the selection's own colour.
        if (current)
            return QBrush(QColor(0xFF, 0xE0, 0x8A));
        return {};
    // The current unit is tested first, so even a dead one keeps the dark text that stays readable
    // on the pale band.
    case Qt::ForegroundRole:
        if (current)
            return QBrush(QColor(0x20, 0x20, 0x20));
        if (unit->m_bDead)
            return QBrush(QColor(0x60, 0x60, 0x60));
        return {};
    case kSerialRole:
        return QVariant::fromValue<qulonglong>(unit->m_nSerial);
    case kSlotRole:
        return unit->m_nSlot;
    case kCurrentRole:
        return current;
    default:
        return {};
    }
}

QVariant CBattleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kName:
        return QCoreApplication::translate("BattleList", "Name");
    case kInitiative:
        return QCoreApplication::translate("BattleList", "Initiative");
    case kDamage:
        return QCoreApplication::translate("BattleList", "Damage");
    case kState:
        return QCoreApplication::translate("BattleList", "State");
    case kConditions:
        return QCoreApplication::translate("BattleList", "Conditions");
    case kShown:
        return QCoreApplication::translate("BattleList", "Players");
    default:
        return {};
    }
}

// Picks the mildest signal that is true. From {3,7,9}, {7,3,9} is a layout change, while {3,7,8}
// resets the model.
void CBattleListModel::Refresh() {
    std::vector<std::uint64_t> rows = SerialsByInitiative();
    auto sorted = [](std::vector<std::uint64_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    if (rows.size() != m_rows.size() || sorted(rows) != sorted(m_rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        m_thumbnails.clear();
        endResetModel();
        return;
    }
    if (rows != m_rows) {
        // This goes out before the persistent indexes are listed, because selection models may
        // create theirs in answer to it.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& index : from) {
            // Persistent indexes still count by the old order, so m_rows must not be replaced
            // before this loop ends. In the example above, serial 7 moves from row 1 to row 0; the
            // search succeeds because both lists hold the same serials.
            const std::uint64_t serial = m_rows[static_cast<std::size_t>(index.row())];
            const auto at = std::find(rows.begin(), rows.end(), serial);
            to.append(this->index(static_cast<int>(at - rows.begin()), index.column()));
        }
        m_rows = std::move(rows);
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    // Also runs when no row moved, since damage or conditions can change without touching the
    // serials. An empty table has no last row to name.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

// Scales a picture once and then finds it by the source image's cache key, since views ask for
// decorations at every repaint. The proportions are kept: 64 by 128 becomes 16 by 32.
QPixmap CBattleListModel::Thumbnail(const CUnit& unit) const {
    if (!unit.m_bHasPicture || unit.m_picture.IsNull())
        return {};
    const QImage source = unit.m_picture.SourceImage();
    auto found = m_thumbnails.constFind(source.cacheKey());
    if (found != m_thumbnails.constEnd())
        return *found;
    QPixmap thumbnail = QPixmap::fromImage(
        source.scaled(kPortraitSize, kPortraitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Portraits that went away leave their thumbnails until the next reset; a battle holds at
    // most a few dozen.
    m_thumbnails.insert(source.cacheKey(), thumbnail);
    return thumbnail;
}
