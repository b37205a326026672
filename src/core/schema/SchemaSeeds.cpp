// Rows a new database needs before anyone can log in and run a payroll.
#include "core/schema/Schema.h"

#include "core/Acesso.h"
#include "platform/text/ZeroFill.h"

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

// The 2019 legal tables as published, in cents (rates in hundredths of a
// percent). The top band sits in line 4 of the INSS and family-allowance
// tables (the INSS ceiling is the upper bound of line 4; a family-allowance
// table pays from lines 3 and 4); the lines above the used ones stay zero.
struct Band {
    qint64 from, to, rate, deduct;
};
constexpr qint64 kLargestAmount = 999999999999999;   // 9.999.999.999.999,99, the largest NUMERIC(15,2)

// INSS, employee rates from January 2019.
const Band kInss2019[4] = {
    {0, 0, 0, 0}, {0, 175181, 800, 0}, {175182, 291972, 900, 0}, {291973, 583945, 1100, 0}};
// Monthly withholding income tax, 2019.
const Band kIrrf2019[5] = {{0, 190398, 0, 0},
                           {190399, 282665, 750, 14280},
                           {282666, 375105, 1500, 35480},
                           {375106, 466468, 2250, 63613},
                           {466469, kLargestAmount, 2750, 86936}};
constexpr qint64 kIrrfDependente2019 = 18959;
// Family allowance per dependant, 2019 (the rate column holds the amount).
const Band kSalarioFamilia2019[4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 90777, 4654, 0}, {90778, 136443, 3280, 0}};

db::Value cents(qint64 c) { return db::Value{Decimal::fromCents(c)}; }

// INSERT INTO table (key, bands..., extras..., D_DATA) for row "0001" dated 01/01/2019.
SeedStatement legalTable(const char* table, const char* key, const Band* bands, int count, bool withDeduct,
                         const char* third, const std::vector<std::pair<const char*, db::Value>>& extras) {
    QStringList cols{QString::fromLatin1(key)};
    std::vector<db::Value> values;
    values.reserve(size_t(count) * 4 + extras.size() + 2);   // built in place, never moved
    values.emplace_back(std::in_place_type<QString>, QStringLiteral("0001"));
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i + 1);
        cols << QStringLiteral("N_INICIAL") + n << QStringLiteral("N_FINAL") + n << QString::fromLatin1(third) + n;
        values.emplace_back(std::in_place_type<Decimal>, Decimal::fromCents(bands[i].from));
        values.emplace_back(std::in_place_type<Decimal>, Decimal::fromCents(bands[i].to));
        values.emplace_back(std::in_place_type<Decimal>, Decimal::fromCents(bands[i].rate));
        if (withDeduct) {
            cols << QStringLiteral("N_ADEDUZIR") + n;
            values.emplace_back(std::in_place_type<Decimal>, Decimal::fromCents(bands[i].deduct));
        }
    }
    for (const auto& [col, v] : extras) {
        cols << QString::fromLatin1(col);
        values.push_back(v);
    }
    cols << QStringLiteral("D_DATA");
    values.emplace_back(std::in_place_type<QDate>, 2019, 1, 1);
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QString::fromLatin1(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            std::move(values)};
}

// The largest contribution, as the INSS form derives it: the ceiling / 100 x the
// top rate, to the cent half away from zero.
std::vector<SeedStatement> legalTableSeeds() {
    const Band& top = kInss2019[3];
    const Decimal ceiling = (Decimal::fromCents(top.to) * Decimal::fromCents(top.rate)).dividedBy(Decimal::fromInt(100), 2);
    const db::Value zero = cents(0);
    return {
        legalTable("INSS", "IDINSS", kInss2019, 4, false, "N_ALIQUOTA",
                   {{"N_INSS_TETO", db::Value{ceiling}}, {"N_INSS_PATRONAL", zero}, {"N_INSS_RAT", zero},
                    {"N_INSS_FAP", zero}}),
        legalTable("IRRF", "IDIRRF", kIrrf2019, 5, true, "N_ALIQUOTA",
                   {{"N_DEDUCAODEPENDENTE", cents(kIrrfDependente2019)}}),
        legalTable("SFAMILIA_INSS", "IDSFINSS", kSalarioFamilia2019, 4, false, "N_SF", {{"N_SALARIO_VIGENTE", zero}}),
    };
}

// The calculation sums every base from these links, so without them INSS,
// income tax and the family allowance come out 0. RPPS needs the
// organisation's own table (local law): until one is typed, 997, 994 and 897
// give 0. With the birth-month thirteenth (DecimoAniversario) the month's
// contributions leave 200 out, as 994 to 996 already take it.
std::vector<SeedStatement> linkSeeds(bool decimoAniversario) {
    const CalculationLinks links = calculationLinks(decimoAniversario);
    std::vector<SeedStatement> out;
    // Event by event, its bases then its deductions.
    auto descontos = [&](const QString& evento) {
        for (const auto& [e, desconto] : links.discount)
            if (e == evento)
                out.push_back({QStringLiteral("INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES (?, ?)"),
                               {e, desconto}});
    };
    for (size_t i = 0; i < links.base.size(); ++i) {
        const auto& [evento, base] = links.base[i];
        out.push_back({QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, ?)"), {evento, base}});
        if (i + 1 == links.base.size() || links.base[i + 1].first != evento) descontos(evento);
    }
    return out;
}

}  // namespace

CalculationLinks calculationLinks(bool decimoAniversario) {
    const std::vector<const char*> salario = {"100", "101", "102", "103"};
    const std::vector<const char*> adicionais = {"191", "192", "193", "194"};
    auto junta = [](std::vector<const char*> a, const std::vector<const char*>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto remuneracao = junta(salario, adicionais);
    auto mensal = remuneracao;
    if (!decimoAniversario) mensal.push_back("200");
    struct Ligacao {
        const char* evento;
        std::vector<const char*> base, desconto;
    };
    const std::vector<Ligacao> ligacoes = {
        {"191", {"100", "101"}, {}}, {"192", {"100", "101"}, {}}, {"193", {"100", "101"}, {}},
        {"194", {"100", "101"}, {}}, {"991", salario, {}},        {"200", remuneracao, {}},
        {"897", remuneracao, {}},    {"898", remuneracao, {}},    {"997", mensal, {"991"}},
        {"998", mensal, {"991"}},    {"999", mensal, {"991", "997", "998"}},
        {"994", {"200"}, {}},        {"995", {"200"}, {}},        {"996", {"200"}, {"994", "995"}},
    };
    CalculationLinks out;
    for (const Ligacao& l : ligacoes) {
        for (const char* b : l.base) out.base.emplace_back(QString::fromLatin1(l.evento), QString::fromLatin1(b));
        for (const char* d : l.desconto) out.discount.emplace_back(QString::fromLatin1(l.evento), QString::fromLatin1(d));
    }
    return out;
}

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

    for (SeedStatement& s : legalTableSeeds()) out.push_back(std::move(s));
    for (SeedStatement& s : linkSeeds(user.decimoAniversario)) out.push_back(std::move(s));

    const QString code = codes::zeroFill(user.code.trimmed(), acesso::kLarguraCodigo);
    // The confirmation column holds the same hash as the password.
    out.push_back({QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL)"
                                  " VALUES (?, ?, ?, ?, ?, ?)"),
                   {code, user.name, user.cpf.isEmpty() ? db::Value{} : db::Value{user.cpf}, user.passwordHash,
                    user.passwordHash, highestLevel()}});
    return out;
}

}  // namespace schema
