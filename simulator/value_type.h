#pragma once
// The simple type of an element of text in the package's schema, as the stand-in checks a value
// against it: the built-in type it narrows, the pattern and bounds it narrows it by, and whether it
// is a union with the empty value (BOOLTYPE: a boolean or nothing).
//
// A value is read as the schema's built-in types read it: one of strings as it stands, blanks and
// all; one of any other (a boolean, a date, a number, a duration) with the blanks around it taken
// off first, its pattern then matched against what is left. The member of the empty value is of
// tokens, so a value of blanks alone stands for it too.
//
// What a value stands for has one form, the one the handlers store and answer, so that a value
// written any way its type takes is done as written: a type of strings keeps its text as it
// stands; any other has its blanks taken off, a boolean is "true" or "false", an integer has no
// '+' and no leading zeros; a value of blanks alone for the empty value is empty.
//
// What is not checked here: a string's length. The package reads a message whose text is too long
// and answers the request with a status of its own (text_limits.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/value_pattern.h"

namespace brindlet::simulator {

// A type as the order table (schema_order_table.cpp) holds it. The built-in types read are
// xsd:string, xsd:boolean, xsd:date, xsd:integer, xsd:decimal and xsd:duration.
struct SchemaType {
  const char* name;     // "AMTTYPE"; a type of one element's own, by what it narrows: "INTTYPE from 1"
  const char* base;     // "xsd:string"
  const char* pattern;  // "" for none
  const char* least;    // the least integer it takes; "" for no bound
  const char* most;     // the most
  bool orEmpty;         // a union with the empty value
};

class ValueType {
 public:
  // Throws std::invalid_argument for a built-in type, pattern or bound it does not read.
  explicit ValueType(const SchemaType& row);

  const std::string& Name() const { return name_; }
  bool Takes(std::string_view text) const;
  // The one form of a value the type takes (Takes), when `text` is not already in it.
  std::optional<std::string> OneForm(std::string_view text) const;

 private:
  enum class Base { kString, kBoolean, kDate, kInteger, kDecimal, kDuration };

  bool OfBase(std::string_view value) const;
  bool Within(std::string_view integer) const;

  std::string name_;
  Base base_;
  std::optional<ValuePattern> pattern_;
  std::optional<int64_t> least_, most_;
  bool orEmpty_;
};

}  // namespace brindlet::simulator
