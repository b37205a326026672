#pragma once
// Commit or undo what a transaction did so far and go on in a fresh
// transaction of the same kind: the statements prepared in it stay usable and
// the rows it held are released. For loops that save one item at a time
// without preparing their statements again for each.
#include "platform/db/Database.h"

namespace db {

void commitRetaining(Transaction& t);
void rollbackRetaining(Transaction& t);

}  // namespace db
