#include "roster/roster.h"

#include <algorithm>
#include <cstdint>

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

void ApplyDamageAmount(CUnit* u, std::int32_t amount) {
    if (amount > 0) {
        // Damage only rises, so the mark the clicks would leave is the one of the last.
        u->m_nDamage = SaturatingAdd(u->m_nDamage, amount);
        if (IsDeadByDamage(u->m_nDamage, u->m_nMaxDamage))
            u->m_bDead = 1;
    } else if (amount < 0 && u->m_nDamage != 0) {
        // Heals stop at no damage from above; damage below 0 keeps going down, as clicks do.
        const std::int64_t heal = -static_cast<std::int64_t>(amount);
        const std::int64_t damage = u->m_nDamage;
        const std::int64_t after = damage > 0 ? std::max<std::int64_t>(0, damage - heal)
                                              : std::max<std::int64_t>(INT32_MIN, damage - heal);
        u->m_nDamage = static_cast<std::int32_t>(after);
        if (u->m_nMaxDamage != 0 && !IsDeadByDamage(u->m_nDamage, u->m_nMaxDamage))
            u->m_bDead = 0;
    } else if (amount < 0 && u->m_nMaxDamage != 0 && !IsDeadByDamage(0, u->m_nMaxDamage)) {
        u->m_bDead = 0;
    }
}
