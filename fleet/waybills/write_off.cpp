/*
 * Writes off a month's waybill fuel from the fuel cards in a single document. The month is read
 * into memory first; then each line is matched to its card, priced at the card's average, and
 * turned into document lines with a vehicle row for each. Charges gather on the cards in memory,
 * so later lines see what earlier ones took, and the cards are stored after the last line.
 * Shortages, missing cards and missing accounts go to a list file, while a database failure ends
 * the run.
 */
#include "fleet/waybills/write_off.h"

#include "dialogs/mem.h"
#include "fleet/core/doc_number.h"
#include "fleet/core/process.h"
#include "fleet/fuel/run_stop.h"
#include "forms/form_core.h"
#include "report/desktop.h"
#include "report/picture.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "tables/fleet_suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>
#include <QDir>
#include <QTime>

#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace fleet {

using st::Decimal;

// ---- the company's settings and the currency

WriteOffCompany writeOffCompany(const db::ZIM14_Rec& z) {
    WriteOffCompany c;
    c.litasBefore = z.LTEUR_POZ == 1;
    c.changeover = z.LTEUR_DAT;
    c.rate = z.EUR_KURS;
    // Upper case, because alwaysActiveCards is compared exactly and holds upper-case names.
    c.customer = z.FIRMA.str().toUpper();
    c.min = z.MIN_ == 1;
    // mid counts from 0, so index 55 is the 56th position. A shorter string gives an empty result
    // and leaves the option off.
    c.option56 = z.STR_POZ.str().mid(55, 1) == QLatin1String("1");
    return c;
}

// The changeover day itself already counts as euro: only earlier dates are in litas.
bool IKI_EURO(const WriteOffCompany& c, int32_t date) { return c.litasBefore && date < c.changeover; }

Decimal SUMA_EURAIS(const WriteOffCompany& c, int32_t date, int direction, Decimal amount) {
    if (!IKI_EURO(c, date)) return amount.rounded(2);
    return direction != 0 ? amount.div(c.rate, 2) : (amount * c.rate).rounded(2);
}

// Changes the record it is given, so callers pass a copy and the stored card stays in euro.
void KORTELE_LITAIS(const WriteOffCompany& c, int32_t date, db::MEDKOR_Rec& card) {
    if (!IKI_EURO(c, date)) return;
    // While the balance still equals LS_EU, its litas counterpart LS_LT is taken as it stands,
    // which avoids a rounding difference from the rate. Once a charge has moved the balance, both
    // sums are converted instead.
    if (card.LS.value() - card.ISRS.value() == card.LS_EU.value()) {
        card.LS = card.LS_LT.value();
        card.ISRS = Decimal(0);
    } else {
        card.LS = (card.LS.value() * c.rate).rounded(2);
        card.ISRS = (card.ISRS.value() * c.rate).rounded(2);
    }
}

// A negative responsible matches any MA of that customer's cards; otherwise the card's MA must be
// equal.
const std::vector<AlwaysActiveCards>& alwaysActiveCards() {
    static const std::vector<AlwaysActiveCards> v = {
        {QStringLiteral("PELMURA"), 2}, {QStringLiteral("KARSTELA"), -1},  {QStringLiteral("NOVIRGAS"), -1},
        {QStringLiteral("ZUPELA"), 2},  {QStringLiteral("PAUVERŲ TK"), 8}, {QStringLiteral("TOLMINES V"), 1},
        {QStringLiteral("KIRUNDA"), 2}, {QStringLiteral("MELTĖ"), 2},      {QStringLiteral("GUNDERUS S"), 2},
    };
    return v;
}

