// Builds a battle from arbitrary bytes with the program's own operations, saves it to bytes and
// reads it back. The reader must accept every battle the program can make, and give back every
// field and every kept pixel; any difference, like any crash, leak or undefined behaviour, is a
// finding.
#include "battle_file/battle_file.h"
#include "battle_file/battle_format.h"
#include "battle_file/fuzz/roster_moves.h"
#include "roster/roster.h"
#include "roster/snapshot.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxMoves = 200;
constexpr int kPortraits = 3;
constexpr int kLongestPortraitSide = 8;
constexpr int kLongestName = 24;

// Characters that JSON, UTF-8 or Qt treat apart from the rest, among them both byte order marks,
// both halves of a surrogate pair and a whole pair.
constexpr char16_t kAwkward[] = {u'\0',   u'"',   u'\\',  u'\n',  u'\x1f', u'\x7f',
                                 u'\xe9', 0xFEFF, 0xFFFE, 0xFFFF, 0xFFFD,  0xD800,
                                 0xDBFF,  0xDC00, 0xDFFF, 0xD83D, 0xDE08,  0x4E2D};

// `slot` is the card slot of the unit that differs, or -1 for the battle as a whole.
[[noreturn]] void Fail(const char* fault, int slot = -1) {
    if (slot >= 0)
        std::fprintf(stderr, "The battle read back differs in %s of unit %d.\n", fault, slot + 1);
    else
        std::fprintf(stderr, "The battle read back differs in %s.\n", fault);
    std::abort();
}

std::u16string NameFrom(ByteSource& bytes) {
    std::u16string name;
    const int length = bytes.Below(kLongestName + 1);
    for (int i = 0; i < length; ++i) {
        const std::uint8_t choice = bytes.Byte();
        if (choice % 2 == 0)
            name.push_back(kAwkward[(choice / 2) % std::size(kAwkward)]);
        else
            name.push_back(bytes.Character());
    }
    return name;
}

// A kept copy made as a load makes one, from pixels of any value: straight alpha in,
// premultiplied alpha kept.
CImage PortraitFrom(ByteSource& bytes) {
    const int width = 1 + bytes.Below(kLongestPortraitSide);
    const int height = 1 + bytes.Below(kLongestPortraitSide);
    const bool alpha = bytes.Bit();
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = bytes.Byte();
            const int g = bytes.Byte();
            const int b = bytes.Byte();
            image.setPixel(x, y, qRgba(r, g, b, alpha ? bytes.Byte() : 255));
        }
    }
    return CImage::FromSourceImage(image, width * (1 + bytes.Below(4)),
                                   height * (1 + bytes.Below(4)));
}

// The name as the file keeps it: a lone half of a surrogate pair becomes U+FFFD.
std::u16string StoredName(const std::u16string& name) {
    std::u16string stored = name;
    const auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool pairedHigh = high(name[i]) && i + 1 < name.size() && low(name[i + 1]);
        const bool pairedLow = low(name[i]) && i > 0 && high(name[i - 1]);
        if ((high(name[i]) || low(name[i])) && !pairedHigh && !pairedLow)
            stored[i] = 0xFFFD;
    }
    return stored;
}

bool SamePixels(const CImage& a, const CImage& b) {
    const QImage x = a.SourceImage();
    const QImage y = b.SourceImage();
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           x.format() == y.format() && x == y;
}

// Each snapshot is taken apart into every one of its fields by name, so that a field added to
// it stops this from compiling until the field is compared here too.
void ExpectSameCondition(const ConditionSnapshot& saved, const ConditionSnapshot& read, int slot) {
    const auto& [name, roundsLeft, timing, timerSlot, secret, skipsThisTurn] = saved;
    if (std::u16string(read.name) != StoredName(name))
        Fail("a condition's name", slot);
    if (roundsLeft != read.roundsLeft || timing != read.timing || timerSlot != read.timerSlot ||
        skipsThisTurn != read.skipsThisTurn)
        Fail("a condition's duration", slot);
    if (secret != read.secret)
        Fail("a condition's secrecy", slot);
}

