#pragma once
// qcBase: what every record that can be written into a request offers the request builder.
// The builder writes only the wrapper of a block (<KAddRq requestID = "n"><KAdd> ... and
// the like, K the record word of ObjectType); the record writes the inside.

#include <cstdint>

#include "brindlet/core/enums.h"

namespace brindlet {

class XMLBLDR;
class XmlNode;

class qcBase {
 public:
  virtual ~qcBase() = default;

  // The add body: only the child elements of <KAdd>. The result is not used; return 0.
  virtual int32_t XMLInsert(XMLBLDR& cXMLBldr) = 0;
  // The record image of a saved collection file: only the child elements of <KRet>.
  virtual int32_t XMLQueryRs(XMLBLDR& cXMLBldr) = 0;
  // The modify body: only the child elements of <KMod>.
  virtual int32_t XMLModify(XMLBLDR& cXMLBldr) = 0;
  // The record kind; must be a code the ObjectType table holds.
  virtual qoEnumListObjectType ObjectType() const = 0;
  // Fills the record from the element of its kind. Records implement this one member for
  // qcBase and qcListObject alike, so its C++ result is the list record's 0; a late-bound
  // call answers whatever the implementing class's own table says.
  virtual int32_t FromDom(const XmlNode& obj) = 0;
};

}  // namespace brindlet
