/*
 * Keeps its own copy of a battle log and serves it as table rows. Show() compares a new log with
 * the copy, then either resets the model when they share no history, or announces the rows dropped
 * at the front and those cut or added at the end. Between those two announcements m_skipped hides
 * the front rows already reported gone, so rowCount() and data() agree with what the views were
 * told.
 */
#include "battle_log/battle_log_model.h"

#include "battle_log/log_export.h"

#include <QCoreApplication>

#include <algorithm>

void CBattleLogModel::Show(const BattleLog& log) {
    // Entries are numbered by the steps since the log began, so two logs that hold the same
    // entry at the same number share everything before it: their histories part after it.
    const std::uint64_t oldFirst = m_log.dropped();
    const std::uint64_t oldEnd = oldFirst + m_log.size();
    const std::uint64_t newFirst = log.dropped();
    const std::uint64_t newEnd = newFirst + log.size();
    // The last step number both logs can hold is commonEnd - 1. With old steps 0 to 9 and new
    // steps 2 to 11, commonEnd is 10, and m_log[9] is compared with log[7].
    const std::uint64_t commonEnd = std::min(oldEnd, newEnd);
    bool shared = false;
    if (newFirst < oldFirst || newFirst > commonEnd)
        shared = false;
    else if (newFirst == commonEnd) // no entry in common: only a log that began empty grew
        shared = newFirst == oldFirst && (m_log.empty() || log.empty());
    else
        shared = m_log[commonEnd - 1 - oldFirst] == log[commonEnd - 1 - newFirst];
    if (!shared) {
        beginResetModel();
        m_log = log;
        m_skipped = 0;
        endResetModel();
        return;
    }
    if (newFirst > oldFirst) {
        // The oldest the bound let go, while the old log still answers for the rest.
        beginRemoveRows({}, 0, static_cast<int>(newFirst - oldFirst) - 1);
        m_skipped = static_cast<std::size_t>(newFirst - oldFirst);
        endRemoveRows();
    }
    if (oldEnd > newEnd) {
        // Row numbers count from the new front, since the dropped rows are already gone.
        const int first = static_cast<int>(newEnd - newFirst);
        beginRemoveRows({}, first, first + static_cast<int>(oldEnd - newEnd) - 1);
        m_log = log;
        m_skipped = 0;
        endRemoveRows();
    } else if (newEnd > oldEnd) {
        // With the steps 0 to 9 and 2 to 11 from above, rows 0 and 1 have gone and 8 remain, so
        // rows 8 and 9 are inserted.
        const int first = static_cast<int>(oldEnd - newFirst);
        beginInsertRows({}, first, first + static_cast<int>(newEnd - oldEnd) - 1);
        m_log = log;
        m_skipped = 0;
        endInsertRows();
    }
    // Needed when both logs end at the same step: neither branch ran, and the copy must take the
    // new front together with m_skipped going back to 0.
    m_log = log;
    m_skipped = 0;
}

int CBattleLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_log.size() - m_skipped);
}

int CBattleLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CBattleLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const BattleLogEntry& entry = m_log[m_skipped + static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case kRound:
        return entry.round;
    case kTime:
        return QString::fromStdU16String(LogTime(entry.msecsSinceEpoch));
    case kSentence:
        return QString::fromStdU16String(entry.sentence);
    default:
        return {};
    }
}

QVariant CBattleLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case kRound:
        return QCoreApplication::translate("BattleLog", "Round");
    case kTime:
        return QCoreApplication::translate("BattleLog", "Time");
    case kSentence:
        return QCoreApplication::translate("BattleLog", "What happened");
    default:
        return {};
    }
}
