// The players' own rolls at New Battle: one box for each player character, in card order, for the
// total its player reports. Enter goes on to the next box and, in the last, starts the battle; a
// box left empty lets Vornik roll for that unit as New Battle rolls any unit; Escape starts
// nothing. A total must be one Properties could show as the unit's Result: a whole number from
// the unit's base (the d20 cannot be negative) to the largest Vornik counts.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class CPlayerRollsBox : public QDialog {
public:
    struct Player {
        QString name;
        int base = 0;
    };

    CPlayerRollsBox(QWidget* parent, const std::vector<Player>& players);

    int Count() const { return static_cast<int>(m_boxes.size()); }
    QLineEdit* Box(int i) const { return m_boxes[static_cast<std::size_t>(i)]; }
    QPushButton* StartButton() const { return m_pStart; }
    // What was refused last, empty while nothing is.
    QLabel* RefusalLine() const { return m_pRefusal; }
    // Each box's total, none where it is empty. Every box holds a total it takes once accepted.
    std::vector<std::optional<int>> Totals() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Says why the box's text is refused and keeps the keyboard there; true when it is taken.
    bool Check(int i);
    void Start();

    std::vector<Player> m_players;
    std::vector<QLineEdit*> m_boxes;
    QPushButton* m_pStart = nullptr;
    QLabel* m_pRefusal = nullptr;
};
