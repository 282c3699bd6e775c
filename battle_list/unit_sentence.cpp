#include "battle_list/unit_sentence.h"

#include "roster/roster.h"

#include <QStringList>

QString UnitName(const CUnit& unit) {
    return QStringView(unit.m_strName.Text()).toString();
}

QString InitiativeText(const CUnit& unit) {
    return QStringLiteral("%1 + %2 = %3").arg(unit.m_nBaseIni).arg(unit.m_nD20).arg(unit.m_nIni);
}

QString DamageText(const CUnit& unit) {
    return QStringLiteral("%1 / %2").arg(unit.m_nDamage).arg(unit.m_nMaxDamage);
}

QString StateText(const CUnit& unit) {
    QStringList parts;
    if (&unit == g_pCurrent)
        parts << QStringLiteral("acting now");
    else if (&unit == UnitAfterCurrent())
        parts << QStringLiteral("next");
    if (unit.m_bDead)
        parts << QStringLiteral("dead");
    return parts.join(QStringLiteral(", "));
}

QString UnitSentence(const CUnit& unit) {
    // One arg() for all: a name may itself hold "%2".
    QString sentence =
        QStringLiteral("%1, initiative %2, damage %3")
            .arg(UnitName(unit), QString::number(unit.m_nIni), QString::number(unit.m_nDamage));
    // A unit without a maximum cannot die of damage; "of 0" would only confuse.
    if (unit.m_nMaxDamage != 0)
        sentence += QStringLiteral(" of %1").arg(unit.m_nMaxDamage);
    const QString state = StateText(unit);
    if (!state.isEmpty())
        sentence += QStringLiteral(", ") + state;
    return sentence;
}

QString TurnSentence() {
    if (g_nUnits == 0)
        return QStringLiteral("No units.");
    const CUnit* next = UnitAfterCurrent();
    if (!g_pCurrent)
        return QStringLiteral("No unit acts yet; first: %1.").arg(UnitName(*next));
    if (next == g_pCurrent)
        return QStringLiteral("%1 acts now.").arg(UnitName(*g_pCurrent));
    return QStringLiteral("%1 acts now; next: %2.").arg(UnitName(*g_pCurrent), UnitName(*next));
}
