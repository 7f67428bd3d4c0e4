#include "ads/AdManager.h"
