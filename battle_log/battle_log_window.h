// The battle's log as a window of its own: every step since the log began, with its round, its
// clock time and the sentence a screen reader heard for it, newest last. It follows the battle:
// a step adds its row, undo takes the undone rows out and redo brings them back, as the log is
// kept with every battle of the history. Export writes it as plain text or Markdown.
//
// A table for the keyboard and screen readers: the rows are read with their column names, End
// reaches the newest row, Escape closes the window.
#pragma once

#include "battle_log/battle_log_model.h"

#include <QMetaObject>
#include <QWidget>

class CBattle;
class CCommands;
class QPushButton;
class QTableView;

class CBattleLogWindow : public QWidget {
public:
    // Shows `log` until the battle next changes; `commands`, when given, lends the window the
    // program's undo and redo keys, and must outlive it.
    CBattleLogWindow(QWidget* mainWindow, const CBattle& battle, const BattleLog& log,
                     CCommands* commands);
    ~CBattleLogWindow() override;

    // Shows the window beside `mainWindow`, or brings it to the front; `takeKeyboard` puts the
    // keyboard on the newest row.
    void ShowFor(QWidget* mainWindow, bool takeKeyboard);
    // Asks for a file and writes the log there; a failure is said in a message box.
    void Export();

    QTableView* Table() const { return m_pTable; }
    const CBattleLogModel& Model() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CBattleLogModel m_model;
    QTableView* m_pTable = nullptr;
    QPushButton* m_pExport = nullptr;
    QMetaObject::Connection m_followed;
};
