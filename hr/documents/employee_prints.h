// The one-page documents printed ready filled for the employee in hand: the
// four requests an employee signs (hiring, salary and tax-exempt amount,
// vacation pay, dismissal), the notice of working conditions, and the
// employer's offer to change working conditions for an HR order.  Each reads
// the caller's buffers as it left them and writes no table.
#pragma once

#include "report/run.h"
#include "storage/context.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace ui {
class Procedures;
}

namespace hr::docs {

// The report caption of the three prints: the preview's title and the
// saved file's name.
inline const QString kEmployeePrintTitle = QStringLiteral("ZIM14 Report");

enum class Request { Hiring, Salary, VacationPay, Dismissal };

// The telephones of a request's header: the mobile number, the home number,
// or both as "mobile, home"; at most 30 characters.
QString requestPhones(const QString& mobile, int home);
// The dismissal's legal basis: "55 str. 1 dalį 2 p.", the part and the
// point only when recorded, closed by a period; each step at most 30
// characters.
QString dismissalBasis(int article, int part, int point);

// The request `which` for the employee in the context's ZM01D buffer, dated
// `date`; the hiring request names `position` in its sentence.  No company
// record: no page.
rpt::RunResult printRequest(st::Context& ctx, rpt::Host& host, Request which, int32_t date, const QString& position = {});
// The requests' small forms "Prašymai": the date (PRAS_F) and, for hiring,
// the position (PRAS_F2).  "Tęsti" hands the values back and answers 1;
// otherwise 2 and the caller's values stay.
int PRAS_F(st::Context& ctx, int32_t* date, QWidget* parent = nullptr);
int PRAS_F2(st::Context& ctx, int32_t* date, QString* position, QWidget* parent = nullptr);
// The employee list's request: its form, then the preview.  The response:
// 1 printed, 2 cancelled or nothing to print.
int requestPrint(st::Context& ctx, Request which, QWidget* parent = nullptr);

// The notice of working conditions of the employee in the ZM01D buffer,
// from the latest contract, the company record and the company's partner
// rows of group 9.
rpt::RunResult printNotice(st::Context& ctx, rpt::Host& host);
int PRAN_DARB_SAL_R(st::Context& ctx, QWidget* parent = nullptr);

// The offer to change working conditions for the order in the PASKYR
// buffer (the employee in ZM01D), signed by `position` and `name`.  An
// order without points of its kind: no page.
rpt::RunResult printOffer(st::Context& ctx, rpt::Host& host, const QString& position, const QString& name);
// "Pasirašo": the signatory's position and name, each picked from its list
// or typed.  "Tęsti" hands both back and answers 1; otherwise 2.
int SIUL_DARB_SAL_F(st::Context& ctx, QString* position, QString* name, QWidget* parent = nullptr);
// The card's offer: the signatory offered from the settings file (else the
// company's head), saved once confirmed, then the preview.
int SIUL_DARB_SAL_R(st::Context& ctx, QWidget* parent = nullptr);

// The names the employee list and the card start these by.
void registerPrintProcedures(ui::Procedures& p);

}  // namespace hr::docs
