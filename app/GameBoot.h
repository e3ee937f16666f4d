// GameBoot: brings the engine and the game up the way the executable does (settings, seed,
// preference store, render system, first scene) and takes them down again, so that tools
// and benchmarks run the real game in-process.
#pragma once

struct CommandLine;
class DataDirectory;

class GameBoot {
public:
    // The ad network is the one "ads.network" names, from --ads or the settings asset; when
    // neither does, automated runs take the test ads and a player's run takes none.
    static void ConfigureEngine(const CommandLine& cl, const DataDirectory& data);
    // --seed, or 0 in automated runs, or a seed from the clock; the same all run long.
    static unsigned SeedOf(const CommandLine& cl);
    // The first scene of the build list opens before the first frame, as on a device.
    static bool OpenFirstScene();
    // Ends the world in an order that lets every service unhook before statics go.
    static void Shutdown();
};
