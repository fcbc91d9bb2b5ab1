#pragma once

// The attribution service's session, forwarded by the phone plugin. A stand-in that keeps
// whether the session runs.
class PluginManager {
public:
    PluginManager() = delete;
    static void ADB_start();
    static void ADB_pause();
    static void ADB_resume();
    static bool sessionRunning();
};
