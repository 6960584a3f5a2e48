// The administrator's warning and close-down of every running program of a
// company: a command row in the shared data store that the running programs
// of that company pick up on their one-second timer.
#pragma once

#include "storage/context.h"
#include "storage/decl.h"

#include <QString>

#include <optional>

namespace db {

struct NETKOM_Rec {
    st::Long ID;            // number of the command, growing
    st::Str<45> FIRMA;      // the company whose programs it is for (the service name)
    st::Byte KOMANDA;       // 1 warning, 2 close-down
    st::Str<35> SIUNTEJAS;  // who sent it
    st::Str<200> TEKSTAS;   // its own text; blank = the default text
};
static_assert(sizeof(NETKOM_Rec) == 285);
struct NETKOM_Keys {
    static constexpr int ID_KEY = 0;
};
struct NETKOM : NETKOM_Keys {
    using Rec = NETKOM_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db

namespace prog {

enum class RemoteKind : uint8_t { Warning = 1, CloseDown = 2 };

struct RemoteRequest {
    RemoteKind kind;
    QString sender;
    QString text;    // the request's own text, or the default
    int hundredths;  // how long its window stays: 4500 warning, 1000 close-down
    // "Message sent from" + the sender, then the text.
    QString shownText() const;
};

QString defaultWarningText();
QString defaultCloseText();

// Sends a request to every running program of the company.
bool sendRemote(st::Context& ctx, const QString& company, RemoteKind kind, const QString& sender,
                const QString& text = QString());

class RemoteCloseService {
public:
    // Registers under the company name: requests sent before now are not
    // for this copy.
    bool start(st::Context& ctx, const QString& company);
    void stop(st::Context& ctx);
    bool running() const { return running_; }
    const QString& name() const { return name_; }
    // The next request for this company, if one arrived.
    std::optional<RemoteRequest> poll(st::Context& ctx);

private:
    bool running_ = false;
    QString name_;
    int32_t seen_ = 0;
};

}  // namespace prog
