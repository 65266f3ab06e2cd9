#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// "Вперед": a fresh log; the last battle's boats cleared; the storm stragglers lost; the convoy
// one position on. Out at sea: day or night, weather, merchants left behind in bad weather, the
// encounter roll with the luck reroll question and, once per convoy, a random event on a 12.
// In a port the voyage ends and the convoy turns round. Redraws after clearing the boats and
// at the end.
void MoveConvoy(Game& game);

// The encounter met at the convoy's position ('U', 'W', 'F' or none): its log line, the
// encounter code kept for "Бой" and the next stage. An aircraft beyond its reach is none.
void MeetEncounter(Game& game, char encounter);

// "Бой": the encounter of the last move: a lone U-boat or a wolf pack starts a battle, an
// aircraft may attack the largest straggler, otherwise the convoy sails on. Redraws.
void FightEncounter(Game& game);

// "Конвой": the next convoy, or at the end of the campaign the final reckoning and the service
// log. Redraws.
void TakeNextConvoy(Game& game);

}  // namespace brinemark::rules