void KORTELES_POZYMIS(const WriteOffCompany& c, db::MEDKOR_Rec& card) {
    // This option comes before all other rules and looks at the gross LK and LS, not at the
    // balance: a card with 50 received and 50 issued still gets 1.
    if (c.option56) {
        card.TPOZ = card.LK.value().rounded(3).isZero() && card.LS.value().rounded(2).isZero() ? 0 : 1;
        return;
    }
    bool always = c.min;
    for (const AlwaysActiveCards& a : alwaysActiveCards())
        if (a.customer == c.customer && (a.responsible < 0 || a.responsible == card.MA)) always = true;
    if (always) {
        card.TPOZ = 1;
        return;
    }
    // Quantity and sum must both come to zero. A card with no fuel left but 0.01 of value keeps
    // the mark 1.
    const bool nil =
        (card.LK.value() - card.ISRK.value()).rounded(3).isZero() && (card.LS.value() - card.ISRS.value()).rounded(2).isZero();
    card.TPOZ = nil ? 0 : 1;
}

namespace {

constexpr int16_t kWriteOffKind = 20;
constexpr int kCardHoldSeconds = 5;

// The run of blanks is part of the name and depends on the flags. Number 123 of kind 20 gives
// "123", 15 blanks and "20" when added, 19 blanks when only wrapped, otherwise 20.
QString writeOffCounterName(int32_t number, int16_t kind, bool added, bool wrapped) {
    const int blanks = added ? 15 : (wrapped ? 19 : 20);
    return QString::number(number) + QString(blanks, QLatin1Char(' ')) + QString::number(kind);
}

}  // namespace

int32_t NURASYMO_NR(st::Context& ctx) { return takeDocumentNumber(ctx, kWriteOffKind, writeOffCounterName); }

// ---- the norm step of the full waybills

const WriteOffVariant& fullWaybills() {
    // Static, because a run keeps only a reference to its variant.
    static const WriteOffVariant v{
        [](const db::F44B_Rec& line, const NormBook& book) {
            LineFuel f;
            NormWork w = normWork(line);
            if (line.KURO_TIPAS.str() == QLatin1String("D")) {
                f.norm = book.KURO_SANAUDOS(w);
                // Only lines of type D get a starting quantity. The others carry zero, which makes
                // NURASYMO_EILUTE skip the starting fuel.
                f.starting = book.KURO_NORMA_KM(line.INV, line.RS, w.date, w.fuelKind, w.normType);
                f.actual = line.KURAS_D;
            } else {
                f.norm = book.KURO_SANAUDOS(w);
                f.starting = Decimal(0, 3);
                f.actual = line.KURAS;
            }
            // The norm is rounded before it is compared with the actual fuel, so the split between
            // norm and excess uses two decimals: 41.236 allows 41.24.
            f.norm = f.norm.rounded(2);
            return f;
        },
        true,
    };
    return v;
}

// ---- the run

namespace {

struct CardKey {
    QString account;
    int32_t number = 0;
    int16_t responsible = 0;
    // All three fields identify a card, so the same number under another account or responsible is
    // a separate one.
    bool operator<(const CardKey& o) const {
        return std::tie(account, number, responsible) < std::tie(o.account, o.number, o.responsible);
    }
};

struct Card {
    int64_t position = 0;
    db::MEDKOR_Rec rec;  // as stored, with this run's amounts added
    bool changed = false;
};

// Holds everything one run shares between its steps. go() fixes the date and makes the list, then
// has runMonth read, post and store. The variant and the progress callback are held by reference
// and must outlive the run.
class WriteOffRun {
public:
    WriteOffRun(st::Context& ctx, int year, int month, const WriteOffVariant& v, const WriteOffProgress& p)
        : ctx_(ctx), year_(year), month_(month), variant_(v), progress_(p) {}
    WriteOffResult go();

private:
    bool makeList();
    bool readMonth();
    void post();
    Card* card(const CardKey& key);
    void NURASYMO_DOKUMENTAS(const db::F44B_Rec& line);
    void NURASYMO_EILUTE(const db::F44A_Rec& driver, const db::F44B_Rec& line, const db::MEDKOR_Rec& priced, Decimal& sum,
                         Decimal& quantity);
    void startingFuel(const db::F44A_Rec& driver, const db::F44B_Rec& line, Decimal quantity);
    db::F18B_Rec documentLine(const db::F44B_Rec& line) const;
    void price(db::F18B_Rec& l, const db::MEDKOR_Rec& card) const;
    void addLine(const db::F18B_Rec& l, const db::F44B_Rec& line);
    void NURASYMO_AUTOMOBILIS(const db::F18B_Rec& l, const db::F44B_Rec& line);
    void TRUKUMU_IRASAS(const db::F44A_Rec& driver, const db::F44B_Rec& line, const QString& message);
    void queue(st::Table& t);
    void sendQueued();
    void writeCards();
    // Does not return, so the code after a checked call may rely on its success.
    [[noreturn]] void failed(const QString& file) { stopRun(ctx_, file); }
    QString lineRef(int16_t nr) const {
        return variant_.lineNumbers ? QStringLiteral(". Dok. eil. ") + QString::number(nr) : QString();
    }

