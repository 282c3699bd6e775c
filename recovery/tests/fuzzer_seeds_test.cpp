// The recovery fuzzer's seeds, written where scripts/fuzz.sh finds them, and held with its
// dictionary to every key the two formats' documents name.
#include "recovery/recovery_format.h"

#include "recovery/tests/recovery_states.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const char*, RecoveryState>> FuzzerSeeds() {
    RecoveryState everyKey;
    everyKey.battle = EveryKeyBattle();
    everyKey.filePath = u"/home/gm/Battles/Wolves.vornik";
    everyKey.unsavedChanges = true;
    everyKey.firstRow = 2;
    everyKey.entryName = u"Wolf";
    everyKey.savedAtMs = 1765734901234;
    return {
        {"empty.recovery", RecoveryState{}},
        {"every-key.recovery", everyKey},
        {"three.recovery", BattleOfPortraits({1, 2}, 3)},
    };
}

// The fuzzer finds a picture behind a key by its first digit: zeros for one without alpha, ones
// for one with it. Each distinct portrait of a seed is named so in turn.
QByteArray SeedText(const RecoveryState& state) {
    std::map<QByteArray, QString> keys;
    const std::optional<QByteArray> text =
        SerializeRecovery(state, [&keys](const CImage& picture) -> std::optional<QString> {
            const auto [at, added] =
                keys.emplace(picture.PixelHash(), QString(64, keys.size() % 2 == 0 ? u'0' : u'1'));
            return at->second;
        });
    return text.value_or(QByteArray());
}

TEST(RecoveryFuzzerSeeds, AreWritten) {
    const QDir seeds(QStringLiteral(VORNIK_RECOVERY_FUZZ_SEED_DIR));
    ASSERT_TRUE(QDir().mkpath(seeds.path()));
    for (const auto& [name, state] : FuzzerSeeds()) {
        const QByteArray text = SeedText(state);
        ASSERT_FALSE(text.isEmpty()) << name;
        EXPECT_TRUE(ParseRecovery(text, [](const QString&) { return std::nullopt; }).state)
            << name << " is read, its portraits missing";
        QFile file(seeds.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(text), text.size());
    }
}

TEST(RecoveryFuzzerSeeds, AndTheDictionaryHoldEveryKeyOfTheFormat) {
    QStringList keys = DocumentedKeys(QStringLiteral(VORNIK_RECOVERY_FILE_DOC)) +
                       DocumentedKeys(QStringLiteral(VORNIK_BATTLE_FILE_DOC));
    ASSERT_TRUE(keys.contains(QLatin1String("entryName")) && keys.contains("skipsThisTurn"))
        << "the documents' tables are read";
    // A recovery file names each portrait's file in place of its PNG.
    keys.removeAll(QStringLiteral("png"));
    QFile dictionary(QStringLiteral(VORNIK_RECOVERY_FUZZ_DICTIONARY));
    ASSERT_TRUE(dictionary.open(QIODevice::ReadOnly));
    const QList<QByteArray> words = dictionary.readAll().split('\n');
    QByteArray seeds;
    for (const auto& [name, state] : FuzzerSeeds())
        seeds += SeedText(state);
    for (const QString& key : keys) {
        // A dictionary's word is the key in quotes, written as a quoted string: "\"key\"".
        EXPECT_TRUE(words.contains(R"("\")" + key.toUtf8() + R"(\"")"))
            << key.toStdString() << " is in the dictionary";
        EXPECT_TRUE(seeds.contains('"' + key.toUtf8() + "\":"))
            << key.toStdString() << " is in a seed";
    }
}

} // namespace
