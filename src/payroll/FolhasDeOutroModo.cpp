#include "payroll/FolhasDeOutroModo.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "payroll/AnoDoDecimo.h"
#include "payroll/Calculo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/DecimoDoVinculo.h"
#include "payroll/ListasDaFolha.h"
#include "payroll/MesDeOrigem.h"
#include "payroll/PeriodoTravado.h"
#include "rules/Periodos.h"

namespace folha {

namespace reposicao {

// The worked days a monthly payroll paid him for, as its salary row shows
// them: the first calculated row of 100 to 103 with a reference.
const char* const kDiasDoSalario =
    "(SELECT FIRST 1 F.REFERENCIA FROM FINANCEIRO F WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES"
    " AND F.ANO = M.ANO AND F.IDEVENTO IN ('100', '101', '102', '103') AND F.AUTOMATICA = 'S'"
    " AND COALESCE(F.REFERENCIA, '') <> '' ORDER BY F.IDEVENTO)";

// Whether the month M holds his event 200 as the posting dialog posts it:
// in the dismissal month, the rescission's thirteenth it pays, worked or not.
// The rows' side of DecimoDaRescisao, read with the period row: the month's
// side is set against his record as it stands (registroAgora), and
// ComoOMesOPaga decides.
QString DecimoDaRescisaoLancado() {
    return QStringLiteral("(SELECT COUNT(*) FROM FINANCEIRO G WHERE G.IDSERVIDOR = M.IDSERVIDOR AND G.MES = M.MES"
                          " AND G.ANO = M.ANO AND") +
           anodecimo::CalculadoDoDecimo(QStringLiteral("G")) + QStringLiteral(")");
}

// A period row of another monthly payroll, as the check below reads it.
struct Guardada {
    QString situacao;
    QString diasDoSalario;        // the reference of its salary row (kDiasDoSalario)
    std::optional<int> dias;      // what its last calculation counted (I_DIASTRABALHADOS)
    bool decimo = false;          // it holds the rescission's thirteenth as posted (DecimoDaRescisaoLancado)
};

// His record as it stands, with what his rows of a stored month hold that
// ComoOMesOPaga reads of them: the rescission's thirteenth as posted there
// (DecimoDaRescisaoLancado).
Instantaneo registroAgora(const QDate& admissao, const QDate& demissao, const std::vector<Afastamento>& sustados,
                          bool decimo) {
    Instantaneo s;
    s.servidor.admissao = admissao;
    s.servidor.demissao = demissao;
    s.sustados = sustados;
    if (decimo) s.lancamentos.push_back({.idevento = kDecimo, .automatica = QStringLiteral("S")});
    return s;
}

// Whether a period row holds him as its calculation would now. Where its last
// calculation recorded the worked days, they are set against those of his
// record as it stands (DiasDoMes, as the calculation counts them), and paid
// or not alike; but a dismissal month that holds the rescission's thirteenth
// and had no day worked then and has none now pays him or not as its amounts
// decided, which nothing here tells apart: that calculation's outcome stands
// for its own. Where none recorded them (calculated before they were, or
// generated and not yet calculated), paid as the calculation would pay him
// now, the dismissal month that pays the rescission's thirteenth though none
// of its days were worked taken as paid where the thirteenth counts a month,
// and paid for the days its salary row shows (none shown: that it pays is
// all it tells).
bool comoAgora(const Guardada& g, const Instantaneo& agora, const Periodo& p) {
    const Servidor& v = agora.servidor;
    const int dias = DiasDoMes(v.admissao, v.demissao, agora.sustados, p.dataLancamento, p).diasTrabalhados;
    const MesQuePaga mes = ComoOMesOPaga(agora, p);
    const bool pago = g.situacao == kAtivo;
    if (g.dias) {
        if (*g.dias != dias) return false;
        if (mes.soRescisao) return true;
        return pago == mes.trabalhado();
    }
    const bool ficaPago = mes.trabalhado() ||
                          (mes.soRescisao && MesesDoDecimo(v.admissao, v.demissao, p.dataLancamento, agora.sustados) > 0);
    if (pago != ficaPago) return false;
    bool ok = false;
    const int n = g.diasDoSalario.trimmed().toInt(&ok);
    return !pago || !ok || n == dias;
}

struct OutraMensal {
    QString mes, ano;
    bool aberta = false;
    Periodo p;
    QString chave() const { return ano + mes; }
};

// The monthly payrolls besides `mes`/`ano` a correction may leave holding
// someone otherwise and the run names: the open ones, and the closed ones
// after it. In the order of the months.
std::vector<OutraMensal> outrasMensais(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial) {
    db::Statement s(t, QStringLiteral(
        "SELECT MES, ANO, SITUACAO FROM PARAMETROS WHERE MES BETWEEN '01' AND '12' AND NOT (MES = :MES AND ANO = :ANO)"
        " AND (SITUACAO = :ABERTA OR ANO > :ANO OR (ANO = :ANO AND MES > :MES)) ORDER BY ANO, MES"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("ABERTA"), QStringView(regras::kSituacaoAberta).toString());
    s.execute();
    std::vector<OutraMensal> r;
    while (s.next()) {
        OutraMensal x;
        x.mes = s.text(1);
        x.ano = s.text(2);
        x.aberta = s.text(3) == QStringView(regras::kSituacaoAberta);
        const std::optional<Periodo> p = Periodo::De(regras::Competencia(x.mes, x.ano), x.ano, mesComercial, 0);
        if (!inicio(x.mes, x.ano).isValid() || !p) continue;
        x.p = *p;
        r.push_back(std::move(x));
    }
    return r;
}

}  // namespace reposicao

bool PagaOMes(const Instantaneo& s, const Periodo& p) {
    return ComoOMesOPaga(s, p).paga() &&
           (s.servidor.admissao.isValid() || s.mensal.situacao == kAtivo);
}

std::optional<int> DiasTrabalhadosDaFolha(const Instantaneo& s, const Periodo& p) {
    const Servidor& v = s.servidor;
    if (p.acimaDoMensal() || !v.admissao.isValid() || !p.dataLancamento.isValid()) return std::nullopt;
    return DiasDoMes(v.admissao, v.demissao, s.sustados, p.dataLancamento, p).diasTrabalhados;
}

namespace reposicao {

// A period row of another monthly payroll that a correction may have left
// holding him otherwise, as LeFolhasDeOutroModo reads it.
struct PeriodoGuardado {
    QString id, chave;
    Guardada guardada;
    QDate admissao, demissao;
};

// The period rows of the other monthly payrolls a correction can have left
// otherwise, in the order of the months. `folhas`: how many months those are.
std::vector<PeriodoGuardado> periodosGuardados(db::Transaction& t, const QString& mes, const QString& ano,
                                               bool mesComercial, const VinculosDaPessoa* pessoa, size_t folhas) {
    // One statement over every other month, however many the clerk keeps
    // open: the months are told apart by "AAAAMM", a date by its own, and
    // the calculation below decides; a salary row (100 to 103, codes of
    // three characters) is looked for in one range of the row's key. Unpaid
    // and not dismissed before the month began: paid, perhaps, now. Paid in
    // an open month while a dismissal, an admission or a leave falls in it,
    // or for fewer days than the month has: perhaps not, or for other days.
    // Anyone else the calculation would hold as the month does. The filter
    // is a copy, kept in SQL so that one statement reads everyone, of the
    // days of the month (DiasDoMes) and of whether the month pays him
    // (ComoOMesOPaga): it lets through every row they may decide otherwise,
    // and comoAgora decides by them.
    // MENSAL has no index of its own on the month: led by its rows, the
    // engine looks each one's month up in PARAMETROS, every month's row of
    // every employee. Read for everyone with one or two months to read (a
    // run's usual case), the months lead instead, each scanning MENSAL once,
    // which costs well under those lookups; with more, the scans would cost
    // more. A LEFT JOIN keeps that order, and reads what the JOIN reads: a
    // month without rows brings no employee, the join of SERVIDORES drops it.
    // A person's read keeps the JOIN: his rows are found by their key.
    const QString mesDe = QStringLiteral("CAST(EXTRACT(YEAR FROM %1) * 100 + EXTRACT(MONTH FROM %1) AS VARCHAR(6))");
    const QString chave = QStringLiteral("P.ANO || P.MES");
    db::Statement s(t, QStringLiteral(
        "SELECT M.IDSERVIDOR, M.MES, M.ANO, M.SITUACAO, S.D_ADMISSAO, S.D_DEMISSAO, %1, %7, M.I_DIASTRABALHADOS"
        " FROM PARAMETROS P%9"
        " JOIN MENSAL M ON M.MES = P.MES AND M.ANO = P.ANO JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR"
        " WHERE P.MES BETWEEN '01' AND '12' AND NOT (P.MES = :MES AND P.ANO = :ANO)"
        " AND (P.SITUACAO = :ABERTA OR P.ANO > :ANO OR (P.ANO = :ANO AND P.MES > :MES)) AND S.D_ADMISSAO IS NOT NULL"
        " AND ((COALESCE(M.SITUACAO, '') <> 'ATIVO' AND %2 <= %4 AND (S.D_DEMISSAO IS NULL OR %3 >= %4))"
        " OR (M.SITUACAO = 'ATIVO' AND P.SITUACAO = :ABERTA AND (%3 <= %4 OR %2 > %4"
        " OR EXISTS (SELECT 1 FROM SUSTADO X WHERE X.IDSERVIDOR = M.IDSERVIDOR AND %5 <= %4"
        " AND (X.D_RETORNO IS NULL OR %6 > %4 OR (%6 = %4 AND EXTRACT(DAY FROM X.D_RETORNO) > 1)))"
        " OR EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO"
        " AND F.IDEVENTO BETWEEN '100' AND '103' AND F.AUTOMATICA = 'S' AND COALESCE(F.REFERENCIA, '') <> ''"
        " AND F.REFERENCIA <> CAST(CASE WHEN :COMERCIAL = 1 THEN 30 ELSE EXTRACT(DAY FROM F.D_DATA) END"
        " AS VARCHAR(2)))"
        " OR M.I_DIASTRABALHADOS < CASE WHEN :COMERCIAL = 1 THEN 30 ELSE EXTRACT(DAY FROM"
        " DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(P.ANO || '-' || P.MES || '-01' AS DATE)))) END)))%8"
        " ORDER BY M.ANO, M.MES, M.IDSERVIDOR")
        .arg(QLatin1String(kDiasDoSalario), mesDe.arg(QStringLiteral("S.D_ADMISSAO")),
             mesDe.arg(QStringLiteral("S.D_DEMISSAO")), chave, mesDe.arg(QStringLiteral("X.D_AFASTAMENTO")),
             mesDe.arg(QStringLiteral("X.D_RETORNO")), DecimoDaRescisaoLancado(),
             FiltroDaPessoa(pessoa, "M.IDSERVIDOR"), !pessoa && folhas <= 2 ? QStringLiteral(" LEFT") : QString()));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("ABERTA"), QStringView(regras::kSituacaoAberta).toString());
    s.bind(QStringLiteral("COMERCIAL"), qint64(mesComercial ? 1 : 0));
    VinculaPessoa(s, pessoa);
    s.execute();
    std::vector<PeriodoGuardado> linhas;
    while (s.next())
        linhas.push_back({s.text(1), s.text(3) + s.text(2),
                          {s.text(4), s.text(7), s.isNull(9) ? std::nullopt : std::optional<int>(int(s.integer(9))),
                           s.integer(8) > 0},
                          s.date(5), s.isNull(6) ? QDate() : s.date(6)});
    return linhas;
}

// The leaves of those employees, in one statement too.
QHash<QString, std::vector<Afastamento>> licencasDe(db::Transaction& t, const std::vector<PeriodoGuardado>& linhas,
                                                    const VinculosDaPessoa* pessoa) {
    QSet<QString> quem;
    for (const PeriodoGuardado& l : linhas) quem.insert(l.id);
    QHash<QString, std::vector<Afastamento>> sustados;
    db::Statement l(t, QStringLiteral("SELECT IDSERVIDOR, D_AFASTAMENTO, D_RETORNO FROM SUSTADO") +
                           (pessoa ? QStringLiteral(" WHERE 1 = 1") + FiltroDaPessoa(pessoa, "IDSERVIDOR") : QString()));
    VinculaPessoa(l, pessoa);
    l.execute();
    while (l.next())
        if (quem.contains(l.text(1)))
            sustados[l.text(1)].push_back({l.isNull(2) ? QDate() : l.date(2), l.isNull(3) ? QDate() : l.date(3)});
    return sustados;
}

}  // namespace reposicao

FolhasDeOutroModo LeFolhasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial,
                                      const VinculosDaPessoa* pessoa) {
    using namespace reposicao;
    FolhasDeOutroModo r;
    std::map<QString, OutraMensal> outras;
    for (OutraMensal& o : outrasMensais(t, mes, ano, mesComercial)) outras.emplace(o.chave(), std::move(o));
    if (outras.empty()) return r;
    const std::vector<PeriodoGuardado> linhas = periodosGuardados(t, mes, ano, mesComercial, pessoa, outras.size());
    if (linhas.empty()) return r;
    const QHash<QString, std::vector<Afastamento>> sustados = licencasDe(t, linhas, pessoa);
    const std::vector<Afastamento> nenhum;
    auto licencas = [&](const QString& id) -> const std::vector<Afastamento>& {
        const auto x = sustados.constFind(id);
        return x == sustados.constEnd() ? nenhum : *x;
    };
    for (const PeriodoGuardado& l : linhas) {
        const auto o = outras.find(l.chave);
        if (o == outras.end()) continue;
        const OutraMensal& x = o->second;
        // A closed month stays as it is: only what it did not pay him is named.
        if (!x.aberta && l.guardada.situacao == kAtivo) continue;
        if (comoAgora(l.guardada, registroAgora(l.admissao, l.demissao, licencas(l.id), l.guardada.decimo), x.p))
            continue;
        (x.aberta ? r.abertas : r.fechadasSemPagar)[l.id] << x.chave();
    }
    return r;
}

