/*
 * Gathers the addresses of running network interfaces, then sifts and orders them in a second step
 * that works on a plain list and asks nothing of the system. The result holds at least one
 * address, so a caller may take the first without checking.
 */
#include "share/share_address.h"

#include <QNetworkInterface>

#include <algorithm>

namespace {

bool IsPrivate(const QHostAddress& address) {
    static const std::pair<QHostAddress, int> ranges[] = {
        QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
        QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [&](const auto& range) { return address.isInSubnet(range); });
}

} // namespace

QList<QHostAddress> OrderedShareAddresses(const QList<QHostAddress>& addresses) {
    QList<QHostAddress> ordered;
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
            !ordered.contains(address))
            ordered.append(address);
    }
    // Stable, so the given order survives within both groups: public A, private B, private C
    // becomes B, C, A.
    std::stable_partition(ordered.begin(), ordered.end(), IsPrivate);
    if (ordered.isEmpty())
        ordered.append(QHostAddress(QHostAddress::LocalHost));
    return ordered;
}

QList<QHostAddress> ShareAddresses() {
    QList<QHostAddress> found;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // IPv6 addresses and repeats come along here; the ordering step drops them.
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            found.append(entry.ip());
    }
    return OrderedShareAddresses(found);
}
