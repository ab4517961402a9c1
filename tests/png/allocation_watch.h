#pragma once
// The largest block asked of operator new while a watch lives, to show that a step takes no large
// memory. The test program replaces the global operator new for this (allocation_watch.cpp).

#include <cstddef>

namespace ravelin::test {

class AllocationWatch {
  public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    std::size_t largest() const;
};

} // namespace ravelin::test
