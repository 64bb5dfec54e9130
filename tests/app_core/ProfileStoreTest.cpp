// The learner-profile store: "DSM.db" in the data folder, one row of code 0, and the disabled store.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "CoreTestSupport.h"
#include "DB/tMaster.h"

namespace coretest {
namespace {

using moa::cDB;
using moa::cGlobal;
using moa::eMaster;
using moa::tMaster;

// Output of a shell command line (the caller quotes its arguments).
std::string run(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // An empty result can mean that the pipe could not be opened or that the command printed
  // nothing. Only the status tells them apart: here it keeps the caller's value, so a caller
  // should start it at something other than 0.
  if (!pipe) return out;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int rc = pclose(pipe);
  if (status) *status = rc;
  return out;
}

// Inside single quotes the shell leaves everything alone, but a single quote cannot be escaped
// there. Each one therefore closes the quoting, adds an escaped quote and opens it again.
std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool haveSqliteCommand() {
  return std::system("command -v sqlite3 >/dev/null 2>&1") == 0;
}

// Reads the raw bytes, so that two readings can be compared exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class ProfileStore : public CoreFixture {
 protected:
  // A start as the application makes it: the data folder, then the global state's init.
  void start() {
    // The order matters: the old store is closed first, so nothing is carried over from the run
    // before, and the folder is set before init(), because the database file exists by the time
    // init() returns.
    cDB::shutdown();
    cGlobal::reset();
    cDB::setDataDir(dataDir.string());
    cGlobal::init();
  }
  std::filesystem::path file() const { return dataDir / "DSM.db"; }

  // Declared before dataDir, whose initialiser uses its path.
  TempDir temp;
  std::filesystem::path dataDir = temp.path() / "data" / "moa";  // not there yet
};

TEST_F(ProfileStore, FreshStartCreatesTheFolderTheFileAndTheTable) {
  start();
  // Checked before the test itself touches the store, so it is start() that has made the file.
  EXPECT_TRUE(std::filesystem::is_regular_file(file()));
  EXPECT_FALSE(cDB::instance().disabled());
  EXPECT_TRUE(cDB::instance().exists("DVSP_MASTER"));
  EXPECT_FALSE(tMaster::get("0").has_value()) << "a first run";
  EXPECT_TRUE(tMaster::select().empty());

  // The table's columns, in order.
  auto columns = cDB::instance().query("PRAGMA table_info(DVSP_MASTER)");
  ASSERT_TRUE(columns.ok);
  const std::pair<const char*, const char*> expected[] = {
      {"code", "INTEGER"}, {"name", "TEXT"}, {"age", "TEXT"}, {"area", "TEXT"}, {"version", "INTEGER"}};
  // A fatal check, because the loop below indexes five rows.
  ASSERT_EQ(columns.rows.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(columns.rows[i].at("name").text(), expected[i].first);
    EXPECT_EQ(columns.rows[i].at("type").text(), expected[i].second);
    // SQLite reports a column's position in the primary key counting from 1, and 0 for a column
    // outside it, so only code has 1.
    EXPECT_EQ(columns.rows[i].at("pk").number(), i == 0 ? 1 : 0);
  }
}

TEST_F(ProfileStore, TheStoredRowIsReadBackOnTheSecondStartAndByTheSqliteCommand) {
  start();
  ASSERT_TRUE(tMaster::insertValidated(eMaster("0", cGlobal::name, "05", "01", 0)));
  // The store is closed before its file is read, so that the bytes compared later are those of a
  // finished run.
  cDB::shutdown();
  const std::string stored = readFile(file());

  start();  // the next run
  auto row = tMaster::get("0");
  EXPECT_EQ(readFile(file()), stored) << "a start that changes nothing writes nothing";
  EXPECT_FALSE(std::filesystem::exists(dataDir / "DSM.db-journal"));
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->code, "0");
  EXPECT_EQ(row->name, "박새롬");
  EXPECT_EQ(row->age, "05");
  EXPECT_EQ(row->area, "01");
  EXPECT_EQ(row->version, 0);
  auto all = tMaster::select();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].code, "0");

  // The skip comes after the checks that need no command, so those have run in any case.
  if (!haveSqliteCommand()) GTEST_SKIP() << "the sqlite3 command is not installed";
  // Closes the program's own connection before another process opens the same file.
  cDB::shutdown();
  int status = -1;
  const std::string out =
      run("sqlite3 -batch -separator '|' " + quoted(file().string()) +
              " 'SELECT code, typeof(code), name, age, area, version, typeof(version) FROM "
              "DVSP_MASTER'",
          &status);
  EXPECT_EQ(status, 0);
  // The code is handed over as the text "0" but stored as an integer, following its column's type,
  // while age and area are text columns and keep their leading zeros.
  EXPECT_EQ(out, "0|integer|박새롬|05|01|0|integer\n");
}

