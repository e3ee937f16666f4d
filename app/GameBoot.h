// GameBoot: brings the engine and the game up the way the executable does (settings, seed,
// preference store, render system, first scene) and takes them down again, so that tools
// and benchmarks run the real game in-process.
#pragma once

struct CommandLine;
class DataDirectory;

class GameBoot {
public:
    static void ConfigureEngine(const CommandLine& cl, const DataDirectory& data);
    // The first scene of the build list opens before the first frame, as on a device.
    static bool OpenFirstScene();
    // Ends the world in an order that lets every service unhook before statics go.
    static void Shutdown();
};
