// The simple waybills window "Kelionės lapai (paprasti)": the drivers who
// have waybills in a month, the selected driver's lines, the month's fuel
// write-off; and its two update forms, the driver row (F44A) and the
// waybill line (F44B), each called with the request in the context's pair
// and its record in the context's buffer, leaving the response.
#pragma once

#include "storage/context.h"
#include "ui/checkopen.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace fm {
class BrowseWindow;
struct BrowseDecl;
}  // namespace fm

namespace fleet {

// The driver's month: insert, change (his lines of the month follow a new
// staff number), delete (with all his lines of the month) or view.
void F44AP_T_AF(st::Context& ctx, QWidget* parent = nullptr);
// A simple waybill line.
void F44BP_T_AF(st::Context& ctx, QWidget* parent = nullptr);

// The period the window opens on: the month before `today`'s.
void openingPeriod(int32_t today, int& year, int& month);
// The "Data" column: "2019.3.7" for a one-day trip, "3 - 7" otherwise.
QString tripDays(int year, int month, int from, int to);

class F44_AP_T : public QDialog {
    Q_OBJECT
public:
    F44_AP_T(st::Context& ctx, QWidget* parent = nullptr);
    ~F44_AP_T() override;

    int year() const { return year_; }
    int month() const { return month_; }
    // The period as the year entry and month spinner set it; the month
    // beyond 12 or below 1 passes into the next or previous year.
    void setPeriod(int year, int month);
    // The vehicle filter (0 = every vehicle).
    void setVehicle(int32_t inv);

    fm::BrowseWindow& drivers() const { return *drivers_; }
    fm::BrowseWindow& lines() const { return *lines_; }
    QLineEdit* yearEntry() const { return yearEntry_; }
    QSpinBox* monthSpin() const { return monthSpin_; }
    QLabel* monthName() const { return monthName_; }
    QLineEdit* vehicleEntry() const { return vehicleEntry_; }
    QLabel* vehicleName() const { return vehicleName_; }
    QLabel* locator() const { return loc_; }
    QPushButton* writeOffButton() const { return writeOff_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }

    // ---- actions
    // The line list's copy: the copy request holds the line, then insert.
    void copyLine();
    // "Formuoti nurašymą": the rights, the question, the write-off.
    void writeOffMonth();
    // "Kelionės lapas": the selected driver's waybill of the month.
    void printWaybill();
    // Both lists read again, the selected driver kept when still there.
    void refresh();

    // Keeps something alive as long as the window.
    void keep(std::shared_ptr<void> p) { kept_.push_back(std::move(p)); }

private:
    template <typename... D>
    void useAll(uint8_t create) {
        (kept_.push_back(std::make_shared<ui::TableUse>(ctx_.table<D>(), create)), ...);
    }
    void driverChanged();
    void showVehicle();

    st::Context& ctx_;
    std::vector<std::shared_ptr<void>> kept_;
    std::unique_ptr<fm::BrowseDecl> driversD_, linesD_;
    fm::BrowseWindow* drivers_ = nullptr;
    fm::BrowseWindow* lines_ = nullptr;
    QLineEdit* yearEntry_ = nullptr;
    QSpinBox* monthSpin_ = nullptr;
    QLabel* monthName_ = nullptr;
    QLineEdit* vehicleEntry_ = nullptr;
    QToolButton* vehiclePick_ = nullptr;
    QLabel* vehicleName_ = nullptr;
    QLabel* loc_ = nullptr;
    QPushButton* writeOff_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
    int year_ = 0, month_ = 0;
    int32_t vehicle_ = 0;
    bool settingPeriod_ = false;
};

}  // namespace fleet
