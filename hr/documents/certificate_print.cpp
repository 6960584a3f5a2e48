/*
 * Asks for the choices of a certificate print in a parameter window, gathers the certificates and
 * prints them. DPAS_F_R2 and DPAS_F_R fill a CertificateChoice with proposals, let the window edit
 * it in place and go on only when the window completes. The resulting list goes to
 * printCertificates, where CertificateRun joins the layout to the walk: each step points a shared
 * cell at one certificate, and the band's elements read their values through that cell.
 * certificatePages sends the same run straight to an engine.
 */
#include "hr/documents/certificate_print.h"

#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/timesheets/report_fields.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "report/run.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace hr::docs {

namespace {

const QString kTitle = QStringLiteral("Pažymėjimo numeris");
const QString kReportName = QStringLiteral("VIS_darbo_pazymejimas");

fm::Field signerCode(st::Context& ctx, const QString& label, int16_t* code, int list, refs::Picker picker, const char* name) {
    return fm::codeValue(label, shownCode(code), takenCode(code, 99999), refs::listLookup(ctx, list, picker))
        .named(QString::fromLatin1(name))
        .width(5)
        .refusedWith(fm::numberLimits(5, 0, false));
}

fm::Field untilEndBox(uint8_t* untilEnd) {
    // The check box does not exist until the page is built, after this function has returned. The
    // shared cell lets the creating function hand the box to the functions that load and take its
    // state.
    auto box = std::make_shared<QCheckBox*>(nullptr);
    return fm::control(
               QStringLiteral("Galioja:"),
               [box](QWidget* page) {
                   *box = new QCheckBox(QStringLiteral("Visiems iki darbo sutarties nutraukimo"), page);
                   (*box)->setObjectName(QStringLiteral("GAL_POZ"));
                   return *box;
               },
               [box, untilEnd] { (*box)->setChecked(*untilEnd == 1); },
               [box, untilEnd] {
                   *untilEnd = (*box)->isChecked() ? 1 : 0;
                   return true;
               })
        .named(QStringLiteral("GAL_POZ"));
}

// A position of 1 selects the second button and any other value the first; taking the choice
// writes back 1 or 0. A stored 2 would thus show as "1 etatui" and return as 0.
fm::Field positionChoice(uint8_t* position) {
    auto first = std::make_shared<QRadioButton*>(nullptr);
    auto second = std::make_shared<QRadioButton*>(nullptr);
    return fm::control(
               QString(),
               [first, second](QWidget* page) {
                   auto* row = new QWidget(page);
                   row->setObjectName(QStringLiteral("DDPETAT"));
                   auto* l = new QHBoxLayout(row);
                   l->setContentsMargins(0, 0, 0, 0);
                   *first = new QRadioButton(QStringLiteral("1 etatui"), row);
                   *second = new QRadioButton(QStringLiteral("2 etatui"), row);
                   (*first)->setObjectName(QStringLiteral("DDPETAT_1"));
                   (*second)->setObjectName(QStringLiteral("DDPETAT_2"));
                   auto* g = new QButtonGroup(row);
                   g->addButton(*first);
                   g->addButton(*second);
                   l->addWidget(*first);
                   l->addWidget(*second);
                   l->addStretch();
                   return row;
               },
               [first, second, position] { (*position == 1 ? *second : *first)->setChecked(true); },
               [second, position] {
                   *position = (*second)->isChecked() ? 1 : 0;
                   return true;
               })
        .named(QStringLiteral("DDPETAT"));
}

// Runs either parameter window and passes on its result; a window that cannot be prepared counts
// as cancelled, so the callers print nothing.
int runWindow(st::Context& ctx, const QString& objectName, QWidget* parent, const std::vector<fm::Field>& fields) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), 0), useCompany(ctx.table<db::ZIM14>(), 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, kTitle);
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(objectName);
    if (!w.prepare()) return fm::RS_CANCELLED;
    w.build(fields);
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    // Loading has to follow build: the load functions of the check box and the radio buttons go
    // through cells that are null until the widgets are created.
    w.load();
    return w.run();
}

