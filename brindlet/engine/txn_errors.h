/*
 * Pairs each error number, made by ObjectError from a fixed code, with its fixed text, grouped
 * under the collections' checks and the records' checks. The texts are inline constexpr, so every
 * file that includes the header shares one definition of each.
 */
#pragma once
// The errors of the transaction records and collections, with their texts as the package's
// callers compare them (their spelling included).

#include <cstdint>

#include "brindlet/core/error_codes.h"

namespace brindlet {

// Collections.
constexpr int32_t kErrEmptyArray = ObjectError(0x800403FB);
inline constexpr const char* kMsgEmptyArray = "Empty array passed to GetBy... call";
constexpr int32_t kErrWithChildrenOneName = ObjectError(0x80040640);
// The text states the rule: with WithChildren set, a call may carry only one name.
inline constexpr const char* kMsgWithChildrenOneName = "If WithChildren is specified only one name is allowed";
// A record the package no longer holds cannot be re-read for its lines.
constexpr int32_t kErrTxnNotFound = ObjectError(0x80040417);
// Ends in a colon and a space, so the text reads as a prefix for the TxnID put after it.
inline constexpr const char* kMsgTxnNotFound = "The package holds no transaction with this TxnID: ";
// A text with no error number of its own beside it.
inline constexpr const char* kMsgModNotSupported = "ModRq not supported";

// Records.
constexpr int32_t kErrNoLineItems = ObjectError(0x800407E6);
// Paired with kErrNoLineItems; the record's line check reports it when no walked slot keeps a
// line.
inline constexpr const char* kMsgNoLineItems = "Transactions must have at least one line item";
constexpr int32_t kErrTermNotFound = ObjectError(0x800407D4);
inline constexpr const char* kMsgTermNotFound = "Term code does not exist";
constexpr int32_t kErrInvalidCustomer = ObjectError(0x800407E2);
inline constexpr const char* kMsgInvalidCustomer = "Invalid customer specified";
constexpr int32_t kErrInvalidTxnAccount = ObjectError(0x800407E3);
inline constexpr const char* kMsgInvalidTxnAccount = "Invalid account specified";
constexpr int32_t kErrNotReceivable = ObjectError(0x800407E4);
inline constexpr const char* kMsgNotReceivable = "Account type must be Accounts Receivable";
constexpr int32_t kErrTaxCodeNotFound = ObjectError(0x800407DF);
inline constexpr const char* kMsgTaxCodeNotFound = "Sales tax code does not exits";
constexpr int32_t kErrTaxInLines = ObjectError(0x800407E1);
inline constexpr const char* kMsgTaxInLines = "Tax item is in already included within the transaction lines";
constexpr int32_t kErrCustomerRequired = ObjectError(0x800407E9);
inline constexpr const char* kMsgCustomerRequired = "Customer is required for this type of transaction";

}  // namespace brindlet
