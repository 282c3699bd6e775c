/*
 * Saves battles, opens them again and checks that what comes back is the same, down to portraits
 * and conditions. Most tests begin with a sample battle, change it in memory and send it through
 * WriteBattleFile and ReadBattleFile in a temporary folder; others change the JSON and hand it to
 * ParseBattle. Further tests cover saves that fail, the seeds for the fuzzer, and the stamps that
 * tell whether a file has changed since it was saved or opened. The last ones let two processes
 * save at the same instant and block the lock file beside the battle.
 */
#include "battle_file/battle_file.h"

#include "battle_file/tests/battle_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

std::u16string PathIn(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(QLatin1String(name)).toStdU16String();
}

// Reads the file without the battle reader, so that two files can be compared byte by byte. A file
// that cannot be opened gives no bytes.
QByteArray ReadBytes(const std::u16string& path) {
    QFile file(QString::fromStdU16String(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// gtest's ASSERT macros return without a value and cannot be used in a function that returns one.
// These checks are therefore EXPECT, and a failed read gives an empty battle, which the caller's
// own check of the unit count then catches. The text after a check is built only when the check
// fails, so `failure` is dereferenced only when it holds a reason.
BattleSnapshot SaveAndOpen(const BattleSnapshot& battle, const QTemporaryDir& dir) {
    const std::u16string path = PathIn(dir, "battle.vornik");
    const std::optional<std::u16string> failure = WriteBattleFile(path, battle);
    EXPECT_FALSE(failure.has_value()) << QString::fromStdU16String(*failure).toStdString();
    BattleFileRead read = ReadBattleFile(path);
    EXPECT_TRUE(read.battle.has_value()) << QString::fromStdU16String(read.reason).toStdString();
    return read.battle.value_or(BattleSnapshot{});
}

// Two portraits draw alike when they have the same file size and the same kept pixels in the
// same format, since every draw starts from the kept copy.
void ExpectSamePortrait(const CImage& a, const CImage& b, const char* what) {
    EXPECT_EQ(a.GetWidth(), b.GetWidth()) << what;
    EXPECT_EQ(a.GetHeight(), b.GetHeight()) << what;
    // Checked apart from the pixels, so that a failure tells a changed format from changed
    // colours.
    EXPECT_EQ(a.SourceImage().format(), b.SourceImage().format()) << what;
    EXPECT_TRUE(a.SourceImage() == b.SourceImage()) << what;
}

// The sample with more copies of the orc, which act just ahead of it so that the battle stays
// sorted by initiative: two distinct portraits, one on twelve units, one with alpha.
BattleSnapshot SampleWithCopies() {
    // Ten copies are added, which makes fourteen units. The new slot goes to position 1 of the
    // order each time: {2, 0, 1, 3} becomes {2, 4, 0, 1, 3}, then {2, 5, 4, 0, 1, 3}. The copies
    // thus stand between the unit with the highest initiative and the orc they equal. Existing
    // slots do not move, so `current` still names the same unit.
    BattleSnapshot battle = SampleBattle();
    for (int i = 0; i < 10; ++i) {
        battle.units.push_back(battle.units[0]);
        battle.initiativeOrder.insert(battle.initiativeOrder.begin() + 1,
                                      static_cast<int>(battle.units.size()) - 1);
    }
    return battle;
}

TEST(BattleFile, ABattleComesBackWithEveryFieldAndItsPortraitsPixelForPixel) {
    QTemporaryDir dir;
    const BattleSnapshot saved = SampleBattle();
    const BattleSnapshot opened = SaveAndOpen(saved, dir);

    // Must be an ASSERT, since the loop indexes both lists with the same number.
    ASSERT_EQ(opened.units.size(), saved.units.size());
    for (std::size_t i = 0; i < saved.units.size(); ++i) {
        const UnitSnapshot& a = saved.units[i];
        const UnitSnapshot& b = opened.units[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.hasPicture, a.hasPicture);
        EXPECT_EQ(b.damage, a.damage);
        EXPECT_EQ(b.maxDamage, a.maxDamage);
        EXPECT_EQ(b.dead, a.dead);
        EXPECT_EQ(b.baseIni, a.baseIni);
        EXPECT_EQ(b.d20, a.d20);
        EXPECT_EQ(b.ini, a.ini);
        EXPECT_EQ(b.tieRank, a.tieRank);
        EXPECT_EQ(b.pc, a.pc);
        ExpectSamePortrait(a.picture, b.picture, "portrait");
    }
    EXPECT_EQ(opened.initiativeOrder, saved.initiativeOrder);
    EXPECT_EQ(opened.current, saved.current);
    // Sharing has to survive the file too. The first two units use one picture and must do so
    // again, the third has its own and the fourth has none.
    EXPECT_TRUE(opened.units[0].picture.SharesPixelsWith(opened.units[1].picture));
    EXPECT_FALSE(opened.units[0].picture.SharesPixelsWith(opened.units[2].picture));
    EXPECT_TRUE(opened.units[3].picture.IsNull());
}

// Thirteen of the fourteen units have a portrait, yet the file lists two. Units refer to the list
// by index, so copies of a unit add no picture data.
TEST(BattleFile, APortraitSharedByUnitsIsStoredOnce) {
    const QJsonObject root = QJsonDocument::fromJson(*SerializeBattle(SampleWithCopies())).object();
    EXPECT_EQ(root.value("portraits").toArray().size(), 2);
}

// Encoding a PNG is the costly part of a save, so its result is kept with the picture. The test
// counts encodings across repeated saves, a save under another name and a save of an opened
// battle.
TEST(BattleFile, SavesEncodeEachPortraitOnceAndAnOpenedBattleNone) {
    QTemporaryDir dir;
    const BattleSnapshot battle = SampleWithCopies();
    const std::u16string saved = PathIn(dir, "saved.vornik");
    const std::u16string savedAs = PathIn(dir, "saved as.vornik");
    // The counter runs on through the whole program, so only the difference between two readings
    // says anything.
    const long long before = CImage::PngEncodeCount();
    // Covers a first save, a repeat, another name and a return to the first name. Four saves that
    // each encoded both portraits would count 8 instead of 2.
    for (const std::u16string& path : {saved, saved, savedAs, saved})
        ASSERT_FALSE(WriteBattleFile(path, battle).has_value());
    EXPECT_EQ(CImage::PngEncodeCount() - before, 2) << "one encoding per distinct portrait";
    EXPECT_EQ(ReadBytes(savedAs), ReadBytes(saved));

    const BattleFileRead opened = ReadBattleFile(saved);
    ASSERT_TRUE(opened.battle.has_value());
    const std::u16string resaved = PathIn(dir, "resaved.vornik");
    // Read again after the opening, so that only the save that follows is measured.
    const long long beforeResave = CImage::PngEncodeCount();
    ASSERT_FALSE(WriteBattleFile(resaved, *opened.battle).has_value());
    EXPECT_EQ(CImage::PngEncodeCount(), beforeResave) << "an opened battle keeps the file's PNGs";
    EXPECT_EQ(ReadBytes(resaved), ReadBytes(saved));
}

// The second save of the same battle works from kept encodings. Its bytes must equal those of a
// save that had to encode, or the file would depend on what was saved before it.
TEST(BattleFile, AKeptEncodingWritesTheFileThatAFreshOneWrites) {
    QTemporaryDir dir;
    const BattleSnapshot battle = SampleWithCopies();
    const std::u16string kept = PathIn(dir, "kept.vornik");
    ASSERT_FALSE(WriteBattleFile(kept, battle).has_value());
    ASSERT_FALSE(WriteBattleFile(kept, battle).has_value());
    // The same battle made again holds new pictures of the same pixels, which no save encoded.
    const std::u16string fresh = PathIn(dir, "fresh.vornik");
    ASSERT_FALSE(WriteBattleFile(fresh, SampleWithCopies()).has_value());
    EXPECT_EQ(ReadBytes(kept), ReadBytes(fresh));

    const BattleFileRead opened = ReadBattleFile(kept);
    ASSERT_TRUE(opened.battle.has_value());
    ASSERT_EQ(opened.battle->units.size(), battle.units.size());
    for (std::size_t i = 0; i < battle.units.size(); ++i)
        ExpectSamePortrait(battle.units[i].picture, opened.battle->units[i].picture, "portrait");
}

TEST(BattleFile, EveryPremultipliedPixelSurvives) {
    // Every coverage with every colour level it allows: a straight-alpha file must give back
    // exactly the premultiplied pixels the program keeps.
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // Each row is one coverage and each column one colour level. In premultiplied pixels no colour
    // may exceed the coverage, so every channel is capped by it. With a = 100 and c = 200, red is
    // min(200, 100) = 100, green min(55, 100) = 55 and blue min(100, 100) = 100.
    for (int a = 0; a < 256; ++a) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(a));
        for (int c = 0; c < 256; ++c)
            line[c] = qRgba(std::min(c, a), std::min(255 - c, a), std::min(c / 2, a), a);
    }
    BattleSnapshot battle;
    UnitSnapshot unit = MakeUnit(u"Glass", 1, 0);
    unit.hasPicture = true;
    unit.picture = CImage::FromSourceImage(image, 256, 256);
    battle.units = {unit};
    battle.initiativeOrder = {0};
    QTemporaryDir dir;
    const BattleSnapshot opened = SaveAndOpen(battle, dir);
    ASSERT_EQ(opened.units.size(), 1u);
    ExpectSamePortrait(unit.picture, opened.units[0].picture, "every premultiplied pixel");
}

// Names are UTF-16 in memory and UTF-8 in the file. The cases are characters that such a
// conversion easily drops or changes: nul, byte order marks, noncharacters and surrogates without
// a partner.
TEST(BattleFile, NamesKeepEveryCharacterThatUtf8CanHold) {
    struct Case {
        const char* what;
        std::u16string name;
        std::u16string opened;
    };
    const Case cases[] = {
        {"an empty name", u"", u""},
        {"a character beyond the basic plane", u"Imp \U0001F608", u"Imp \U0001F608"},
        {"quotes, backslashes and control characters", u"\"a\\b\"\n\t\u0001",
         u"\"a\\b\"\n\t\u0001"},
        {"a nul character inside", std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},
        {"a nul character first", std::u16string(u"\0a", 2), std::u16string(u"\0a", 2)},
        {"a byte order mark first", u"\uFEFFOrc", u"\uFEFFOrc"},
        {"a byte order mark alone", u"\uFEFF", u"\uFEFF"},
        {"byte order marks inside and last", u"O\uFEFF\uFEFFrc\uFEFF", u"O\uFEFF\uFEFFrc\uFEFF"},
        {"a swapped byte order mark first, which swaps nothing", u"\uFFFEOrc\U0001F608",
         u"\uFFFEOrc\U0001F608"},
        {"noncharacters", u"x\uFFFF\U0010FFFF", u"x\uFFFF\U0010FFFF"},
        {"a lone high surrogate becomes the replacement character", u"x\xD800y", u"x\xFFFDy"},
        {"a lone low surrogate becomes the replacement character", u"\xDC00", u"\xFFFD"},
        {"a lone high surrogate before a pair", u"\xD800\U0001F608", u"\xFFFD\U0001F608"},
        {"a pair before a lone low surrogate", u"\U0001F608\xDC00", u"\U0001F608\xFFFD"},
        {"a thousand characters", std::u16string(1000, u'w'), std::u16string(1000, u'w')},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // A battle of one unit for each name, so a failure points at a single name. The order must
        // list that unit, or the battle would be refused.
        BattleSnapshot battle;
        battle.units = {MakeUnit(c.name, 0, 0)};
        battle.initiativeOrder = {0};
        const BattleSnapshot opened = SaveAndOpen(battle, dir);
        ASSERT_EQ(opened.units.size(), 1u) << c.what;
        EXPECT_EQ(opened.units[0].name, c.opened) << c.what;
    }
}

TEST(BattleFile, AnEmptyBattleComesBackEmpty) {
    QTemporaryDir dir;
    const BattleSnapshot opened = SaveAndOpen(BattleSnapshot{}, dir);
    EXPECT_TRUE(opened.units.empty());
    EXPECT_EQ(opened.current, BattleSnapshot::kNoCurrent);
}

TEST(BattleFile, ASaveThatCannotBeMadeSaysWhy) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("nowhere");
    QDir(dir.path()).mkdir("folder");
    struct Case {
        const char* what;
        std::u16string path;
        std::u16string reason;
    };
    // A vector and not an array, because the last case is added only for users other than root.
    std::vector<Case> cases = {
        {"a folder that does not exist", (missingFolder + "/b.vornik").toStdU16String(),
         (QStringLiteral("the folder \"") + missingFolder + "\" does not exist").toStdU16String()},
        {"a folder in place of the file", PathIn(dir, "folder"), u"it is a folder, not a file"},
        {"a device in place of the file", u"/dev/null", u"it is not a regular file"},
    };
    // Root may write into the folder whatever its permission bits say, so the save would succeed
    // and the case would fail.
    if (::geteuid() != 0) {
        const QString locked = dir.filePath("locked");
        QDir(dir.path()).mkdir("locked");
        // The folder can be entered and listed, but no file can be created in it. That separates a
        // missing permission from a missing folder.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        cases.push_back({"a folder without write permission",
                         (locked + "/b.vornik").toStdU16String(),
                         u"permission to write there was denied"});
    }
    for (const Case& c : cases) {
        const std::optional<std::u16string> failure = WriteBattleFile(c.path, SampleBattle());
        ASSERT_TRUE(failure.has_value()) << c.what;
        EXPECT_EQ(*failure, c.reason) << c.what;
    }
}

