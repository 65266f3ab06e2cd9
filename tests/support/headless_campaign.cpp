/*
 * Runs a campaign without a window. PlayerScreen collects the rules' messages and forwards Yes/No
 * questions to a CampaignPlayer, and HeadlessCampaign wires dice, screen and game together. Each
 * PlayOne builds the BoardSight for the current state, asks the player for an action, applies it
 * through the rules functions, and feeds the new state to CampaignFigures and the loss bookings.
 * CampaignFigures gathers maxima and latest totals over the run, and ServiceLogDisagreements
 * compares the log table's rows with the career totals.
 */
#include "tests/support/headless_campaign.h"

#include "rules/battle_cycle.h"
#include "rules/campaign_rating.h"
#include "rules/card_file.h"
#include "rules/convoy_movement.h"
#include "rules/escort_attacks.h"
#include "rules/escort_placement.h"
#include "rules/merchant_cards.h"
#include "rules/new_game.h"
#include "rules/number_text.h"
#include "rules/searches.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace brinemark::testing {

namespace {

// Maps each command to its rules function. ServiceLog calls none, so pressing it leaves the game
// state unchanged.
void Press(rules::Game& game, Command command) {
    switch (command) {
        case Command::NewConvoy:
            rules::TakeNextConvoy(game);
            break;
        case Command::Move:
            rules::MoveConvoy(game);
            break;
        case Command::Encounter:
            rules::FightEncounter(game);
            break;
        case Command::HFDF:
            rules::HfdfSearch(game);
            break;
        case Command::Radar271:
            rules::Radar271Search(game);
            break;
        case Command::ASDIC:
            rules::AsdicSearch(game);
            break;
        case Command::CVE:
            rules::CarrierAirAttack(game);
            break;
        case Command::AWE:
            rules::AirAttack(game);
            break;
        case Command::Attack:
            rules::OpenAttackStage(game);
            break;
        case Command::UBoatsTurn:
            rules::UBoatsTurn(game);
            break;
        case Command::EndCycle:
            rules::EndCycle(game);
            break;
        case Command::DepthCharges:
            rules::ChooseDepthCharges(game);
            break;
        case Command::Hedgehog:
            rules::ChooseHedgehog(game);
            break;
        case Command::ServiceLog:
            break;  // the window's own: no rule behind it
    }
}

// Indices are 1-based, matching the arrays whose slot 0 is unused.
bool bInRange(int index, int last) {
    return index >= 1 && index <= last;
}

}  // namespace

