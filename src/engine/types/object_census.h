#pragma once

#include <functional>

// For leak checks that need to know what is alive, not only how much.
namespace wolf {

class Object;

// From now on, keeps a list of every object made; objects made before are not on it. It costs a lookup
// per object made and freed, so only tests turn it on.
void KeepObjectCensus();
// Visits each object on the list that has not been freed, destroyed ones included, in no set order.
// Main thread only; the visit may make and free objects.
void VisitObjectCensus(const std::function<void(Object&)>& visit);

}  // namespace wolf
