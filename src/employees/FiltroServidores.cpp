/*
 * Turns the clerk's choices into a chain of SQL tests and a list of named values. condicoes()
 * builds the bare tests; condicao() wraps each one in its switch, while condicaoAtiva() keeps only
 * those whose value is not "0". The text and the binding must be paired: condicao() with
 * vincula(), condicaoAtiva() with vinculaAtivos(), using the same values and the same comGrupo in
 * both calls.
 */
#include "employees/FiltroServidores.h"

#include <QStringList>
#include <stdexcept>

#include "platform/db/Database.h"

namespace filtro {

namespace {

// The alias is the one caller-supplied piece that is joined into the SQL text, hence the narrow
// check: "M" passes; "m", "MS", "X" and an empty alias throw.
QString apelido(const QString& a) {
    if (a.size() == 1 && a[0] >= QLatin1Char('A') && a[0] <= QLatin1Char('Z') && a[0] != QLatin1Char('X')) return a;
    throw std::invalid_argument("filter block: table alias not allowed: " + a.toStdString());
}

// The condition under its switch: the parameter at '0' lets every row pass.
QString interruptor(const QString& parametro, const QString& teste) {
    return QStringLiteral("( CAST(:%1 AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR %2 )").arg(parametro, teste);
}

// Both sides are compared as text, so "01" and "1" are different codes.
QString igual(const QString& coluna, const QString& valor) {
    return QStringLiteral("CAST(%1 AS VARCHAR(100)) = %2").arg(coluna, valor);
}

QString texto(const QString& parametro) { return QStringLiteral("CAST(:%1 AS VARCHAR(100))").arg(parametro); }

}  // namespace

// Blanks only decide whether there is a code; they are not removed from one, so " 12" is passed on
// with its space. A typed "0" also switches the condition off.
QString valorCodigo(const QString& codigo) {
    return codigo.trimmed().isEmpty() ? QStringLiteral("0") : codigo;
}

QString valorSituacao(const QString& situacao) {
    if (situacao.trimmed().isEmpty()) return {};
    return situacao == QLatin1String("TODOS") ? QStringLiteral("0") : situacao;
}

// Filled by position, in the order in which Valores declares its fields.
Valores valores(const Escolha& e) {
    return {valorCodigo(e.servidor), valorSituacao(e.situacao), valorCodigo(e.cargo),
            valorCodigo(e.centro),   valorCodigo(e.locacao),    valorCodigo(e.pccs),
            valorCodigo(e.vinculo),  valorCodigo(e.banco),      valorCodigo(e.grupo)};
}

namespace {

// Each condition's test under the parameter that switches it, in the fixed order.
std::vector<std::pair<QString, QString>> condicoes(Partida partida, const Apelidos& a, bool comGrupo) {
    // These two aliases are checked and used whatever the starting table, so the query must have
    // both tables; the financeiro alias is looked at only for Partida::Financeiro.
    const QString m = apelido(a.mensal);
    const QString s = apelido(a.servidores);
    const QString chave = partida == Partida::Financeiro ? apelido(a.financeiro) : partida == Partida::Mensal ? m : s;
    const QString id = chave + QStringLiteral(".IDSERVIDOR");
    auto c = [](const char* p, const QString& coluna) {
        const QString parametro = QString::fromLatin1(p);
        return std::pair{parametro, igual(coluna, texto(parametro))};
    };
    // The order must stay the same as in parametros(), because condicaoAtiva() matches the two
    // lists by index. A condition added to one has to be added at the same place in the other.
    std::vector<std::pair<QString, QString>> partes{
        c("PSERVIDOR", id),
        // An empty situation selects nobody, also a period row whose situation
        // was left empty: the empty value is compared as NULL. The value itself
        // stays the empty text, which the reports echo and the audit procedures take.
        {QStringLiteral("PSITUACAO"),
         igual(m + QStringLiteral(".SITUACAO"), QStringLiteral("NULLIF(%1, '')").arg(texto(QStringLiteral("PSITUACAO"))))},
        c("PCARGO", m + QStringLiteral(".IDCARGO")),
        c("PCENTRO", m + QStringLiteral(".IDCENTRO")),
        c("PLOCACAO", m + QStringLiteral(".IDLOCACAO")),
        c("PPCCS", m + QStringLiteral(".IDPCCS")),
        c("PVINCULO", s + QStringLiteral(".IDVINCULO")),
        c("PBANCO", s + QStringLiteral(".IDBANCO")),
    };
    // Membership is tested with a subquery instead of a join, so it cannot multiply the query's
    // rows.
    if (comGrupo)
        partes.emplace_back(QStringLiteral("PGRUPOSERVIDORES"),
                            QStringLiteral("%1 IN (SELECT X.IDSERVIDOR FROM GRUPOSSERVIDORES X WHERE X.IDGRUPO = "
                                           "CAST(:PGRUPOSERVIDORES AS VARCHAR(100)))")
                                .arg(id));
    return partes;
}

}  // namespace

QString condicao(Partida partida, const Apelidos& a, bool comGrupo) {
    QStringList partes;
    for (const auto& [parametro, teste] : condicoes(partida, a, comGrupo)) partes << interruptor(parametro, teste);
    return partes.join(QStringLiteral(" AND "));
}

QString condicaoAtiva(Partida partida, const Apelidos& a, const Valores& v, bool comGrupo) {
    const std::vector<std::pair<QString, QString>> ligados = parametros(v, comGrupo);
    const std::vector<std::pair<QString, QString>> todas = condicoes(partida, a, comGrupo);
    // A condition that is on needs no switch: its test alone, so the rows pay
    // for no OR and the optimiser sees a plain comparison.
    QStringList partes;
    // With job "12" chosen, every other value at "0" and M as the period alias, all that remains
    // is ( CAST(M.IDCARGO AS VARCHAR(100)) = CAST(:PCARGO AS VARCHAR(100)) ).
    for (size_t i = 0; i < todas.size(); ++i)
        if (ligados[i].second != QLatin1String("0")) partes << QStringLiteral("( %1 )").arg(todas[i].second);
    // The neutral test keeps the text valid behind the caller's AND when nothing is left.
    return partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" AND "));
}

