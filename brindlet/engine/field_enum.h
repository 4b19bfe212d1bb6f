#pragma once
// A kind's field enum from its table macro (field_table.h describes the rows): what a kind's
// header needs of its table, so that the class names its fields without pulling in the kind
// descriptions the engine builds from the same rows.

#define BRINDLET_FIELD_ENUMERATOR(Name, ...) k##Name,

// Inside a kind's `enum Field`: the table's enumerators, numbered on from `first`.
#define BRINDLET_FIELD_ENUM(TABLE, first) kBeforeOwnFields = (first) - 1, TABLE(BRINDLET_FIELD_ENUMERATOR)
