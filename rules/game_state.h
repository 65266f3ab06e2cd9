#pragma once

#include "rules/numbered_table.h"

#include <string>

namespace brinemark::rules {

/*
 * The game state: every variable of one campaign, in the layout of the rulebook. There are no
 * accessors: the rule procedures and the screen read and write these fields directly. A value
 * starts zero, empty or false; NewGame gives the campaign its first values. Every table is
 * numbered from 1 (NumberedTable). "16-bit" counters of the rulebook are plain ints here.
 */

inline constexpr int kShipSlots = 10;       // Ships: the escort group
inline constexpr int kBoatSlots = 15;       // Boats: the U-boats of one battle
inline constexpr int kStragglerSlots = 10;  // Stragglers
inline constexpr int kTargetSlots = 3;      // Targets
inline constexpr int kStationCount = 11;    // stations A..K and S around the convoy
inline constexpr int kSectorCount = 10;     // sectors where U-boats appear
inline constexpr int kLogRows = 100;        // rows of the service log
inline constexpr int kLogColumns = 5;

// The phase of play. 0 only before NewGame.
enum StageCode : int {
    StageNone = 0,
    StageMove = 2,       // under way; "Вперед" is offered
    StageEncounter = 3,  // an encounter was rolled; "Бой" is offered
    StageSearch = 5,     // search stage of a battle cycle
    StageAttack = 6,     // escorts attack detected U-boats
    StageEndCycle = 7,   // after the U-boats' turn; "Конец цикла" is offered
    StageAir = 9,        // an aircraft encounter is being resolved; never shown
    StageInPort = 10,    // in port; "Конвой" is offered
    StageGameOver = 99,  // the campaign is over
};

// Weather codes, rolled at every open-ocean move; 0 before the first roll.
inline constexpr int kWeatherGood = 1;
inline constexpr int kWeatherCloudy = 2;
inline constexpr int kWeatherOvercast = 3;
inline constexpr int kWeatherStorm = 4;

// The sensors of SensorUsed.
inline constexpr int kSensorHFDF = 1;
inline constexpr int kSensorRadar271 = 2;
inline constexpr int kSensorASDIC = 3;

// Kinds of escort.
inline constexpr int kDestroyer = 1;
inline constexpr int kCorvette = 2;

// One escort slot. Hull below 1: sunk or a free slot.
struct ShipRecord {
    std::string Name;
    int ClassCode = 0;     // 1..9: B, E, F, H, Flower, River, Town, Treasury, V&W
    int Kind = 0;          // kDestroyer or kCorvette
    int BoxNo = 0;         // 0 off the board, 1..11 the station
    bool bMoved = false;   // changed station in this cycle's attack stages
    int AttackedBoat = 0;  // the U-boat this ship's station attacked in this attack stage, 0 none
    int Hull = 0;          // hits it can still take
    bool bDamaged = false;
    int RepairLeft = 0;  // convoys still to spend in repair
    int CrewLevel = 0;   // 1..4, index into CrewNames
    bool bHedgehog = false;
    bool bRadar271 = false;
    bool bHedgeSel = false;  // weapon chosen: Hedgehog (true) or depth charges (false)
    int KillPoints = 0;      // 0..2, kills since the crew's last level-up

    bool operator==(const ShipRecord&) const = default;
};

// One U-boat slot of the current battle.
struct BoatRecord {
    int Type = 0;       // 7 or 9: also the starting hull and the flooding limit
    int Pos = 0;        // 0 off the board, 1..10 the sector
    int Hull = 0;       // below 1 sunk
    int Flooding = 0;   // at Type or more the boat surfaces
    int CrewLevel = 0;  // 1..4
    int Range = 0;      // 0 none, 1-2 close, 3-4 medium, 5-6 long
    int Surfaced = 0;   // 1 after an emergency surfacing
    bool bDetected = false;
    bool bFirmContact = false;
    bool bCodeA = false;
    bool bReady = false;
    bool bAttacked = false;
    bool bCodeE = false;
    bool bOut = false;
    bool bTransmitted = false;
    // The boat's systems, true while working.
    bool bPeriscope = false;
    bool bRadio = false;
    bool bHydrophone = false;
    bool bBatteries = false;
    bool bDivingPlanes = false;
    bool bDeckGun = false;
    bool bAAGun = false;
    bool bSternTubes = false;
    bool bBowTubes = false;
    bool bFuelTanks = false;
    int Diesels = 0;  // 0..2
    int Motors = 0;   // 0..2

