#pragma once
// The schema the wire check validates against: the package's published schema read whole, its
// included files taken into one text, with each element the allow-list names optional at 1.x
// (AllowedForm::Optional) made optional in its place.

#include <string>
#include <vector>

#include "tools/older_forms.h"

namespace brindlet::test_support {

struct WireSchema {
  std::string text;                   // empty when the schema could not be read
  std::vector<std::string> problems;  // each optional form the schema does not require where it is listed
};

WireSchema ReadWireSchema(const std::string& file, const std::vector<tools::AllowedForm>& forms);

}  // namespace brindlet::test_support
