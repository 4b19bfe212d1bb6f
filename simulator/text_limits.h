#pragma once
// The longest text the package takes in each element of a record that an add or a modify gives
// it. A longer text refuses the whole request with status 3070, naming the text and its element,
// before anything else in the request is judged; nothing is filed or changed. Lengths count
// characters, not bytes. One table serves every kind: an element takes the same length wherever
// it stands, unless the kind has a length of its own. The references' identifiers and names are
// not judged here: a name is looked up, and one that names no record is refused as such.

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "simulator/wire_writer.h"

namespace brindlet::simulator {

// The refusal of a request (…AddRq, …ModRq) that gives a text longer than the package takes;
// nothing for a request of any other kind.
std::optional<Status> TooLongText(pugi::xml_node request);

namespace status {
// "The string "…" in the field "State" is too long."
Status TooLong(const std::string& text, const std::string& element);
inline constexpr int kTooLong = 3070;
}  // namespace status

}  // namespace brindlet::simulator
