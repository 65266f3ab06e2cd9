#pragma once

#include <QCoreApplication>
#include <QTranslator>

namespace brinemark::testing {

// Takes out again what the game's start (PrepareApplication) adds to the process-wide
// application beyond the tests' own start: Qt's translation, so that no later test finds the
// standard buttons translated. Hold one wherever a test starts the game that way.
class TranslationRemover {
  public:
    TranslationRemover() = default;
    TranslationRemover(const TranslationRemover&) = delete;
    TranslationRemover& operator=(const TranslationRemover&) = delete;
    ~TranslationRemover() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

}  // namespace brinemark::testing