void ExpectSameUnit(const UnitSnapshot& saved, const UnitSnapshot& read, int slot) {
    const auto& [name, hasPicture, picture, damage, maxDamage, dead, baseIni, d20, ini, tieRank, pc,
                 hidden, group, conditions, serial] = saved;
    // Where the unit came from, not a part of the battle: a unit read from a file has none.
    (void)serial;
    if (read.name != StoredName(name))
        Fail("the name", slot);
    if (damage != read.damage || maxDamage != read.maxDamage || dead != read.dead)
        Fail("the damage, maximum or dead mark", slot);
    if (baseIni != read.baseIni || d20 != read.d20 || ini != read.ini || tieRank != read.tieRank)
        Fail("the initiative", slot);
    if (pc != read.pc)
        Fail("the player-character mark", slot);
    if (hidden != read.hidden)
        Fail("the hidden mark", slot);
    if (group != read.group)
        Fail("the group", slot);
    if (conditions.size() != read.conditions.size())
        Fail("the number of conditions", slot);
    for (std::size_t c = 0; c < conditions.size(); ++c)
        ExpectSameCondition(conditions[c], read.conditions[c], slot);
    if (hasPicture != read.hasPicture || (hasPicture && !SamePixels(picture, read.picture)))
        Fail("the portrait", slot);
}

void ExpectSameBattle(const BattleSnapshot& saved, const BattleSnapshot& read) {
    const auto& [units, initiativeOrder, current, round, groupByName, skipDead, log] = saved;
    if (read.units.size() != units.size())
        Fail("the number of units");
    for (std::size_t k = 0; k < units.size(); ++k) {
        const int i = static_cast<int>(k);
        ExpectSameUnit(units[k], read.units[k], i);
        // Units that shared one load share one picture again, and no others do.
        for (std::size_t j = 0; j < k; ++j) {
            if (!units[k].hasPicture || !units[j].hasPicture)
                continue;
            if (units[k].picture.SharesPixelsWith(units[j].picture) !=
                read.units[k].picture.SharesPixelsWith(read.units[j].picture))
                Fail("the sharing of the portrait", i);
        }
    }
    if (read.initiativeOrder != initiativeOrder)
        Fail("the initiative order");
    if (read.current != current)
        Fail("the current unit");
    if (read.round != round)
        Fail("the round");
    if (read.groupByName != groupByName)
        Fail("the option to group units of one name");
    if (read.skipDead != skipDead)
        Fail("the option to pass over the dead");
    // A snapshot's own comparison leaves the log out, so it is compared here entry by entry.
    if (!(read.log.entries == log.entries))
        Fail("the battle log");
}

// Builds the battle on the roster: the roster's operations, interleaved with renaming a unit and
// giving it a portrait or taking its portrait away, as the Properties dialog does.
void BuildBattle(ByteSource& bytes) {
    std::vector<CImage> portraits;
    for (int i = 0; i < kPortraits; ++i)
        portraits.push_back(PortraitFrom(bytes));
    for (int i = 0; i < kMaxMoves && !bytes.Empty(); ++i) {
        const int kind = bytes.Below(4);
        if (kind >= 2 || g_nUnits == 0) {
            if (const char* played = PlayRosterMove(bytes))
                CheckRoster(played);
            continue;
        }
        CUnit* u = g_bySlot[bytes.Below(g_nUnits)];
        if (kind == 0) {
            u->m_strName = NameFrom(bytes);
            continue;
        }
        const int portrait = bytes.Below(kPortraits + 1);
        if (portrait == kPortraits) {
            u->m_picture.Destroy();
            u->m_bHasPicture = 0;
        } else {
            u->m_picture = portraits[static_cast<std::size_t>(portrait)];
            u->m_bHasPicture = 1;
        }
    }
}

} // namespace

// The image classes warn about pictures they are given; those warnings would bury the fuzzer's
// own output. The portraits are encoded and decoded on several threads, through Qt's image
// plug-ins, which want the application object made first, as the program makes it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* const application = new QGuiApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource bytes(data, size, ByteSource::From::Start);
    SeedRandomFrom(bytes);
    BuildBattle(bytes);
    const BattleSnapshot saved = TakeSnapshot();
    ClearRoster();

    const std::optional<QByteArray> file = SerializeBattle(saved);
    if (!file) {
        std::fprintf(stderr, "The battle could not be saved.\n");
        std::abort();
    }
    const BattleFileRead read = ParseBattle(std::string_view(file->constData(), file->size()));
    if (!read.battle) {
        std::fprintf(stderr, "A battle the program made was refused: %s.\n",
                     QStringView(read.reason).toUtf8().constData());
        std::abort();
    }
    ExpectSameBattle(saved, *read.battle);
    return 0;
}
