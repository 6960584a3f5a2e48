// The windows of the month's fuel purchases: the documents window
// "Kuro detalizacija" (kuras_k), a document's details (kuras_a) with the
// detail-line form (kuras_b_f), and the fuel-card holders' form (KORTMA_F)
// and list (kortma_t).  Forms and lists take the request in the context's
// pair and their record in its buffer, and leave the response.
#pragma once

#include "storage/context.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;

namespace fm {
class BrowseWindow;
struct BrowseDecl;
}  // namespace fm

namespace fleet {

// A card holder: insert, change or delete the context's KORTMA row.
void KORTMA_F(st::Context& ctx, QWidget* parent = nullptr);
// The card holders "Atsakingi"; with request 4 a pick list leaving the
// chosen row in the KORTMA buffer.
void kortma_t(st::Context& ctx, QWidget* parent = nullptr);
// The holders' list as the documents window shows it on its tab
// "Žinynas" (one order, employee then card), or as kortma_t.
fm::BrowseDecl kortmaDecl(st::Context& ctx, bool holdersTab);

// A detail line of the purchase line in the KUR_A buffer: request 1, 2 or
// 3, the line in the KUR_B buffer.
void kuras_b_f(st::Context& ctx, QWidget* parent = nullptr);
// The detail-line step: a handed-over purchase line, or an insert on one
// fully split, opens nothing; otherwise kuras_b_f.
void KURO_EIL_REDAG(st::Context& ctx, QWidget* parent = nullptr);

// A document's details: the purchase lines of the document in the KUR_K
// buffer and the highlighted line's detail lines.
class kuras_a : public QDialog {
    Q_OBJECT
public:
    kuras_a(st::Context& ctx, QWidget* parent = nullptr);
    ~kuras_a() override;
    fm::BrowseWindow& lines() const { return *lines_; }
    fm::BrowseWindow& details() const { return *details_; }
    QLabel* quantity() const { return quantity_; }
    QLabel* detailed() const { return detailed_; }
    QPushButton* closeButton() const { return close_; }
    // Both lists read again.
    void refresh();

private:
    void lineChanged();
    st::Context& ctx_;
    std::vector<std::shared_ptr<void>> kept_;
    std::unique_ptr<fm::BrowseDecl> linesD_, detailsD_;
    fm::BrowseWindow* lines_ = nullptr;
    fm::BrowseWindow* details_ = nullptr;
    QLabel* quantity_ = nullptr;
    QLabel* detailed_ = nullptr;
    QPushButton* close_ = nullptr;
    int64_t shownLine_ = -1;  // the purchase line the details show
};

// Opens kuras_a over the document at `position` (read into the KUR_K
// buffer), then recomputes the document's marks.
void KURO_DETALES(st::Context& ctx, int64_t position, QWidget* parent = nullptr);

// The documents window "Kuro detalizacija".
class kuras_k : public QDialog {
    Q_OBJECT
public:
    kuras_k(st::Context& ctx, QWidget* parent = nullptr);
    ~kuras_k() override;

    int year() const { return year_; }
    int month() const { return month_; }
    // The month shown; below 1 or above 12 it passes into the year before
    // or after.  A new month is cleaned up and collected.
    void setPeriod(int year, int month);
    // Tab 0 "Pagal datą", 1 "Žinynas", 2 "Vidiniai perdavimai".
    void setTab(int tab);

    fm::BrowseWindow& documents() const { return *documents_; }
    fm::BrowseWindow& holders() const { return *holders_; }
    fm::BrowseWindow& transfers() const { return *transfers_; }
    QTabBar* tabBar() const { return tabs_; }
    QSpinBox* yearSpin() const { return yearSpin_; }
    QSpinBox* monthSpin() const { return monthSpin_; }
    QLineEdit* dateEntry() const { return date_; }
    QPushButton* collectButton() const { return collect_; }
    QPushButton* transferButton() const { return transfer_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* viewButton() const { return view_; }
    QPushButton* closeButton() const { return close_; }

    // ---- actions
    void collect(bool cleanFirst);
    void transfer();
    void print();
    void openDetails();
    void refresh();
    void keep(std::shared_ptr<void> p) { kept_.push_back(std::move(p)); }

private:
    void documentChanged();
    st::Context& ctx_;
    std::vector<std::shared_ptr<void>> kept_;
    std::unique_ptr<fm::BrowseDecl> documentsD_, holdersD_, transfersD_;
    fm::BrowseWindow* documents_ = nullptr;
    fm::BrowseWindow* holders_ = nullptr;
    fm::BrowseWindow* transfers_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QSpinBox* yearSpin_ = nullptr;
    QSpinBox* monthSpin_ = nullptr;
    QLineEdit* date_ = nullptr;
    QPushButton* collect_ = nullptr;
    QPushButton* transfer_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* view_ = nullptr;
    QPushButton* close_ = nullptr;
    int year_ = 0, month_ = 0;
    bool settingPeriod_ = false;
};

}  // namespace fleet
