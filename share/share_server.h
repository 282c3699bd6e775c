// The players' view served to the browsers of the table's network: a page and its live pushes,
// from a worker thread that owns the HTTP server, every connection and every encoding, so the
// window's thread only hands over what the players may see, once per change.
//
// Nothing listens until Start, and Stop closes every connection at once: the address then gives
// nothing. Every address holds a token of 128 random bits, new at each start; any other path gets
// 404 and nothing of the battle. Nothing a browser sends changes anything, no file is served from
// disk, and connections, requests and clients that do not read are held to limits, so one
// misbehaving browser cannot stop the others or the program.
#pragma once

#include "player_view/shown_battle.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

class QThread;
class CShareWorker;

// The page's texts in the game master's language, translated by the window's thread.
struct SharePageTexts {
    QString language; // "de"; the page's lang attribute
    QString title;
    QString round;   // "Round %1"
    QString turn;    // "%1's turn", for the live region
    QString next;    // "Next"
    QString dead;    // "Dead"
    QString waiting; // before anyone has had the turn
    QString lost;    // while the connection is lost
};

struct ShareLimits {
    int connections = 128;        // open at once, page loads and live pushes together
    int perAddress = 24;          // from one address
    int requestBytes = 16384;     // the most a request line and its headers may hold
    int idleMs = 20000;           // how long a connection that is not a live push may stay open
    qint64 unsentBytes = 4 << 20; // pushed but not yet taken by a browser that stopped reading
};

class CShareServer : public QObject {
    Q_OBJECT

public:
    explicit CShareServer(QObject* parent = nullptr);
    ~CShareServer() override;

    // Listens on that address: on `port`, else on any free port when `fallBack`. Returns why it
    // could not, or an empty text once it listens.
    QString Start(const QHostAddress& address, quint16 port, bool fallBack,
                  const SharePageTexts& texts, const ShareLimits& limits = {});
    void Stop();
    bool IsSharing() const { return m_thread != nullptr; }

    // "http://192.168.1.20:8765/TOKEN/"; empty while not sharing.
    QString Url() const;
    quint16 Port() const { return m_port; }
    QHostAddress Address() const { return m_address; }

    // What the players see now; the browsers hear it in the order given.
    void Publish(std::shared_ptr<const ShownBattle> shown);

    // Browsers following the battle live.
    int Watchers() const { return m_watchers; }

signals:
    void watchersChanged(int watchers);

private:
    QThread* m_thread = nullptr;
    CShareWorker* m_worker = nullptr;
    QHostAddress m_address;
    quint16 m_port = 0;
    QString m_token;
    int m_watchers = 0;
    std::shared_ptr<const ShownBattle> m_last;
};