// Data files are found beside the running test binary through the Linux /proc/self/exe link, so
// the result does not depend on the working directory. A file that cannot be opened throws
// rules::DataFileError naming it. The file is read whole in binary mode, so its line endings reach
// the CSV splitter unchanged.
std::string ProgramDataFile(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::ifstream file(folder / name, std::ios::binary);
    if (!file) {
        throw rules::DataFileError(name, 0, "нет такого файла");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The colour is passed by reference and replaced first by rules::MessageColour, so both the caller
// and the loss check see the colour finally used. Every message is kept in lines. Only red lines
// longer than the sunk suffix and ending with it add the name before the suffix to losses, which
// PlayOne slices per command for the bookings.
void PlayerScreen::DebugTxt(const std::string& mess, rules::Colour& colortxt) {
    colortxt = rules::MessageColour(colortxt);
    lines.push_back(mess);
    // ShipSunk's line: the name as shown, then " потоплен".
    constexpr std::string_view kLost = " потоплен";
    if (colortxt == rules::kRed && mess.size() > kLost.size() && mess.ends_with(kLost)) {
        losses.push_back(mess.substr(0, mess.size() - kLost.size()));
    }
}

rules::CsvRows PlayerScreen::Load_CSV(const std::string& filename) {
    return rules::SplitCsvText(ProgramDataFile(filename), filename);
}

bool PlayerScreen::AskYesNo(const std::string& title, const std::string& text) {
    ++questions;
    return player_->Answer(title, text);
}

// Without an attached game, the open is still counted, but serviceLogResult keeps its earlier
// value.
void PlayerScreen::OpenServiceLog() {
    ++serviceLogOpens;
    if (game_ != nullptr) {
        serviceLogResult = rules::ServiceLogResult(*game_);
    }
}

// The merchant cards go into CsvTables before NewGame runs. The second HeadlessCampaign
// constructor keeps the same order with the cards it is given.
void StartCampaign(rules::Game& game) {
    game.state.CsvTables =
        rules::ReadMerchantCards(rules::SplitCsvText(ProgramDataFile("t1-t5.csv"), "t1-t5.csv"));
    rules::NewGame(game);
}

// Only the first ConvoyCount rows are summed, clamped to the table size. Column 4 is summed as
// tonnage, column 5 as U-boats, and each '|' in column 3 counts one lost ship. Tonnage may differ
// from the total by half a ton per row, so 3 rows allow 1.5 tons, while a count of 0 allows no
// difference. U-boats and ships must match exactly.
std::vector<std::string> ServiceLogDisagreements(const rules::GameState& s) {
    double tonnage = 0;
    double boats = 0;
    int ships = 0;
    const int rows = std::clamp(s.Career.ConvoyCount, 0, rules::kLogRows);
    for (int r = 1; r <= rows; ++r) {
        const rules::LogRow& row = s.LogTable[r];
        tonnage += rules::ReadDecimal(row[4]);
        boats += rules::ReadDecimal(row[5]);
        ships += static_cast<int>(std::count(row[3].begin(), row[3].end(), '|'));
    }
    std::vector<std::string> faults;
    if (std::abs(tonnage - s.Career.TotalTonnage) > 0.5 * rows) {
        faults.push_back("the rows lose " + std::to_string(tonnage) + " tons, the total is " +
                         std::to_string(s.Career.TotalTonnage));
    }
    if (boats != s.Career.BoatsSunk) {
        faults.push_back("the rows sink " + std::to_string(boats) + " U-boats, the total is " +
                         std::to_string(s.Career.BoatsSunk));
    }
    if (ships != s.Career.ShipsLost) {
        faults.push_back("the rows list " + std::to_string(ships) + " ships lost, the total is " +
                         std::to_string(s.Career.ShipsLost));
    }
    return faults;
}

// Returns false for any action the sight does not allow: a button not offered, an index outside
// 1..last, or an escort or U-boat counter not shown. Table rows and stations are checked only for
// range, so a click on an empty row or a taken station still reaches the rules. k indexes the
// arrays only after the range check passes.
bool PerformByRules(rules::Game& game, const BoardSight& sight, const Action& action) {
    const auto k = static_cast<std::size_t>(action.index);
    switch (action.kind) {
        case Action::Kind::Press:
            if (!sight.bOffers(action.command)) {
                return false;
            }
            Press(game, action.command);
            return true;
        case Action::Kind::SelectEscort:
            if (!bInRange(action.index, rules::kShipSlots) || !sight.escorts[k].bShown) {
                return false;
            }
            rules::SelectEscortByCounter(game, action.index);
            return true;
        case Action::Kind::SelectRow:
            if (!bInRange(action.index, rules::kShipSlots)) {
                return false;
            }
            rules::SelectEscortByTableRow(game, action.index);
            return true;
        case Action::Kind::Station:
            if (!bInRange(action.index, rules::kStationCount)) {
                return false;
            }
            rules::MoveEscortToStation(game, action.index);
            return true;
        case Action::Kind::UBoat:
            if (!bInRange(action.index, rules::kBoatSlots) || !sight.boats[k].bShown) {
                return false;
            }
            rules::EscortAttack(game, action.index);
            return true;
    }
    return false;
}

// In PlayToTheEnd the stage is the one before the action, while the convoy and position come from
// the state after it.
std::string Where(int command, const Action& action, int stage, const rules::GameState& s) {
    return "command " + std::to_string(command) + " (" + Describe(action) + " in stage " +
           std::to_string(stage) + ", convoy " + std::to_string(s.Career.ConvoyCount) +
           " at position " + std::to_string(s.Convoy.ConvoyPos) + ")";
}

// Called once per command with the state after it. The max fields only grow, the career fields
// take the latest value, and rating is set only once the game is over.
void CampaignFigures::Observe(const rules::GameState& s, int redraws, int logLines) {
    commands += 1;
    maxBoatsInBattle = std::max(maxBoatsInBattle, s.BoatCount);
    maxCycleNo = std::max(maxCycleNo, s.CycleNo);
    int afloat = 0;
    int slots = 0;
    for (const rules::StragglerRecord& straggler : s.Stragglers) {
        // Hits of 1 or more counts as afloat, and any nonzero Hits as a taken slot, so a negative
        // Hits fills a slot without being afloat.
        afloat += straggler.Hits >= 1 ? 1 : 0;
        slots += straggler.Hits != 0 ? 1 : 0;
    }
    maxStragglersAfloat = std::max(maxStragglersAfloat, afloat);
    // With slots 1 to 9 taken a new straggler goes into slot 10, whoever is there.
    const rules::StragglerRecord& lastSlot = s.Stragglers[rules::kStragglerSlots];
    // An overwrite is counted when slot 10 was afloat at the previous command and now holds a
    // nonzero-Hits straggler with a different name or tonnage. lastSlot_ is the copy kept from
    // that previous command.
    if (lastSlot_.Hits > 0 && lastSlot.Hits != 0 &&
        (lastSlot.Name != lastSlot_.Name || lastSlot.Tonnage != lastSlot_.Tonnage)) {
        stragglersOverwritten += 1;
    }
    lastSlot_ = lastSlot;
    maxStragglerSlots = std::max(maxStragglerSlots, slots);

    std::array<int, 3> size{};
    std::array<int, 3> drawn{};
    for (const rules::MerchantCard& card : s.CsvTables) {
        // Cards whose table number is below 1 are skipped, and a card with an empty Tag counts as
        // drawn.
        const int t = rules::TableNumber(card.OriginalTag) - 1;  // t1..t3 as 0..2
        if (t >= 0) {
            size[static_cast<std::size_t>(t)] += 1;
            drawn[static_cast<std::size_t>(t)] += card.Tag.empty() ? 1 : 0;
        }
    }
    // A table comes back into play only once all its cards are drawn, so the reshuffles the
    // rules count say how many cards went before the drawn marks of now.
    tablesUsedUp = 0;
    for (std::size_t t = 0; t < size.size(); ++t) {
        const int reshuffles = s.TableReshuffles[static_cast<int>(t) + 1];
        // Example: a 20-card table reshuffled twice, with 7 cards drawn now, gives cardsDrawn
        // 2*20+7 = 47 and adds 2 to tablesUsedUp.
        cardsDrawn[t] = reshuffles * size[t] + drawn[t];
        tablesUsedUp += reshuffles;
    }
    deckSizes = size;

    const int listed = static_cast<int>(
        std::count_if(s.Ships.begin(), s.Ships.end(),
                      [](const rules::ShipRecord& ship) { return !ship.Name.empty(); }));
    maxShipsListed = std::max(maxShipsListed, listed);
    maxRerolls = std::max(maxRerolls, s.Career.Rerolls);
    maxRedrawsInOneCommand = std::max(maxRedrawsInOneCommand, redraws);
    maxLogLinesOfOneMove = std::max(maxLogLinesOfOneMove, logLines);
    convoys = s.Career.ConvoyCount;
    shipsLost = s.Career.ShipsLost;
    boatsSunk = s.Career.BoatsSunk;
    totalTonnage = s.Career.TotalTonnage;
    rank = s.Career.Rank;
    if (s.bGameOver) {
        rating = rules::CampaignRating(s.Career.TotalTonnage, s.Career.BoatsSunk);
    }
}

// game_ is built from dice_ and screen_, which must therefore be declared before it. The screen is
// attached before StartCampaign, so it holds the game from the first rules call, and the bookings
// start from the state NewGame left.
HeadlessCampaign::HeadlessCampaign(std::uint32_t diceSeed, CampaignPlayer& player)
    : player_(&player), dice_(diceSeed), screen_(player), game_(dice_, screen_) {
    screen_.Attach(game_);
    StartCampaign(game_);
    bookings_.Start(game_.state);
}

// Skips reading t1-t5.csv: the given cards go straight into CsvTables before NewGame.
HeadlessCampaign::HeadlessCampaign(std::uint32_t diceSeed, CampaignPlayer& player,
                                   rules::NumberedList<rules::MerchantCard> cards)
    : player_(&player), dice_(diceSeed), screen_(player), game_(dice_, screen_) {
    screen_.Attach(game_);
    game_.state.CsvTables = std::move(cards);
    rules::NewGame(game_);
    bookings_.Start(game_.state);
}

// The sight is built from the state before the action and both guides the player and gates
// PerformByRules, so the player can do only what that screen offered. A refused action throws
// logic_error, which PlayToTheEnd reports. last_ is set first, so the action can still be read
// after a throw. Press and U-boat counts change only for accepted actions, and presses_ is indexed
// by the enum's value.
Action HeadlessCampaign::PlayOne() {
    const BoardSight sight = SightOfState(game_.state);
    const Action action = player_->Next(sight);
    last_ = action;
    const int redrawsBefore = screen_.redraws;
    const std::size_t lossesBefore = screen_.losses.size();
    if (!PerformByRules(game_, sight, action)) {
        throw std::logic_error("the screen does not offer: " + Describe(action));
    }
    if (action.kind == Action::Kind::Press) {
        presses_[static_cast<std::size_t>(action.command)] += 1;
    } else if (action.kind == Action::Kind::UBoat) {
        uBoatClicks_ += 1;
    }
    figures_.Observe(game_.state, screen_.redraws - redrawsBefore,
                     static_cast<int>(screen_.lines.size()));
    // Only the losses added during this action are handed to the bookings, as the slice after
    // lossesBefore.
    bookings_.Observe(
        game_.state,
        std::vector<std::string>(screen_.losses.begin() + static_cast<std::ptrdiff_t>(lossesBefore),
                                 screen_.losses.end()));
    return action;
}

}  // namespace brinemark::testing
