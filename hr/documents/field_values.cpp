/*
 * Turns the marker names of personnel document templates into text, drawing on the employee,
 * contract, order, vacation, trip and course tables. The constructor copies the records current in
 * the caller's tables into a State and finds the vacation order. Each request then passes a name
 * filter for the kind of template, a cache of values already given, and a lookup in rule maps
 * whose lambdas read the State. For a repeated block the filling asks for the number of lines,
 * enters each line, which switches the employee and the line record, and then ends the block so
 * that the outer values return. A rule that gives no value leaves its marker as written, which
 * differs from one that gives an empty string.
 */
#include "hr/documents/field_values.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/calendar/sventes.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/contract_types.h"
#include "hr/contracts/order_texts.h"
#include "hr/documents/declension.h"
#include "hr/register/card_rows.h"
#include "hr/vacations/order_print.h"
#include "refs/pavad.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace hr::docs {

namespace {

// Contracts made from 1 July 2017 on follow the new Labour Code's form.
constexpr int32_t kNewForm = contracts::kForm2017;

// Plain digits with no grouping or padding; callers that need leading zeros pad the result
// themselves.
QString num(int64_t v) { return QString::number(v); }

// "2024 m. sausio 5 d.", the day after `beforeDay` blanks; blank for no date.
QString longDate(int32_t d, int beforeDay = 1, int dayWidth = 0) {
    // Two settings change the gap before the day. For day 5, beforeDay 2 gives "sausio  5 d.", and
    // so does beforeDay 1 with dayWidth 2, but for day 15 the second gives just one blank because
    // the number already fills its width.
    const contracts::DateWords w = contracts::wordsOf(d);
    if (w.year.isEmpty()) return QString();
    return w.year + QStringLiteral(" m. ") + w.month + QString(beforeDay, QLatin1Char(' ')) +
           w.day.rightJustified(dayWidth, QLatin1Char(' ')) + QStringLiteral(" d.");
}

// The parts follow each other with no separator, so a text split over several fields reads on from
// exactly what rclip leaves of the part before.
QString joined(std::initializer_list<QString> parts) {
    QString s;
    for (const QString& p : parts) s += app::rclip(p);
    return s;
}

}  // namespace

// Decides in identifyOrder whether a template needs a vacation order looked up at all; for other
// codes no search is made and no message can appear.
bool isVacationTemplate(int code) { return (code >= 6 && code <= 8) || (code >= 14 && code <= 16); }

// Everything one fill works on. The rules get it by reference and hold nothing of their own
// between calls, so two fills do not disturb each other's values. It keeps a reference to the
// context, which must outlive it.
struct TemplateValues::State {
    st::Context& ctx;
    int code;
    // Selects the brace wording. It also keeps newForm false whatever the contract's date, and
    // makes calendarDays ignore ND.
    bool braces;
    // The vacation orders' vocabulary: the order is the one of the vacation
    // record the caller has current, and a record the order lacks gives no
    // value.
    bool second = false;
    // The order is the one of the vacation record the caller has current.
    bool highlightedOrder = false;
    // Held until the State is destroyed, so the tables stay in use for the whole fill and not just
    // for the constructor.
    std::vector<std::unique_ptr<ui::TableUse>> uses;

    // zm is the employee the rules speak of and changes with each block line. callerEmployee keeps
    // the window's own employee so that endBlock can put him back.
    db::ZM01D_Rec callerEmployee{}, zm{};
    db::PASKYR_Rec pas{};
    // A copy of the window's vacation record. identifyOrder takes the order's date and number from
    // it, and some markers fall back to it when the order has no rows.
    db::ATOST_Rec currentVacation{};
    db::ATOISA_Rec aia{};
    db::KOM_DIRA_Rec koma{};
    db::KVALIS_Rec kis{};

    // The line of a block, or outside a block the order's first line.
    db::KOM_DIRB_Rec komb{}, firstKomb{};
    db::KVALISB_Rec kib{}, firstKib{};
    db::ATOISB_Rec aib{};
    db::KVALIF_Rec kvf{};
    // False makes the markers taken from kvf blank, so that they do not print the zeros of an
    // empty record.
    bool kvfFound = false;
    bool inVacationBlock = false;
    bool groupOrder = false;  // raised by the first line of a vacation block, for the rest of the fill

    // Filled once by readLines. Their sizes are the line counts beginBlock returns, and enterLine
    // indexes them.
    std::vector<db::KOM_DIRB_Rec> tripLines;
    std::vector<db::KVALISB_Rec> courseLines;
    std::vector<db::ATOISB_Rec> vacationLines;

    // The single-employee vacation order.
    bool orderIdentified = false, orderMissing = false;
    int32_t orderDate = 0;
    QString orderNumber;

    // What belongs to the employee now in `zm`, each read the first time a
    // marker asks for it after he changed.
    int cachedTn = -1;
    // Each flag says whether the copy below belongs to the present employee. They are lowered
    // together in employeeChanged, and a further per-employee cache needs its flag lowered there
    // too.
    bool haveContract = false, havePapild = false, haveRows = false, haveTripRow = false;
    db::ZMSUT_Rec contract{};
    db::PAPILD_Rec papild{};
    std::vector<db::ATOST_Rec> rows;  // the order's rows
    db::PASKYR_Rec tripOrderRow{};    // code 12: his row for the vacation position
    // The values given since the employee or the line last changed.
    std::unordered_map<QString, std::optional<QString>> values;
    // Starts at -1, as cachedTn does, so that even a blank employee with number 0 counts as a
    // change on the first request.
    int cachedFor = -1;

    State(st::Context& c, int tc, bool br) : ctx(c), code(tc), braces(br) {}

    template <typename D>
    void use() {
        uses.push_back(std::make_unique<ui::TableUse>(ctx.table<D>()));
    }

    // ---- employee and his records
    void employeeChanged() {
        // Compares the number alone, so consecutive lines of the same employee keep his contract,
        // extra data and rows. It has to run before the cached getters below are used, which
        // value() sees to.
        if (cachedTn == zm.TN) return;
        cachedTn = zm.TN;
        haveContract = havePapild = haveRows = haveTripRow = false;
    }
    // SUTART leaves the contract in the ZMSUTA record. It is copied out so that later reads of
    // that table cannot change the values of this fill.
    const db::ZMSUT_Rec& contractRec() {
        if (!haveContract) {
            contracts::SUTART(ctx, zm.TN, -1);
            contract = ctx.table<db::ZMSUTA>().rec;
            haveContract = true;
        }
        return contract;
    }
    // An employee without a record here gets a cleared one, so phone rules read blanks. The error
    // is cleared because a missing record is an ordinary case.
    const db::PAPILD_Rec& papildRec() {
        if (!havePapild) {
            auto& p = ctx.table<db::PAPILD>();
            p.clear();
            p.rec.TN = zm.TN.value();
            if (!p.get(db::PAPILD::TN_KEY)) p.clear();
            papild = p.rec;
            ctx.error().clear();
            havePapild = true;
        }
        return papild;
    }
    // The way to the rows that makes sure they are read. Code that uses the rows member directly
    // must have called this first for the present employee.
    const std::vector<db::ATOST_Rec>& vacRows() {
        if (!haveRows) {
            readVacationRows();
            haveRows = true;
        }
        return rows;
    }
    // Loads zm through the ZM01D buffer and then puts the buffer's former record back, since that
    // record is the caller's. An unknown number yields a blank employee instead of leaving the
    // previous one in place.
    void readEmployee(int tn) {
        auto& z = ctx.table<db::ZM01D>();
        const db::ZM01D_Rec keep = z.rec;
        z.clear();
        z.rec.TN = int16_t(tn);
        zm = z.get(db::ZM01D::TN_KEY) ? z.rec : db::ZM01D_Rec{};
        ctx.error().clear();
        z.rec = keep;
    }
    // Walks all of the employee's order rows in key order and lets each match overwrite the one
    // before, so the last in TN_KEY order wins. With no match the result is a blank record.
    db::PASKYR_Rec lastOrderRow(int position) {
        auto& o = ctx.table<db::PASKYRA>();
        db::PASKYR_Rec found{};
        o.clear();
        o.rec.TN = zm.TN;
        o.setFrom(db::PASKYRA::TN_KEY);
        while (o.next() && o.rec.TN == zm.TN)
            if (o.rec.ET_NR == position) found = o.rec;
        ctx.error().clear();
        return found;
    }
    // The trip template starts from a trip order, so the employee's own order row has to be
    // searched for. The other templates use the row the caller had current. The reference points
    // into the State, so reading PASKYRA does not alter it.
    const db::PASKYR_Rec& orderRow() {
        if (code != 12) return pas;
        if (!haveTripRow) {
            tripOrderRow = lastOrderRow(vacationPosition() ? 1 : 0);
            haveTripRow = true;
        }
        return tripOrderRow;
    }

