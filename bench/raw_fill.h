// The raw side of the monthly fill: what a hand-written sqlite3 or libpq
// program does for the same work, in one transaction: reads the rows the
// fill reads (the employees, the month's schedules, the absence tables and
// types, the sheets already there) and writes the same sheets, each by one
// prepared statement, as new rows or over the rows there.
#pragma once

#include "bench_store.h"

#include <string>
#include <vector>

// Keeps a database connection of its own, to the embedded file or to the server, and times the
// fill's work on it through the plain client library. takeSheets copies the stored rows and their
// column names into memory; run builds one statement from those names, reads the source tables and
// sends the copied rows through the statement. So takeSheets must come before run, and before
// clearSheets where the table is emptied in between. Column 0 of the sheets table has to be _id:
// it is never written, only used to find the row.
class RawFill {
public:
    // reads: the tables read whole; sheets: the table written.
    RawFill(const BenchStore& b, std::vector<std::string> reads, std::string sheets)
        : reads_(std::move(reads)), sheets_(std::move(sheets)) {
        if (b.pg()) {
            pg_ = PQconnectdb(b.cfg.conninfo.toUtf8().constData());
        } else {
            sqlite3_open(b.dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &db_);
            // Waits up to 5 seconds for a lock held by another connection instead of failing at
            // once with SQLITE_BUSY.
            sqlite3_busy_timeout(db_, 5000);
            // The setting belongs to the connection, not to the file, so it has to be made here;
            // it decides how often SQLite syncs and so weighs on the times.
            sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
    }
    ~RawFill() {
        if (db_) sqlite3_close(db_);
        if (pg_) PQfinish(pg_);
    }
    // A copy would close the same handle a second time in its destructor.
    RawFill(const RawFill&) = delete;
    RawFill& operator=(const RawFill&) = delete;

    // Deletes every sheet (outside what is timed), so that the next fill
    // adds them anew.
    void clearSheets() {
        const std::string sql = "DELETE FROM " + sheets_;
        if (pg_) {
            PGresult* r = PQexec(pg_, sql.c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK) ++failures;
            PQclear(r);
        } else if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            ++failures;
        }
    }

    // Takes the sheets as they are stored now: the rows the raw side writes.
    void takeSheets() {
        rows_.clear();
        cols_.clear();
        const std::string sql = "SELECT * FROM " + sheets_ + " ORDER BY _id";
        if (pg_) {
            PGresult* r = PQexec(pg_, sql.c_str());
            for (int c = 0; c < PQnfields(r); ++c) cols_.push_back(PQfname(r, c));
            for (int i = 0; i < PQntuples(r); ++i) {
                std::vector<Cell> row;
                // PQexec returns values as text, the form in which runPg hands them back as
                // parameters; isInt stays false for them.
                for (int c = 0; c < PQnfields(r); ++c)
                    row.push_back({PQgetisnull(r, i, c) != 0, std::string(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c))), 0});
                rows_.push_back(std::move(row));
            }
            PQclear(r);
            return;
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        for (int c = 0; c < sqlite3_column_count(st); ++c) cols_.push_back(sqlite3_column_name(st, c));
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<Cell> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                Cell v;
                const int t = sqlite3_column_type(st, c);
                v.null = t == SQLITE_NULL;
                // An integer is kept as a number, so that runLite binds it as one; other values
                // that are not NULL are kept as their bytes.
                if (t == SQLITE_INTEGER) v.i = sqlite3_column_int64(st, c), v.isInt = true;
                else v.b.assign(static_cast<const char*>(sqlite3_column_blob(st, c)), size_t(sqlite3_column_bytes(st, c)));
                row.push_back(std::move(v));
            }
            rows_.push_back(std::move(row));
        }
        sqlite3_finalize(st);
    }
    // The rows held in memory, a count that clearSheets does not change.
    size_t sheets() const { return rows_.size(); }

    // One transaction: the reads, then every sheet added anew (after the
    // old ones are deleted) or written over its row.  Seconds.
    double run(bool add) {
        std::string write;
        if (add) {
            std::string names, marks;
            // Starts at 1 to leave out _id, which the database then assigns. Columns _id, a, b
            // give names "a,b" and marks "?,?".
            for (size_t c = 1; c < cols_.size(); ++c) {
                names += (c > 1 ? "," : "") + cols_[c];
                marks += c > 1 ? ",?" : "?";
            }
            write = "INSERT INTO " + sheets_ + " (" + names + ") VALUES (" + marks + ")";
        } else {
            std::string sets;
            // Columns _id, a, b give "a=?,b=?", and the _id of the WHERE clause becomes the last
            // parameter.
            for (size_t c = 1; c < cols_.size(); ++c) sets += (c > 1 ? "," : "") + cols_[c] + "=?";
            write = "UPDATE " + sheets_ + " SET " + sets + " WHERE _id=?";
        }
        // The clock starts once the SQL text is built; preparing the statement and the commit are
        // inside the time.
        const double t0 = benchNow();
        if (pg_) runPg(write, add);
        else runLite(write, add);
        return benchNow() - t0;
    }
    // Adds up over all calls and is not reset by run, so a caller who wants the figure of one run
    // has to take the difference.
    int failures = 0;

