#pragma once

#include "rules/colours.h"
#include "rules/data_file.h"

#include <string>

namespace brinemark::rules {

// The five things the rules ask of the screen. The main window provides them; rule tests use a
// recording fake.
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
};

}  // namespace brinemark::rules
