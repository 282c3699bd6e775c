// Works a modal dialog of the list as a user does: `open` opens it and returns once it closes;
// meanwhile `act` works it as soon as it shows, and whatever `act` leaves open is closed.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

template <class Dialog>
void WorkModalDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& act,
                     const char* what) {
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (acted || !dialog)
            return;
        acted = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start(5);
    open();
    EXPECT_TRUE(acted) << what << " opened";
}
