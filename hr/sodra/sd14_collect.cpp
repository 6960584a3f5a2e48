/*
 * Turns employee cards into the stored notice, and into the pick list that a correction starts
 * from. SD14_COLLECT gathers the lines in memory first, then opens a transaction in which it
 * compares them with the stored rows, writes only the differences and updates the parameter row
 * that sd14Params reads back. SD14_PICKS fills the work list and SD14_ED flips marks in it. A
 * correction reads those marks, so the picks must be built and marked before it is collected.
 */
#include "hr/sodra/sd14_collect.h"

#include "hr/sodra/work_list.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "storage/transaction.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <QHash>

#include <unordered_map>
#include <vector>

namespace hr::sodra {

namespace {

constexpr int kWriteSeconds = 2;

// The cards of a full notice in name order, read once: each as it is read.
template <typename F>
void cardsTaken(st::Context& ctx, int32_t date, F take) {
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.set(db::ZM01D::PVT_KEY);
    while (z.next())
        if (sd14Takes(z.rec, date)) take(z.rec);
}

bool readFailed(st::Context& ctx) {
    // End of file and a missing record are normal ends of a loop or lookup, so only other codes
    // count as a failed read.
    const int code = ctx.errorCode();
    return code != 0 && code != st::E_EOF && code != st::E_NOT_FOUND;
}

}  // namespace

bool sd14Takes(const db::ZM01D_Rec& card, int32_t date) {
    if (usr::NE_PERS_F1(card) != 0) return false;
    const int32_t gone = usr::DARB_ATLEISTAS(card);
    // Zero means no dismissal, and the day itself still counts: for date 80000 a dismissal on
    // 80000 is taken, one on 79999 is not.
    return gone == 0 || gone >= date;
}

db::SODRA14_Rec sd14Line(const db::ZM01D_Rec& card) {
    // Value-initialized because SD14_COLLECT matches lines by their whole image; a field left
    // unset could keep equal lines from matching.
    db::SODRA14_Rec r{};
    r.TN = card.TN;
    r.PVT = card.PVT.str();
    r.ASM_KOD = st::Decimal(card.ASM_KOD);
    r.SOC_SER = card.SOC_SER.str();
    r.SOC_NR = card.SOC_NR;
    r.PROF_LPK = card.PROF_LPK.str().left(4);
    r.RANKA = 0;
    return r;
}

SD14Result SD14_COLLECT(st::Context& ctx, const SD14Choice& choice) {
    SD14Result res;
    auto& s14 = ctx.table<db::SODRA14>();
    auto& pav = ctx.table<db::PAVAD>();
    auto& z = ctx.table<db::ZM01D>();
    const ui::TableUses uses{{s14, 1}, {pav, 0}, {z, 0}};
    if (!uses.ok()) {
        res.message =
            QStringLiteral("Nepavyko atidaryti 14-SD lentelės ") + uses.failedName() + QStringLiteral(": ") + ctx.errorText();
        return res;
    }

    // Filled completely before the transaction opens, so a failed read returns with neither table
    // changed.
    std::vector<db::SODRA14_Rec> lines;
    {
        const st::Run reads(ctx);
        if (choice.correction) {
            auto& q = workList(ctx);
            ui::TableUse useQ(q, 1);
            std::vector<int16_t> marked;
            q.clear();
            q.set(-1);
            while (q.next())
                if (q.rec.POZ != 0) marked.push_back(q.rec.TN);
            // One pass over the cards serves all the marks; emplace keeps the first card if a
            // number repeats.
            std::unordered_map<int16_t, db::ZM01D_Rec> cards;
            if (!readFailed(ctx) && !marked.empty()) {
                z.clear();
                z.set(db::ZM01D::TN_KEY);
                while (z.next()) cards.emplace(z.rec.TN, z.rec);
            }
            for (int16_t tn : marked) {
                db::ZM01D_Rec card{};
                if (auto it = cards.find(tn); it != cards.end()) card = it->second;
                else {
                    z.clear();
                    card = z.rec;
                    card.TN = tn;
                }
                lines.push_back(sd14Line(card));
            }
        } else {
            cardsTaken(ctx, choice.date, [&](const db::ZM01D_Rec& card) { lines.push_back(sd14Line(card)); });
        }
        // The loops above end alike at end of file and on failure; only the code tells them apart,
        // for both modes.
        if (readFailed(ctx)) {
            res.message = QStringLiteral("Nepavyko perskaityti darbuotojų kortelių: ") + ctx.errorText();
            return res;
        }
    }
    // Clears the end-of-file code a finished loop may leave, so that fail does not add its text to
    // an unrelated message.
    ctx.error().clear();

    const QByteArray keepS14 = s14.image(), keepPav = pav.image();
    // The notice goes back whole as the collection returns.
    auto fail = [&](const QString& what) {
        const QString detail = ctx.errorText();
        s14.setImage(keepS14);
        pav.setImage(keepPav);
        res.message = what + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail);
        return res;
    };
    st::Transaction tx(ctx, kWriteSeconds, {&s14, &pav});
    if (!tx) return fail(QStringLiteral("14-SD pranešimas užimtas kitoje darbo vietoje, surinkimas neatliktas."));
    // The earlier notice, read at once: a line the collection makes again
    // stays as it is stored.  The others go by one delete (of every line
    // when none stays), the new ones by one grouped add.
    std::unordered_map<QByteArray, std::vector<st::Position>> stored;
    size_t storedLines = 0;
    s14.clear();
    if (!s14.range(db::SODRA14::TN_KEY, 0, [&] {
            st::Position at;
            at.id = s14.position();
            at.version = s14.version();
            stored[s14.image()].push_back(at);
            ++storedLines;
            return true;
        }))
        return fail(QStringLiteral("Nepavyko perskaityti 14-SD pranešimo, surinkimas neatliktas."));
    // Points into lines, which must not grow or move until the adds are done.
    std::vector<const db::SODRA14_Rec*> fresh;
    for (const db::SODRA14_Rec& l : lines) {
        s14.rec = l;
        // Each match uses up one stored position, so duplicates are counted: two equal lines
        // stored and three wanted keep two and add one; one wanted leaves one position over for
        // deletion.
        auto it = stored.find(s14.image());
        if (it == stored.end() || it->second.empty()) fresh.push_back(&l);
        else it->second.pop_back();
    }
    size_t staying = storedLines;
    // What is left in the map is unwanted: 100 stored lines with 5 left over give 95 staying.
    for (const auto& [image, left] : stored) staying -= left.size();
    const QString notDeleted = QStringLiteral("Nepavyko pašalinti ankstesnio pranešimo eilučių, surinkimas neatliktas.");
    if (staying == 0) {
        s14.clear();
        if (storedLines && !s14.delRange(db::SODRA14::TN_KEY, 0)) return fail(notDeleted);
    } else {
        st::DelGroup gone(SIZE_MAX, st::Undo::Caller);
        for (const auto& [image, left] : stored)
            for (const st::Position& at : left) {
                s14.setImage(image);
                if (!gone.del(s14, at)) return fail(notDeleted);
            }
        if (!gone.send()) return fail(notDeleted);
    }
    st::AddGroup added(SIZE_MAX, st::Undo::Caller);
    const QString notAdded = QStringLiteral("Nepavyko įrašyti pranešimo eilutės, surinkimas neatliktas.");
    for (const db::SODRA14_Rec* l : fresh) {
        s14.rec = *l;
        if (!added.add(s14)) return fail(notAdded);
    }
    if (!added.send()) return fail(notAdded);
    pav.clear();
    pav.rec.ZNR = uint8_t(kSd14ParamList);
    pav.rec.KOD = int16_t(kSd14ParamCode);
    const bool found = pav.get(db::PAVAD::NR_KEY);
    if (!found) {
        if (readFailed(ctx)) return fail(QStringLiteral("Nepavyko perskaityti 14-SD parametrų, surinkimas neatliktas."));
        // Cleared and keyed again so that nothing the unsuccessful lookup left in the buffer gets
        // into the new row.
        pav.clear();
        pav.rec.ZNR = uint8_t(kSd14ParamList);
        pav.rec.KOD = int16_t(kSd14ParamCode);
        pav.rec.PAV = QStringLiteral("14 - SD parametrai");
    }
    pav.rec.PAP1 = choice.date;
    pav.rec.PAP2 = choice.correction ? 1 : 0;
    if (!(found ? pav.put() : pav.add())) return fail(QStringLiteral("Nepavyko įrašyti 14-SD parametrų, surinkimas neatliktas."));
    if (!tx.commit()) return fail(QStringLiteral("Nepavyko įrašyti 14-SD pranešimo, surinkimas neatliktas."));
    s14.setImage(keepS14);
    pav.setImage(keepPav);
    res.ok = true;
    res.lines = int(lines.size());
    return res;
}

