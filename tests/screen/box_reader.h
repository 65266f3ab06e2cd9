#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QTimer>

namespace brinemark::testing {

// What a label shows a player: its own characters where it takes its text as plain text (less
// any word joiner, U+2060, which shows nothing), else the characters of the markup it reads the
// text as.
inline QString ShownText(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
                : QString(label.text()).remove(QChar(0x2060));
}

// What a box showed: its title, its text as a player reads it, and its standard buttons.
struct ShownBox {
    bool bShown = false;
    QString title;
    QString text;
    QString yes;
    QString no;
    QString ok;
    QString translatedYes;  // Qt's own Yes while the box is up
    QImage picture;         // the text as the box drew it
};

// Reads the modal box as soon as it is up, then presses `answer`. It watches for as long as it
// lives: hold it over the step that opens the box.
class BoxReader {
  public:
    explicit BoxReader(QMessageBox::StandardButton answer) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            poll_.stop();
            shown.bShown = true;
            shown.title = box->windowTitle();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                shown.text = ShownText(*label);
                shown.picture = label->grab().toImage();
            }
            const auto text = [box](QMessageBox::StandardButton which) {
                QAbstractButton* button = box->button(which);
                return button != nullptr ? button->text() : QString();
            };
            shown.yes = text(QMessageBox::Yes);
            shown.no = text(QMessageBox::No);
            shown.ok = text(QMessageBox::Ok);
            shown.translatedYes = QCoreApplication::translate("QPlatformTheme", "&Yes");
            if (QAbstractButton* button = box->button(answer)) {
                button->click();
            } else {
                box->reject();
            }
        });
        poll_.start();
    }

    ShownBox shown;

  private:
    QTimer poll_;
};

}  // namespace brinemark::testing
