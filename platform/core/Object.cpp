/*
 * Gives each object the next id, from 1 up, and a life token, and counts destructions for
 * FreedCount.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace engine {

namespace {
uint64_t nextId = 1;
std::atomic<uint64_t> freed{0};
}  // namespace

Object::Object() : life_(std::make_shared<const int>(0)), id_(nextId++) {}

Object::~Object() { freed.fetch_add(1, std::memory_order_relaxed); }

uint64_t Object::FreedCount() { return freed.load(std::memory_order_relaxed); }

}  // namespace engine
