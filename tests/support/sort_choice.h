// The sort order a report's start asks first (rpt::SORT_CHOICE) answered
// in a test as a clerk answers it.
#pragma once

#include "../forms/modal.h"

#include <QDialog>
#include <QListWidget>

#include <gtest/gtest.h>

namespace testing_support {

// Waits for the next sort choice: its entry `row` (which must read `text`)
// taken with "Tęsti"; `seen` counts it.
inline QTimer* chooseOrder(int row, const QString& text, int* seen = nullptr) {
    return forms_test::onModal<QDialog>(
        [row, text](QDialog* d) {
            auto* list = d->findChild<QListWidget*>();
            if (!list || !list->item(row)) {
                ADD_FAILURE() << "no sort entry " << row;
                d->reject();
                return;
            }
            EXPECT_EQ(list->item(row)->text(), text);
            list->setCurrentRow(row);
            d->accept();
        },
        seen);
}

}  // namespace testing_support