TEST_F(ProfileStore, ARunThatEndsBeforeTheAnswerStoresNothingAndTheEditionIsNotStored) {
  start();  // the intro's questions, then the run ends
  // Stands for the next launch: the first start left the table but no row in it.
  start();
  EXPECT_FALSE(tMaster::get("0").has_value()) << "the next start asks again";
  ASSERT_TRUE(tMaster::insert(eMaster("0", cGlobal::name, "05", "01", 0)));
  cGlobal::entry = cGlobal::_PRIMARY;  // the options screen's choice, for this run only
  start();
  EXPECT_EQ(cGlobal::entry, cGlobal::_INFANT);
  // The edition is worked out again from the stored age: "05" reads as 5, which is infant,
  // whatever was chosen in the run before.
  EXPECT_EQ(cGlobal::editionOf(tMaster::get("0")->age), cGlobal::_INFANT);
}

TEST_F(ProfileStore, ARowThatExistsIsNeverInsertedAgain) {
  start();
  ASSERT_TRUE(tMaster::insert(eMaster("0", "박새롬", "05", "01", 0)));
  // Emptied so that the line looked for below can only come from the second insert.
  logged.clear();
  EXPECT_FALSE(tMaster::insert(eMaster("0", "박새롬", "09", "02", 0)));
  EXPECT_TRUE(loggedContains("already stored")) << logged;
  start();
  // "09" and "02" form a valid answer, so this refusal comes from the row already stored and not
  // from the check of the answer.
  EXPECT_FALSE(tMaster::insertValidated(eMaster("0", "박새롬", "09", "02", 0)));
  auto all = tMaster::select();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].age, "05") << "the first answer stays";
}

TEST_F(ProfileStore, OnlyAValidIntroAnswerIsStored) {
  start();
  // An age needs exactly two ASCII digits from 01 to 13, and an area must be 01 or 02. So "5" and
  // "005" fail by their length, "00" and "14" by their range, and "02 " by its trailing space.
  const std::pair<const char*, const char*> refused[] = {
      {"00", "01"}, {"14", "01"}, {"5", "01"}, {"005", "01"}, {"1a", "01"},  {"", "01"},   {"05", "00"},
      {"05", "03"}, {"05", "1"},  {"05", ""},  {"-1", "01"},  {"05", "02 "}, {"٠٥", "01"},
  };
  for (const auto& [age, area] : refused) {
    logged.clear();
    EXPECT_FALSE(tMaster::validAnswer(age, area)) << age << "#" << area;
    EXPECT_FALSE(tMaster::insertValidated(eMaster("0", "박새롬", age, area, 0))) << age << "#" << area;
    EXPECT_TRUE(loggedContains("not stored")) << logged;
  }
  // An empty table is also what the last insert needs: a row that had slipped in would make it
  // fail as already stored.
  EXPECT_TRUE(tMaster::select().empty());
  for (const char* age : {"01", "07", "08", "13"}) {
    for (const char* area : {"01", "02"}) EXPECT_TRUE(tMaster::validAnswer(age, area)) << age << area;
  }
  EXPECT_TRUE(tMaster::insertValidated(eMaster("0", "박새롬", "13", "02", 0)));
}

TEST_F(ProfileStore, ParametersAreBoundNotPastedIntoTheStatement) {
  start();
  // Pasted into the statement, the quote would end the string and the DROP would run; bound, the
  // whole text is just a name.
  const std::string name = "x'); DROP TABLE DVSP_MASTER; --";
  ASSERT_TRUE(tMaster::insert(eMaster("0", name, "05", "01", 0)));
  EXPECT_TRUE(cDB::instance().exists("DVSP_MASTER"));
  EXPECT_EQ(tMaster::get("0")->name, name);
  // Pasted, the condition would match every row; bound, it is a single value that equals no code.
  EXPECT_FALSE(tMaster::get("0 OR 1=1").has_value());
}

TEST_F(ProfileStore, UpdateRemoveAndTheEntityMapping) {
  start();
  ASSERT_TRUE(tMaster::insert(eMaster("0", "박새롬", "05", "01", 0)));
  ASSERT_TRUE(tMaster::update(eMaster("0", "박새롬", "10", "02", 0)));
  EXPECT_EQ(tMaster::get("0")->age, "10");
  ASSERT_TRUE(tMaster::remove("0"));
  EXPECT_FALSE(tMaster::get("0").has_value());

  // The keys are the statement's placeholders, colon included, one for each of the five columns.
  auto params = eMaster::serialize(eMaster("0", "n", "05", "01", 0));
  ASSERT_EQ(params.size(), 5u);
  EXPECT_EQ(params.at(":code").text(), "0");
  EXPECT_EQ(params.at(":age").text(), "05");
  EXPECT_EQ(params.at(":version").number(), 0);
}