    // ---- the single-employee vacation order
    void identifyOrder() {
        // With the vacation orders' vocabulary or a highlighted record the order is taken from the
        // current vacation record as it stands, without a search and without a message.
        if (second || highlightedOrder) {
            orderDate = currentVacation.AD;
            orderNumber = currentVacation.AN.str();
            orderIdentified = true;
            return;
        }
        if (!isVacationTemplate(code)) return;
        auto& a = ctx.table<db::ATOSTA>();
        a.clear();
        a.rec.TN = zm.TN;
        a.setFrom(db::ATOSTA::ISA_KEY);
        bool any = false;
        // Date and number are overwritten on each pass, so the order of the employee's last row in
        // ISA_KEY order remains.
        while (a.next() && a.rec.TN == zm.TN) {
            any = true;
            orderDate = a.rec.AD;
            orderNumber = a.rec.AN.str();
        }
        ctx.error().clear();
        orderIdentified = any;
        if (!any) {
            // The message is asked for here, during construction, so the user meets it at most
            // once per fill however many vacation markers the template has.
            orderMissing = true;
            ui::MessageRequest m;
            m.caption = QStringLiteral("Trūksta duomenų");
            m.text = QStringLiteral("Neįvestas atostogų įsakymas!");
            m.icon = ui::Icon::Information;
            ui::messageSeam().ask(m);
        }
    }
    // Gathers the order's rows for the employee now in zm. Without an identified order the list
    // stays empty, which the vacation rules take as "no value". The date is part of the scan's
    // stop condition, while the number is only tested, as rows of another order may share the day.
    void readVacationRows() {
        rows.clear();
        if (!orderIdentified) return;
        auto& a = ctx.table<db::ATOSTA>();
        a.clear();
        a.rec.TN = zm.TN;
        a.rec.AD = orderDate;
        a.setFrom(db::ATOSTA::ISA_KEY);
        while (a.next() && a.rec.TN == zm.TN && a.rec.AD == orderDate)
            if (a.rec.AN.str() == orderNumber) rows.push_back(a.rec);
        ctx.error().clear();
        // The type ranks before the start date, and this decides which rows can join. Given a type
        // 1 row for days 120 to 129 and a type 2 row for 110 to 119, type 1 comes first; the next
        // row does not start on day 130, so the joined period stays 120 to 129.
        std::stable_sort(rows.begin(), rows.end(), [](const db::ATOST_Rec& x, const db::ATOST_Rec& y) {
            if (x.SER.str() != y.SER.str()) return x.SER.str() < y.SER.str();
            if (x.TIPAS != y.TIPAS) return x.TIPAS < y.TIPAS;
            return x.APR < y.APR;
        });
    }
    // Counts from 0 and gives null past the last row. The pointer is good only until the rows are
    // read again for another employee.
    const db::ATOST_Rec* row(int k) {
        const auto& r = vacRows();
        return size_t(k) < r.size() ? &r[size_t(k)] : nullptr;
    }
    // The call to vacRows must stay on the left: it both loads the rows and guards the access to
    // rows[0].
    bool vacationPosition() { return !vacRows().empty() && rows[0].ET_NR == 1; }
    // The first row and each next one that starts the day after.
    struct Joined {
        int32_t first = 0, last = 0;
        int workingDays = 0;
        int calendarDays = 0;  // each joined row's own
    };
    // Rows for days 100 to 104 and 105 to 109 join into 100 to 109; a third row starting on day
    // 112 ends the walk, and rows after it are not looked at. An employee without rows gets zeros
    // throughout.
    Joined joinedPeriod() {
        Joined j;
        if (vacRows().empty()) return j;
        j.first = rows[0].APR;
        j.last = rows[0].APB;
        j.workingDays = rows[0].PAG;
        j.calendarDays = calendarDays(rows[0]);
        for (size_t k = 1; k < rows.size() && rows[k].APR == j.last + 1; ++k) {
            j.last = rows[k].APB;
            j.workingDays += rows[k].PAG;
            j.calendarDays += calendarDays(rows[k]);
        }
        return j;
    }
    // A row's calendar days up to its interruption, public holidays left out.
    int calendarDays(const db::ATOST_Rec& r) const {
        // ND, when set, cuts the row short, but the brace filling counts up to APB regardless. A
        // row without a start gives 0 before the counting function is called.
        const int32_t last = !braces && r.ND != 0 ? r.ND.value() : r.APB.value();
        return r.APR == 0 ? 0 : reg::daysWithoutHolidays(ctx, r.APR, last);
    }
    QString wording(int type) const { return vac::T6_R_F2(ctx, QString::number(type)); }
    // A vacation from the second position is granted in that position's unit, ST2; without rows
    // the first unit is used.
    QString unitOfVacation() { return dlg::PAVADIN(ctx, 2, vacationPosition() ? zm.ST2 : zm.ST); }

    // ---- group vacation line
    int groupCalendarDays() const {
        // Both ends count, so days 100 to 104 give 5, weekends and holidays included. A missing
        // start or an end before the start gives 0 and not a negative number.
        const bool own = aib.APR == aia.APR;
        const int32_t first = own ? aib.APR.value() : aia.APR.value(), last = own ? aib.APB.value() : aia.APB.value();
        return first == 0 || last < first ? 0 : last - first + 1;
    }
    // Counts from the order's start to the line's end, unlike the calendar count, which leaves
    // weekends and holidays in.
    int groupWorkingDays() {
        int n = 0;
        if (aia.APR == 0) return 0;
        const std::set<int32_t> holidays = holidaysBetween(ctx, aia.APR, aib.APB);
        // Remainders 6 and 0 are the weekend, so five days of any seven in a row are left before
        // holidays are taken out. Days 1 to 14 give 10, less the holidays that fall on the other
        // five weekdays.
        for (int32_t d = aia.APR; d <= aib.APB; ++d)
            if (d % 7 != 6 && d % 7 != 0 && !holidays.count(d)) ++n;
        // aib is the State's copy of the line, so the stored count does not reach the table.
        aib.PAG = int16_t(n);
        return n;
    }

