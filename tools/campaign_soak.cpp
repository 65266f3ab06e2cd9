// Plays many whole campaigns headless and reports how long they took, any state outside its
// declared ranges, and the largest values the campaigns reached against the limits of the
// game's tables.
//
//   campaign_soak [campaigns] [first seed] [--simple] [--cards <file>]
//
// Seed s plays with dice seeded s and, unless --simple, a random player seeded s. --cards plays
// on the merchant cards of that file instead of the program's t1-t5.csv. Exits with 1 when a
// campaign left a range, booked a ship as lost twice, threw or did not end, and with 2 when the
// card file cannot be used.
#include "rules/card_file.h"
#include "tests/support/campaign_player.h"
#include "tests/support/headless_campaign.h"
#include "tests/support/state_ranges.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using brinemark::testing::CampaignFigures;
using brinemark::testing::CampaignPlayer;
using brinemark::testing::HeadlessCampaign;
using brinemark::testing::Where;
namespace rules = brinemark::rules;

constexpr int kCommandLimit = 50000;  // a campaign still going after this never ends
constexpr std::size_t kFaultsShown = 20;

// One figure of a campaign, the largest value seen and the first seed that reached it.
struct Largest {
    const char* what;
    std::string limit;  // the table's limit, as the state declares it
    std::function<double(const CampaignFigures&)> value;
    double most = 0;
    std::uint32_t seed = 0;
};

struct Fault {
    std::uint32_t seed;
    std::string text;
};

// Plays one campaign to its end; its faults are appended. Returns false if it did not end.
bool PlayCampaign(HeadlessCampaign& campaign, std::uint32_t seed, std::vector<Fault>& faults,
                  std::map<std::string, std::uint32_t>& fieldsOutOfRange) {
    for (int command = 1; !campaign.bOver(); ++command) {
        if (command > kCommandLimit) {
            faults.push_back(
                {seed, "still going after " + std::to_string(kCommandLimit) + " commands"});
            return false;
        }
        const int stageBefore = campaign.state().Stage;
        const auto where = [&] {
            return Where(command, campaign.lastAction(), stageBefore, campaign.state());
        };
        try {
            campaign.PlayOne();
        } catch (const std::exception& thrown) {
            faults.push_back({seed, where() + " threw: " + thrown.what()});
            return false;
        }
        for (const std::string& fault :
             brinemark::testing::StateRangeViolations(campaign.state())) {
            // One report per field: the first seed that shows it.
            const std::string field = fault.substr(0, fault.find(' '));
            if (fieldsOutOfRange.emplace(field, seed).second) {
                faults.push_back({seed, "after " + where() + ": " + fault});
            }
        }
    }
    for (const std::string& fault : brinemark::testing::ServiceLogDisagreements(campaign.state())) {
        faults.push_back({seed, "service log: " + fault});
    }
    for (const std::string& fault : campaign.bookings().faults()) {
        faults.push_back({seed, "booked twice: " + fault});
    }
    return true;
}

