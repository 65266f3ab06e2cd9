#pragma once

#include "rules/colours.h"
#include "rules/data_file.h"

#include <string>

namespace brinemark::rules {

// What the rules ask of the screen. The main window provides it; rule tests use a recording
// fake. A command of play reaches the screen in its middle only through here.
class ScreenServices {
  public:
    virtual ~ScreenServices() = default;

    // Appends "> " and the text as one line of the message log. A colour of kPlain is shown in
    // light grey, and kLightGrey is written back into colortxt.
    virtual void DebugTxt(const std::string& mess, Colour& colortxt) = 0;

    // The rows of a data file in the program's folder; throws DataFileError when it cannot be read.
    virtual CsvRows Load_CSV(const std::string& filename) = 0;

    // The big escort-group label over the convoy board.
    virtual void SetEscortGroupLabel(const std::string& code) = 0;

    // The U-boat damage report: the whole text replaced and shown, or hidden.
    virtual void ShowDamageReport(const std::string& text) = 0;
    virtual void HideDamageReport() = 0;

    // The window's background picture: 1 the day sea, 2 the night sea.
    virtual void SetSeaBackground(int seaIndex) = 0;

    // Rebuilds the battle screen from the state, for a command that redraws in its middle.
    virtual void ShowAll() = 0;
    // Shows the selected escort (selection frame, table row, weapon buttons) without a redraw.
    virtual void ShowCurrShip() = 0;

    // A Yes/No question with its title, Yes the default; waits for the answer. True for Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;

    // Empties the message log.
    virtual void ClearLog() = 0;

    // Builds the service-log window afresh from the state and shows it, even when it is open.
    virtual void OpenServiceLog() = 0;
};

}  // namespace brinemark::rules