    // ---- texts
    QString firstName() const { return dlg::ZMOGUS(zm.PVT.str(), 2); }
    QString surname() const { return dlg::ZMOGUS(zm.PVT.str(), 1); }
    // The employee's sex in L steers the endings, so the same name can decline differently for two
    // employees.
    QString declined(const QString& n, int c) const { return ZMLINKS(n, c, zm.L.str(), 0); }
    // The long text kept in three PAVAD fields wins when it has anything but blanks; a missing
    // record, a zero PAR or a blank text falls back to the name from PAREIG_PAV.
    QString positionText() {
        auto& pv = ctx.table<db::PAVAD>();
        pv.clear();
        pv.rec.ZNR = 33;
        pv.rec.KOD = zm.PAR;
        QString s;
        if (zm.PAR != 0 && pv.get(db::PAVAD::NR_KEY)) s = joined({pv.rec.STR1.str(), pv.rec.STR2.str(), pv.rec.STR3.str()});
        ctx.error().clear();
        if (!s.trimmed().isEmpty()) return s;
        return refs::PAREIG_PAV(ctx, vacationPosition() ? zm.PAR2 : zm.PAR);
    }
    QString phones() {
        QStringList p;
        if (zm.NTN != 0) p << num(zm.NTN);
        if (zm.TTN != 0) p << num(zm.TTN);
        // papild is read directly after the dot of the first test because papildRec has just
        // loaded it; the order of the two matters.
        if (!papildRec().MBTEL.isBlank()) p << papild.MBTEL.str();
        return p.join(QStringLiteral(", "));
    }
    QString groundOfDismissal() {
        const db::PASKYR_Rec& o = orderRow();
        // Without an article number the fixed pattern is used with its zeros, so an empty row
        // reads "0 str. 0 dalies 0 p.". With one, groundText builds the phrase from the words
        // below.
        if (o.ATL_STR == 0)
            return num(o.ATL_STR) + QStringLiteral(" str. ") + num(o.ATL_PKT) + QStringLiteral(" dalies ") + num(o.ATL_SPD) +
                   QStringLiteral(" p.");
        static const contracts::GroundWording w{"", "", " ", " dalies ", " dalį ", " ", " "};
        return contracts::groundText(contracts::LegalGround::of(o), w);
    }
    QString contractKind() {
        static const char* const names[] = {"Neterminuota", "Terminuota",          "Laikina",
                                            "Sezoninė",     "Dėl papildomo darbo", "Antraeilių pareigų"};
        const db::ZMSUT_Rec& c = contractRec();
        // The table of names has six entries, 0 to 5, so a larger type has to leave before it is
        // used as an index.
        if (c.SUT_TIPAS > 5) return QString();
        QString s = QString::fromUtf8(names[c.SUT_TIPAS]);
        // An open-ended contract has neither dates nor further texts, so only its name is given.
        if (c.SUT_TIPAS == 0) return s;
        // The end date decides whether the period is printed. Without it three blanks separate the
        // name from the texts that follow.
        if (c.TIPAS_DAT != 0)
            s += QStringLiteral(" nuo ") + contracts::dashedDate(c.DPDAT) + QStringLiteral(" iki ") +
                 contracts::dashedDate(c.TIPAS_DAT);
        else s += QStringLiteral("   ");
        return s + joined({c.TIPAS_DAT2.str(), c.TIPAS_DAT3.str(), c.TIPAS_DAT4.str()});
    }
    // Either part may stand alone: 3 months and no end give "3 mėnesiai", while an end without
    // months begins with the blank of " iki ". ISBAND_DAT is text and is copied as entered.
    QString probation() {
        QString s;
        const db::ZMSUT_Rec& contract = contractRec();
        if (contract.ISBAND_LAIK != 0) s = num(contract.ISBAND_LAIK) + QStringLiteral(" mėnesiai");
        if (!contract.ISBAND_DAT.isBlank()) s += QStringLiteral(" iki ") + contract.ISBAND_DAT.str();
        return s;
    }
    // The boundary day itself already counts as the new form. The brace filling keeps the older
    // numbering of points for every contract.
    bool newForm() { return !braces && contractRec().SUTDATA >= kNewForm; }
    // The changed contract points of the employee's last change order, a
    // paragraph each.
    QString changedPoints() {
        // Works in two passes: first the last order row marked as a change is found, then the
        // PAS_PUNK records with that row's employee, date, position and mark are read. No change
        // order gives a blank value.
        auto& o = ctx.table<db::PASKYRA>();
        db::PASKYR_Rec change{};
        bool found = false;
        o.clear();
        o.rec.TN = zm.TN;
        o.setFrom(db::PASKYRA::TN_KEY);
        while (o.next() && o.rec.TN == zm.TN)
            if (o.rec.PR_POZ.str() == QLatin1String("1")) {
                change = o.rec;
                found = true;
            }
        ctx.error().clear();
        if (!found) return QString();
        // PUNKTAS is an index and not the printed number: 0 prints "1.3.", 1 prints "2." and 11
        // prints "1.2.". A value without an entry, such as 10, still has its text printed, but
        // with no number before it.
        static const std::unordered_map<int, const char*> labels{{0, "1.3."}, {1, "2."},  {2, "3."},   {3, "4."},
                                                                 {4, "5."},   {5, "6."},  {6, "7."},   {7, "8."},
                                                                 {8, "9."},   {9, "10."}, {11, "1.2."}};
        auto& pp = ctx.table<db::PAS_PUNK>();
        pp.clear();
        pp.rec.TN = change.TN;
        pp.rec.PD = change.PD;
        pp.rec.ET_NR = change.ET_NR;
        pp.rec.PR_POZ = QStringLiteral("1");
        pp.setFrom(db::PAS_PUNK::TN_KEY);
        QString s;
        bool first = true;
        while (pp.next() && pp.rec.TN == change.TN && pp.rec.PD == change.PD && pp.rec.ET_NR == change.ET_NR &&
               pp.rec.PR_POZ.str() == QLatin1String("1")) {
            const db::PAS_PUNK_Rec& r = pp.rec;
            // A point without a first text is skipped whole, before any paragraph break is added,
            // so it leaves no empty paragraph.
            if (r.PAKEIT1.isBlank()) continue;
            // U+2029 is Unicode's paragraph separator. It goes between points and not before the
            // first, so the value joins the paragraph its marker stands in.
            s += first ? QStringLiteral("  ") : QString(QChar(0x2029)) + QStringLiteral("  ");
            first = false;
            auto l = labels.find(int(r.PUNKTAS));
            if (l != labels.end()) s += QString::fromUtf8(l->second);
            s += QStringLiteral("  ") + r.PAKEIT1.str();
            for (const st::Str<100>* t : {&r.PAKEIT2, &r.PAKEIT3, &r.PAKEIT4, &r.PAKEIT5, &r.PAKEIT6, &r.PAKEIT7, &r.PAKEIT8}) {
                // The texts are continuations filled from the front, so the first blank one ends
                // the point and later ones are not looked at.
                if (t->isBlank()) break;
                s += QLatin1Char(' ') + t->str();
            }
        }
        ctx.error().clear();
        return s;
    }
    // Before the change: the names of the order row's position and unit.
    std::pair<QString, QString> beforeChange() {
        // The reference is to the State's own copy, so clearing and moving PASKYRA below leaves it
        // intact. A row that is not a change gives two blanks.
        const db::PASKYR_Rec& o = orderRow();
        if (o.PR_POZ.str() != QLatin1String("1")) return {};
        auto& a = ctx.table<db::PASKYRA>();
        a.clear();
        a.rec = o;
        bool earlier = false;
        // The step back starts from the order row itself, which get has just found, and counts
        // only if it lands on the same employee; the key order also holds other employees' rows.
        if (a.get(db::PASKYRA::TN_KEY)) earlier = a.previous() && a.rec.TN == o.TN;
        ctx.error().clear();
        if (!earlier) {
            const QString p = dlg::PAVADIN(ctx, 33, zm.PAR);
            return {p, p};
        }
        return {dlg::PAVADIN(ctx, 33, o.PAR), dlg::PAVADIN(ctx, 2, o.ST)};
    }

    // ---- block lines
    void readLines() {
        // The template code picks the table, as it does in beginBlock and enterLine; the three
        // must agree on which vector belongs to which code.
        if (code == 12) {
            auto& b = ctx.table<db::KOM_DIRB>();
            b.clear();
            b.rec.ID = koma.ID;
            b.setFrom(db::KOM_DIRB::ID_KEY);
            while (b.next() && b.rec.ID == koma.ID) tripLines.push_back(b.rec);
            // Trip and course markers may also stand outside the block, where they show the first
            // line. An order without lines leaves the blank record.
            if (!tripLines.empty()) firstKomb = komb = tripLines.front();
        } else if (code == 13) {
            auto& b = ctx.table<db::KVALISB>();
            b.clear();
            b.rec.ID = kis.ID;
            b.setFrom(db::KVALISB::ID_KEY);
            while (b.next() && b.rec.ID == kis.ID) courseLines.push_back(b.rec);
            if (!courseLines.empty()) firstKib = kib = courseLines.front();
        } else {
            auto& b = ctx.table<db::ATOISB>();
            b.clear();
            b.rec.ID = aia.ID;
            b.setFrom(db::ATOISB::ID_KEY);
            // Lines are read by the order's ID, but only those that end on the order's own last
            // day are kept, so the block can be shorter than the stored list. Outside the block no
            // rule needs a line record, hence none is set.
            while (b.next() && b.rec.ID == aia.ID)
                if (b.rec.APB == aia.APB) vacationLines.push_back(b.rec);
        }
        ctx.error().clear();
    }
    // Links a course line to the employee's qualification record through equal start and end
    // dates, taking the first match in key order. It depends on kib and must run again whenever
    // kib changes.
    void findQualification() {
        kvf = {};
        kvfFound = false;
        auto& f = ctx.table<db::KVALIF>();
        f.clear();
        f.rec.TN = kib.TN;
        f.setFrom(db::KVALIF::TN_KEY);
        while (f.next() && f.rec.TN == kib.TN)
            if (f.rec.KUR_PR == kib.NUO && f.rec.KUR_PB == kib.IKI) {
                kvf = f.rec;
                kvfFound = true;
                break;
            }
        ctx.error().clear();
    }
};

