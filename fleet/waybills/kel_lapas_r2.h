// The issued waybill "VOD_keliones_lapas" in the issue form's two printed
// layouts, the older (kel_lapas_r2) and the new one (kel_lapas_r3), over one
// collection: per waybill a front page with the vehicle, the number, the
// period, the driver, the odometer and the fuel at departure and on return
// and the fuel by norms, then its route lines with their totals.
#pragma once

#include "fleet/waybills/waybill_print_job.h"
#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "storage/values.h"

#include <QString>

#include <vector>

namespace fleet {

// One route line of a waybill.
struct RouteLine {
    QString LAIKOT;   // the day, or the first and the last day joined by "-"
    int32_t OBJ = 0;  // object number, kept whole
    QString MARSR;
    st::Decimal MOTO_VAL;  // machine hours
    int32_t KM = 0;
};

struct ObjectRun {
    int32_t OBJ = 0;
    int32_t KM = 0;
    st::Decimal MOTO_VAL;
};

// One waybill of the printout: its front page and its lines.
struct WaybillSheet {
    QString RAKTAS;  // vehicle under "@n_8" and the number text, 30 characters
    QString NUM;     // the series-and-number text
    // The vehicle and its responsible employee (blank or 0 when missing).
    int32_t INV = 0, MAT = 0;
    QString MAR, VALN;
    // Departure, from the job's start values (0 without a row).
    int32_t SPIDOM = 0;
    st::Decimal KURAS_S, KURAS_D;
    // The fuel of the lines: by norms and used, liquid and gas; the run.
    st::Decimal NORM_S, FAKT_S, NORM_D, FAKT_D;
    int32_t KM = 0;
    // Return: 0 for the empty template; departure less the fuel used, the
    // odometer plus the run for a filled waybill (negative when more was
    // used than the tank held).
    st::Decimal PKUR_S, PKUR_D;
    int32_t SPID_PAB = 0;
    // A filled waybill's fuel against its norm, liquid and gas: what was
    // saved (the norm above the fuel used) and what was used over it.
    st::Decimal EKON_S, EKON_D, PEREIK_S, PEREIK_D;
    std::vector<RouteLine> lines;
};

struct WaybillPrint {
    bool filled = false;               // LAP 0: built from the driver's lines
    QString DATOS;                     // the period text
    QString VAIR_PV;                   // the driver's name
    QString MECH_PV, DISP_PV;          // the mechanic's and dispatcher's signature texts
    QString KURAS1, KURAS2;            // the new layout's fuel headings
    std::vector<WaybillSheet> sheets;  // in the order of their keys as text
    std::vector<ObjectRun> objects;    // every line's object, in object order (filled only)
};

// The key of a waybill in a printout and in the start values.
QString waybillKey(int32_t inv, const QString& numberText);

// The job's printout.  The empty template (LAP 1): one waybill of the job's
// series and number with SK blank lines and the job's period.  The filled
// waybill (LAP 0): the driver's lines of the month for the job's vehicle,
// read from the first department on, one waybill per series and number,
// their lines in day order; a line whose fuel kind is not gas ("D") counts
// as liquid, a gas line's starting fuel as liquid both used and by norm.
// Each table is read once.
WaybillPrint collectWaybillPrint(st::Context& ctx, const WaybillPrintJob& job);

enum class WaybillLayout { Older, New };

// The printout in one of the layouts; no waybill line, no page.
rpt::RunResult waybillReport(rpt::Host& host, const rpt::ReportSession& s, const WaybillPrint& p, WaybillLayout layout);

}  // namespace fleet
