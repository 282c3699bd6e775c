// One combatant of the battle: its name, portrait, initiative and damage.
//
// A plain record with public fields. The roster creates and destroys units; the board draws
// them and tests clicks on them (those members are defined in board/); nothing here draws.
#pragma once

#include "picture/image.h"
#include "roster/condition.h"
#include "roster/shared_text.h"

#include <cstdint>
#include <string>
#include <vector>

class CDC;

// The most a unit can hold, wherever it comes from: the Name box and Properties take no more,
// and battle files and recovery files holding more are refused. A name this long is far beyond
// any that a card or a row shows; what a view lays out of it, it lays out at every step, so the
// bound is also what keeps a step quick. Each undo step keeps a copy of every condition, so their
// number is bounded too.
constexpr int kMaxKeptNameLength = 40000;
constexpr int kMaxConditionsPerUnit = 50;

class CUnit {
public:
    CUnit();
    // The unit of a kept snapshot made again, with the serial it had; 0 gives a new one.
    explicit CUnit(std::uint64_t serial);
    ~CUnit();

    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;

    // Drops any portrait first, so a file that fails to load leaves the unit without one.
    int SetPicture(std::u16string path);
    // The same, but shares `loaded` instead of decoding the file again when `loaded` holds a load
    // of the file at path and that file has not changed since.
    int SetPictureSharing(std::u16string path, const CImage& loaded);

    // Board members, defined in board/.
    int PaintCard(int firstSlot);
    void DrawTurnFrame(CDC* pDC, int firstSlot);
    void EraseTurnFrame(CDC* pDC, int firstSlot);
    void RedrawDamageUp(int x, int y);
    void RedrawDamageDown(int x, int y);
    bool HitDamageBadge(int offsetX, int offsetY) const;
    bool HitRemoveBox(int offsetX, int offsetY) const;

    SharedText m_strName;
    int m_bHasPicture;
    CImage m_picture;
    int m_nSlot;
    int m_nOrder;
    int m_nDamage;
    int m_nMaxDamage;
    int m_bDead;
    int m_nBaseIni;
    int m_nD20;
    int m_nIni;
    int m_nTieRank;
    int m_bPC;
    int m_bHidden;                       // hidden from the players
    int m_nGroup;                        // the initiative group, 0 for none
    std::vector<Condition> m_conditions; // in the order they were given
    // Tells this unit from every other the program has made, for windows that follow one unit
    // through changes of the battle. A unit made again from a snapshot the roster took (undo,
    // redo) is the same unit and keeps it; one read from a file gets a new one.
    const std::uint64_t m_nSerial;
};