// The fields keep pointers into c, so the choice must outlive the window they are put in.
std::vector<fm::Field> signerFields(st::Context& ctx, CertificateChoice& c) {
    return {fm::note(QStringLiteral(" Pažymėjimą pasirašo  ")),
            signerCode(ctx, QStringLiteral("Pareigos:"), &c.signerPosition, 33, refs::PAV_T_E_33, "V_PAR"),
            signerCode(ctx, QStringLiteral("Pavardė:"), &c.signerName, 38, refs::PAV_T_E38, "V_PAV")};
}

fm::Field certificateDate(CertificateChoice& c, const QString& label) {
    return fm::dateValue(label, &c.date, QStringLiteral("@d10.b")).named(QStringLiteral("MIN_DATA"));
}

// The fonts of the layout.
rpt::FontSpec narrow(double pt, bool bold = false) { return rpt::font(QStringLiteral("Arial Narrow"), pt, bold); }
rpt::FontSpec arial(double pt, bool bold = false) { return rpt::font(QStringLiteral("Arial"), pt, bold); }
rpt::FontSpec times(double pt, bool bold = false) { return rpt::font(QStringLiteral("Times New Roman"), pt, bold); }

QString isoDate(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// One certificate's band; its values come from the certificate `cur`
// points to while the band prints.
rpt::Band certificateBand(const std::shared_ptr<const Certificate*>& cur, bool all) {
    using rpt::Element;
    rpt::Band b;
    // The frame is 2760 high in both variants, so frames touch at this height, while the
    // all-employees variant leaves 11 units between them.
    b.height = all ? 2771 : 2760;
    auto& e = b.elements;
    // Takes the member to print, not its value: the certificate is reached through cur each time
    // the element prints. The cell is null until the walk's first step, so nothing here may be
    // evaluated earlier.
    auto show = [cur](QString Certificate::*m) { return [cur, m](const rpt::RunInfo&) { return rpt::val((*cur)->*m); }; };
    auto text = [&e](int x, int y, int w, int h, const char* t, rpt::FontSpec f) {
        e.push_back(rpt::text(x, y, w, h, QString::fromUtf8(t), f));
    };
    auto caption = [&text](int x, int y, int w, const char* t) { text(x, y, w, 120, t, narrow(7)); };
    e.push_back(rpt::box(42, 0, 3760, 2760));
    e.push_back(rpt::field(80, 0, 3698, 365, QString(), show(&Certificate::company), narrow(11)));
    e.push_back(rpt::line(104, 313, 3635, 0));
    // Nothing may be added between this caption and the e.back() line below, which changes
    // whatever element was pushed last.
    caption(156, 313, 3600,
            "(įmonės, įstaigos, organizacijos ar kitos organizacinės struktūros pavadinimas; darbdavio fizinio asmens");
    // The longest caption: in a smaller type rather than cut at the frame.
    e.back().minPoints = 4;
    caption(1667, 417, 1500, "vardas ir pavardė)");
    text(1156, 521, 2000, 180, "DARBO PAŽYMĖJIMAS", times(12, true));
    const int dateX = all ? 1240 : 1250;
    e.push_back(rpt::field(
        dateX, 677, 760, 170, QString(), [cur](const rpt::RunInfo&) { return rpt::val(isoDate((*cur)->date)); }, arial(10)));
    e.push_back(rpt::line(1240, 844, 760, 0));
    text(2083, 677, 190, 170, "Nr.", arial(10));
    e.push_back(rpt::field(all ? 2323 : 2271, 677, 900, 170, QString(), show(&Certificate::number), arial(11, true)));
    if (all) e.push_back(rpt::line(2323, 844, 521, 0));
    else e.push_back(rpt::line(2323, 833, 750, 0));
    // The photo in CertificateRun repeats these numbers with an inset of 20 on each side, giving
    // 103, 1020 and 1002 by 1158, so moving or resizing the box means changing both places.
    e.push_back(rpt::box(83, 1000, 1042, 1198));
    text(240, 1323, 800, 180, "(Nuotraukos", times(10));
    text(396, 1521, 600, 180, " vieta)", times(10));
    e.push_back(rpt::field(1156, 1000, 2604, 156, QString(), show(&Certificate::name), arial(11, true)));
    e.push_back(rpt::line(1156, 1156, 2604, 0));
    caption(2000, 1156, 1700, "(darbuotojo vardas ir pavardė)");
    e.push_back(rpt::field(1156, 1323, 2604, 240, QString(), show(&Certificate::position), arial(10, true)));
    e.push_back(rpt::line(1156, 1521, 2604, 0));
    caption(1917, 1521, 1800, "(darbuotojo pareigų pavadinimas)");
    text(1156, 1677, 1150, 170, "Darbo sutartis Nr.", times(10, true));
    e.push_back(rpt::field(
        all ? 2271 : 2323, 1677, 800, 170, QString(),
        [cur](const rpt::RunInfo&) { return rpt::val(isoDate((*cur)->contractDate)); }, arial(10)));
    e.push_back(rpt::field(
        all ? 3073 : 3156, 1677, 640, 170, QString(),
        [cur](const rpt::RunInfo&) {
            // fill leaves the number at 0 when no contract is found; it then prints blank instead
            // of as "0".
            const int n = (*cur)->contractNumber;
            return rpt::val(n ? QString::number(n) : QString());
        },
        arial(10)));
    e.push_back(rpt::line(2240, 1844, 1521, 0));
    caption(2677, 1844, 1000, "(data ir numeris)");
    e.push_back(rpt::field(1156, 1958, 2604, 170, QString(), show(&Certificate::validity), times(10, true)));
    e.push_back(rpt::line(1156, 2125, 2604, 0));
    e.push_back(rpt::field(677, 2240, 1300, 156, QString(), show(&Certificate::signerPosition), narrow(all ? 8 : 7)));
    e.push_back(rpt::field(2604, 2240, 1240, 156, QString(), show(&Certificate::signerName), narrow(8)));
    text(240, 2323, 400, 170, "A. V.", arial(10, true));
    e.push_back(rpt::line(677, 2396, 1240, 0));
    e.push_back(rpt::line(2000, 2396, 604, 0));
    e.push_back(rpt::line(2677, 2396, 1083, 0));
    caption(760, 2396, 1200, "(darbdavio atstovo ar");
    caption(760, 2479, 1200, "darbdavio fizinio asmens");
    caption(760, 2563, 1200, "pareigos)");
    caption(2156, 2396, 500, "(parašas)");
    caption(2917, 2396, 900, "(vardas ir pavardė)");
    return b;
}

// The layout and the walk over the certificates: one band, its photo the
// current certificate's, kept on the page as stored.
struct CertificateRun {
    // The walk's function and the photo's both capture this, so a CertificateRun must stay where
    // it was built: a copy or a move would leave them pointing at the old object.
    CertificateRun(const std::vector<Certificate>& certificates, bool all)
        : certs(certificates),
          cur(std::make_shared<const Certificate*>(nullptr)),
          walk(indices(certificates.size()), [this](rpt::Engine& e, const size_t& i) {
              *cur = &certs[i];
              // Set before detail(0), because printing the band asks for the photo. A null pointer
              // stands for no photo and also drops the previous employee's picture.
              photo = certs[i].photo.isEmpty() ? nullptr : std::make_shared<const QByteArray>(certs[i].photo);
              e.detail(0);
          }) {
        layout.title = kReportName;
        layout.marginLeft = all ? 490 : 604;
        layout.marginTop = all ? 375 : 604;
        // The right and bottom margins are what is left of 8268 by 11693. For all employees the
        // bottom is 11693 - 375 - 10271 = 1047, which leaves 10271 for the bands: three of 2771
        // take 8313 and a fourth would need 11084. The other variant fits three of 2760 into 10042
        // the same way.
        layout.marginRight = 8268 - layout.marginLeft - (all ? 7750 : 7635);
        layout.marginBottom = 11693 - layout.marginTop - (all ? 10271 : 10042);
        rpt::Band band = certificateBand(cur, all);
        // The photo fills its box inside the frame, over the box's caption.
        band.elements.push_back(rpt::storedImage(83 + 20, 1000 + 20, 1042 - 40, 1198 - 40, [this] { return photo; }));
        layout.details[0] = std::move(band);
    }
    static std::vector<size_t> indices(size_t n) {
        std::vector<size_t> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = i;
        return v;
    }
    // Only a reference: the caller's vector has to live as long as the run, and cur points into it
    // as well.
    const std::vector<Certificate>& certs;
    std::shared_ptr<const Certificate*> cur;
    std::shared_ptr<const QByteArray> photo;
    rpt::Layout layout;
    rpt::ListWalk<size_t> walk;
};

void printCertificates(const std::vector<Certificate>& certs, bool all, QWidget* parent) {
    rpt::WindowHost host(parent);
    CertificateRun run(certs, all);
    rpt::RunOptions o;
    o.tellEmpty = true;
    rpt::runReport(host, run.walk, run.layout, o);
}

}  // namespace

