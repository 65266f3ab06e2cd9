#pragma once

#include "tests/support/board_sight.h"

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>

namespace brinemark::testing {

// One thing a player does on the battle screen: press a command button, click an escort
// counter, a row of the ship table, a station or a U-boat counter.
struct Action {
    enum class Kind { Press, SelectEscort, SelectRow, Station, UBoat };

    Kind kind = Kind::Press;
    Command command = Command::ServiceLog;  // the button, for Press
    int index = 0;                          // escort slot, table row, station or U-boat

    static Action Press(Command command) { return {Kind::Press, command, 0}; }
    static Action SelectEscort(int slot) { return {Kind::SelectEscort, Command::ServiceLog, slot}; }
    static Action SelectRow(int row) { return {Kind::SelectRow, Command::ServiceLog, row}; }
    static Action Station(int station) { return {Kind::Station, Command::ServiceLog, station}; }
    static Action UBoat(int boat) { return {Kind::UBoat, Command::ServiceLog, boat}; }

    bool operator==(const Action&) const = default;
};

// The action in words, for failure messages.
std::string Describe(const Action& action);

/*
 * A player of whole campaigns. It sees only what the screen shows (BoardSight), does one
 * action at a time, and answers the Yes/No questions. Both players below only use commands
 * the screen offers, so every campaign they play is a legal one.
 */
class CampaignPlayer {
  public:
    virtual ~CampaignPlayer() = default;
    // The next action on the screen as it shows now.
    virtual Action Next(const BoardSight& sight) = 0;
    // The answer to a Yes/No question (the luck reroll, the ram): true for Yes.
    virtual bool Answer(const std::string& title, const std::string& text) = 0;
};

// Plays as a plain, careful player: takes each convoy and moves on, brings its escorts back
// onto the board before a fight, uses every search once, attacks every detected U-boat it can
// reach (moving an escort to it when none can), lets the U-boats act and ends each cycle.
// Rerolls only a wolf pack, and always rams.
class SimplePlayer : public CampaignPlayer {
  public:
    Action Next(const BoardSight& sight) override;
    bool Answer(const std::string& title, const std::string& text) override;

  private:
    void EnterStage(int stage);
    bool PlaceEscorts(const BoardSight& sight);
    bool AttackNextBoat(const BoardSight& sight);

    int stage_ = -1;
    std::deque<Action> pending_;
    std::set<Command> pressed_;  // buttons pressed in this stage
    std::set<int> tried_;        // escorts placed or U-boats attacked in this stage
    std::set<int> moved_;        // escorts moved in this cycle's attack stages
};

// Plays at random among everything the screen offers: command buttons, escort counters, table
// rows, stations and U-boat counters (often an escort in reach first), random weapons, random
// answers. With `bOpensServiceLog` it also opens the service log now and then.
class RandomPlayer : public CampaignPlayer {
  public:
    explicit RandomPlayer(std::uint32_t seed, bool bOpensServiceLog = false);

    Action Next(const BoardSight& sight) override;
    bool Answer(const std::string& title, const std::string& text) override;

  private:
    int Pick(int n);  // 0..n-1
    void PlanAttack(const BoardSight& sight);

    std::mt19937 random_;
    bool bOpensServiceLog_;
    std::deque<Action> pending_;
};

}  // namespace brinemark::testing
