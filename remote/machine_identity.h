#pragma once
// The names and addresses this machine answers to, as the Host check and the self-signed certificate see them.
#include <QHostAddress>
#include <QList>
#include <QStringList>

namespace remote {

// Lower case, without duplicates: the host name, the same with ".local" (mDNS) and, where the system names
// one, with its DNS domain. "localhost" is not among them (the Host check always takes it).
QStringList MachineNames();
// Every address of every interface that is up, loopback included; IPv6 link-local ones left out (a
// certificate cannot name their zone, and a browser cannot open them by address anyway).
QList<QHostAddress> MachineAddresses();

}  // namespace remote
