/*
 * Init has nothing to set up and leaves no state behind.
 */
#include "framework/DicHelper.h"

void DicHelper::Init() {}
