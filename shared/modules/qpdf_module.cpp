// Module qpdf: the rewrite, on the library's own classes.
#include "modules/qpdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

// The library reports errors by exceptions; they are caught here and turned into false and a text.
// A failed rewrite may leave an incomplete `out` behind.
bool rewrite(const char* in, const char* out, const char* author, const char* owner, std::string* error) {
    try {
        QPDF pdf;
        pdf.processFile(in);
        if (author) {
            QPDFObjectHandle trailer = pdf.getTrailer();
            QPDFObjectHandle info = trailer.getKey("/Info");
            // A file without document information gets a new dictionary, made indirect as the
            // trailer's /Info must be.
            if (!info.isDictionary()) {
                info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
                trailer.replaceKey("/Info", info);
            }
            info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author));
        }
        // `out` must not be the same file as `in`: objects are read from `in` as the writer needs
        // them.
        QPDFWriter w(pdf, out);
        // The user password is empty, so the file opens without asking, with full printing
        // allowed; the owner password guards the other permissions.
        if (owner)
            w.setR6EncryptionParameters("", owner,
                                        /*allow_accessibility*/ true, /*allow_extract*/ false,
                                        /*allow_assemble*/ false, /*allow_annotate_and_form*/ false,
                                        /*allow_form_filling*/ false, /*allow_modify_other*/ false, qpdf_r3p_full,
                                        /*encrypt_metadata*/ true);
        w.write();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

const mod::Qpdf kTable{.rewrite = &rewrite};

}  // namespace

SUITE_MODULE_TABLE(kTable)
