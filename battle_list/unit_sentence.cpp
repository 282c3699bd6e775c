/*
 * Turns a unit's stored fields into the texts of list columns and into spoken sentences. UnitName
 * and the column texts give names and figures as stored, while UnitSentence and TurnSentence put
 * unit names through SpokenName first. UnitSentence takes its state words from StateText, and both
 * StateText and TurnSentence ask g_pCurrent and UnitAfterCurrent() who acts, so their answers
 * change with the turn.
 */
#include "battle_list/unit_sentence.h"

#include "roster/roster.h"
#include "roster/spoken_name.h"

#include <QCoreApplication>
#include <QStringList>

QString UnitName(const CUnit& unit) {
    return QStringView(unit.m_strName.Text()).toString();
}

namespace {

// Copied by length, because a view that stops inside the name has no terminator at its end.
QString SaidName(const CUnit& unit) {
    const std::u16string_view name = SpokenName(unit.m_strName.Text());
    return QStringView(name.data(), static_cast<qsizetype>(name.size())).toString();
}

} // namespace

// The three numbers are printed as stored, not added up here: base 3, d20 14 and result 17 read "3
// + 14 = 17". Group 0 means no group and adds nothing.
QString InitiativeText(const CUnit& unit) {
    QString text =
        QStringLiteral("%1 + %2 = %3").arg(unit.m_nBaseIni).arg(unit.m_nD20).arg(unit.m_nIni);
    if (unit.m_nGroup != 0)
        text += QCoreApplication::translate("UnitSentence", ", group %1").arg(unit.m_nGroup);
    return text;
}

QString DamageText(const CUnit& unit) {
    return QStringLiteral("%1 / %2").arg(unit.m_nDamage).arg(unit.m_nMaxDamage);
}

// Units are compared by address, so `unit` must be the roster's own object: a copy would get
// neither "acting now" nor "next". A unit that is both current and next reads just "acting now".
QString StateText(const CUnit& unit) {
    QStringList parts;
    if (&unit == g_pCurrent)
        parts << QCoreApplication::translate("UnitSentence", "acting now");
    else if (&unit == UnitAfterCurrent())
        parts << QCoreApplication::translate("UnitSentence", "next");
    if (unit.m_bDead)
        parts << QCoreApplication::translate("UnitSentence", "dead");
    if (unit.m_bPC)
        parts << QCoreApplication::translate("UnitSentence", "player character");
    return parts.join(QStringLiteral(", "));
}

QString ConditionLabel(const Condition& condition) {
    QString label = QStringView(condition.name.Text()).toString();
    // At zero or less there is no count to show, and the name stands alone.
    if (condition.roundsLeft > 0)
        label += QStringLiteral(" %1").arg(condition.roundsLeft);
    return label;
}

QString ConditionsText(const CUnit& unit) {
    QStringList parts;
    for (const Condition& condition : unit.m_conditions)
        parts << ConditionLabel(condition) +
                     (condition.secret ? QCoreApplication::translate("UnitSentence", " (secret)")
                                       : QString());
    return parts.join(QStringLiteral(", "));
}

QString ShownText(const CUnit& unit) {
    return unit.m_bHidden ? QCoreApplication::translate("UnitSentence", "hidden")
                          : QCoreApplication::translate("UnitSentence", "shown");
}

// Each later piece is filled before it is appended, so a "%1" inside a name already in the
// sentence is left alone.
QString UnitSentence(const CUnit& unit) {
    // One arg() for all: a name may itself hold "%2".
    QString sentence =
        QCoreApplication::translate("UnitSentence", "%1, initiative %2, damage %3")
            .arg(SaidName(unit), QString::number(unit.m_nIni), QString::number(unit.m_nDamage));
    // A unit without a maximum cannot die of damage; "of 0" would only confuse.
    if (unit.m_nMaxDamage != 0)
        sentence += QCoreApplication::translate("UnitSentence", " of %1").arg(unit.m_nMaxDamage);
    const QString state = StateText(unit);
    if (!state.isEmpty())
        sentence += QStringLiteral(", ") + state;
    // A secret condition "Hexed" with 2 rounds left adds ", Hexed 2 rounds secret".
    for (const Condition& condition : unit.m_conditions) {
        sentence += QStringLiteral(", ") + QStringView(condition.name.Text()).toString();
        if (condition.roundsLeft > 0)
            sentence += QCoreApplication::translate("UnitSentence", " %n rounds", nullptr,
                                                    condition.roundsLeft);
        if (condition.secret)
            sentence += QCoreApplication::translate("UnitSentence", " secret");
    }
    if (unit.m_bHidden)
        sentence += QCoreApplication::translate("UnitSentence", ", hidden from the players");
    return sentence;
}

// The order of the tests guards the pointers: once the case of neither a current nor a next unit
// is gone, a null g_pCurrent means `next` is set, and after the third test g_pCurrent is set.
QString TurnSentence() {
    if (g_nUnits == 0)
        return QCoreApplication::translate("UnitSentence", "No units.");
    const CUnit* next = UnitAfterCurrent();
    // Passing over the dead, no unit may be left to act.
    if (!g_pCurrent && !next)
        return QCoreApplication::translate("UnitSentence", "No unit acts: every unit is dead.");
    if (!g_pCurrent)
        return QCoreApplication::translate("UnitSentence", "No unit acts yet; first: %1.")
            .arg(SaidName(*next));
    // A unit that follows itself is not named twice.
    if (!next || next == g_pCurrent)
        return QCoreApplication::translate("UnitSentence", "%1 acts now.")
            .arg(SaidName(*g_pCurrent));
    return QCoreApplication::translate("UnitSentence", "%1 acts now; next: %2.")
        .arg(SaidName(*g_pCurrent), SaidName(*next));
}
