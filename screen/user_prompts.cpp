#include "screen/user_prompts.h"

#include <QMessageBox>

namespace brinemark::screen {

namespace {
const QString kCaption = QStringLiteral("Brinemark (Бринемарк)");
}

bool MessageBoxPrompts::AskYesNo(const QString& text) {
    return QMessageBox::question(parent_, kCaption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageBoxPrompts::ShowError(const QString& text) {
    QMessageBox::critical(parent_, kCaption, text);
}

}  // namespace brinemark::screen
