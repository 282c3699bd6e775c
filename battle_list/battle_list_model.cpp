/*
 * Serves the roster's initiative order as table rows, remembering a serial for each row rather
 * than a pointer. Refresh compares the serials and looks of the last showing with the roster and
 * reports the difference as removals, one reorder, insertions and data changes, in that order.
 * Cells are not stored: data finds the unit again at each call and reads it as it is now. The
 * stored looks only decide which rows are reported as changed, so they must stay index for index
 * in step with the serials.
 */
#include "battle_list/battle_list_model.h"

#include "battle_list/unit_sentence.h"
#include "roster/roster.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>

#include <unordered_map>
#include <unordered_set>

namespace {

// The order copied by value, so that Refresh can compare it with rows whose units no longer exist.
std::vector<std::uint64_t> SerialsByInitiative() {
    std::vector<std::uint64_t> serials;
    serials.reserve(static_cast<std::size_t>(g_nUnits));
    for (int i = 0; i < g_nUnits; ++i)
        serials.push_back(g_byIni[i]->m_nSerial);
    return serials;
}

// A row shows a few dozen characters of a name and wraps the rest below, growing to fit; far
// beyond what anyone reads there, the rest of a name would only cost every step its layout.
constexpr qsizetype kShownNameLength = 500;

QString ShownName(const CUnit& unit) {
    QString name = UnitName(unit);
    if (name.size() > kShownNameLength) {
        // Never between the halves of a character beyond the Basic Multilingual Plane.
        name.truncate(name.at(kShownNameLength - 1).isHighSurrogate() ? kShownNameLength - 1
                                                                      : kShownNameLength);
        // The ellipsis comes on top of the limit: a cut name has 501 code units, or 500 where the
        // cut stepped back from a surrogate pair.
        name += QChar(0x2026);
    }
    return name;
}

} // namespace

int CBattleListModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows; only the table itself does.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CBattleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

CUnit* CBattleListModel::UnitAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    // Once refreshed, row k is the k-th in the order; meanwhile, and while the rows change, the
    // unit is looked for by its serial, and one that went answers nothing.
    const std::uint64_t serial = m_rows[static_cast<std::size_t>(row)];
    // The roster may have shrunk since the last Refresh, so the bound is tested before the order
    // is read. With rows A, B, C and B gone, row 2 fails the bound of 2 units, and the search
    // below finds C at position 1.
    if (row < g_nUnits && g_byIni[row]->m_nSerial == serial)
        return g_byIni[row];
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_byIni[i]->m_nSerial == serial)
            return g_byIni[i];
    }
    return nullptr;
}

