// The reference-list print: PAVAD (full, with its parameters, sort choice
// and export) and PAVAD_R (brief, every entry by name).  Both print the list
// whose number is in the caller's PAVAD buffer.
#pragma once

#include "report/run.h"
#include "storage/context.h"
#include "tables/suite.h"

namespace rpt {

// What a report copies of the process-wide state when it starts, so another
// window cannot change a running report.
struct ReportSession {
    QString company[3];  // MEM.ZIP1 .. MEM.ZIP3
    QDateTime printed = QDateTime::currentDateTime();
    // The company lines as the start-up sets them from the company record.
    static ReportSession fromCompany(const db::ZIM14_Rec& z);
};

// The head of a portrait list's page: the company lines on the left; the
// page number, the run's date and its time on the right, one under the
// other; the title across the middle.  The list adds its column headings
// below it (from 960 down) and sets the band's height.  A landscape list
// passes its own width.
Band listPageHead(const ReportSession& s, const QString& title, const FontSpec& small, std::function<QString(int page)> pageText,
                  const QString& dateFormat, int width = 7268);

struct PavadParams {
    QString fragment;  // 20 characters
    QString group;     // 10 characters
};

// PAVAD_R_F1: whether the entry passes the name fragment and group text.
bool PAVAD_R_F1(const db::PAVAD_Rec& r, const QString& fragment, const QString& group);

enum class PavadOrder { ByCode, ByName };

// The layouts of the two prints (the walk fills the fields from `rec`).
Layout pavadLayout(const db::PAVAD_Rec& rec, const ReportSession& s, const QString& listTitle, PavadOrder order,
                   const PavadParams& p);
Layout pavadBriefLayout(const db::PAVAD_Rec& rec, const ReportSession& s, const QString& listTitle);

// The questions the full print asks; a window or a test answers them.
struct PavadQuestions {
    std::function<bool(PavadParams&)> params;         // PAVAD_R_F: false = cancelled
    std::function<std::optional<PavadOrder>()> sort;  // "Išsirinkite rūšiavimą": nullopt = cancelled
};

// The full print.  `listTitle` is the list's title (PAV_T_P1 of the caller).
// Returns the run's result; response 2 when a question was cancelled.
RunResult PAVAD(st::Context& ctx, Host& host, const ReportSession& s, const QString& listTitle, const PavadQuestions& q);
// The brief print.
RunResult PAVAD_R(st::Context& ctx, Host& host, const ReportSession& s, const QString& listTitle);

inline const QString kPavadTitle = QStringLiteral("VIS_zinynas");
inline const QString kPavadBriefTitle = QStringLiteral("VIS_Zinynas");

}  // namespace rpt
