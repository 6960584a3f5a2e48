// The page of a group order's printout (a group vacation order, a group
// qualification order, a trip order): the logo and the company heading,
// the order's title lines and its date line on every page, one numbered
// sentence a line of the order with "Susipažinau:" under each, and once
// after the last the closing text, the head who signs and, when the
// acknowledgement is asked once, one "Susipažinau:" under the signature.
#pragma once

#include "report/band.h"
#include "report/pavad_print.h"
#include "storage/context.h"
#include "tables/employees.h"

#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace hr {

struct OrderLetter {
    QString report;  // the report's name: its saved files and attachment
    // The title labels under the company lines, each at its own place.
    struct Title {
        int x, y;
        QString text;
    };
    std::vector<Title> titles;
    QString dateLine;
    QString text, headPosition, headName;  // the closing text and the signature
    std::shared_ptr<const QImage> logo;
    bool acknowledgeOnce = false;
    int sentenceHeight = 208;  // the sentence's box, which grows with its text
    int acknowledgeAt = 313;   // "Susipažinau:" under a sentence, from the band's top
};

// The cards of the staff numbers an order's lines name, each read once; a
// number without a card gets a cleared one.  ZM01D open.
std::map<int, db::ZM01D_Rec> lineCards(st::Context& ctx, const std::vector<int>& staff);

// The layout; `sentence` is the text of the line being printed.
rpt::Layout orderLetterLayout(const rpt::ReportSession& s, const OrderLetter& o, const QString* sentence);

}  // namespace hr
