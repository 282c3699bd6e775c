// The battle's log as rows of a table: the round, the clock time and what happened, oldest
// first. A new log is shown by the rows it adds and takes away, so the row the keyboard is on
// stays where it was through every step, undo and redo.
#pragma once

#include "roster/battle_log.h"

#include <QAbstractTableModel>

class CBattleLogModel : public QAbstractTableModel {
public:
    enum Column { kRound, kTime, kSentence, kColumns };

    using QAbstractTableModel::QAbstractTableModel;

    void Show(const BattleLog& log);
    const BattleLog& Log() const { return m_log; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    BattleLog m_log;
    // Rows of m_log already taken out while a new log is being shown.
    std::size_t m_skipped = 0;
};
