/*
 * Joins the battle, the share server and the Share window. A battle change is turned into the
 * players' view and handed to the server, whether sharing runs or not. The toggle picks an address
 * and port with the help of the settings, starts the server and then fills the window from what
 * the server reports. The window calls back to stop or to move to another address, and the
 * server's watcher count flows to the window.
 */
#include "share/share_link.h"

#include "battle/battle.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/wnd.h"
#include "player_view/shown_battle.h"
#include "roster/snapshot.h"
#include "share/share_address.h"
#include "share/share_server.h"
#include "share/share_window.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The port tried first, unless vornik.conf names another; a free one when it is taken.
constexpr quint16 kDefaultPort = 47810;

// The %1 marks go out unfilled, for the page's side to fill. The language code is itself a
// translated text, so a translation names its own language.
SharePageTexts PageTexts() {
    SharePageTexts texts;
    texts.language =
        QCoreApplication::translate("SharePage", "en", "the language of the page, as its code");
    texts.title = QCoreApplication::translate("SharePage", "Vornik - Player View");
    texts.round = QCoreApplication::translate("SharePage", "Round %1");
    texts.turn = QCoreApplication::translate("SharePage", "%1's turn");
    texts.next = QCoreApplication::translate("SharePage", "Next");
    texts.dead = QCoreApplication::translate("SharePage", "Dead");
    texts.waiting = QCoreApplication::translate("SharePage", "The battle has not begun.");
    texts.lost = QCoreApplication::translate("SharePage", "Connection lost. Trying again...");
    return texts;
}

// The address and port vornik.conf names, where it names them.
QHostAddress ChosenAddress(const QList<QHostAddress>& addresses, const CSettings& settings) {
    // Text that is no address gives a null address, which equals none of the IPv4 choices, so the
    // first one is taken. The list must not be empty.
    const QHostAddress wanted(QString::fromStdU16String(settings.GetString(u"Share/Address")));
    for (const QHostAddress& address : addresses) {
        if (address.isEqual(wanted))
            return address;
    }
    return addresses.first();
}

quint16 ChosenPort(const CSettings& settings) {
    bool number = false;
    const uint port = QString::fromStdU16String(settings.GetString(u"Share/Port")).toUInt(&number);
    // Zero and text that is no number give the default, and so does 70000, which toUInt reads but
    // a port cannot hold.
    return number && port > 0 && port <= 65535 ? static_cast<quint16>(port) : kDefaultPort;
}

} // namespace

struct CShareLink::Impl {
    CShareServer server;
    CShownBattle players;
    QPointer<CShareWindow> window;
    QMetaObject::Connection followed;
    QList<QHostAddress> addresses;

    // Also runs while nothing is shared: the server keeps the latest view and serves it from the
    // next start.
    void Publish(const BattleSnapshot& battle) {
        server.Publish(std::make_shared<const ShownBattle>(players.Follow(battle)));
    }

    // Starts on that address; says why it could not in a message box.
    bool Start(const QHostAddress& address, quint16 port) {
        const QString error = server.Start(address, port, /*fallBack=*/true, PageTexts());
        if (error.isEmpty())
            return true;
        MessageBoxReport(
            u"Vornik",
            QCoreApplication::translate(
                "ShareWindow",
                "Sharing the player view could not start: Vornik cannot listen on %1, port "
                "%2, or any other port there.\n\n%3")
                .arg(address.toString())
                .arg(port)
                .arg(error)
                .toStdU16String());
        return false;
    }

    // Needs a running server, since the URL is empty without one.
    void ShowWindow() {
        window->ShowSharing(server.Url(), addresses, server.Address());
        window->SetWatchers(server.Watchers());
        window->show();
        window->raise();
        window->activateWindow();
    }

    void Stop() {
        server.Stop();
        if (window)
            window->hide();
    }
};

CShareLink::CShareLink() : m_pImpl(std::make_unique<Impl>()) {
    QObject::connect(&m_pImpl->server, &CShareServer::watchersChanged, &m_pImpl->server,
                     [this](int watchers) {
                         if (m_pImpl->window)
                             m_pImpl->window->SetWatchers(watchers);
                     });
}

CShareLink::~CShareLink() {
    // The battle may outlive this handle, and its connection captures `this`. The server stops
    // while the window still exists, because stopping can emit a last count of 0 that goes to the
    // window.
    QObject::disconnect(m_pImpl->followed);
    m_pImpl->server.Stop();
    delete m_pImpl->window.data();
}

void CShareLink::Follow(const CBattle& battle) {
    // Dropped first, so that following a second battle does not leave the first one publishing
    // too.
    QObject::disconnect(m_pImpl->followed);
    m_pImpl->followed =
        QObject::connect(&battle, &CBattle::changed, &battle,
                         [this](const BattleChange& change) { m_pImpl->Publish(*change.after); });
}

void CShareLink::Show(const BattleSnapshot& battle) {
    m_pImpl->Publish(battle);
}

void CShareLink::Toggle(CWnd& owner) {
    Impl& impl = *m_pImpl;
    if (impl.server.IsSharing()) {
        impl.Stop();
        return;
    }
    QWidget* ownerWidget = owner.Widget();
    if (!ownerWidget)
        return;
    const CSettings settings;
    impl.addresses = ShareAddresses();
    if (!impl.Start(ChosenAddress(impl.addresses, settings), ChosenPort(settings)))
        return;
    // Made once and reused, since stopping and closing just hide it. The QPointer turns null if
    // the owner deletes the window, and the next start then makes a new one.
    if (!impl.window) {
        impl.window = new CShareWindow(ownerWidget);
        impl.window->SetStopHandler([this] { m_pImpl->Stop(); });
        impl.window->SetAddressHandler([this](const QHostAddress& address) {
            Impl& chosen = *m_pImpl;
            if (address.isEqual(chosen.server.Address()))
                return;
            // Read before stopping, which sets it to 0. The restart makes a new token, so the old
            // URL is dead and ShowWindow has to show the new one.
            const quint16 port = chosen.server.Port();
            chosen.server.Stop();
            if (chosen.Start(address, port))
                chosen.ShowWindow();
            else if (chosen.window)
                chosen.window->hide();
        });
    }
    impl.ShowWindow();
}

bool CShareLink::IsSharing() const {
    return m_pImpl->server.IsSharing();
}

CShareServer& CShareLink::Server() const {
    return m_pImpl->server;
}

CShareWindow* CShareLink::Window() const {
    return m_pImpl->window.data();
}
