/*
 * Checks that damaged, foreign or impossible battle files are refused with one exact reason, and
 * that unusual but reachable battles are still read. Most cases take the sample battle as JSON,
 * let a small function change it, write the result into a temporary folder and pass its path to
 * ReadBattleFile. The change functions are built first and run later inside WriteSpoiled, each on
 * its own fresh sample, so cases do not add up. The tables pair such a change, or a ready path,
 * with the expected reason. Slots in the code count from 0, while the reasons count units from 1.
 */
#include "battle_file/battle_file.h"

#include "battle_file/tests/battle_files.h"
#include "picture/tests/picture_files.h"
#include "roster/roster.h"

#include <QBuffer>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

// One path to open and the reason expected for it. The path need not name a file, since some cases
// are a folder, a pipe, a device or nothing. The reason is compared whole, so a change of wording
// in the reader must be made here too.
struct BadFile {
    const char* what;
    QString path;
    std::u16string reason;
};

// Returns the path that was written, so that a call can stand directly in a table of cases.
QString WriteJson(const QString& path, const QJsonObject& root) {
    return WriteFileBytes(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// The sample battle's file with one change.
QString WriteSpoiled(const QTemporaryDir& dir, const char* name,
                     const std::function<void(QJsonObject&)>& spoil) {
    // The sample is taken anew on each call. A change made for one case therefore cannot reach the
    // next, even when several cases share a file name.
    QJsonObject root = SampleJson();
    spoil(root);
    return WriteJson(dir.filePath(QLatin1String(name)), root);
}

// Qt's JSON containers are values: toArray() and toObject() hand out copies. Each changed level
// must be put back into its parent, the unit into the list and the list into the root, or the
// change is lost. Slot 0 is the unit that the reasons call unit 1, and the slot must exist.
void SetUnitField(QJsonObject& root, int slot, const char* key, const QJsonValue& value) {
    QJsonArray units = root.value("units").toArray();
    QJsonObject unit = units.at(slot).toObject();
    unit.insert(QLatin1String(key), value);
    units.replace(slot, unit);
    root.insert("units", units);
}

// Replaces only the picture data of the first portrait and leaves its stated width and height
// alone. The tests expect a complaint about unit 1 afterwards, so the first portrait must be the
// one that unit 1 uses. Base64 is plain ASCII, so going through Latin-1 loses nothing.
void SetPortraitPng(QJsonObject& root, const QByteArray& bytes) {
    QJsonArray portraits = root.value("portraits").toArray();
    QJsonObject portrait = portraits.at(0).toObject();
    portrait.insert("png", QString::fromLatin1(bytes.toBase64()));
    portraits.replace(0, portrait);
    root.insert("portraits", portraits);
}

// The buffer writes into `bytes` and has to be open before the save. The format is one of Qt's
// writer names, here "PNG" or "JPG".
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// resize() sets the length without writing data, so on a file system with sparse files a file
// beyond the 64 MB limit costs hardly any time or disk space.
QString WriteSparse(const QString& path, qint64 size) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.resize(size);
    return path;
}

// Creates all the files at once and returns their paths, so each entry needs a file name of its
// own. `dir` must outlive the returned list, because QTemporaryDir deletes the folder when it is
// destroyed.
std::vector<BadFile> WriteBadFiles(const QTemporaryDir& dir) {
    QDir(dir.path()).mkdir("folder");
    // Nothing ever writes to this pipe. A reader that opened it in the ordinary blocking way would
    // hang the test instead of failing it.
    const QString fifo = dir.filePath("pipe.vornik");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    // The bytes of a good file, used where the content is right and something else is wrong: cut
    // in half for the truncated case, whole for the one without read permission.
    const QByteArray valid = *SerializeBattle(SampleBattle());
    const std::u16string notBattle = u"it is not a Vornik battle file";
    const std::u16string unreadable = u"unit 1's portrait cannot be read";
    // Returns the change instead of making it. The inner function runs later, inside WriteSpoiled,
    // when these parameters are gone, so it captures copies. Of `key` only the pointer is copied,
    // which is enough for string literals.
    const auto set = [](int slot, const char* key, QJsonValue value) {
        return [=](QJsonObject& root) { SetUnitField(root, slot, key, value); };
    };
    // The same for a field of the battle itself. A default QJsonValue is null, so the case without
    // a format version writes "version":null and keeps the key.
    const auto top = [](const char* key, QJsonValue value) {
        return [=](QJsonObject& root) { root.insert(QLatin1String(key), value); };
    };

    // The numbers lie just past a limit: 2147483648 is one above the largest 32-bit integer and
    // -2147483649 one below the smallest, so both are written as doubles. With four units the
    // slots run from 0 to 3, which makes 4 the first that does not exist. The order {2, 0, 2, 3}
    // names slot 2 twice and also leaves out slot 1; the repeat is the reason that must be given.
    std::vector<BadFile> files = {
        {"missing file", dir.filePath("missing.vornik"), u"the file does not exist"},
        {"directory", dir.filePath("folder"), u"it is a folder, not a file"},
        {"named pipe", fifo, u"it is not a regular file"},
        {"device", QStringLiteral("/dev/zero"), u"it is not a regular file"},
        {"larger than 64 MB", WriteSparse(dir.filePath("huge.vornik"), kMaxBattleFileBytes + 1),
         u"it is larger than 64 MB"},
        {"empty file", WriteFileBytes(dir.filePath("empty.vornik"), {}), notBattle},
        {"text", WriteFileBytes(dir.filePath("notes.vornik"), "Goblins: 3, Orcs: 2\n"), notBattle},
        {"a picture", WriteFileBytes(dir.filePath("picture.vornik"), PngClaiming(4, 4)), notBattle},
        {"JSON but not a battle", WriteFileBytes(dir.filePath("other.vornik"), "{\"units\":[]}"),
         notBattle},
        {"a JSON array", WriteFileBytes(dir.filePath("array.vornik"), "[1,2,3]"), notBattle},
        {"truncated", WriteFileBytes(dir.filePath("cut.vornik"), valid.left(valid.size() / 2)),
         u"it is damaged or incomplete"},
        {"newer format version", WriteSpoiled(dir, "newer.vornik", top("version", 2)),
         u"it was written by a newer version of Vornik"},
        {"no format version", WriteSpoiled(dir, "noversion.vornik", top("version", QJsonValue())),
         u"its format version is missing or not valid"},
        {"number above 32 bits", WriteSpoiled(dir, "big.vornik", set(0, "damage", 2147483648.0)),
         u"unit 1's \"damage\" is missing or not a whole number within 32 bits"},
        {"number below 32 bits", WriteSpoiled(dir, "small.vornik", set(1, "ini", -2147483649.0)),
         u"unit 2's \"ini\" is missing or not a whole number within 32 bits"},
        {"number that is not whole", WriteSpoiled(dir, "half.vornik", set(0, "tieRank", 0.5)),
         u"unit 1's \"tieRank\" is missing or not a whole number within 32 bits"},
        {"number written as text", WriteSpoiled(dir, "text.vornik", set(0, "d20", "7")),
         u"unit 1's \"d20\" is missing or not a whole number within 32 bits"},
        {"flag other than 0 or 1", WriteSpoiled(dir, "flag.vornik", set(0, "dead", 2)),
         u"unit 1's \"dead\" is not 0 or 1"},
        {"name that is not text", WriteSpoiled(dir, "name.vornik", set(2, "name", 5)),
         u"unit 3 has no name"},
        {"unit twice in the order",
         WriteSpoiled(dir, "twice.vornik", top("initiativeOrder", QJsonArray{2, 0, 2, 3})),
         u"the initiative order names unit 3 twice"},
        {"order that leaves a unit out",
         WriteSpoiled(dir, "short.vornik", top("initiativeOrder", QJsonArray{2, 0, 1})),
         u"the initiative order does not name every unit once"},
        {"order naming a unit that does not exist",
         WriteSpoiled(dir, "beyond.vornik", top("initiativeOrder", QJsonArray{2, 0, 1, 4})),
         u"the initiative order names a unit that does not exist"},
        {"current unit that does not exist", WriteSpoiled(dir, "current.vornik", top("current", 4)),
         u"the current unit does not exist"},
        {"51 units",
         WriteSpoiled(dir, "crowd.vornik",
                      [](QJsonObject& root) {
                          // Fifty-one copies of unit 4, with an order that names each slot from 0
                          // to 50 once, so that the count is the only thing wrong. The root is
                          // changed after the loop, because the loop still reads the original list
                          // from it.
                          QJsonArray units;
                          QJsonArray order;
                          for (int i = 0; i < 51; ++i) {
                              units.append(root.value("units").toArray().at(3));
                              order.append(i);
                          }
                          root.insert("units", units);
                          root.insert("initiativeOrder", order);
                      }),
         u"it holds 51 units; a battle has at most 50"},
        {"portrait that does not exist",
         WriteSpoiled(dir, "noportrait.vornik", set(3, "portrait", 7)),
         u"unit 4 names a portrait that does not exist"},
        {"portrait that is not base64",
         WriteSpoiled(dir, "base64.vornik",
                      [](QJsonObject& root) {
                          // The spaces and the exclamation mark are outside the base64 alphabet.
                          // Qt's decoder skips such characters unless told to report them, so this
                          // case needs a strict decoding to get its reason.
                          QJsonArray portraits = root.value("portraits").toArray();
                          QJsonObject p = portraits.at(0).toObject();
                          p.insert("png", "not base64 !");
                          portraits.replace(0, p);
                          root.insert("portraits", portraits);
                      }),
         unreadable},
        {"portrait that is not a picture",
         WriteSpoiled(dir, "garbage.vornik",
                      [](QJsonObject& root) { SetPortraitPng(root, QByteArray(500, 'x')); }),
         unreadable},
        {"portrait cut short",
         WriteSpoiled(dir, "cutportrait.vornik",
                      [](QJsonObject& root) {
                          // The first 2000 bytes of a real PNG still hold its header with a proper
                          // size, so the damage shows only when the pixels are decoded. The whole
                          // PNG must be longer than 2000 bytes, since left() would otherwise
                          // return it uncut.
                          const QImage image = SampleBattle().units[0].picture.SourceImage();
                          SetPortraitPng(root, Encoded(image, "PNG").left(2000));
                      }),
         unreadable},
        {"portrait in another format",
         WriteSpoiled(dir, "jpeg.vornik",
                      [](QJsonObject& root) {
                          // A picture that Qt can decode and that is far below the size limit, so
                          // neither damage nor size explains the refusal.
                          QImage image(8, 8, QImage::Format_RGB32);
                          image.fill(Qt::red);
                          SetPortraitPng(root, Encoded(image, "JPG"));
                      }),
         unreadable},
        {"portrait larger than a kept copy",
         WriteSpoiled(dir, "large.vornik",
                      [](QJsonObject& root) {
                          // One pixel wider than the limit of 274 and well within the 338 of
                          // height, so the width alone must be enough to refuse it.
                          QImage image(275, 10, QImage::Format_RGB32);
                          image.fill(Qt::red);
                          SetPortraitPng(root, Encoded(image, "PNG"));
                      }),
         u"unit 1's portrait is larger than 274 x 338"},
        {"portrait claiming a huge size",
         WriteSpoiled(dir, "bomb.vornik",
                      [](QJsonObject& root) { SetPortraitPng(root, PngClaiming(40000, 40000)); }),
         u"unit 1's portrait is larger than 274 x 338"},
        {"portrait without a file size",
         WriteSpoiled(dir, "nosize.vornik",
                      [](QJsonObject& root) {
                          // The picture data stays intact here and only the stated width becomes
                          // 0. The reason expected is the same as for a picture that cannot be
                          // decoded.
                          QJsonArray portraits = root.value("portraits").toArray();
                          QJsonObject p = portraits.at(0).toObject();
                          p.insert("width", 0);
                          portraits.replace(0, p);
                          root.insert("portraits", portraits);
                      }),
         unreadable},
    };
    // Root may read a file whatever its permission bits say, so under root this file would open
    // and the case would fail.
    if (::geteuid() != 0) {
        const QString locked = WriteFileBytes(dir.filePath("locked.vornik"), valid);
        // Takes away every permission. The temporary folder can still be cleared, because deleting
        // a file depends on the rights to its folder and not to the file.
        QFile::setPermissions(locked, QFileDevice::Permissions());
        files.push_back({"no read permission", locked, u"permission to read it was denied"});
    }
    return files;
}

// The list is built once and lives until the loop ends. Both checks are EXPECT, so one wrong
// reason does not hide the cases behind it.
TEST(BadBattleFile, EveryKindIsRefusedWithItsReason) {
    QTemporaryDir dir;
    for (const BadFile& file : WriteBadFiles(dir)) {
        const BattleFileRead read = ReadBattleFile(file.path.toStdU16String());
        EXPECT_FALSE(read.battle.has_value()) << file.what;
        // Compared as std::string, so that a mismatch is printed as readable text and not as
        // UTF-16 code units.
        EXPECT_EQ(QString::fromStdU16String(read.reason).toStdString(),
                  QString::fromStdU16String(file.reason).toStdString())
            << file.what;
    }
}

// The sample battle holds: unit 1 (initiative 12, rank 1, damage 3 of 9), unit 2 (12, rank 0,
// dead at 9 of 9), unit 3 (the highest initiative, the lowest accepted rank, no maximum reached)
// and unit 4 (-5, no maximum), in the order 3, 1, 2, 4. A battle the program cannot reach is
// refused; the states it does reach, odd as some look, are read.
TEST(BadBattleFile, OnlyBattlesTheProgramCanReachAreRead) {
    using Fields = std::vector<std::tuple<int, const char*, QJsonValue>>;
    // Applies several field changes in the order given, for states that need more than one, such
    // as a maximum of -1 together with the dead mark.
    const auto set = [](Fields fields) {
        return [=](QJsonObject& root) {
            for (const auto& [slot, key, value] : fields)
                SetUnitField(root, slot, key, value);
        };
    };
    // Takes slots, the first to act first.
    const auto order = [](QJsonArray byInitiative) {
        return [=](QJsonObject& root) { root.insert("initiativeOrder", byInitiative); };
    };
    // A `current` of -1 stands for no unit having the turn. Both fields are set together because
    // the round is judged by whether some unit has the turn.
    const auto turn = [](int current, int round) {
        return [=](QJsonObject& root) {
            root.insert("current", current);
            root.insert("round", round);
        };
    };
    // The order and the current unit are emptied along with the units, since they would otherwise
    // name units that are gone. That leaves round 2 as the only thing to object to.
    const auto empty = [](QJsonObject& root) {
        root.insert("units", QJsonArray());
        root.insert("initiativeOrder", QJsonArray());
        root.insert("current", -1);
        root.insert("round", 2);
    };
    // Unit 1 stunned for 2 rounds, timed by unit `timer` at the "start" or "end" of its turns and
    // marked to skip the turn under way; unit 2 acts now.
    const auto skipping = [](const char* timing, int timer) {
        return [=](QJsonObject& root) {
            // The timer is a slot, so 1 is unit 2, which acts now, and 0 is unit 1 itself, which
            // does not. The sample's current unit has to stay in slot 1 for these cases to mean
            // what they say.
            const QJsonObject stunned{{"name", "Stunned"},
                                      {"rounds", 2},
                                      {"timing", timing},
                                      {"timer", timer},
                                      {"skipsThisTurn", 1}};
            SetUnitField(root, 0, "conditions", QJsonArray{stunned});
        };
    };
    struct Case {
        const char* what;
        std::function<void(QJsonObject&)> spoil;
        std::u16string reason; // empty: the battle is read
    };
    // The order {0, 2, 1, 3} puts unit 1, with initiative 12, ahead of unit 3, which has more. An
    // initiative of 13 for unit 4 exceeds the 12 of unit 2 just ahead of it. A rank of 1073741825
    // is one above 2^30, while -2147483648 still fits 32 bits and must be caught by the narrower
    // range. Damage 10 passes unit 1's maximum of 9.
    const Case cases[] = {
        {"a round past 1 without units", empty, u"it is in round 2 although it holds no units"},
        {"a round past 1 before any unit has the turn", turn(-1, 3),
         u"it is in round 3 although no unit has the turn"},
        {"a skip timed by the start of a turn", skipping("start", 1),
         u"unit 1's condition 1 skips this turn although it counts down at the start of a turn"},
        {"a skip timed by a unit that is not acting", skipping("end", 0),
         u"unit 1's condition 1 skips this turn although its timing unit is not acting now"},
        {"a skip while no unit has the turn",
         [&](QJsonObject& root) {
             // First the skip that is accepted while unit 2 acts, then the turn is taken from unit
             // 2. The same condition must now be refused.
             skipping("end", 1)(root);
             root.insert("current", -1);
         },
         u"unit 1's condition 1 skips this turn although its timing unit is not acting now"},
        {"a skip at the end of the acting unit's turn", skipping("end", 1), u""},
        {"a later round with a unit on its turn", turn(3, 40), u""},
        {"a lower initiative ahead of a higher one", order({0, 2, 1, 3}),
         u"the initiative order puts unit 1 ahead of unit 3, whose initiative is higher"},
        {"the last unit's initiative above the one ahead", set({{3, "ini", 13}}),
         u"the initiative order puts unit 2 ahead of unit 4, whose initiative is higher"},
        {"a tie rank above 2^30", set({{0, "tieRank", 1073741825}}),
         u"unit 1's \"tieRank\" is not between -1073741824 and 1073741824"},
        {"a tie rank at the bottom of 32 bits", set({{3, "tieRank", -2147483648.0}}),
         u"unit 4's \"tieRank\" is not between -1073741824 and 1073741824"},
        {"dead without a maximum", set({{3, "dead", 1}}),
         u"unit 4 is marked dead although it has no maximum damage"},
        {"dead below the maximum", set({{0, "dead", 1}}),
         u"unit 1 is marked dead although its damage is below its maximum"},
        {"alive at the maximum", set({{1, "dead", 0}}),
         u"unit 2 is marked alive although its damage has reached its maximum"},
        {"alive beyond the maximum", set({{0, "damage", 10}}),
         u"unit 1 is marked alive although its damage has reached its maximum"},
        {"alive with damage beyond a negative maximum", set({{3, "maxDamage", -1}}),
         u"unit 4 is marked alive although its damage has reached its maximum"},
        {"equal initiatives with their ranks out of order", set({{0, "tieRank", -1}}), u""},
        {"equal initiatives sharing a rank", set({{0, "tieRank", 0}}), u""},
        {"tie ranks at both ends of the accepted range",
         set({{0, "tieRank", 1073741824}, {3, "tieRank", -1073741824}}), u""},
        {"dead with damage beyond a negative maximum", set({{3, "maxDamage", -1}, {3, "dead", 1}}),
         u""},
    };
    QTemporaryDir dir;
    // Every case writes to the same file name, so each file is read before the next case replaces
    // it.
    for (const Case& c : cases) {
        const QString path = WriteSpoiled(dir, "battle.vornik", c.spoil);
        const BattleFileRead read = ReadBattleFile(path.toStdU16String());
        // An empty reason means that a battle is expected. The two checks together demand a battle
        // without a reason or a reason without a battle.
        EXPECT_EQ(read.battle.has_value(), c.reason.empty()) << c.what;
        EXPECT_EQ(QString::fromStdU16String(read.reason).toStdString(),
                  QString::fromStdU16String(c.reason).toStdString())
            << c.what;
    }
}

// Each condition carries a name and nothing else. The cases at the limits expect such conditions
// to be read, so the other fields must stay optional.
QJsonArray Conditions(int count, const QString& name) {
    QJsonArray conditions;
    for (int i = 0; i < count; ++i)
        conditions.append(QJsonObject{{"name", name}});
    return conditions;
}

// Names and conditions are read up to their limits and refused one beyond, before the battle is
// built: fifty units of 20,000 conditions each once grew the history by gigabytes.
TEST(BadBattleFile, NamesAndConditionsBeyondTheirLimitsAreRefused) {
    // The limit is tested from both sides: 40000 characters are read, and the one added below
    // makes 40001, which are refused.
    const QString longest(kMaxKeptNameLength, QLatin1Char('n'));
    const QString tooLong = longest + QLatin1Char('n');
    const auto name = [](int slot, const QString& text) {
        return [=](QJsonObject& root) { SetUnitField(root, slot, "name", text); };
    };
    const auto conditions = [](int slot, QJsonArray list) {
        return [=](QJsonObject& root) { SetUnitField(root, slot, "conditions", list); };
    };
    // Units, order and current unit are all consistent, so only the number of conditions can be
    // refused. Fifty units with 20,000 entries of {"name":"Stunned"} make a million entries of 18
    // characters and a comma, about 19 MB. That is below the 64 MB limit, so the size check does
    // not answer first.
    const auto fiftyUnitsOf = [](QJsonArray list) {
        return [=](QJsonObject& root) {
            QJsonObject unit = root.value("units").toArray().at(3).toObject();
            unit.insert("conditions", list);
            QJsonArray units;
            QJsonArray order;
            for (int i = 0; i < kMaxUnits; ++i) {
                units.append(unit);
                order.append(i);
            }
            root.insert("units", units);
            root.insert("initiativeOrder", order);
            root.insert("current", -1);
        };
    };
    // Where two conditions both have a name that is too long, the reason must name the first. The
    // struct has no name, so the loop below takes its cases by auto.
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> spoil;
        std::u16string reason; // empty: read
    } cases[] = {
        {"the longest unit name", name(2, longest), u""},
        {"a unit name one longer", name(2, tooLong),
         u"unit 3's name is longer than 40000 characters"},
        {"the longest condition name", conditions(0, Conditions(1, longest)), u""},
        {"a condition name one longer", conditions(1, Conditions(2, tooLong)),
         u"unit 2's condition 1's name is longer than 40000 characters"},
        {"the most conditions", conditions(3, Conditions(kMaxConditionsPerUnit, "Blessed")), u""},
        {"one condition more", conditions(3, Conditions(kMaxConditionsPerUnit + 1, "Blessed")),
         u"unit 4 has 51 conditions; a unit has at most 50"},
        {"fifty units of 20,000 conditions", fiftyUnitsOf(Conditions(20000, "Stunned")),
         u"unit 1 has 20000 conditions; a unit has at most 50"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = WriteSpoiled(dir, "battle.vornik", c.spoil);
        const BattleFileRead read = ReadBattleFile(path.toStdU16String());
        EXPECT_EQ(read.battle.has_value(), c.reason.empty()) << c.what;
        EXPECT_EQ(QString::fromStdU16String(read.reason).toStdString(),
                  QString::fromStdU16String(c.reason).toStdString())
            << c.what;
    }
}

// The added portrait holds no picture, and no unit refers to it. It goes at the end of the list so
// that the indices the units use stay the same.
TEST(BadBattleFile, UnknownFieldsAndUnusedPortraitsAreIgnored) {
    QTemporaryDir dir;
    const QString path = WriteSpoiled(dir, "extra.vornik", [](QJsonObject& root) {
        root.insert("notes", "from a later minor version");
        QJsonArray portraits = root.value("portraits").toArray();
        portraits.append(QJsonObject{{"width", 1}, {"height", 1}, {"png", "unused"}});
        root.insert("portraits", portraits);
    });
    const BattleFileRead read = ReadBattleFile(path.toStdU16String());
    // ASSERT ends the test here if nothing was read, because the next line looks into the battle.
    ASSERT_TRUE(read.battle.has_value()) << QString::fromStdU16String(read.reason).toStdString();
    EXPECT_EQ(read.battle->units.size(), 4u);
}

} // namespace