namespace {

using S = TemplateValues::State;
using Rule = std::function<std::optional<QString>(S&)>;
using Rules = std::unordered_map<QString, Rule>;

// For rules that know an answer in every case. The result may be an empty string, which replaces
// the marker, whereas nullopt would leave it standing.
Rule text(std::function<QString(S&)> f) {
    return [f = std::move(f)](S& s) -> std::optional<QString> { return f(s); };
}
// A date and its long form under the marker names `prefix` + "yyyy.mm.dd"
// and `prefix` + "yyyymmmmdd" (+ suffix).
void dates(Rules& r, const QString& prefix, const QString& suffix, std::function<std::optional<int32_t>(S&)> day,
           int beforeDay = 1) {
    // Prefix "atpr" with suffix "2" gives the names "atpryyyy.mm.dd2" and "atpryyyymmmmdd2". An
    // absent day leaves both markers as written; a day of 0 is still a value and goes on to be
    // formatted.
    r[prefix + QStringLiteral("yyyy.mm.dd") + suffix] = [day](S& s) -> std::optional<QString> {
        const auto d = day(s);
        if (!d) return std::nullopt;
        return contracts::dashedDate(*d);
    };
    r[prefix + QStringLiteral("yyyymmmmdd") + suffix] = [day, beforeDay](S& s) -> std::optional<QString> {
        const auto d = day(s);
        if (!d) return std::nullopt;
        // The brace filling pads the day to two places, so one-digit and two-digit days take the
        // same width.
        return longDate(*d, beforeDay, s.braces ? 2 : 0);
    };
}
// Lets a rule that returns a plain day be handed to dates(), which otherwise expects that a day
// may be absent.
std::function<std::optional<int32_t>(S&)> always(std::function<int32_t(S&)> f) {
    return [f = std::move(f)](S& s) -> std::optional<int32_t> { return f(s); };
}

// The eight name markers and their capitals.
void names(Rules& r) {
    struct Form {
        const char16_t* first;
        const char16_t* last;
        int nameCase;  // -1 the nominative
    };
    static const Form forms[] = {{u"vardas", u"pavardė", -1},
                                 {u"vardo", u"pavardės", kGenitive},
                                 {u"vardą", u"pavardę", kAccusative},
                                 {u"vardui", u"pavardei", kDative}};
    // The case is copied into each lambda because the rules live on in the static vocabulary long
    // after this loop has ended.
    for (const Form& f : forms) {
        const int c = f.nameCase;
        auto first = [c](S& s) { return c < 0 ? s.firstName() : s.declined(s.firstName(), c); };
        auto last = [c](S& s) { return c < 0 ? s.surname() : s.declined(s.surname(), c); };
        r[QString::fromUtf16(f.first)] = text(first);
        r[QString::fromUtf16(f.last)] = text(last);
        // The trailing "d" marks capitals: "vardas" gives the name as stored and "vardasd" the
        // same in capitals. Declension comes first and the capitals are made from its result.
        r[QString::fromUtf16(f.first) + QLatin1Char('d')] = text([first](S& s) { return first(s).toUpper(); });
        r[QString::fromUtf16(f.last) + QLatin1Char('d')] = text([last](S& s) { return last(s).toUpper(); });
    }
}

void employee(Rules& r) {
    r[QStringLiteral("tn")] = text([](S& s) { return num(s.zm.TN); });
    names(r);
    r[QStringLiteral("pareigos")] = text([](S& s) { return s.positionText(); });
    r[QStringLiteral("pareigos2")] = text([](S& s) { return s.beforeChange().first; });
    r[QStringLiteral("padalinys2")] = text([](S& s) { return s.beforeChange().second; });
    r[QStringLiteral("akodas")] = text([](S& s) { return num(st::Decimal(s.zm.ASM_KOD).toInt()); });
    // A document number of 0 means none, so only the series is printed then.
    r[QStringLiteral("pasas")] = text([](S& s) { return s.zm.PSR.str() + (s.zm.PNR != 0 ? num(s.zm.PNR) : QString()); });
    r[QStringLiteral("doktip")] = text([](S& s) {
        switch (s.zm.ASM_DOK) {
            case 0: return QStringLiteral("Pasas");
            case 1: return QStringLiteral("ATK");
            case 2: return QStringLiteral("Vair. pažymėjimas");
            default: return QStringLiteral("Kitas");
        }
    });
    r[QStringLiteral("adresas")] = text([](S& s) { return s.zm.ADR.str(); });
    r[QStringLiteral("socser")] = text([](S& s) { return s.zm.SOC_SER.str(); });
    // The test for 0 comes before the padding, since otherwise a missing number would print as
    // seven zeros. 12345 becomes "0012345".
    r[QStringLiteral("socnr")] =
        text([](S& s) { return s.zm.SOC_NR == 0 ? QString() : num(s.zm.SOC_NR).rightJustified(7, QLatin1Char('0')); });
    r[QStringLiteral("telefonas")] = text([](S& s) {
        // These two kinds print all three places whether filled or not, so an employee without
        // phones gets "0, 0, ". The other templates use phones(), which leaves out the empty ones.
        if (s.braces || s.second)
            return num(s.zm.NTN) + QStringLiteral(", ") + num(s.zm.TTN) + QStringLiteral(", ") + s.papildRec().MBTEL.str();
        return s.phones();
    });
    dates(r, QStringLiteral("g"), QString(), always([](S& s) { return s.zm.GMD.value(); }));
    r[QStringLiteral("epastas")] = text([](S& s) { return s.zm.EMAIL.str(); });
}

void orderRow(Rules& r) {
    dates(r, QStringLiteral("i"), QString(), always([](S& s) { return s.orderRow().PD.value(); }));
    r[QStringLiteral("inr")] = text([](S& s) { return s.orderRow().IN_.str(); });
    r[QStringLiteral("iser")] = text([](S& s) { return s.orderRow().SER.str(); });
    r[QStringLiteral("adydis")] = text([](S& s) { return s.orderRow().MA.str(); });
    r[QStringLiteral("atipas")] =
        text([](S& s) { return s.orderRow().MVAP != 0 ? QStringLiteral("valandinis") : QStringLiteral("mėnesinis"); });
    // With both prefix and suffix empty, the bare marker "yyyy.mm.dd" stands for the contract date
    // kept in the order row.
    dates(r, QString(), QString(), always([](S& s) { return s.orderRow().SUTDATA.value(); }));
    // This date alone in the group has two blanks before the day in its long form.
    dates(r, QStringLiteral("a"), QString(), always([](S& s) { return s.orderRow().ATDAT.value(); }), 2);
    r[QStringLiteral("ipareigos")] = text([](S& s) { return refs::PAREIG_PAV(s.ctx, s.orderRow().PAR); });
    r[QStringLiteral("astraipsnis")] = text([](S& s) {
        const db::PASKYR_Rec& o = s.orderRow();
        // With both the part and the point the vacation orders word it
        // their own way; otherwise as the dismissal orders do.
        if (s.second && o.ATL_PKT != 0 && o.ATL_SPD != 0)
            return num(o.ATL_STR) + QStringLiteral(" str.  ") + num(o.ATL_PKT) + QStringLiteral(" dalies ") + num(o.ATL_SPD) +
                   QStringLiteral(" p.");
        if (!s.braces) return s.groundOfDismissal();
        // In the brace wording a part decides everything. Article 57, part 1, point 2 gives "57
        // str.  1 dalies 2 p."; without a part it becomes "57 str.  0 dalis " and the point is not
        // printed.
        if (o.ATL_PKT != 0)
            return num(o.ATL_STR) + QStringLiteral(" str.  ") + num(o.ATL_PKT) + QStringLiteral(" dalies ") + num(o.ATL_SPD) +
                   QStringLiteral(" p.");
        return num(o.ATL_STR) + QStringLiteral(" str.  0 dalis ");
    });
    r[QStringLiteral("padalinys")] = text([](S& s) {
        // Template 5 takes the unit from the contract, while the others take it from the order
        // row.
        if (s.code == 5) return refs::DEPART_PAD(s.ctx, s.contractRec().DEPART, s.contractRec().ST);
        return refs::DEPART_PAD(s.ctx, s.orderRow().DEPART, s.orderRow().ST);
    });
    r[QStringLiteral("sutpas")] = text([](S& s) { return s.changedPoints(); });
    r[QStringLiteral("kategorija")] = [](S& s) -> std::optional<QString> {
        // The brace filling blanks this marker; elsewhere it stays as written.
        if (!s.braces) return std::nullopt;
        return QString();
    };
}

void contract(Rules& r) {
    dates(r, QStringLiteral("d"), QString(), always([](S& s) { return s.contractRec().SUTDATA.value(); }));
    r[QStringLiteral("dnr")] = text([](S& s) { return num(s.contractRec().SUTNR); });
    // For the brace and vacation order kinds this reads the ZIM14 record that the constructor
    // loaded, and for the rest the contract's own field. ZIM14 is put in use only for those two
    // kinds, so the conditions here and there have to match.
    r[QStringLiteral("vadovas")] =
        text([](S& s) { return s.braces || s.second ? s.ctx.table<db::ZIM14>().rec.IV_PAV.str() : s.contractRec().DARBD.str(); });
    r[QStringLiteral("vpareigos")] = text(
        [](S& s) { return s.braces || s.second ? s.ctx.table<db::ZIM14>().rec.IVP.str() : s.contractRec().DARBD_PAR.str(); });
    r[QStringLiteral("atstovas")] = text([](S& s) { return s.contractRec().DARBD.str(); });
    // The two markers decline the same names and differ only in the sex given to ZMLINKS, which
    // here does not come from the employee's record. Contracts of the older form get a blank for
    // both.
    for (const auto& [name, sex] :
         {std::pair{QStringLiteral("atstovo"), QStringLiteral("V")}, std::pair{QStringLiteral("atstovės"), QStringLiteral("M")}})
        r[name] = text([sex](S& s) {
            if (!s.newForm()) return QString();
            return ZMLINKS(s.surname(), kGenitive, sex) + QLatin1Char(' ') + ZMLINKS(s.firstName(), kGenitive, sex);
        });
    // Both names share one rule. The chained assignment holds because references to unordered_map
    // elements stay valid when the second insertion rehashes.
    r[QStringLiteral("2.")] = r[QStringLiteral("dstipas")] = text([](S& s) { return s.contractKind(); });
    r[QStringLiteral("dsvieta")] = text([](S& s) { return s.contractRec().DS_VIETA.str(); });

    // The points, numbered by the form of the contract's date.
    using C = db::ZMSUT_Rec;
    // Picks a point's text by the contract's form. A null `after` means the number does not exist
    // in the new form, and the marker then stays as written.
    auto point = [&r](const char* name, std::function<QString(const C&)> before, std::function<QString(const C&)> after) {
        r[QString::fromLatin1(name)] = [before, after](S& s) -> std::optional<QString> {
            if (!s.newForm()) return before ? before(s.contractRec()) : QString();
            if (!after) return std::nullopt;
            return after(s.contractRec());
        };
    };
    // Several fields change their point with the form: the UZMOK texts move from 3 to 1.3, NDDT
    // from 1.3 to 4, SUTA7 from 7 to 5 and DPDAT from 15 to 7. Points 1.1, 1.2, 2 and 8 read the
    // same fields in both.
    r[QStringLiteral("1.1.")] = text([](S& s) { return dlg::PAVADIN(s.ctx, 2, s.contractRec().ST); });
    r[QStringLiteral("1.2.")] = text([](S& s) { return dlg::PAVADIN(s.ctx, 33, s.contractRec().PAR); });
    r[QStringLiteral("1.3.")] = text([](S& s) {
        const C& c = s.contractRec();
        // Braces must be tested first: newForm is false for them, so they would otherwise take the
        // older bracket form's field.
        if (s.braces) return joined({c.SUTA1_31.str(), c.SUTA1_32.str()});
        if (!s.newForm()) return c.NDDT.str();
        return joined(
            {c.UZMOK.str(), c.UZMOK1.str(), c.UZMOK2.str(), c.UZMOK3.str(), c.UZMOK4.str(), c.UZMOK5.str(), c.UZMOK6.str()});
    });
    point(
        "3.",
        [](const C& c) {
            return joined({c.UZMOK.str(), c.UZMOK1.str(), c.UZMOK2.str(), c.UZMOK3.str(), c.UZMOK4.str()});
        },
        [](const C& c) {
            return joined({c.ISBAND_DAT.str(), c.ISB_LAIK.str(), c.ISBAND_D2.str()});
        });
    r[QStringLiteral("4.")] = text([](S& s) { return s.newForm() ? s.contractRec().NDDT.str() : s.probation(); });
    // The third numbering shows here too: the brace filling prints NDDT, the older form SUTA1_31
    // and SUTA1_32, and the new form the SUTA7 texts with the end of the trial period added.
    r[QStringLiteral("5.")] = text([](S& s) {
        const C& c = s.contractRec();
        if (s.braces) return c.NDDT.str();
        if (!s.newForm()) return joined({c.SUTA1_31.str(), c.SUTA1_32.str()});
        QString v = joined({c.SUTA7.str(), c.SUTA7_1.str(), c.SUTA7_2.str()});
        // The sentence follows the texts with no separator and is left out when there is no end
        // date, so no bare "iki" is printed.
        if (c.ISB_PB_DAT != 0)
            v +=
                QStringLiteral("Išbandymo laikotarpis iki ") + st::dateOfDay(c.ISB_PB_DAT).toString(QStringLiteral("yyyy.MM.dd"));
        return v;
    });
    // In the new form this point starts with the DARBD_ISP texts, which are point 9 in the older
    // one, and runs on into DARBU_ISP3 and later. Part of those belong to point 10 of the older
    // form, so the meaning of these fields depends on the contract's date.
    point(
        "6.",
        [](const C& c) {
            return joined({c.SUTRUP.str(), c.SUTRUP1.str(), c.SUTRUP2.str(), c.SUTRUP3.str()});
        },
        [](const C& c) {
            return joined({c.DARBD_ISP.str(), c.DARBD_ISP1.str(), c.DARBD_ISP2.str(), c.DARBU_ISP3.str(), c.DARBU_ISP4.str(),
                           c.DARBU_ISP5.str(), c.DARBU_ISP6.str(), c.DARBU_ISP7.str(), c.DARBU_ISP8.str(), c.DARBU_ISP9.str(),
                           c.DARBU_ISPA.str(), c.DARBU_ISPB.str()});
        });
    point(
        "7.",
        [](const C& c) {
            return joined({c.SUTA7.str(), c.SUTA7_1.str(), c.SUTA7_2.str()});
        },
        [](const C& c) { return contracts::dashedDate(c.DPDAT); });
    r[QStringLiteral("8.")] = text([](S& s) { return s.contractRec().SUTA8.str(); });
    // From here on the points exist in the older form only, hence the null second function.
    point(
        "9.",
        [](const C& c) {
            return joined({c.DARBD_ISP.str(), c.DARBD_ISP1.str(), c.DARBD_ISP2.str()});
        },
        nullptr);
    point(
        "10.",
        [](const C& c) {
            return joined({c.DARBU_ISP.str(), c.DARBU_ISP1.str(), c.DARBU_ISP2.str(), c.DARBU_ISP3.str(), c.DARBU_ISP4.str(),
                           c.DARBU_ISP5.str(), c.DARBU_ISP6.str(), c.DARBU_ISP7.str()});
        },
        nullptr);
    point(
        "12.", [](const C& c) { return c.KSUTNR.str(); }, nullptr);
    point(
        "14.", [](const C& c) { return contracts::dashedDate(c.SUTIS14); }, nullptr);
    point(
        "15.", [](const C& c) { return contracts::dashedDate(c.DPDAT); }, nullptr);
}

// The single-employee vacation order.  Without rows only the order's own
// markers are filled, from the vacation record current in the window.
void vacation(Rules& r) {
    using R = db::ATOST_Rec;
    // Builds the day rule for record k, counted from 0. No rows at all give no value; a missing
    // record k gives no value for the vacation orders but a day of 0 for the other kinds.
    auto ofRow = [](int k, std::function<int32_t(const R&)> f) {
        return [k, f](S& s) -> std::optional<int32_t> {
            if (s.vacRows().empty()) return std::nullopt;
            const R* row = s.row(k);
            if (!row && s.second) return std::nullopt;
            return row ? f(*row) : 0;
        };
    };
    dates(r, QStringLiteral("atpr"), QString(), [](S& s) -> std::optional<int32_t> {
        // The unsuffixed start and end describe the joined period and not the first record alone,
        // whereas the markers with 2 and 3 belong to single records.
        if (s.vacRows().empty()) return std::nullopt;
        return s.joinedPeriod().first;
    });
    dates(r, QStringLiteral("atpb"), QString(), [](S& s) -> std::optional<int32_t> {
        if (s.vacRows().empty()) return std::nullopt;
        return s.joinedPeriod().last;
    });
    dates(r, QStringLiteral("atn"), QString(), ofRow(0, [](const R& x) { return x.ND.value(); }));
    for (const QString& sfx : {QString(), QStringLiteral("1")}) {
        dates(r, QStringLiteral("atupr"), sfx, ofRow(0, [](const R& x) { return x.LT0.value(); }));
        // Only "atupb" with suffix 1 is set here, because the unsuffixed name has its own rule
        // below.
        if (!sfx.isEmpty()) dates(r, QStringLiteral("atupb"), sfx, ofRow(0, [](const R& x) { return x.LT.value(); }));
    }
    // The vacation orders: where the last record used (of the first three)
    // ends; the others: the first record's entitlement year.
    dates(r, QStringLiteral("atupb"), QString(), [](S& s) -> std::optional<int32_t> {
        if (s.vacRows().empty()) return std::nullopt;
        if (!s.second) return s.vacRows().front().LT.value();
        // With five rows this takes index 2, with one row index 0. The test for an empty list
        // above has to stay, as size 0 would wrap around on the subtraction.
        const R& last = s.vacRows()[std::min<size_t>(s.vacRows().size(), 3) - 1];
        // An interrupted vacation ends on ND; otherwise APB applies.
        return last.ND != 0 ? last.ND.value() : last.APB.value();
    });
    auto comment = [](int k) {
        return [k](S& s) -> std::optional<QString> {
            if (s.vacRows().empty()) return std::nullopt;
            const R* row = s.row(k);
            if (!row && s.second) return std::nullopt;
            return row ? row->KOMENT.str() : QString();
        };
    };
    r[QStringLiteral("akomentaras")] = comment(0);
    // k is the index of the record and the marker's suffix is one higher: record 1 answers to
    // "atpr...2".
    for (int k : {1, 2}) {
        const QString sfx = num(k + 1);
        dates(r, QStringLiteral("atpr"), sfx, ofRow(k, [](const R& x) { return x.APR.value(); }));
        dates(r, QStringLiteral("atpb"), sfx, ofRow(k, [](const R& x) { return x.APB.value(); }));
        dates(r, QStringLiteral("atn"), sfx, ofRow(k, [](const R& x) { return x.ND.value(); }));
        dates(r, QStringLiteral("atupr"), sfx, ofRow(k, [](const R& x) { return x.LT0.value(); }));
        dates(r, QStringLiteral("atupb"), sfx, ofRow(k, [](const R& x) { return x.LT.value(); }));
        r[QStringLiteral("akomentaras") + sfx] = comment(k);
        r[QStringLiteral("attipas") + sfx] = [k](S& s) -> std::optional<QString> {
            if (s.vacRows().empty()) return std::nullopt;
            const R* row = s.row(k);
            if (!row && s.second) return std::nullopt;
            return row ? s.wording(row->TIPAS) : QString();
        };
    }
    // Unlike the dates, this one has an answer without rows, since templates outside the vacation
    // orders fall back to the window's current record.
    r[QStringLiteral("attipas")] = [](S& s) -> std::optional<QString> {
        if (s.vacRows().empty()) {
            if (s.second) return std::nullopt;
            return s.wording(s.currentVacation.TIPAS);
        }
        // The vacation orders name the first record's type, the others that of the last record
        // among the first three.
        if (s.second) return s.wording(s.vacRows().front().TIPAS);
        return s.wording(s.vacRows()[std::min<size_t>(s.vacRows().size(), 3) - 1].TIPAS);
    };
    // Without records the order's markers: the vacation orders give none,
    // the others the vacation record current in the window.
    auto orderOf = [](std::function<QString(const R&)> f) {
        return [f](S& s) -> std::optional<QString> {
            if (s.vacRows().empty() && s.second) return std::nullopt;
            return f(s.vacRows().empty() ? s.currentVacation : s.vacRows().front());
        };
    };
    // Repeats the choice made in orderOf, because dates() needs a day and not a text.
    dates(r, QStringLiteral("v"), QString(), [](S& s) -> std::optional<int32_t> {
        if (s.vacRows().empty() && s.second) return std::nullopt;
        return (s.vacRows().empty() ? s.currentVacation : s.vacRows().front()).AD.value();
    });
    r[QStringLiteral("vinr")] = orderOf([](const R& x) { return x.AN.str(); });
    r[QStringLiteral("viser")] = orderOf([](const R& x) { return x.SER.str(); });
    // Without rows vacationPosition is false, so the employee's first unit is printed.
    r[QStringLiteral("atpadal")] = [](S& s) -> std::optional<QString> {
        if (s.vacRows().empty() && s.second) return std::nullopt;
        return s.unitOfVacation();
    };
    r[QStringLiteral("atkdsk")] = [](S& s) -> std::optional<QString> {
        if (s.vacRows().empty()) return std::nullopt;
        // The vacation orders: the calendar days of the joined period, as
        // atddsk its days.
        if (s.second) return num(s.joinedPeriod().calendarDays);
        // The braces count the joined period in one stretch from its first to its last day, so an
        // interruption of a single row does not shorten it.
        if (s.braces) {
            const S::Joined j = s.joinedPeriod();
            return num(j.first == 0 ? 0 : reg::daysWithoutHolidays(s.ctx, j.first, j.last));
        }
        // Sums up to three records whether or not they touch. With two adjoining rows of 5 counted
        // days and a separate third of 5, this gives 15, while the joined period of the vacation
        // orders gives 10.
        int n = 0;
        for (int k = 0; k < 3; ++k)
            if (const R* row = s.row(k)) n += s.calendarDays(*row);
        return num(n);
    };
    r[QStringLiteral("atddsk")] = [](S& s) -> std::optional<QString> {
        if (s.vacRows().empty()) return std::nullopt;
        return num(s.joinedPeriod().workingDays);
    };
    for (int k : {0, 1, 2}) {
        r[QStringLiteral("atkdsk") + num(k + 1)] = [k](S& s) -> std::optional<QString> {
            if (s.vacRows().empty()) return std::nullopt;
            const R* row = s.row(k);
            // A missing record counts as 0 here for all kinds, unlike its date and comment, which
            // the vacation orders leave as written.
            return num(row ? s.calendarDays(*row) : 0);
        };
        r[QStringLiteral("atddsk") + num(k + 1)] = [k](S& s) -> std::optional<QString> {
            if (s.vacRows().empty()) return std::nullopt;
            const R* row = s.row(k);
            return num(row ? int(row->PAG) : 0);
        };
    }
}

// The group vacation order: inside its block the line's values, and, from
// its first line on, the order's own markers.
void groupVacation(Rules& inside, Rules& order) {
    // The start is the order's and the end the line's, the same pair groupWorkingDays counts
    // between.
    dates(inside, QStringLiteral("atpr"), QString(), always([](S& s) { return s.aia.APR.value(); }));
    dates(inside, QStringLiteral("atpb"), QString(), always([](S& s) { return s.aib.APB.value(); }));
    dates(inside, QStringLiteral("atn"), QString(), always([](S& s) { return s.aib.ND.value(); }));
    for (const QString& sfx : {QString(), QStringLiteral("1")}) {
        dates(inside, QStringLiteral("atupr"), sfx, always([](S& s) { return s.aib.LT0.value(); }));
        dates(inside, QStringLiteral("atupb"), sfx, always([](S& s) { return s.aib.LT.value(); }));
    }
    inside[QStringLiteral("akomentaras")] = text([](S& s) { return s.aia.KOMENT.str(); });
    inside[QStringLiteral("atkdsk")] = inside[QStringLiteral("atkdsk1")] = text([](S& s) { return num(s.groupCalendarDays()); });
    inside[QStringLiteral("atddsk")] = inside[QStringLiteral("atddsk1")] = text([](S& s) { return num(s.groupWorkingDays()); });
    // A group line is a single vacation period, so the counts for a second and third record are
    // fixed at 0 and do not fall through to the employee's own rows.
    for (const char* n : {"atkdsk2", "atkdsk3", "atddsk2", "atddsk3"})
        inside[QString::fromLatin1(n)] = text([](S&) { return QStringLiteral("0"); });

    // These stay in force after the block, so a closing paragraph prints the group order's date
    // and number and not those of the window employee's vacation.
    dates(order, QStringLiteral("v"), QString(), always([](S& s) { return s.aia.AD.value(); }));
    order[QStringLiteral("vinr")] = text([](S& s) { return s.aia.AN.str(); });
    order[QStringLiteral("viser")] = text([](S& s) { return s.aia.ASER.str(); });
    order[QStringLiteral("attipas")] = text([](S& s) { return s.wording(s.aia.TIPAS); });
    order[QStringLiteral("atpadal")] = text([](S& s) { return s.unitOfVacation(); });
}

void trip(Rules& r) {
    dates(r, QStringLiteral("k"), QString(), always([](S& s) { return s.koma.IDATA.value(); }));
    r[QStringLiteral("kser")] = text([](S& s) { return s.koma.ISER.str(); });
    r[QStringLiteral("knr")] = text([](S& s) { return s.koma.INR.str(); });
    r[QStringLiteral("kadresas")] = text([](S& s) { return s.komb.TIKSLAS_A.str(); });
    r[QStringLiteral("ktikslas")] = text([](S& s) { return s.komb.TIKSLAS_B.str(); });
    dates(r, QStringLiteral("kpr"), QString(), always([](S& s) { return s.komb.NUO.value(); }));
    dates(r, QStringLiteral("kpb"), QString(), always([](S& s) { return s.komb.IKI.value(); }));
    // Both the first and the last day count: days 100 to 102 give 3. Without a start the result is
    // 0.
    r[QStringLiteral("komtruk")] = text([](S& s) { return num(s.komb.NUO == 0 ? 0 : s.komb.IKI - s.komb.NUO + 1); });
    r[QStringLiteral("kkom")] = text([](S& s) { return s.koma.KOMENTARAS.str(); });
}

void qualification(Rules& r) {
    dates(r, QStringLiteral("kv"), QString(), always([](S& s) { return s.kis.IDATA.value(); }));
    r[QStringLiteral("kvnr")] = text([](S& s) { return s.kis.INR.str(); });
    r[QStringLiteral("kvpavadinimas")] = text([](S& s) { return s.kis.KPAVAD.str(); });
    r[QStringLiteral("kvvieta")] = text([](S& s) { return s.kis.KVIETA.str(); });
    r[QStringLiteral("kvkomentaras")] = text([](S& s) { return s.kis.KOMENTARAS.str(); });
    dates(r, QStringLiteral("kvpr"), QString(), always([](S& s) { return s.kib.NUO.value(); }));
    dates(r, QStringLiteral("kvpb"), QString(), always([](S& s) { return s.kib.IKI.value(); }));
    // Wraps rules that need a matching KVALIF record and gives a blank when findQualification
    // found none for the line.
    auto record = [](std::function<QString(const db::KVALIF_Rec&)> f) {
        return text([f](S& s) { return s.kvfFound ? f(s.kvf) : QString(); });
    };
    r[QStringLiteral("val")] = record([](const db::KVALIF_Rec& k) { return num(k.TRUK_V); });
    r[QStringLiteral("dien")] = record([](const db::KVALIF_Rec& k) { return num(k.TRUK_D); });
    r[QStringLiteral("paznr")] = record([](const db::KVALIF_Rec& k) { return k.LN.str(); });
    r[QStringLiteral("kvkf")] = record([](const db::KVALIF_Rec& k) { return k.F.str(); });
    r[QStringLiteral("galpb")] = record([](const db::KVALIF_Rec& k) { return contracts::dashedDate(k.GAL_PAB); });
}

struct Vocabularies {
    Rules brackets, groupLine, groupOrder;
};
// Built on first use and then shared by all fills, which is why a rule must take what it needs
// from the State passed to it and keep nothing between calls.
const Vocabularies& vocabularies() {
    static const Vocabularies v = [] {
        // The groups write into one map, so a name assigned twice would keep the later rule; new
        // markers need names not already taken in any group.
        Vocabularies x;
        employee(x.brackets);
        orderRow(x.brackets);
        contract(x.brackets);
        vacation(x.brackets);
        trip(x.brackets);
        qualification(x.brackets);
        groupVacation(x.groupLine, x.groupOrder);
        return x;
    }();
    return v;
}

// A vocabulary's names: its own, the name markers with their capitals,
// and the dates of the first three vacation records.
std::set<QString> namesWith(std::initializer_list<const char*> own) {
    std::set<QString> n;
    for (const char* s : own) n.insert(QString::fromUtf8(s));
    // These spellings repeat those in names(). A new case form has to be added in both places, or
    // the filtered kinds will not recognise it.
    for (const char* f : {"vardas", "pavardė", "vardo", "pavardės", "vardą", "pavardę", "vardui", "pavardei"}) {
        n.insert(QString::fromUtf8(f));
        n.insert(QString::fromUtf8(f) + QLatin1Char('d'));
    }
    // Gives 30 names, from five prefixes, three suffixes and two date forms, such as
    // "atnyyyy.mm.dd3".
    for (const char* p : {"atpr", "atpb", "atn", "atupr", "atupb"})
        for (const char* sfx : {"", "2", "3"})
            for (const char* f : {"yyyy.mm.dd", "yyyymmmmdd"})
                n.insert(QString::fromLatin1(p) + QString::fromLatin1(f) + QString::fromLatin1(sfx));
    return n;
}

// The names the brace filling knows; the other bracket names stay as written.
const std::set<QString>& braceNames() {
    static const std::set<QString> names = namesWith(
        {"tn",          "vadovas",     "vpareigos",    "iyyyy.mm.dd", "iyyyymmmmdd",  "inr",         "adydis",      "atipas",
         "yyyy.mm.dd",  "yyyymmmmdd",  "ayyyy.mm.dd",  "ayyyymmmmdd", "astraipsnis",  "ipareigos",   "padalinys",   "kategorija",
         "akodas",      "pasas",       "adresas",      "socser",      "socnr",        "telefonas",   "gyyyy.mm.dd", "gyyyymmmmdd",
         "dyyyy.mm.dd", "dyyyymmmmdd", "dnr",          "atstovas",    "1.1.",         "1.2.",        "1.3.",        "2.",
         "dstipas",     "3.",          "4.",           "5.",          "6.",           "7.",          "8.",          "9.",
         "10.",         "12.",         "14.",          "15.",         "vyyyy.mm.dd",  "vyyyymmmmdd", "vinr",        "atkdsk",
         "atddsk",      "atkdsk1",     "atkdsk2",      "atkdsk3",     "atddsk1",      "atddsk2",     "atddsk3",     "pareigos",
         "akomentaras", "attipas",     "akomentaras2", "attipas2",    "akomentaras3", "attipas3"});
    return names;
}

}  // namespace

