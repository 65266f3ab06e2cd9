#include "tests/support/recording_screen.h"

#include <iomanip>

namespace brinemark::testing {

void PrintTo(const LoggedLine& line, std::ostream* os) {
    *os << "{\"" << line.text << "\", 0x" << std::hex << std::setw(6) << std::setfill('0')
        << line.colour << std::dec << "}";
}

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

}  // namespace brinemark::testing
