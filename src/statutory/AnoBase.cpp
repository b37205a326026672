#include "statutory/AnoBase.h"

#include "platform/db/Database.h"

namespace anobase {

QString CondicaoDoAno(const QString& a) {
    // Only a period above "12" looks its SEFIP month up: the base year's own
    // rows are told apart by their year alone.
    return QStringLiteral("(%1.ANO = :ANO OR (%1.MES > '12' AND EXISTS (SELECT 1 FROM PARAMETROS PS WHERE PS.MES ="
                          " %1.MES AND PS.ANO = %1.ANO AND PS.ANO_SEFIP = :ANO AND PS.MES_SEFIP BETWEEN '01' AND '12')))")
        .arg(a);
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

}  // namespace anobase
