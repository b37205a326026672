#include "payroll/MesSeguinte.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "payroll/AnoDoDecimo.h"
#include "payroll/Calculo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/MesDeOrigem.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/PlanoDaReposicao.h"
#include "payroll/VinculosDaPessoa.h"
#include "platform/text/NumberFormat.h"
#include "rules/Periodos.h"

namespace folha {

SeguinteSemRegistro LeSeguinteSemRegistro(db::Transaction& t, const QString& mes, const QString& ano,
                                          const VinculosDaPessoa* pessoa) {
    SeguinteSemRegistro r;
    const QDate inicio = reposicao::inicio(mes, ano);
    if (!inicio.isValid()) return r;
    const QDate seguinte = inicio.addMonths(1);
    r.mes = QStringLiteral("%1").arg(seguinte.month(), 2, 10, QLatin1Char('0'));
    r.ano = QString::number(seguinte.year());
    db::Statement s(t, QStringLiteral(
        "SELECT M.IDSERVIDOR FROM MENSAL M WHERE M.MES = :MES AND M.ANO = :ANO AND NOT EXISTS (SELECT 1 FROM"
        " LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR IN (M.IDSERVIDOR, '') AND D.MES = M.MES AND D.ANO = M.ANO)") +
        FiltroDaPessoa(pessoa, "M.IDSERVIDOR"));
    s.bind(QStringLiteral("MES"), r.mes);
    s.bind(QStringLiteral("ANO"), r.ano);
    VinculaPessoa(s, pessoa);
    s.execute();
    while (s.next()) r.servidores.insert(s.text(1));
    r.fechada = !r.servidores.isEmpty() && !reposicao::aberta(t, r.mes, r.ano);
    return r;
}

QString TambemNoSeguinte(db::Transaction& t, const QString& id, const SeguinteSemRegistro& seguinte,
                         const std::vector<Lancamento>& lancamentos) {
    if (!seguinte.servidores.contains(id)) return {};
    auto parcela = [](const Lancamento& l) {
        const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
        return !l.automaticaS() && !l.valor.isZero() && EmParcelas(prazo, prazoT);
    };
    if (std::none_of(lancamentos.begin(), lancamentos.end(), parcela)) return {};
    db::Statement s(t, QStringLiteral("SELECT IDEVENTO, I_PRAZO, I_PRAZOT, N_VALOR, TIPO FROM FINANCEIRO"
                                      " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    s.bind(1, id);
    s.bind(2, seguinte.mes);
    s.bind(3, seguinte.ano);
    s.execute();
    QStringList itens;
    std::vector<std::tuple<QString, qint64, qint64, Decimal, QString>> ali;
    while (s.next()) ali.emplace_back(s.text(1).trimmed(), s.integer(2), s.integer(3), s.decimal(4), s.text(5));
    for (const Lancamento& l : lancamentos) {
        if (!parcela(l)) continue;
        const auto igual = std::find_if(ali.begin(), ali.end(), [&](const auto& x) {
            return std::get<0>(x) == l.idevento.trimmed() && std::get<1>(x) == l.prazo.value_or(0) &&
                   std::get<2>(x) == l.prazoT.value_or(0) && std::get<3>(x) == l.valor && std::get<4>(x) == l.tipo;
        });
        if (igual != ali.end()) itens << reposicao::item(l.idevento.trimmed(), l.prazo.value_or(0), l.prazoT.value_or(0));
    }
    if (itens.isEmpty()) return {};
    return QStringLiteral("%1/%2 (%3)").arg(seguinte.mes, seguinte.ano, itens.join(QStringLiteral("; ")));
}

// ---------------------------------------------------------------- what a month not worked leaves

namespace reposicao {

// The next month as it will hold his rows: generated from this one
// still, or, generated, once its run has brought back what it will.
struct Seguinte {
    bool gera = false;     // not generated yet: its generation carries them at the same instalment
    bool aguarda = false;  // its source month has still to bring his rows back: settled at its run
    Linhas linhas;
    std::map<QString, std::optional<qint64>> registros;   // by event, once its run has brought them back
    bool semRegistros = false;  // generated before the records: what it holds is told by its amount and terms
};

Seguinte leSeguinte(db::Transaction& t, const QString& id, const QString& mesS, const QString& anoS,
                    const QStringList& eventosSistema, const std::pair<QString, QString>& alemDe = {}) {
    Seguinte seguinte;
    if (mesS.isEmpty()) return seguinte;
    // His period row there, and whether the month is generated at all.
    db::Statement s(t, QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM MENSAL WHERE IDSERVIDOR = :ID AND MES = :MES AND ANO = :ANO),"
        " (SELECT COUNT(*) FROM (SELECT FIRST 1 1 AS UM FROM MENSAL WHERE MES = :MES AND ANO = :ANO) X)"
        " FROM RDB$DATABASE"));
    s.bind(QStringLiteral("ID"), id);
    s.bind(QStringLiteral("MES"), mesS);
    s.bind(QStringLiteral("ANO"), anoS);
    s.execute();
    s.next();
    if (s.integer(2) == 0) {
        seguinte.gera = !demitidoAntes(t, id, mesS, anoS);
    } else if (s.integer(1) > 0) {
        const Plano pl = planeja(t, id, mesS, anoS, eventosSistema, alemDe);
        seguinte.aguarda = pl.aguarda;
        seguinte.linhas = pl.linhas;
        for (const auto& [e, linha] : pl.linhas) seguinte.registros[e] = pl.prazoRegistrado(e);
        seguinte.semRegistros = pl.semRegistros && !geradaComRegistro(t, mesS, anoS);
    }
    return seguinte;
}

// One employee's month of `p`, and the next month `mesS`/`anoS`, which
// charges what it leaves.
struct NaoTrabalhado {
    db::Transaction& t;
    QString id;
    const Periodo& p;
    QString mesS, anoS;
    const QStringList& eventosSistema;
    db::Statement& cobradas;  // the closed months between that charged a posting (passos)
    std::optional<Seguinte> seguinte;  // read at the first instalment that asks
    std::optional<bool> decimoAberto;  // the thirteenth's payroll of the year is open or yet to come

    // A thirteenth typed into a month not worked, an advance of it, is paid
    // whole by the year's thirteenth's payroll while that payroll is open or
    // yet to come: nothing of the year's advance is there to take back.
    bool decimoNaFolhaDoDecimo(const QString& evento) {
        if (evento != kDecimo || p.acimaDoMensal()) return false;
        if (!decimoAberto) {
            db::Statement s(t, QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE") +
                                   anodecimo::FolhaDoDecimoDoAno(QStringLiteral("PARAMETROS")));
            anodecimo::VinculaAno(s, p);
            s.execute();
            decimoAberto = !s.next() || s.text(1) == QStringView(regras::kSituacaoAberta);
            while (s.next()) {}
        }
        return *decimoAberto;
    }
    // ... and one closed took it back: what the year then owes him is what
    // that payroll, reckoned again, would pay more, which the run names with
    // it (avaliaDecimoFechado), not the advance typed.
    bool decimoNaFolhaFechada(const QString& evento) {
        return evento == kDecimo && !p.acimaDoMensal() && !decimoNaFolhaDoDecimo(evento);
    }
    // Unpaid here, for a complementary payroll to pay if due; or, a thirteenth, named as the thirteenth's payroll's.
    void naoPago(DestinoDosNaoPagos& d, const QString& evento, const QString& pago) {
        if (decimoNaFolhaFechada(evento)) return;
        (decimoNaFolhaDoDecimo(evento) ? d.decimos : d.naoPagos) << pago;
    }

    const Seguinte& le() {
        if (!seguinte) seguinte = leSeguinte(t, id, mesS, anoS, eventosSistema);
        return *seguinte;
    }
};

// How many of the closed months between charged the posting, each one step.
qint64 passos(NaoTrabalhado& n, const Lancamento& l) {
    if (n.mesS.isEmpty()) return 0;
    db::Statement& cobradas = n.cobradas;
    cobradas.bind(QStringLiteral("EVENTO"), l.idevento.trimmed());
    cobradas.bind(QStringLiteral("ID"), n.id);
    cobradas.bind(QStringLiteral("PRAZOT"), l.prazoT.value_or(0));
    cobradas.bind(QStringLiteral("DEPOIS"), n.p.competencia.anoMes());
    cobradas.bind(QStringLiteral("ANTES"), n.anoS + n.mesS);
    cobradas.bind(QStringLiteral("VALOR"), l.valor);
    cobradas.execute();
    const qint64 k = cobradas.next() ? cobradas.integer(1) : 0;
    while (cobradas.next()) {}
    return k;
}

// The next month holds this posting, as its generation carried
// it or its run brings it back, at the instalment its record
// says (`prazo`): not another of the same event the clerk typed there.
bool seguinteTem(const Seguinte& x, const Lancamento& l, const QString& evento, qint64 prazo, qint64 prazoT) {
    const auto i = x.linhas.find(evento);
    const auto r = x.registros.find(evento);
    // A posting of one month there at another amount is the
    // clerk's own, typed in its place: this one is still unpaid.
    const bool mesmoValor = i != x.linhas.end() && db::toDecimal(i->second.v[size_t(colunas().valor)]) == l.valor;
    return i != x.linhas.end() && i->second.prazo == prazo && i->second.prazoT == prazoT &&
           (x.semRegistros ? mesmoValor
                           : r != x.registros.end() && r->second == prazo && (prazoT > 1 || mesmoValor));
}

// Where one row the month left unpaid goes, named into `d`.
void destina(NaoTrabalhado& n, const Lancamento& l, DestinoDosNaoPagos& d) {
    const QString evento = l.idevento.trimmed();
    const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
    const QString pago = evento + QLatin1Char(' ') + numfmt::formatMask(l.valor, u"###,###,###,##0.00");
    if (!EmParcelas(prazo, prazoT)) {
        n.naoPago(d, evento, pago);
        return;
    }
    const qint64 k = passos(n, l);
    // Charged up to its last by the closed months after this one, as they paid him: nothing is left of it.
    if (k > 0 && prazo <= prazoT && prazo + k > prazoT) return;
    const Seguinte& x = n.le();
    bool segue = x.gera || x.aguarda || seguinteTem(x, l, evento, prazo + k, prazoT);
    // A posting of one month that the next month holds is that
    // month's to pay or to name; an instalment is the next month's
    // only when it charges it, and it charges nothing of someone
    // dismissed before it began.
    const bool umMes = prazoT <= 1;
    if (segue && !umMes && !x.gera && demitidoAntes(n.t, n.id, n.mesS, n.anoS)) segue = false;
    const QString parcela = QStringLiteral("%1 %2/%3").arg(evento).arg(prazo).arg(prazoT);
    if (segue) {
        d.levados << parcela;
    } else if (umMes && l.tipo.trimmed() == QLatin1String("D")) {
        // A deduction is never pay: left out and named, as one the net cannot bear.
        Lancamento x = l;
        x.naoCobrado = l.valor;
        x.valor = Decimal::fromCents(0);
        x.avisado = true;
        d.descontos.push_back(std::move(x));
    } else if (umMes && n.decimoNaFolhaDoDecimo(evento)) {
        d.decimos << pago;
    } else if (umMes && n.decimoNaFolhaFechada(evento)) {
        // Named by the closed thirteenth's payroll, reckoned again.
    } else if (umMes) {
        d.naoPagos << pago;
        const auto i = x.linhas.find(evento);
        if (!x.gera && !x.aguarda && i != x.linhas.end() && i->second.prazo == prazo + k &&
            i->second.prazoT == prazoT) {
            const Decimal ali = db::toDecimal(i->second.v[size_t(colunas().valor)]);
            if (ali != l.valor)
                d.outroValor << evento + QLatin1Char(' ') + numfmt::formatMask(ali, u"###,###,###,##0.00");
        }
    } else {
        d.naoCobrados << parcela;
    }
}

// The month after `mes`/`ano`: "MM", "AAAA".
std::pair<QString, QString> mesDepois(const QString& mes, const QString& ano) {
    const QDate d = inicio(mes, ano).addMonths(1);
    return {QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')), QString::number(d.year())};
}

}  // namespace reposicao

QString MesQueCobraNaMesmaParcela(db::Transaction& t, const QString& id, const Periodo& p, const Lancamento& l,
                                  const QStringList& eventosSistema) {
    using namespace reposicao;
    const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
    if (!p.complementar() || l.tipo == QLatin1String("C") || !EmParcelas(prazo, prazoT)) return {};
    const QString evento = l.idevento.trimmed();
    Lancamento lancado = l;
    lancado.valor = ValorLancado(l.valor, l.naoCobrado, false);
    QString mes = p.competencia.mesSefip(), ano = p.competencia.anoSefip();
    if (!inicio(mes, ano).isValid()) return {};
    {
        // The month holds this very posting at this instalment, and did not
        // charge it: not worked, or its net not bearing it.
        db::Statement s(t, QStringLiteral(
            "SELECT M.SITUACAO, F.N_VALOR, F.N_NAOCOBRADO FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
            " AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.MES = ? AND F.ANO = ? AND F.IDEVENTO = ?"
            " AND F.TIPO = ? AND F.I_PRAZO = ? AND F.I_PRAZOT = ?"));
        s.bind(1, id);
        s.bind(2, mes);
        s.bind(3, ano);
        s.bind(4, evento);
        s.bind(5, l.tipo);
        s.bind(6, prazo);
        s.bind(7, prazoT);
        s.execute();
        if (!s.next()) return {};
        const Decimal valor = s.isNull(2) ? Decimal::fromCents(0) : s.decimal(2);
        const Decimal naoCobrado = s.isNull(3) ? Decimal::fromCents(0) : s.decimal(3);
        if (ValorLancado(valor, naoCobrado, false) != lancado.valor ||
            (s.text(1) == kAtivo && !NaoCobrada(valor, naoCobrado)))
            return {};
        while (s.next()) {}
    }
    // Left out here, the posting goes on as the month left it: the months
    // after it carry it at the same instalment until one that pays him
    // charges it, as each would hold it without this payroll's charge (a
    // month generated while this payroll charged it holds it one step on).
    // A closed one keeps what it holds: one that paid him this row charged
    // it, whatever instalment it stands at, and the month after it carries
    // on from there; the first open one, or the next one still to be
    // generated, charges it as its run or its generation will.
    db::Statement cobrou(t, QStringLiteral(
        "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
        " AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.MES = ? AND F.ANO = ? AND F.IDEVENTO = ?"
        " AND M.SITUACAO = 'ATIVO' AND F.N_VALOR > 0"));
    const std::pair<QString, QString> estaFolha{p.competencia.mes(), p.competencia.ano()};
    // Each step goes to a later month; the bound only guards the years a payroll can reach.
    for (int voltas = 0; voltas < 1200; ++voltas) {
        const bool doMesSefip = voltas == 0;
        std::tie(mes, ano) = mesDepois(mes, ano);
        const QString nome = mes + QLatin1Char('/') + ano;
        const Seguinte x = leSeguinte(t, id, mes, ano, eventosSistema, estaFolha);
        // Not generated yet: its generation carries it at the same
        // instalment, unless another complementary payroll of the month charges it.
        if (x.gera) {
            const bool outraCobra =
                doMesSefip && cobrados(t, p.competencia.mesSefip(), p.competencia.anoSefip(), id, estaFolha)
                                  .contains(id + QLatin1Char('|') + evento);
            return outraCobra ? QString() : nome;
        }
        if (!(x.aguarda || seguinteTem(x, lancado, evento, prazo, prazoT)) || demitidoAntes(t, id, mes, ano))
            return {};
        const PeriodoTravado periodo = LePeriodo(t, mes, ano);
        if (!periodo.existe || periodo.situacao == QStringView(regras::kSituacaoAberta)) return nome;
        cobrou.bind(1, id);
        cobrou.bind(2, mes);
        cobrou.bind(3, ano);
        cobrou.bind(4, evento);
        cobrou.execute();
        const bool pagou = cobrou.next();
        while (cobrou.next()) {}
        if (pagou) return nome;
    }
    return {};
}

DestinoDosNaoPagos DestinoDosNaoPagosDoMes(db::Transaction& t, const QString& id, const Periodo& p,
                                          const QString& mesSeguinte, const std::vector<Lancamento>& naoPagos,
                                          const std::vector<Lancamento>& levados, const QStringList& eventosSistema) {
    using namespace reposicao;
    DestinoDosNaoPagos d;
    const QString mesS = mesSeguinte.left(2), anoS = mesSeguinte.mid(3);
    // The closed months between charged it, each one step, where they held
    // this very posting and paid him: a row their generation carried, as its
    // record says, of the same total (a row of the same event the clerk typed
    // there, a loan renewed, is another). What the next month holds stands
    // that much further on.
    // A month with no record of him at all, generated before the records
    // existed (no record of its own either), is told by the row's amount and
    // terms alone.
    db::Statement cobradas(t, QStringLiteral(
        "SELECT COUNT(*) FROM MENSAL M JOIN FINANCEIRO F ON F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES"
        " AND F.ANO = M.ANO AND F.IDEVENTO = :EVENTO"
        " WHERE M.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO' AND F.I_PRAZOT = :PRAZOT"
        " AND NOT (F.N_VALOR = 0 AND COALESCE(F.N_NAOCOBRADO, 0) > 0)"
        " AND M.MES BETWEEN '01' AND '12' AND M.ANO || M.MES > :DEPOIS AND M.ANO || M.MES < :ANTES"
        " AND (EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = F.IDSERVIDOR AND D.MES = F.MES"
        " AND D.ANO = F.ANO AND D.IDEVENTO = F.IDEVENTO AND D.I_PRAZO = F.I_PRAZO)"
        " OR F.N_VALOR = :VALOR AND NOT EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR IN"
        " (F.IDSERVIDOR, '') AND D.MES = F.MES AND D.ANO = F.ANO))"));
    NaoTrabalhado n{t, id, p, mesS, anoS, eventosSistema, cobradas, std::nullopt, std::nullopt};
    for (const std::vector<Lancamento>* lista : {&naoPagos, &levados})
        for (const Lancamento& l : *lista) destina(n, l, d);
    return d;
}

QString MesQueCobra(db::Transaction& t, const Periodo& p) {
    QDate seguinte = p.dataLancamento.addDays(1);
    QString r;
    for (int n = 0; n < 12; ++n) {
        const QString mes = QStringLiteral("%1").arg(seguinte.month(), 2, 10, QLatin1Char('0'));
        const PeriodoTravado x = LePeriodo(t, mes, QString::number(seguinte.year()));
        r = NomeDoPeriodo(mes, QString::number(seguinte.year()));
        if (!x.existe || x.situacao == QStringView(regras::kSituacaoAberta)) break;
        seguinte = seguinte.addMonths(1);
    }
    return r;
}

void DeixaOsDescontos(Alteracoes& a, const std::vector<Lancamento>& descontos) {
    for (const Lancamento& x : descontos) {
        auto mesmo = [&](const Lancamento& l) { return l.idevento == x.idevento; };
        std::replace_if(a.linhas.begin(), a.linhas.end(), mesmo, x);
        if (const auto i = std::find_if(a.alterar.begin(), a.alterar.end(), mesmo); i != a.alterar.end())
            *i = x;
        else if (std::none_of(a.incluir.begin(), a.incluir.end(), mesmo))
            a.alterar.push_back(x);
        (a.nomeadosAntes.count(x.idevento) ? a.jaNomeados : a.naoCobrados).push_back(x);
    }
}

}  // namespace folha
