/*
 * Rebuilds the per-position fields of a stored ZM01D row from the same employee's order and
 * contract rows. Each sync first copies the document rows out with rowsOf, then hands
 * writeStoredCard a callback that loads the row into a CardPositions value, folds the documents
 * over it and stores back one group of fields. The callback runs several times on different images
 * of the row, so it may depend only on the row it is given and on what it captured beforehand. The
 * context's single ZM01D buffer is borrowed for the write and given back on each way out.
 */
#include "hr/contracts/card_sync.h"

#include "dialogs/values.h"
#include "forms/form_core.h"
#include "tables/positions.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace hr::contracts {

namespace {

using Z = db::ZM01D_Rec;

// The card's fields of each position, by position 0-3.
template <typename T>
struct PerPosition {
    // Member pointers let one loop index fields whose names follow no fixed pattern (ATL_ISAK,
    // ATL_ISA, ATL_ISA3). The order inside the braces alone decides which position a field belongs
    // to.
    std::array<T Z::*, 4> m;
};
const PerPosition<st::Short> kPar{{&Z::PAR, &Z::PAR2, &Z::PAR3, &Z::PAR4}};
const PerPosition<st::Short> kSt{{&Z::ST, &Z::ST2, &Z::ST3, &Z::ST4}};
const PerPosition<st::Long> kStart{{&Z::DPDAT, &Z::DPDAT2, &Z::DPDAT3, &Z::DPDAT4}};
const PerPosition<st::Long> kEnd{{&Z::ATDAT, &Z::ATDAT2, &Z::ATDAT3, &Z::ATDAT4}};
const PerPosition<st::Byte> kArticle{{&Z::ATL_STR, &Z::ATL_STR2, &Z::ATL_STR3, &Z::ATL_STR4}};
const PerPosition<st::Byte> kPart{{&Z::ATL_PKT, &Z::ATL_PKT2, &Z::ATL_PKT3, &Z::ATL_PKT4}};
const PerPosition<st::Byte> kPoint{{&Z::ATL_SPD, &Z::ATL_SPD2, &Z::ATL_SPD3, &Z::ATL_SPD4}};
const PerPosition<st::Str<10>> kOrderNo{{&Z::ATL_ISAK, &Z::ATL_ISA, &Z::ATL_ISA3, &Z::ATL_ISA4}};
const PerPosition<st::Long> kContractNo{{&Z::SUTNR, &Z::SUTNR2, &Z::SUTNR3, &Z::SUTNR4}};
const PerPosition<st::Long> kContractDate{{&Z::SUTDATA, &Z::SUTDATA2, &Z::SUTDAT3, &Z::SUTDAT4}};

// `key` must begin with TN: the loop stops at the first row of another employee. The rows are
// copied because the table's buffer holds one record at a time.
template <typename D>
std::vector<typename D::Rec> rowsOf(st::Context& ctx, int tn, int key) {
    auto& t = ctx.table<D>();
    ui::TableUse use(t);
    std::vector<typename D::Rec> out;
    t.clear();
    t.rec.TN = int16_t(tn);
    t.setFrom(key);
    while (t.next() && t.rec.TN == tn) out.push_back(t.rec);
    // Running out of rows is a normal end of the loop, so its error state is not left for the
    // caller.
    ctx.error().clear();
    return out;
}

}  // namespace

CardPositions positionsOf(const Z& z) {
    CardPositions p;
    for (size_t i = 0; i < 4; ++i) {
        p.PAR[i] = (z.*kPar.m[i]).value();
        p.ST[i] = (z.*kSt.m[i]).value();
        p.DPDAT[i] = (z.*kStart.m[i]).value();
        p.ATDAT[i] = (z.*kEnd.m[i]).value();
        p.ATL_STR[i] = z.*kArticle.m[i];
        p.ATL_PKT[i] = z.*kPart.m[i];
        p.ATL_SPD[i] = z.*kPoint.m[i];
        p.ATL_ISAK[i] = app::rclip((z.*kOrderNo.m[i]).str());
        p.SUTNR[i] = (z.*kContractNo.m[i]).value();
        p.SUTDATA[i] = (z.*kContractDate.m[i]).value();
    }
    p.DEPART = z.DEPART.value();
    return p;
}

