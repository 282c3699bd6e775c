// The battle as every view sees it change: one signal, `changed`, after every step, undo and redo
// of the battle, and when the window first shows one. A view connects to it and needs nothing
// else of the main window: the change carries the battle before and after it, and what it ended.
//
// The roster stays the battle's one store; the main window emits once the roster holds the new
// battle, and the views connected hear it in the order they connected.
#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <vector>

struct BattleSnapshot;

struct BattleChange {
    // The battle as the views last heard of it; null the first time, when there is no change to
    // speak of.
    std::shared_ptr<const BattleSnapshot> before;
    // The battle the roster holds now.
    std::shared_ptr<const BattleSnapshot> after;
    // What this change ended ("Stunned on Goblin 2"), and the timed conditions of units it
    // removed, which count no longer; empty for an undo.
    std::vector<std::u16string> ended;
    std::vector<std::u16string> uncounted;
    // What the battle list's status line shows: what the battle's last step ended, which undo and
    // redo bring back with their step.
    std::vector<std::u16string> shownEnded;
    std::vector<std::u16string> shownUncounted;
};

class CBattle : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Tells every view connected.
    void Changed(const BattleChange& change);

signals:
    void changed(const BattleChange& change);
};
