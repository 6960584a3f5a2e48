// The company's logo on a printout: the picture of a LOGOTIPAS row.
#pragma once

#include "storage/context.h"

#include <QImage>

#include <memory>

namespace rpt {

// The picture of the logo row of `code`, read through the context's
// LOGOTIPAS; none (null) when the row is missing or holds no picture.
std::shared_ptr<const QImage> companyLogo(st::Context& ctx, int code = 1);

}  // namespace rpt
