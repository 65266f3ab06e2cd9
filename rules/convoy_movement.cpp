#include "rules/convoy_movement.h"

#include "rules/battle_cycle.h"
#include "rules/campaign_rating.h"
#include "rules/convoy_orders.h"
#include "rules/day_night_weather.h"
#include "rules/merchant_cards.h"
#include "rules/new_boats.h"
#include "rules/number_text.h"
#include "rules/outside_text.h"
#include "rules/random_events.h"
#include "rules/tallies.h"

#include <string>
#include <string_view>

namespace brinemark::rules {

namespace {

constexpr int kStJones = 1;
constexpr int kLondonderry = 10;
constexpr int kFirstOpenOcean = 3;
constexpr int kLastOpenOcean = 8;
constexpr int kFirstCondorPosition = 6;  // long-range aircraft reach positions 6 to 8
constexpr int kEventRoll = 12;
constexpr int kLastConvoyCount = 34;  // beyond it the campaign is over, whatever the date

// The encounter of a 2d6 roll k is character k of its period's row: 1942 to half-month 12,
// the rest of 1942, 1943.
constexpr std::string_view kEncounterRows[] = {" F W    U UU", " FU U   UW U", " U U    W WU"};

char EncounterOfRoll(const GameState& s, int roll) {
    int row = 2;
    if (s.Year == 1942) {
        row = s.HalfMonth <= 12 ? 0 : 1;
    }
    return kEncounterRows[row][static_cast<std::size_t>(roll - 1)];
}

bool bCondorsReach(int position) {
    return position >= kFirstCondorPosition && position <= kLastOpenOcean;
}

struct Outcome {
    const char* message;
    Colour colour;
    StageCode stage;
};

// What an encounter brings at a position: its log line and the next stage.
Outcome OutcomeOf(char encounter, int position) {
    switch (encounter) {
        case 'U':
            return {"Замечена подводная лодка!", kRed, StageEncounter};
        case 'W':
            return {"Замечена Волчья стая", kRed, StageEncounter};
        case 'F':
            if (bCondorsReach(position)) {
                return {"Замечен самолет FW 200 Condor!", kRed, StageEncounter};
            }
            break;
        default:
            break;
    }
    return {"Без столкновений", kPlain, StageMove};
}

// In overcast skies one merchant falls behind, in a storm two; both are lost at the next move.
void LeaveMerchantsBehind(Game& game) {
    GameState& s = game.state;
    if (s.Weather <= kWeatherCloudy) {
        return;
    }
    game.DebugTxt("В плохую погоду отстали несколько судов", kWhite);
    SelectTargets(game);
    AddStraggler(game, 3, true);
    if (s.Weather == kWeatherStorm) {
        AddStraggler(game, 2, true);
    }
    s.Convoy.bStragglers = true;
}

// The encounter roll, with the player's luck: while rerolls are left the roll may be thrown
// again once.
int EncounterRoll(Game& game) {
    GameState& s = game.state;
    int roll = game.TwoDice();
    if (s.Career.Rerolls > 0) {
        const Outcome outcome = OutcomeOf(EncounterOfRoll(s, roll), s.Convoy.ConvoyPos);
        const std::string question =
            std::string(
                "У вас есть возможность использовать свою удачу и изменить выпавшее "
                "столкновение (") +
            outcome.message + "). Используем это?";
        if (game.Screen().AskYesNo("Переброс", question)) {
            roll = game.TwoDice();
            s.Career.Rerolls -= 1;
        }
    }
    return roll;
}

void OpenOcean(Game& game) {
    GameState& s = game.state;
    NewDayNight(game);
    NewWeather(game);
    LeaveMerchantsBehind(game);
    const int roll = EncounterRoll(game);
    if (roll == kEventRoll && !s.bEventDone) {
        RandomEvent(game);
        return;
    }
    MeetEncounter(game, EncounterOfRoll(s, roll));
}

void ArriveInPort(Game& game) {
    GameState& s = game.state;
    game.DebugTxt(std::string("Конвой прибыл в порт ") +
                      (s.Convoy.ConvoyDir == -1 ? "St. Jones" : "Londonderry"),
                  kWhite);
    s.Convoy.ConvoyDir = -s.Convoy.ConvoyDir;
    s.Stage = StageInPort;
}

// The size of a wolf pack: 2d6, two less in 1942 and two more after, at least 2; a big pack
// loses a die of boats; bad weather keeps some away.
int WolfPackSize(Game& game) {
    const GameState& s = game.state;
    int n = game.TwoDice() + (s.Year == 1942 ? -2 : 2);
    if (n < 2) {
        n = 2;
    }
    if (n >= 8) {
        n -= game.Dice(6);
    }
    if (s.Weather == kWeatherStorm) {
        n -= 3;
    } else if (s.Weather == kWeatherOvercast) {
        n -= 2;
    }
    return n;
}

void MeetWolfPack(Game& game) {
    GameState& s = game.state;
    const int n = WolfPackSize(game);
    if (n <= 0) {
        game.DebugTxt("Плохая погода не позволила атаковать Волчьей стае", kPlain);
        s.Stage = StageMove;
        return;
    }
    for (int k = 1; k <= n; ++k) {
        NewBoat(game, false);
    }
    s.Stage = StageSearch;
    game.DebugTxt("Количество подлодок:" + WithLeadingBlank(n), kRed);
    s.Convoy.WolfHalf = n > 1 ? 1 : 0;
    NewCycle(game);
}

// The straggler with hits that has the greatest tonnage, the higher slot on a tie; 0 none.
int LargestStraggler(const GameState& s) {
    int largest = 0;
    for (int k = 1; k <= kStragglerSlots; ++k) {
        const StragglerRecord& straggler = s.Stragglers[k];
        if (straggler.Hits >= 1 &&
            (largest == 0 || straggler.Tonnage >= s.Stragglers[largest].Tonnage)) {
            largest = k;
        }
    }
    return largest;
}

void MeetAircraft(Game& game) {
    GameState& s = game.state;
    s.Stage = StageAir;
    ConvoyRecord& convoy = s.Convoy;
    const int target = LargestStraggler(s);
    if (bEscortInBoxK(s) || !convoy.bStragglers || target == 0) {
        game.DebugTxt("Cамолет облетел конвой и ушел за горизонт", kPlain);  // a Latin C
    } else if (convoy.bCAM || convoy.bAWE || convoy.bCVE) {
        convoy.bCAM = false;  // the CAM ship's fighter flies once
        game.DebugTxt("Наша авиаподдержка не дала атаковать конвой", kPlain);
    } else {
        StragglerRecord& straggler = s.Stragglers[target];
        straggler.Hits -= game.Dice(6);
        if (straggler.Hits >= 1) {
            game.DebugTxt(Isolated(straggler.Name) + " атакован самолетом", kRed);
        } else {
            game.DebugTxt(Isolated(straggler.Name) + " потоплен воздушной атакой", kRed);
            straggler.Hits = 0;
            ShipSunk(game, straggler.Name, straggler.Tonnage);
        }
    }
    s.Stage = StageMove;
}

}  // namespace

void MeetEncounter(Game& game, char encounter) {
    GameState& s = game.state;
    const Outcome outcome = OutcomeOf(encounter, s.Convoy.ConvoyPos);
    s.EncounterCode = outcome.stage == StageEncounter ? std::string(1, encounter) : " ";
    game.DebugTxt(outcome.message, outcome.colour);
    s.Stage = outcome.stage;
}

void MoveConvoy(Game& game) {
    GameState& s = game.state;
    game.Screen().ClearLog();
    s.Boats.Clear();
    game.Screen().ShowAll();  // while BoatCount still names the last battle's counters
    s.BoatCount = 0;
    s.CycleNo = 0;
    for (StragglerRecord& straggler : s.Stragglers) {
        if (straggler.bStorm) {
            straggler.Hits = 0;
        }
    }

    ConvoyRecord& convoy = s.Convoy;
    convoy.ConvoyPos += convoy.ConvoyDir;
    game.DebugTxt("Конвой в позиции" + WithLeadingBlank(convoy.ConvoyPos), kPlain);
    if (convoy.ConvoyPos >= kFirstOpenOcean && convoy.ConvoyPos <= kLastOpenOcean) {
        OpenOcean(game);
    } else if (convoy.ConvoyPos == kStJones || convoy.ConvoyPos == kLondonderry) {
        ArriveInPort(game);
    }
    convoy.bStragglers = bAnyStragglerAfloat(s);
    game.Screen().ShowAll();
}

void FightEncounter(Game& game) {
    GameState& s = game.state;
    if (s.EncounterCode == "U") {
        NewBoat(game, true);
        s.Convoy.WolfHalf = 0;
        s.Stage = StageSearch;
        NewCycle(game);
    } else if (s.EncounterCode == "W") {
        MeetWolfPack(game);
    } else if (s.EncounterCode == "F") {
        MeetAircraft(game);
    } else {
        s.Stage = StageMove;
        game.DebugTxt("Все спокойно", kPlain);
    }
    game.Screen().ShowAll();
}

void TakeNextConvoy(Game& game) {
    GameState& s = game.state;
    if (s.Career.ConvoyCount > kLastConvoyCount || (s.Year == 1943 && s.HalfMonth >= 12)) {
        EndCampaign(game);
        game.Screen().ShowAll();
        game.Screen().OpenServiceLog();
        return;
    }
    NewConvoy(game);
    s.Stage = StageMove;
    game.Screen().ShowAll();
}

}  // namespace brinemark::rules
