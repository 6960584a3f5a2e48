// The SMTP password at rest: encrypted with the installation's mail key,
// which is kept outside the data folder (in the system-wide settings folder)
// so every workstation given that key can send, and a copy of the data alone
// does not give the password away.
#pragma once

#include <QString>

namespace rpt {

// The key file: $KOLVERA_MAIL_KEY, else <system settings folder>/mail.key.
QString mailKeyFile();
// "enc1:" followed by the sealed text; empty for an empty password.  Makes
// the key (readable by its owner only) when there is none yet.  Empty with
// *ok false when no key can be had.
QString sealPassword(const QString& plain, bool* ok = nullptr);
// The password of a stored value: sealed values are opened, values written
// in the clear by earlier versions are taken as they are.  *ok is false when
// a sealed value cannot be opened (another key).
QString openPassword(const QString& stored, bool* ok = nullptr);
bool isSealed(const QString& stored);

}  // namespace rpt
