#include "screen/start_up.h"

#include "screen/fonts.h"
#include "screen/form1.h"
#include "screen/user_prompts.h"

#include <QApplication>
#include <QScreen>
#include <QStyleFactory>

#include <iostream>

namespace brinemark::screen {

void PrepareApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create("Fusion"));
    InstallFontSubstitutes();
}

int RunBrinemark(QApplication& app, const Form1::Options& options) {
    PrepareApplication(app);
    Form1 form(options);
    try {
        form.Form_Load();
    } catch (const rules::DataFileError& error) {
        std::cerr << "brinemark: " << error.what() << '\n';
        form.prompts().ShowError(QString::fromUtf8(error.what()));
        return 1;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.show();
    return app.exec();
}

}  // namespace brinemark::screen
