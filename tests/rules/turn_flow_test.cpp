// Whole convoys played through the commands of play by a random player, the way the buttons call
// them, with the state checked against its declared ranges after every command.
#include "rules/battle_cycle.h"
#include "rules/card_file.h"
#include "rules/convoy_movement.h"
#include "rules/escort_attacks.h"
#include "rules/new_game.h"
#include "tests/support/recording_screen.h"
#include "tests/support/state_ranges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

// The game's own data files, copied beside the test program by the build.
std::string DataFileText(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::ifstream file(folder / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A player who answers every question at random.
class RandomAnswers : public testing::RecordingScreen {
  public:
    explicit RandomAnswers(std::mt19937& random) : random_(&random) {}
    bool AskYesNo(const std::string& title, const std::string& text) override {
        questions.push_back({title, text});
        return (*random_)() % 2 == 0;
    }

  private:
    std::mt19937* random_;
};

// One step of play as the screen offers it in each stage: the searches are left out, and in
// the attack stages the selected escort attacks a U-boat now and then.
void PlayOneCommand(Game& game, std::mt19937& random) {
    GameState& s = game.state;
    switch (s.Stage) {
        case StageInPort:
            TakeNextConvoy(game);
            break;
        case StageMove:
            MoveConvoy(game);
            break;
        case StageEncounter:
            FightEncounter(game);
            break;
        case StageSearch:
            OpenAttackStage(game);
            break;
        case StageAttack:
        case StageEndCycle:
            if (s.BoatCount > 0 && random() % 3 == 0) {
                s.CurShip = static_cast<int>(random() % kShipSlots) + 1;
                EscortAttack(game, static_cast<int>(random() % s.BoatCount) + 1);
            } else if (s.Stage == StageAttack) {
                UBoatsTurn(game);
            } else {
                EndCycle(game);
            }
            break;
        default:
            FAIL() << "no command in stage " << s.Stage;
    }
}

TEST(TurnFlow, RandomPlayerKeepsTheStateInItsRanges) {
    for (std::uint32_t seed : {7u, 1942u, 1943u}) {
        SCOPED_TRACE(seed);
        std::mt19937 player(seed);
        StandardRandom dice(seed);
        RandomAnswers screen(player);
        screen.files["escort.csv"] = DataFileText("escort.csv");
        Game game(dice, screen);
        game.state.CsvTables =
            ReadMerchantCards(SplitCsvText(DataFileText("t1-t5.csv"), "t1-t5.csv"));
        NewGame(game);

        int commands = 0;
        while (!game.state.bGameOver && game.state.Career.ConvoyCount <= 33 &&
               !(game.state.Stage == StageInPort && game.state.Year == 1943 &&
                 game.state.HalfMonth >= 12)) {
            PlayOneCommand(game, player);
            ++commands;
            const std::vector<std::string> faults = testing::StateRangeViolations(game.state);
            ASSERT_EQ(faults, std::vector<std::string>{})
                << "after command " << commands << " in stage " << game.state.Stage;
            ASSERT_LT(commands, 20000) << "the campaign does not end";
        }
        EXPECT_EQ(game.state.Career.ConvoyCount, 33);
    }
}

}  // namespace
}  // namespace brinemark::rules
