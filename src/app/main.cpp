#include "engine/Log.h"

int main(int argc, char** argv) {
    engine::Log("match3");
    return 0;
}
