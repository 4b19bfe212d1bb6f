/*
 * Runs the command text on its connection's driver. It raises adErrObjectClosed when the command
 * has no connection and ignores its options.
 */
#include "brindlet/platform/ado/command.h"

#include "brindlet/platform/ado/ado_error.h"

namespace brindlet::ado {

void Command::Execute(int32_t) {
  if (!connection_) RaiseAdoError(adErrObjectClosed, "ADODB.Command");
  connection_->Driver("ADODB.Command").Execute(commandText_);
}

}  // namespace brindlet::ado
