#pragma once

// Small pieces shared by the tests of the commands of play: log lines by colour, merchant cards,
// fresh U-boats, the dice that put a boat in a sector, and a game in the middle of a convoy.
#include "rules/game.h"
#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::rules::battle {

using testing::LoggedLine;
using Lines = std::vector<LoggedLine>;

inline LoggedLine Grey(const std::string& text) {
    return {text, kLightGrey};
}
inline LoggedLine White(const std::string& text) {
    return {text, kWhite};
}
inline LoggedLine Red(const std::string& text) {
    return {text, kRed};
}
inline LoggedLine LightRed(const std::string& text) {
    return {text, kLightRed};
}
inline LoggedLine Green(const std::string& text) {
    return {text, kGreen};
}
inline LoggedLine Yellow(const std::string& text) {
    return {text, kYellow};
}

// A merchant card as the card file holds it: not drawn, its tag the one it came with.
inline MerchantCard Card(const std::string& tag, double tonnage, const std::string& name,
                         double hits) {
    MerchantCard card;
    card.Tag = card.OriginalTag = tag;
    card.Tonnage = tonnage;
    card.Name = name;
    card.Hits = hits;
    return card;
}

// "Подлодка" and the boat's number with its leading blank, then the rest.
inline std::string Boat(int boat, const std::string& rest) {
    return "Подлодка " + std::to_string(boat) + rest;
}

// A U-boat as NewBoat leaves it: every system working, trained crew, not yet on the board.
inline BoatRecord FreshBoat(int type = 7) {
    BoatRecord boat;
    boat.Type = type;
    boat.Hull = type;
    boat.CrewLevel = 2;
    boat.bPeriscope = boat.bRadio = boat.bHydrophone = boat.bBatteries = true;
    boat.bDivingPlanes = boat.bDeckGun = boat.bAAGun = true;
    boat.bSternTubes = boat.bBowTubes = boat.bFuelTanks = true;
    boat.Diesels = 2;
    boat.Motors = 2;
    return boat;
}

// The NewBoatPos dice that put a boat around a small convoy into `sector` (1, 2, 4..8).
inline void PlaceAt(testing::ScriptedDice& dice, int sector) {
    switch (sector) {
        case 6:
            dice.D6({1, 1});
            break;
        case 7:
            dice.D6({1, 2, 1});
            break;
        case 8:
            dice.D6({1, 2, 3});
            break;
        case 1:
            dice.D6({3, 3, 1});
            break;
        case 2:
            dice.D6({3, 3, 3});
            break;
        case 4:
            dice.D6({4, 5, 1});
            break;
        case 5:
            dice.D6({4, 5, 3});
            break;
        default:
            ADD_FAILURE() << "no small-convoy dice for sector " << sector;
    }
}

// A small convoy under way in the second half of 1942, by day in cloudy weather, with the
// escort group on its first stations (ships 1..`ships`; destroyers).
class ConvoyAtSea : public ::testing::Test {
  protected:
    explicit ConvoyAtSea(int ships = 4) {
        s.Year = 1942;
        s.HalfMonth = 15;
        s.bDay = true;
        s.Weather = 2;
        s.Stage = StageMove;
        s.Convoy.ConvoyName = "HX-229";
        s.Convoy.ConvoyPos = 6;
        s.Convoy.ConvoyDir = -1;
        s.Career.ConvoyCount = 1;
        s.Career.Rank = 1;
        s.CrewNames[1] = "Зеленая";
        s.CrewNames[2] = "Обученная";
        s.CrewNames[3] = "Ветераны";
        s.CrewNames[4] = "Элита";
        const char* names[] = {"Hesperus", "Vanessa", "Whitehall", "Gentian", "Clematis"};
        for (int k = 1; k <= ships && k <= 5; ++k) {
            ShipRecord& ship = s.Ships[k];
            ship.Name = names[k - 1];
            ship.ClassCode = 4;
            ship.Kind = kDestroyer;
            ship.Hull = 2;
            ship.CrewLevel = 2;
            ship.BoxNo = k;
        }
    }

    // Boats 1..n of a new battle, fresh.
    void Boats(int n) {
        s.BoatCount = n;
        for (int i = 1; i <= n; ++i) {
            s.Boats[i] = FreshBoat();
        }
    }

    testing::ScriptedDice dice;
    testing::RecordingScreen screen;
    Game game{dice, screen};
    GameState& s = game.state;
};

}  // namespace brinemark::rules::battle