    st::Context& ctx_;
    const int year_, month_;
    const WriteOffVariant& variant_;
    const WriteOffProgress& progress_;
    WriteOffResult r_;
    WriteOffCompany company_;
    NormBook book_;
    std::vector<db::F44A_Rec> drivers_;
    // Keyed by TN, not by driver record. Lines whose TN has no driver record in the month are
    // neither counted nor posted.
    std::unordered_map<int16_t, std::vector<db::F44B_Rec>> lines_;
    int total_ = 0, done_ = 0;
    std::map<CardKey, Card> cards_;
    // Remembers failed lookups, so a missing card is searched for once, although every line that
    // needs it is still reported.
    std::set<CardKey> missing_;
    db::FPAGRA_Rec header_{};
    bool headerWritten_ = false;
    int16_t lineCounter_ = 0;
    // Document lines and vehicle rows waiting to go to the database together.
    st::AddGroup queued_;
};

// Runs before anything is read or posted, since a run without its list could not report its
// shortages. A table still open is closed before the file is created anew.
bool WriteOffRun::makeList() {
    auto& t = ctx_.table<db::KL_TRASA>();
    if (!fleetState().KL_TRASA_.isEmpty()) t.setName(fleetState().KL_TRASA_);
    r_.list = ctx_.store().path(t.name());
    if (t.isOpen()) t.close();
    if (t.create() && t.open()) return true;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.icon = ui::Icon::Exclamation;
    m.text = QStringLiteral("Nepavyko sukurti klaidų sąrašo bylos ") + r_.list + QStringLiteral(".|") +
             ui::errorText(ctx_.error()) + QStringLiteral("|Nurašymas nepradėtas.");
    r_.failure = m.text;
    ui::messageSeam().ask(m);
    return false;
}

// The month's drivers and lines, the vehicles with their norms and the
// company record, each read once in one snapshot.
bool WriteOffRun::readMonth() {
    st::Run run(ctx_);
    auto& a = ctx_.table<db::F44A>();
    // The scan starts at the month's first key and stops at the first record of another month. The
    // drivers keep the order of PVT_KEY, which post() follows.
    a.clear();
    a.rec.MT = int16_t(year_);
    a.rec.M = uint8_t(month_);
    a.setFrom(db::F44A::PVT_KEY);
    while (a.next() && a.rec.MT == year_ && a.rec.M == month_) drivers_.push_back(a.rec);
    // Running off the end is the normal finish when no later month exists; any other error fails
    // the read. A month without drivers is not a failure.
    if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) return false;
    auto& b = ctx_.table<db::F44B>();
    b.clear();
    b.rec.MT = int16_t(year_);
    b.rec.M = uint8_t(month_);
    b.setFrom(db::F44B::INV_KEY);
    while (b.next() && b.rec.MT == year_ && b.rec.M == month_) {
        lines_[b.rec.TN].push_back(b.rec);
    }
    if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) return false;
    if (!book_.load(ctx_)) return false;
    auto& z = ctx_.table<db::ZIM14>();
    z.set(-1);
    // A missing company record is no error: the cleared one supplies the settings, and the
    // leftover error is dropped below.
    if (!z.next()) z.clear();
    company_ = writeOffCompany(z.rec);
    ctx_.error().clear();
    // A driver may have several records in the month, and they share one set of lines. Two records
    // and 10 lines count as 10, matching what post() will process.
    std::set<int16_t> seen;
    for (const db::F44A_Rec& d : drivers_)
        if (seen.insert(d.TN).second) total_ += int(lines_[d.TN].size());
    return true;
}

