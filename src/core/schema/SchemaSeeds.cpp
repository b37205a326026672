// Rows a new database needs before anyone can log in and run a payroll.
#include "core/schema/Schema.h"

namespace schema {

const std::vector<SystemEvent>& systemEvents() {
    // Priorities as the event-priority reset leaves them: earnings and
    // allowances first, contributions (6) after them, income tax (9) last.
    static const std::vector<SystemEvent> events = {
        {"100", "Salário base", "C", 0},
        {"101", "Vencimentos", "C", 0},
        {"102", "Subsídios", "C", 0},
        {"103", "Comissão de cargo", "C", 0},
        {"191", "Anuênio", "C", 2},
        {"192", "Triênio", "C", 2},
        {"193", "Quinquênio", "C", 2},
        {"194", "Decênio", "C", 2},
        {"200", "Décimo terceiro", "C", 2},
        {"887", "Salário Maternidade - RPPS", "C", 0},
        {"888", "Salário Maternidade - INSS", "C", 3},
        {"897", "Salário Família - RPPS", "C", 3},
        {"898", "Salário Família - INSS", "C", 3},
        {"991", "Faltas", "D", 3},
        {"994", "RPPS Décimo", "D", 6},
        {"995", "INSS Décimo", "D", 6},
        {"996", "IRRF Décimo", "D", 9},
        {"997", "RPPS", "D", 6},
        {"998", "INSS", "D", 6},
        {"999", "IRRF", "D", 9},
    };
    return events;
}

QString highestLevel() { return QStringLiteral("AVANÇADO"); }

namespace {

// The bond codes the employee listings and returns select by.
struct Bond {
    const char* code;
    const char* name;
};
const Bond kBonds[] = {
    {"1", "EFETIVO"},    {"2", "COMISSIONADO"}, {"3", "CONTRATADO"},
    {"4", "APOSENTADO"}, {"5", "PENSIONISTA"},  {"6", "ELETIVO"},
};

}  // namespace

std::vector<SeedStatement> seedStatements(const FirstUser& user) {
    std::vector<SeedStatement> out;
    const QString no = QStringLiteral("N");

    // The calculation computes these by code: they are automatic and every
    // other switch is off, as the registry rebuild writes them.
    for (const SystemEvent& e : systemEvents()) {
        out.push_back({QStringLiteral(
                           "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG,"
                           " AUTOMATICO, PRAZADO, PRIORIDADE, TIRASEFIP, SIOPE, DEDUZSEFIP, BASEHORAEXTRA)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(e.code), QString::fromUtf8(e.name), QString::fromLatin1(e.type), no, no,
                        no, QStringLiteral("S"), no, qint64(e.priority), no, no, no, no}});
    }

    for (const Bond& b : kBonds) {
        out.push_back({QStringLiteral("INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES (?, ?)"),
                       {QString::fromLatin1(b.code), QString::fromLatin1(b.name)}});
    }

    QString code = user.code.trimmed();
    if (code.size() < 4) code = code.rightJustified(4, QLatin1Char('0'));
    // The confirmation column holds the same hash as the password.
    out.push_back({QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL)"
                                  " VALUES (?, ?, ?, ?, ?, ?)"),
                   {code, user.name, user.cpf.isEmpty() ? db::Value{} : db::Value{user.cpf}, user.passwordHash,
                    user.passwordHash, highestLevel()}});
    return out;
}

}  // namespace schema