std::map<QString, QStringList> AnoDeOutroModo(db::Transaction& t, const QString& ano, bool mesComercial,
                                              const QString& ate, const VinculosDaPessoa* pessoa) {
    // Read as from before every month, so that each one is among the others.
    const FolhasDeOutroModo outras =
        LeFolhasDeOutroModo(t, QStringLiteral("00"), QStringLiteral("0000"), mesComercial, pessoa);
    const QString ultimo = ate.isEmpty() ? ano : ate;
    std::map<QString, QStringList> r;
    for (auto i = outras.abertas.cbegin(); i != outras.abertas.cend(); ++i)
        for (const QString& m : *i)
            if (m.left(4) >= ano && m.left(4) <= ultimo) r[m] << i.key();
    for (auto& [m, ids] : r) ids.sort();
    return r;
}

QStringList ACalcularAntesDeFechar(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial) {
    const std::map<QString, QStringList> doAno = AnoDeOutroModo(t, ano, mesComercial);
    const auto m = doAno.find(ano + mes);
    return m == doAno.end() ? QStringList() : m->second;
}

QString MensagemAnoDeOutroModo(const std::map<QString, QStringList>& meses) {
    QStringList itens;
    for (const auto& [m, ids] : meses)
        itens << QStringLiteral("%1 (%2)").arg(NomeDoPeriodo(m.mid(4), m.left(4)), procedimentos::ListaCodigos(ids, 20));
    return QStringLiteral("Atenção, folhas que não pagam servidores como o seu cálculo agora pede, e que este arquivo"
                          " declara como estão: %1. Calcule-as e gere o arquivo outra vez.")
        .arg(itens.join(QStringLiteral("; ")));
}