// The names the vacation orders know; the others stay as written.
const std::set<QString>& vacationOrderNames() {
    // The "atupr" and "atupb" names with suffix 1 are listed by hand because namesWith makes only
    // the suffixes none, 2 and 3.
    static const std::set<QString> names = namesWith({"tn",
                                                      "pareigos",
                                                      "iyyyy.mm.dd",
                                                      "iyyyymmmmdd",
                                                      "inr",
                                                      "iser",
                                                      "ipareigos",
                                                      "adydis",
                                                      "atipas",
                                                      "yyyy.mm.dd",
                                                      "yyyymmmmdd",
                                                      "ayyyy.mm.dd",
                                                      "ayyyymmmmdd",
                                                      "astraipsnis",
                                                      "padalinys",
                                                      "vadovas",
                                                      "vpareigos",
                                                      "akodas",
                                                      "pasas",
                                                      "adresas",
                                                      "socser",
                                                      "socnr",
                                                      "telefonas",
                                                      "gyyyy.mm.dd",
                                                      "gyyyymmmmdd",
                                                      "dyyyy.mm.dd",
                                                      "dyyyymmmmdd",
                                                      "dnr",
                                                      "vinr",
                                                      "viser",
                                                      "vyyyy.mm.dd",
                                                      "vyyyymmmmdd",
                                                      "atpadal",
                                                      "akomentaras",
                                                      "attipas",
                                                      "akomentaras2",
                                                      "akomentaras3",
                                                      "attipas2",
                                                      "attipas3",
                                                      "atkdsk",
                                                      "atddsk",
                                                      "atkdsk1",
                                                      "atkdsk2",
                                                      "atkdsk3",
                                                      "atddsk1",
                                                      "atddsk2",
                                                      "atddsk3",
                                                      "atupryyyy.mm.dd1",
                                                      "atupryyyymmmmdd1",
                                                      "atupbyyyy.mm.dd1",
                                                      "atupbyyyymmmmdd1"});
    return names;
}

