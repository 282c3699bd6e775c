#include "roster/roster.h"

bool IsDeadByDamage(int damage, int maxDamage) {
    return maxDamage != 0 && damage >= maxDamage;
}

// Each click applies only the half of the dead rule that its direction can change, so together
// with Properties, which applies the whole rule, the mark always equals IsDeadByDamage.
void DamageByOne(CUnit* u) {
    u->m_nDamage = SaturatingAdd(u->m_nDamage, 1);
    if (IsDeadByDamage(u->m_nDamage, u->m_nMaxDamage))
        u->m_bDead = 1;
}

void HealByOne(CUnit* u) {
    if (u->m_nDamage != 0)
        u->m_nDamage = SaturatingSubtract(u->m_nDamage, 1);
    if (u->m_nMaxDamage != 0 && !IsDeadByDamage(u->m_nDamage, u->m_nMaxDamage))
        u->m_bDead = 0;
}
