/*
 * Asks the CUPS print server about its printers and sends it PDF files, turning failures into
 * Lithuanian messages. Each public question or delivery opens its own Connection, which closes
 * itself on every way out. deliverPdf() runs in strict order: find the printer, ask whether it
 * takes jobs, create the job, stream the file, then poll the job for a while. The helpers share
 * the status that CUPS keeps of its latest request, so an error text must be fetched before
 * another request replaces it.
 */
#include "report/print_system.h"

#include "modules/cups.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cerrno>

namespace rpt {

using mod::cups;

namespace {

// For a local server this can be the path of a socket instead of a host name.
QString serverName() { return QString::fromLocal8Bit(cups().cupsServer()); }

// The system's and the print server's own words for a failure are English
// whatever the desktop's language: the clerk gets ours, with the number for
// whoever looks further.
QString connectError(int e) {
    QString t;
    switch (e) {
        case ENOENT: t = QStringLiteral("nerastas serverio adresas"); break;
        case ECONNREFUSED: t = QStringLiteral("serveris atmetė ryšį"); break;
        case ETIMEDOUT: t = QStringLiteral("baigėsi laukimo laikas"); break;
        case EACCES:
        case EPERM: t = QStringLiteral("nėra teisės prisijungti"); break;
        case EHOSTUNREACH:
        case ENETUNREACH:
        case EHOSTDOWN: t = QStringLiteral("serveris nepasiekiamas"); break;
        default: t = QStringLiteral("ryšio klaida"); break;
    }
    // The number follows the text, so an error without wording of its own can still be told apart:
    // on Linux a refused connection gives "serveris atmetė ryšį, klaida 111".
    return QStringLiteral("%1, klaida %2").arg(t).arg(e);
}

// Describes the latest CUPS request, whichever function made it. Call it right after the failure,
// before any other request to the server.
QString lastCupsError() {
    const ipp_status_t s = cups().cupsLastError();
    QString t;
    switch (s) {
        case IPP_STATUS_ERROR_BAD_REQUEST: t = QStringLiteral("bloga užklausa"); break;
        case IPP_STATUS_ERROR_FORBIDDEN:
        case IPP_STATUS_ERROR_NOT_AUTHORIZED: t = QStringLiteral("nėra teisės"); break;
        case IPP_STATUS_ERROR_NOT_AUTHENTICATED: t = QStringLiteral("reikia prisijungti"); break;
        case IPP_STATUS_ERROR_NOT_POSSIBLE: t = QStringLiteral("neįmanoma įvykdyti"); break;
        case IPP_STATUS_ERROR_TIMEOUT: t = QStringLiteral("baigėsi laukimo laikas"); break;
        case IPP_STATUS_ERROR_NOT_FOUND:
        case IPP_STATUS_ERROR_GONE: t = QStringLiteral("nerasta"); break;
        case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: t = QStringLiteral("nepalaikomas bylos formatas"); break;
        case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: t = QStringLiteral("serveris nepasiekiamas"); break;
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: t = QStringLiteral("nepriima užduočių"); break;
        case IPP_STATUS_ERROR_BUSY: t = QStringLiteral("serveris užimtas"); break;
        default:
            // IPP numbers its client errors from 0x0400 and its server errors from 0x0500, so one
            // comparison sorts the codes not named above.
            t = s >= IPP_STATUS_ERROR_INTERNAL ? QStringLiteral("serverio klaida") : QStringLiteral("užklausos klaida");
            break;
    }
    // The code is padded to four hexadecimal digits as IPP writes it: not found gives "nerasta,
    // kodas 0x0406".
    return QStringLiteral("%1, kodas 0x%2").arg(t).arg(int(s), 4, 16, QLatin1Char('0'));
}

// One connection to the print server for one question or one job.
struct Connection {
    // Null when the connection failed; error then holds the reason, and users of the struct test
    // this first.
    http_t* http = nullptr;
    QString error;
    Connection() {
        // The 1 asks for a blocking connection and 5000 is the limit in milliseconds for setting
        // it up, so an unreachable server can hold the caller for about five seconds.
        http = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1, 5000,
                                   nullptr);
        if (!http) {
            // Saved at once, because the calls that build the message may change errno.
            const int e = errno;
            error = QStringLiteral("spausdinimo serveris %1 neatsako (%2)").arg(serverName(), connectError(e));
        }
    }
    ~Connection() {
        if (http) cups().httpClose(http);
    }
    // A copy would close the same connection a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// A missing option comes back from CUPS as null and becomes an empty string here, so callers need
// no null test.
QString option(const cups_dest_t& d, const char* name) {
    return QString::fromUtf8(cups().cupsGetOption(name, d.num_options, d.options));
}

// The name is percent-encoded, so a printer called "Office 2" ends the address as
// /printers/Office%202. The host part only names the resource; the request itself travels over the
// connection that is already open.
QByteArray printerUri(const QByteArray& name) {
    char uri[HTTP_MAX_URI];
    cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups().ippPort(), "/printers/%s",
                            name.constData());
    return QByteArray(uri);
}

// What the server says of one printer now.
struct PrinterNow {
    // When found is false, error tells the two cases apart: empty means the server knows no such
    // printer, filled means it gave no usable answer.
    bool found = false;
    // Stays true when the reply lacks the attribute, so a silent server does not block the print.
    bool accepting = true;
    QString message;  // printer-state-message: the reason an administrator gave
    QString error;    // the question itself failed
};

PrinterNow askPrinter(http_t* http, const QByteArray& name) {
    PrinterNow p;
    ipp_t* req = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups().ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(name).constData());
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    cups().ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest() frees the request itself; only the response is left to delete, and
    // ippDelete() accepts null.
    ipp_t* resp = cups().cupsDoRequest(http, req, "/");
    const ipp_status_t status = cups().cupsLastError();
    // Codes up to this one are the successful ones in IPP, including success with some attributes
    // ignored, so a test for plain OK would be too narrow.
    if (resp && status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        p.found = true;
        if (ipp_attribute_t* a = cups().ippFindAttribute(resp, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            p.accepting = cups().ippGetBoolean(a, 0);
        if (ipp_attribute_t* a = cups().ippFindAttribute(resp, "printer-state-message", IPP_TAG_TEXT))
            p.message = QString::fromUtf8(cups().ippGetString(a, 0, nullptr)).trimmed();
    } else if (status != IPP_STATUS_ERROR_NOT_FOUND) {
        // "Not found" is a proper answer and leaves error empty; other failures are recorded for
        // deliverPdf() to report.
        p.error = lastCupsError();
    }
    cups().ippDelete(resp);
    return p;
}

struct JobNow {
    int state = 0;  // IPP job-state; 0 when the server did not say
    QString reasons, message;
};

// Reports no failure of its own. If the request fails, state stays 0, which matches no final
// state, and the loop in deliverPdf() asks again until its time is up.
JobNow askJob(http_t* http, int job) {
    JobNow j;
    ipp_t* req = cups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups().ippPort(), "/jobs/%d", job);
    cups().ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    cups().ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    cups().ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* resp = cups().cupsDoRequest(http, req, "/");
    if (resp && cups().cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (ipp_attribute_t* a = cups().ippFindAttribute(resp, "job-state", IPP_TAG_ENUM)) j.state = cups().ippGetInteger(a, 0);
        if (ipp_attribute_t* a = cups().ippFindAttribute(resp, "job-state-reasons", IPP_TAG_KEYWORD)) {
            QStringList r;
            for (int i = 0; i < cups().ippGetCount(a); ++i) r << QString::fromUtf8(cups().ippGetString(a, i, nullptr));
            // IPP sends the keyword "none" when there is no reason. Without this it would be shown
            // to the user as the cause.
            r.removeAll(QStringLiteral("none"));
            j.reasons = r.join(QStringLiteral(", "));
        }
        if (ipp_attribute_t* a = cups().ippFindAttribute(resp, "job-printer-state-message", IPP_TAG_TEXT))
            j.message = QString::fromUtf8(cups().ippGetString(a, 0, nullptr)).trimmed();
    }
    cups().ippDelete(resp);
    return j;
}

// Adds the closing full stop in both cases: "X" with cause "y" gives "X: y.", and with no cause
// "X.". Texts passed in therefore come without one.
QString withCause(const QString& text, const QString& cause) {
    return cause.isEmpty() ? text + QLatin1Char('.') : text + QStringLiteral(": ") + cause + QLatin1Char('.');
}

}  // namespace