QString MensagemACalcularAntesDeFechar(const QStringList& servidores) {
    return QStringLiteral("Atenção, servidores que esta folha não paga como a sua demissão, o seu afastamento ou o"
                          " cálculo de uma folha anterior agora pede: %1. Calcule-a antes de fechá-la, para que"
                          " recebam o que lhes é devido.")
        .arg(procedimentos::ListaCodigos(servidores, 20));
}

namespace {

// Those held for a cause of their own: the persons (by main bond, as
// SustadosNaFolha lists them) and the bonds the run held, by which it named them.
struct Apartados {
    QStringList pessoas, vinculos;
    void inclui(const QString& pessoa, const QString& vinculo) {
        if (!pessoas.contains(pessoa)) pessoas << pessoa;
        if (!vinculos.contains(vinculo)) vinculos << vinculo;
    }
};

// Of the persons `sustados` the thirteenth's payroll `p` holds, in order,
// those the year's payrolls paid part of the thirteenth while the registry
// has no 205 to take it back (the run's decimoSem205): the bond the year
// paid so is the one held (Passo::postaOAdiantamento reads a bond's own year).
Apartados SustadosSem205(db::Transaction& t, const Periodo& p, const QStringList& sustados) {
    if (!p.decimo() || sustados.isEmpty()) return {};
    db::Statement e(t, QStringLiteral("SELECT 1 FROM EVENTOS WHERE IDEVENTO = ?"));
    e.bind(1, QString(kAdiantamentoDoDecimo));
    e.execute();
    const bool com205 = e.next();
    while (e.next()) {}
    if (com205) return {};
    const QSet<QString> grupos(sustados.begin(), sustados.end());
    const DecimoPagoNaFolha d = DecimoPagoNaFolhaDoDecimo(t, p, grupos);
    Apartados r;
    for (const auto& [id, pago] : d.noAno)
        if (pago > Decimal::fromCents(0)) r.inclui(d.grupo.at(id), id);
    return r;
}

// ... those it holds where 205 is registered, but the year paid part of
// their thirteenth by events its base, or the base a tax of their
// thirteenth reads, leaves out (the run's foraDo205), by the switches of
// their rows of this payroll.
Apartados SustadosForaDo205(db::Transaction& t, const Periodo& p, const QStringList& sustados) {
    if (!p.decimo() || sustados.isEmpty()) return {};
    const QSet<QString> grupos(sustados.begin(), sustados.end());
    const DecimoPagoNaFolha d = DecimoPagoNaFolhaDoDecimo(t, p, grupos);
    db::Statement f(t, QStringLiteral("SELECT FIRST 1 1 FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
                                      " AND M.MES = F.MES AND M.ANO = F.ANO LEFT JOIN PARAMETROS X ON X.MES = F.MES"
                                      " AND X.ANO = F.ANO JOIN MENSAL D ON D.IDSERVIDOR = F.IDSERVIDOR AND") +
                           anodecimo::FolhaDoDecimoDoAno(QStringLiteral("D")) +
                           QStringLiteral(" WHERE F.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO' AND F.N_VALOR > 0 AND") +
                           anodecimo::ForaDo205(QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("D")) + QStringLiteral(" AND") +
                           anodecimo::FolhasDoAno(QStringLiteral("F"), QStringLiteral("X"), anodecimo::Treze::Sem));
    // The bond the run holds is the one the year paid so, named as the run names it.
    Apartados r;
    for (const auto& [id, pago] : d.noAno) {
        if (!(pago > Decimal::fromCents(0)) || r.vinculos.contains(id)) continue;
        f.bind(QStringLiteral("ID"), id);
        f.bind(QStringLiteral("PRINCIPAL"), d.grupo.at(id));
        anodecimo::VinculaAno(f, p);
        f.execute();
        if (f.next()) r.inclui(d.grupo.at(id), id);
        while (f.next()) {}
    }
    return r;
}

}  // namespace

