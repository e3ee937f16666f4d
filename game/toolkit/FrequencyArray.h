// FrequencyArray<T>: picks one of its values at random, each as often as its weight says. The
// cumulative weights are fixed by the constructor; a draw on a boundary picks the earlier
// element. Uses the game's seeded Random.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "game/toolkit/FuncMath.h"

template <class T>
class FrequencyArray {
public:
    struct Element {
        float Frequency = 0.0f;
        T Value{};
    };

    explicit FrequencyArray(std::vector<Element> list) : List(std::move(list)) {
        FrequencyPosition.push_back(0.0f);
        for (const Element& e : List)
            FrequencyPosition.push_back(FrequencyPosition.back() + e.Frequency);
        FrequencyLength = FrequencyPosition.back();
    }

    // A value by weight, or T's default when nothing matches (an empty list).
    T GetRandomValue() const { return ValueAt(Random::Range(0.0f, FrequencyLength)); }

    // The value a draw of `r` in [0, FrequencyLength] picks.
    T ValueAt(float r) const {
        for (size_t i = 0; i < List.size(); ++i)
            if (FuncMath::isBeetween(r, FrequencyPosition[i], FrequencyPosition[i + 1]))
                return List[i].Value;
        return T{};
    }

    std::vector<Element> List;
    std::vector<float> FrequencyPosition;
    float FrequencyLength = 0.0f;
};
