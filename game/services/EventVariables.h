// EventVariables: the names of the game's events on the event bus (engine/events/EventBus.h).
//   StartDraw   (no payload)  a draw character starts a new path; the level hides its hint
//   EndDraw     (no payload)  a path ended on an admitting toilet; the level may start the run
//   DiscardDraw (no payload)  a released path was refused; the level may show its guides again
//   EndGame     (bool)        true: one character arrived; false: the level is lost
//   ChangeMusic (bool)        the new music switch, for the sound manager
//   ChangeSkin  (data group)  [character type, skin index], set just before the emission
// Payloads are stored before any listener runs, so every listener of one emission reads the
// same value. The rope mode does not use the bus.
#pragma once

class EventVariables {
public:
    static constexpr const char* StartDraw = "StartDraw";
    static constexpr const char* EndDraw = "EndDraw";
    static constexpr const char* DiscardDraw = "DiscardDraw";
    static constexpr const char* EndGame = "EndGame";
    static constexpr const char* ChangeMusic = "ChangeMusic";
    static constexpr const char* ChangeSkin = "ChangeSkin";
};
