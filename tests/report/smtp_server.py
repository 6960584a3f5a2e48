"""A throwaway SMTP server for the e-mail tests (loopback only).

Usage: smtp_server.py OUTDIR MODE [CERT KEY] [USER:PASS]
MODE is plain, starttls or ssl.  Prints "READY <port>" once listening and
writes each accepted message to OUTDIR/<n>.eml.  Ends when stdin closes.
"""
import asyncio, os, socket, ssl, sys, threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

out, mode = sys.argv[1], sys.argv[2]
cert = key = None
creds = None
rest = sys.argv[3:]
if mode != "plain":
    cert, key = rest[0], rest[1]
    rest = rest[2:]
if rest:
    creds = rest[0].split(":", 1)


class Handler:
    def __init__(self):
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        with open(os.path.join(out, "%d.eml" % self.n), "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(os.path.join(out, "%d.rcpt" % self.n), "w") as f:
            f.write("\n".join(envelope.rcpt_tos))
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and creds is not None and \
        auth_data.login.decode() == creds[0] and auth_data.password.decode() == creds[1]
    return AuthResult(success=ok, handled=False)


s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()

ctx = None
if cert:
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)

kw = dict(hostname="127.0.0.1", port=port)
if creds is not None:
    kw.update(authenticator=authenticator, auth_require_tls=False)
if mode == "ssl":
    kw.update(ssl_context=ctx)
elif mode == "starttls":
    kw.update(tls_context=ctx, require_starttls=True)
controller = Controller(Handler(), **kw)
controller.start()
print("READY %d" % port, flush=True)
sys.stdin.read()
controller.stop()
