#include "reports/selection/FiltroRelatorio.h"

#include <stdexcept>

namespace selecao {

namespace {

QString apelido(const QString& a) {
    if (a.size() == 1 && a[0] >= QLatin1Char('A') && a[0] <= QLatin1Char('Z') && a[0] != QLatin1Char('X')) return a;
    throw std::invalid_argument("filter block: table alias not allowed: " + a.toStdString());
}

QString condicao(const QString& parametro, const QString& coluna) {
    return QStringLiteral("(CAST(:%1 AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR CAST(%2 AS VARCHAR(100)) = "
                          "CAST(:%1 AS VARCHAR(100)))")
        .arg(parametro, coluna);
}

QString parte(const QString& rotulo, const Campo& c) {
    if (c.codigo.isEmpty()) return {};
    return rotulo + c.codigo + QStringLiteral(" - ") + c.nome;
}

QString valor(const QString& codigo) { return codigo.isEmpty() ? QStringLiteral("0") : codigo; }

}  // namespace

QHash<QString, QString> Parametros(const Filtros& f) {
    return {{QStringLiteral("MES"), f.MES},
            {QStringLiteral("ANO"), f.ANO},
            {QStringLiteral("PSERVIDOR"), f.PSERVIDOR},
            {QStringLiteral("PSITUACAO"), f.PSITUACAO},
            {QStringLiteral("PCARGO"), f.PCARGO},
            {QStringLiteral("PCENTRO"), f.PCENTRO},
            {QStringLiteral("PLOCACAO"), f.PLOCACAO},
            {QStringLiteral("PPCCS"), f.PPCCS},
            {QStringLiteral("PVINCULO"), f.PVINCULO},
            {QStringLiteral("PBANCO"), f.PBANCO},
            {QStringLiteral("PGRUPOSERVIDORES"), f.PGRUPOSERVIDORES}};
}

QString BlocoFiltro(Partida partida, const Apelidos& a) {
    const QString m = apelido(a.mensal);
    const QString s = apelido(a.servidores);
    const QString chave = partida == Partida::Financeiro ? apelido(a.financeiro) : partida == Partida::Mensal ? m : s;
    const QString id = chave + QStringLiteral(".IDSERVIDOR");
    const QStringList partes = {
        condicao(QStringLiteral("PSERVIDOR"), id),
        condicao(QStringLiteral("PSITUACAO"), m + QStringLiteral(".SITUACAO")),
        condicao(QStringLiteral("PCARGO"), m + QStringLiteral(".IDCARGO")),
        condicao(QStringLiteral("PCENTRO"), m + QStringLiteral(".IDCENTRO")),
        condicao(QStringLiteral("PLOCACAO"), m + QStringLiteral(".IDLOCACAO")),
        condicao(QStringLiteral("PPCCS"), m + QStringLiteral(".IDPCCS")),
        condicao(QStringLiteral("PVINCULO"), s + QStringLiteral(".IDVINCULO")),
        condicao(QStringLiteral("PBANCO"), s + QStringLiteral(".IDBANCO")),
        QStringLiteral("(CAST(:PGRUPOSERVIDORES AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR %1 IN (SELECT "
                       "X.IDSERVIDOR FROM GRUPOSSERVIDORES X WHERE X.IDGRUPO = CAST(:PGRUPOSERVIDORES AS VARCHAR(100))))")
            .arg(id),
    };
    return partes.join(QStringLiteral(" AND "));
}

QString TextoSelecao(const CamposFiltro& c) {
    QString t;
    t += parte(QStringLiteral(" Servidor : "), c.servidor);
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
    Filtros f;
    f.MES = mes;
    f.ANO = ano;
    f.PSERVIDOR = valor(c.servidor.codigo);
    f.PSITUACAO = c.situacao.codigo == QLatin1String("TODOS") ? QStringLiteral("0") : c.situacao.codigo;
    f.PCARGO = valor(c.cargo.codigo);
    f.PCENTRO = valor(c.centro.codigo);
    f.PLOCACAO = valor(c.locacao.codigo);
    f.PPCCS = valor(c.pccs.codigo);
    f.PVINCULO = valor(c.vinculo.codigo);
    f.PBANCO = valor(c.banco.codigo);
    f.PGRUPOSERVIDORES = valor(c.grupo.codigo);
    return f;
}

}  // namespace selecao
