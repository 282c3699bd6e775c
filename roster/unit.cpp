/*
 * Makes and destroys units and keeps m_bHasPicture in step with m_picture, so that only a loaded
 * portrait is destroyed, on replacement or with the unit.
 */
#include "roster/unit.h"

#include <atomic>
#include <utility>

namespace {
// Starts at 1 because a serial of 0 asks the constructor for a new one.
std::atomic<std::uint64_t> g_nextSerial{1};
} // namespace

CUnit::CUnit() : CUnit(0) {}

CUnit::CUnit(std::uint64_t serial)
    : m_bHasPicture(0), m_nSlot(-1), m_nOrder(-1), m_nDamage(0), m_nMaxDamage(0), m_bDead(0),
      m_nBaseIni(0), m_nD20(0), m_nIni(0), m_nTieRank(0), m_bPC(0), m_bHidden(0), m_nGroup(0),
      m_nSerial(serial != 0 ? serial : g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

CUnit::~CUnit() {
    if (m_bHasPicture)
        m_picture.Destroy();
}

int CUnit::SetPicture(std::u16string path) {
    return SetPictureSharing(std::move(path), CImage());
}

int CUnit::SetPictureSharing(std::u16string path, const CImage& loaded) {
    if (m_bHasPicture) {
        m_picture.Destroy();
        m_bHasPicture = 0;
    }
    // A result of 0 means loaded; otherwise the flag stays 0.
    if (m_picture.LoadSharing(path, loaded) == 0)
        m_bHasPicture = 1;
    return m_bHasPicture;
}
