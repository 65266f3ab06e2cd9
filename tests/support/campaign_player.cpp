/*
 * Two scripted players of the battle screen choose actions from a BoardSight alone and queue
 * multi-click moves in pending_. Next is called once per action; a move that needs several clicks
 * (select a row, then a station; select an escort, then a weapon and a U-boat) is queued and
 * handed out one click per call before the player decides anew. SimplePlayer keeps a per-stage
 * memory (pressed_, tried_) that is reset on each stage change, plus a per-cycle memory of moved
 * escorts. RandomPlayer draws every choice from a seeded Mersenne Twister, so one seed and the
 * same sequence of sights give the same choices.
 */
#include "tests/support/campaign_player.h"

#include "rules/board.h"

#include <vector>

namespace brinemark::testing {

namespace {

constexpr int kStationCount = rules::kStationCount;

// Where the simple player brings an escort back onto the board: the stations that cover the
// most sectors first, then the rest.
constexpr int kPlacementOrder[] = {1, 10, 2, 3, 4, 5, 8, 9, 11, 6, 7};

// The first station that covers the sector, 0 none.
int StationCovering(int sector) {
    for (int station = 1; station <= kStationCount; ++station) {
        if (rules::bStationCovers(station, sector)) {
            return station;
        }
    }
    return 0;
}

// EscortSight::station is meaningful only while the counter is shown, so hidden counters never
// count as taking a station.
bool bStationTaken(const BoardSight& sight, int station) {
    for (std::size_t k = 1; k <= rules::kShipSlots; ++k) {
        if (sight.escorts[k].bShown && sight.escorts[k].station == station) {
            return true;
        }
    }
    return false;
}

// An escort fit to fight: in the table, afloat, neither damaged nor in repair.
bool bFit(const BoardSight& sight, int slot) {
    // Rows and escorts share the slot index; an empty row is never fit.
    const RowSight& row = sight.rows[static_cast<std::size_t>(slot)];
    return row.bListed && !row.bSunk && !row.bDamaged && !row.bInRepair;
}

}  // namespace

// Stations are shown by their rules::StationLetter, the other indices as plain numbers. The final
// "?" is reached only with a Kind value outside the enum.
std::string Describe(const Action& action) {
    switch (action.kind) {
        case Action::Kind::Press:
            return std::string("press \"") + Caption(action.command) + "\"";
        case Action::Kind::SelectEscort:
            return "click escort counter " + std::to_string(action.index);
        case Action::Kind::SelectRow:
            return "click ship-table row " + std::to_string(action.index);
        case Action::Kind::Station:
            return "click station " + rules::StationLetter(action.index);
        case Action::Kind::UBoat:
            return "click U-boat counter " + std::to_string(action.index);
    }
    return "?";
}

// Next calls this whenever the sight's stage differs from the last one seen. Any clicks still
// queued from the old stage are dropped, and pressed_ and tried_ start empty for each stage, while
// moved_ is cleared only on entering the search stage.
void SimplePlayer::EnterStage(int stage) {
    if (stage == rules::StageSearch) {
        moved_.clear();  // a new cycle or impulse: every escort may move again
    }
    stage_ = stage;
    pending_.clear();
    pressed_.clear();
    tried_.clear();
}

Action SimplePlayer::Next(const BoardSight& sight) {
    // stage_ starts at -1, so the first call always enters the stage shown.
    if (sight.stage != stage_) {
        EnterStage(sight.stage);
    }
    // A new decision is made only when nothing is queued. PlaceEscorts and AttackNextBoat fill
    // pending_ and break out of the switch, so their first queued action is returned at the bottom
    // in the same call. When either finds nothing to do, the stage's closing button is pressed
    // instead.
    if (pending_.empty()) {
        switch (sight.stage) {
            case rules::StageInPort:
                return Action::Press(Command::NewConvoy);
            case rules::StageMove:
                return Action::Press(Command::Move);
            case rules::StageEncounter:
                if (!PlaceEscorts(sight)) {
                    return Action::Press(Command::Encounter);
                }
                break;
            case rules::StageSearch:
                for (Command search : {Command::Radar271, Command::ASDIC, Command::HFDF,
                                       Command::CVE, Command::AWE}) {
                    // An air button stays up when it finds no target: press each once.
                    if (sight.bOffers(search) && !pressed_.contains(search)) {
                        pressed_.insert(search);
                        return Action::Press(search);
                    }
                }
                // Once every offered search has been pressed once in this stage, Attack opens the
                // attack stage.
                return Action::Press(Command::Attack);
            case rules::StageAttack:
                if (!AttackNextBoat(sight)) {
                    return Action::Press(Command::UBoatsTurn);
                }
                break;
            case rules::StageEndCycle:
                return Action::Press(Command::EndCycle);
            // Any stage not listed gets ServiceLog, which the headless Press maps to no rule.
            default:
                return Action::Press(Command::ServiceLog);
        }
    }
    const Action next = pending_.front();
    pending_.pop_front();
    return next;
}

// Every fit escort off the board goes to the first free station of the placement order.
bool SimplePlayer::PlaceEscorts(const BoardSight& sight) {
    // One escort is placed per call, as two queued clicks: its table row, then the station. tried_
    // marks the slot even when every station is taken or the placement leaves it off the board, so
    // the stage cannot loop on one escort. Once all slots are tried, Next presses Encounter.
    for (int slot = 1; slot <= rules::kShipSlots; ++slot) {
        if (!bFit(sight, slot) || sight.escorts[static_cast<std::size_t>(slot)].bShown ||
            tried_.contains(slot)) {
            continue;
        }
        tried_.insert(slot);
        for (int station : kPlacementOrder) {
            if (!bStationTaken(sight, station)) {
                pending_ = {Action::SelectRow(slot), Action::Station(station)};
                return true;
            }
        }
    }
    return false;
}

// The next detected U-boat not yet attacked in this stage, with an escort in reach: a fit,
// uncommitted escort whose station covers it, or else one that has not moved yet, moved there.
bool SimplePlayer::AttackNextBoat(const BoardSight& sight) {
    // Each detected boat is tried at most once per stage, even when no escort can reach it. The
    // escort scan stops at the first escort in reach. Until then it remembers, as a fallback, the
    // first fit, uncommitted escort that has not moved this cycle.
    for (int boat = 1; boat <= rules::kBoatSlots; ++boat) {
        const BoatSight& target = sight.boats[static_cast<std::size_t>(boat)];
        if (!target.bShown || !target.bDetected || tried_.contains(boat)) {
            continue;
        }
        tried_.insert(boat);
        int inReach = 0;
        int movable = 0;
        for (int slot = 1; slot <= rules::kShipSlots && inReach == 0; ++slot) {
            const EscortSight& escort = sight.escorts[static_cast<std::size_t>(slot)];
            if (!escort.bShown || escort.bCommitted || !bFit(sight, slot)) {
                continue;
            }
            if (rules::bStationCovers(escort.station, target.sector)) {
                inReach = slot;
            } else if (movable == 0 && !moved_.contains(slot)) {
                movable = slot;
            }
        }
        // Example: slot 1 is fit but does not cover the boat's sector, and slot 2 does. The scan
        // sets movable to 1, then inReach to 2 and stops, so slot 2 attacks where it stands. With
        // only slot 1, it is selected, marked moved, and sent to the lowest station covering the
        // sector before the attack.
        const int escort = inReach != 0 ? inReach : movable;
        if (escort == 0) {
            continue;
        }
        pending_ = {Action::SelectEscort(escort)};
        if (inReach == 0) {
            moved_.insert(escort);
            pending_.push_back(Action::Station(StationCovering(target.sector)));
        }
        // Hedgehog is pressed only for an escort whose tooltip names it; otherwise no weapon
        // button is pressed before the U-boat click.
        if (sight.escorts[static_cast<std::size_t>(escort)].bHedgehog) {
            pending_.push_back(Action::Press(Command::Hedgehog));
        }
        pending_.push_back(Action::UBoat(boat));
        return true;
    }
    return false;
}

// Only the question with this title is decided by its text: Yes exactly when the text contains the
// phrase searched for. Every other question gets Yes.
bool SimplePlayer::Answer(const std::string& title, const std::string& text) {
    if (title == "Переброс") {
        return text.find("Волчья стая") != std::string::npos;
    }
    return true;
}

RandomPlayer::RandomPlayer(std::uint32_t seed, bool bOpensServiceLog)
    : random_(seed), bOpensServiceLog_(bOpensServiceLog) {}

// n must be at least 1. Every caller passes either a constant or the size of a list it has just
// checked is non-empty.
int RandomPlayer::Pick(int n) {
    return static_cast<int>(random_() % static_cast<std::uint32_t>(n));
}

// A fair coin: Yes on even draws, No on odd ones.
bool RandomPlayer::Answer(const std::string&, const std::string&) {
    return Pick(2) == 0;
}

// A U-boat at random, mostly with an escort in reach selected first and now and then a
// weapon chosen.
void RandomPlayer::PlanAttack(const BoardSight& sight) {
    // Any shown U-boat can be the target, detected or not. The escort comes from those in reach
    // three times in four when there are any, otherwise from all shown escorts, and one time in
    // five no escort is selected. Next comes Hedgehog, depth charges or no weapon, one chance in
    // three each, then the U-boat click. Nothing is queued when no U-boat is shown.
    std::vector<int> boats;
    for (int k = 1; k <= rules::kBoatSlots; ++k) {
        if (sight.boats[static_cast<std::size_t>(k)].bShown) {
            boats.push_back(k);
        }
    }
    if (boats.empty()) {
        return;
    }
    const int boat = boats[static_cast<std::size_t>(Pick(static_cast<int>(boats.size())))];
    std::vector<int> inReach;
    std::vector<int> shown;
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        const EscortSight& escort = sight.escorts[static_cast<std::size_t>(k)];
        if (!escort.bShown) {
            continue;
        }
        shown.push_back(k);
        if (rules::bStationCovers(escort.station,
                                  sight.boats[static_cast<std::size_t>(boat)].sector)) {
            inReach.push_back(k);
        }
    }
    const std::vector<int>& pool = !inReach.empty() && Pick(4) != 0 ? inReach : shown;
    if (!pool.empty() && Pick(5) != 0) {
        pending_.push_back(Action::SelectEscort(
            pool[static_cast<std::size_t>(Pick(static_cast<int>(pool.size())))]));
    }
    switch (Pick(3)) {
        case 0:
            pending_.push_back(Action::Press(Command::Hedgehog));
            break;
        case 1:
            pending_.push_back(Action::Press(Command::DepthCharges));
            break;
        default:
            break;
    }
    pending_.push_back(Action::UBoat(boat));
}

