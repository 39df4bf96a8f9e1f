#pragma once
// The conditions of a definition that its NC program cannot carry: set in a
// definition dialog, but either the hand-over has no record for them or the
// companion has nothing that carries out the record it gets. A definition
// (or, in the machining order, a step) that holds one is not built: its
// program would cut something else than the user asked for, without a word.
// The builder names these conditions in its message; the definition keeps
// them as they are.
#include <string>
#include <vector>

#include "kelto_dorn/machining/machining_definition.h"

namespace dorn {

// The names (CP932) of the conditions of `d` that cannot be sent, in the
// order of the dialogs; empty when everything it asks for reaches the NC.
// The steps looked at are those whose tool is in use.
std::vector<std::string> UnsentConditions(const MachiningDefinition& d);

}  // namespace dorn