// The card of a key, held for the rest of the run; null when there is no
// such card.  A card another workstation holds past the bound ends the run.
Card* WriteOffRun::card(const CardKey& key) {
    // Pointers into the map stay valid when further cards are inserted. post() depends on this, as
    // it keeps its card while startingFuel may add another.
    if (auto it = cards_.find(key); it != cards_.end()) return &it->second;
    if (missing_.count(key)) return nullptr;
    auto& m = ctx_.table<db::MEDKOR>();
    m.clear();
    m.rec.SSAD = key.account;
    m.rec.NN = key.number;
    m.rec.MA = key.responsible;
    m.hold(kCardHoldSeconds);
    if (!m.get(db::MEDKOR::SSAD_KEY)) {
        // Only a key that does not exist is an ordinary outcome, returned as null for the caller
        // to report. A card in use elsewhere or any other error ends the run.
        if (ctx_.errorCode() == st::E_NOT_FOUND) {
            ctx_.error().clear();
            missing_.insert(key);
            return nullptr;
        }
        if (ctx_.errorCode() == st::E_HELD)
            throw RunStop{QStringLiteral("Kuro kortelė (") + QString::number(key.number) +
                          QStringLiteral(") užimta kitoje darbo vietoje.")};
        failed(QStringLiteral("medkor"));
    }
    Card& c = cards_[key];
    c.position = m.position();
    c.rec = m.rec;
    return &c;
}

// Called once, for the first line whose card is found; G and ST of the whole document come from
// that line. A month without any card therefore takes no number and leaves no empty document.
void WriteOffRun::NURASYMO_DOKUMENTAS(const db::F44B_Rec& line) {
    db::FPAGRA_Rec& h = header_;
    clearRecord(db::FPAGRA::decl(), &h);
    h.DOKNR = kWriteOffKind;
    h.DATA = r_.date;
    h.G = line.OK1;
    h.ST = line.ST;
    h.UZD_POZ = 0;
    h.EIL_NR = 1000;
    h.VAL_KOD = 1;
    h.VAL_KUR = Decimal(1);
    h.SUB_POZ = 1;
    h.SUK_DATA = st::dayNumber(QDate::currentDate());
    h.SUK_LAIK = st::timeNumber(QTime::currentTime());
    h.VID = app::mem().GLO_VID;
    h.DN = NURASYMO_NR(ctx_);
    // Zero means no number could be taken, and the header must not be stored without one.
    if (h.DN == 0) failed(QStringLiteral("Pavad"));
    auto& f = ctx_.table<db::FPAGRA>();
    f.rec = h;
    if (!f.add()) failed(QStringLiteral("Fpagra"));
    headerWritten_ = true;
    r_.number = h.DN;
}

// Fills what the lines of the document have in common. The caller still has to set the line
// number, G, NN, SSAK and the quantity before price() is called.
db::F18B_Rec WriteOffRun::documentLine(const db::F44B_Rec& line) const {
    db::F18B_Rec l;
    clearRecord(db::F18B::decl(), &l);
    l.DOKNR = header_.DOKNR;
    l.DATA = header_.DATA;
    l.SER = header_.SER;
    l.DN = header_.DN;
    l.UZD_POZ = 0;
    l.SP = QStringLiteral("0");
    l.UZ_KA_MOK = QStringLiteral("0");
    l.ST = line.ST;
    l.INV = line.INV;
    // The names cross over: SSAK1 of the waybill goes to SSAD here, and its SSAD1 goes to SSAK in
    // NURASYMO_EILUTE.
    l.SSAD = line.SSAK1;
    l.STR = line.STR1;
    l.FIFO_POZ = 1;
    l.OBJEKTAS = line.OBJEKTAS;
    l.VID = app::mem().GLO_VID;
    return l;
}

