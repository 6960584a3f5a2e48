// The work-ID certificate prints of the employee list and their parameter
// windows "Pažymėjimo numeris".
#pragma once

#include "hr/documents/certificates.h"
#include "report/band.h"
#include "storage/context.h"

#include <vector>

class QWidget;

namespace hr::docs {

// The parameter windows: 1 on "Tęsti" with the choice taken, 2 otherwise.
int NUMER_F(st::Context& ctx, CertificateChoice& c, QWidget* parent);
int NUMER_F2(st::Context& ctx, CertificateChoice& c, QWidget* parent);

// The selected employee's certificate: the employee in the context's ZM01D
// buffer.
void DPAS_F_R2(st::Context& ctx, QWidget* parent);
// The certificates of every employee at work.
void DPAS_F_R(st::Context& ctx, QWidget* parent);

// The pages: three certificates a page, one under another; `allEmployees`
// selects the all-employees variant of the layout.
rpt::Document certificatePages(const std::vector<Certificate>& certificates, bool allEmployees);

}  // namespace hr::docs
