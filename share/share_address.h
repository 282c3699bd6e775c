// The addresses the players' phones can reach the share server at: the IPv4 addresses of the
// network interfaces that are up and not loopback, private ranges first, or loopback alone when
// there is nothing else.
#pragma once

#include <QHostAddress>
#include <QList>

QList<QHostAddress> ShareAddresses();

// The same order for addresses given: private ranges first, then the others, each as given.
QList<QHostAddress> OrderedShareAddresses(const QList<QHostAddress>& addresses);
