// The battle as a table for Qt's item views: one row a unit in initiative order, with its
// portrait and name, its initiative as base + d20 = result, its damage and maximum, whether it
// acts now, is next or is dead, its conditions, and whether the players see it.
//
// It reads the roster and changes nothing. Refresh follows a change of the battle as row by row
// changes: the rows of units that went are removed, those of units that came are inserted, moves
// in the order are a layout change, and only rows that read differently say their data changed.
// A row follows its unit by serial, which undo and redo keep, so a view's selection and current
// row stay on the same unit and the model never resets.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QStringList>

#include <cstdint>
#include <vector>

class CUnit;

class CBattleListModel : public QAbstractTableModel {
public:
    enum Column { kName, kInitiative, kDamage, kState, kConditions, kShown, kColumnCount };
    // The unit's serial (CUnit::m_nSerial), for finding a unit again after a change.
    static constexpr int kSerialRole = Qt::UserRole;
    // The unit's card slot.
    static constexpr int kSlotRole = Qt::UserRole + 1;
    // Whether the row's unit has the turn.
    static constexpr int kCurrentRole = Qt::UserRole + 2;
    static constexpr int kPortraitSize = 32;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void Refresh();
    // The unit of a row as the roster holds it now; null for a row beyond the roster.
    CUnit* UnitAt(int row) const;
    // The row of the unit with that serial, -1 when no unit has it.
    int RowOfSerial(std::uint64_t serial) const;

private:
    // Everything a view shows of a row, to tell a row that changed from one that did not.
    struct RowLook {
        QStringList texts;
        bool current = false;
        bool dead = false;
        qint64 picture = 0;
        bool operator==(const RowLook& other) const = default;
    };
    RowLook LookOf(int row) const;
    QPixmap Thumbnail(const CUnit& unit) const;

    std::vector<std::uint64_t> m_rows; // serials in initiative order, as last shown
    std::vector<RowLook> m_looks;      // each row as last shown
    // By the picture they show; a battle holds a few dozen, and pictures that went are forgotten
    // once there are many more.
    mutable QHash<qint64, QPixmap> m_thumbnails;
};