// Returns a reference, so a caller changes the wait by assigning to it. With 0 the job is asked
// about once and not again.
int& deliveryWaitMs() {
    static int ms = 3000;
    return ms;
}

PrinterList systemPrinters() {
    PrinterList l;
    Connection c;
    if (!c.http) {
        l.error = c.error;
        return l;
    }
    cups_dest_t* dests = nullptr;
    const int n = cups().cupsGetDests2(c.http, &dests);
    // An empty list is an error only if the request failed. CUPS answers "not found" when it has
    // no printers, and that counts as an empty list without an error.
    if (n == 0 && cups().cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cups().cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        l.error = QStringLiteral("spausdinimo serveris %1 neatsakė į užklausą (%2)").arg(serverName(), lastCupsError());
    for (int i = 0; i < n; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance) continue;  // a saved set of options, not a printer of its own
        SystemPrinter p;
        p.name = QString::fromUtf8(d.name);
        p.info = option(d, "printer-info");
        p.location = option(d, "printer-location");
        p.isDefault = d.is_default;
        // A missing option is an empty string, which differs from "false", so the printer counts
        // as accepting.
        p.accepting = option(d, "printer-is-accepting-jobs") != QLatin1String("false");
        // A missing or unreadable state converts to 0 and leaves the default of 3, idle.
        if (int s = option(d, "printer-state").toInt()) p.state = s;
        // Saved option sets were skipped above, so if the default is one of those, defaultName
        // stays empty although there are printers.
        if (p.isDefault) l.defaultName = p.name;
        l.printers.push_back(p);
    }
    cups().cupsFreeDests(n, dests);
    return l;
}