// The names come out sorted and without duplicates, since they are copied from a set.
std::vector<QString> braceMarkerNames() { return {braceNames().begin(), braceNames().end()}; }

// The order of steps matters: tables are put in use, the caller's current records are copied, and
// only then do the searches start that move table buffers. The searches go through PASKYRA and
// ATOSTA, while PASKYR and ATOST are only read for their current records.
TemplateValues::TemplateValues(st::Context& ctx, int templateCode, Kind kind, bool highlightedVacation)
    : s_(std::make_unique<State>(ctx, templateCode, kind == Kind::Braces)) {
    State& s = *s_;
    s.second = kind == Kind::VacationOrders;
    s.highlightedOrder = highlightedVacation;
    s.use<db::ZM01D>();
    s.use<db::ZMSUTA>();
    s.use<db::PAPILD>();
    s.use<db::PASKYRA>();
    s.use<db::PAS_PUNK>();
    s.use<db::PAVAD>();
    s.use<db::ATOSTA>();
    s.use<db::ATOIST>();
    s.use<db::SVENTINES>();
    if (templateCode == 12) s.use<db::KOM_DIRB>();
    else if (templateCode == 13) {
        s.use<db::KVALISB>();
        s.use<db::KVALIF>();
    } else s.use<db::ATOISB>();
    if (s.braces || s.second) s.use<db::ZIM14>();
    ctx.error().clear();

    s.callerEmployee = s.zm = ctx.table<db::ZM01D>().rec;
    s.pas = ctx.table<db::PASKYR>().rec;
    s.currentVacation = ctx.table<db::ATOST>().rec;
    s.aia = ctx.table<db::ATOISA>().rec;
    s.koma = ctx.table<db::KOM_DIRA>().rec;
    s.kis = ctx.table<db::KVALIS>().rec;
    if (s.braces || s.second) {
        auto& z = ctx.table<db::ZIM14>();
        z.set(-1);
        // Without a record the buffer is cleared, so the markers for the head print blanks and not
        // whatever was there before.
        if (!z.next()) z.clear();
        ctx.error().clear();
    }
    // The vacation orders leave their blocks as written, so no lines are read for them.
    if (!s.second) {
        s.readLines();
        // Text before the block already speaks of the first traveller, the same state endBlock
        // returns to. An order without lines keeps the caller's employee.
        if (templateCode == 12 && !s.tripLines.empty()) s.readEmployee(s.firstKomb.TN);
        if (templateCode == 13) s.findQualification();
    }
    s.identifyOrder();
}