int NUMER_F(st::Context& ctx, CertificateChoice& c, QWidget* parent) {
    std::vector<fm::Field> f{
        fm::tab(kTitle),
        certificateDate(c, QStringLiteral("Pažymėjimo data.:")),
        // Five digits, as the staff number it proposes can have.
        fm::numberValue(QStringLiteral("Pažymėjimo Nr.:"), &c.number, 0, 99999).named(QStringLiteral("DDPNR")).width(5),
        positionChoice(&c.position),
        untilEndBox(&c.untilEnd),
    };
    for (fm::Field& s : signerFields(ctx, c)) f.push_back(std::move(s));
    return runWindow(ctx, QStringLiteral("NUMER_F"), parent, f);
}

// Asks for neither a number nor a position: allCertificates numbers each certificate by staff
// number and takes the position from PAR.
int NUMER_F2(st::Context& ctx, CertificateChoice& c, QWidget* parent) {
    std::vector<fm::Field> f{
        fm::tab(kTitle),
        signerCode(ctx, QStringLiteral("Padalinys:"), &c.unit, 2, refs::PAV_T_E_2, "P_ST"),
        signerCode(ctx, QStringLiteral("Kolektyvas:"), &c.collective, 9, refs::PAV_T_E_9, "P_KKL"),
        certificateDate(c, QStringLiteral("Pažymėjimo data:")),
        untilEndBox(&c.untilEnd),
    };
    for (fm::Field& s : signerFields(ctx, c)) f.push_back(std::move(s));
    return runWindow(ctx, QStringLiteral("NUMER_F2"), parent, f);
}

