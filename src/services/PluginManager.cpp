/*
 * Keeps one process-wide flag: start and resume both set it, pause clears it and sessionRunning
 * reads it.
 */
#include "services/PluginManager.h"

namespace {
bool& Running() {
    static bool running = false;
    return running;
}
} // namespace

void PluginManager::ADB_start() { Running() = true; }
void PluginManager::ADB_pause() { Running() = false; }
void PluginManager::ADB_resume() { Running() = true; }
bool PluginManager::sessionRunning() { return Running(); }