QString RecusaDeFechamentoDaFolha(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial) {
    if (mes >= QLatin1String("01") && mes <= QLatin1String("12")) {
        const QStringList aCalcular = ACalcularAntesDeFechar(t, mes, ano, mesComercial);
        return aCalcular.isEmpty() ? QString() : MensagemACalcularAntesDeFechar(aCalcular);
    }
    const PeriodoTravado x = LePeriodo(t, mes, ano);
    const std::optional<Periodo> p =
        Periodo::De(regras::Competencia(mes, ano, x.mesSefip, x.anoSefip), x.anoInformacao, mesComercial, 0);
    if (!x.existe || !p) return {};
    const QHash<QString, QString> aguardam = AguardamNoDecimo(t, *p, mesComercial);
    std::map<QString, QStringList> porMes;
    for (auto i = aguardam.cbegin(); i != aguardam.cend(); ++i) porMes[i.value()] << i.key();
    QStringList entradas;
    for (auto& [m, ids] : porMes) {
        ids.sort();
        entradas << QStringLiteral("%1/%2 (%3)").arg(m.mid(4), m.left(4), procedimentos::ListaCodigos(ids, 20));
    }
    QStringList partes;
    if (!entradas.isEmpty())
        partes << QStringLiteral("Atenção, servidores que esta folha não paga até que se calculem as folhas do ano que não"
                                 " os pagam como o seu cálculo agora pede, de que depende o décimo terceiro: %1."
                                 " Calcule-as, e esta folha outra vez, antes de fechá-la, para que o décimo terceiro"
                                 " seja pago uma só vez.")
                      .arg(entradas.join(QStringLiteral("; ")));
    // Held until a month since run, this payroll not calculated again after it
    // (another station was running it): closed so, it would keep him unpaid.
    QStringList sustados;
    for (const QString& id : SustadosNaFolha(t, mes, ano))
        if (!aguardam.contains(id)) sustados << id;
    sustados.sort();
    // Held for a cause of their own, named with it, not as held until a run.
    const auto aParte = [&](Apartados a, const QString& mensagem) {
        for (const QString& pessoa : a.pessoas) sustados.removeAll(pessoa);
        a.vinculos.sort();
        if (!a.vinculos.isEmpty()) partes << mensagem.arg(procedimentos::ListaCodigos(a.vinculos, 20));
    };
    // Held since the year paid part of his thirteenth and no 205 is
    // registered to take it back: run again as it stands, it holds him again.
    aParte(SustadosSem205(t, *p, sustados),
           QStringLiteral("Atenção, servidores sustados nesta folha a quem o ano já pagou parte do décimo terceiro,"
                          " que o evento 205 desconta, não cadastrado: %1. Cadastre-o em \"Financeiro\" →"
                          " \"Eventos\" e calcule esta folha outra vez antes de fechá-la, para que o décimo"
                          " terceiro seja pago uma só vez."));
    // ... or by events 205's base, or the base a tax of their thirteenth
    // reads, leaves out.
    aParte(SustadosForaDo205(t, *p, sustados),
           QStringLiteral("Atenção, servidores sustados nesta folha a quem o ano já pagou parte do décimo terceiro"
                          " por eventos fora da base de cálculo de um dos eventos 994, 995 e 996 que retêm sobre o"
                          " seu décimo terceiro, ou fora da base de cálculo do evento 205, que não os desconta: %1."
                          " Inclua-os na base de cálculo do 205 e na dos eventos 994, 995 e 996 que os deixam de"
                          " fora, em \"Financeiro\" → \"Eventos\", calcule outra vez as folhas abertas do ano que os"
                          " pagaram e, depois, esta folha antes de fechá-la, para que o décimo terceiro seja pago e"
                          " retido uma só vez."));
    if (!sustados.isEmpty())
        partes << QStringLiteral("Atenção, servidores sustados nesta folha até o cálculo de uma folha do ano, já calculada:"
                                 " %1. Calcule esta folha outra vez antes de fechá-la, para que recebam o que lhes é"
                                 " devido.")
                      .arg(procedimentos::ListaCodigos(sustados, 20));
    return partes.join(QLatin1Char('\r'));
}

