// The demo rows of the notices: a child-care leave granted in three rows
// of one order and an unpaid incapacity certificate.
#pragma once

#include "storage/context.h"

#include <QDate>

namespace hr::sodra {

bool writeNoticeDemo(st::Context& ctx, const QDate& today);

}  // namespace hr::sodra
