/*
 * Names an action by its runtime type, not its static one.
 */
#include "core/FSMAction.h"

#include "util/TypeName.h"

std::string FSMAction::ToString() const { return DemangledName(typeid(*this)); }