void vinculaAtivos(db::Statement& s, const Valores& v, bool comGrupo) {
    // The same "0" test as in condicaoAtiva(), so just the parameters named in its text are bound.
    // An empty situation is among them.
    for (const auto& [nome, valor] : parametros(v, comGrupo))
        if (valor != QLatin1String("0")) s.bind(nome, valor);
}

std::vector<std::pair<QString, QString>> parametros(const Valores& v, bool comGrupo) {
    std::vector<std::pair<QString, QString>> p{
        {QStringLiteral("PSERVIDOR"), v.PSERVIDOR}, {QStringLiteral("PSITUACAO"), v.PSITUACAO},
        {QStringLiteral("PCARGO"), v.PCARGO},       {QStringLiteral("PCENTRO"), v.PCENTRO},
        {QStringLiteral("PLOCACAO"), v.PLOCACAO},   {QStringLiteral("PPCCS"), v.PPCCS},
        {QStringLiteral("PVINCULO"), v.PVINCULO},   {QStringLiteral("PBANCO"), v.PBANCO},
    };
    // Last, as in condicoes(), so leaving it out does not shift the other indexes.
    if (comGrupo) p.emplace_back(QStringLiteral("PGRUPOSERVIDORES"), v.PGRUPOSERVIDORES);
    return p;
}

void vincula(db::Statement& s, const Valores& v, bool comGrupo) {
    for (const auto& [nome, valor] : parametros(v, comGrupo)) s.bind(nome, valor);
}

// Pairs the switched text with the full list: values at "0" must be bound too, since the text
// names every parameter.
Bloco bloco(const Escolha& e, Partida partida, const Apelidos& apelidos, bool comGrupo) {
    return {condicao(partida, apelidos, comGrupo), parametros(valores(e), comGrupo)};
}

}  // namespace filtro
