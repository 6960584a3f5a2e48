// Messages asked from every level of open windows: a frame, a card open
// over it (modal, as the program's cards are) and a sub-form of the card.
// From the sub-form a warning through the program's message box and an
// error window through its presenter, then a warning from the card, then
// one from the frame with nothing open over it.
#pragma once

#include "dialogs/windows.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

namespace message_test {

struct Asked {
    QString by;        // the title of the window that asked
    QWidget* asker;    // that window (gone since, but the frame)
    QWidget* message;  // the message while it was up (gone since)
    QWidget* parent;   // the window it stood over
};

class AskedMessages {
public:
    // `look` runs while each message is up, before it is answered.
    explicit AskedMessages(QWidget* frame, std::function<void(QWidget* message, QWidget* asker)> look = {})
        : frame_(frame), look_(std::move(look)), box_(frame), presenter_(frame) {}

    std::vector<Asked> run() {
        QDialog card(frame_);
        card.setWindowTitle(QStringLiteral("Kortelė"));
        card.resize(400, 300);
        QDialog sub(&card);
        sub.setWindowTitle(QStringLiteral("Vaikai"));
        sub.resize(300, 200);
        QTimer::singleShot(0, &card, [&] {
            QTimer::singleShot(0, &sub, [&] {
                warn(&sub);
                answerNext(&sub);
                presenter_.klaida({QString(), QStringLiteral("Klaida #1009"), QString(), QString(), false});
                sub.accept();
            });
            sub.exec();
            warn(&card);
            card.accept();
        });
        card.exec();
        warn(frame_);
        return asked_;
    }

private:
    void warn(QWidget* asker) {
        answerNext(asker);
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio");
        m.text = QStringLiteral("Šiam asmeniui nenurodyta lytis!");
        box_.ask(m);
    }
    // Answers the next window that opens over `asker`, once it is up: at
    // most ten seconds are waited for it.
    void answerNext(QWidget* asker) {
        auto* wait = new QTimer(qApp);
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        QObject::connect(wait, &QTimer::timeout, qApp, [this, wait, asker, since] {
            QWidget* m = QApplication::activeModalWidget();
            const bool up = m && m != asker && m->isVisible();
            if (!up && !since->hasExpired(10000)) return;
            wait->deleteLater();
            wait->stop();
            if (!up) return;
            if (look_) look_(m, asker);
            asked_.push_back({asker->windowTitle(), asker, m, m->parentWidget()});
            static_cast<QDialog*>(m)->done(QDialog::Rejected);
        });
        wait->start(10);
    }

    QWidget* frame_;
    std::function<void(QWidget*, QWidget*)> look_;
    ui::MessageBoxSeam box_;
    dlg::WidgetPresenter presenter_;
    std::vector<Asked> asked_;
};

}  // namespace message_test
