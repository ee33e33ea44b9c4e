#include "sound/sentences.h"

#include <algorithm>
#include <cstdlib>

namespace sentences {
namespace {

QString Num(int n) {
    return QString::number(n);
}
QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// "<lead>T<s> sec", "<lead>T<m> minute" or "<lead>T<m> min T<ss> sec".
QString MinSec(const QString& lead, int m, int s) {
    if (m == 0)
        return lead + Num(s) + QStringLiteral(" sec");
    if (s == 0)
        return lead + Num(m) + QStringLiteral(" minute");
    return lead + Num(m) + QStringLiteral(" min T") + TwoDigits(s) + QStringLiteral(" sec");
}

const QString kRemain = QStringLiteral("Remain T");
const QString kOvertime = QStringLiteral("overtime T");
const QString kPassed = QStringLiteral("passed T");

}  // namespace

QString Announce(const TimingValues& t, bool remaining) {
    if (!t.running)
        return {};
    const int m = t.minutes, s = t.seconds, M = t.standardMinutes, S = t.standardSeconds;
    if (remaining) {
        if (t.mode == TimerMode::CountUp) {
            const int r = (M - m) * 60 + S - s;
            const int q = r / 60;  // truncates toward zero, so t has the sign of r
            const int rest = r - 60 * q;
            return MinSec(r < 0 ? kOvertime : kRemain, std::abs(q), std::abs(rest));
        }
        return MinSec(t.countingUp ? kOvertime : kRemain, m, s);
    }
    if (t.mode == TimerMode::CountDown) {
        if (t.countingUp)
            return MinSec(kOvertime, m, s);
        const int e = std::max(0, (M - m) * 60 + S - s + t.givenSeconds);
        return MinSec(kPassed, e / 60, e % 60);
    }
    if (t.givenSeconds != 0) {
        const int e = std::max(0, m * 60 + s + t.givenSeconds);
        return MinSec(kPassed, e / 60, e % 60);
    }
    return MinSec(kPassed, m, s);
}

QString Stop(const TimingValues& t, bool detail) {
    const bool overtimePhase = t.phase == phase::kOvertime;
    QString sentence = overtimePhase ? QString() : QStringLiteral("Stop ");
    if (detail && !overtimePhase) {
        const int m = t.minutes, s = t.seconds, M = t.standardMinutes, S = t.standardSeconds;
        if (t.mode != TimerMode::CountUp && !t.countingUp) {
            int um = M - m, us = S - s + t.givenSeconds;
            if (t.givenSeconds != 0) {  // the time really used: whole minutes may carry either way
                const int total = std::max(0, um * 60 + us);
                um = total / 60, us = total % 60;
            } else if (us < 0) {
                us += 60, um -= 1;
            }
            if (us == 0) {
                sentence += QStringLiteral("realused T") + Num(um) + QStringLiteral(" minute");
            } else {
                sentence += MinSec(QStringLiteral("realused T"), um, us);
            }
        } else if (t.mode != TimerMode::CountUp) {
            sentence += MinSec(QStringLiteral("Overtime T"), m, s);
        } else if (m * 60 + s > M * 60 + S && M * 60 + S != 0) {
            int om = m - M, os = s - S;
            if (os < 0)
                os += 60, om -= 1;
            if (os == 0) {
                sentence += kOvertime + Num(om) + QStringLiteral(" minute");
            } else {
                sentence += MinSec(kOvertime, om, os);
            }
        } else {
            const int used = std::max(0, m * 60 + s + t.givenSeconds);
            sentence += MinSec(QStringLiteral("realused T"), used / 60, used % 60);
        }
    }
    // The detail has no trailing blank; the brand word is set off by one.
    if (!sentence.isEmpty() && !sentence.endsWith(u' '))
        sentence += u' ';
    return sentence + QStringLiteral("quenby");
}

QString FinalSecond(const TimingValues& t) {
    switch (t.mode) {
        case TimerMode::CountUp:
            return QStringLiteral("T") + Num((t.standardMinutes - t.minutes) * 60 + t.standardSeconds - t.seconds);
        case TimerMode::CountDown:
            return QStringLiteral("T") + Num(t.seconds);
        case TimerMode::SystemTime:
            return {};
    }
    return {};
}

QStringList Sample(int k, bool elapsed) {
    const QString p = elapsed ? QStringLiteral("Passed ") : QStringLiteral("Remain ");
    switch (k) {
        case 0:
            return {QStringLiteral("Start")};
        case 1:
            return {p + QStringLiteral("T4 minute")};
        case 2:
            return {p + QStringLiteral("T3 minute")};
        case 3:
            return {p + QStringLiteral("T2 minute")};
        case 4:
            return {p + QStringLiteral("T1 minute")};
        case 5:
            return {QStringLiteral("Stop")};
        case 6:
            return {QStringLiteral("T5"), QStringLiteral("T4"), QStringLiteral("T3"),
                    QStringLiteral("T2"), QStringLiteral("T1"), QStringLiteral("Timeisup")};
        case 7:
            return {QStringLiteral("Overtime T10 sec")};
        case 8:
            return {QStringLiteral("Pause")};
        case 9:
            return {QStringLiteral("Continue")};
        default:
            return {};
    }
}

QStringList Tokens(const QString& sentence) {
    return sentence.split(u' ', Qt::SkipEmptyParts);
}

}  // namespace sentences
