// The preview's small dialogs: print options ("Spausdinimo parametrai"),
// pages on screen ("Keisti puslapių skaičių ekrane") and go to page.
#pragma once

#include "report/run.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QLineEdit;

namespace rpt {

// PREVIEW:SPAUSDINIMAS.  Edits a copy; "Spausdinti" copies it back.
class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    PrintOptionsDialog(const PrintOptions& o, QWidget* parent = nullptr);
    PrintOptions options() const;
    void choose(int type);
    void setPages(int first, int last);  // typed into the entries; the leave rules apply
    void setCollated(bool on);
    void setCopies(int n);
    QString pictureName() const;  // "iseil2.gif" or "porom2.gif"
    QRadioButton *all, *shown, *range;
    QSpinBox *first, *last, *copies;
    QCheckBox* collated;

private:
    void apply();
    QLabel* picture_;
    QString pictureName_;
};

// PREVIEW:SPAUSDINIMAS as a function: true (and the options copied back)
// when "Spausdinti" was pressed.
bool SPAUSDINIMAS(PrintOptions& o, QWidget* parent = nullptr);
// PREVIEW:SELECTDISPLAY
bool SELECTDISPLAY(int& across, int& down, QWidget* parent = nullptr);
// PREVIEW:JUMPTOPAGE: the chosen page, or the current one on "Atšaukti".
int JUMPTOPAGE(int current, int count, QWidget* parent = nullptr);

}  // namespace rpt
