#pragma once

#include "rules/dice.h"
#include "rules/game.h"
#include "rules/screen_services.h"
#include "tests/support/campaign_player.h"
#include "tests/support/ship_bookings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brinemark::testing {

// The text of one of the game's data files, from the folder of the running program (the build
// copies them beside every program). Throws rules::DataFileError when it cannot be read.
std::string ProgramDataFile(const std::string& name);

// A screen without a window for a campaign player: it answers the questions through the
// player, serves the data files from the program's folder, and builds the service log's
// result when the rules open it. It keeps the lines since the last clearing of the log.
class PlayerScreen : public rules::ScreenServices {
  public:
    explicit PlayerScreen(CampaignPlayer& player) : player_(&player) {}

    // The game whose service log this screen builds; set before the log opens.
    void Attach(rules::Game& game) { game_ = &game; }

    std::vector<std::string> lines;  // since the last ClearLog
    // The names of the losses booked (the red "… потоплен" lines), the whole campaign's.
    std::vector<std::string> losses;
    int redraws = 0;
    int questions = 0;
    int serviceLogOpens = 0;
    std::string serviceLogResult;  // Label1 of the last service log built

    void DebugTxt(const std::string& mess, rules::Colour& colortxt) override;
    rules::CsvRows Load_CSV(const std::string& filename) override;
    void SetEscortGroupLabel(const std::string&) override {}
    void ShowDamageReport(const std::string&) override {}
    void HideDamageReport() override {}
    void SetSeaBackground(int) override {}
    void ShowAll() override { ++redraws; }
    void ShowCurrShip() override {}
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ClearLog() override { lines.clear(); }
    void OpenServiceLog() override;

  private:
    CampaignPlayer* player_;
    rules::Game* game_ = nullptr;
};

// Reads the merchant cards from the program's folder and starts the campaign (NewGame).
void StartCampaign(rules::Game& game);

// Where the service log of a finished campaign does not add up to the campaign's totals: the
// tonnage and U-boats of its rows against TotalTonnage and BoatsSunk, the ships listed against
// ShipsLost. One line per disagreement; empty when it adds up.
std::vector<std::string> ServiceLogDisagreements(const rules::GameState& state);

// Where a campaign stands, for a failure message: the command's number, its action and the
// stage it was taken in, then the convoy and its position.
std::string Where(int command, const Action& action, int stage, const rules::GameState& state);

// Carries out one action as its click handler does, through the rule it calls. False, with
// the state untouched, for an action the screen does not offer (a button not shown, a counter
// not on the board). The service-log button has no rule: it does nothing here.
bool PerformByRules(rules::Game& game, const BoardSight& sight, const Action& action);

/*
 * The largest values one campaign reaches: how close the game comes to the limits of its
 * tables, and how much work its commands make for the window.
 */
struct CampaignFigures {
    int commands = 0;
    int maxBoatsInBattle = 0;         // BoatCount
    int maxCycleNo = 0;               // CycleNo, including the count that ends a battle
    int maxStragglersAfloat = 0;      // stragglers with hits left at once
    int maxStragglerSlots = 0;        // straggler slots in use at once, the sunk ones included
    int stragglersOverwritten = 0;    // a new straggler took slot 10 from one still afloat
    std::array<int, 3> deckSizes{};   // cards t1, t2, t3 hold in the card file
    std::array<int, 3> cardsDrawn{};  // cards drawn from t1, t2, t3 in the campaign
    int tablesUsedUp = 0;             // times a used-up table's cards went back into play
    int maxShipsListed = 0;           // escort slots ever used
    int maxRerolls = 0;
    int maxRedrawsInOneCommand = 0;
    int maxLogLinesOfOneMove = 0;  // lines between two clearings of the message log
    int convoys = 0;
    int shipsLost = 0;
    int boatsSunk = 0;
    double totalTonnage = 0;
    int rank = 0;
    int rating = 0;  // 1..5

    // Takes in the state after one command; `redraws` the command's redraws.
    void Observe(const rules::GameState& state, int redraws, int logLines);

  private:
    rules::StragglerRecord lastSlot_;  // straggler slot 10 at the last observation
};

// One campaign from NewGame to the service log's result, without a window.
class HeadlessCampaign {
  public:
    HeadlessCampaign(std::uint32_t diceSeed, CampaignPlayer& player);
    // The same on the given merchant cards instead of the program's card file.
    HeadlessCampaign(std::uint32_t diceSeed, CampaignPlayer& player,
                     rules::NumberedList<rules::MerchantCard> cards);

    rules::Game& game() { return game_; }
    const rules::GameState& state() const { return game_.state; }
    PlayerScreen& screen() { return screen_; }
    const CampaignFigures& figures() const { return figures_; }
    const ShipBookings& bookings() const { return bookings_; }
    // The action being played, or the last one played.
    const Action& lastAction() const { return last_; }
    // How often each command button was pressed, and U-boat counters clicked.
    int Presses(Command command) const { return presses_[static_cast<std::size_t>(command)]; }
    int uBoatClicks() const { return uBoatClicks_; }

    bool bOver() const { return game_.state.bGameOver; }

    // The player's next action, carried out; the figures take in the state after it. Returns
    // the action. Throws what the rules throw, and std::logic_error when the player asks for
    // something the screen does not offer.
    Action PlayOne();

  private:
    CampaignPlayer* player_;
    rules::StandardRandom dice_;
    PlayerScreen screen_;
    rules::Game game_;
    CampaignFigures figures_;
    ShipBookings bookings_;
    Action last_;
    std::array<int, kAllCommands.size()> presses_{};
    int uBoatClicks_ = 0;
};

}  // namespace brinemark::testing