// The sum at the card's average price, and the price of the line.
void WriteOffRun::price(db::F18B_Rec& l, const db::MEDKOR_Rec& card) const {
    const Decimal left = card.LK.value() - card.ISRK.value();
    const Decimal sum = ((card.LS.value() - card.ISRS.value()) * l.KIEKIS.value()).div(left, 2);
    l.SUMA = sum;
    l.KAINA_P = l.SUMA.value().div(l.KIEKIS.value(), 4);
}

void WriteOffRun::addLine(const db::F18B_Rec& l, const db::F44B_Rec& line) {
    auto& f = ctx_.table<db::F18B>();
    f.rec = l;
    queue(f);
    ++r_.lines;
    NURASYMO_AUTOMOBILIS(l, line);
}

// The adds of a run go in groups of a few hundred, each group in one round
// trip to the server.
void WriteOffRun::queue(st::Table& t) {
    // The file named in the failure comes from the group, since the row at fault may be an earlier
    // one of another table.
    if (!queued_.add(t)) failed(QString::fromLatin1(queued_.failed()));
}

// Has to follow the last line, or the final, partly filled group would never reach the database.
void WriteOffRun::sendQueued() {
    if (!queued_.send()) failed(QString::fromLatin1(queued_.failed()));
}

// Ties the vehicle and route to the document line through the header's key and EILNR, so the line
// number must be final by now.
void WriteOffRun::NURASYMO_AUTOMOBILIS(const db::F18B_Rec& l, const db::F44B_Rec& line) {
    auto& n = ctx_.table<db::NFIVOD>();
    n.clear();
    n.rec.DOKNR = header_.DOKNR;
    n.rec.DATA = header_.DATA;
    n.rec.SER = header_.SER;
    n.rec.DN = header_.DN;
    n.rec.EILNR = l.EIL_NR;
    n.rec.NUR_TIP = 0;
    n.rec.INV_NR = line.INV;
    n.rec.K_MAR = line.MARSRUT;
    queue(n);
}

// Returns the amounts to charge to the line's card: the sum in euro and the quantity, covering the
// norm part and any posted excess. The caller applies them; starting fuel is charged separately.
void WriteOffRun::NURASYMO_EILUTE(const db::F44A_Rec& driver, const db::F44B_Rec& line, const db::MEDKOR_Rec& priced,
                                  Decimal& sum, Decimal& quantity) {
    // Zeroed first, so that a line left out for want of accounts charges the card nothing.
    sum = Decimal(0, 2);
    quantity = Decimal(0, 3);
    if (line.SSAD1.isBlank() || line.SSAK1.isBlank()) {
        TRUKUMU_IRASAS(driver, line, QStringLiteral("Nenurodytos sąskaitos "));
        return;
    }
    const LineFuel fuel = variant_.fuel(line, book_);
    const Decimal left = priced.LK.value() - priced.ISRK.value();
    db::F18B_Rec l = documentLine(line);
    l.EIL_NR = ++lineCounter_;
    l.G = line.OK1;
    l.NN = line.KURO_NN;
    l.SSAK = line.SSAD1;
    Decimal excess;
    // With a norm of 41.20 and 45.00 used, the first document line takes 41.20 and the excess is
    // 3.80. At or below the norm the actual quantity is posted whole.
    const bool over = fuel.actual > fuel.norm;
    if (over) {
        l.KIEKIS = fuel.norm;
        excess = fuel.actual - fuel.norm;
    } else {
        l.KIEKIS = fuel.actual;
    }
    // A shortage is only noted. The line is still posted with its full quantity, which can take
    // the card below zero.
    if (l.KIEKIS.value() > left)
        TRUKUMU_IRASAS(
            driver, line,
            QStringLiteral("Kortelėje (") + QString::number(line.KURO_NN) + QStringLiteral(") trūksta kuro") + lineRef(l.EIL_NR));
    price(l, priced);
    addLine(l, line);
    // Before the changeover the document line is in litas while the card is kept in euro, so the
    // sum is turned back for the card.
    sum += SUMA_EURAIS(company_, header_.DATA, 1, l.SUMA);
    quantity += l.KIEKIS;
    if (over) {
        // Without an account for the excess, that part is reported and stays on the card; only the
        // norm part is written off.
        if (line.VIR_SSAD.isBlank()) {
            const QString amount =
                rpt::format(variant_.lineNumbers ? QStringLiteral("@n-_12.3") : QStringLiteral("@n-_12.3b"), rpt::val(excess));
            TRUKUMU_IRASAS(driver, line,
                           QStringLiteral("Nenurašyta virš normos ") + amount +
                               (variant_.lineNumbers ? QStringLiteral(" kuro. Dok. eil. ") + QString::number(l.EIL_NR)
                                                     : QStringLiteral(" kuro ")));
        } else {
            // The copy keeps the vehicle, card and object and changes the line number, quantity
            // and receiving account. It is priced from the same card state as the norm part, so
            // both use one average.
            db::F18B_Rec x = l;
            x.EIL_NR = ++lineCounter_;
            x.KIEKIS = excess;
            x.SSAD = line.VIR_SSAD;
            x.STR = line.VIR_STR;
            price(x, priced);
            addLine(x, line);
            sum += SUMA_EURAIS(company_, header_.DATA, 1, x.SUMA);
            quantity += x.KIEKIS;
            if (excess > left)
                TRUKUMU_IRASAS(driver, line,
                               QStringLiteral("Kortelėje (") + QString::number(line.KURO_NN) +
                                   QStringLiteral(") trūksta kuro (virš normos)") + lineRef(x.EIL_NR));
        }
    }
    if (!fuel.starting.isZero()) startingFuel(driver, line, fuel.starting);
}

