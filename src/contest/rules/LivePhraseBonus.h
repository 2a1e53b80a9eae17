#pragma once
// The phrase spelling bonus: the last letters of the worked calls spell a
// fixed phrase; each finished word and the finished phrase earn bonus points
// on the main window. The game's state is PhraseTarget (the phrase still
// open) and PhraseLetters (the letters collected), kept with the set-up.
#include "contest/rules/LiveScoring.h"

namespace livescore {

// One contact's turn of the game: collects the last letter of the worked
// call and pays out what it completes.
void spellPhraseBonus(Run& run);

}  // namespace livescore
