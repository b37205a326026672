#include "rules/Periodos.h"

#include "platform/db/Database.h"

namespace regras {

bool PeriodoAberto(db::Connection& conexao, const QString& mes, const QString& ano) {
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT A.SITUACAO FROM PARAMETROS A WHERE A.MES = ? AND A.ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    const bool aberto = s.next() && s.text(1) == QStringView(kSituacaoAberta);
    t.commit();
    return aberto;
}

namespace {
QString preenche(const QString& texto, int largura) {
    QString t = texto.trimmed();
    while (t.size() < largura) t.prepend(QLatin1Char('0'));
    return t;
}
}  // namespace

bool CodigoPeriodoInformado(const QString& codigo) {
    for (QChar c : codigo.trimmed())
        if (c != QLatin1Char('0')) return true;
    return false;
}

bool PeriodoAcimaDoMensal(const QString& mes) {
    if (mes.trimmed().isEmpty()) return false;
    return preenche(mes, 2).compare(QStringLiteral("12")) > 0;
}

bool CompetenciaSefipInformada(const QString& mesSefip, const QString& anoSefip) {
    return CodigoPeriodoInformado(mesSefip) && CodigoPeriodoInformado(anoSefip);
}

QDate UltimoDiaDoMes(const QString& mes, const QString& ano) {
    bool okMes = false, okAno = false;
    const int m = mes.trimmed().toInt(&okMes);
    const int a = ano.trimmed().toInt(&okAno);
    if (!okMes || !okAno || m < 1 || m > 12 || a < 1) return {};
    const QDate primeiro(a, m, 1);
    return QDate(a, m, primeiro.daysInMonth());
}

std::optional<QDate> DataDoLancamento(db::Connection& conexao, const QString& mes, const QString& ano) {
    if (!PeriodoAcimaDoMensal(mes)) {
        const QDate d = UltimoDiaDoMes(mes, ano);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT A.MES_SEFIP, A.ANO_SEFIP FROM PARAMETROS A WHERE A.MES = ? AND A.ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    QString mesSefip, anoSefip;
    if (s.next()) {
        mesSefip = s.text(1);
        anoSefip = s.text(2);
    }
    t.commit();
    if (!CompetenciaSefipInformada(mesSefip, anoSefip)) return std::nullopt;
    const QDate d = UltimoDiaDoMes(mesSefip, anoSefip);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString MensagemCompetenciaSefip() {
    return QStringLiteral("Atenção, informe mês e ano SEFIP para a folha 13 em diante!");
}

QString MensagemCompetenciaSefip(const QString& mes, const QString& ano) {
    return MensagemCompetenciaSefip() + QStringLiteral(" (folha ") + mes + QLatin1Char('/') + ano + QLatin1Char(')');
}

std::optional<CompetenciaSefip> LeCompetenciaSefip(db::Connection& conexao, const QString& mes, const QString& ano) {
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT A.MES_SEFIP, A.ANO_SEFIP FROM PARAMETROS A WHERE A.MES = ? AND A.ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    CompetenciaSefip c;
    const bool achou = s.next();
    if (achou) {
        c.mes = s.text(1);
        c.ano = s.text(2);
    }
    t.commit();
    if (!achou || !CompetenciaSefipInformada(c.mes, c.ano)) return std::nullopt;
    c.data = UltimoDiaDoMes(c.mes, c.ano);
    if (!c.data.isValid()) return std::nullopt;
    return c;
}

}  // namespace regras
