#pragma once

#include "screen/form1.h"

class QApplication;

namespace brinemark::screen {

// The look every window of the game shares: the Fusion style, the font substitutes, and Qt's
// Russian translation of its standard texts (a QTranslator child of the application named
// "qtbase_ru", installed once).
void PrepareApplication(QApplication& app);

// Builds the main window, runs its load step, shows it and runs the event loop. Anything that
// stops the start (a data file that cannot be used, or any other error) is shown in the error
// box and gives exit status 1. The options are for tests.
int RunBrinemark(QApplication& app, const Form1::Options& options = {});

}  // namespace brinemark::screen