TEST_F(ProfileStore, AFailingStatementIsLoggedAndReportedNotThrown) {
  start();
  auto result = cDB::instance().query("SELECT nothing FROM no_such_table");
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.rows.empty());
  EXPECT_TRUE(loggedContains("no_such_table")) << logged;
  int handled = 0;
  // The statement would give three rows; the limit of 2 stops the reading early, and the handler
  // receives the same two rows that the result holds.
  auto rows = cDB::instance().query("SELECT 1 AS a UNION ALL SELECT 2 UNION ALL SELECT 3", {}, 2,
                                    [&](const cDB::Rows& r) { handled = static_cast<int>(r.size()); });
  EXPECT_EQ(rows.rows.size(), 2u) << "prefetch limits the rows read";
  EXPECT_EQ(handled, 2) << "the handler sees the rows before query returns";
}

TEST_F(ProfileStore, ADamagedFileGivesTheDisabledStoreAndIsLeftUntouched) {
  std::filesystem::create_directories(dataDir);
  const std::string garbage = "this is not a database, just a damaged file\n";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before start() opens it.
  std::ofstream(file(), std::ios::binary) << garbage;
  start();
  EXPECT_TRUE(cDB::instance().disabled());
  EXPECT_TRUE(loggedContains("DSM.db")) << logged;
  EXPECT_FALSE(tMaster::get("0").has_value()) << "nothing found";
  EXPECT_FALSE(tMaster::insertValidated(eMaster("0", "박새롬", "05", "01", 0))) << "nothing kept";
  EXPECT_TRUE(tMaster::select().empty());
  EXPECT_EQ(readFile(file()), garbage) << "the learner's file is not overwritten";
}

TEST_F(ProfileStore, ADatabaseWithBrokenPagesGivesTheDisabledStore) {
  start();
  ASSERT_TRUE(tMaster::insert(eMaster("0", "박새롬", "05", "01", 0)));
  cDB::shutdown();
  // Keep the header, break the table's page.
  std::string bytes = readFile(file());
  // Makes sure that there is something after the first 4096 bytes to overwrite; otherwise the loop
  // would change nothing and the test would run on an intact file.
  ASSERT_GT(bytes.size(), 4096u);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
  std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
  logged.clear();
  start();
  EXPECT_TRUE(cDB::instance().disabled());
  // Either message will do, as the test does not fix at which step the damage is noticed.
  EXPECT_TRUE(loggedContains("damaged") || loggedContains("cannot open")) << logged;
  EXPECT_FALSE(tMaster::get("0").has_value());
}

TEST_F(ProfileStore, AFolderThatCannotBeMadeGivesTheDisabledStore) {
  std::filesystem::create_directories(temp.path());
  std::ofstream(temp.path() / "blocker") << "a file where the data folder should be";
  // A path that leads through a regular file cannot be created even by root, so unlike a
  // permission this works for every user.
  dataDir = temp.path() / "blocker" / "moa";
  start();
  EXPECT_TRUE(cDB::instance().disabled());
  EXPECT_TRUE(loggedContains("data folder")) << logged;
  EXPECT_FALSE(tMaster::create());
}

// A file the process may not write: checked in a child process that gives up root first (root writes
// read-only files regardless of their mode).
TEST_F(ProfileStore, AReadOnlyFileGivesTheDisabledStore) {
  start();
  ASSERT_TRUE(tMaster::insert(eMaster("0", "박새롬", "05", "01", 0)));
  cDB::shutdown();
  const std::string before = readFile(file());
  chmod(file().c_str(), 0444);
  // mkdtemp gives its folder to the owner alone, so after giving up root the child could not reach
  // the file. This opens each folder from the data folder up to and including the temporary one.
  for (auto p = dataDir; p != temp.path().parent_path(); p = p.parent_path()) chmod(p.c_str(), 0755);
  if (geteuid() == 0 && std::system("getent passwd nobody >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "running as root without a user to give up root to";
  }
  // The statement runs in a child process, so the dropped rights do not affect the tests that
  // follow. The group is given up before the user, since without root it could no longer be
  // changed. Exit code 3 means root could not be given up, 4 that the file is still writable and 1
  // that the store misbehaved; only 0 passes, and the child's error output must also name the
  // file.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (access(file().c_str(), W_OK) == 0) _exit(4);  // still writable: no test
        start();
        const bool ok = cDB::instance().disabled() && !tMaster::get("0") &&
                        !tMaster::insert(eMaster("0", "박새롬", "06", "02", 0));
        _exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "DSM.db");
  EXPECT_EQ(readFile(file()), before);
}

TEST_F(ProfileStore, WithoutADataFolderTheStoreKeepsNothingAfterTheRun) {
  cDB::setDataDir("");
  cGlobal::init();
  EXPECT_FALSE(cDB::instance().disabled());
  // Unlike the disabled store, this one accepts rows; they last until shutdown.
  EXPECT_TRUE(tMaster::insert(eMaster("0", "박새롬", "05", "01", 0)));
  EXPECT_EQ(cDB::path(), "");
  cDB::shutdown();
  cGlobal::init();
  EXPECT_FALSE(tMaster::get("0").has_value());
}

}  // namespace
}  // namespace coretest
