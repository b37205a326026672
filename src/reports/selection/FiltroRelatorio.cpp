/*
 * Carries the employee filter between its three shapes: the dialog's rows, the Filtros values and
 * the named parameters the reports bind. FiltrosDe turns rows into values, Parametros turns values
 * into names, and FiltrosDos reads the names back. The SQL condition and the rule for unset
 * filters are left to the filtro block, so both stay the same wherever that block is used.
 */
#include "reports/selection/FiltroRelatorio.h"

#include <stdexcept>

namespace selecao {

namespace {

QString parte(const QString& rotulo, const Campo& c) {
    // The code decides: a name left beside an empty code is not printed.
    if (c.codigo.isEmpty()) return {};
    return rotulo + c.codigo + QStringLiteral(" - ") + c.nome;
}

}  // namespace

QHash<QString, QString> Parametros(const Filtros& f) {
    QHash<QString, QString> p{{QStringLiteral("MES"), f.MES}, {QStringLiteral("ANO"), f.ANO}};
    for (const auto& [nome, valor] : filtro::parametros(f)) p.insert(nome, valor);
    return p;
}

Filtros FiltrosDos(const QHash<QString, QString>& p) {
    auto valor = [&p](const QString& nome) {
        const auto i = p.constFind(nome);
        // Throwing keeps a forgotten parameter apart from an empty value, which has a meaning of
        // its own for the situation.
        if (i == p.constEnd()) throw std::invalid_argument(("report parameter not set: " + nome).toStdString());
        return *i;
    };
    Filtros f(valor(QStringLiteral("MES")), valor(QStringLiteral("ANO")));
    // Assigning through the base reference replaces the nine values and leaves MES and ANO alone.
    // The list is positional, so it must follow the member order of filtro::Valores.
    filtro::Valores& v = f;
    v = {valor(QStringLiteral("PSERVIDOR")), valor(QStringLiteral("PSITUACAO")), valor(QStringLiteral("PCARGO")),
         valor(QStringLiteral("PCENTRO")),   valor(QStringLiteral("PLOCACAO")),  valor(QStringLiteral("PPCCS")),
         valor(QStringLiteral("PVINCULO")),  valor(QStringLiteral("PBANCO")),    valor(QStringLiteral("PGRUPOSERVIDORES"))};
    return f;
}

QString BlocoFiltro(Partida partida, const Apelidos& a) { return filtro::condicao(partida, a); }

QString TextoSelecao(const CamposFiltro& c) {
    QString t;
    t += parte(QStringLiteral(" Servidor : "), c.servidor);
    // The situation prints its code alone, without a name, so parte does not fit here.
    if (!c.situacao.codigo.isEmpty()) t += QStringLiteral(" Situação : ") + c.situacao.codigo;
    t += parte(QStringLiteral(" Cargo : "), c.cargo);
    t += parte(QStringLiteral(" Centro de Custo : "), c.centro);
    t += parte(QStringLiteral(" Locação : "), c.locacao);
    t += parte(QStringLiteral(" PCCS : "), c.pccs);
    t += parte(QStringLiteral(" Vínculo : "), c.vinculo);
    t += parte(QStringLiteral(" Banco : "), c.banco);
    t += parte(QStringLiteral(" Grupo Servidores : "), c.grupo);
    return t;
}

QString SufixoGrupo(const QString& chave, const QString& nome) {
    return QStringLiteral("  -  ") + chave + QStringLiteral(" - ") + nome;
}

Filtros FiltrosDe(const CamposFiltro& c, const QString& mes, const QString& ano) {
    // The base part is filled through the cast and the period afterwards; the codes are
    // positional, in the same order as in FiltrosDos.
    Filtros f;
    static_cast<filtro::Valores&>(f) =
        filtro::valores({c.servidor.codigo, c.situacao.codigo, c.cargo.codigo, c.centro.codigo, c.locacao.codigo,
                         c.pccs.codigo, c.vinculo.codigo, c.banco.codigo, c.grupo.codigo});
    f.MES = mes;
    f.ANO = ano;
    return f;
}

}  // namespace selecao
