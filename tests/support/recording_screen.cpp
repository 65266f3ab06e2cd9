/*
 * Stands in for the game's screen in rule tests. Each call the rules make is stored in a public
 * field or counted, so a test can read afterwards what the rules logged, showed and asked.
 * Questions are answered from the answers queue, and data files come from the files map.
 */
#include "tests/support/recording_screen.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <stdexcept>

namespace brinemark::testing {

// GoogleTest uses this to print a line in a failure message. The colour goes out as six hex
// digits, so 0xff prints as 0x0000ff.
void PrintTo(const LoggedLine& line, std::ostream* os) {
    *os << "{\"" << line.text << "\", 0x" << std::hex << std::setw(6) << std::setfill('0')
        << line.colour << std::dec << "}";
}

void PrintTo(const AskedQuestion& question, std::ostream* os) {
    *os << "{\"" << question.title << "\", \"" << question.text << "\"}";
}

RecordingScreen::~RecordingScreen() {
    EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answers were never asked for";
}

// The caller's colour is replaced, through the reference, by the value rules::MessageColour gives
// for it. The line is stored with that same value, so tests compare the colour as shown.
void RecordingScreen::DebugTxt(const std::string& mess, rules::Colour& colortxt) {
    colortxt = rules::MessageColour(colortxt);
    lines.push_back({mess, colortxt});
}

rules::CsvRows RecordingScreen::Load_CSV(const std::string& filename) {
    const auto file = files.find(filename);
    if (file == files.end()) {
        throw rules::DataFileError(filename, 0, "нет такого файла");
    }
    return rules::SplitCsvText(file->second, filename);
}

void RecordingScreen::SetEscortGroupLabel(const std::string& code) {
    escortGroupLabel = code;
}

void RecordingScreen::ShowDamageReport(const std::string& text) {
    damageReport = text;
    damageReportVisible = true;
}

void RecordingScreen::HideDamageReport() {
    damageReportVisible = false;
}

void RecordingScreen::SetSeaBackground(int seaIndex) {
    seaBackground = seaIndex;
}

void RecordingScreen::ShowAll() {
    ++redraws;
}

void RecordingScreen::ShowCurrShip() {
    ++currShipShows;
}

bool RecordingScreen::AskYesNo(const std::string& title, const std::string& text) {
    // The question is recorded before the check, so a question with no answer still appears in
    // questions.
    questions.push_back({title, text});
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question \"" << title << "\": " << text;
        throw std::logic_error("a question without a scripted answer");
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingScreen::ClearLog() {
    lines.clear();
    ++logClears;
}

void RecordingScreen::OpenServiceLog() {
    ++serviceLogOpens;
}

}  // namespace brinemark::testing