QString PrimeiraAnteriorDeOutroModo(const FolhasDeOutroModo& outras, const QStringList& vinculos, const QString& mes,
                                    const QString& ano) {
    QString primeira;
    for (const QString& id : vinculos) {
        const auto d = outras.abertas.constFind(id);
        if (d == outras.abertas.constEnd() || d->isEmpty()) continue;
        // In the order of the months: the first is the earliest.
        const QString& m = d->front();
        if (m < ano + mes && (primeira.isEmpty() || m < primeira)) primeira = m;
    }
    return primeira;
}

QHash<QString, QString> AguardaAnteriores(const FolhasDeOutroModo& outras, const QHash<QString, QStringList>& vinculos,
                                          const QString& mes, const QString& ano) {
    QHash<QString, QString> r;
    if (outras.abertas.isEmpty()) return r;
    for (auto v = vinculos.cbegin(); v != vinculos.cend(); ++v)
        if (const QString m = PrimeiraAnteriorDeOutroModo(outras, *v, mes, ano); !m.isEmpty()) r.insert(v.key(), m);
    return r;
}

QHash<QString, QString> AguardamNoDecimo(db::Transaction& t, const Periodo& p, bool mesComercial,
                                         const VinculosDaPessoa* pessoa, const Instantaneo* naTela) {
    QHash<QString, QString> r;
    if (!p.acimaDoMensal()) return r;
    // The persons the payroll pays, whose thirteenth it reckons.
    // Each by his person as the run gathers him (PrincipalDaPessoa): the run
    // looks the hold up by that person.
    db::Statement s(t, QStringLiteral("SELECT S.IDSERVIDOR, ") + QLatin1String(kColunasDaPessoa) + QStringLiteral(
        " FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR"
        " WHERE M.MES = :MES AND M.ANO = :ANO AND (:DECIMO = 1 OR EXISTS (SELECT 1 FROM FINANCEIRO F"
        " WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND") + anodecimo::LinhaDoDecimo() + QStringLiteral("))") +
        FiltroDaPessoa(pessoa, "M.IDSERVIDOR"));
    s.bind(QStringLiteral("MES"), p.competencia.mes());
    s.bind(QStringLiteral("ANO"), p.competencia.ano());
    s.bind(QStringLiteral("DECIMO"), qint64(p.decimo() ? 1 : 0));
    VinculaPessoa(s, pessoa);
    s.execute();
    QSet<QString> pessoas;
    while (s.next()) {
        const QString principal = PrincipalDaPessoa(s, 2);
        pessoas.insert(principal.isEmpty() ? s.text(1) : principal);
    }
    if (naTela && std::any_of(naTela->lancamentos.begin(), naTela->lancamentos.end(), [](const Lancamento& l) {
            return l.idevento == kDecimo || l.idevento == kAdiantamentoDoDecimo;
        }))
        pessoas.insert(naTela->servidor.vinculoPrincipalDoServidor() ? naTela->servidor.id
                                                                     : naTela->servidor.vinculoPrincipal);
    if (pessoas.isEmpty()) return r;
    // The year the thirteenth reads (LeAnoDoDecimo), and of it the months up
    // to the one the payroll stands for. A later month is no part of a
    // rescission's thirteenth.
    const QString ano = AnoDoDecimo(p);
    const QString ate = ano + (p.decimo() ? QStringLiteral("12") : p.competencia.mesSefip());
    // Month by month, in order: the first of the year that holds him is the one to run first.
    std::map<QString, QStringList> meses = AnoDeOutroModo(t, ano, mesComercial, {}, pessoa);
    if (naTela) {
        for (auto& [m, ids] : meses) ids.removeAll(naTela->servidor.id);
        for (const QString& m : AbertasDeOutroModo(t, p.competencia.mes(), p.competencia.ano(), mesComercial, *naTela))
            meses[m] << naTela->servidor.id;
    }
    if (meses.empty()) return r;
    db::Statement v(t, QStringLiteral("SELECT S.IDSERVIDOR, ") + QLatin1String(kColunasDaPessoa) +
                           QStringLiteral(" FROM SERVIDORES S WHERE COALESCE(S.VINCULO_PRINCIPAL, '') <> ''") +
                           FiltroDaPessoa(pessoa, "S.IDSERVIDOR"));
    VinculaPessoa(v, pessoa);
    v.execute();
    QHash<QString, QString> pessoaDe;
    while (v.next())
        if (const QString principal = PrincipalDaPessoa(v, 2); !principal.isEmpty()) pessoaDe.insert(v.text(1), principal);
    // A month that pays, or once run will pay, a thirteenth: a 200 of his
    // there, or the birth month's thirteenth its row asks for; or one held
    // with nothing paid ("SUSTADO"), whose rows the thirteenth's base (the
    // newest salary, the twelfths of the averages) would take once it is run.
    db::Statement decimo(t, QStringLiteral(
        "SELECT 1 FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR WHERE M.IDSERVIDOR = :ID"
        " AND M.MES = :MES AND M.ANO = :ANO AND (M.SITUACAO = 'SUSTADO' OR (M.DECIMO_ANIV = 'S'"
        " AND EXTRACT(MONTH FROM S.D_NASCIMENTO) = CAST(M.MES AS INTEGER)) OR EXISTS (SELECT 1 FROM FINANCEIRO F"
        " WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND") + anodecimo::DoDecimo() +
        QStringLiteral("))"));
    for (const auto& [m, ids] : meses) {
        if (m.left(4) != ano || m > ate) continue;
        for (const QString& id : ids) {
            const QString pessoa = pessoaDe.value(id, id);
            if (!pessoas.contains(pessoa) || r.contains(pessoa)) continue;
            decimo.bind(QStringLiteral("ID"), id);
            decimo.bind(QStringLiteral("MES"), m.mid(4));
            decimo.bind(QStringLiteral("ANO"), m.left(4));
            decimo.execute();
            const bool paga = decimo.next();
            while (decimo.next()) {}
            if (paga) r.insert(pessoa, m);
        }
    }
    // ... and for a payroll of the year before this one that holds him so
    // itself (one of an earlier month, or of the same month and a lower
    // code, as a month's payrolls come in order: two never wait for each
    // other): what it pays of the thirteenth once run is not known either.
    for (const FolhaSustada& x : FolhasSustadas(t, ano, {}, pessoa)) {
        const QString antes = x.anoSefip + x.mesSefip;
        if (antes > ate || (antes == ate && x.mes >= p.competencia.mes())) continue;
        for (const QString& pessoa : x.pessoas)
            if (pessoas.contains(pessoa) && !r.contains(pessoa)) r.insert(pessoa, x.ano + x.mes);
    }
    return r;
}

