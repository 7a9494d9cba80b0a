#include "platform/services/Services.h"

namespace hf {

void Services::FillDefaults() {}

}  // namespace hf
