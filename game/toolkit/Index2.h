// Index2: a pair of integers (a cell of a grid). Plain data; depends on nothing.
#pragma once

struct Index2 {
    Index2(int x_, int y_) : x(x_), y(y_) {}

    int x;
    int y;
};
