#pragma once
// The package's file open modes. A header of its own so that the library's enumerations can
// offer it without bringing in the request processor's interface.

namespace brindlet {

enum qbEnumFileOpenMode { qbOpenModeSingleUser = 0, qbOpenModeMultiUser = 1, qbOpenModeDontCare = 2 };

}  // namespace brindlet