// The liquid fuel a gas vehicle burns starting up, on the vehicle's own
// liquid-fuel card.
void WriteOffRun::startingFuel(const db::F44A_Rec& driver, const db::F44B_Rec& line, Decimal quantity) {
    db::AUT_Rec v;
    clearRecord(db::AUT::decl(), &v);
    // For a vehicle missing from the book, the cleared record supplies the card key and the text
    // of the note.
    if (const db::AUT_Rec* found = book_.vehicle(line.INV)) v = *found;
    Card* c = card({v.KMS_SSAD.str(), v.KMS_NN, v.KMS_MA});
    if (!c) {
        TRUKUMU_IRASAS(driver, line,
                       QStringLiteral("Nerasta kuro kortelė (") + QString::number(v.KMS_NN) + QStringLiteral("), užkūrimui "));
        return;
    }
    db::MEDKOR_Rec priced = c->rec;
    KORTELE_LITAIS(company_, header_.DATA, priced);
    db::F18B_Rec l = documentLine(line);
    l.EIL_NR = ++lineCounter_;
    l.G = v.KMS_MA;
    l.NN = v.KMS_NN;
    l.KIEKIS = quantity;
    l.SSAK = v.KMS_SSAD;
    price(l, priced);
    addLine(l, line);
    if (l.KIEKIS.value() > priced.LK.value() - priced.ISRK.value())
        TRUKUMU_IRASAS(driver, line,
                       QStringLiteral("Kortelėje (") + QString::number(v.KMS_NN) + QStringLiteral(") trūksta kuro (užkūrimui)") +
                           lineRef(l.EIL_NR));
    // Charged here because post() knows only the line's main card. If both are the same card
    // nothing is lost, as post() adds its amounts to the record instead of overwriting it.
    c->rec.ISRS += SUMA_EURAIS(company_, header_.DATA, 1, l.SUMA);
    c->rec.ISRK += l.KIEKIS.value();
    KORTELES_POZYMIS(company_, c->rec);
    c->changed = true;
}

