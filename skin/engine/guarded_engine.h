#pragma once
// The skin object a program gets: every operation runs inside GuardedCall
// (skin/core/guarded_call.h), so an exception or a failed allocation inside
// the engine ends that call with the operation's failure answer instead of
// reaching the program.
#include "skin/core/skin_engine.h"

SkinEngine* NewGuardedSkinEngine();
SkinEngine* CopyGuardedSkinEngine(const SkinEngine& engine);
// Frees an object made by the two above.
void DeleteGuardedSkinEngine(SkinEngine* engine);
