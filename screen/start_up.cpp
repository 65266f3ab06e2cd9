#include "screen/start_up.h"

#include "screen/fonts.h"
#include "screen/form1.h"
#include "screen/user_prompts.h"

#include <QApplication>
#include <QScreen>
#include <QStyleFactory>

#include <iostream>
#include <memory>
#include <string>

namespace brinemark::screen {

void PrepareApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create("Fusion"));
    InstallFontSubstitutes();
}

namespace {

// Shows why the start failed, in the error box and on standard error; the exit status.
int RefuseStart(UserPrompts& prompts, const std::string& text) {
    std::cerr << "brinemark: " << text << '\n';
    prompts.ShowError(QString::fromStdString(text));
    return 1;
}

}  // namespace

int RunBrinemark(QApplication& app, const Form1::Options& options) {
    // Failures before the window exists still get a box, without an owner.
    MessageBoxPrompts ownerless;
    std::unique_ptr<Form1> form;
    const auto prompts = [&]() -> UserPrompts& {
        return options.prompts ? *options.prompts : form ? form->prompts() : ownerless;
    };
    try {
        PrepareApplication(app);
        form = std::make_unique<Form1>(options);
        form->Form_Load();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = form->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            form->move(frame.topLeft());
        }
        form->show();
    } catch (const rules::DataFileError& error) {
        return RefuseStart(prompts(), error.what());
    } catch (const std::exception& error) {
        return RefuseStart(prompts(), std::string("Игра не может начаться: ") + error.what());
    } catch (...) {
        return RefuseStart(prompts(), "Игра не может начаться: неизвестная ошибка");
    }
    return app.exec();
}

}  // namespace brinemark::screen
