#include "porthandover.h"

namespace Handover {

PortHandoverData PortHandover;

} // namespace Handover