// Defined here, where State is complete, because the unique_ptr needs the full type in order to
// delete it.
TemplateValues::~TemplateValues() = default;

// True only if a vacation template was searched and the employee had no rows at all; a highlighted
// record or the vacation orders' kind does not raise it.
bool TemplateValues::vacationOrderMissing() const { return s_->orderMissing; }

// Braces have no blocks and return an empty pair. The vacation orders still name their keywords,
// while beginBlock answers -1 for them.
BlockKeywords TemplateValues::blockKeywords() const {
    if (s_->braces) return {};
    if (s_->second) return {QStringLiteral("atprad"), QStringLiteral("atpab")};
    if (s_->code == 12) return {QStringLiteral("keprad"), QStringLiteral("kepab")};
    if (s_->code == 13) return {QStringLiteral("kveprad"), QStringLiteral("kvepab")};
    return {QStringLiteral("atprad"), QStringLiteral("atpab")};
}

std::optional<QString> TemplateValues::value(const QString& name) {
    State& s = *s_;
    // The filter comes before anything else: a name with a rule, such as "epastas", still stays as
    // written when the kind's list lacks it.
    if (s.braces && !braceNames().count(name)) return std::nullopt;
    if (s.second && !vacationOrderNames().count(name)) return std::nullopt;
    // Has to precede the comparison below, since it updates cachedTn and lowers the flags that the
    // rules rely on.
    s.employeeChanged();
    // A value stays what it was until the employee or the line changes.
    if (s.cachedFor != s.cachedTn) {
        s.values.clear();
        s.cachedFor = s.cachedTn;
    }
    if (auto it = s.values.find(name); it != s.values.end()) return it->second;
    // computed does not touch the cache itself, so storing its result here is the one place where
    // entries are added.
    return s.values[name] = computed(name);
}

