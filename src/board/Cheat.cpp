#include "board/Cheat.h"

