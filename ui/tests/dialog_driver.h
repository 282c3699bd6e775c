// Working the program's dialogs as a user does in the tests that drive the real main window:
// controls found by identifier, buttons pressed, text typed or pasted, and the modal Properties
// dialog run with a guard that never lets it hang the test program.
#pragma once

#include "platform/message.h"
#include "ui/resources.h"
#include "ui/vornik_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

// The application object registers its resources before it makes the main window.
struct ResourcesRegistered {
    ResourcesRegistered() { RegisterResources(); }
};

template <class T> T* Control(QWidget* dialog, int id) {
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (widget->property("controlId").toInt() == id)
            return qobject_cast<T*>(widget);
    }
    return nullptr;
}

// A window's caption as the desktop is given it, with the toolkit's "[*]" mark filled in.
inline QString ShownCaption(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (!handle) {
        ADD_FAILURE() << "the window was never shown";
        return {};
    }
    return handle->title();
}

inline void Press(QWidget* dialog, int id) {
    QTest::mouseClick(Control<QAbstractButton>(dialog, id), Qt::LeftButton);
}

// Replaces the field's text with keys typed one by one.
inline void Type(QWidget* dialog, int id, const QString& text) {
    QLineEdit* field = Control<QLineEdit>(dialog, id);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Replaces the field's text with a paste from the clipboard, through the paste key.
inline void Paste(QWidget* dialog, int id, const QString& text) {
    QApplication::clipboard()->setText(text);
    QLineEdit* field = Control<QLineEdit>(dialog, id);
    field->setFocus();
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Paste);
}

// Runs EditUnit on u while `act` works the open dialog as a user would and closes it; a dialog
// still open after the guard's time is reported and cancelled.
inline void RunPropertiesDialog(CVornikDlg& main, CUnit* u,
                                const std::function<void(QWidget* dialog)>& act,
                                int guardMilliseconds = 5000) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->windowTitle(), "Properties");
        act(dialog);
        acted = true;
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog was left open";
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            open->done(IDCANCEL);
    });
    guard.start(guardMilliseconds);
    main.EditUnit(u);
    EXPECT_TRUE(acted);
}
