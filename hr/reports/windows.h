// The employee lists as the program starts them: their parameter windows
// (form declarations over the military-record table or the company record
// whose fields are process-wide parameters), the order window of the full
// employee list, and the start of each report, which copies its parameters
// once the window is confirmed.
#pragma once

#include "hr/reports/employee_lists.h"
#include "hr/reports/gimtadien.h"
#include "storage/context.h"
#include "ui/procedures.h"

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace hr::reports {

// ATA05_F "Darbuotojų sąrašo parametrai": the configurable list's
// parameters in two tabs; 1 confirmed, 2 cancelled.
int ATA05_F(st::Context& ctx, QWidget* parent = nullptr);
// A05_R_S: the parameters reset, then the window; true when cancelled.
bool A05_R_S(st::Context& ctx, QWidget* parent = nullptr);

// LAIK_F5 "Laikotarpis": one date (MEM.LAIK_PAB), today each time it opens.
int LAIK_F5(st::Context& ctx, QWidget* parent = nullptr);
// LAIK_F "Laikotarpis": the period (MEM.LAIK_PR, MEM.LAIK_PAB) and, unless
// `orderHidden`, the grouping (MEM.RUS_POZ); the caller sets the defaults.
int LAIK_F(st::Context& ctx, bool orderHidden, QWidget* parent = nullptr);
// LAIK1_F "Parametrai ataskaitai": the period and a birth date
// (MEM.LAIK_PR, MEM.LAIK_PAB, MEM.A15_GMD).
int LAIK1_F(st::Context& ctx, QWidget* parent = nullptr);
// MAS20_F "Laikotarpis": the children's birth dates (MEM.LAIK_PR,
// MEM.LAIK_PAB), which the start empties; its messages only warn.
int MAS20_F(st::Context& ctx, QWidget* parent = nullptr);
// GIMT "Gimtadieniai": the months, whom, jubilees only and the order, into
// `c` when confirmed.
int GIMT(st::Context& ctx, BirthdayChoice& c, QWidget* parent = nullptr);
// DARB_SK_F "Vidutinis darbuotojų skaičius": the window's last day
// (MEM.MIN_DATA), which the start sets to today; an empty date is refused.
int DARB_SK_F(st::Context& ctx, QWidget* parent = nullptr);
// VAIKAI12_F "Vaikai iki 12 metų": whom by their number of children and the
// date, written back only when confirmed.
int VAIKAI12_F(st::Context& ctx, int& count, int32_t& date, QWidget* parent = nullptr);
// VAIKAI14_F "Vaikai": the date and the age limit (one byte: shown modulo
// 256, taken from 0 to 255), written back only when confirmed.
int VAIKAI14_F(st::Context& ctx, int& age, int32_t& date, QWidget* parent = nullptr);
// ISSILAV_F "Išsilavinimas": the level to list (MEM.ISSILAV_POZ), 0 all.
int ISSILAV_F(st::Context& ctx, QWidget* parent = nullptr);
// BAND_LAIK_F "Bandomasis laikotarpis": the period (MEM.DATA, MEM.DATA1);
// an empty start answers message 1009 and stays empty.
int BAND_LAIK_F(st::Context& ctx, QWidget* parent = nullptr);
// LAIK_F6 "Laikotarpis": the period (MEM.LAIK_PR, MEM.LAIK_PAB), unchecked.
int LAIK_F6(st::Context& ctx, QWidget* parent = nullptr);

// The full list's order window "Pasirinkite rūšiavimą": the seven fields
// moved up and down and their directions flipped; nothing when cancelled.
// `drive`, when given, answers the window instead of the user (tests).
std::optional<ListOrder> DARB_R_ORDER(QWidget* parent = nullptr, const std::function<void(QDialog&)>& drive = {});

// The starts, each on a context of its own.
void startAta05(st::Context& ctx, QWidget* parent);
void startPhones(st::Context& ctx, QWidget* parent);
void startList(st::Context& ctx, const ListChoice& c, bool simple, QWidget* parent);
void startFiles(st::Context& ctx, int mode, QWidget* parent);
void startHired(st::Context& ctx, int mode, QWidget* parent);
void startArmy(st::Context& ctx, bool hired, QWidget* parent);
void startHeadcount(st::Context& ctx, QWidget* parent);
void startChildren(st::Context& ctx, QWidget* parent);
void startBirthdays(st::Context& ctx, QWidget* parent);
void startYoungChildren(st::Context& ctx, bool under12, QWidget* parent);
void startEducation(st::Context& ctx, QWidget* parent);
void startProbations(st::Context& ctx, QWidget* parent);
void startExpiries(st::Context& ctx, bool contracts, QWidget* parent);

void registerReportProcedures(ui::Procedures& p);

}  // namespace hr::reports
