#pragma once

#include "rules/game_state.h"

#include <array>
#include <set>
#include <string>

namespace brinemark::testing {

// The command buttons of the main window, each known to the player by its caption.
enum class Command {
    NewConvoy,
    Move,
    Encounter,
    HFDF,
    Radar271,
    ASDIC,
    CVE,
    AWE,
    Attack,
    UBoatsTurn,
    EndCycle,
    DepthCharges,
    Hedgehog,
    ServiceLog,
};

// Every command, in the order above.
inline constexpr std::array<Command, 14> kAllCommands = {
    Command::NewConvoy, Command::Move,       Command::Encounter, Command::HFDF,
    Command::Radar271,  Command::ASDIC,      Command::CVE,       Command::AWE,
    Command::Attack,    Command::UBoatsTurn, Command::EndCycle,  Command::DepthCharges,
    Command::Hedgehog,  Command::ServiceLog,
};

// The caption of a command's button (UTF-8), as the window shows it.
const char* Caption(Command command);

// An escort counter on the board.
struct EscortSight {
    bool bShown = false;
    int station = 0;          // 1..11 while shown
    bool bCommitted = false;  // faded: its station has attacked in this attack stage
    bool bHedgehog = false;   // its tooltip names the Hedgehog
    bool operator==(const EscortSight&) const = default;
};

// A row of the ship table, read from its name cell.
struct RowSight {
    bool bListed = false;  // the row holds a ship
    bool bSunk = false;
    bool bDamaged = false;
    bool bInRepair = false;  // a repair count follows the name
    bool operator==(const RowSight&) const = default;
};

// A U-boat counter on the board.
struct BoatSight {
    bool bShown = false;
    int sector = 0;  // 1..10 while shown
    bool bDetected = false;
    bool bReported = false;  // its contact mark shows
    bool operator==(const BoatSight&) const = default;
};

// Which weapon button is green.
enum class WeaponMark { None, DepthCharges, Hedgehog };

/*
 * What the battle screen shows a player: the stage, the commands offered (buttons shown and
 * enabled), the counters on the board and the rows of the ship table. A player decides from
 * this alone. SightOfState says what the redraw must show for a state; the window tests read
 * the same from the real window and compare.
 */
struct BoardSight {
    int stage = 0;
    std::set<Command> offered;
    std::array<EscortSight, rules::kShipSlots + 1> escorts{};  // 1..10; 0 unused
    std::array<RowSight, rules::kShipSlots + 1> rows{};        // 1..10; 0 unused
    std::array<BoatSight, rules::kBoatSlots + 1> boats{};      // 1..15; 0 unused
    int stragglers = 0;                                        // straggler counters shown
    WeaponMark weapon = WeaponMark::None;

    bool bOffers(Command command) const { return offered.contains(command); }
    bool operator==(const BoardSight&) const = default;
};

// What the redraw shows for this state (after NewGame, the board set up).
BoardSight SightOfState(const rules::GameState& state);

// The differences between two sights, one line each; empty when they agree.
std::string SightDifferences(const BoardSight& expected, const BoardSight& seen);

}  // namespace brinemark::testing
