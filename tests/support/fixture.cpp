/*
 * Builds and tears down the storage that a backend-parameterised test runs on, and scripts the
 * answers to its warnings. The constructor fills the settings first and opens the store last, so
 * an early return leaves ready() false. On PostgreSQL both ends use a separate short-lived
 * connection to create and drop the schema.
 */
#include "support/fixture.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QUuid>

namespace testing_support {

QString pgConninfo() { return QProcessEnvironment::systemEnvironment().value(QStringLiteral("SUITE_TEST_PG")); }

Installation::Installation(st::Backend backend) {
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("dat/prapri"));
    root.mkpath(QStringLiteral("pastas"));
    root.mkpath(QStringLiteral("zin"));
    root.mkpath(QStringLiteral("vistra"));
    root.mkpath(QStringLiteral("darbas"));
    cfg_.workingDir = root.filePath(QStringLiteral("vistra"));
    cfg_.workDir = root.filePath(QStringLiteral("darbas"));
    cfg_.ownerPassword = QString::fromLatin1(kOwner);
    cfg_.photoOwnerPassword = QString::fromLatin1(kPhotoOwner);
    cfg_.busyTimeoutMs = 3000;
    cfg_.backend = backend;
    if (backend == st::Backend::PostgreSQL) {
        QString base = pgConninfo();
        if (base.isEmpty()) return;
        // Id128 gives 32 hex digits without braces or hyphens; "t_" plus the first 16 makes an
        // 18-character name that needs no quoting in SQL.
        schema_ = "t_" + QUuid::createUuid().toString(QUuid::Id128).left(16).toStdString();
        st::ErrorState e;
        st::ConnectOptions o;
        o.backend = st::Backend::PostgreSQL;
        o.conninfo = base;
        auto c = st::connect(o, e);
        if (!c || !c->exec("CREATE SCHEMA " + schema_, e)) {
            ADD_FAILURE() << "PostgreSQL: " << e.fileText.toStdString();
            return;
        }
        // Appended as a further key=value pair, so the base must be in that form, not a URI;
        // unqualified table names then resolve to this schema.
        cfg_.conninfo = base + QStringLiteral(" options='-csearch_path=%1'").arg(QString::fromStdString(schema_));
    }
    store_ = std::make_unique<st::Store>(cfg_);
}

Installation::~Installation() {
    // The store goes first, so its own connections cannot hold locks that block the DROP.
    store_.reset();
    if (!schema_.empty()) {
        st::ErrorState e;
        st::ConnectOptions o;
        o.backend = st::Backend::PostgreSQL;
        o.conninfo = pgConninfo();
        if (auto c = st::connect(o, e)) c->exec("DROP SCHEMA " + schema_ + " CASCADE", e);
    }
}

int ScriptedSeam::ask(const ui::MessageRequest& m) {
    shown.push_back(m);
    // With answers {6}, the first call returns 6 and the second the default button.
    if (answers.empty()) return m.defaultButton;
    int a = answers.front();
    answers.erase(answers.begin());
    return a;
}

std::vector<st::Backend> backends() { return {st::Backend::SQLite, st::Backend::PostgreSQL}; }

std::string backendName(const ::testing::TestParamInfo<st::Backend>& i) {
    return i.param == st::Backend::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace testing_support
