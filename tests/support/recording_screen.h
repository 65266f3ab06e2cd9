#pragma once

#include "rules/colours.h"
#include "rules/screen_services.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace brinemark::testing {

// One line of the message log: the text and the colour it shows in (colour 0 shows light grey).
struct LoggedLine {
    std::string text;
    rules::Colour colour = 0;
    bool operator==(const LoggedLine&) const = default;
};
void PrintTo(const LoggedLine& line, std::ostream* os);

// A screen for rule tests: keeps every log line and what the rules set on the screen, and
// serves data files from memory.
class RecordingScreen : public rules::ScreenServices {
  public:
    std::vector<LoggedLine> lines;
    std::map<std::string, std::string> files;  // file name to its whole text
    std::string escortGroupLabel;
    std::string damageReport;
    bool damageReportVisible = false;
    int seaBackground = 0;  // 0 never set, 1 day, 2 night

    void DebugTxt(const std::string& mess, rules::Colour& colortxt) override;
    rules::CsvRows Load_CSV(const std::string& filename) override;
    void SetEscortGroupLabel(const std::string& code) override;
    void ShowDamageReport(const std::string& text) override;
    void HideDamageReport() override;
    void SetSeaBackground(int seaIndex) override;
};

}  // namespace brinemark::testing