// The cards of a card file given by its path; throws rules::DataFileError when unusable.
rules::NumberedList<rules::MerchantCard> ReadCardFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw rules::DataFileError(path, 0, "нет такого файла");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return rules::ReadMerchantCards(rules::SplitCsvText(text.str(), path));
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool bSimple = std::erase(args, std::string("--simple")) > 0;
    std::optional<rules::NumberedList<rules::MerchantCard>> cards;
    if (const auto option = std::find(args.begin(), args.end(), "--cards"); option != args.end()) {
        if (option + 1 == args.end()) {
            std::fprintf(stderr, "--cards needs a card file\n");
            return 2;
        }
        try {
            cards = ReadCardFile(*(option + 1));
        } catch (const rules::DataFileError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 2;
        }
        args.erase(option, option + 2);
    }
    const std::uint32_t campaigns = args.size() > 0 ? std::stoul(args[0]) : 1000;
    const std::uint32_t firstSeed = args.size() > 1 ? std::stoul(args[1]) : 1;

    std::vector<Largest> largest = {
        {"U-boats in one battle", "15", [](auto& f) { return f.maxBoatsInBattle; }},
        {"cycle number of a battle", "7", [](auto& f) { return f.maxCycleNo; }},
        {"stragglers afloat at once", "10", [](auto& f) { return f.maxStragglersAfloat; }},
        {"straggler slots in use at once", "10", [](auto& f) { return f.maxStragglerSlots; }},
        {"stragglers overwritten in slot 10", "", [](auto& f) { return f.stragglersOverwritten; }},
        {"cards drawn from t1 in one campaign", "", [](auto& f) { return f.cardsDrawn[0]; }},
        {"cards drawn from t2 in one campaign", "", [](auto& f) { return f.cardsDrawn[1]; }},
        {"cards drawn from t3 in one campaign", "", [](auto& f) { return f.cardsDrawn[2]; }},
        {"tables used up in one campaign", "", [](auto& f) { return f.tablesUsedUp; }},
        {"escort slots used", "10", [](auto& f) { return f.maxShipsListed; }},
        {"luck rerolls held", "", [](auto& f) { return f.maxRerolls; }},
        {"ships lost in the campaign", "32767", [](auto& f) { return f.shipsLost; }},
        {"U-boats sunk in the campaign", "32767", [](auto& f) { return f.boatsSunk; }},
        {"tonnage lost in the campaign", "", [](auto& f) { return f.totalTonnage; }},
        {"redraws in one command", "", [](auto& f) { return f.maxRedrawsInOneCommand; }},
        {"log lines between two clearings", "", [](auto& f) { return f.maxLogLinesOfOneMove; }},
        {"commands in one campaign", "", [](auto& f) { return f.commands; }},
    };

    std::vector<Fault> faults;
    std::map<std::string, std::uint32_t> fieldsOutOfRange;
    std::array<int, 6> ratings{};
    std::array<int, 5> ranks{};
    long long commands = 0;
    std::array<int, 3> decks{};
    const auto start = std::chrono::steady_clock::now();
    for (std::uint32_t seed = firstSeed; seed < firstSeed + campaigns; ++seed) {
        std::unique_ptr<CampaignPlayer> player;
        if (bSimple) {
            player = std::make_unique<brinemark::testing::SimplePlayer>();
        } else {
            player = std::make_unique<brinemark::testing::RandomPlayer>(seed);
        }
        // The campaign's game holds the addresses of its dice and screen: it stays in place.
        const std::unique_ptr<HeadlessCampaign> played =
            cards ? std::make_unique<HeadlessCampaign>(seed, *player, *cards)
                  : std::make_unique<HeadlessCampaign>(seed, *player);
        HeadlessCampaign& campaign = *played;
        const bool bEnded = PlayCampaign(campaign, seed, faults, fieldsOutOfRange);
        if (seed == firstSeed) {
            decks = campaign.figures().deckSizes;
        }
        if (!bEnded) {
            continue;
        }
        const CampaignFigures& figures = campaign.figures();
        commands += figures.commands;
        for (Largest& l : largest) {
            if (l.value(figures) > l.most) {
                l.most = l.value(figures);
                l.seed = seed;
            }
        }
        ratings[static_cast<std::size_t>(std::clamp(figures.rating, 0, 5))] += 1;
        ranks[static_cast<std::size_t>(std::clamp(figures.rank, 0, 4))] += 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf(
        "%u campaigns (seeds %u..%u, %s player) in %.1f s: %.1f ms a campaign, %lld "
        "commands, %.1f us a command\n",
        campaigns, firstSeed, firstSeed + campaigns - 1, bSimple ? "simple" : "random", seconds,
        1000 * seconds / campaigns, commands, 1e6 * seconds / commands);
    for (int t = 0; t < 3; ++t) {
        largest[static_cast<std::size_t>(5 + t)].limit =
            std::to_string(decks[static_cast<std::size_t>(t)]) + " in the deck";
    }
    std::printf("\nLargest values seen (limit) and the first seed that reached them:\n");
    for (const Largest& l : largest) {
        std::printf("  %-38s %8s  %-16s seed %u\n", l.what, Number(l.most).c_str(),
                    l.limit.empty() ? "" : ("(" + l.limit + ")").c_str(), l.seed);
    }
    std::printf("\nRatings (1 decisive victory .. 5 defeat):");
    for (int r = 1; r <= 5; ++r) {
        std::printf(" %d: %d", r, ratings[static_cast<std::size_t>(r)]);
    }
    std::printf("\nRanks reached:");
    for (int r = 1; r <= 4; ++r) {
        std::printf(" %d: %d", r, ranks[static_cast<std::size_t>(r)]);
    }
    std::printf("\n\n%zu fault(s)\n", faults.size());
    for (std::size_t k = 0; k < faults.size() && k < kFaultsShown; ++k) {
        std::printf("  seed %u: %s\n", faults[k].seed, faults[k].text.c_str());
    }
    return faults.empty() ? 0 : 1;
}
