// The employer's part of the 9-SD and 12-SD notices (their header, KEPURE)
// and the legal-entity code every notice takes from the partners register.
#pragma once

#include "hr/sodra/ffdata_12sd.h"
#include "storage/context.h"
#include "tables/suite.h"

#include <QString>

namespace hr::sodra {

// The company's legal-entity code: the first row of group 9 in the
// partners register named exactly as the company (in the register's order)
// whose code is not blank, its first 32 characters; blank when none.
QString legalEntityCode(st::Context& ctx, const QString& companyName);

// The header of a notice from the company record and the running state:
// the name lines joined, the insurer code taken from `insurerSource` (the
// company's insurer code, or the officers' one), the legal-entity code, the
// phone MEM.TELEFONAS, the address, the branch MEM.MIN_SKYR, the head's
// position and name and the preparer's name (lists 37 and 38), and the
// rates MEM.MIN_S30 / MEM.MIN_S1.
SDFF_KEP KEPURE(st::Context& ctx, const db::ZIM14_Rec& company, const QString& insurerSource);

}  // namespace hr::sodra
