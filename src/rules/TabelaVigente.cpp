#include "rules/TabelaVigente.h"
