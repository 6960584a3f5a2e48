// The windows of the sick-leave certificates and the sickness-benefit
// notices.  Forms and lists run on the caller's context and request
// (fm::GLOBALREQUEST / GLOBALRESPONSE); the menu's entries each on a
// context of their own.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace st {
class Store;
}

namespace hr::sick {

struct SickReportParams;

// The certificate form of the employee card's list: insert, change, delete.
void BIULDAT_F(st::Context& ctx);
// The register of registered certificates and its change-only form.
void BDA_T2(st::Context& ctx, QWidget* parent);
void BDA_F(st::Context& ctx);

// "Biuletenių importas": the window, and the import it runs (the list read
// whole, the counts shown, "klaidos.txt" in the working folder written and
// opened on the desktop); false when the file or the storage failed.
void IMP_BIUL(st::Context& ctx, QWidget* parent);
bool runCertificateImport(st::Context& ctx, const QString& path, const std::function<void(int done)>& progress = {});
// The sick-employees report: its parameter window (1 confirmed) over the
// parameters it keeps for the next run, and the menu's run.
int ATA_SERGA_F(st::Context& ctx, SickReportParams& p, QWidget* parent);
void ATA_SERGA_R_S(st::Store& store, QWidget* parent);

// The sickness-rate report: its period window (1 confirmed, the period
// required) and the menu's run.
int NEDARB_F(st::Context& ctx, int32_t* from, int32_t* to, QWidget* parent);
void NEDARB_R_S(st::Store& store, QWidget* parent);

// The sickness-benefit notices.  NP_SDA: the list of notices on a context
// of its own (the menu's NP_SDA_S); NP_SDA_T its dispatcher (1 the header
// then the lines, 2 the lines, 3 the header's delete with its lines and
// marks); NP_SDA_F the header form; NP_SDB the lines of the notice in the
// NP_SDA buffer, NP_SDB_T / NP_SDB_F their dispatcher and form;
// NP_SD_SUR the collection with its period window NP_SD_SUR_F; NP_SD_EXP
// the e-form file with its window NP_SD_EXP_F.
QWidget* NP_SDA(std::shared_ptr<st::Context> ctx, QWidget* parent);
void NP_SDA_T(st::Context& ctx);
void NP_SDA_F(st::Context& ctx);
void NP_SDB(st::Context& ctx, QWidget* parent);
void NP_SDB_T(st::Context& ctx);
void NP_SDB_F(st::Context& ctx);
int NP_SD_SUR_F(st::Context& ctx, QWidget* parent);
void NP_SD_SUR(st::Context& ctx, QWidget* parent);
int NP_SD_EXP_F(st::Context& ctx, bool correction, QWidget* parent);
void NP_SD_EXP(st::Context& ctx, QWidget* parent);

// The open-file dialog of the import (tests answer it).
std::function<QString(QWidget*)>& certificateFileChooser();

}  // namespace hr::sick
