/*
 * Exercises the SQLite wrapper against real files on disk: rows written and read back, null and
 * number conversion, the wording of errors, read-only opening and handle lifetimes. The tests
 * share a fixture that makes a fresh temporary directory for each of them and removes it
 * afterwards. Most start by opening a Database on the fixture's path, create a table, prepare a
 * statement, bind its parameters and step it. Expected failures go through one helper that hands
 * the caught DbError back, so its message and context can be checked apart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/db/Database.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy
    // of the template.
    std::string tmpl = (fs::temp_directory_path() / "moa-db-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir = buf.data();
    // Only a name so far; the file appears when a test first opens a Database on it.
    file = (dir / "DSM.db").string();
  }
  void TearDown() override {
    // The overload with an error code keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static void createProfileTable(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS DVSP_MASTER (code INTEGER PRIMARY KEY, name TEXT, age TEXT, area TEXT, "
        "version INTEGER)");
  }
  // Callers pass keys both with and without the leading colon, and bindAll has to accept either
  // form.
  static void insertProfile(Database& db, const std::map<std::string, Value>& row) {
    db.prepare(
          "INSERT INTO DVSP_MASTER (code, name, age, area, version) VALUES (:code, :name, :age, :area, "
          ":version)")
        .bindAll(row)
        .run();
  }

  // Exceptions of other types pass through to the test. If nothing is thrown, a failure is
  // recorded and an empty DbError with code 0 comes back, so the caller's remaining checks still
  // run.
  template <class F>
  static DbError errorOf(F&& fn) {
    try {
      fn();
    } catch (const DbError& e) {
      return e;
    }
    ADD_FAILURE() << "no DbError";
    return DbError(0, "", "");
  }

  fs::path dir;
  std::string file;
};

TEST_F(DatabaseTest, ProfileRowRoundTrip) {
  {
    Database db(file);
    createProfileTable(db);
    createProfileTable(db);  // again at the next start: no error
    EXPECT_TRUE(db.tableExists("DVSP_MASTER"));
    EXPECT_FALSE(db.tableExists("NOPE"));
    auto none = db.prepare("SELECT * FROM DVSP_MASTER WHERE code = :code");
    none.bind(":code", "0");
    EXPECT_FALSE(none.step());
    insertProfile(db, {{":code", Value(0)},
                       {":name", Value("박새롬")},
                       {":age", Value("07")},
                       {":area", Value("01")},
                       {":version", Value(0)}});
    EXPECT_EQ(db.changes(), 1);
  }
  // A new connection, as at the next start; the key given as text matches the integer key.
  Database db(file);
  auto st = db.prepare("SELECT * FROM DVSP_MASTER WHERE code = :code");
  // The INTEGER affinity of the column converts the text 0 to a number before the comparison,
  // which is why the row is found.
  st.bind("code", "0");
  ASSERT_TRUE(st.step());
  EXPECT_EQ(st.columnCount(), 5);
  EXPECT_EQ(st.columnName(1), "name");
  EXPECT_EQ(st.text("code"), "0");
  EXPECT_EQ(st.type("code"), Statement::Type::Integer);
  EXPECT_EQ(st.text("name"), "박새롬");
  EXPECT_EQ(st.text(1), "박새롬");
  EXPECT_EQ(st.text("age"), "07");  // text stays text, leading zero kept
  EXPECT_EQ(st.text("area"), "01");
  EXPECT_EQ(st.number("version"), 0.0);
  EXPECT_EQ(st.value("name"), Value("박새롬"));
  EXPECT_EQ(st.value("version"), Value(0));
  EXPECT_FALSE(st.step());
  // Stepping again after new bindings starts over.
  st.bind(":code", 1);
  EXPECT_FALSE(st.step());
  st.bind(":code", 0);
  EXPECT_TRUE(st.step());
}

TEST_F(DatabaseTest, TheSqliteCommandReadsTheFile) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "the sqlite3 command is missing";
  {
    // The inner block closes this connection before the command line tool opens the same file.
    Database db(file);
    createProfileTable(db);
    insertProfile(db, {{"code", Value(0)},
                       {"name", Value("박새롬")},
                       {"age", Value("09")},
                       {"area", Value("02")},
                       {"version", Value(0)}});
  }
  // Single quotes keep the shell from reading the separator as a pipe and from splitting the path
  // or the SQL.
  std::string cmd =
      "sqlite3 -separator '|' '" + file + "' 'SELECT code, name, age, area, version FROM DVSP_MASTER'";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // pclose returns the command's exit status, so 0 means sqlite3 itself reported no error.
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out, "0|박새롬|09|02|0\n");
}

TEST_F(DatabaseTest, NullsAndNumbers) {
  Database db(file);
  // Columns without a declared type leave values as they were bound: 2.5 stays a real, and true is
  // stored as the integer 1.
  db.exec("CREATE TABLE t (a, b, c, d)");
  db.prepare("INSERT INTO t VALUES (:a, :b, :c, :d)")
      .bindNull("a")
      .bind("b", 2.5)
      .bind("c", Value(true))
      .bind("d", Value())
      .run();
  auto st = db.prepare("SELECT a, b, c, d FROM t");
  ASSERT_TRUE(st.step());
  EXPECT_TRUE(st.isNull("a"));
  // text() turns a null into an empty string, so only textOrNull() or isNull() can tell the two
  // apart.
  EXPECT_EQ(st.textOrNull("a"), std::nullopt);
  EXPECT_EQ(st.text("a"), "");
  EXPECT_TRUE(st.value("a").isNull());
  EXPECT_EQ(st.number("b"), 2.5);
  EXPECT_EQ(st.type("b"), Statement::Type::Real);
  EXPECT_EQ(st.integer("c"), 1);
  EXPECT_TRUE(st.isNull(3));
}

TEST_F(DatabaseTest, OpenFailuresCarryTheMessageAndPath) {
  std::string missingDir = (dir / "no/such/folder/DSM.db").string();
  DbError e = errorOf([&] { Database db(missingDir); });
  EXPECT_EQ(e.message(), "unable to open database file");
  EXPECT_EQ(e.context(), missingDir);
  EXPECT_NE(std::string(e.what()).find(missingDir), std::string::npos);

  std::string notDb = (dir / "text.db").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // open below.
  std::ofstream(notDb)
      << "this is plain text and certainly not a database file, long enough to hold a header\n";
  // SQLite looks at a file's header on first access, not on opening it. The error is expected from
  // construction alone, so the constructor has to touch the file.
  e = errorOf([&] { Database db(notDb); });
  EXPECT_EQ(e.message(), "file is not a database");
  EXPECT_EQ(e.context(), notDb);

  // Read-only mode must not create what it cannot find, unlike the default mode, which makes the
  // file.
  e = errorOf([&] { Database db((dir / "absent.db").string(), Database::Mode::ReadOnly); });
  EXPECT_EQ(e.message(), "unable to open database file");
  EXPECT_FALSE(fs::exists(dir / "absent.db"));
}

TEST_F(DatabaseTest, SqlErrorsCarrySqlitesMessageAndTheSql) {
  Database db(file);
  createProfileTable(db);
  insertProfile(db, {{"code", Value(0)},
                     {"name", Value("a")},
                     {"age", Value("01")},
                     {"area", Value("01")},
                     {"version", Value(0)}});

  DbError e = errorOf([&] { db.prepare("SELEC * FROM DVSP_MASTER"); });
  EXPECT_NE(e.message().find("syntax error"), std::string::npos) << e.what();
  EXPECT_EQ(e.context(), "SELEC * FROM DVSP_MASTER");

  e = errorOf([&] { db.prepare("SELECT nope FROM DVSP_MASTER"); });
  EXPECT_EQ(e.message(), "no such column: nope");

  e = errorOf([&] { db.exec("CREATE TABLE DVSP_MASTER (x)"); });
  EXPECT_EQ(e.message(), "table DVSP_MASTER already exists");

  // The same row twice breaks the key; the statement can still be used afterwards.
  e = errorOf([&] {
    insertProfile(db, {{"code", Value(0)},
                       {"name", Value("b")},
                       {"age", Value("01")},
                       {"area", Value("01")},
                       {"version", Value(0)}});
  });
  EXPECT_EQ(e.message(), "UNIQUE constraint failed: DVSP_MASTER.code");
  EXPECT_NE(e.context().find("INSERT INTO DVSP_MASTER"), std::string::npos);
  EXPECT_NE(e.code(), 0);

  auto st = db.prepare("SELECT name FROM DVSP_MASTER WHERE code = :code");
  e = errorOf([&] { st.bind(":nope", 1); });
  EXPECT_EQ(e.message(), "no parameter named :nope");
  // Nothing has been stepped yet, so there is no row to read, even though the column index is
  // valid.
  e = errorOf([&] { st.text(0); });
  EXPECT_EQ(e.message(), "no current row");
  st.bind(":code", 0);
  ASSERT_TRUE(st.step());
  // The table has an age column, but this SELECT returns only name; lookups go by the result's
  // columns.
  e = errorOf([&] { st.text("age"); });
  EXPECT_EQ(e.message(), "no column named age");
  // prepare() takes a single statement, while exec() accepts several separated by semicolons.
  e = errorOf([&] { db.prepare("SELECT 1; SELECT 2"); });
  EXPECT_EQ(e.message(), "more than one statement in the SQL text");
  e = errorOf([&] { st.bind(":code", Value(std::make_shared<int>(3))); });
  EXPECT_NE(e.message().find("cannot bind an object"), std::string::npos);
}

TEST_F(DatabaseTest, ReadOnlyRefusesWrites) {
  {
    // The file and its table are made first, because a read-only open fails on a missing file.
    Database db(file);
    createProfileTable(db);
  }
  Database ro(file, Database::Mode::ReadOnly);
  DbError e = errorOf([&] { ro.exec("INSERT INTO DVSP_MASTER (code) VALUES (5)"); });
  EXPECT_EQ(e.message(), "attempt to write a readonly database");
}

TEST_F(DatabaseTest, HandlesOutliveEachOtherSafely) {
  std::optional<Statement> st;
  {
    Database db(file);
    db.exec("CREATE TABLE t (x); INSERT INTO t VALUES ('kept');");
    st.emplace(db.prepare("SELECT x FROM t"));
    // The connection changes owner while a statement is prepared on it, and the new owner is
    // destroyed at the end of the block. The statement must keep the connection open by itself to
    // step afterwards.
    Database moved = std::move(db);
    EXPECT_TRUE(moved.tableExists("t"));
  }
  ASSERT_TRUE(st->step());
  EXPECT_EQ(st->text(0), "kept");
  Statement other = std::move(*st);
  // The optional still holds a Statement, but a moved-from one; using it has to raise DbError
  // instead of reaching SQLite without a handle.
  EXPECT_THROW(st->step(), DbError);
}

}  // namespace
