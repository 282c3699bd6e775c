// The toolkit window of a CDialog; only platform/ sees it.
//
// Services:
//   - DialogWindow: forwards the window's input, size changes, closing and painting to its
//     CDialog as messages, keeps the dialog's own retained pixels, owns the window menu, and
//     undoes resizes of a dialog that has no sizing border. Once told to take drops, it asks the
//     dialog about every drag of local files over it and hands it the drops it takes.
#pragma once

#include "platform/key_message.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/retained_pixels.h"

#include <QDialog>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDialog;
class QDropEvent;

class DialogWindow : public QDialog, public HasRetainedPixels {
public:
    DialogWindow(CDialog* owner, QWidget* parent, Qt::WindowFlags flags, QSize clientSize,
                 bool keepSize);

    RetainedPixels& Retained() override { return m_retained; }
    CMenu* SystemMenu() const { return m_pSystemMenu.get(); }
    void CreateSystemMenu(bool canMaximize);
    void PopupSystemMenu();
    void WatchKeys(QWidget* control);

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void DispatchButton(const QMouseEvent& event);
    // A window that keeps its size goes back to it whenever it is neither maximised nor minimised.
    void KeepClientSize();
    void DispatchSize();
    std::optional<std::vector<std::u16string>> OfferedFiles(const QDropEvent& event) const;
    std::optional<Message> TakenDrop(const QDropEvent& event);

    CDialog* m_pOwner;
    RetainedPixels m_retained;
    std::unique_ptr<CMenu> m_pSystemMenu;
    QSize m_clientSize;
    bool m_bKeepSize;
    bool m_bWasMinimized = false;
    quint64 m_lastPressTimestamp = 0;
    bool m_bHasLastPress = false;
};
