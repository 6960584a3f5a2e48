// userpass: gives an administrator of a data folder a new password, for the
// day nobody who may administer the users remembers his.
//
//   userpass WORKING_FOLDER NAME
//
// WORKING_FOLDER is a program's working folder (the one holding kolvera.ini).
// The new password is read from the standard input (one line; at most 10
// characters count), so it appears in no command line or shell history.
// The users named NAME (ignoring case) who are administrators all get it;
// when none of them is, the first user of that name is made one.
#include "storage/context.h"
#include "storage/store.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/admin.h"
#include "users/passwords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {
int fail(const QString& what) {
    std::fprintf(stderr, "userpass: %s\n", qPrintable(what));
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2)
        return fail(QStringLiteral("usage: userpass WORKING_FOLDER NAME  (the new password on standard input)"));
    const QString working = args[0];
    const QString name = args[1].left(15).trimmed().toUpper();
    if (!QFileInfo::exists(QDir(working).filePath(QStringLiteral("kolvera.ini"))))
        return fail(working + QStringLiteral(" holds no kolvera.ini"));
    std::string line;
    std::getline(std::cin, line);
    QString password = QString::fromLocal8Bit(line.c_str());
    password.remove(QLatin1Char('\r'));

    st::Store store(st::StoreConfig::fromSettings(working));
    st::Context ctx(store);
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    if (!use.ok()) return fail(QStringLiteral("cannot open the users table: ") + ctx.errorText());
    std::vector<int64_t> admins, named;
    v.set(db::VTEK::VAR_KEY);
    while (v.next()) {
        if (v.rec.VA.str().trimmed().toUpper() != name) continue;
        named.push_back(v.position());
        if (v.rec.ADM == 1) admins.push_back(v.position());
    }
    ctx.error().clear();
    if (named.empty()) return fail(QStringLiteral("no user named ") + args[1]);
    if (admins.empty()) {
        if (!v.getPosition(named.front())) return fail(ctx.errorText());
        v.rec.ADM = 1;
        if (!v.put()) return fail(QStringLiteral("cannot write the user: ") + ctx.errorText());
        admins.push_back(named.front());
    }
    for (int64_t pos : admins) {
        if (!v.getPosition(pos)) return fail(ctx.errorText());
        if (!usr::setPassword(ctx, v.rec.ID, password))
            return fail(QStringLiteral("cannot store the password: ") + ctx.errorText());
    }
    password.fill(QLatin1Char(' '));
    std::printf("userpass: %d administrator(s) named %s have the new password\n", int(admins.size()), qPrintable(args[1]));
    return 0;
}