// States other than 4 and 5 read as idle. A stopped printer that refuses jobs gives "Sustabdytas,
// nepriima užduočių".
QString printerStateText(const SystemPrinter& p) {
    QString s = p.state == 4   ? QStringLiteral("Spausdina")
                : p.state == 5 ? QStringLiteral("Sustabdytas")
                               : QStringLiteral("Laisvas");
    if (!p.accepting) s += QStringLiteral(", nepriima užduočių");
    return s;
}

Delivery deliverPdf(const QString& printer, const QString& file, const QString& title, const JobOptions& options) {
    Delivery d;
    d.printer = printer;
    // Returns the delivery as filled in so far, so a failure still carries the printer's name and,
    // once a job exists, its number. ok stays false because it is set just before the successful
    // return.
    auto fail = [&](const QString& why) {
        d.error = why;
        return d;
    };
    Connection c;
    if (!c.http) {
        if (printer.isEmpty()) return fail(QStringLiteral("Nenurodytas spausdintuvas: ") + c.error + QLatin1Char('.'));
        return fail(QStringLiteral("Spausdintuvas \"%1\" nepasiekiamas: %2.").arg(printer, c.error));
    }
    if (d.printer.isEmpty()) {
        // A null name asks CUPS for the default destination. Its name is copied into the result
        // before the destination is freed.
        cups_dest_t* def = cups().cupsGetNamedDest(c.http, nullptr, nullptr);
        if (def) d.printer = QString::fromUtf8(def->name);
        cups().cupsFreeDests(def ? 1 : 0, def);
        if (d.printer.isEmpty()) {
            // No default: any printer at all would have been the user's to choose.
            cups_dest_t* all = nullptr;
            // Only the count matters here, to choose between three messages: the server failed,
            // there are no printers, or there are some but no default.
            const int n = cups().cupsGetDests2(c.http, &all);
            cups().cupsFreeDests(n, all);
            if (n == 0 && cups().cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
                cups().cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
                return fail(QStringLiteral("Nenurodytas spausdintuvas: spausdinimo serveris %1 neatsakė į užklausą (%2).")
                                .arg(serverName(), lastCupsError()));
            if (n == 0) return fail(QStringLiteral("Nenurodytas spausdintuvas: sistemoje nėra įdiegto spausdintuvo."));
            return fail(
                QStringLiteral("Nenurodytas spausdintuvas: sistemoje nėra numatytojo spausdintuvo, jį išsirinkite meniu "
                               "\"Spausdintuvo nuostatos\"."));
        }
    }
    const QByteArray name = d.printer.toUtf8();
    const PrinterNow now = askPrinter(c.http, name);
    // Tested before found, which is false in this case too; the other way round a server that
    // failed to answer would be reported as a missing printer.
    if (!now.error.isEmpty())
        return fail(
            QStringLiteral("Spausdintuvas \"%1\": spausdinimo serveris neatsakė į užklausą (%2).").arg(d.printer, now.error));
    if (!now.found) return fail(QStringLiteral("Spausdintuvas \"%1\" nerastas.").arg(d.printer));
    if (!now.accepting)
        return fail(withCause(QStringLiteral("Spausdintuvas \"%1\" nepriima užduočių").arg(d.printer), now.message));

    QFile f(file);
    // Opened before the job is created, so an unreadable file leaves no empty job on the server.
    if (!f.open(QIODevice::ReadOnly)) return fail(QStringLiteral("Nepavyko perskaityti spausdinamos bylos \"%1\".").arg(file));
    int n = 0;
    cups_option_t* opts = nullptr;
    // cupsAddOption() returns the new count and may move the array, so both must be carried
    // through the loop. A repeated name replaces the earlier value.
    for (const auto& [k, v] : options) n = cups().cupsAddOption(k.constData(), v.constData(), n, &opts);
    const QByteArray jobTitle = title.toUtf8();
    d.job = cups().cupsCreateJob(c.http, name.constData(), jobTitle.constData(), n, opts);
    cups().cupsFreeOptions(n, opts);
    if (d.job <= 0) {
        d.job = 0;
        return fail(withCause(QStringLiteral("Spausdintuvas \"%1\" nepriėmė užduoties").arg(d.printer), lastCupsError()));
    }
    // The final 1 says that this is the job's last document. The server signals readiness for data
    // with the HTTP status "continue".
    bool sent = cups().cupsStartDocument(c.http, name.constData(), d.job, jobTitle.constData(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    // Sends pieces of at most 64 KiB, so 150 KiB goes as 64, 64 and 22. An empty read before the
    // end of the file means a read error and stops the sending.
    while (sent && !f.atEnd()) {
        const QByteArray chunk = f.read(64 * 1024);
        sent = !chunk.isEmpty() &&
               cups().cupsWriteRequestData(c.http, chunk.constData(), size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    // Called even when sending broke off: it ends the document request and collects the server's
    // answer, which must happen before the connection carries the cancel request.
    const ipp_status_t finished = cups().cupsFinishDocument(c.http, name.constData());
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // Fetched before the cancel, whose own status would replace the reason. The cancel is
        // needed because the job already exists on the server.
        const QString why = lastCupsError();
        cups().cupsCancelJob2(c.http, name.constData(), d.job, 0);
        return fail(withCause(QStringLiteral("Spausdintuvas \"%1\" nepriėmė užduoties Nr. %2").arg(d.printer).arg(d.job), why));
    }

    // A job the server throws away at once (a filter or the device fails, a
    // policy cancels it) would otherwise pass for printed.
    QElapsedTimer t;
    t.start();
    for (;;) {
        // The job is asked about before the clock is checked, so at least one answer is sought
        // however short the wait. The calling thread is blocked throughout.
        const JobNow j = askJob(c.http, d.job);
        if (j.state == IPP_JSTATE_CANCELED || j.state == IPP_JSTATE_ABORTED) {
            // The printer's message is preferred; the reasons are IPP keywords and serve when
            // there is no message.
            const QString cause = !j.message.isEmpty() ? j.message : j.reasons;
            const QString what = j.state == IPP_JSTATE_CANCELED ? QStringLiteral("atšaukė") : QStringLiteral("nutraukė");
            return fail(
                withCause(QStringLiteral("Spausdintuvas \"%1\" %2 užduotį Nr. %3").arg(d.printer, what).arg(d.job), cause));
        }
        // Running out of time is not a failure: a job still waiting or printing by then counts as
        // delivered.
        if (j.state == IPP_JSTATE_COMPLETED || t.elapsed() >= deliveryWaitMs()) break;
        QThread::msleep(50);
    }
    d.ok = true;
    return d;
}

}  // namespace rpt
