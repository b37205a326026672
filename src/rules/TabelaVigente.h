#pragma once
// Placeholder replaced by the row-in-force queries.