// Leaves SUTNR and SUTDATA alone, so an order sync cannot disturb what a contract sync wrote.
void setOrderValues(Z& z, const CardPositions& p) {
    for (size_t i = 0; i < 4; ++i) {
        z.*kPar.m[i] = p.PAR[i];
        z.*kSt.m[i] = p.ST[i];
        z.*kStart.m[i] = p.DPDAT[i];
        z.*kEnd.m[i] = p.ATDAT[i];
        z.*kArticle.m[i] = p.ATL_STR[i];
        z.*kPart.m[i] = p.ATL_PKT[i];
        z.*kPoint.m[i] = p.ATL_SPD[i];
        z.*kOrderNo.m[i] = p.ATL_ISAK[i];
    }
    z.DEPART = p.DEPART;
}

void setContractValues(Z& z, const CardPositions& p) {
    for (size_t i = 0; i < 4; ++i) {
        z.*kContractNo.m[i] = p.SUTNR[i];
        z.*kContractDate.m[i] = p.SUTDATA[i];
    }
}

// Later orders overwrite earlier ones, so the vector's order matters. With plain numbers as dates:
// a hiring at 100 with PAR 5, a change to PAR 7 and a dismissal at 150 leave DPDAT 100, PAR 7,
// ATDAT 150; a further hiring at 200 makes DPDAT 200 and ATDAT 0.
void applyOrders(CardPositions& p, const std::vector<db::PASKYR_Rec>& orders) {
    std::array<bool, 4> has{};
    for (const db::PASKYR_Rec& o : orders) {
        const int e = o.ET_NR;
        if (e < 0 || e > 3) continue;
        const size_t i = size_t(e);
        // Set before the kind and the dates are looked at, so even an order that changes nothing
        // keeps its position from being cleared at the end.
        has[i] = true;
        const QString kind = o.PR_POZ.str().trimmed();
        if (kind == QLatin1String("0")) {
            p.DPDAT[i] = o.SUTDATA.value();
            p.PAR[i] = o.PAR.value();
            p.ST[i] = o.ST.value();
            // The card has one department, so the last order that sets it wins, whatever its
            // position.
            p.DEPART = o.DEPART.value();
            p.ATDAT[i] = 0;
            p.ATL_STR[i] = p.ATL_PKT[i] = p.ATL_SPD[i] = 0;
            p.ATL_ISAK[i].clear();
        } else if (kind == QLatin1String("1")) {
            p.PAR[i] = o.PAR.value();
            p.ST[i] = o.ST.value();
            p.DEPART = o.DEPART.value();
        } else if (kind == QLatin1String("2")) {
            // Compared with the start as the earlier orders left it: with DPDAT 200, a dismissal
            // at 150 is passed over and one at 200 is taken.
            if (o.ATDAT.value() < p.DPDAT[i]) continue;
            p.ATDAT[i] = o.ATDAT.value();
            p.ATL_STR[i] = o.ATL_STR;
            p.ATL_PKT[i] = o.ATL_PKT;
            p.ATL_SPD[i] = o.ATL_SPD;
            p.ATL_ISAK[i] = app::rclip(o.ATL_ISAK.str());
            if (o.SUTDATA.value() != 0) {
                p.DPDAT[i] = o.SUTDATA.value();
                p.PAR[i] = o.PAR.value();
                p.ST[i] = o.ST.value();
                p.DEPART = o.DEPART.value();
            }
        }
    }
    // Starts at 1 because position 0 keeps the card's own values when it has no order.
    for (size_t i = 1; i < 4; ++i) {
        if (has[i]) continue;
        p.PAR[i] = p.ST[i] = 0;
        p.DPDAT[i] = p.ATDAT[i] = 0;
        p.ATL_STR[i] = p.ATL_PKT[i] = p.ATL_SPD[i] = 0;
        p.ATL_ISAK[i].clear();
    }
}

void applyContracts(CardPositions& p, const std::vector<db::ZMSUT_Rec>& contracts) {
    // Emptied first, so the number of a contract that no longer exists does not stay on the card.
    p.SUTNR = {};
    p.SUTDATA = {};
    for (const db::ZMSUT_Rec& c : contracts) {
        const int e = c.ET_NR;
        if (e < 0 || e > 3) continue;
        p.SUTNR[size_t(e)] = c.SUTNR.value();
        p.SUTDATA[size_t(e)] = c.SUTDATA.value();
    }
}

