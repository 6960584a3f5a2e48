// A row of buttons that wraps onto further rows when the window is too
// narrow for it, so that no button is cut or pushed over its neighbour.
#pragma once

#include <QLayout>
#include <QList>

namespace fm {

class FlowLayout final : public QLayout {
public:
    FlowLayout() = default;
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    // The last item keeps to the right edge of its row (a window's "close").
    void setLastAtEnd(bool on) { lastAtEnd_ = on; }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int i) const override { return items_.value(i); }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

private:
    int gap(Qt::Orientation o) const;
    // Places the items in r (only measures when `place` is false); the
    // height used.
    int arrange(const QRect& r, bool place) const;
    QList<QLayoutItem*> items_;
    bool lastAtEnd_ = false;
};

}  // namespace fm
