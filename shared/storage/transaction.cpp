#include "storage/transaction.h"

#include <utility>

namespace st {

namespace {

enum class Step : uint8_t { Begin, Commit };

// What was not done and why, in the error's text (and in its engine text
// too for an engine error, which a warning shows instead); the code stays
// as the store set it, for the callers that tell the kinds apart.
void word(ErrorState& e, Step step, int timeoutSec) {
    // The store's own words (a lost connection says what went with it).
    if (e.text != errorMessage(e.code)) return;
    QString why;
    switch (e.code) {
        case E_LOCKED:
        case E_HELD:
            why = step == Step::Begin ? QStringLiteral("lentelės užimtos kitoje darbo vietoje, laukta %1 s").arg(timeoutSec)
                                      : QStringLiteral("tuos pačius duomenis keičia kita darbo vieta");
            break;
        case E_TRANSACTION:
            why = step == Step::Begin ? QStringLiteral("jau pradėti kiti pakeitimai") : QStringLiteral("pakeitimai jau atšaukti");
            break;
        default: {
            const QString engine = e.fileText.isEmpty() ? e.text : e.fileText;
            why = QStringLiteral("duomenų bazės klaida");
            if (!engine.isEmpty()) why += QStringLiteral(" (") + engine + QLatin1Char(')');
        }
    }
    const QString lead =
        step == Step::Begin ? QStringLiteral("Nepavyko pradėti pakeitimų: ") : QStringLiteral("Pakeitimai neįrašyti: ");
    e.text = (lead + why).left(255);
    if (e.code == E_FILE_SYSTEM) e.fileText = e.text;
}

void notThere(ErrorState& e, Step step) {
    e.code = E_TRANSACTION;
    e.text = errorMessage(E_TRANSACTION);
    e.fileCode = 0;
    e.fileText.clear();
    word(e, step, 0);
}

}  // namespace

bool Transaction::begin(int timeoutSec, const std::vector<Table*>& tables, Lock lock, const std::vector<Table*>& whole) {
    // A second begin would end the first one's transaction.
    if (state_ != State::None) {
        notThere(ctx_.error(), Step::Begin);
        return false;
    }
    if (!ctx_.begin(timeoutSec, tables, lock, whole)) {
        word(ctx_.error(), Step::Begin, timeoutSec);
        return false;
    }
    state_ = State::Own;
    return true;
}

bool Transaction::join(int timeoutSec, const std::vector<Table*>& tables) {
    if (state_ == State::None && ctx_.inTransaction()) {
        state_ = State::Joined;
        return true;
    }
    return begin(timeoutSec, tables);
}

bool Transaction::commit() {
    const State was = std::exchange(state_, State::None);
    if (was == State::Joined) return true;
    // Rolled back meanwhile (a saved error rolls back): nothing is kept, and
    // the commit must not say otherwise.
    if (was == State::None || !ctx_.inTransaction()) {
        notThere(ctx_.error(), Step::Commit);
        return false;
    }
    if (ctx_.commit()) return true;
    word(ctx_.error(), Step::Commit, 0);
    return false;
}

void Transaction::end() {
    if (state_ == State::None) return;
    state_ = State::None;
    const ErrorState e = ctx_.error();
    ctx_.rollback();
    ctx_.error() = e;
}

}  // namespace st
