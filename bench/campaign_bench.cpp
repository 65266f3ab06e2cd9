// One whole campaign without a window: the rules' time for its 33 convoys and the peak heap the
// game takes while it is played. The player's choices are part of the time (a few percent);
// the state checks of the tests are not.
#include "rules/game.h"
#include "rules/new_game.h"
#include "tests/support/board_sight.h"
#include "tests/support/campaign_player.h"
#include "tests/support/headless_campaign.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <stdexcept>

namespace {

namespace rules = brinemark::rules;
namespace testing = brinemark::testing;

constexpr std::uint32_t kSeed = 1942;

std::unique_ptr<testing::CampaignPlayer> NewPlayer(bool bRandom) {
    if (bRandom) {
        return std::make_unique<testing::RandomPlayer>(kSeed);
    }
    return std::make_unique<testing::SimplePlayer>();
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Plays one campaign from NewGame to the service log's result on the given cards. Calls
// `afterCommand` after each command; returns the number of commands.
template <typename AfterCommand>
int PlayCampaign(const rules::NumberedList<rules::MerchantCard>& cards, bool bRandom,
                 AfterCommand afterCommand) {
    const std::unique_ptr<testing::CampaignPlayer> player = NewPlayer(bRandom);
    testing::PlayerScreen screen(*player);
    rules::StandardRandom dice(kSeed);
    rules::Game game(dice, screen);
    screen.Attach(game);
    game.state.CsvTables = cards;
    rules::NewGame(game);
    int commands = 0;
    while (!game.state.bGameOver) {
        const testing::BoardSight sight = testing::SightOfState(game.state);
        const testing::Action action = player->Next(sight);
        if (!testing::PerformByRules(game, sight, action)) {
            throw std::logic_error("the screen does not offer: " + testing::Describe(action));
        }
        ++commands;
        afterCommand();
    }
    benchmark::DoNotOptimize(screen.serviceLogResult);
    return commands;
}

// Argument 0: the simple player; 1: the random player, who clicks far more.
void BM_WholeCampaignHeadless(benchmark::State& state) {
    const bool bRandom = state.range(0) == 1;
    rules::NumberedList<rules::MerchantCard> cards;
    {
        testing::SimplePlayer player;
        testing::HeadlessCampaign loaded(kSeed, player);
        cards = loaded.state().CsvTables;  // read once: the file is not the rules' time
    }

    // The peak heap of one campaign, over what was in use before it began; measured once,
    // outside the timed runs.
    const std::size_t before = HeapInUse();
    std::size_t peak = before;
    const int commands =
        PlayCampaign(cards, bRandom, [&peak] { peak = std::max(peak, HeapInUse()); });

    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayCampaign(cards, bRandom, [] {}));
    }
    state.SetLabel(bRandom ? "random player" : "simple player");
    state.counters["commands"] = commands;
    state.counters["per_command"] =
        benchmark::Counter(static_cast<double>(commands) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_heap_KiB"] = static_cast<double>(peak - before) / 1024.0;
}
BENCHMARK(BM_WholeCampaignHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
