#pragma once
// The earlier name of the one throw-away database helper.
#include "support/fixtures/TestDatabase.h"

using TempDatabase = fixtures::TestDatabase;
