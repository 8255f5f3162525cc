#pragma once
// The one header a program includes to use the skin engine:
// - the skin object with its 42 operations in slot order (SkinEngine, made
//   by SkinEngine::Create, ended by Destroy) and the process-wide pointer
//   `Skin` to the one object;
// - the records and optional-argument types the operations take, with the
//   GDI+ object layer their painting operations draw through;
// - the names of the window properties the engine sets (the contract with
//   other code in the process that inspects windows);
// - starting and stopping: StartGdiplus, ResetSkinSettings, the skin
//   settings, ShutdownGdiplusOnce and ReleaseSkinRegistry for the exit;
// - the thread-wide skin (StartThreadSkin, StopThreadSkin), which skins
//   every top-level window and dialog a thread creates, message boxes and
//   common dialogs included;
// - the C interface (win32skin.h), whose options record C++ programs may
//   fill with designated initializers.
//
// Every text the operations take or give is UTF-8, on any ANSI code page
// (Utf8ToWide and WideToUtf8 of the GDI+ layer convert). Windows of either
// form may be skinned; each keeps its form (IsWindowUnicode) and its texts.
//
// A program starts in this order: Skin = SkinEngine::Create(); its exit
// routine registered; StartGdiplus(); its icon into AppIcon;
// ResetSkinSettings(). At exit: Skin->Destroy(), then ReleaseSkinRegistry().
#include "skin/core/dpi.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/engine/thread_skin.h"
#include "skin/core/window_props.h"
#include "win32skin.h"