// Each note takes three rows in the list: the driver, date and vehicle, then the message, then a
// rule. entries counts notes, not rows. For 2024, month 3 and days 5 to 7 the date part reads
// 2024.3.5-7.
void WriteOffRun::TRUKUMU_IRASAS(const db::F44A_Rec& driver, const db::F44B_Rec& line, const QString& message) {
    db::AUT_Rec v;
    clearRecord(db::AUT::decl(), &v);
    if (const db::AUT_Rec* found = book_.vehicle(line.INV)) v = *found;
    const QString head = rpt::format(QStringLiteral("@n_5b"), rpt::val(int(driver.TN))) + QLatin1Char(' ') + driver.PVT.str() +
                         QStringLiteral("   ") + QString::number(driver.MT) + QLatin1Char('.') + QString::number(driver.M) +
                         QLatin1Char('.') + QString::number(line.D) + QLatin1Char('-') + QString::number(line.D1) +
                         QStringLiteral("   ") + v.MAR.str().leftJustified(12, QLatin1Char(' ')) + QStringLiteral("  ") +
                         v.VALN.str().leftJustified(8, QLatin1Char(' '));
    auto& t = ctx_.table<db::KL_TRASA>();
    for (const QString& text : {head, message, QString(43, QLatin1Char('-'))}) {
        t.rec.EIL = text;
        // Rows go straight to the list, not through the queued group, and a list that cannot be
        // written stops the run.
        if (!t.add()) failed(r_.list);
    }
    ++r_.entries;
    r_.problems << driver.PVT.str().trimmed() + QStringLiteral(": ") + message.trimmed();
}

void WriteOffRun::post() {
    std::set<int16_t> done;
    for (const db::F44A_Rec& driver : drivers_) {
        // A further record of a driver already handled would post the same lines a second time.
        if (!done.insert(driver.TN).second) continue;
        for (const db::F44B_Rec& line : lines_[driver.TN]) {
            if (progress_ && (done_ % 100 == 0)) progress_(done_, total_);
            ++done_;
            Card* c = card({line.SSAD1.str(), line.KURO_NN, line.OK1});
            if (!c) {
                TRUKUMU_IRASAS(driver, line,
                               QStringLiteral("Nerasta kuro kortelė (") + QString::number(line.KURO_NN) + QStringLiteral(")"));
                continue;
            }
            // Must come before the pricing, which takes the document date from the header to
            // choose between litas and euro.
            if (!headerWritten_) NURASYMO_DOKUMENTAS(line);
            db::MEDKOR_Rec priced = c->rec;
            KORTELE_LITAIS(company_, header_.DATA, priced);
            Decimal sum, quantity;
            NURASYMO_EILUTE(driver, line, priced, sum, quantity);
            // Updating the card in memory lets the next line see the reduced balance. From 100
            // units worth 150.00, a line of 10 takes 15.00, and the next is priced from 90 units
            // worth 135.00.
            c->rec.ISRS += sum;
            c->rec.ISRK += quantity;
            KORTELES_POZYMIS(company_, c->rec);
            c->changed = true;
        }
    }
    if (progress_) progress_(total_, total_);
}

// Each card the run charged, written once with all of its lines.
void WriteOffRun::writeCards() {
    auto& m = ctx_.table<db::MEDKOR>();
    for (auto& [key, c] : cards_) {
        if (!c.changed) continue;
        // The record is found again by its saved position and replaced whole by the copy in
        // memory. This relies on the hold taken in card(), as another workstation's change in
        // between would be overwritten.
        if (!m.getPosition(c.position)) failed(QStringLiteral("medkor"));
        m.rec = c.rec;
        if (!m.put()) failed(QStringLiteral("medkor"));
    }
}

