// The writing of a plan (PlanoDaReposicao.h) into its month, and into the
// months generated from it that never saw what it brings.
#include <QStringList>
#include <tuple>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/PlanoDaReposicao.h"
#include "payroll/RegistroDeixados.h"
#include "rules/Periodos.h"

namespace folha::reposicao {

// His rows of the month, as the plan changes them.
void gravaLinhas(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, const Plano& pl) {
    const Colunas& c = colunas();
    QStringList marcas;
    for (qsizetype i = 0; i < c.nomes.size(); ++i) marcas << QStringLiteral("?");
    for (const Plano::Mudanca& m : pl.mudancas) {
        if (m.tipo == Plano::Mudanca::Substitui || m.tipo == Plano::Mudanca::Apaga) {
            db::Statement s(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
                                              " AND IDEVENTO = ?"));
            s.bind(1, id);
            s.bind(2, mes);
            s.bind(3, ano);
            s.bind(4, m.evento);
            s.execute();
        }
        if (m.tipo == Plano::Mudanca::Inclui || m.tipo == Plano::Mudanca::Substitui) {
            db::Statement s(t, QStringLiteral("INSERT INTO FINANCEIRO (%1) VALUES (%2)")
                                   .arg(c.nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
            for (int i = 0; i < int(m.linha.v.size()); ++i) s.bind(i + 1, m.linha.v[size_t(i)]);
            s.execute();
        } else if (m.tipo == Plano::Mudanca::Prazo) {
            db::Statement s(t, QStringLiteral("UPDATE FINANCEIRO SET I_PRAZO = ? WHERE IDSERVIDOR = ? AND MES = ?"
                                              " AND ANO = ? AND IDEVENTO = ?"));
            s.bind(1, m.linha.prazo);
            s.bind(2, id);
            s.bind(3, mes);
            s.bind(4, ano);
            s.bind(5, m.evento);
            s.execute();
        }
    }
}

// His records of the month, as the plan leaves them.
void gravaRegistros(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, const Plano& pl) {
    db::Statement apaga(t, QStringLiteral("DELETE FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
                                          " AND IDEVENTO = ?"));
    for (const QString& e : pl.registrosApagados) {
        if (pl.registrosGravados.count(e)) continue;
        apaga.bind(1, id);
        apaga.bind(2, mes);
        apaga.bind(3, ano);
        apaga.bind(4, e);
        apaga.execute();
    }
    RegistroDeixados registro(t, mes, ano, pl.mesOrigem, pl.anoOrigem);
    for (const auto& [e, p] : pl.registrosGravados) {
        if (p)
            registro.parcela(id, e, *p);
        else
            registro.quitada(id, e);
    }
}

// An instalment that comes back here came to none of the months
// generated from this one, which hold no record of it: recorded there
// as not carried, each follows it from here at its own next run, as its
// generation would have. A month that lost its record of an instalment
// (the clerk changed or deleted its row there) keeps it as he left it,
// and so does one holding the event anyway; a closed one keeps its
// records as they are. Whether it recorded any.
bool registraAdiante(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, const Plano& pl) {
    QStringList incluidos;
    for (const Plano::Mudanca& m : pl.mudancas)
        if (m.tipo == Plano::Mudanca::Inclui && EmParcelas(m.linha.prazo, m.linha.prazoT)) incluidos << m.evento;
    if (incluidos.isEmpty()) return false;
    std::vector<std::tuple<QString, QString, QString>> adiante;  // month, year, event
    db::Statement s(t, QStringLiteral(
        "SELECT P.MES, P.ANO FROM PARAMETROS P JOIN MENSAL M ON M.MES = P.MES AND M.ANO = P.ANO"
        " AND M.IDSERVIDOR = :ID WHERE P.MES_INFORMACAO = :MES AND P.ANO_INFORMACAO = :ANO"
        " AND P.MES BETWEEN '01' AND '12' AND P.SITUACAO = :ABERTA"
        " AND NOT EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.IDSERVIDOR = :ID"
        " AND F.MES = P.MES AND F.ANO = P.ANO AND F.IDEVENTO = :EVENTO)"
        " AND NOT EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = :ID AND D.MES = P.MES"
        " AND D.ANO = P.ANO AND (D.IDEVENTO = :EVENTO OR D.IDEVENTO = ''))"));
    for (const QString& e : incluidos) {
        s.bind(QStringLiteral("ID"), id);
        s.bind(QStringLiteral("EVENTO"), e);
        s.bind(QStringLiteral("MES"), mes);
        s.bind(QStringLiteral("ANO"), ano);
        s.bind(QStringLiteral("ABERTA"), QStringView(regras::kSituacaoAberta).toString());
        s.execute();
        while (s.next()) adiante.emplace_back(s.text(1), s.text(2), e);
    }
    for (const auto& [m, a, e] : adiante) RegistroDeixados(t, m, a, mes, ano).quitada(id, e);
    return !adiante.empty();
}

bool grava(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, const Plano& pl,
           bool linhas) {
    if (linhas) gravaLinhas(t, id, mes, ano, pl);
    gravaRegistros(t, id, mes, ano, pl);
    return registraAdiante(t, id, mes, ano, pl);
}

}  // namespace folha::reposicao