rpt::Document certificatePages(const std::vector<Certificate>& certificates, bool allEmployees) {
    CertificateRun run(certificates, allEmployees);
    rpt::Engine e(run.layout);
    // first() already stands on a certificate when it succeeds, so printing comes before next();
    // an empty list goes straight to finish().
    if (run.walk.first()) do {
            run.walk.print(e);
        } while (run.walk.next());
    return e.finish();
}

void DPAS_F_R2(st::Context& ctx, QWidget* parent) {
    // A copy, because the window and the gathering that follow work with the context's tables and
    // could change the buffer.
    const db::ZM01D_Rec z = ctx.table<db::ZM01D>().rec;
    CertificateChoice c;
    // The contract's representative comes first and the stored signer is only the fallback.
    // signerOfContract leaves the codes alone when it returns false, and storedSigner then sets
    // both.
    const bool fromContract = signerOfContract(ctx, z.TN, &c.signerPosition, &c.signerName);
    if (!fromContract) storedSigner(ctx, &c.signerPosition, &c.signerName);
    c.number = z.TN;
    c.date = st::dayNumber(QDate::currentDate());
    if (NUMER_F(ctx, c, parent) != fm::RS_COMPLETED) return;
    // A signer taken from one employee's contract is not stored, even if changed in the window, so
    // it does not become the proposal for other employees.
    if (!fromContract) storeSigner(ctx, c.signerPosition, c.signerName);
    printCertificates(selectedCertificate(ctx, z, c), false, parent);
}

void DPAS_F_R(st::Context& ctx, QWidget* parent) {
    CertificateChoice c;
    storedSigner(ctx, &c.signerPosition, &c.signerName);
    c.date = st::dayNumber(QDate::currentDate());
    // Storing comes after this test, so a cancelled window leaves the stored signer as it was.
    if (NUMER_F2(ctx, c, parent) != fm::RS_COMPLETED) return;
    storeSigner(ctx, c.signerPosition, c.signerName);
    printCertificates(allCertificates(ctx, c), true, parent);
}

}  // namespace hr::docs