// `apply` can run five times: once as a trial, in up to three attempts, and once on the caller's
// held image.
CardWrite writeStoredCard(st::Context& ctx, int tn, const std::function<void(Z&)>& apply) {
    auto& z = ctx.table<db::ZM01D>();
    ui::TableUse use(z);
    st::TableState& s = z.state();
    const fm::RecordCopy held = fm::RecordCopy::of(z);
    const int64_t heldId = s.curId, heldVer = s.curVer;
    const bool heldWatched = s.watched;
    // With `tookNewVersion` the row id and version stay as the write left them; otherwise the
    // caller's own come back, so its buffer still counts as read when it was.
    auto giveBack = [&](bool tookNewVersion, const QByteArray& image) {
        z.setImage(image);
        for (size_t i = 0; i < held.memos.size() && i < s.memos.size(); ++i) s.memos[i] = held.memos[i];
        if (!tookNewVersion) {
            s.curId = heldId;
            s.curVer = heldVer;
        }
        s.watched = heldWatched;
    };
    z.clear();
    z.rec.TN = int16_t(tn);
    if (!z.get(db::ZM01D::TN_KEY)) {
        ctx.error().clear();
        giveBack(false, held.image);
        return CardWrite::Missing;
    }
    const int64_t id = z.position();
    {
        const QByteArray before = z.image();
        apply(z.rec);
        // The whole record image is compared, so a card already in step is neither held nor
        // written.
        if (z.image() == before) {
            giveBack(false, held.image);
            return CardWrite::Unchanged;
        }
    }
    // Inside a transaction no other writer comes between the read and the
    // write; outside one the card is held for the write, and a card held
    // elsewhere is tried again a few times.
    const bool inTx = ctx.inTransaction();
    bool written = false;
    int64_t readVer = 0;
    for (int attempt = 0; attempt < 3 && !written; ++attempt) {
        if (!inTx) z.hold(1);
        if (!z.getPosition(id)) {
            z.release();
            continue;
        }
        // The version before this write, needed below to tell whether the caller's buffer was
        // current.
        readVer = s.curVer;
        apply(z.rec);
        z.watch();
        written = z.put();
        if (!inTx) z.release();
    }
    if (!written) {
        ui::RISAVEERROR(ctx);
        giveBack(false, held.image);
        return CardWrite::Busy;
    }
    ctx.error().clear();
    if (heldId == id) {
        // The card's own buffer: its unsaved edits stay, the written values
        // are taken over.
        QByteArray image = held.image;
        // data() detaches the copied byte array, so held.image itself stays as it was.
        Z& mine = *reinterpret_cast<Z*>(image.data());
        apply(mine);
        // If the buffer was read at version 4 and the re-read also found 4, it moves on to the new
        // version. If the re-read found 5, it keeps 4 and the other change stays visible to its
        // next save.
        giveBack(heldVer == readVer, image);
    } else {
        giveBack(false, held.image);
    }
    return CardWrite::Written;
}

namespace {
CardWrite reportSkip(st::Context& ctx, CardWrite w) {
    if (w == CardWrite::Busy) ui::STANDARDWARNING(ctx, 15, QStringLiteral("ZM01D"));
    return w;
}
}  // namespace

CardWrite PASK_PASKYR(st::Context& ctx, int tn) {
    const std::vector<db::PASKYR_Rec> orders = rowsOf<db::PASKYRA>(ctx, tn, db::PASKYR::TN_KEY);
    return reportSkip(ctx, writeStoredCard(ctx, tn, [&orders](Z& z) {
                          CardPositions p = positionsOf(z);
                          applyOrders(p, orders);
                          setOrderValues(z, p);
                      }));
}

// Two separate writes, and the second runs even when the first was Busy. Busy outranks Written in
// the joint result, and Written outranks the rest.
CardWrite PASK_SUTART(st::Context& ctx, int tn) {
    const std::vector<db::ZMSUT_Rec> rows = rowsOf<db::ZMSUTA>(ctx, tn, db::ZMSUT::TNDATA_KEY);
    const CardWrite w = reportSkip(ctx, writeStoredCard(ctx, tn, [&rows](Z& z) {
                                       CardPositions p = positionsOf(z);
                                       applyContracts(p, rows);
                                       setContractValues(z, p);
                                   }));
    const CardWrite o = PASK_PASKYR(ctx, tn);
    if (w == CardWrite::Busy || o == CardWrite::Busy) return CardWrite::Busy;
    if (w == CardWrite::Written || o == CardWrite::Written) return CardWrite::Written;
    return o;
}

bool cardsKeptByHand(st::Context& ctx) {
    auto& c = ctx.table<db::ZIM14>();
    ui::TableUse use(c, 1);
    c.set(-1);
    const bool read = c.next();
    ctx.error().clear();
    if (!read) return false;
    // Only digits 1 to 9 answer true; a blank, a letter, '0' or an absent company record answers
    // false.
    const QChar p = db::positionOf(c.rec.STR_POZ, db::opt::OrdersContractsOption);
    return p.isDigit() && p != QLatin1Char('0');
}

}  // namespace hr::contracts
