// The authority's list of incapacity certificates, read from its XML file
// as a stream within bounds no list the authority writes comes near: a file
// past one is refused whole with a message naming the bound and the line,
// before it costs more time or memory, so a hostile file ends as fast as a
// small one and the memory a read takes does not grow with the file.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace hr::sick {

// The bounds of a list.
constexpr int kMaxListMegabytes = 64;  // the file
constexpr qint64 kMaxListBytes = qint64(kMaxListMegabytes) << 20;
constexpr int kMaxListCertificates = 100000;  // certificate elements of one file
constexpr int kMaxListAttributes = 64;        // attributes of one element, namespace declarations too
// A text: an element's text, an attribute's value, a comment, a name; no
// longer than the longest line the list is read in.
constexpr int kMaxListText = 4096;
constexpr int kMaxListDepth = 64;  // elements open inside one another

// What no certificate can be, refused with its own error line: a number
// that is not a whole number from 1 to the largest a stored number holds,
// and a period longer than a year (a longer incapacity is certified anew).
constexpr int kMaxCertificateDays = 366;

// One certificate element of the list, its texts read into what the import
// takes of them; an element left out reads as an empty text would.
struct ListedCertificate {
    QString code;              // AsmensKodas without its surrounding blanks
    QString series;            // PazymejimoSerija: its first two characters
    int64_t number = 0;        // PazymejimoNumeris (0 when it is not a number)
    int32_t from = 0, to = 0;  // LaikotarpisNuo, LaikotarpisIki (yyyy-mm-dd) as day numbers, 0 not a date
    int type = 0;              // certificateType of PazymejimoTipas
    int reason = 0;            // incapacityReason of NedarbingumoPriezastis
    int pay = 0;               // employerNotPaying of ArReikiaDraudejuiMoketi
    // Why the import refuses the certificate: the ending of its error line
    // (" : ..."), "" when nothing is wrong with its number and its period.
    QString refused;
};

struct CertificateList {
    std::vector<ListedCertificate> certificates;
    // Why the file could not be read ("" when it was): its name, the
    // parser's line and reason.
    QString error;
};

// Reads the whole list.  Elements are matched by their local name whatever
// their namespace prefix, several on a line as well; a document type
// declaration or an entity reference refuses the file (nothing outside it
// is ever read), and so does a file past one of the bounds above.
CertificateList readCertificateList(QIODevice& in, const QString& fileName);
CertificateList readCertificateList(const QByteArray& bytes, const QString& fileName);
CertificateList readCertificateList(const QString& path);

// What the texts of one element mean, by the authority's wording.
// The certificate type: 1 incapacity, 2 pregnancy and childbirth leave,
// 0 another type (not imported).
int certificateType(QStringView type);
// The reason of incapacity: 1 illness (accidents included), 2 nursing, 0 none.
int incapacityReason(QStringView reason);
// Whether the employer pays: 0 it does, 1 it does not (a continuation may
// follow), 2 the certificate is not imported (a "Ne" with "(4)").
int employerNotPaying(QStringView pay);

}  // namespace hr::sick
