/*
 * Adds the blanks first, then each order header followed by its lines, all through the tables of
 * one context. The first failed add ends the work with false, and the rows added before it are not
 * taken back here.
 */
#include "hr/trips/demo.h"

#include "series/series.h"
#include "tables/staff.h"
#include "tables/suite.h"

namespace hr::trips {

bool writeTripDemo(st::Context& ctx, const QDate& today) {
    // Two years back, so that no timesheet the demo forms shows the trips.
    const QDate year(today.year() - 2, 1, 1);
    // Month and day both count from 1, hence the two subtractions: day(3, 10) adds two months and
    // nine days to 1 January and gives 10 March.
    auto day = [&year](int month, int d) { return st::dayNumber(year.addMonths(month - 1).addDays(d - 1)); };
    // The series KM, 1 to 500; the first two numbered the orders below.
    auto& blanks = ctx.opened<db::BLNK>();
    for (int nr = 1; nr <= 500; ++nr) {
        blanks.clear();
        blanks.rec.TIP = uint8_t(series::TripOrders);
        blanks.rec.SER = QStringLiteral("KM");
        blanks.rec.NR = nr;
        // An issued blank carries the date and number of its order, so these values must agree
        // with the headers below: blank 2 and order 2 both get 1 June, day(6, 1).
        blanks.rec.POZ = nr <= 2 ? series::Issued : series::Free;
        if (nr <= 2) {
            blanks.rec.DATA = day(3 * nr, 1);
            blanks.rec.DN = nr;
        }
        if (!blanks.add()) return false;
    }
    auto& a = ctx.opened<db::KOM_DIRA>();
    auto& b = ctx.opened<db::KOM_DIRB>();
    const struct {
        int tn, month, from, to;
        const char* where;
        const char* why;
    } lines[2][2] = {{{3, 3, 10, 12, "Kaunas, UAB \"Tiekimas\"", "Sutarties derybos"},
                      {10, 3, 10, 14, "Kaunas, UAB \"Tiekimas\"", "Įrangos priėmimas"}},
                     {{17, 6, 2, 6, "Ryga, Latvija", "Parodos lankymas"}, {3, 6, 3, 5, "Ryga, Latvija", "Parodos lankymas"}}};
    // The id is also the blank's number and, less one, the index into the trips: order 1 is KM 1
    // of 1 March with the two March trips.
    for (int id = 1; id <= 2; ++id) {
        a.clear();
        a.rec.ID = id;
        a.rec.IDATA = day(3 * id, 1);
        a.rec.ISER = QStringLiteral("KM");
        a.rec.INR = QString::number(id);
        a.rec.KOMENTARAS = QStringLiteral("Kelionės išlaidas apmokėti pagal pateiktus dokumentus.");
        if (!a.add()) return false;
        for (const auto& l : lines[id - 1]) {
            b.clear();
            b.rec.ID = id;
            b.rec.TN = int16_t(l.tn);
            b.rec.NUO = day(l.month, l.from);
            b.rec.IKI = day(l.month, l.to);
            b.rec.TIKSLAS_A = QString::fromUtf8(l.where);
            b.rec.TIKSLAS_B = QString::fromUtf8(l.why);
            b.rec.ET_NR = 0;
            if (!b.add()) return false;
        }
    }
    return true;
}

}  // namespace hr::trips
