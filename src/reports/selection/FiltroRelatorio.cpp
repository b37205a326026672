#include "reports/selection/FiltroRelatorio.h"

namespace selecao {

namespace {

QString parte(const QString& rotulo, const Campo& c) {
    if (c.codigo.isEmpty()) return {};
    return rotulo + c.codigo + QStringLiteral(" - ") + c.nome;
}

}  // namespace

QHash<QString, QString> Parametros(const Filtros& f) {
    QHash<QString, QString> p{{QStringLiteral("MES"), f.MES}, {QStringLiteral("ANO"), f.ANO}};
    for (const auto& [nome, valor] : filtro::parametros(f)) p.insert(nome, valor);
    return p;
}

QString BlocoFiltro(Partida partida, const Apelidos& a) { return filtro::condicao(partida, a); }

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
    static_cast<filtro::Valores&>(f) =
        filtro::valores({c.servidor.codigo, c.situacao.codigo, c.cargo.codigo, c.centro.codigo, c.locacao.codigo,
                         c.pccs.codigo, c.vinculo.codigo, c.banco.codigo, c.grupo.codigo});
    f.MES = mes;
    f.ANO = ano;
    return f;
}

}  // namespace selecao
