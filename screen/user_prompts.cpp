#include "screen/user_prompts.h"

#include <QMessageBox>

namespace brinemark::screen {

namespace {
const QString kCaption = QStringLiteral("Brinemark (Бринемарк)");
}

bool MessageBoxPrompts::AskYesNo(const QString& title, const QString& text) {
    // Built by hand: the static question box would add its icon.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxPrompts::ShowError(const QString& text) {
    QMessageBox::critical(parent_, kCaption, text);
}

}  // namespace brinemark::screen
