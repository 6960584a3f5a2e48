// Text, code and signatory helpers of forms, browses and reports: month
// names, parts of a full name, the company-code line, the signatories, the
// check of a typed code, the allowed characters, the name-fragment filter and
// the rule-set test.  They run on the caller's context and keep no state of
// their own; the signatory choice lives in app::mem().
#pragma once

#include "storage/context.h"

#include <QString>

namespace dlg {

// The name of a code in a reference list (list 7 from PAVADPS while
// company option 137 is on); code 0 or a missing code gives "".  The row
// found (or a cleared record) stays in the context's buffer.
QString PAVADIN(st::Context& ctx, int znr, int kod);
// Upper case as the keys that ignore case compare: the Windows-1257 rule.
QString upper1257(const QString& s);
QString MEN_ZOD(const QString& nr, int kalba);
QString ZMOGUS(const QString& pv, int poz);
QString IM_KOD(st::Context& ctx, const QString& code, int tip);
// On failure shows message 2008 and leaves its text in MEM.MESSAGE.
void PAV_E(st::Context& ctx, const QString& znr, const QString& laukas, const QString& pozBut);
// True when the text holds a character outside the allowed set; with kl 0
// the fault is shown.
bool TIKRIN_SIMBOLIUS(st::Context& ctx, const QString& str, int kl = 0);
bool allowedCharacter(QChar c);
QString MZFILTR(const QString& frag, const QString& text);
QString TAISRIN_F1(st::Context& ctx, const QString& znr, const QString& reiksme);
QString K_PAR(st::Context& ctx, int t);
QString I_K_PAR(st::Context& ctx, int kitaip);
int16_t I_PAV(st::Context& ctx, int znr, const QString& pav);
void INI_K_P(st::Context& ctx, int par1, int pav1, int par2, int pav2);

}  // namespace dlg