// Looks from the narrowest vocabulary to the widest. Inside a group line "atprad"-block markers
// such as "atddsk" come from the line; after the block the same name goes to the employee's own
// vacation, while "vinr" still comes from the group order.
std::optional<QString> TemplateValues::computed(const QString& name) {
    State& s = *s_;
    const Vocabularies& v = vocabularies();
    if (s.inVacationBlock) {
        if (auto it = v.groupLine.find(name); it != v.groupLine.end()) return it->second(s);
    }
    if (s.groupOrder) {
        if (auto it = v.groupOrder.find(name); it != v.groupOrder.end()) return it->second(s);
    }
    if (auto it = v.brackets.find(name); it != v.brackets.end()) return it->second(s);
    return std::nullopt;
}

// The result is the number of times the block repeats. 0 means an order without lines, which is
// different from -1 for a block that is not to be treated as one.
int TemplateValues::beginBlock() {
    const State& s = *s_;
    // The vacation orders keep their blocks as written.
    if (s.second) return -1;
    if (s.code == 12) return int(s.tripLines.size());
    if (s.code == 13) return int(s.courseLines.size());
    return int(s.vacationLines.size());
}

// `line` counts from 0 and must be below the number beginBlock returned, since it indexes the
// vector directly.
void TemplateValues::enterLine(int line) {
    State& s = *s_;
    // Cleared explicitly because two lines can belong to the same employee. His number would then
    // not change and the previous line's dates would be given again.
    s.values.clear();
    const size_t l = size_t(line);
    if (s.code == 12) {
        s.komb = s.tripLines[l];
        s.readEmployee(s.komb.TN);
    } else if (s.code == 13) {
        s.kib = s.courseLines[l];
        s.readEmployee(s.kib.TN);
        // Must follow the assignment of kib, whose employee and dates it searches by.
        s.findQualification();
    } else {
        s.aib = s.vacationLines[l];
        s.readEmployee(s.aib.TN);
        // Lowered again by endBlock, whereas groupOrder stays raised so that the order's own
        // markers keep their meaning.
        s.inVacationBlock = true;
        s.groupOrder = true;
    }
}

void TemplateValues::endBlock() {
    State& s = *s_;
    // As in enterLine, the employee may stay the same while the line record changes back, so the
    // cache cannot be left to notice it.
    s.values.clear();
    s.inVacationBlock = false;
    // Outside the block the order's first line, and the calling window's
    // employee (for trips the first line's).
    s.komb = s.firstKomb;
    s.kib = s.firstKib;
    // kib is the first line again, so its qualification record has to be found anew.
    if (s.code == 13) s.findQualification();
    if (s.code == 12 && !s.tripLines.empty()) s.readEmployee(s.firstKomb.TN);
    else s.zm = s.callerEmployee;
}

// Fills the document in place. The values must outlive the filling that uses them, hence the order
// of the two declarations.
FillReport SABL_LAUKAI(st::Context& ctx, QString& document, int templateCode) {
    TemplateValues values(ctx, templateCode);
    TemplateFill fill(values);
    document = fill.fill(document);
    FillReport r;
    // Known only after fill has run over the text, so it is read afterwards.
    r.unclosedKeyword = fill.unclosedKeyword();
    r.vacationOrderMissing = values.vacationOrderMissing();
    return r;
}

// The same filling with the vacation orders' vocabulary. It does not set vacationOrderMissing,
// because this kind takes the order from the current record without a search.
FillReport SABL_LAUKAI2(st::Context& ctx, QString& document, int templateCode) {
    TemplateValues values(ctx, templateCode, TemplateValues::Kind::VacationOrders);
    TemplateFill fill(values);
    document = fill.fill(document);
    FillReport r;
    r.unclosedKeyword = fill.unclosedKeyword();
    return r;
}

}  // namespace hr::docs
