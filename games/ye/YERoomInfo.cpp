/*
 * Adds nothing to the shared room record but its own type.
 */
#include "games/ye/YERoomInfo.h"

YERoomInfo::YERoomInfo() = default;
