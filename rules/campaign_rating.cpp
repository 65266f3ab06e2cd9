#include "rules/campaign_rating.h"

#include "rules/convoy_orders.h"
#include "rules/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace brinemark::rules {

namespace {

constexpr std::array<const char*, 5> kRatingTexts = {"Решающая победа", "Существенная победа",
                                                     "Незначительная победа",
                                                     "Посредственный результат", "Поражение"};

constexpr double kDefeatTonnage = 240000;
constexpr double kTonnageStep = 40000;
constexpr int kBoatsPerStep = 20;

// The rating by tonnage alone. A fractional tonnage between two bands falls in the lower one.
int TonnageBand(double tonnage) {
    if (tonnage >= kDefeatTonnage) {
        return 5;
    }
    if (tonnage >= 200000) {
        return 4;
    }
    if (tonnage >= 160000) {
        return 3;
    }
    if (tonnage >= 120000) {
        return 2;
    }
    return 1;
}

}  // namespace

int CampaignRating(double totalTonnage, int boatsSunk) {
    int rating = TonnageBand(totalTonnage) - boatsSunk / kBoatsPerStep;
    if (totalTonnage > kDefeatTonnage) {
        rating += static_cast<int>(std::floor((totalTonnage - kDefeatTonnage) / kTonnageStep)) + 1;
    }
    return std::clamp(rating, 1, 5);
}

std::string RatingText(int rating) {
    if (rating < 1 || rating > static_cast<int>(kRatingTexts.size())) {
        throw std::out_of_range("no campaign rating " + std::to_string(rating));
    }
    return kRatingTexts[static_cast<std::size_t>(rating - 1)];
}

void EndCampaign(Game& game) {
    GameState& s = game.state;
    s.bGameOver = true;
    s.Stage = StageGameOver;
    // No NewConvoy follows the last convoy to close its row; a later promotion clears the
    // convoy counters, so the row must be closed now and never again.
    CloseLogRow(s);
}

std::string ServiceLogResult(Game& game) {
    const GameState& s = game.state;
    if (!s.bGameOver) {
        return "";
    }
    CheckPromotion(game);
    const CareerRecord& career = s.Career;
    const int rating = CampaignRating(career.TotalTonnage, career.BoatsSunk);
    return "Вы закончили свою службу на флоте в звании " + s.RankNames[career.Rank] + ".\r\n" +
           "Ваш результат: " + RatingText(rating) + " (" + WithLeadingBlank(career.TotalTonnage) +
           " тонн потопленых противником судов)";
}

}  // namespace brinemark::rules