    bool operator==(const BoatRecord&) const = default;
};

// One merchant fallen behind the convoy. Hits above 0 a straggler, 0 a free slot, below 0 sunk.
struct StragglerRecord {
    std::string Name;
    int Table = 0;  // 1..3 from the card table t1..t3; selects the picture
    int Tonnage = 0;
    bool bStorm = false;  // fell behind in bad weather: loses all hits at the next move
    int Hits = 0;

    bool operator==(const StragglerRecord&) const = default;
};

// One merchant card of "t1-t5.csv", or a target slot. The two numbers are read from the file
// once, by ReadDecimal; a target copied from a straggler holds the straggler's numbers.
struct MerchantCard {
    std::string Tag;  // "t1", "t2", "t3" are drawn; empty once the card has been drawn
    double Tonnage = 0;
    std::string Name;
    double Hits = 0;          // a target with 0 hits is empty
    std::string OriginalTag;  // the tag the file gave the card; kept when Tag is cleared
    // The straggler this target is: copied from that slot, or fallen behind into it during the
    // current attack (bFellBehind); 0 for a ship of the convoy.
    int StragglerSlot = 0;
    bool bFellBehind = false;

    bool operator==(const MerchantCard&) const = default;
};

// A target with fewer hits than this is passed over by the torpedoes: empty, or sunk.
inline constexpr double kLeastTargetHits = 1;

struct ConvoyRecord {
    std::string ConvoyName;   // "ON-", "HX-" or "SC-" and a number
    std::string EscortGroup;  // "B1".."B5", "C1".."C4", "A3"
    int ConvoyPos = 0;        // 1 "St. Jones" .. 10 "Londonderry"
    int ConvoyDir = 0;        // +1 toward Londonderry, -1 toward St. Jones
    bool bBigConvoy = false;
    bool bHFDF = false;  // never taken away once the group has it
    bool bCVE = false;
    bool bAWE = false;
    bool bCAM = false;
    bool bStragglers = false;  // some straggler has hits left
    int WolfHalf = 0;          // 0 all U-boats act, 1 or 2 one half of a split wolf pack

    bool operator==(const ConvoyRecord&) const = default;
};

struct CareerRecord {
    int Rank = 0;  // 1..4, index into RankNames
    double ConvoyTonnage = 0;
    double TotalTonnage = 0;
    int ConvoyCount = 0;  // convoys begun; also the service-log rows in use
    int BoatsSunk = 0;
    int ConvoyBoatsSunk = 0;
    int ShipsLost = 0;
    int ConvoyShipsLost = 0;
    int Rerolls = 0;  // luck rerolls of the encounter roll left

    bool operator==(const CareerRecord&) const = default;
};

using LogRow = NumberedTable<std::string, kLogColumns>;

struct GameState {
    int Year = 0;       // 1942, 1943
    int HalfMonth = 0;  // 1..24; the month is HalfMonth / 2 rounded up
    int BoatCount = 0;  // Boats 1..BoatCount are in use
    int CurShip = 0;    // the selected escort, 0 none; never cleared
    bool bEventDone = false;
    bool bHedgehogSabotage = false;
    NumberedTable<BoatRecord, kBoatSlots> Boats;
    NumberedTable<bool, 3> SensorUsed;  // used this cycle, by kSensorHFDF .. kSensorASDIC
    NumberedTable<std::string, 4> CrewNames;
    ConvoyRecord Convoy;
    NumberedTable<ShipRecord, kShipSlots> Ships;
    NumberedTable<MerchantCard, kTargetSlots> Targets;
    NumberedList<MerchantCard> CsvTables;  // every card of the file, in file order
    // By drawn table t1..t3: how often all its cards had been drawn and came back into play.
    NumberedTable<int, 3> TableReshuffles;
    NumberedTable<StragglerRecord, kStragglerSlots> Stragglers;
    bool bDay = false;
    int Weather = 0;  // 0 no roll yet, then kWeatherGood .. kWeatherStorm
    bool bGameOver = false;
    bool bLongPackFight = false;
    bool bBestTorpedoes = false;
    bool bAirReady = false;
    NumberedTable<std::string, 4> RankNames;
    CareerRecord Career;
    int CycleNo = 0;
    StageCode Stage = StageNone;
    std::string EncounterCode;  // "U", "W", "F", " "; empty before the first roll
    NumberedTable<LogRow, kLogRows> LogTable;

    bool operator==(const GameState&) const = default;
};

}  // namespace brinemark::rules