QSet<QString> SustadosNaFolha(db::Transaction& t, const QString& mes, const QString& ano, const QSet<QString>* grupos,
                              const VinculosDaPessoa* pessoa) {
    QSet<QString> r;
    if (grupos && grupos->isEmpty()) return r;
    // A few persons (a save's) read through their bonds' keys, the main bond's
    // and those naming it, not through the month's every row; the grouping
    // below still decides whose each row is.
    VinculosDaPessoa poucos;
    QString doGrupo;
    if (grupos && !pessoa && grupos->size() <= 16) {
        poucos.ids = QStringList(grupos->begin(), grupos->end());
        const QString marcadores = FiltroDaPessoa(&poucos, "").section(QStringLiteral(" IN "), 1);
        doGrupo = QStringLiteral(" AND (S.IDSERVIDOR IN %1 OR S.VINCULO_PRINCIPAL IN %1)").arg(marcadores);
    }
    // A complementary payroll's row that pays nothing takes its month's
    // situation: "SUSTADO" with a thirteenth of his is the hold only where
    // that thirteenth holds an amount, or his month pays him.
    db::Statement s(t, QStringLiteral("SELECT S.IDSERVIDOR, ") + QLatin1String(kColunasDaPessoa) + QStringLiteral(
        " FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR"
        " JOIN PARAMETROS PA ON PA.MES = M.MES AND PA.ANO = M.ANO"
        " WHERE M.MES = :MES AND M.ANO = :ANO AND M.SITUACAO = 'SUSTADO' AND (:MES = '13' OR EXISTS (SELECT 1"
        " FROM FINANCEIRO F WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO"
        " AND") + anodecimo::LinhaDoDecimo() + QStringLiteral(" AND (F.N_VALOR <> 0 OR EXISTS (SELECT 1 FROM MENSAL X"
        " WHERE X.IDSERVIDOR = M.IDSERVIDOR AND X.MES = PA.MES_SEFIP AND X.ANO = PA.ANO_SEFIP"
        " AND X.SITUACAO = 'ATIVO'))))") + FiltroDaPessoa(pessoa, "M.IDSERVIDOR") + doGrupo);
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    VinculaPessoa(s, pessoa);
    if (!doGrupo.isEmpty()) VinculaPessoa(s, &poucos);
    s.execute();
    while (s.next()) {
        const QString principal = PrincipalDaPessoa(s, 2);
        const QString grupo = principal.isEmpty() ? s.text(1) : principal;
        if (!grupos || grupos->contains(grupo)) r.insert(grupo);
    }
    return r;
}

