// The bare Qt main window startup_bench measures vistra against: a menu
// bar, an MDI area and a status bar, shown maximised, nothing read.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setCentralWidget(new QMdiArea(&w));
    for (const char* m : {"&Failas", "&Darbuotojai", "Ži&nynai", "&Pagalba"}) w.menuBar()->addMenu(QString::fromUtf8(m));
    w.statusBar()->showMessage(QStringLiteral(" "));
    w.resize(1000, 700);
    w.showMaximized();
    return app.exec();
}