private:
    struct Cell {
        bool null = false;
        std::string b;
        int64_t i = 0;
        bool isInt = false;
    };

    void runLite(const std::string& write, bool add) {
        // IMMEDIATE takes the write lock before the reads, so the transaction need not upgrade
        // from a read lock later, which could fail if another connection wrote meanwhile.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& t : reads_) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db_, ("SELECT * FROM " + t).c_str(), -1, &st, nullptr);
            // Each value is copied out, as a program using it would do; scratch_ is overwritten
            // every time and its content is not used.
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    scratch_.assign(static_cast<const char*>(sqlite3_column_blob(st, c)), size_t(sqlite3_column_bytes(st, c)));
            sqlite3_finalize(st);
        }
        if (add && sqlite3_exec(db_, ("DELETE FROM " + sheets_).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ++failures;
        sqlite3_stmt* w = nullptr;
        if (sqlite3_prepare_v2(db_, write.c_str(), -1, &w, nullptr) != SQLITE_OK) ++failures;
        for (const auto& row : rows_) {
            int at = 1;
            // SQLite numbers parameters from 1. SQLITE_STATIC makes no copy of the bytes, which
            // holds because rows_ stays unchanged until the statement is finalized.
            auto bind = [&](const Cell& v) {
                if (v.null) sqlite3_bind_null(w, at++);
                else if (v.isInt) sqlite3_bind_int64(w, at++, v.i);
                else sqlite3_bind_blob(w, at++, v.b.data(), int(v.b.size()), SQLITE_STATIC);
            };
            for (size_t c = 1; c < row.size(); ++c) bind(row[c]);
            // The ids are those seen by takeSheets. After an add the stored ones may differ, so
            // take the sheets again before an update: an UPDATE that matches no row still ends in
            // SQLITE_DONE and is not counted.
            if (!add) bind(row[0]);
            if (sqlite3_step(w) != SQLITE_DONE) ++failures;
            // Needed before the statement can be bound and stepped again; old bindings do no harm,
            // as each row binds every parameter.
            sqlite3_reset(w);
        }
        sqlite3_finalize(w);
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) ++failures;
    }

    void runPg(const std::string& write, bool add) {
        PQclear(PQexec(pg_, "BEGIN"));
        for (const auto& t : reads_) {
            // The last argument, 1, asks for binary results, sparing the conversion to text.
            PGresult* r = PQexecParams(pg_, ("SELECT * FROM " + t).c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1);
            for (int i = 0; i < PQntuples(r); ++i)
                for (int c = 0; c < PQnfields(r); ++c) scratch_.assign(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
            PQclear(r);
        }
        if (add) {
            PGresult* r = PQexec(pg_, ("DELETE FROM " + sheets_).c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK) ++failures;
            PQclear(r);
        }
        std::string text;
        int n = 0;
        // libpq wants numbered parameters: "VALUES (?,?)" becomes "VALUES ($1,$2)". Every question
        // mark is replaced, so table and column names must not contain one.
        for (char c : write) text += c == '?' ? "$" + std::to_string(++n) : std::string(1, c);
        const std::string name = add ? "raw_add" : "raw_put";
        PQclear(PQprepare(pg_, name.c_str(), text.c_str(), 0, nullptr));
        for (const auto& row : rows_) {
            std::vector<const char*> values;
            // A null pointer sends NULL. The others point into rows_, which outlives the call.
            auto bind = [&](const Cell& v) { values.push_back(v.null ? nullptr : v.b.c_str()); };
            for (size_t c = 1; c < row.size(); ++c) bind(row[c]);
            if (!add) bind(row[0]);
            PGresult* r = PQexecPrepared(pg_, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) ++failures;
            PQclear(r);
        }
        // A prepared name lasts as long as the session, so the next run could not prepare it again
        // without this.
        PQclear(PQexec(pg_, ("DEALLOCATE " + name).c_str()));
        PGresult* r = PQexec(pg_, "COMMIT");
        if (PQresultStatus(r) != PGRES_COMMAND_OK) ++failures;
        PQclear(r);
    }

    std::vector<std::string> reads_;
    std::string sheets_;
    std::vector<std::string> cols_;
    std::vector<std::vector<Cell>> rows_;
    std::string scratch_;
    sqlite3* db_ = nullptr;
    PGconn* pg_ = nullptr;
};