// Searches the rows as last shown, not the roster, so a unit that came since the last Refresh
// still answers -1.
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
    const bool current = unit == g_pCurrent;
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip gives the cell's text even where the view elides it, but a long name stays cut
    // at the shown length.
    case Qt::ToolTipRole:
        switch (index.column()) {
        case kName:
            return ShownName(*unit);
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
            // A maximum of 0 stands for none and is left out: 3 damage reads "damage 3 of 20" with
            // a maximum of 20, and "damage 3" without one.
            return unit->m_nMaxDamage != 0
                       ? QCoreApplication::translate("BattleList", "damage %1 of %2")
                             .arg(unit->m_nDamage)
                             .arg(unit->m_nMaxDamage)
                       : QCoreApplication::translate("BattleList", "damage %1")
                             .arg(unit->m_nDamage);
        case kState: {
            const QString state = StateText(*unit);
            // The cell is blank for such a unit, which would leave nothing to read out, so the
            // spoken text has a word for it.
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
    case Qt::ForegroundRole:
        // Tested before death, so a dead unit that has the turn keeps the dark text that reads
        // well on the light band.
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

// The passes depend on their order. Once the rows of units that went are out, those left differ
// from the roster only in order; once they are sorted, new rows can go in at their final index;
// and only then is row k the k-th unit, as the last pass expects.
void CBattleListModel::Refresh() {
    const std::vector<std::uint64_t> rows = SerialsByInitiative();
    const std::unordered_set<std::uint64_t> now(rows.begin(), rows.end());

    // The rows of units that went, bottom up, a run at a time.
    for (int last = static_cast<int>(m_rows.size()) - 1; last >= 0;) {
        if (now.count(m_rows[static_cast<std::size_t>(last)])) {
            --last;
            continue;
        }
        // Going up from the bottom leaves the indexes still to be visited unchanged. With rows A
        // to E and B and C gone, last is 2 and first becomes 1, so one removal covers rows 1 to 2
        // and the scan goes on at row 0.
        int first = last;
        while (first > 0 && !now.count(m_rows[static_cast<std::size_t>(first - 1)]))
            --first;
        // Both vectors shrink between the begin and end calls, as views may ask for rows as soon
        // as the removal is announced as done.
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        m_looks.erase(m_looks.begin() + first, m_looks.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }

    // Those left, in the new order.
    const std::unordered_set<std::uint64_t> kept(m_rows.begin(), m_rows.end());
    std::vector<std::uint64_t> moved;
    moved.reserve(m_rows.size());
    for (const std::uint64_t serial : rows) {
        if (kept.count(serial))
            moved.push_back(serial);
    }
    if (moved != m_rows) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::unordered_map<std::uint64_t, int> rowOf;
        for (std::size_t i = 0; i < moved.size(); ++i)
            rowOf[moved[i]] = static_cast<int>(i);
        // Read only after the signal above, since selection models save their indexes as
        // persistent ones in answer to it.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        // Goes from old row to serial to new row, so it must run before m_rows is replaced. If A,
        // B, C becomes C, A, B, an index on row 1 moves to row 2. Both orders hold the same
        // serials here, so the lookup always succeeds.
        for (const QModelIndex& index : from)
            to.append(this->index(rowOf.at(m_rows[static_cast<std::size_t>(index.row())]),
                                  index.column()));
        // The looks travel with their units, so a row that only moved is not reported as changed
        // further down.
        std::vector<RowLook> looks(m_looks.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            looks[static_cast<std::size_t>(rowOf.at(m_rows[i]))] = std::move(m_looks[i]);
        m_rows = std::move(moved);
        m_looks = std::move(looks);
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // The rows of units that came, where the order puts them, a run at a time.
    for (std::size_t i = 0; i < rows.size();) {
        if (kept.count(rows[i])) {
            ++i;
            continue;
        }
        // Every row before i is already in its final place, so i is also the index to insert at.
        // With A and C kept and the order A, B, C, D, B goes in at 1 and then D at 3.
        std::size_t end = i;
        while (end < rows.size() && !kept.count(rows[end]))
            ++end;
        beginInsertRows({}, static_cast<int>(i), static_cast<int>(end) - 1);
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(i), rows.begin() + i,
                      rows.begin() + end);
        m_looks.insert(m_looks.begin() + static_cast<std::ptrdiff_t>(i), end - i, RowLook{});
        endInsertRows();
        // Replaces the blank looks at once, so that the pass below does not report the new rows a
        // second time.
        for (std::size_t k = i; k < end; ++k)
            m_looks[k] = LookOf(static_cast<int>(k));
        i = end;
    }

    // The rows that read differently, a run at a time.
    for (int row = 0; row < rowCount();) {
        RowLook look = LookOf(row);
        if (look == m_looks[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        const int first = row;
        m_looks[static_cast<std::size_t>(row)] = std::move(look);
        while (++row < rowCount()) {
            look = LookOf(row);
            if (look == m_looks[static_cast<std::size_t>(row)])
                break;
            m_looks[static_cast<std::size_t>(row)] = std::move(look);
        }
        // The inner loop stops one past the last differing row: if rows 2 and 3 differ, row is 4
        // here and the signal covers 2 to 3. The same holds when the run reaches the end of the
        // table.
        emit dataChanged(index(first, 0), index(row - 1, kColumnCount - 1));
    }
    // Drops all thumbnails, those in use included; these are made again when a view next asks for
    // them.
    if (m_thumbnails.size() > 4 * kMaxUnits)
        m_thumbnails.clear();
}

// Takes the texts through data itself, so whatever changes a cell's wording counts as a change.
// The turn, death and picture are kept apart because they alter font, colours or icon, which the
// texts need not show. A row without a unit gets a blank look.
CBattleListModel::RowLook CBattleListModel::LookOf(int row) const {
    RowLook look;
    const CUnit* unit = UnitAt(row);
    if (!unit)
        return look;
    for (int column = 0; column < kColumnCount; ++column) {
        const QModelIndex at = index(row, column);
        look.texts << data(at, Qt::DisplayRole).toString()
                   << data(at, Qt::AccessibleTextRole).toString();
    }
    look.current = unit == g_pCurrent;
    look.dead = unit->m_bDead != 0;
    look.picture = unit->m_bHasPicture && !unit->m_picture.IsNull()
                       ? unit->m_picture.SourceImage().cacheKey()
                       : 0;
    return look;
}

// Cached by the image's own key, not by unit: images sharing a key share a thumbnail, and a
// replaced picture has a new key and so misses the old entry.
QPixmap CBattleListModel::Thumbnail(const CUnit& unit) const {
    if (!unit.m_bHasPicture || unit.m_picture.IsNull())
        return {};
    const QImage source = unit.m_picture.SourceImage();
    auto found = m_thumbnails.constFind(source.cacheKey());
    if (found != m_thumbnails.constEnd())
        return *found;
    // The longer side becomes 32 pixels, so a picture of 200 by 100 gives 32 by 16, and a smaller
    // one is enlarged.
    QPixmap thumbnail = QPixmap::fromImage(
        source.scaled(kPortraitSize, kPortraitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Portraits that went away leave their thumbnails until the next reset; a battle holds at
    // most a few dozen.
    m_thumbnails.insert(source.cacheKey(), thumbnail);
    return thumbnail;
}
