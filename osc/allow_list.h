#pragma once
// Which senders the OSC listener obeys. OSC carries no password, so the sender's address is the only
// credential: this computer (loopback) always, and beyond it only the addresses and ranges the user listed.
//
// Contract:
//  - Parse takes the text of [Osc] AllowFrom: entries separated by commas, each an IPv4 or IPv6 address
//    ("192.168.1.20", "fd00::7") or a CIDR range ("192.168.1.0/24", "fd00::/64"); blanks around entries and
//    empty entries are ignored. Any entry that is neither makes the whole list invalid (nothing with the
//    entry named), so a typo never silently opens or closes the door.
//  - An empty list allows loopback only. An IPv4 sender seen through an IPv6 socket (::ffff:a.b.c.d) is
//    matched as the IPv4 address it is.
#include <QHostAddress>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace osc {

class AllowList {
  public:
    AllowList() = default;
    static std::optional<AllowList> Parse(QStringView text, QString* badEntry = nullptr);

    bool Allows(const QHostAddress& sender) const;
    bool loopbackOnly() const { return ranges_.empty(); }

  private:
    std::vector<std::pair<QHostAddress, int>> ranges_;
};

// The address as the allow list and the log see it: an IPv4-mapped IPv6 address as plain IPv4, no scope.
QHostAddress Plain(const QHostAddress& address);

}  // namespace osc
