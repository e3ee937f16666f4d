// The effect clips the sound manager's MainSound asset holds, by the names the game plays.
#pragma once

#include <array>

// Lists the clip names as exact text, so spaces, capitals and trailing digits are part of each
// name: "Hit 3" has a space and "Star3" has none. The array size is written out and has to change
// together with the list. One entry too many does not compile, while one too few leaves a null
// pointer at the end that a loop over the array would then read as a name. The entries are C
// string pointers, so compare them by content, for instance through std::string, and not with ==
// on two pointers. Being inline, the array can be included from several source files and remains
// one object.
inline constexpr std::array<const char*, 28> kEffectClipNames = {"Button",
                                                                 "Coin",
                                                                 "Combat",
                                                                 "Hit 3",
                                                                 "Hit 4",
                                                                 "Hit 5",
                                                                 "Star3",
                                                                 "Orange xuat hien1",
                                                                 "Orange xuat hien2",
                                                                 "Green xuat hien1",
                                                                 "Green xuat hien2",
                                                                 "Blue xuat hien1",
                                                                 "Blue xuat hien2",
                                                                 "MonsterWalk1",
                                                                 "MonsterWalk2",
                                                                 "RopeInteract",
                                                                 "Getting Hit Funny1",
                                                                 "Getting Hit Funny2",
                                                                 "Confetti",
                                                                 "Hint",
                                                                 "Win",
                                                                 "Lose",
                                                                 "Wrong",
                                                                 "Drawing1",
                                                                 "Drawing2",
                                                                 "Walk1",
                                                                 "Walk2",
                                                                 "Moving"};
