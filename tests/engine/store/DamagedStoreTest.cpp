// A store file that cannot be trusted is moved aside with its bytes intact, and the game
// starts on defaults with a warning instead of crashing or losing the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <regex>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

namespace fs = std::filesystem;

// Builds an SQLite file with plain statements, in rollback mode so it is a single file.
void makeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it, which carries on with
    // whatever file exists.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The test reads and moves the file afterwards, so the connection has to be closed by then.
    sqlite3_close(db);
}

// A real store with some values, closed and back to a single file.
void makeStore(const fs::path& file, int keys) {
    // The store closes when this variable goes out of scope, so callers can edit the file's bytes
    // as soon as the function returns.
    auto store = PreferencesStore::open(file);
    for (int i = 0; i < keys; ++i)
        store->setInt("key" + std::to_string(i), i);
}

std::vector<fs::path> damagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // SQLite's -wal and -shm companions may be moved along with the main file; counting them
        // would make one damaged store look like several.
        if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting keeps the result stable.
    std::sort(found.begin(), found.end());
    return found;
}

struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by its name and uses it to print the case in messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases go from files that are not SQLite at all, through valid databases with the wrong
// content, to real stores broken afterwards. Three share the same application_id and user_version,
// so their fault lies in the table or its values and not in the mark.
const DamageCase kDamage[] = {
    {"GarbageBytes",
     [](const fs::path& f) { test::writeText(f, std::string(3000, '\x5a') + "not sqlite"); }},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& f) {
         // The length of 16 keeps the zero byte that ends the header text; without it the string
         // would stop at 15. With 4080 more bytes the file is 4096 long.
         test::writeText(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\xff'));
     }},
    {"SomeoneElsesDatabase",
     [](const fs::path& f) { makeDatabase(f, "CREATE TABLE scores(name TEXT, points REAL);"); }},
    {"OurMarkButWrongColumns",
     [](const fs::path& f) {
         makeDatabase(f,
                      "PRAGMA application_id = 1398035024; PRAGMA user_version = 1;"
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);");
     }},
    {"ValueThatIsNotAnInteger",
     [](const fs::path& f) {
         // SQLite keeps 'lots' as text even in an INTEGER column, so the insert succeeds and the
         // bad type is met on reading.
         makeDatabase(f,
                      "PRAGMA application_id = 1398035024; PRAGMA user_version = 1;"
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
                      "INSERT INTO prefs VALUES('UserCash', 'lots');");
     }},
    {"ValueBeyond32Bits",
     [](const fs::path& f) {
         // This is 2 to the power 32: it fits SQLite's 64-bit integers, but cut to 32 bits it
         // would silently become 0.
         makeDatabase(f,
                      "PRAGMA application_id = 1398035024; PRAGMA user_version = 1;"
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
                      "INSERT INTO prefs VALUES('UserCash', 4294967296);");
     }},
    {"CutShort",
     [](const fs::path& f) {
         // 2000 keys make the file longer than three blocks of 4096 bytes, which the ASSERT
         // confirms before the cut.
         makeStore(f, 2000);
         const std::string bytes = test::readText(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Keeps 8292 bytes: two whole blocks and 100 bytes of the third, so the start of the file
         // still looks sound.
         test::writeText(f, bytes.substr(0, 2 * 4096 + 100));
     }},
    {"PagesOverwritten",
     [](const fs::path& f) {
         makeStore(f, 2000);
         std::string bytes = test::readText(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4104 to 12287 and leaves the first block and the file's length as they
         // were. The header is therefore still good and the damage lies further in.
         for (size_t i = 4096 + 8; i < 3 * 4096; ++i)
             bytes[i] = char(i * 7);
         test::writeText(f, bytes);
     }},
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {
  protected:
    test::ScratchDir dir{"store"};
    fs::path file = dir / "prefs.sqlite";
    LogCapture log;
};

TEST_P(DamagedStore, IsMovedAsideAndTheGameStartsOnDefaults) {
    GetParam().make(file);
    // Read before the open below, which moves the file away.
    const std::string original = test::readText(file);
    // Two of the cases build their file with PreferencesStore itself; clearing the log here makes
    // the count below cover just the open under test.
    log.clear();

    auto store = PreferencesStore::open(file);

    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->all().empty());
    EXPECT_EQ(store->getInt("CurrentLevel", 1), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.containsPart("is damaged"));
    EXPECT_TRUE(log.containsPart("starting on defaults"));

    auto copies = damagedCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(test::readText(copies[0]) == original) << "the damaged copy keeps its bytes";
    EXPECT_TRUE(log.containsPart(copies[0].string())) << "the warning says where it went";
}

TEST_P(DamagedStore, FreshFileInItsPlaceKeepsNewProgress) {
    GetParam().make(file);
    // The temporary store is destroyed at the end of the statement, so the value has to be on disk
    // when the next line of the test opens the file again.
    PreferencesStore::open(file)->setInt("totalLevels", 2);
    log.clear();

    EXPECT_EQ(PreferencesStore::open(file)->getInt("totalLevels"), 2);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreAgain, SecondDamageKeepsTheFirstCopyToo) {
    test::ScratchDir dir{"store"};
    const auto file = dir / "prefs.sqlite";
    LogCapture log;
    test::writeText(file, "first damage, long enough to not be empty");
    PreferencesStore::open(file);
    // The open above moved the first file aside and put a new store here; overwriting that gives a
    // second damaged file to move.
    test::writeText(file, "second damage, within the same second");
    PreferencesStore::open(file);

    auto copies = damagedCopies(dir.path());
    ASSERT_EQ(copies.size(), 2u);
    // A set compares the contents whichever name each copy was given.
    std::set<std::string> contents = {test::readText(copies[0]), test::readText(copies[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damage, long enough to not be empty",
                                               "second damage, within the same second"}));
    // The copy first of its second has no number; one more in the same second gets "-2".
    const std::regex named(R"(prefs\.sqlite\.damaged-\d{8}T\d{6}Z(-2)?)");
    int unnumbered = 0;
    for (const auto& copy : copies) {
        const std::string name = copy.filename().string();
        EXPECT_TRUE(std::regex_match(name, named)) << name;
        unnumbered += name.ends_with("Z");
    }
    // Both moves usually fall within one second, giving one name that ends in Z and one in -2. If
    // the second changes between them, both end in Z, so the test asks for at least one.
    EXPECT_GE(unnumbered, 1);
}

TEST(DamagedStoreAgain, EmptyFileIsANewStoreNotDamage) {
    // What a run that died right after creating the file leaves behind.
    test::ScratchDir dir{"store"};
    const auto file = dir / "prefs.sqlite";
    test::writeText(file, "");
    LogCapture log;

    PreferencesStore::open(file)->setInt("Music", 1);

    // No warning and no copy: a file of zero length is taken as new, unlike the short texts in the
    // test above.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(damagedCopies(dir.path()).empty());
    EXPECT_EQ(PreferencesStore::open(file)->getInt("Music"), 1);
}

}  // namespace
}  // namespace stripes
