/*
 * Opens a record set on one whole table so rows can be added to it. Open checks the source text
 * and loads the table's columns from the connection as fields. AddNew clears the fields for a new
 * row, and Fields or FieldIndex find a field by column name. Update builds or reuses an INSERT for
 * the columns that were set and hands it to the connection's driver. Insert texts are cached by
 * the set of column positions, and each field remembers the name asked for after it, so repeated
 * rows mostly skip the hash lookup. Every call but Open raises adErrObjectClosed until Open has
 * succeeded.
 */
#include "brindlet/platform/ado/recordset.h"

#include <cctype>

#include "brindlet/platform/ado/ado_error.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet::ado {

namespace {

const std::string kSource = "ADODB.Recordset";

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

// Takes `word` (letter case ignored) from the front of `text` after any blanks.
bool TakeWord(std::string_view& text, std::string_view word) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  // The front of text is lowered before the comparison, so word must be passed in small letters,
  // as every caller here does.
  if (text.size() < word.size() || Lower(text.substr(0, word.size())) != word) return false;
  text.remove_prefix(word.size());
  return true;
}

}  // namespace

// FNV-1a over each byte after LowerChar, so names that differ only in letters LowerChar maps
// together land in the same bucket, as NameEqual requires.
size_t Recordset::NameHash::operator()(std::string_view name) const {
  size_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(LowerChar(c))) * 1099511628211ull;
  return h;
}

bool Recordset::NameEqual::operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }

std::string Recordset::TableOfSource(std::string_view source) {
  std::string_view rest = source;
  // For example, "  Select * FROM  [Orders] " passes the three words, is trimmed to "[Orders]" and
  // unwrapped to "Orders".
  if (!TakeWord(rest, "select") || !TakeWord(rest, "*") || !TakeWord(rest, "from")) return "";
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
  if (rest.size() >= 2) {
    char open = rest.front(), close = rest.back();
    if ((open == '"' && close == '"') || (open == '`' && close == '`') || (open == '[' && close == ']'))
      rest = rest.substr(1, rest.size() - 2);
  }
  return IsPlainIdentifier(rest) ? std::string(rest) : "";
}

void Recordset::Open(std::string_view source, const Ref<Connection>& activeConnection, CursorTypeEnum cursorType,
                     LockTypeEnum lockType, int32_t options) {
  if (connection_) RaiseAdoError(adErrObjectOpen, kSource);
  if (!activeConnection) RaiseAdoError(adErrObjectClosed, kSource);
  activeConnection->Driver(kSource.c_str());
  std::string table = TableOfSource(source);
  if (table.empty())
    throw AutomationError(adErrInvalidArgument, kSource,
                          "Only a whole table can be opened (SELECT * FROM followed by a plain table name): " +
                              std::string(source));
  Connection::Columns columns = activeConnection->TableColumns(table);
  quotedTable_ = activeConnection->Quote(table);
  // Each column's name maps to its position in fields_; the cached inserts and the next-name
  // entries refer to fields by that position or by address.
  fields_.clear();
  byName_.clear();
  fields_.reserve(columns->size());
  for (const ColumnInfo& c : *columns) {
    byName_.emplace(c.name, fields_.size());
    fields_.emplace_back(c);
  }
  // There is one entry per field and a last one at index fields_.size() for the start of a row,
  // which is where lastField_ begins.
  next_.assign(fields_.size() + 1, NextName{});
  lastField_ = fields_.size();
  columns_ = std::move(columns);
  table_ = std::move(table);
  // Cached inserts point at the fields just replaced, so they are dropped along with the pointers
  // into the map.
  inserts_.clear();
  lastColumns_ = nullptr;
  lastInsert_ = nullptr;
  // Only the pessimistic and optimistic locks allow AddNew.
  readOnly_ = lockType == adLockReadOnly || lockType == adLockUnspecified;
  pending_ = false;
  // connection_ is assigned last, so a throw anywhere above leaves the record set closed.
  connection_ = activeConnection;
}

