#include "screen/start_up.h"

#include "screen/fonts.h"
#include "screen/form1.h"
#include "screen/user_prompts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

#include <iostream>
#include <memory>
#include <string>

namespace brinemark::screen {

namespace {

const QString kQtTranslation = QStringLiteral("qtbase_ru");

// Qt's own texts, the standard buttons of the message boxes among them, in Russian like the
// rest of the window. Once per application; without the translation they stay in English.
void InstallQtTranslation(QApplication& app) {
    if (app.findChild<QTranslator*>(kQtTranslation, Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName(kQtTranslation);
    if (!translator->load(kQtTranslation, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
    }
}

}  // namespace

void PrepareApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create("Fusion"));
    InstallFontSubstitutes();
    InstallQtTranslation(app);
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
