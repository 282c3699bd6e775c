/*
 * Runs a worker in a thread of its own and reaches it through that thread's event loop. Start and
 * Stop block until the worker has done its part, while Publish queues the view and returns. The
 * thread pointer tells whether sharing runs. The last view outlives Stop, so the next Start can
 * hand it to the new worker at once.
 */
#include "share/share_server.h"

#include "share/share_worker.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

// 128 random bits from the system's generator, as 32 hexadecimal digits.
QString NewToken() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString token;
    // Padded to eight digits, so 0x1f gives 0000001f and the token's length stays 32.
    for (const quint32 word : words)
        token += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return token;
}

} // namespace

CShareServer::CShareServer(QObject* parent) : QObject(parent) {}

CShareServer::~CShareServer() {
    Stop();
}

QString CShareServer::Start(const QHostAddress& address, quint16 port, bool fallBack,
                            const SharePageTexts& texts, const ShareLimits& limits) {
    Stop();
    m_token = NewToken();
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("share"));
    thread->start();
    // The server's parts belong to the thread that makes them, so the worker is made in its own.
    auto* anchor = new QObject;
    anchor->moveToThread(thread);
    CShareWorker* worker = nullptr;
    QString error;
    quint16 listening = 0;
    const QString token = m_token;
    // Blocking keeps this frame alive while the lambda writes to its locals by reference.
    QMetaObject::invokeMethod(
        anchor,
        [&] {
            worker = new CShareWorker(token, texts, limits);
            error = worker->Listen(address, port, fallBack, listening);
            if (!error.isEmpty()) {
                delete worker;
                worker = nullptr;
            }
        },
        Qt::BlockingQueuedConnection);
    anchor->deleteLater();
    if (!worker) {
        thread->quit();
        thread->wait();
        delete thread;
        m_token.clear();
        return error;
    }
    // The ending thread still carries out deferred deletions after this signal, so the worker is
    // gone once wait() returns.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &CShareWorker::watchersChanged, this, [this](int watchers) {
        // A count queued before Stop can arrive after it, when no thread is left.
        if (!m_thread)
            return;
        m_watchers = watchers;
        emit watchersChanged(watchers);
    });
    m_thread = thread;
    m_worker = worker;
    m_address = address;
    m_port = listening;
    if (m_last)
        Publish(m_last);
    return {};
}

void CShareServer::Stop() {
    if (!m_thread)
        return;
    CShareWorker* worker = m_worker;
    // Closing needs the worker's event loop, so it comes before quit. Views queued earlier are
    // delivered first.
    const auto close = [worker] { worker->Close(); };
    QMetaObject::invokeMethod(worker, close, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_worker = nullptr;
    m_token.clear();
    m_port = 0;
    if (m_watchers != 0) {
        m_watchers = 0;
        emit watchersChanged(0);
    }
}

QString CShareServer::Url() const {
    if (!m_thread)
        return {};
    return QStringLiteral("http://%1:%2/%3/").arg(m_address.toString()).arg(m_port).arg(m_token);
}

void CShareServer::Publish(std::shared_ptr<const ShownBattle> shown) {
    m_last = shown;
    if (!m_worker)
        return;
    CShareWorker* worker = m_worker;
    // Posted calls keep their order, and the view is const, so both threads can hold it without a
    // copy.
    QMetaObject::invokeMethod(
        worker, [worker, shown = std::move(shown)] { worker->Publish(shown); },
        Qt::QueuedConnection);
}