WriteOffResult WriteOffRun::go() {
    // The last day of the month is the day before the first of the next one. For December 2024
    // that is 1 January 2025 less one day, 31 December 2024.
    r_.date = st::dayNumber(month_ == 12 ? year_ + 1 : year_, month_ == 12 ? 1 : month_ + 1, 1) - 1;
    if (!makeList()) {
        r_.end = WriteOffResult::End::NoList;
        return r_;
    }
    auto& kl = ctx_.table<db::KL_TRASA>();
    auto& medkor = ctx_.table<db::MEDKOR>();
    auto& fpagra = ctx_.table<db::FPAGRA>();
    auto& f18b = ctx_.table<db::F18B>();
    auto& nfivod = ctx_.table<db::NFIVOD>();
    auto& pavad = ctx_.table<db::PAVAD>();
    const ui::TableUses uses{ctx_.table<db::F44A>(),
                             ctx_.table<db::F44B>(),
                             ctx_.table<db::AUT>(),
                             ctx_.table<db::AUT_NORM>(),
                             nfivod,
                             {ctx_.table<db::ZIM14>(), 0},
                             {medkor, 0},
                             {fpagra, 0},
                             {f18b, 0},
                             {pavad, 0}};
    const auto prepare = [this] {
        // Any failed read is reported under this one name, whichever of the month's tables caused
        // it.
        if (!readMonth()) failed(QStringLiteral("F44B"));
        return true;
    };
    // Posting fills the group and the cards in memory, so the remaining rows and then the cards
    // can be written only after it.
    const auto write = [this] {
        post();
        sendQueued();
        writeCards();
    };
    // Frees the held cards and closes the list, which makeList opened outside the table uses
    // above.
    const auto release = [&] {
        medkor.release();
        kl.close();
    };
    const QString stopped =
        runMonth(ctx_, uses,
                 {.prepare = prepare,
                  .lockSeconds = kCardHoldSeconds,
                  .written = {&medkor, &fpagra, &f18b, &nfivod, &pavad},
                  .writtenFile = QStringLiteral("medkor"),
                  .write = write,
                  .outcome = QStringLiteral("Nurašymas atšauktas: dokumentas neįrašytas, kortelės nepakeistos."),
                  .release = release});
    if (!stopped.isEmpty()) {
        // The number and line count gathered before the stop are reset, since the document they
        // describe is not kept. The notes already collected stay in the result.
        r_.end = WriteOffResult::End::Failed;
        r_.number = 0;
        r_.lines = 0;
        r_.failure = stopped;
        return r_;
    }
    r_.waybillLines = total_;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Kuro nurašymas");
    m.text = writeOffSummary(r_, year_, month_);
    if (r_.number == 0 || r_.entries > 0) m.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(m);
    if (r_.entries > 0) rpt::openOnDesktop(r_.list);
    return r_;
}

}  // namespace

QString writeOffSummary(const WriteOffResult& r, int year, int month) {
    QString text;
    // An empty month also has no document number, so it has to be tested first to get its own
    // message.
    if (r.waybillLines == 0)
        text =
            QStringLiteral("Kuro nurašymo dokumentas nesukurtas: %1 m. %2 mėn. kelionės lapų eilučių nėra.").arg(year).arg(month);
    else if (r.number == 0)
        text = QStringLiteral("Kuro nurašymo dokumentas nesukurtas: nė vienos iš %1 kelionės lapų eilučių kuro kortelė nerasta.")
                   .arg(r.waybillLines);
    else
        text = QStringLiteral("Sukurtas kuro nurašymo dokumentas Nr. %1 (%2), eilučių: %3 iš %4 kelionės lapų eilučių.")
                   .arg(r.number)
                   .arg(fm::dateText(r.date))
                   .arg(r.lines)
                   .arg(r.waybillLines);
    if (r.entries > 0)
        text += QStringLiteral("||Pastabos (%1):|").arg(r.entries) + ui::listedLines(r.problems) +
                QStringLiteral("||Sąrašas byloje ") + QDir::toNativeSeparators(r.list);
    return text;
}

// Everything happens within this call, so the references the run keeps to the variant and the
// callback stay valid throughout.
WriteOffResult FORMUOTI_NURASYMA(st::Context& ctx, int year, int month, const WriteOffVariant& variant,
                                 const WriteOffProgress& progress) {
    WriteOffRun run(ctx, year, month, variant, progress);
    return run.go();
}

}  // namespace fleet
