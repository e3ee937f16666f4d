// ServiceRoot: keeps the object tree of a service component (the ad, analytics and other
// device-service wrappers of the loading scene) alive across scene loads, as the game scene's
// menus use them after start-up.
#pragma once

class Component;

class ServiceRoot {
public:
    // Moves the root object above `service` to the kept scene, in this frame's main-thread
    // queue: moving a root while its scene is waking its roots would skip the next one.
    static void KeepAcrossLoads(Component& service);
};
