// Application: process-level facts and switches the game reads — target frame rate,
// quit, version, package identifier, internet reachability and pause.
// The scene layer installs the pause handler that raises OnApplicationPause everywhere.
#pragma once

#include <functional>
#include <string>

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // Whether the game itself may offer to quit: in a desktop window it may; on a phone, in
    // a web page or under automation the platform ends the app.
    static bool offersQuit() { return offersQuit_; }
    static void SetOffersQuit(bool offers) { offersQuit_ = offers; }

    static std::string version();
    static const std::string& identifier() { return identifier_; }
    static void SetIdentifier(std::string id) { identifier_ = std::move(id); }

    static NetworkReachability internetReachability() { return reachability_; }
    static void SetInternetReachable(bool reachable) {
        reachability_ = reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable;
    }

    static bool isPaused() { return paused_; }
    // Raises OnApplicationPause(paused) on every component when the state changes.
    static void SetPaused(bool paused);
    static void SetPauseHandler(std::function<void(bool)> handler) {
        pauseHandler_ = std::move(handler);
    }

    // Directory for the profile, analytics log and notification schedule.
    static const std::string& persistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

    static void Reset();

private:
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
    static inline bool offersQuit_ = false;
    static inline std::string identifier_;
    static inline NetworkReachability reachability_ =
        NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool paused_ = false;
    static inline std::function<void(bool)> pauseHandler_;
    static inline std::string dataPath_;
};
