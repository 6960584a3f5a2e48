#include "ui/bold_tab.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

namespace ui {

namespace {

// The program's style with only the selected caption's font changed: the
// selected tab is as much wider as its caption is in bold, so the caption
// keeps the margins a regular one has.
class BoldSelectedTabStyle final : public QProxyStyle {
public:
    // Its own instance of the program's style: a proxy owns its base.
    BoldSelectedTabStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = contents;
        if (type == CT_TabBarTab && (option->state & State_Selected) && widget)
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                const int wider = QFontMetrics(bold(widget->font())).size(Qt::TextShowMnemonic, tab->text).width() -
                                  option->fontMetrics.size(Qt::TextShowMnemonic, tab->text).width();
                const bool vertical = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::RoundedEast ||
                                      tab->shape == QTabBar::TriangularWest || tab->shape == QTabBar::TriangularEast;
                (vertical ? size.rheight() : size.rwidth()) += wider;
            }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element != CE_TabBarTabLabel || !(option->state & State_Selected)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QFont regular = painter->font();
        painter->setFont(bold(regular));
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->setFont(regular);
    }

private:
    static QFont bold(QFont f) {
        f.setBold(true);
        return f;
    }
};

}  // namespace

void boldSelectedTab(QTabBar* bar) {
    if (!bar) return;
    static QPointer<QStyle> style;
    if (!style) {
        style = new BoldSelectedTabStyle;
        style->setParent(qApp);  // gone with the application, before its fonts
    }
    bar->setStyle(style);
}

}  // namespace ui
