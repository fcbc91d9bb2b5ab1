#include "board/Cheat.h"

Cheat* Cheat::Instance = nullptr;
