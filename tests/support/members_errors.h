#pragma once
// What the members of the calling thread's company hold in their Errors, for the failure message
// of a test whose commit raised: the raised error only says "Check each object's Errors", and the
// cause stands in the refused member's entries.

#include <functional>
#include <string>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet::testing {

// Runs body. When a commit in it raises for the errors it recorded, the error is raised again
// with the same number and source and, after its description, one line per entry of each master
// collection's Errors and of each of its members' Errors, e.g.
//   Customers member 3 "Acme": 0x800403F9 field Name: Name specified already exists on file
// Run it inside the scope that holds the connection: releasing the last connection releases the
// company, and with it what its members hold.
void ShowingMembersErrors(const std::function<void()>& body);

}  // namespace brindlet::testing
