#pragma once
// The text forms of values in qbXML: dates and date-times, amounts, quantities, prices and
// percentages, and the undoing of entity references in text the library takes apart itself.
// Shared by every record when it parses a response and when it writes a request or a record image.

#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"

namespace brindlet {

// "yyyy-mm-dd" or "yyyy-mm-ddThh:mm:ss" followed by anything (the package's time-zone offset, which
// is not applied). "None" is the zero date. Parts out of range carry over as calendar arithmetic
// does. Raises type mismatch (13) when a part is not a whole number, overflow (6) for a day outside
// the platform's range (Date::InRange), which no request or saved file can carry.
//
// The conversions of text here that fail name the text, and for a text of no such form the form
// a value takes: "Type mismatch (value \"31/12/2025\": a date reads yyyy-mm-dd)",
// "Overflow (value \"70000\")".
Date XmlToDate(std::string_view text);
// A whole number as a value read from the package converts it: a text of one to nine digits
// straight, any other through the platform's conversion (which raises as it does).
int16_t XmlToInt16(std::string_view text);
// An amount read as the platform's conversion of a text to currency reads it (through a
// double, an empty text failing); a plain decimal text of up to eleven whole digits and four
// decimals, which that conversion gives exactly, is read straight.
Currency PlainTextToCurrency(std::string_view text);
int32_t XmlToInt32(std::string_view text);

// "None" for the zero date, else "yyyy-mm-dd"; the time of day is dropped. Overflow (6) for a date
// outside the range, which has no day to write.
std::string DateToXml(Date value);
// "None" for the zero date, else "yyyy-mm-ddThh:mm:ss", to the nearest second: a time stamp as the
// package gives it, less the time-zone offset, which XmlToDate does not apply either. Overflow as
// DateToXml.
std::string DateTimeToXml(Date value);

// A decimal number with a full stop as the point, optionally followed by "%"; "" reads as 0.
// More than four decimals round half to even. Raises type mismatch (13) for a text that is not a
// number and overflow (6) beyond the currency range.
Currency XmlToCurrency(std::string_view text);

// Two decimals, halves rounded away from zero: 2.005 is "2.01", -2.005 is "-2.01". Never "-0.00".
// It writes RoundToCents of the value.
std::string AmountToXml(Currency value);

// The value AmountToXml writes: cents, halves rounded away from zero. A figure the package books
// in cents (a line's amount, a sales tax total) is held so, so that what the library shows
// before it sends is what it sends, saves and gets back.
Currency RoundToCents(Currency value);
// quantity × price, and `percent` percent of a value, worked out exactly and rounded to cents as
// RoundToCents rounds, with no rounding to four decimals on the way, as the package works out the
// figures it books. Raise overflow (6) when the cents are beyond the currency range.
Currency CentsOfProduct(Currency quantity, Currency price);
Currency CentsOfPercent(Currency value, Currency percent);

// At least seven digits before the point (zero padded) and exactly four after it: "0000012.5000".
std::string QuantityToXml(Currency value);
std::string PriceToXml(Currency value);

// Every decimal the value has, at least two: 12.5 is "12.50", 8.375 is "8.375", 0.0125 is
// "0.0125". Rates and prices in this form reach the package unchanged.
std::string DecimalToXml(Currency value);

// The offset of the first character that XML 1.0 cannot carry in a text (a control character
// other than tab, line feed and carriage return, or U+FFFE / U+FFFF), npos when there is none.
size_t FindNonXmlChar(std::string_view text);

// Whether the text is well-formed UTF-8: every sequence complete, in its shortest form, no
// surrogate and nothing above U+10FFFF.
bool IsUtf8(std::string_view text);
// Whether XML can carry the text at all: UTF-8 holding no character FindNonXmlChar finds. No
// request or saved file can carry any other text.
bool IsXmlText(std::string_view text);
// The error of a text IsXmlText refuses, from `source`: kErrTextNotUtf8 for one that is not UTF-8,
// else kErrTextNotXml; the description names `subject` in brackets when there is one.
AutomationError NotXmlTextError(std::string_view text, std::string source, std::string_view subject);
// Refuses such a text where it enters, naming what it was given for (`word` and `name`: field
// "Name", element "FullName"). Returns when XML can carry it.
void CheckXmlCarries(std::string_view text, std::string_view source, std::string_view word, std::string_view name);

// Replaces "&amp;", "&lt;", "&quot;", "&apos;", "&gt;" and "&#64;" in that order, pass after pass,
// until none is left, so that text escaped twice comes back plain.
std::string UnescapeXml(std::string_view text);
void UnescapeArray(std::vector<std::string>& values);

}  // namespace brindlet
