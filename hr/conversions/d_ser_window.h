// The window of the DOS-data service actions: it does its work as it opens,
// before it takes any event, and stays until the user closes it; the three
// tables stay counted in use for as long as it is open.
#pragma once

#include "hr/conversions/d_ser.h"
#include "ui/checkopen.h"

#include <QDialog>

#include <memory>

namespace hr::conv {

class DSerWindow final : public QDialog {
public:
    DSerWindow(st::Context& ctx, uint8_t KAVYKDYTI, QWidget* parent = nullptr);
    ~DSerWindow() override;
    const DSerResult& result() const { return result_; }

private:
    std::unique_ptr<ui::TableUse> uses_[3];
    DSerResult result_;
};

}  // namespace hr::conv
