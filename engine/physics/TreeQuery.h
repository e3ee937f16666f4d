// TreeQuery: lambdas as callbacks of Box2D's b2DynamicTree, which wants an object with a
// named member function.
#pragma once

#include <box2d/b2_dynamic_tree.h>

// Calls visit(proxyId) for each proxy whose fat box overlaps `box`; visit returns false to stop.
template <class Visit>
void QueryTree(const b2DynamicTree& tree, const b2AABB& box, Visit&& visit) {
    struct Adapter {
        Visit& visit;
        bool QueryCallback(int32 proxyId) { return visit(proxyId); }
    } adapter{visit};
    tree.Query(&adapter, box);
}

// Calls visit(input, proxyId) for each proxy whose fat box the segment crosses. visit
// returns the fraction to clip the segment to, input.maxFraction to go on unchanged, or -1
// to ignore the proxy. The segment must not be empty.
template <class Visit>
void RayCastTree(const b2DynamicTree& tree, const b2RayCastInput& input, Visit&& visit) {
    struct Adapter {
        Visit& visit;
        float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
            return visit(in, proxyId);
        }
    } adapter{visit};
    tree.RayCast(&adapter, input);
}
