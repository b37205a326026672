#include "statutory/AnoBase.h"

#include "payroll/FolhasDeOutroModo.h"
#include "platform/db/Database.h"

namespace anobase {

QString CondicaoDoAno(const QString& a) {
    // Only a period above "12" looks its SEFIP month up: the base year's own
    // rows are told apart by their year alone.
    return QStringLiteral("(%1.ANO = :ANO OR (%1.MES > '12' AND EXISTS (SELECT 1 FROM PARAMETROS PS WHERE PS.MES ="
                          " %1.MES AND PS.ANO = %1.ANO AND PS.ANO_SEFIP = :ANO AND PS.MES_SEFIP BETWEEN '01' AND '12')))")
        .arg(a);
}

db::Consulta CondicaoDosAnos(const QString& a, int ano1, int ano2) {
    // A SEFIP month is read as the returns read it: a month 01 to 12 of a
    // year of four digits, which compare as text as they do as numbers.
    const QString sefip = QStringLiteral("EXISTS (SELECT 1 FROM PARAMETROS PS WHERE PS.MES = %1.MES AND PS.ANO = %1.ANO"
                                         " AND PS.MES_SEFIP BETWEEN '01' AND '12' AND PS.ANO_SEFIP SIMILAR TO"
                                         " '[0-9]{4}'%2)");
    auto texto = [](int ano) { return QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0')); };
    return {QStringLiteral("(((%1.MES <= '12' OR NOT %2) AND CAST(%1.ANO AS INTEGER) BETWEEN :ANO1 AND :ANO2) OR"
                           " (%1.MES > '12' AND %3))")
                .arg(a, sefip.arg(a, QString()),
                     sefip.arg(a, QStringLiteral(" AND PS.ANO_SEFIP BETWEEN :ANOSEFIP1 AND :ANOSEFIP2"))),
            {{QStringLiteral("ANO1"), qint64(ano1)},
             {QStringLiteral("ANO2"), qint64(ano2)},
             {QStringLiteral("ANOSEFIP1"), texto(ano1)},
             {QStringLiteral("ANOSEFIP2"), texto(ano2)}}};
}

db::Consulta ConsultaCompetencias(const QString& ano) {
    return {QStringLiteral("SELECT MES, ANO, MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES > '12' AND (ANO = :ANO"
                           " OR ANO_SEFIP = :ANO) ORDER BY ANO, MES"),
            {{QStringLiteral("ANO"), ano}}};
}

Competencias LeCompetencias(db::Transaction& t, const QString& ano) {
    const db::Consulta c = ConsultaCompetencias(ano);
    db::Statement s(t, c.sql);
    c.vincula(s);
    s.execute();
    Competencias m;
    while (s.next())
        m.emplace(std::pair{s.text(1), s.text(2)}, regras::Competencia(s.text(1), s.text(2), s.text(3), s.text(4)).sefip());
    return m;
}

std::optional<Declarado> MesDeclarado(const QString& mes, const QString& ano, const QString& anoBase,
                                      const Competencias& competencias) {
    if (!regras::PeriodoAcimaDoMensal(mes)) {
        if (ano != anoBase) return std::nullopt;
        return Declarado{mes, ano};
    }
    const auto it = competencias.find({mes, ano});
    const std::optional<regras::Competencia> sefip = it == competencias.end() ? std::nullopt : it->second;
    if (!sefip) {
        if (ano != anoBase) return std::nullopt;
        return Declarado{mes, ano};
    }
    if (sefip->numeroAno() != anoBase.toInt()) return std::nullopt;
    if (mes == QLatin1String("13")) return Declarado{mes, anoBase};
    return Declarado{QStringLiteral("%1").arg(sefip->numeroMes(), 2, 10, QLatin1Char('0')), anoBase};
}

QString AvisoDeOutroModo(db::Connection& conexao, int ano1, int ano2, bool mesComercial, const QString& mes) {
    auto texto = [](int ano) { return QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0')); };
    db::Transaction t(conexao, {.readOnly = true});
    std::map<QString, QStringList> meses = folha::AnoDeOutroModo(t, texto(ano1), mesComercial, texto(ano2));
    // ... and the payrolls of those years that hold someone "SUSTADO" until
    // they are run again, their thirteenth waiting for such a month.
    for (const folha::FolhaSustada& x : folha::FolhasSustadas(t, texto(ano1), texto(ano2))) {
        QStringList ids(x.pessoas.begin(), x.pessoas.end());
        ids.sort();
        meses[x.ano + x.mes] << ids;
    }
    t.commit();
    if (!mes.isEmpty()) std::erase_if(meses, [&](const auto& m) { return m.first.mid(4) != mes; });
    return meses.empty() ? QString() : folha::MensagemAnoDeOutroModo(meses);
}

}  // namespace anobase
