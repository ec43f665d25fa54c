#pragma once
// The identities of the player's stored preferences; PrefsKeys maps each to its key format.
// The stored keys are texts, so new identities go at the end.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(PrefKey, FirstPlay, SessionPlay, ShowTut, ShowTutPart, RateGame, TotalTimePlay, TotalShowRate, NewItem,
        UnlockCategory, FreeGoldWathReward)

}  // namespace Tumblewick
