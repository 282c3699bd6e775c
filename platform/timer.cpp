/*
 * Runs a callback from a repeating timer that the application object owns.
 */
#include "platform/timer.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

void RunEvery(int ms, std::function<bool()> tick) {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tick = std::move(tick)] {
        if (!tick()) {
            timer->stop();
            // Deferred, because the lambda holding tick is still running here.
            timer->deleteLater();
        }
    });
    timer->start(ms);
}
