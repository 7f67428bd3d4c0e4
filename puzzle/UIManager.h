#pragma once
// The in-level star counter and the game screen's buttons; its operations
// arrive with the level flow.
#include "framework/Singleton.h"

class UIManager : public Singleton<UIManager> {};
