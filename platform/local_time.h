// Times as the user reads them: a moment, given in milliseconds since 1970 UTC, in the local time
// zone and the system's short date and time format.
#pragma once

#include <cstdint>
#include <string>

std::u16string LocalDateTimeText(std::int64_t msSinceEpoch);