void Recordset::AddNew() {
  if (!connection_) RaiseAdoError(adErrObjectClosed, kSource);
  if (readOnly_)
    throw AutomationError(adErrInvalidArgument, kSource, "The record set was opened read-only; rows cannot be added.");
  // Saving the pending row first means AddNew can raise a driver error that belongs to that
  // earlier row.
  if (pending_) Update();
  for (Field& f : fields_) f.Reset();
  lastField_ = fields_.size();
  pending_ = true;
}

Field& Recordset::Fields(std::string_view name) {
  if (!connection_) RaiseAdoError(adErrObjectClosed, kSource);
  // If the last row asked for "Id" and then "Name", next_[start] holds {"Id", 0} and next_[0]
  // holds {"Name", 1}, so the same requests in the next row each hit with one comparison. The
  // comparison is exact, so a different letter case goes through LookUp and replaces the entry.
  NextName& next = next_[lastField_];
  if (next.field != SIZE_MAX && next.name == name) {
    lastField_ = next.field;
    return fields_[lastField_];
  }
  Field& field = LookUp(name);
  next.name.assign(name);
  next.field = lastField_ = static_cast<size_t>(&field - fields_.data());
  return field;
}

size_t Recordset::FieldIndex(std::string_view name) {
  if (!connection_) RaiseAdoError(adErrObjectClosed, kSource);
  // Unlike Fields, this leaves the next-name entries unchanged.
  return static_cast<size_t>(&LookUp(name) - fields_.data());
}

Field& Recordset::LookUp(std::string_view name) {
  if (!IsPlainIdentifier(name))
    throw AutomationError(adErrInvalidArgument, "ADODB.Fields", "Not a plain column name: \"" + std::string(name) + "\"");
  auto found = byName_.find(name);
  if (found == byName_.end())
    throw AutomationError(adErrItemNotFound, "ADODB.Fields",
                          "Item cannot be found in the collection corresponding to the requested name or ordinal: " +
                              std::string(name));
  return fields_[found->second];
}

void Recordset::Update() {
  if (!connection_) RaiseAdoError(adErrObjectClosed, kSource);
  if (!pending_) RaiseAdoError(adErrNoCurrentRecord, kSource);
  setColumns_.clear();
  // Positions are collected in ascending order, so the same set of fields gives the same key
  // whatever order they were set in.
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].IsSet()) setColumns_.push_back(i);
  // Consecutive rows with the same columns reuse the last insert without a map search. std::map
  // keeps its keys and values at fixed addresses, so these pointers survive later insertions.
  if (!lastColumns_ || *lastColumns_ != setColumns_) {
    auto found = inserts_.find(setColumns_);
    if (found == inserts_.end()) {
      Insert insert;
      std::string names, placeholders;
      for (size_t i : setColumns_) {
        names += names.empty() ? "" : ", ";
        names += connection_->Quote(fields_[i].Name());
        placeholders += placeholders.empty() ? "?" : ", ?";
        // These point into fields_, so the values bound are whatever the fields hold when each
        // Update runs.
        insert.columns.push_back(&fields_[i].Column());
        insert.values.push_back(&fields_[i].Parameter());
      }
      // With no field set this gives "INSERT INTO <table> DEFAULT VALUES"; with two set it gives
      // "(a, b) VALUES (?, ?)".
      insert.sql = "INSERT INTO " + quotedTable_ +
                   (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + placeholders + ")");
      found = inserts_.emplace(setColumns_, std::move(insert)).first;
    }
    lastColumns_ = &found->first;
    lastInsert_ = &found->second;
  }
  // The row is given up whether or not the database takes it, as a failed save leaves no row
  // to save again.
  pending_ = false;
  Insert& insert = *lastInsert_;
  // insert.handle lives in the cache, so the driver can keep its prepared statement from row to
  // row.
  connection_->Driver(kSource.c_str()).Insert(insert.sql, insert.handle, insert.columns, insert.values);
}

void Recordset::Close() {
  if (!connection_) RaiseAdoError(adErrObjectClosed, kSource);
  connection_.reset();
  fields_.clear();
  byName_.clear();
  next_.clear();
  columns_.reset();
  pending_ = false;
}

}  // namespace brindlet::ado
