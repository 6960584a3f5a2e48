/*
 * Takes a program from launch to a usable frame, and later closes it down. run goes through its
 * checks in a fixed order and returns at the first that refuses; the outcome tells the caller
 * whether to go on and whether closeDown is due. The steps share the process-wide values in
 * app::mem, the current records of the tables in ctx_, the list opened_ of tables to give back,
 * and rowRead_, which says whether the ZIM16 record holds this workstation's values.
 */
#include "program/startup.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/message_catalogue.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "program/bylos_taisymas.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QDateTime>
#include <QDeadlineTimer>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace prog {

namespace {

void selfClosing(st::Context& ctx, const QString& heading, const QString& text) {
    dlg::KLAIDA_TIMER(ctx, heading, text, QStringLiteral("Dėmesio"), 4, 1);
}

}  // namespace

QString osAccountName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buf(size > 0 ? size_t(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A return of 0 with found still null means that the account has no entry. pw_name points into
    // buf, so the name is copied into a QString before buf goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_name) return QString();
    return QString::fromLocal8Bit(found->pw_name);
}

Startup::Startup(const Program& program, st::Context& ctx, StartupHooks& hooks, StartupOptions opt)
    : program_(program), ctx_(ctx), hooks_(hooks), opt_(std::move(opt)) {}

Outcome Startup::stop(const QString& text, const QString& caption) {
    ui::MessageRequest r;
    r.caption = caption;
    r.text = text;
    r.buttons = ui::B_OK;
    r.defaultButton = ui::B_OK;
    ui::messageSeam().ask(r);
    return Outcome::End;
}

Outcome Startup::run() {
    app::State& s = app::state();
    app::Mem& m = s.mem;
    const Program& p = program_;
    const Outcome gateEnd = p.gatesCloseDown ? Outcome::End : Outcome::Leave;
    // What needs no data.
    s.PROGID = p.id;
    m.GLO_PRO_VER = p.version;
    m.DATA = st::timeNumber(QTime::currentTime());
    s.SIANDIEN = st::dayNumber(QDate::currentDate());
    m.MENU_YRA = 0;
    if (p.repairPlace == RepairPlace::BeforeData && !repair()) return Outcome::End;
    if (p.earlyConversions) p.earlyConversions(ctx_);
    hooks_.conversionsFirstGroup();
    // The company record, the administrator's lock, the frame's tables.
    if (!probeCompany()) return Outcome::End;
    if (!adminLock()) return Outcome::End;
    if (!openTables()) return Outcome::End;
    // A data folder made before a message came into use gets its text: a
    // number shown over an empty box tells the user nothing.
    dlg::addMissingMessages(ctx_);
    hooks_.openFrameWindow();
    service_.start(ctx_, ctx_.table<db::ZIM14>().rec.IP.str());
    if (p.afterOpenConversions) p.afterOpenConversions(ctx_);
    hooks_.migrationsSecondGroup();
    if (!currencyGate()) return gateEnd;
    if (!openPeriod()) return gateEnd;
    companyLines();
    // Names of this computer and user.
    m.COMPUTERUSERNAME = opt_.osUser.left(20);
    m.COMPUTERNAME = opt_.computerName.left(50);
    // Needs both names set above, because the ZIM16 row is looked up by them.
    workstation();
    version();
    // Font size.
    auto& z16 = ctx_.table<db::ZIM16>().rec;
    // PAR12 values 0, 1 and anything else give sizes 10, 12 and 14. Without a workstation row the
    // value counts as 0, so the size is 10.
    const int32_t par12 = rowRead_ ? int32_t(z16.PAR12) : 0;
    s.FORM_F_SIZE = par12 == 0 ? 10 : par12 == 1 ? 12 : 14;
    // The company record again.
    auto& z = ctx_.table<db::ZIM14>();
    z.set(-1);
    z.next();
    ctx_.error().clear();
    // Another copy running for the same company on this desktop.
    title_ = p.title + QStringLiteral(" - ") + app::rclip(z.rec.IP.str());
    // The company's name is part of the title and so of the lock, which is why the check waits
    // until ZIM14 has been read. Copies for different companies do not refuse each other.
    if (opt_.copy && !opt_.copy->claim(title_)) {
        dlg::MSGF(ctx_, 6172, 1, 0);
        return Outcome::End;
    }
    hooks_.setTitle(title_);
    if (p.afterTitle) p.afterTitle(ctx_);
    if (p.companyLinesAgain) companyLines();
    if (!login()) return Outcome::End;
    // Has to follow login, which sets the user's values and level.
    hooks_.applyRights();
    if (p.afterLoginConversions) p.afterLoginConversions(ctx_);
    hooks_.migrationsThirdGroup();
    // The profile's repairPlace picks either this call or the one near the top, so the repair runs
    // once per start.
    if (p.repairPlace == RepairPlace::AfterConversions && !repair()) return Outcome::End;
    if (p.closedAfterStart) {
        for (st::Table* t : p.closedAfterStart(ctx_)) {
            t->close();
            t->used() = 0;
            // Taken off the list so that closeDown does not release a table that is already closed
            // and has its use count at 0.
            std::erase(opened_, t);
        }
    }
    return Outcome::Run;
}

// Asks for the row in short holds until it is had, found missing, or the time is up. The result
// and found are separate answers: true with found false means that the row does not exist yet.
bool Startup::holdWorkstation(bool& found) {
    app::Mem& m = app::mem();
    auto& z = ctx_.table<db::ZIM16>();
    // The row is held at most this long in all; another station that keeps
    // it longer gets its message, not a program that hangs without a window.
    const QDeadlineTimer until(kWorkstationSeconds * 1000);
    for (;;) {
        z.clear();
        // The same cut to 35 characters as in writeWorkstation, so a longer computer name finds
        // the row it was added under.
        z.rec.KVARDAS = m.COMPUTERNAME.left(35);
        z.rec.C_U_NAME = m.COMPUTERUSERNAME;
        // Rounds the time left up to whole seconds and keeps it between 1 and 5: 10000 ms gives 5,
        // 1500 ms gives 2, and 0 ms still gives 1.
        z.hold(int(std::clamp<qint64>((until.remainingTime() + 999) / 1000, 1, 5)));
        found = z.get(db::ZIM16::VARDAS_KEY);
        if (found || ctx_.errorCode() == st::E_NOT_FOUND) return true;
        const bool held = ctx_.errorCode() == st::E_HELD || ctx_.errorCode() == st::E_LOCKED;
        // Only a row that someone else holds or has locked is worth another try; any other error
        // ends the wait at once.
        if (!held || until.hasExpired()) {
            stop(QStringLiteral("Sistemos I klaida zim16:") + ctx_.errorText());
            return false;
        }
    }
}

// A profile without a repair step counts as a successful repair.
bool Startup::repair() { return !program_.repair || program_.repair(ctx_); }

// Opens the company table only to learn whether the data can be used, and closes it again;
// openTables does the lasting opens. Each known error code gets its own text, and the caption
// carries the code.
bool Startup::probeCompany() {
    auto& z = ctx_.table<db::ZIM14>();
    if (!z.open(st::M_DEFAULT)) {
        if (databaseFault(z)) return false;
        const int code = ctx_.errorCode();
        QString text;
        switch (code) {
            // Not foreseen by the start-up's own messages: the installation's
            // owner password (kolvera.ini) is not the data's, or kolvera.ini
            // is missing and the default is used.
            case st::E_ACCESS:
                text = QStringLiteral("Duomenų bylos atidaryti negalima: ") + ctx_.error().fileText +
                       QStringLiteral(
                           "|Patikrinkite nustatymų bylą kolvera.ini (skyrius [Duomenys], Savininkas).|   Apskaita naudotis "
                           "negalima!");
                break;
            case st::E_LAYOUT: text = QStringLiteral("Nesutampa duomenų struktūros ! |   Apskaita naudotis negalima!"); break;
            case st::E_NOT_FOUND_FILE: text = QStringLiteral("Nerastos duomenų bylos ! |   Apskaita naudotis negalima!"); break;
            case st::E_PATH: text = QStringLiteral("Nerastas duomenų katalogas ! |   Apskaita naudotis negalima!"); break;
            case st::E_TOO_MANY: text = QStringLiteral("Sistemos klaida  ! |   Apskaita naudotis negalima!"); break;
            default:
                text = QStringLiteral(
                    "Vykdomas duomenų raktų perkūrimas !| Priėjimas prie duomenų blokuotas |   Apskaita naudotis negalima!");
        }
        stop(text, QStringLiteral("Dėmesio zim:") + QString::number(code) + ctx_.errorText());
        return false;
    }
    // Several company rows bring a message only; the start goes on.
    if (z.records() > 1) {
        ui::MessageRequest r;
        r.caption = QStringLiteral("Dėmesio");
        r.text = QStringLiteral("Rasti du įmonės aprašymai zim14!| Apskaitos duomenys netvarkingi!");
        ui::messageSeam().ask(r);
    }
    z.close();
    ctx_.error().clear();
    return true;
}

// The mere presence of row 9999 in MSG is the lock: while it exists, the start is refused.
bool Startup::adminLock() {
    auto& m = ctx_.table<db::MSG>();
    m.open(st::M_DEFAULT);
    m.clear();
    m.rec.NR = 9999;
    const bool found = m.get(db::MSG::MSG_KEY);
    // Read before close() and clear() can replace the error that get() left.
    const int err = ctx_.errorCode();
    m.close();
    ctx_.error().clear();
    if (!found && err == st::E_NOT_OPEN) {
        selfClosing(ctx_, QStringLiteral("Draudžiama dirbti"), QStringLiteral("MSG byla neatidaryta!"));
        return true;
    }
    if (found) {
        selfClosing(ctx_, QStringLiteral("Draudžiama dirbti"),
                    QStringLiteral("Draužiama naudotis apskaita, nes yra atliekami apskaitos administravimo darbai."));
        return false;
    }
    return true;
}

// Each table in opened_ stands for one use taken here, which closeDown gives back. After a failure
// the tables opened so far stay on the list for it.
bool Startup::openTables() {
    const std::vector<st::Table*> tables = program_.frameTables(ctx_);
    // What their opens check, fetched for all of them at once.
    ctx_.prepareOpen(tables);
    for (st::Table* t : tables) {
        const uint8_t create = std::string_view(t->label()) == "PAVAD" ? 0 : 1;
        // A table already in use is not opened a second time; only its count goes up.
        if (t->used() == 0) {
            if (!ui::useTable(*t, create)) return false;
        } else {
            ++t->used();
        }
        opened_.push_back(t);
    }
    return true;
}

bool Startup::currencyGate() {
    // A blank text here means that the currency recalculation named in the message has not been
    // run yet.
    if (app::rclip(dlg::PAVADIN(ctx_, 28, 33)).isEmpty()) {
        stop(
            QStringLiteral("Dirbti su programa negalima!||Programoje \"Tirnai\" reikia paleisti:|Papildomos galimybės->Euras->"
                           "Kurso perskaičiavimas||Programos darbas nutraukiamas."));
        return false;
    }
    return true;
}

std::optional<int32_t> openPeriodDate(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 5;
    // The lowest 16-bit code places the scan before every possible row of list 5.
    p.rec.KOD = std::numeric_limits<int16_t>::min();
    p.setFrom(db::PAVAD::NR_KEY);
    std::optional<int32_t> date;
    while (p.next() && p.rec.ZNR == 5) {
        const QByteArray name(p.rec.PAV.data(), 35);
        // The text is read by position, counted from 0: "ABCDE809000" has "0" at 10, so the period
        // is open, and positions 5 to 9 give 80900. Rows with another character at 10 are passed
        // over.
        if (name.at(10) != '0') continue;
        date = QString::fromLatin1(name.mid(5, 5)).trimmed().toInt();
        break;
    }
    ctx.error().clear();
    return date;
}

bool Startup::openPeriod() {
    if (const std::optional<int32_t> date = openPeriodDate(ctx_)) {
        app::mem().GLO_PERDAT = *date;
        return true;
    }
    stop(QStringLiteral("VISI PERIODAI UŽDARYTI | Programos darbas nutraukiamas."));
    return false;
}

// Fills the company lines from the ZIM14 row. It can run twice in one start, since it sets every
// value afresh.
void Startup::companyLines() {
    app::Mem& m = app::mem();
    auto& z = ctx_.table<db::ZIM14>();
    z.set(-1);
    z.next();
    ctx_.error().clear();
    m.ZIP1 = z.rec.IP.str();
    const QString code = dlg::IM_KOD(ctx_, z.rec.IP_KOD.str(), 0);
    // The code moves up to the second line when there is no second name line, so no blank line is
    // left between them.
    if (!z.rec.IP2.isBlank()) {
        m.ZIP2 = z.rec.IP2.str();
        m.ZIP3 = code;
    } else {
        m.ZIP2 = code;
        m.ZIP3.clear();
    }
    const QChar d = dlg::companyOption(ctx_, 42);
    // Digits 1 to 9 of option 42 are taken as they are; 0, a blank or any other character gives 3.
    m.GLO_KAINA_SK = (d.isDigit() && d.digitValue() != 0) ? uint8_t(d.digitValue()) : 3;
}

// Nothing here ends the start: after a message run goes on, and rowRead_ stays false if the row
// was not had.
void Startup::workstation() {
    app::Mem& m = app::mem();
    if (m.COMPUTERNAME.trimmed().isEmpty()) {
        stop(QStringLiteral("Kompiuteris neturi savo vardo !"));
        return;
    }
    bool found = false;
    const bool failed = !holdWorkstation(found);
    ctx_.error().clear();
    if (!failed) writeWorkstation(found);
    auto& z = ctx_.table<db::ZIM16>();
    // 15, 16.
    keypadPeriod_ = rowRead_ && z.rec.PAR1 == 0;
    // When users exist, MVAR starts with the name that closeDown last left in PAR16 of this row.
    if (usr::anyUser(ctx_)) m.MVAR = z.rec.PAR16.str().left(15);
}

void Startup::writeWorkstation(bool found) {
    app::Mem& m = app::mem();
    auto& z = ctx_.table<db::ZIM16>();
    const QTime now = QTime::currentTime();
    (z.rec.*program_.slot)[0] = st::timeNumber(now);
    z.rec.PAR10 = st::timeNumber(now);
    z.rec.PAR11 = st::dayNumber(QDate::currentDate());
    if (found) {
        // Set before the write, so the values in the record count even when put() fails.
        rowRead_ = true;
        if (!z.put())
            stop(QStringLiteral("Klaida įrašant (put) programos paleidimo informaciją! Klaida:") + ctx_.errorText(),
                 QStringLiteral("Dėmesio") + QString::number(ctx_.errorCode()));
    } else {
        z.rec.KVARDAS = m.COMPUTERNAME.left(35);
        z.rec.C_U_NAME = m.COMPUTERUSERNAME;
        // A new row starts at 1, which leaves keypadPeriod_ false.
        z.rec.PAR1 = 1;
        rowRead_ = true;
        if (!z.add())
            stop(QStringLiteral("Klaida įrašant (add) programos paleidimo informaciją! Klaida:") + ctx_.errorText(),
                 QStringLiteral("Dėmesio") + QString::number(ctx_.errorCode()));
    }
    // Ends the hold taken by holdWorkstation; until then other copies that want this row have to
    // wait.
    z.release();
    ctx_.error().clear();
}

// Keeps one row per program number: added when missing, rewritten when the version differs, left
// alone when equal.
void Startup::version() {
    auto& v = ctx_.table<db::VERSION>();
    v.clear();
    v.rec.PROGID = program_.id;
    const QString ver = app::mem().GLO_PRO_VER;
    if (!v.get(db::VERSION::PROGID_KEY)) {
        v.clear();
        v.rec.PROGID = program_.id;
        v.rec.VERSIJA = ver;
        v.add();
    } else if (v.rec.VERSIJA.str() != ver) {
        v.rec.VERSIJA = ver;
        v.put();
    }
    ctx_.error().clear();  // not reported
}

// Settles who works and at what level. The values start as full rights with no user, which is also
// the final state when no users are defined.
bool Startup::login() {
    app::Mem& m = app::mem();
    m.MPOZ = usr::L_ALL;
    m.MADM = 0;
    m.MKOD.clear();
    m.userId = 0;
    if (!usr::anyUser(ctx_)) {
        // Nobody logs in; no right is restricted.
        m.MVAR.clear();
        return true;
    }
    std::optional<int32_t> id;
    if (opt_.osLogin) {
        // A name that matches no user leaves id empty, and the login falls back to the prompt.
        const QString os = app::rclip(opt_.osUser.left(15));
        if (!os.isEmpty()) id = usr::findUserByName(ctx_, os);
    }
    if (!id) {
        // Without a prompt the response counts as 2, a refusal. A login needs both a response of 1
        // and a user number that LICENZ3 left in userId.
        int response = opt_.prompt ? opt_.prompt->LICENZ3(ctx_) : 2;
        if (response != 1 || m.userId == 0) {
            m.MVAR.clear();
            m.MKOD.clear();
            m.userId = 0;
            return false;
        }
        id = m.userId;
    }
    if (!usr::loadUser(ctx_, *id)) {
        usr::clearLoginValues();
        return false;
    }
    usr::applyLoginValues(ctx_.table<db::VTEK>().rec, program_.id);
    // A larger level means fewer rights, so anything above L_ALL may not enter.
    if (usr::levelOf(ctx_.table<db::VTEK>().rec, program_.id) > usr::L_ALL) {  // "Nieko" or no level at all
        m.MESSAGE = dlg::MSGF(ctx_, 6167, 1, 0).left(50);
        return false;
    }
    return true;
}

void Startup::closeDown() {
    app::Mem& m = app::mem();
    auto& z = ctx_.table<db::ZIM16>();
    // An early refusal can lead here before ZIM16 was opened or the computer's name set; the row
    // is skipped then.
    if (z.isOpen() && !m.COMPUTERNAME.trimmed().isEmpty()) {
        bool found = false;
        // The result can be ignored because found stays false when the row could not be had, and
        // nothing is written.
        holdWorkstation(found);
        if (found) {
            (z.rec.*program_.slot)[1] = st::timeNumber(QTime::currentTime());
            z.rec.PAR16 = m.MVAR.trimmed();
            z.put();  // a failed write is not reported
        }
        z.release();
        ctx_.error().clear();
    }
    // Comes after the exit time is written, because ZIM16 may be among these tables. Clearing the
    // list keeps a second call from releasing them again.
    for (st::Table* t : opened_) ui::unuseTable(*t);
    opened_.clear();
    service_.stop(ctx_);
}

}  // namespace prog
