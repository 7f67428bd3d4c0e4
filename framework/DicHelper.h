#pragma once
// A service kept for its place in the start-up order; it holds nothing and
// its Init does nothing.
#include "framework/Singleton.h"

class DicHelper : public Singleton<DicHelper> {
public:
    void Init() override;
};