Action RandomPlayer::Next(const BoardSight& sight) {
    // Queued actions come out first. A queued weapon press the screen no longer offers is dropped
    // and the next action tried, so a plan can shrink to its clicks alone.
    while (!pending_.empty()) {
        const Action next = pending_.front();
        pending_.pop_front();
        // A weapon button is pressed only while the screen offers it.
        if (next.kind != Action::Kind::Press || sight.bOffers(next.command)) {
            return next;
        }
    }
    std::vector<Command> commands;
    for (Command command : sight.offered) {
        if (command != Command::ServiceLog) {
            commands.push_back(command);
        }
    }
    std::vector<int> escorts;
    std::vector<int> rows;
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        if (sight.escorts[static_cast<std::size_t>(k)].bShown) {
            escorts.push_back(k);
        }
        if (sight.rows[static_cast<std::size_t>(k)].bListed) {
            rows.push_back(k);
        }
    }
    // One roll of 0..99 picks the kind of action: below 10 an escort counter, 10..14 a table row,
    // 15..26 a station, 27..46 an attack plan, the rest a command. A band whose list is empty
    // falls through to the next test. For example, roll 5 with no escorts shown but rows listed
    // picks a row, and with neither shown it picks a station.
    const int roll = Pick(100);
    if (roll < 10 && !escorts.empty()) {
        return Action::SelectEscort(
            escorts[static_cast<std::size_t>(Pick(static_cast<int>(escorts.size())))]);
    }
    if (roll < 15 && !rows.empty()) {
        return Action::SelectRow(
            rows[static_cast<std::size_t>(Pick(static_cast<int>(rows.size())))]);
    }
    if (roll < 27) {
        return Action::Station(Pick(kStationCount) + 1);
    }
    if (roll < 47) {
        PlanAttack(sight);
        if (!pending_.empty()) {
            // The recursive call hands out the plan's first action. The plan always ends with a
            // U-boat click, which is never dropped, so the recursion goes only one level deep.
            return Next(sight);
        }
    }
    // Roll 99 opens the service log, one command in a hundred, and only for a player built to do
    // so. Otherwise roll 99, like 47..98 or an empty attack plan, picks an offered command.
    if (roll == 99 && bOpensServiceLog_) {
        return Action::Press(Command::ServiceLog);
    }
    // commands never holds ServiceLog. With nothing else offered, ServiceLog is pressed, and
    // PerformByRules still requires the sight to offer it.
    if (commands.empty()) {
        return Action::Press(Command::ServiceLog);
    }
    return Action::Press(
        commands[static_cast<std::size_t>(Pick(static_cast<int>(commands.size())))]);
}

}  // namespace brinemark::testing