bool SD14_PICKS(st::Context& ctx, int32_t date) {
    auto& q = workList(ctx);
    auto& z = ctx.table<db::ZM01D>();
    ui::TableUse useZ(z, 0);
    if (!useZ.ok()) return false;
    // Collected before the work list is remade, so a failed card read returns with the earlier
    // list still in place.
    std::vector<std::pair<int16_t, QString>> cards;
    {
        const st::Run reads(ctx);
        cardsTaken(ctx, date, [&](const db::ZM01D_Rec& c) { cards.emplace_back(c.TN, c.PVT.str()); });
        if (readFailed(ctx)) return false;
    }
    ctx.error().clear();
    if (!recreateWorkList(ctx)) return false;
    // This use outlasts the function so that the window can browse the list; SD14_SUR_F gives it
    // back when it ends.
    ++q.used();
    q.stream();
    for (const auto& [tn, name] : cards) {
        q.clear();
        q.rec.TN = tn;
        q.rec.PVT = name;
        if (!q.add()) break;
    }
    q.flush();
    return ctx.errorCode() == 0;
}

void SD14_ED(st::Context& ctx, int request) {
    if (request != 2) return;
    auto& q = workList(ctx);
    // Any value but 1 becomes 1, while SD14_COLLECT takes every nonzero mark.
    q.rec.POZ = q.rec.POZ == 1 ? 0 : 1;
    q.put();
}

SD14Params sd14Params(st::Context& ctx) {
    auto& pav = ctx.table<db::PAVAD>();
    ui::TableUse use(pav, 0);
    SD14Params p;
    pav.clear();
    pav.rec.ZNR = uint8_t(kSd14ParamList);
    pav.rec.KOD = int16_t(kSd14ParamCode);
    if (use.ok() && pav.get(db::PAVAD::NR_KEY)) {
        p.date = pav.rec.PAP1;
        p.correction = pav.rec.PAP2 == 1;
    }
    // A missing row is a normal state: p keeps its defaults and the lookup's error is not passed
    // on.
    ctx.error().clear();
    return p;
}

}  // namespace hr::sodra
