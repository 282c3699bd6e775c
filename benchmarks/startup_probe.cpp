// A probe for start-up measurements, compiled into the program it measures: once the program's
// first window has painted, it prints the monotonic clock in nanoseconds and the peak resident
// memory in kilobytes on one line, and ends the process at once.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_bSeen && event->type() == QEvent::Paint && qobject_cast<QWidget*>(watched)) {
            m_bSeen = true;
            // Reported once the painting that this event starts has been handed to the screen.
            QTimer::singleShot(0, [] { Report(); });
        }
        return false;
    }

private:
    static void Report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool m_bSeen = false;
};

// Runs as soon as the application object exists, before the program opens any window.
void Install() {
    qApp->installEventFilter(new FirstPaintProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
