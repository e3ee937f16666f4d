// FuzzEntries: what each fuzz target does with one input — the prefab/JSON loader, the
// integer-list decoder, the driver's command handling, the remote configuration document
// and values, shapes handed to physics, the string cipher's Decrypt, and the offscreen
// canvas drawing a shape's fan, its fringe strip and loose triangles. The libFuzzer
// programs (fuzz/targets) and the regression test of the normal build call the same entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzEntries {
public:
    // Brings up what the entries need (settings, an in-memory profile, the frame loop)
    // once per process, quietly.
    static void Setup();

    static void Prefab(const std::string& input);
    static void IntList(const std::string& input);
    static void DriverCommand(const std::string& input);
    static void RemoteConfig(const std::string& input);
    static void PhysicsShapes(const std::string& input);
    static void Decrypt(const std::string& input);
    static void Canvas(const std::string& input);

    // Runs the named entry ("Prefab", "IntList", …); false for an unknown name.
    static bool Run(const std::string& entry, const std::string& input);

    static std::string AsString(const uint8_t* data, size_t size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
};