// A save that breaks off part way must leave the old file whole and remove whatever it had begun
// to write.
TEST(BattleFile, AFailedSaveLeavesTheFileThatWasThereAndNoLeftovers) {
    QTemporaryDir dir;
    const std::u16string path = PathIn(dir, "battle.vornik");
    BattleSnapshot small;
    small.units = {MakeUnit(u"Orc", 3, 0)};
    small.initiativeOrder = {0};
    ASSERT_FALSE(WriteBattleFile(path, small).has_value());
    const QByteArray before = ReadBytes(path);

    // A file-size limit fails the write part way, as a full disk does, even for root.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process when a write passes the limit. Once it is ignored, the
    // write returns an error, which is what the save has to deal with.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without special rights. The sample must need more than 4096 bytes for the save to fail.
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The limit and the signal handler are put back before anything is checked. A failed ASSERT
    // leaves the test at once and would otherwise pass the limit on to the tests after it.
    const std::optional<std::u16string> failure = WriteBattleFile(path, SampleBattle());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->empty());
    EXPECT_EQ(ReadBytes(path), before);
    // Hidden files are listed as well, because a leftover temporary or lock file may have a name
    // that begins with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"battle.vornik"});
}

TEST(BattleFile, TextsForTheWindow) {
    struct Case {
        const char* what;
        std::u16string got;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a name without extension gets one", WithBattleExtension(u"/home/gm/goblins"),
         u"/home/gm/goblins.vornik"},
        {"a name with an extension keeps it", WithBattleExtension(u"/home/gm/goblins.json"),
         u"/home/gm/goblins.json"},
        {"a dot in a folder is no extension", WithBattleExtension(u"/home/g.m/goblins"),
         u"/home/g.m/goblins.vornik"},
        {"a hidden file's dot is no extension", WithBattleExtension(u"/home/gm/.goblins"),
         u"/home/gm/.goblins.vornik"},
        {"the file name drops its folder", BattleFileName(u"/home/gm/goblins.vornik"),
         u"goblins.vornik"},
        {"the open message", OpenFailureMessage(u"/a/b.vornik", u"it is larger than 64 MB"),
         u"Cannot open \"b.vornik\": it is larger than 64 MB."},
        {"the save message", SaveFailureMessage(u"/a/b.vornik", u"the disk is full"),
         u"Cannot save \"b.vornik\": the disk is full."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

// The fuzzer reads no more of an input than this (-max_len in scripts/fuzz.sh); a longer seed
// would reach it cut short, as a damaged file.
constexpr qint64 kFuzzerMaxLen = 65536;

// A kept copy whose rows differ little, so its PNG stays small at any size.
CImage SmoothPortrait(QSize size) {
    // Each channel grows by one per pixel and wraps at 256. PNG stores differences between
    // neighbouring pixels, which are nearly constant here and compress well.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    }
    // The picture's stated file size is four times the kept copy in each direction, so the seed
    // covers a portrait whose two sizes differ.
    return CImage::FromSourceImage(image, size.width() * 4, size.height() * 4);
}

// Small battles keep the fuzzer fast; the sample adds one real portrait of each kind, the shared
// one at the largest kept size but smooth, so the file stays within the fuzzer's limit.
std::vector<std::pair<const char*, BattleSnapshot>> FuzzerSeeds() {
    // Each seed has to be a battle that the reader accepts. In `tiny` the imp stands in slots 0
    // and 2, so two units refer to one stored portrait, and the fourth unit has none.
    BattleSnapshot tiny;
    UnitSnapshot imp = MakeUnit(u"Imp", 4, 0);
    imp.hasPicture = true;
    imp.picture = NoisePortrait(QSize(3, 2), 5, /*alpha=*/true);
    UnitSnapshot wolf = MakeUnit(u"Wolf", 4, 1);
    wolf.hasPicture = true;
    wolf.picture = NoisePortrait(QSize(2, 2), 6, /*alpha=*/false);
    tiny.units = {imp, wolf, imp, MakeUnit(u"Hero", -1, 0)};
    tiny.initiativeOrder = {1, 0, 2, 3};
    tiny.current = 2;
    BattleSnapshot one;
    one.units = {MakeUnit(u"Orc", 1, 0)};
    one.initiativeOrder = {0};
    BattleSnapshot sample = SampleBattle();
    // The smooth portrait takes the size of the one it replaces. One picture goes to both of the
    // first two units, so it is still stored once.
    const CImage smooth = SmoothPortrait(sample.units[0].picture.SourceImage().size());
    sample.units[0].picture = smooth;
    sample.units[1].picture = smooth;
    return {
        {"empty.vornik", BattleSnapshot{}},
        {"one.vornik", one},
        {"tiny.vornik", tiny},
        {"sample.vornik", sample},
        {"every-key.vornik", EveryKeyBattle()},
    };
}

// Running this test writes the seeds anew into the fuzzer's seed folder, so they keep up with the
// format. Each one must be readable and no longer than the 65536 bytes the fuzzer takes.
TEST(BattleFile, WritesTheFuzzerSeeds) {
    const QString seeds = QStringLiteral(VORNIK_FUZZ_SEED_DIR);
    ASSERT_TRUE(QDir().mkpath(seeds));
    for (const auto& [name, battle] : FuzzerSeeds()) {
        const std::u16string path = QDir(seeds).filePath(QLatin1String(name)).toStdU16String();
        EXPECT_FALSE(WriteBattleFile(path, battle).has_value()) << name;
        EXPECT_TRUE(ReadBattleFile(path).battle.has_value()) << name;
        EXPECT_LE(QFileInfo(QString::fromStdU16String(path)).size(), kFuzzerMaxLen) << name;
    }
}

// A key the fuzzer meets in no seed and no word of its dictionary it hardly ever makes, and then
// nothing behind the key is tried.
TEST(BattleFile, TheFuzzerSeedsAndDictionaryHoldEveryKeyOfTheFormat) {
    const QStringList keys = DocumentedKeys(QStringLiteral(VORNIK_BATTLE_FILE_DOC));
    // An empty or partial list of keys would let the loop below pass without checking anything.
    // These two keys show that the document was really read.
    ASSERT_TRUE(keys.contains(QLatin1String("groupByName")) && keys.contains("skipsThisTurn"))
        << "the document's tables are read";
    QFile dictionary(QStringLiteral(VORNIK_FUZZ_DICTIONARY));
    ASSERT_TRUE(dictionary.open(QIODevice::ReadOnly));
    // Split into lines, so a key counts only when it makes up a whole line of the dictionary.
    const QList<QByteArray> words = dictionary.readAll().split('\n');
    // All seeds are joined into one text, since a key needs to occur in just one of them. The JSON
    // is compact, with no space between a key's closing quote and the colon, and the search below
    // relies on that.
    QByteArray seeds;
    for (const auto& [name, battle] : FuzzerSeeds())
        seeds += *SerializeBattle(battle);
    for (const QString& key : keys) {
        // A dictionary's word is the key in quotes, written as a quoted string: "\"key\"".
        EXPECT_TRUE(words.contains(R"("\")" + key.toUtf8() + R"(\"")"))
            << key.toStdString() << " is in the dictionary";
        EXPECT_TRUE(seeds.contains('"' + key.toUtf8() + "\":"))
            << key.toStdString() << " is in a seed";
    }
}

// Every input the fuzzer ever found trouble with is read again here, under the sanitizers.
TEST(BattleFile, InputsTheFuzzerFoundAreRefusedOrReadSafely) {
    const QDir regressions(QStringLiteral(VORNIK_FUZZ_REGRESSION_DIR));
    const QStringList files = regressions.entryList(QDir::Files);
    // A missing or empty folder gives an empty list, with which the loop would prove nothing.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const BattleFileRead read = ReadBattleFile(regressions.filePath(name).toStdU16String());
        // Exactly one of the two must be there: a battle without a reason, or a reason without a
        // battle. Two values that are both true or both false fail.
        EXPECT_NE(read.battle.has_value(), !read.reason.empty()) << name.toStdString();
        if (read.battle) {
            // It is not enough that the file was read. A battle that is handed out must also be
            // one that the program can restore.
            EXPECT_TRUE(IsRestorable(*read.battle)) << name.toStdString();
        }
    }
}

} // namespace

namespace {

// The sample battle with a round, a hidden unit and conditions of every kind.
BattleSnapshot SampleWithConditions() {
    // Between them the three conditions have a start timing with a count, no duration but a secret
    // mark, and the largest possible count with a skip.
    // BadRoundsAndConditionsAreRefusedWithTheirReasons edits the first condition of the first unit
    // and needs it to be the one with a timing and a timer, so `stunned` has to stay first.
    BattleSnapshot battle = SampleBattle();
    battle.round = 7;
    battle.units[1].hidden = 1;
    ConditionSnapshot stunned;
    stunned.name = u"Stunned";
    stunned.roundsLeft = 2;
    stunned.timing = ConditionTiming::StartOfTurn;
    stunned.timerSlot = 2;
    ConditionSnapshot hexed;
    hexed.name = u"Hexed \u00e9";
    hexed.secret = true;
    ConditionSnapshot prone;
    prone.name = u"Prone";
    prone.roundsLeft = INT_MAX;
    // Given during its timing unit's turn, which does not count.
    prone.timerSlot = battle.current;
    prone.skipsThisTurn = true;
    battle.units[0].conditions = {stunned, hexed};
    battle.units[3].conditions = {prone};
    return battle;
}

// The checks for each unit say which one differs. The comparison of the whole battles covers
// whatever they leave out.
TEST(BattleFile, RoundsConditionsAndHiddenUnitsComeBack) {
    QTemporaryDir dir;
    const BattleSnapshot saved = SampleWithConditions();
    const BattleSnapshot opened = SaveAndOpen(saved, dir);
    EXPECT_EQ(opened.round, 7);
    ASSERT_EQ(opened.units.size(), saved.units.size());
    for (std::size_t i = 0; i < saved.units.size(); ++i) {
        EXPECT_EQ(opened.units[i].hidden, saved.units[i].hidden) << i;
        EXPECT_EQ(opened.units[i].conditions, saved.units[i].conditions) << i;
    }
    EXPECT_TRUE(IsSameBattle(opened, saved));
}

// A file without these keys must stay the norm for a battle that does not use them, and reading it
// must fill in round 1, shown units and no conditions.
TEST(BattleFile, ABattleWithoutThemIsWrittenAsBeforeAndOpensInRoundOneWithEveryUnitShown) {
    const QJsonObject root = SampleJson();
    EXPECT_FALSE(root.contains("round"));
    for (const QJsonValue unit : root.value("units").toArray()) {
        EXPECT_FALSE(unit.toObject().contains("hidden"));
        EXPECT_FALSE(unit.toObject().contains("conditions"));
    }
    // Parsed from memory, since no file is needed to see what missing keys turn into.
    const BattleFileRead read =
        ParseBattle(QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString());
    ASSERT_TRUE(read.battle.has_value());
    EXPECT_EQ(read.battle->round, 1);
    for (const UnitSnapshot& unit : read.battle->units) {
        EXPECT_EQ(unit.hidden, 0);
        EXPECT_TRUE(unit.conditions.empty());
    }
}

// The good battle spoilt by `spoil` is refused with that reason.
void ExpectRefused(const QJsonObject& good, const std::function<void(QJsonObject&)>& spoil,
                   const QString& reason, const char* what) {
    // A copy is spoilt, so the next case starts again from the good battle.
    QJsonObject root = good;
    spoil(root);
    const BattleFileRead read =
        ParseBattle(QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_FALSE(read.battle.has_value()) << what;
    EXPECT_EQ(QString::fromStdU16String(read.reason).toStdString(), reason.toStdString()) << what;
}

TEST(BattleFile, BadRoundsAndConditionsAreRefusedWithTheirReasons) {
    const QJsonObject good =
        QJsonDocument::fromJson(*SerializeBattle(SampleWithConditions())).object();
    // The condition lies four levels down: root, units, the first unit, its conditions. Each step
    // down gives a copy, so the changes are put back from the innermost level outwards.
    const auto condition = [](const char* key, QJsonValue value) {
        return [=](QJsonObject& root) {
            QJsonArray units = root.value("units").toArray();
            QJsonObject unit = units.at(0).toObject();
            QJsonArray conditions = unit.value("conditions").toArray();
            QJsonObject first = conditions.at(0).toObject();
            // Undefined stands for taking the key out. condition("timer", QJsonValue::Undefined)
            // thus makes a file without a timer, which differs from one whose timer is null.
            if (value.isUndefined())
                first.remove(QLatin1String(key));
            else
                first.insert(QLatin1String(key), value);
            conditions.replace(0, first);
            unit.insert("conditions", conditions);
            units.replace(0, unit);
            root.insert("units", units);
        };
    };
    struct Case {
        const char* what;
        std::function<void(QJsonObject&)> spoil;
        const char16_t* reason;
    };
    // With four units the slots run from 0 to 3, so a timer of 4 is the first that names nobody.
    // Setting "rounds" to 0 leaves the timing in place, and a timing without a duration is what
    // must be refused.
    const Case cases[] = {
        {"round 0", [](QJsonObject& root) { root.insert("round", 0); },
         u"the round is not a whole number of at least 1"},
        {"round as text", [](QJsonObject& root) { root.insert("round", "3"); },
         u"the round is not a whole number of at least 1"},
        {"hidden 2",
         [](QJsonObject& root) {
             QJsonArray units = root.value("units").toArray();
             QJsonObject unit = units.at(2).toObject();
             unit.insert("hidden", 2);
             units.replace(2, unit);
             root.insert("units", units);
         },
         u"unit 3's \"hidden\" is not 0 or 1"},
        {"conditions not a list",
         [](QJsonObject& root) {
             QJsonArray units = root.value("units").toArray();
             QJsonObject unit = units.at(0).toObject();
             unit.insert("conditions", "Stunned");
             units.replace(0, unit);
             root.insert("units", units);
         },
         u"unit 1's conditions are not a list"},
        {"empty name", condition("name", ""), u"unit 1's condition 1 has no name"},
        {"negative rounds", condition("rounds", -1),
         u"unit 1's condition 1's \"rounds\" is not a whole number of at least 0"},
        {"unknown timing", condition("timing", "noon"),
         u"unit 1's condition 1's \"timing\" is not \"start\" or \"end\""},
        {"timer beyond the units", condition("timer", 4),
         u"unit 1's condition 1 is timed by a unit that does not exist"},
        {"no timer", condition("timer", QJsonValue::Undefined),
         u"unit 1's condition 1 is timed by a unit that does not exist"},
        {"a timing without a duration", condition("rounds", 0),
         u"unit 1's condition 1 has a timing although it has no duration"},
        {"secret 3", condition("secret", 3), u"unit 1's condition 1's \"secret\" is not 0 or 1"},
    };
    for (const Case& c : cases)
        ExpectRefused(good, c.spoil, QString::fromStdU16String(c.reason), c.what);
}

// The first two units in the order as one group, with the option on.
BattleSnapshot SampleWithGroup() {
    // Members of a group must stand next to each other in the order and have the same initiative.
    // The second unit is raised to the initiative of the first, which keeps it ahead of the units
    // behind it, so the order stays sorted.
    BattleSnapshot battle = SampleWithConditions();
    battle.groupByName = true;
    const auto first = static_cast<std::size_t>(battle.initiativeOrder[0]);
    const auto second = static_cast<std::size_t>(battle.initiativeOrder[1]);
    battle.units[second].ini = battle.units[first].ini;
    battle.units[first].group = 3;
    battle.units[second].group = 3;
    return battle;
}

TEST(BattleFile, GroupsAndTheOptionComeBackAndAreWrittenOnlyWhenUsed) {
    QTemporaryDir dir;
    const BattleSnapshot saved = SampleWithGroup();
    // Makes sure that the sample itself obeys the rules, so that a failure further down is the
    // fault of the file and not of the sample.
    ASSERT_TRUE(IsRestorable(saved));
    const BattleSnapshot opened = SaveAndOpen(saved, dir);
    EXPECT_TRUE(opened.groupByName);
    for (std::size_t i = 0; i < saved.units.size(); ++i)
        EXPECT_EQ(opened.units[i].group, saved.units[i].group) << i;
    EXPECT_TRUE(IsSameBattle(opened, saved));

    const QJsonObject root = SampleJson();
    EXPECT_FALSE(root.contains("groupByName"));
    for (const QJsonValue unit : root.value("units").toArray())
        EXPECT_FALSE(unit.toObject().contains("group"));
}

TEST(BattleFile, TheOptionToPassOverTheDeadComesBackAndIsWrittenOnlyWhenOn) {
    QTemporaryDir dir;
    BattleSnapshot saved = SampleBattle();
    saved.skipDead = true;
    EXPECT_TRUE(SaveAndOpen(saved, dir).skipDead);
    EXPECT_FALSE(SampleJson().contains("skipDead"));
    EXPECT_EQ(*SerializeBattle(SampleBattle()),
              QJsonDocument(SampleJson()).toJson(QJsonDocument::Compact))
        << "without the option a battle is written as before it";

    // Every unit dead, no unit acts from round 3 on: the option reaches that, and only it.
    BattleSnapshot allDead = SampleBattle();
    // A unit counts as dead when its damage has reached its maximum. Damage 1 of 1 with the dead
    // mark satisfies that rule for every unit, whatever the sample held before.
    for (UnitSnapshot& unit : allDead.units) {
        unit.maxDamage = 1;
        unit.damage = 1;
        unit.dead = 1;
    }
    allDead.current = BattleSnapshot::kNoCurrent;
    allDead.round = 3;
    allDead.skipDead = true;
    EXPECT_TRUE(IsSameBattle(SaveAndOpen(allDead, dir), allDead));
    // The same battle is accepted above with the option and must be refused once the option is
    // taken out, because round 3 without an acting unit has no other explanation.
    const QJsonObject good = QJsonDocument::fromJson(*SerializeBattle(allDead)).object();
    ExpectRefused(
        good, [](QJsonObject& root) { root.remove(QLatin1String("skipDead")); },
        QStringLiteral("it is in round 3 although no unit has the turn"), "without the option");
    ExpectRefused(
        good, [](QJsonObject& root) { root.insert("skipDead", 2); },
        QStringLiteral("the battle's \"skipDead\" is not 0 or 1"), "option 2");
}

TEST(BattleFile, GroupsThatTheProgramCannotReachAreRefused) {
    const QJsonObject good = QJsonDocument::fromJson(*SerializeBattle(SampleWithGroup())).object();
    const BattleSnapshot sample = SampleWithGroup();
    // The slots are taken from the sample's order and not written out, so the cases still fit if
    // the sample's order changes. The reasons add 1 to them, since units are counted from 1 there.
    const int first = sample.initiativeOrder[0];
    const int second = sample.initiativeOrder[1];
    const int third = sample.initiativeOrder[2];
    // Sets one field of one unit, or takes the key out when the value is Undefined, as the
    // conditions test does for its own fields.
    const auto unit = [](int slot, const char* key, QJsonValue value) {
        return [=](QJsonObject& root) {
            QJsonArray units = root.value("units").toArray();
            QJsonObject object = units.at(slot).toObject();
            if (value.isUndefined())
                object.remove(QLatin1String(key));
            else
                object.insert(QLatin1String(key), value);
            units.replace(slot, object);
            root.insert("units", units);
        };
    };
    struct Case {
        const char* what;
        std::function<void(QJsonObject&)> spoil;
        QString reason;
    };
    const Case cases[] = {
        {"group 0", unit(first, "group", 0),
         QStringLiteral("unit %1's group is not a whole number from 1 to 50").arg(first + 1)},
        {"group 51", unit(first, "group", 51),
         QStringLiteral("unit %1's group is not a whole number from 1 to 50").arg(first + 1)},
        {"group as text", unit(first, "group", "3"),
         QStringLiteral("unit %1's group is not a whole number from 1 to 50").arg(first + 1)},
        {"a member apart",
         [&](QJsonObject& root) {
             // The group moves from the second unit to the third, so the order reads group 3, no
             // group, group 3. The third unit's initiative also differs from the first one's, but
             // the split is the reason that must be given.
             unit(second, "group", QJsonValue::Undefined)(root);
             unit(third, "group", 3)(root);
         },
         QStringLiteral("the initiative order splits group 3")},
        {"two initiatives",
         unit(second, "ini", sample.units[static_cast<std::size_t>(first)].ini - 1),
         QStringLiteral("group 3 has two initiatives")},
        {"option 2", [](QJsonObject& root) { root.insert("groupByName", 2); },
         QStringLiteral("the battle's \"groupByName\" is not 0 or 1")},
    };
    for (const Case& c : cases)
        ExpectRefused(good, c.spoil, c.reason, c.what);
}

} // namespace

namespace {

// Moves the file's modification time an hour on, as touching it would, and keeps its bytes.
void Touch(const std::u16string& path) {
    // ReadWrite opens the file without truncating it, and setFileTime() needs an open file.
    QFile file(QString::fromStdU16String(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(3600),
                                 QFileDevice::FileModificationTime));
}

void Rewrite(const std::u16string& path, const QByteArray& bytes) {
    // Truncates and fills the file that is there instead of putting a new one in its place.
    // Removing the file first, as one case does, gives the other kind of rewrite.
    QFile file(QString::fromStdU16String(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A stamp from the save and one from opening the file tell the same things about what happened
// to the file since: only other bytes count as a change, and a file no longer there is gone.
TEST(BattleFile, AStampTellsAnotherProgramsBytesFromATouchAndAFileGone) {
    BattleSnapshot other = SampleBattle();
    // The sample's first unit has damage 3, so 4 changes a single digit and leaves the length of
    // the file the same. One of the cases depends on that.
    other.units[0].damage = 4;
    const QByteArray otherBytes = *SerializeBattle(other);
    struct Case {
        const char* what;
        std::function<void(const std::u16string& path)> meanwhile;
        BattleFileChange expected;
    };
    // Each function plays what another program does to the file after the stamp was taken. The
    // bytes decide: neither a new modification time nor a newly created file counts as a change by
    // itself.
    const Case cases[] = {
        {"left alone", [](const std::u16string&) {}, BattleFileChange::Unchanged},
        {"touched", Touch, BattleFileChange::Unchanged},
        {"written again with the same bytes",
         [](const std::u16string& path) {
             // The bytes have to be read before the file is removed. What follows is a new file
             // with the old content.
             const QByteArray same = ReadBytes(path);
             ASSERT_TRUE(QFile::remove(QString::fromStdU16String(path)));
             Rewrite(path, same);
         },
         BattleFileChange::Unchanged},
        {"saved over with another battle",
         [](const std::u16string& path) {
             BattleSnapshot theirs = SampleBattle();
             theirs.round = 3;
             ASSERT_FALSE(WriteBattleFile(path, theirs).has_value());
         },
         BattleFileChange::Changed},
        {"rewritten in place with other bytes of the same size",
         [&](const std::u16string& path) {
             // Shows that the size cannot give the change away, so the bytes themselves have to be
             // compared.
             ASSERT_EQ(otherBytes.size(), ReadBytes(path).size());
             Rewrite(path, otherBytes);
             // Moves the time on by an hour, so it differs from the stamp's even when both writes
             // fall within one tick of the file system's clock.
             Touch(path);
         },
         BattleFileChange::Changed},
        {"deleted",
         [](const std::u16string& path) {
             ASSERT_TRUE(QFile::remove(QString::fromStdU16String(path)));
         },
         BattleFileChange::Gone},
        {"replaced by a folder",
         [](const std::u16string& path) {
             // The path exists again afterwards, but as a folder. For a saved battle that is the
             // same as a file that is gone.
             const QString name = QString::fromStdU16String(path);
             ASSERT_TRUE(QFile::remove(name));
             ASSERT_TRUE(QDir().mkdir(name));
         },
         BattleFileChange::Gone},
    };
    // Every case runs once with the stamp from the save and once with the one from opening the
    // file, and must end the same way.
    for (const bool fromOpening : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (fromOpening ? ", opened" : ", saved");
            // A new folder for each case, because some cases leave a folder or nothing at all
            // where the file was.
            QTemporaryDir dir;
            const std::u16string path = PathIn(dir, "shared.vornik");
            BattleFileStamp stamp;
            ASSERT_FALSE(WriteBattleFile(path, SampleBattle(), stamp).has_value()) << what;
            if (fromOpening) {
                const BattleFileRead read = ReadBattleFile(path);
                ASSERT_TRUE(read.stamp.has_value()) << what;
                EXPECT_EQ(*read.stamp, stamp) << what << ": the save's stamp is the file's";
                stamp = *read.stamp;
            }
            c.meanwhile(path);
            EXPECT_EQ(ChangeSince(path, stamp), c.expected) << what;
        }
    }
}

// Two processes that opened the same file save it at the same instant, again and again: one
// writes, the other is told that the file has changed and writes nothing, so no save is lost.
// Both wake from one pipe's end, which reaches them within microseconds of each other.
TEST(BattleFile, OfTwoSavesAtTheSameInstantTheSecondFindsTheFirst) {
    // The current unit marks who wrote the file: 0 is the state before the race, 1 the first
    // process and 2 the second.
    const auto battleWithTurn = [](int current) {
        BattleSnapshot battle;
        battle.units = {MakeUnit(u"Orc", 12, 0), MakeUnit(u"Elf", 9, 0), MakeUnit(u"Imp", 3, 0)};
        battle.initiativeOrder = {0, 1, 2};
        battle.current = current;
        return battle;
    };
    QTemporaryDir dir;
    const std::u16string path = PathIn(dir, "shared.vornik");
    constexpr int kRounds = 150;
    int firstOfTwoWon = 0;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_FALSE(WriteBattleFile(path, battleWithTurn(0)).has_value());
        const BattleFileRead opened = ReadBattleFile(path);
        ASSERT_TRUE(opened.stamp.has_value());
        // The pipe serves as a starting gun. Nothing is ever written to it; both children wait in
        // read() until its writing end is closed everywhere.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t savers[2];
        for (int i = 0; i < 2; ++i) {
            savers[i] = ::fork();
            ASSERT_GE(savers[i], 0);
            // A child has to close its own copy of the writing end first. While any copy is open,
            // read() never reports the end and the children would wait for ever.
            if (savers[i] == 0) {
                ::close(go[1]);
                char byte;
                // A signal may interrupt the wait, which is then taken up again. At the end of the
                // pipe read() returns 0 and the loop stops.
                while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
                }
                // Both children pass the stamp from the same opening, so whichever comes second
                // holds a stamp that no longer fits. The outcome travels back as the exit status.
                // _exit() leaves without running the exit handlers or flushing the output buffers
                // that the child inherited from the test.
                const BattleFileSave save =
                    SaveBattleFile(path, battleWithTurn(i + 1), &*opened.stamp);
                ::_exit(static_cast<int>(save.outcome));
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        int outcomes[2];
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            ASSERT_EQ(::waitpid(savers[i], &status, 0), savers[i]);
            // A child that was killed by a signal has no exit status, and its outcome could not be
            // read.
            ASSERT_TRUE(WIFEXITED(status));
            outcomes[i] = WEXITSTATUS(status);
        }
        const int saved = static_cast<int>(BattleFileSave::Outcome::Saved);
        const int changed = static_cast<int>(BattleFileSave::Outcome::ChangedOnDisk);
        // Exactly one saver may win. Two saves would mean that one was lost, and two refusals or a
        // failure that nobody's battle was written.
        ASSERT_TRUE((outcomes[0] == saved && outcomes[1] == changed) ||
                    (outcomes[0] == changed && outcomes[1] == saved))
            << "round " << round << ": outcomes " << outcomes[0] << " and " << outcomes[1];
        const int winner = outcomes[0] == saved ? 0 : 1;
        firstOfTwoWon += winner == 0 ? 1 : 0;
        const BattleFileRead onDisk = ReadBattleFile(path);
        ASSERT_TRUE(onDisk.battle.has_value());
        // Slot 0 of the pair wrote current 1 and slot 1 wrote current 2. The file must hold the
        // winner's mark, which shows that the refused saver wrote nothing.
        EXPECT_EQ(onDisk.battle->current, winner + 1) << "round " << round;
    }
    QDir folder(dir.path());
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("shared.vornik")})
        << "no lock file is left behind";
    // Only printed and not checked, because the scheduler decides who comes first. A count near 0
    // or 150 shows that the two hardly ever raced.
    std::cout << "the first saver forked won " << firstOfTwoWon << " of " << kRounds << " rounds\n";
}

// The lock beside the file is never followed through a link nor opened as a pipe, and one that
// another window keeps holding ends the wait with a reason instead of hanging the save.
TEST(BattleFile, ASaveLockThatCannotBeTakenSaysWhyAndTouchesNothing) {
    QTemporaryDir dir;
    // The lock's name is a dot, the battle's file name and ".lock". It must match the name that
    // the save uses, or the obstacles made here would stand in nobody's way.
    const QString lock = dir.filePath(QStringLiteral(".shared.vornik.lock"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    const QString notRegular = QStringLiteral(
        "\".shared.vornik.lock\" beside it is not a regular file, so no other window can be kept "
        "from saving it at the same time");
    struct Case {
        const char* what;
        std::function<void()> make;
        QString reason;
    };
    // A descriptor of -1 means that no lock is held. Only the last case sets it.
    int held = -1;
    const Case cases[] = {
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(lock)); }, notRegular},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0); },
         notRegular},
        {"a link", [&] { ASSERT_TRUE(QFile::link(elsewhere, lock)); }, notRegular},
        {"held by another window",
         [&] {
             // flock() ties a lock to one opening of the file. A second opening in the same
             // process therefore has to wait just as another program would, and no second process
             // is needed.
             held = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT, 0600);
             ASSERT_GE(held, 0);
             ASSERT_EQ(::flock(held, LOCK_EX), 0);
         },
         QStringLiteral("another window or program is still saving it after 3 seconds; try again "
                        "later")},
    };
    const std::u16string path = PathIn(dir, "shared.vornik");
    for (const Case& c : cases) {
        // The file is saved before the obstacle is made, so there is a good file whose bytes can
        // be compared afterwards.
        ASSERT_FALSE(WriteBattleFile(path, SampleBattle()).has_value()) << c.what;
        const QByteArray before = ReadBytes(path);
        c.make();
        BattleSnapshot ours = SampleBattle();
        ours.round = 4;
        // No stamp is passed, and the battle differs from the one on disk. If the lock were
        // ignored, the save would go through and the comparison of the bytes would show it.
        const BattleFileSave save = SaveBattleFile(path, ours, nullptr);
        EXPECT_EQ(save.outcome, BattleFileSave::Outcome::Failed) << c.what;
        EXPECT_EQ(QString::fromStdU16String(save.reason), c.reason) << c.what;
        EXPECT_EQ(ReadBytes(path), before) << c.what << ": the file was written all the same";
        // The link points at a name that does not exist. Opening the lock through the link with
        // permission to create it would make that file appear.
        EXPECT_FALSE(QFileInfo::exists(elsewhere)) << c.what << ": the lock was followed";
        // Closing the descriptor releases the lock, and exchange() sets it back to -1 so that it
        // is not closed twice.
        if (held >= 0)
            ::close(std::exchange(held, -1));
        // Clears the way for the next case. A folder needs rmdir(), while remove() deletes the
        // pipe, the ordinary file or the link itself.
        ASSERT_TRUE(QFileInfo(lock).isDir() ? QDir().rmdir(lock) : QFile::remove(lock)) << c.what;
    }
}

} // namespace
