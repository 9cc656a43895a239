/*
 * Gives each new object its own life token and the next id, counting from 1.
 */
#include "platform/core/Object.h"

namespace engine {

namespace {
uint64_t nextId = 1;
}

Object::Object() : life_(std::make_shared<const int>(0)), id_(nextId++) {}

Object::~Object() = default;

}  // namespace engine
