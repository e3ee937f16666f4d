// FuncMath: two number tests the rope code relies on. Plain functions; depends on nothing.
#pragma once

class FuncMath {
public:
    // +1 for x >= 0 (zero included), else -1.
    static int laydau(float x) { return x >= 0.0f ? 1 : -1; }
    // Whether x lies between a and b inclusive, in either bound order.
    static bool isBeetween(float x, float a, float b) {
        return a <= b ? (x >= a && x <= b) : (x >= b && x <= a);
    }
};