std::vector<FolhaSustada> FolhasSustadas(db::Transaction& t, const QString& ano, const QString& ate,
                                         const VinculosDaPessoa* pessoa, const QSet<QString>* grupos) {
    db::Statement s(t, QStringLiteral(
        "SELECT MES, ANO, MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES > '12' AND SITUACAO = ?"
        " AND ANO_SEFIP BETWEEN ? AND ? ORDER BY ANO_SEFIP, MES_SEFIP, ANO, MES"));
    s.bind(1, QStringView(regras::kSituacaoAberta).toString());
    s.bind(2, ano);
    s.bind(3, ate.isEmpty() ? ano : ate);
    s.execute();
    std::vector<FolhaSustada> folhas;
    while (s.next()) folhas.push_back({s.text(1), s.text(2), s.text(3), s.text(4), {}});
    std::erase_if(folhas, [&](FolhaSustada& x) {
        x.pessoas = SustadosNaFolha(t, x.mes, x.ano, grupos, pessoa);
        return x.pessoas.isEmpty();
    });
    return folhas;
}

QString MensagemSustadosAteAnteriores(const QStringList& entradas) {
    return QStringLiteral("Atenção, servidores sustados nesta folha, sem nada pago, até que se calculem as folhas do ano"
                          " que não os pagam como o seu cálculo agora pede, de que depende o décimo terceiro: %1."
                          " Calcule-as antes, uma a uma, na ordem dos meses, e em seguida cada folha que elas"
                          " indicarem; depois, esta outra vez.")
        .arg(entradas.join(QStringLiteral("; ")));
}

