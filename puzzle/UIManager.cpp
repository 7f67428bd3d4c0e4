#include "puzzle/UIManager.h"
