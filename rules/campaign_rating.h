#pragma once

#include "rules/game.h"

#include <string>

namespace brinemark::rules {

// The rating of a campaign from 1 "Решающая победа" to 5 "Поражение", by the merchant tonnage
// lost (totalTonnage, 0 or more) and the U-boats sunk (boatsSunk, 0 or more).
int CampaignRating(double totalTonnage, int boatsSunk);

// The text of a rating 1..5; any other value throws std::out_of_range.
std::string RatingText(int rating);

// Ends the campaign in port: bGameOver, Stage 99, and the last convoy's service-log row closed
// once here, so that the final table adds up to its totals. Rolls nothing, redraws nothing.
void EndCampaign(Game& game);

// The result line of the service log (its Label1), asked for at every build of the window:
// empty during the campaign. Once it is over, the last promotion roll (CheckPromotion, which may
// log its line) and then the rank reached and the rating, on two lines.
std::string ServiceLogResult(Game& game);

}  // namespace brinemark::rules