QStringList AbertasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial,
                               const Instantaneo& s) {
    using namespace reposicao;
    const Servidor& v = s.servidor;
    if (!v.admissao.isValid()) return {};
    std::map<QString, OutraMensal> abertas;
    for (OutraMensal& o : outrasMensais(t, mes, ano, mesComercial))
        if (o.aberta) abertas.emplace(o.chave(), std::move(o));
    if (abertas.empty()) return {};
    db::Statement q(t, QStringLiteral("SELECT M.MES, M.ANO, M.SITUACAO, %1, %2, M.I_DIASTRABALHADOS FROM MENSAL M"
                                      " WHERE M.IDSERVIDOR = ? AND M.MES BETWEEN '01' AND '12' ORDER BY M.ANO, M.MES")
                           .arg(QLatin1String(kDiasDoSalario), DecimoDaRescisaoLancado()));
    q.bind(1, v.id);
    q.execute();
    QStringList r;
    while (q.next()) {
        const auto o = abertas.find(q.text(2) + q.text(1));
        if (o == abertas.end()) continue;
        const OutraMensal& x = o->second;
        const Guardada g{q.text(3), q.text(4), q.isNull(6) ? std::nullopt : std::optional<int>(int(q.integer(6))),
                         q.integer(5) > 0};
        if (!comoAgora(g, registroAgora(v.admissao, v.demissao, s.sustados, g.decimo), x.p)) r << x.chave();
    }
    return r;
}


// ---------------------------------------------------------------- the hold

bool SustaAteOCalculo(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, bool soPago) {
    db::Statement s(t, QStringLiteral(
        "UPDATE MENSAL M SET M.N_BRUTO = 0, M.N_DESCONTOS = 0, M.N_LIQUIDO = 0, M.I_DIASTRABALHADOS = NULL,"
        " M.SITUACAO = CASE WHEN EXISTS (SELECT 1 FROM SERVIDORES S WHERE S.IDSERVIDOR = M.IDSERVIDOR"
        " AND S.D_ADMISSAO IS NOT NULL) THEN 'SUSTADO' ELSE M.SITUACAO END"
        " WHERE M.IDSERVIDOR = ? AND M.MES = ? AND M.ANO = ? AND (? = 0 OR M.SITUACAO = 'ATIVO')"));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.bind(4, qint64(soPago ? 1 : 0));
    try {
        s.execute();
    } catch (const db::DbError& e) {
        if (RegistroEmUso(e)) throw FolhaDoServidorEmUso(e, id, mes, ano);
        throw;
    }
    return s.affected() > 0;
}

// ---------------------------------------------------------------- what the clerk is told

QString MensagemFolhaDoServidorEmUso(const QString& mes, const QString& ano, const QString& id) {
    return QStringLiteral("Atenção, a folha %1 do servidor %2 está em uso em outra estação; nada foi gravado. Tente"
                          " novamente.")
        .arg(NomeDoPeriodo(mes, ano), id);
}

QString MensagemAguardamAnteriores(const QStringList& entradas) {
    return QStringLiteral("Atenção, servidores não calculados nesta folha, que ficam como estavam até que se"
                          " calculem as folhas anteriores, abertas, que não os pagam como a sua demissão ou"
                          " afastamento agora pede: %1. Calcule-as antes, uma a uma, na ordem dos meses, e em"
                          " seguida cada folha que elas indicarem; depois, esta outra vez.")
        .arg(entradas.join(QStringLiteral("; ")));
}

QString MensagemSustadosNasOutras(const QStringList& entradas) {
    return QStringLiteral("Atenção, folhas calculadas outra vez em seguida que sustaram servidores desta folha, sem"
                          " nada pago, até que se calculem as folhas do ano de que depende o décimo terceiro: %1."
                          " Calcule estas antes, uma a uma, na ordem dos meses; depois, aquelas outra vez.")
        .arg(entradas.join(QStringLiteral("; ")));
}

QString MensagemFolhasQueAguardavam(const QStringList& folhas) {
    return QStringLiteral("Atenção, folhas que sustaram servidores desta folha até que ela fosse calculada, por"
                          " dependerem dela o décimo terceiro que pagam ou descontam: %1. Calcule-as outra vez em"
                          " seguida.")
        .arg(folhas.join(QStringLiteral("; ")));
}

QString MensagemAnterioresDeOutroModo(const QStringList& folhas) {
    return QStringLiteral("Atenção, folhas anteriores, abertas, que não pagam servidores desta folha como a sua"
                          " demissão ou afastamento agora pede: %1. Calcule-as em seguida, uma a uma, na ordem"
                          " dos meses, e depois cada folha que elas indicarem.")
        .arg(folhas.join(QStringLiteral("; ")));
}

QStringList SustadosAdiante(const std::map<QString, QStringList>& sustados) {
    QStringList r;
    for (const auto& [chave, ids] : sustados)
        r << QStringLiteral("%1/%2 (%3)").arg(chave.mid(4), chave.left(4), procedimentos::ListaCodigos(ids, 20));
    return r;
}

QString MensagemSustadosAdiante(const QStringList& sustados) {
    return QStringLiteral("Atenção, servidores sustados nas folhas seguintes, sem nada pago, até que elas sejam"
                          " calculadas outra vez, para que nada se pague nem se desconte duas vezes: %1.")
        .arg(sustados.join(QStringLiteral("; ")));
}

QString MensagemFolhasQueOAguardavam(const QStringList& folhas) {
    return QStringLiteral("Atenção, as folhas %1 sustaram este servidor até que esta folha fosse calculada, por"
                          " dependerem dela o décimo terceiro que pagam ou descontam: depois de gravá-lo,"
                          " calcule-as outra vez.")
        .arg(folhas.join(QStringLiteral(", ")));
}

}  // namespace folha
