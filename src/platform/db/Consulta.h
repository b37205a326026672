#pragma once
// A statement's text with the values of its named parameters, as a reader
// runs it: kept apart from the reading so that a benchmark can run the very
// same statement through the bare client API.
#include <QString>
#include <utility>
#include <vector>

#include "platform/db/Database.h"

namespace db {

struct Consulta {
    QString sql;
    using parametros_t = std::vector<std::pair<QString, Value>>;
    parametros_t parametros;
    void vincula(Statement& s) const {
        for (const auto& [nome, valor] : parametros) s.bind(nome, valor);
    }
};

}  // namespace db
