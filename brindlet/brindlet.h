#pragma once
// Everything public of Brindlet.

#include "brindlet/version.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/event.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/platform/automation/variant.h"
