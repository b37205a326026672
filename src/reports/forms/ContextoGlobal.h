#pragma once
// The report context of the running program: the profile, the working period,
// the title and the colours from the global state, the clock's date and time.
#include "platform/report/Context.h"

report::Context ContextoGlobal();
