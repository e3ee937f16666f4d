// ServiceProfile: the few profile values the services act on — the music, sound and
// vibration switches, whether ads show, and the draw levels reached. The profile itself is
// kept by the game core, above the services; it provides itself here, and until it does
// every value reads zero or false, as a fresh profile would.
#pragma once

class ServiceProfile {
public:
    virtual ~ServiceProfile() = default;

    virtual int CurLevel() const = 0;
    virtual int BestLevel() const = 0;
    virtual bool Music() const = 0;
    virtual bool Sound() const = 0;
    virtual bool Vibrate() const = 0;
    virtual bool HasAds() const = 0;

    // The provided profile, or one that reads zeros.
    static const ServiceProfile& Current();
    // Null withdraws it (the profile is going away).
    static void Provide(const ServiceProfile* profile);
};
