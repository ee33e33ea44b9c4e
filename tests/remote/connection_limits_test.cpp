// Who may hold the server's connections, as bookkeeping alone: no sockets.
#include <gtest/gtest.h>

#include "remote/connection_limits.h"

using namespace remote;
using Admission = ConnectionLimits::Admission;

TEST(RemoteConnectionLimits, AddressesCountByMachineNotBySpelling) {
    struct Case {
        const char* address;
        const char* key;
    } cases[] = {
        {"192.168.1.7", "192.168.1.7"},
        {"::ffff:192.168.1.7", "192.168.1.7"},
        {"::1", "::1"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressKey(QHostAddress(QString::fromLatin1(c.address))), QString::fromLatin1(c.key)) << c.address;
    EXPECT_EQ(PeerText(QHostAddress(QStringLiteral("::ffff:10.0.0.2"))), u"10.0.0.2");
}

TEST(RemoteConnectionLimits, PerAddressThenGeneralThenReserveOnProbation) {
    ConnectionLimits limits({8, 3, 3});
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(limits.Admit(a).admission, Admission::Admitted);
    EXPECT_EQ(limits.Admit(a).admission, Admission::Refused) << "three per address";
    EXPECT_EQ(limits.Admit(b).admission, Admission::Admitted);
    const ConnectionLimits::Ticket fifth = limits.Admit(b);
    EXPECT_EQ(fifth.admission, Admission::Admitted);
    const ConnectionLimits::Ticket lent = limits.Admit(c);
    EXPECT_EQ(lent.admission, Admission::Probation) << "the general pool (8 - 3) is full";
    EXPECT_TRUE(limits.OnProbation(lent.id));
    EXPECT_FALSE(limits.OnProbation(fifth.id));
    limits.Prove(lent.id);
    EXPECT_FALSE(limits.OnProbation(lent.id));
    limits.Release(fifth.id);
    limits.Release(fifth.id);  // twice: no effect
    EXPECT_EQ(limits.open(), 5);
    EXPECT_EQ(limits.Admit(c).admission, Admission::Admitted) << "a general slot came free";
    EXPECT_EQ(limits.openFrom(c), 2);
}

// A full reserve makes room from the address that holds most of it, oldest first, never from a proven
// connection and never for a newcomer whose address holds as many.
TEST(RemoteConnectionLimits, AFullReserveEvictsFromTheBiggestCrowd) {
    ConnectionLimits limits({4, 3, 10});
    const QString crowd = QStringLiteral("crowd"), other = QStringLiteral("other"), holder = QStringLiteral("holder");
    limits.Admit(crowd);  // the general pool (one)
    const quint64 c1 = limits.Admit(crowd).id;
    const quint64 c2 = limits.Admit(crowd).id;
    const quint64 o1 = limits.Admit(other).id;
    ASSERT_TRUE(limits.OnProbation(c1) && limits.OnProbation(c2) && limits.OnProbation(o1));
    ConnectionLimits::Ticket t = limits.Admit(holder);
    EXPECT_EQ(t.admission, Admission::Probation);
    EXPECT_EQ(t.evict, c1) << "the oldest of the biggest crowd";
    EXPECT_FALSE(limits.OnProbation(c1));
    EXPECT_EQ(limits.open(), 4);
    limits.Prove(t.id);
    // Now crowd 1, other 1 on probation, holder proven: a second crowd newcomer may not evict its equal.
    EXPECT_EQ(limits.Admit(crowd).admission, Admission::Refused);
    EXPECT_EQ(limits.Admit(other).admission, Admission::Refused);
    t = limits.Admit(QStringLiteral("new"));
    EXPECT_EQ(t.admission, Admission::Probation);
    ASSERT_TRUE(t.evict);
    EXPECT_TRUE(*t.evict == c2 || *t.evict == o1);
    limits.Release(c2);
    limits.Release(o1);
    limits.Release(t.id);
    EXPECT_EQ(limits.open(), 2) << "the general one and the proven one";
}
