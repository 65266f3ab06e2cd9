#pragma once

#include "rules/colours.h"
#include "rules/screen_services.h"

#include <deque>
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

// A Yes/No question as the player saw it.
struct AskedQuestion {
    std::string title;
    std::string text;
    bool operator==(const AskedQuestion&) const = default;
};
void PrintTo(const AskedQuestion& question, std::ostream* os);

// A screen for rule tests: keeps every log line and what the rules set on the screen, counts
// the redraws, answers questions from a script and serves data files from memory.
class RecordingScreen : public rules::ScreenServices {
  public:
    std::vector<LoggedLine> lines;             // since the last ClearLog, as the log shows them
    std::map<std::string, std::string> files;  // file name to its whole text
    std::string escortGroupLabel;
    std::string damageReport;
    bool damageReportVisible = false;
    int seaBackground = 0;  // 0 never set, 1 day, 2 night
    int redraws = 0;        // ShowAll calls
    int currShipShows = 0;  // ShowCurrShip calls
    int logClears = 0;
    int serviceLogOpens = 0;
    std::vector<AskedQuestion> questions;
    // Answers for the questions to come, in order. A question without a scripted answer fails
    // the test and aborts the rule with an exception; answers left over fail it at the end.
    std::deque<bool> answers;

    ~RecordingScreen() override;

    void DebugTxt(const std::string& mess, rules::Colour& colortxt) override;
    rules::CsvRows Load_CSV(const std::string& filename) override;
    void SetEscortGroupLabel(const std::string& code) override;
    void ShowDamageReport(const std::string& text) override;
    void HideDamageReport() override;
    void SetSeaBackground(int seaIndex) override;
    void ShowAll() override;
    void ShowCurrShip() override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ClearLog() override;
    void OpenServiceLog() override;
};

}  // namespace brinemark::testing
