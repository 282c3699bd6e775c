// Keys that run actions in one window, heard in its controls' own key handling rather than as
// window shortcuts.
//
// The toolkit matches window shortcuts before the key press reaches anything else, a screen
// reader included, and it takes a number-pad key for its plain twin. Here a key acts only once
// the press has reached a control of the window, after the screen reader has let it through; a
// number-pad key never acts, nor does any key while Insert or Caps Lock is held, the keys a screen
// reader takes as its own modifier. The actions keep their shortcuts, which menus show; none of
// them fires as a shortcut in the window.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;

class CWindowKeys : public QObject {
public:
    using Trigger = std::function<void(QAction*)>;

    // Owned by `window`. `trigger` runs a matched action; by default it triggers it.
    explicit CWindowKeys(QWidget* window, Trigger trigger = {});

    void Add(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject* object);
    QAction* Match(const QKeyEvent& event, bool exactly) const;

    QWidget* m_pWindow;
    Trigger m_trigger;
    std::vector<QAction*> m_actions;
};
