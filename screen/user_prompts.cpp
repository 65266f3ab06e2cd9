#include "screen/user_prompts.h"

#include <QMessageBox>

namespace brinemark::screen {

namespace {
const QString kCaption = QStringLiteral("Brinemark (Бринемарк)");
}

// The boxes carry names from the data files and the program's folder: shown as they are,
// never read as markup, which could make Qt load "images" from any file.
bool MessageBoxPrompts::AskYesNo(const QString& title, const QString& text) {
    // Built by hand: the static question box would add its icon.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxPrompts::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, kCaption, text, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace brinemark::screen
