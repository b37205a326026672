#include "payroll/ExecucaoFolha.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "core/schema/SchemaUpdate.h"
#include "employees/CalculoServidor.h"
#include "payroll/AnoDoDecimo.h"
#include "payroll/Calculo.h"
#include "payroll/DecimoDoVinculo.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/GeracaoFolha.h"
#include "payroll/LeituraFolha.h"
#include "payroll/LinhasDoServidor.h"
#include "payroll/ListasDaFolha.h"
#include "payroll/PassosDaVez.h"
#include "payroll/Reposicao.h"
#include "payroll/ServidoresDaFolha.h"
#include "payroll/VezDoServidor.h"
#include "platform/db/Database.h"
#include "platform/db/Retaining.h"
#include "platform/text/NumberFormat.h"
#include "rules/Periodos.h"
#include "rules/TabelaVigente.h"

namespace folha {

namespace {

// ---------------------------------------------------------------- the run

// Every bond of a person calculated: no row of his nets below zero. A
// bond whose net cannot bear what the move puts on it of his taxes is
// calculated again with it reserved, and so are his other bonds, whose
// taxes follow what it then leaves out of their bases (a returned pay),
// until what the move puts on each is what it reserved.
void recalcula(FolhaEmCalculo& f, const Quem& q, const Decimal& reserva) {
    AnotacoesDaFolha& x = f.anotacoes;
    Instantaneo s;
    if (!f.leitura.le(q.id, s)) return;
    // What his first calculation left out, or charged, of what was left
    // out before, it decides again, and names as its own.
    if (const auto lido = x.lidos.find(q.id); lido != x.lidos.end())
        for (Lancamento& l : s.lancamentos) {
            const auto antes = std::find_if(lido->second.begin(), lido->second.end(),
                                            [&](const Lancamento& y) { return y.idevento == l.idevento; });
            if (antes == lido->second.end()) {
                l.naoCobrado = Decimal::fromCents(0);
                l.avisado = false;
            } else {
                l.valor = antes->valor;
                l.naoCobrado = antes->naoCobrado;
                l.avisado = antes->avisado;
            }
        }
    f.comum.daPessoa(f.t, q, s);
    s.reservaDoRepasse = reserva;
    Alteracoes a = CalculaServidor(s, f.p, f.comum.cadastro, f.fontes);
    NomeiaOQueUmMesCobra(f.t, f.p, f.comum.cadastro, s.servidor, a);
    NomeiaMesQueCobra(f, a.mesDosAdiados);
    // Written in his person's transaction, which his other bonds read him in.
    f.leitura.grava(q.id, a);
    if (f.alcance.calculos) (*f.alcance.calculos)[q.id] = a;
    EsqueceCalculo(f.r, q.id, x);
    AnotaCalculo(f.r, q.id, a, x);
}

// A person's bonds as saved once what the move of his taxes puts on each
// is what it reserved, and the bonds calculated again for it.
struct ReservaDoRepasse {
    std::vector<LiquidoDoVinculo> vinculos;
    QStringList recalculados;
};
ReservaDoRepasse reservaORepasse(FolhaEmCalculo& f, const QString& principal) {
    ReservaDoRepasse x;
    std::vector<LiquidoDoVinculo>& vinculos = x.vinculos;
    if (!f.retencao) f.retencao = std::make_unique<RetencaoDaPessoa>(f.t, f.p);
    // His bonds as saved, each round: the last read is what the move takes.
    auto querem = [&](const std::map<QString, Decimal>& reservas) {
        vinculos = f.retencao->le(f.comum.vinculosDaPessoa.value(principal));
        return ReservasDaVolta(vinculos, AcrescimosDoRepasse(vinculos, RepartePorLiquido(vinculos)), reservas);
    };
    auto calculaDeNovo = [&](const std::map<QString, Decimal>& reservas) {
        for (const Quem& q : f.comum.servidores) {
            if ((q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal) != principal ||
                std::none_of(vinculos.begin(), vinculos.end(),
                             [&](const LiquidoDoVinculo& v) { return v.id == q.id; }))
                continue;
            const auto r = reservas.find(q.id);
            recalcula(f, q, r == reservas.end() ? Decimal::fromCents(0) : r->second);
            if (!x.recalculados.contains(q.id)) x.recalculados << q.id;
        }
    };
    ReservaORepasse(querem, calculaDeNovo);
    return x;
}

// The move of a person's taxes between his bonds, once each is calculated,
// and the end of his transaction: his bonds' turns and the move committed
// together, or, the move refused, all of it undone and he refused, his rows
// as they were before the run.
void repassa(FolhaEmCalculo& f, const QString& principal) {
    RelatorioFolha& r = f.r;
    db::Transaction& t = f.t;
    RepoeDeixados* adiante = f.comum.adiante();
    AnotacoesDaFolha& anotacoes = f.anotacoes;
    // None of his bonds calculated, or one that waits for an earlier month:
    // he keeps his rows as they are, since the move would write on that bond.
    if (!anotacoes.comSegundoVinculoCalculados.remove(principal) || anotacoes.retidas.contains(principal)) {
        TerminaPessoa(f, false);
        return;
    }
    try {
        const ReservaDoRepasse reservado = reservaORepasse(f, principal);
        RepasseDaRetencao feito = RepassaRetencao(t, f.p, f.comum.cadastro, reservado.vinculos, anotacoes.devidosNomeadosNoAno);
        std::map<QString, std::vector<Deixada>>& deixados = feito.deixados;
        for (const QString& id : reservado.recalculados) deixados[id];
        // A deduction left out after a later month was generated is
        // for that month to charge: it is named, as his calculation's is.
        for (const auto& [id, eventos] : deixados) {
            if (!f.pessoa->salvos.contains(id)) f.pessoa->salvos << id;
            if (adiante) adiante->depois(t, id);
            for (const Deixada& d : eventos) NomeiaMesQueCobra(f, d.mes);
        }
        TerminaPessoa(f, false);
        for (const auto& [id, valor] : feito.decimosAMaior) anotacoes.decimosAMaior[id] += valor;
        for (const auto& [lista, entradas] : {std::pair{Lista::NaoRetidos, &feito.naoRetidos},
                                              {Lista::ParcelasNaoCobradas, &feito.adiados},
                                              {Lista::DescontosNaoCobrados, &feito.naoCobrados},
                                              {Lista::PensoesNaoCobradas, &feito.pensoes}})
            for (const QString& x : *entradas) r.anotaEntrada(lista, x);
        // Left out after all, it is not charged here: what was named
        // before is decided again, as the row now stands.
        for (JaNomeados& j : anotacoes.agora) {
            const auto fora = deixados.find(j.id);
            if (fora != deixados.end()) NomeiaDeNovo(j.antes, fora->second, j.cobrados, j.levados);
        }
    } catch (const db::DbError& e) {
        TerminaPessoa(f, true);
        if (f.alcance.naGravacao) throw;
        r.recusados.push_back(RecusaDoBanco(principal, e));
    } catch (const std::exception& e) {
        // A value beyond what exact arithmetic holds in calculating a bond of his again.
        TerminaPessoa(f, true);
        if (f.alcance.naGravacao) throw;
        r.recusados.push_back({principal, TipoRecusa::Calculo, MotivoDaRecusa(TipoRecusa::Calculo),
                               QString::fromLocal8Bit(e.what())});
    }
}

// The months the report names beside its lists: this one, the one of the
// dismissals, and the month that charges what this one leaves (MesQueCobra).
void nomeiaMeses(db::Transaction& t, const OpcoesFolha& o, const Periodo& p, RelatorioFolha& r) {
    r.mesNaoCobrados = NomeDoPeriodo(o.competencia.mes(), o.competencia.ano());
    r.mesDosDemitidos = p.complementar() ? NomeDoPeriodo(p.competencia.mesSefip(), p.competencia.anoSefip())
                                         : r.mesNaoCobrados;
    if (!p.acimaDoMensal() && p.dataLancamento.isValid()) r.mesLevados = MesQueCobra(t, p);
}
void nomeiaMeses(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, RelatorioFolha& r) {
    db::Transaction t(conexao, {.readOnly = true});
    nomeiaMeses(t, o, p, r);
    t.commit();
}

// The persons an earlier open month holds otherwise than a correction now
// asks, by main bond, that month: those the generation just held, or those
// a monthly payroll's earlier open months hold.
QHash<QString, QString> aguardamAnteriores(const OpcoesFolha& o, const ComumDaFolha& comum,
                                           const AlcanceDoCalculo& alcance) {
    QHash<QString, QString> aguardaAnterior =
        alcance.aguardamDaGeracao ? *alcance.aguardamDaGeracao : QHash<QString, QString>{};
    const RepoeDeixados* repoe = comum.repoe.get();
    if (repoe && !repoe->outras().abertas.isEmpty()) {
        QHash<QString, QStringList> vinculos;
        for (const Quem& q : comum.servidores) vinculos[q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal] << q.id;
        aguardaAnterior = AguardaAnteriores(repoe->outras(), vinculos, o.competencia.mes(), o.competencia.ano());
    }
    return aguardaAnterior;
}

// What the run gathered across its employees, into the report's lists.
void nomeiaAnotacoes(const AnotacoesDaFolha& x, RelatorioFolha& r) {
    for (auto [chave, ids] : x.aguardando) {
        std::sort(ids.begin(), ids.end());
        for (const QString& id : ids) r.anotaNoMes(Lista::AguardamAnteriores, chave, id);
    }
    NomeiaAnotacoes(x, r);
}

// What the run brought back of what generations left behind, the months
// that still have something of its employees to bring back, and those it
// held until they are run (a complementary payroll's too, for the months
// after its SEFIP month), into the report's lists.
void nomeiaReposicoes(const FolhaEmCalculo& f, RelatorioFolha& r) {
    if (const RepoeDeixados* adiante = f.comum.adiante()) NomeiaReposicoes(adiante->resultado(), r);
}

}  // namespace

void NomeiaReposicoes(const Reposicoes& x, RelatorioFolha& r) {
    for (const QString& e : x.trazidos) r.anotaEntrada(Lista::Trazidos, e);
    // Who still waits for the source month, as this run finds it.
    std::erase_if(r.notas, [](const Nota& n) { return n.lista == Lista::Aguardando; });
    for (const QString& id : x.aguardando) r.anota(Lista::Aguardando, id);
    r.mesAguardado = x.mesAguardado;
    const std::pair<Lista, const std::map<QString, QStringList>*> porMes[] = {
        {Lista::Posteriores, &x.posteriores}, {Lista::Anteriores, &x.anteriores},
        {Lista::FechadasSemPagar, &x.fechadasSemPagar}, {Lista::SustadosAdiante, &x.sustados}};
    for (const auto& [lista, meses] : porMes)
        for (const auto& [chave, ids] : *meses)
            for (const QString& id : ids) r.anotaNoMes(lista, chave, id);
    for (const auto& [lista, meses] : {std::pair{Lista::Fechadas, &x.fechadas}, {Lista::Retirados, &x.retirados}})
        for (const auto& [chave, entradas] : *meses)
            for (const QString& e : entradas) {
                Nota n = NotaDaEntrada(lista, e);
                n.mes = chave;
                r.notas.push_back(std::move(n));
            }
}

namespace {

// Pass by pass, person by person (their bonds one after the other): a person
// with several bonds in one transaction over them, ending with the move of
// his taxes between them. False when the clerk interrupted it.
bool vezes(FolhaEmCalculo& f) {
    const std::vector<Quem>& servidores = f.comum.servidores;
    for (size_t i = 0; i < servidores.size();) {
        const QString pessoa = GrupoDe(servidores[i]);
        if (!f.comum.comSegundoVinculo.contains(pessoa)) {
            CalculaUm(f, servidores[i++]);
            if (f.r.desfecho == Desfecho::Interrompido) return false;
            continue;
        }
        ComecaPessoa(f, pessoa);
        for (; i < servidores.size() && GrupoDe(servidores[i]) == pessoa; ++i) {
            CalculaUm(f, servidores[i]);
            if (f.r.desfecho == Desfecho::Interrompido) {
                TerminaPessoa(f, true);
                return false;
            }
        }
        repassa(f, pessoa);
    }
    return true;
}

// The calculation of every employee of the period (of `alcance`'s persons,
// when it names them): what they share read once, then each employee in his
// turn, pass by pass, each pass ending with the move of its persons' taxes
// between their bonds; then the report's lists.
void calcula(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, RelatorioFolha& r,
             const AlcanceDoCalculo& alcance = {}) {
    ComumDaFolha comum = LeComumDaFolha(conexao, o, p, alcance.grupos, alcance.rescindidos != nullptr);
    r.servidores = int(comum.servidores.size());
    for (const Quem& q : comum.servidores) {
        if (!q.temPeriodo) continue;
        if (!q.deOutroCpf.isEmpty())
            r.anotaEntrada(Lista::DeOutroCpf, q.id + QStringLiteral(" (") + q.deOutroCpf + QLatin1Char(')'));
        if (!q.deSecundario.isEmpty())
            r.anotaEntrada(Lista::DeSecundario, q.id + QStringLiteral(" (") + q.deSecundario + QLatin1Char(')'));
    }
    nomeiaMeses(conexao, o, p, r);
    QHash<QString, QString> aguardaAnterior = aguardamAnteriores(o, comum, alcance);
    const int espera = std::max(1, o.esperaBloqueioSegundos);
    db::Transaction t(conexao, {.wait = true, .lockTimeoutSeconds = espera});
    // Read in the run's transaction: a person's bonds read each other as written.
    FontesBanco fontes(t, p, std::move(comum.ano), QHash<QString, QStringList>(comum.vinculosDaPessoa));
    if (alcance.avaliacao) fontes.tomaOAdiantamentoNoDecimo();
    PorServidor leitura(t, o, p);
    FolhaEmCalculo f{o, p, r, alcance, comum, fontes, t, leitura, espera};
    f.anotacoes.aguardaAnterior = std::move(aguardaAnterior);
    ComecaAvaliacao(f);
    if (o.progresso) o.progresso(Etapa::Calculo, 0, r.servidores);
    // What the employees saved leave to the clerk is named however the run
    // ends: their rows may be marked as named for him.
    auto nomeia = [&] {
        nomeiaAnotacoes(f.anotacoes, r);
        nomeiaReposicoes(f, r);
    };
    try {
        if (!vezes(f)) {
            nomeia();
            return;
        }
        if (alcance.avaliacao) {
            alcance.avaliacao(t);
            t.rollback();
        } else {
            t.commit();
        }
    } catch (...) {
        // A person half way through his bonds is undone with his transaction,
        // and names nothing; what fails undoing him is the failure already told.
        try {
            TerminaPessoa(f, true);
        } catch (const db::DbError&) {
        }
        nomeia();
        throw;
    }
    nomeia();
}



// Another payroll of the month calculated again after this one, for the
// persons `grupos` gathers, under its own lock: one another station runs is
// left as it is, and so is a closed one.
enum class EstadoOutraFolha { Calculada, EmUso, Fechada, Ausente };
struct OutraFolha {
    EstadoOutraFolha estado = EstadoOutraFolha::Ausente;
    RelatorioFolha r;
    // A closed thirteenth's payroll: what it did not pay each bond that it
    // would pay now (DecimoQueAFechadaPagaria), "00000005" -> 2.841,67;
    // whether each was reckoned (none held, none refused); whether one of
    // them was dismissed in its year.
    std::map<QString, Decimal> aPagar;
    // ... and what the year now pays a bond above what it owes (a payroll
    // since paying a thirteenth it already paid), but for a bond dismissed in
    // its year, whose rescission takes it back: "00000005" -> 3.100,00.
    struct AMais {
        Decimal valor;
        std::vector<DecimoNoAno> ano;   // the year's other payrolls that paid him a thirteenth
        QStringList retidos;   // what the year withheld on it above the due, by event: "998 85,25"
    };
    std::map<QString, AMais> aMais;
    // The bonds of the persons it names an amount to pay (aPagar): the
    // payroll that pays it reckons the taxes of their year's thirteenth over
    // it, so that none of them is named as withheld above the due before.
    QSet<QString> pessoasAPagar;
    bool avaliada = false, rescisao = false;
    bool aguarda = false;   // not reckoned: it holds someone until a month of its year is run
    // What keeps it from being whole, for the clerk to run it: "interrompida",
    // "servidores recusados: 00000004"; empty when it was.
    QString pendente() const {
        if (r.desfecho == Desfecho::Interrompido) return QStringLiteral("interrompida");
        if (r.recusados.empty()) return {};
        QStringList codigos;
        for (const Recusa& x : r.recusados) codigos << x.idservidor;
        return QStringLiteral("servidores recusados: %1").arg(procedimentos::ListaCodigos(codigos, 20));
    }
};
// The thirteenth's taxes (997 to 999) the thirteenth's payroll `p` holds of
// `vinculos`, by bond and event.
using RetidosPorVinculo = std::map<QString, std::map<QString, Decimal>>;
RetidosPorVinculo retidosNoDecimo(db::Transaction& t, const Periodo& p, const std::map<QString, Decimal>& vinculos) {
    // A few bonds (a person's save) through their keys; a payroll's, in one read.
    VinculosDaPessoa poucos;
    for (const auto& [id, v] : vinculos) poucos.ids << id;
    db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = :MES"
                                      " AND ANO = :ANO AND IDEVENTO IN ") + anodecimo::RetidosNaFolhaDoDecimo() +
                           QStringLiteral(" AND N_VALOR <> 0") +
                           FiltroDaPessoa(vinculos.size() <= 16 ? &poucos : nullptr, "IDSERVIDOR"));
    s.bind(QStringLiteral("MES"), p.competencia.mes());
    s.bind(QStringLiteral("ANO"), p.competencia.ano());
    if (vinculos.size() <= 16) VinculaPessoa(s, &poucos);
    s.execute();
    RetidosPorVinculo r;
    while (s.next())
        if (vinculos.count(s.text(1))) r[s.text(1)][s.text(2).trimmed()] += s.decimal(3);
    return r;
}

// The bonds of the persons the year now pays above their thirteenth due
// (but a bond dismissed in its year): whose taxes withheld on it are reckoned.
std::map<QString, Decimal> pagosAcimaDoAno(const DecimoPagoNaFolha& antes, const DecimoPagoNaFolha& agora) {
    QSet<QString> pessoas;
    for (const auto& [id, devido] : agora.devido) {
        const auto pago = antes.porVinculo.find(id), noAno = antes.noAno.find(id);
        Decimal x = devido;
        x = x - (pago == antes.porVinculo.end() ? Decimal::fromCents(0) : pago->second);
        x = x - (noAno == antes.noAno.end() ? Decimal::fromCents(0) : noAno->second);
        const auto grupo = antes.grupo.find(id);
        if (x.isNegative() && grupo != antes.grupo.end() && !antes.demitidos.contains(id) &&
            !agora.demitidos.contains(id))
            pessoas.insert(grupo->second);
    }
    std::map<QString, Decimal> r;
    for (const auto& [vinculo, grupo] : antes.grupo)
        if (pessoas.contains(grupo)) r[vinculo] = antes.porVinculo.at(vinculo);
    return r;
}

// A closed thirteenth's payroll stays as it is. What the year still owes of
// the thirteenth it reckons (a month of its year no longer paying the birth
// month's thirteenth, a dismissal removed, a raise) is found by calculating
// it for `grupos`' persons in a transaction undone at once: the year's
// thirteenth due as it would reckon it now, less everything the year's
// payrolls paid of it (it, and the months and complementary payrolls, each
// 200 less what a 205 took back), whether or not a 205 was posted. Named
// by bond with its amount, for the clerk to pay in a complementary payroll;
// paid as told, it is named no more. What the year now pays above it is
// named too (nomeiaDecimoAcimaDoAno), but for a bond dismissed in its year,
// whose rescission takes it back.
void avaliaDecimoFechado(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, db::Transaction& leitura,
                         const QSet<QString>& grupos, OutraFolha& x) {
    const DecimoPagoNaFolha antes = DecimoPagoNaFolhaDoDecimo(leitura, p, grupos);
    x.rescisao = antes.rescisao;
    DecimoPagoNaFolha agora;
    std::map<QString, Alteracoes> calculos;
    RetidosPorVinculo retidosAgora;
    calcula(conexao, o, p, x.r,
            {.grupos = &grupos,
             .avaliacao =
                 [&](db::Transaction& t) {
                     agora = DecimoPagoNaFolhaDoDecimo(t, p, grupos, true);
                     retidosAgora = retidosNoDecimo(t, p, pagosAcimaDoAno(antes, agora));
                 },
             .calculos = &calculos});
    const bool sustados = std::any_of(x.r.notas.begin(), x.r.notas.end(),
                                      [](const Nota& n) { return n.lista == Lista::SustadosAteAnteriores; });
    x.aguarda = sustados;
    x.avaliada = x.r.desfecho == Desfecho::Concluido && x.r.recusados.empty() && !sustados;
    if (!x.avaliada) return;
    const Decimal zero = Decimal::fromCents(0);
    auto valor = [&](const std::map<QString, Decimal>& m, const QString& id) {
        const auto v = m.find(id);
        return v == m.end() ? zero : v->second;
    };
    std::optional<RetidosPorVinculo> fechada;   // what it withheld, read at the first bond paid above the year
    QSet<QString> pessoasComRetidos;
    QHash<QString, QStringList> vinculos;   // each person's bonds it holds, by main bond
    for (const auto& [vinculo, grupo] : antes.grupo) vinculos[grupo] << vinculo;
    auto grupoDe = [&](const QString& id) {
        const auto g = antes.grupo.find(id);
        return g == antes.grupo.end() ? id : g->second;
    };
    for (const auto& [id, devido] : agora.devido) {
        const Decimal noAno = valor(antes.porVinculo, id) + valor(antes.noAno, id);
        if (devido > noAno) {
            x.aPagar[id] = devido - noAno;
            for (const QString& outro : vinculos.value(grupoDe(id))) x.pessoasAPagar.insert(outro);
            continue;
        }
        if (antes.demitidos.contains(id) || agora.demitidos.contains(id) || !(noAno > devido)) continue;
        OutraFolha::AMais& aMais = x.aMais[id];
        aMais = {noAno - devido, DecimoNoAnoDoServidor(leitura, p, id), {}};
        // What the year withheld on it above the due, once for his person,
        // over his bonds (the one that withholds his INSS and income tax may
        // be another): what the payrolls before it withheld above the taxes
        // of the year's thirteenth due, as its run would name them now, and
        // what it withheld itself above what it would withhold now.
        const QString pessoa = grupoDe(id);
        if (pessoasComRetidos.contains(pessoa)) continue;
        pessoasComRetidos.insert(pessoa);
        if (!fechada) fechada = retidosNoDecimo(leitura, p, pagosAcimaDoAno(antes, agora));
        std::map<QString, Decimal> retidos;
        for (const QString& vinculo : vinculos.value(pessoa)) {
            for (const auto& [e, v] : calculos[vinculo].retidoAMaior) retidos[e] += v;
            for (const auto& [e, v] : (*fechada)[vinculo]) retidos[e] += v;
            for (const auto& [e, v] : retidosAgora[vinculo]) retidos[e] -= v;
        }
        std::erase_if(retidos, [&](const auto& r) { return !(r.second > zero); });
        aMais.retidos = ItensPorEvento(retidos);
    }
}

// What the year pays above its thirteenth (OutraFolha::aMais), on the 200
// of its open payrolls that pay it: the run's own (a birth month's) first,
// then the latest; each row named with what is still owed of it, for the
// clerk to correct it and run that payroll again: "06/2019 00000005 (200
// 3.100,00; devido 258,33)". A closed payroll stays as it is: what they do
// not hold is the employee's to give back, named for a 205 of a
// complementary payroll with the closed thirteenth's payroll (`chave`,
// "201913"); where no open payroll is corrected, so are the taxes the year
// withheld on it above the due, which no run withholds again.
void nomeiaDecimoAcimaDoAno(const OutraFolha& outra, const QString& chave, RelatorioFolha& r) {
    const auto valor = [](const Decimal& v) { return numfmt::formatMask(v, u"###,###,###,##0.00"); };
    const Decimal zero = Decimal::fromCents(0);
    for (const auto& [id, aMais] : outra.aMais) {
        std::vector<const DecimoNoAno*> abertas;
        for (const DecimoNoAno& d : aMais.ano)
            if (d.aberta && d.decimo > zero) abertas.push_back(&d);
        std::stable_sort(abertas.begin(), abertas.end(),
                         [](const DecimoNoAno* a, const DecimoNoAno* b) { return a->automatico && !b->automatico; });
        Decimal resta = aMais.valor;
        for (const DecimoNoAno* d : abertas) {
            if (!(resta > zero)) break;
            const Decimal devido = d->decimo > resta ? d->decimo - resta : zero;
            resta = resta - (d->decimo - devido);
            r.anotaNoMes(Lista::DecimosAcimaDoAno, d->ano + d->mes, id,
                         {QStringLiteral("200 %1; devido %2").arg(valor(d->decimo), valor(devido))});
        }
        if (resta > zero) r.anotaNoMes(Lista::DecimosADescontar, chave, id, {QStringLiteral("205 ") + valor(resta)});
        if (abertas.empty() && !aMais.retidos.isEmpty())
            r.anotaNoMes(Lista::RetidosNoDecimoFechado, chave, id, aMais.retidos);
    }
}

// `seFechada`: persons more to reckon it for when it is a closed thirteenth's.
OutraFolha calculaOutraFolha(db::Connection& conexao, const OpcoesFolha& o, const QString& mes, const QString& ano,
                             const QSet<QString>& grupos, const QSet<QString>& seFechada = {}) {
    OutraFolha x;
    // Whose run reckons a closed one again, should it not be reckoned now.
    x.r.folhaQueConfere = NomeDoPeriodo(o.competencia.mes(), o.competencia.ano());
    // Read before its row is locked: a closed payroll held by another station
    // (whose own run reckons it so) is no payroll for the clerk to run next.
    const PeriodoTravado antes = LePeriodo(conexao, mes, ano);
    const bool fechada = antes.existe && antes.situacao != QStringView(regras::kSituacaoAberta);
    db::Transaction trava(conexao, {.wait = false});
    const std::optional<PeriodoTravado> periodo = TravaPeriodo(trava, mes, ano);
    if (!periodo) {
        x.estado = fechada ? EstadoOutraFolha::Fechada : EstadoOutraFolha::EmUso;
        x.r.desfecho = Desfecho::EmUso;
        return x;
    }
    if (!periodo->existe) return x;
    const std::optional<Periodo> p =
        PeriodoDaFolha(regras::Competencia(mes, ano), *periodo, o.mesComercial, o.codigoCliente);
    OpcoesFolha oc = o;
    oc.competencia = regras::Competencia(mes, ano);
    oc.tipo = Processamento::Atualizar;
    if (periodo->situacao != QStringView(regras::kSituacaoAberta)) {
        x.estado = EstadoOutraFolha::Fechada;
        if (p && p->decimo()) avaliaDecimoFechado(conexao, oc, *p, trava, grupos | seFechada, x);
        return x;
    }
    if (!p || grupos.isEmpty()) return x;
    calcula(conexao, oc, *p, x.r, {.grupos = &grupos});
    trava.rollback();
    x.estado = EstadoOutraFolha::Calculada;
    return x;
}

// Why a closed thirteenth's payroll could not be reckoned now, in the
// clerk's words; empty when it was, or when only a month that holds someone
// stood in the way (OutraFolha::aguarda), whose run names it.
QString porQueNaoConferida(const OutraFolha& outra) {
    if (outra.r.desfecho == Desfecho::EmUso) return QStringLiteral("está sendo processada em outra estação");
    if (outra.r.desfecho == Desfecho::Interrompido) return QStringLiteral("processamento interrompido");
    QStringList motivos;
    QHash<QString, QStringList> porMotivo;
    for (const Recusa& x : outra.r.recusados) {
        if (!porMotivo.contains(x.motivo)) motivos << x.motivo;
        porMotivo[x.motivo] << x.idservidor;
    }
    QStringList partes;
    for (const QString& m : motivos)
        partes << QStringLiteral("%1: %2").arg(m, procedimentos::ListaCodigos(porMotivo.value(m), 20));
    if (partes.isEmpty() && !outra.avaliada && !outra.aguarda) return QStringLiteral("conferência não concluída");
    return partes.join(QStringLiteral("; "));
}

// Another payroll of the month (`lista`: the complementary payrolls'
// or the thirteenth's) calculated again after this one: what its run said,
// passed on whole, and whether it is now whole, named. False when it was
// interrupted: the run stops there.
bool nomeiaOutraFolha(const OutraFolha& outra, const QString& mes, const QString& ano, Lista recalculadas,
                      Lista naoRecalculadas, Lista fechadas, RelatorioFolha& r) {
    const QString chave = ano + mes;
    switch (outra.estado) {
    case EstadoOutraFolha::EmUso:
        r.anotaNoMes(naoRecalculadas, chave, {}, {QStringLiteral("está sendo processada em outra estação")});
        return true;
    case EstadoOutraFolha::Fechada:
        if (fechadas == Lista::Quantas) return true;
        r.anotaNoMes(fechadas, chave, {});
        for (const auto& [id, valor] : outra.aPagar)
            r.anotaNoMes(Lista::DecimosAPagar, chave, id,
                         {QStringLiteral("200 ") + numfmt::formatMask(valor, u"###,###,###,##0.00")});
        r.esquece(outra.pessoasAPagar, Lista::RetidosAMaior);
        if (outra.aguarda) r.decimoFechadoAguarda = true;
        if (const QString causa = porQueNaoConferida(outra); !causa.isEmpty()) {
            r.anotaNoMes(Lista::DecimosNaoConferidos, chave, {}, {causa});
            r.folhaQueConfere = outra.r.folhaQueConfere;
        }
        if (outra.rescisao) r.decimoFechadoNaRescisao = true;
        return true;
    case EstadoOutraFolha::Ausente:
        return true;
    case EstadoOutraFolha::Calculada:
        break;
    }
    r.junta(outra.r, NomeDoPeriodo(mes, ano));
    const QString pendente = outra.pendente();
    if (pendente.isEmpty()) {
        r.anotaNoMes(recalculadas, chave, {});
        return true;
    }
    r.anotaNoMes(naoRecalculadas, chave, {}, {pendente});
    if (outra.r.desfecho != Desfecho::Interrompido) return true;
    r.desfecho = Desfecho::Interrompido;
    return false;
}

// A month's payrolls share its taxes in one order (Fontes::retidoNoMesSefip):
// once this payroll is calculated, the open complementary payrolls of its
// month that come after it take their share again, one by one in their
// order, for the persons it calculated. A closed one stays as it is: the
// payrolls after it take off what it withheld, and the monthly payroll says so.
void complementaresSeguintes(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p,
                             const QSet<QString>& calculados, RelatorioFolha& r) {
    if (p.decimo()) return;
    r.mesDasComplementares = p.complementar() ? NomeDoPeriodo(p.competencia.mesSefip(), p.competencia.anoSefip())
                                              : NomeDoPeriodo(p.competencia.mes(), p.competencia.ano());
    std::vector<std::pair<QString, QString>> seguintes;
    {
        db::Transaction t(conexao, {.readOnly = true});
        if (!p.complementar() && r.calculados > 0)
            for (const QString& x : ComplementaresFechadasDoMes(t, p))
                r.anotaNoMes(Lista::ComplementaresFechadas, x.mid(3) + x.left(2), {});
        if (!calculados.isEmpty()) seguintes = ComplementaresSeguintes(t, p);
        t.commit();
    }
    for (const auto& [mes, ano] : seguintes)
        if (!nomeiaOutraFolha(calculaOutraFolha(conexao, o, mes, ano, calculados), mes, ano,
                              Lista::ComplementaresRecalculadas, Lista::ComplementaresNaoRecalculadas, Lista::Quantas,
                              r))
            return;
}

// The thirteenth's payrolls with rows standing for the month `mesM`/`anoM`
// or a later one of its year: their years, and whether each is open.
struct DecimoDoAno {
    QString ano;
    bool aberta = false;
};
// Whether it has rows is asked employee by employee through MENSAL's key,
// which stops at the first of them: no index leads to a month's rows, and a
// save asks it of every thirteenth after the whole year's rows.
std::vector<DecimoDoAno> DecimosDoAno(db::Transaction& t, const QString& mesM, const QString& anoM) {
    db::Statement s(t, QStringLiteral(
        "SELECT X.ANO, X.SITUACAO FROM PARAMETROS X WHERE") + anodecimo::DecimoDoAnoDesde() + QStringLiteral(
        " AND EXISTS (SELECT 1 FROM SERVIDORES S WHERE EXISTS (SELECT 1 FROM MENSAL M"
        " WHERE M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = X.MES AND M.ANO = X.ANO)) ORDER BY X.ANO"));
    anodecimo::VinculaDesde(s, mesM, anoM);
    s.execute();
    std::vector<DecimoDoAno> anos;
    while (s.next()) anos.push_back({s.text(1), s.text(2) == QStringView(regras::kSituacaoAberta)});
    return anos;
}

// The thirteenth's payroll pays a bond dismissed before its month nothing,
// and one dismissed in it what a rescission of that month did not; a
// rescission's thirteenth takes off what a closed thirteenth's payroll paid,
// and leaves an open one to be calculated again. So once this payroll is
// calculated, an open thirteenth's payroll of its year standing for its month
// or a later one is calculated again for the persons it calculated who were
// dismissed in the year or hold a 200 here (PesaNoDecimoDoAno), whatever order
// the clerk ran them in, and for those it held until a month was run
// (AguardamNoDecimo). A closed one stays as it is, and is named.
struct DecimoSeguinte {
    DecimoDoAno folha;
    QSet<QString> quem;   // whom to calculate there, or to reckon it for
    // A closed one that held someone until a month of this run was run
    // (AguardamNoDecimo) could not tell what it left unpaid before: it is
    // reckoned for him now.
    QSet<QString> seFechada;
};
std::vector<DecimoSeguinte> decimosSeguintes(db::Transaction& t, const Periodo& p, const QSet<QString>& rescindidos,
                                             const QSet<QString>& calculados, const QSet<QString>& sustados) {
    std::vector<DecimoSeguinte> anos;
    if (p.decimo() || (rescindidos.isEmpty() && calculados.isEmpty())) return anos;
    const QString mesM = p.complementar() ? p.competencia.mesSefip() : p.competencia.mes();
    const QString anoM = p.complementar() ? p.competencia.anoSefip() : p.competencia.ano();
    for (const DecimoDoAno& x : DecimosDoAno(t, mesM, anoM)) {
        DecimoSeguinte d{x, rescindidos, {}};
        if (!p.acimaDoMensal()) {
            d.quem |= SustadosNaFolha(t, QStringLiteral("13"), x.ano, &calculados);
            if (!x.aberta) d.seFechada = sustados;
        }
        if (!d.quem.isEmpty() || !d.seFechada.isEmpty()) anos.push_back(std::move(d));
    }
    return anos;
}

void decimoSeguinte(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, const QSet<QString>& rescindidos,
                    const QSet<QString>& calculados, const QSet<QString>& sustados, RelatorioFolha& r) {
    std::vector<DecimoSeguinte> anos;
    {
        db::Transaction t(conexao, {.readOnly = true});
        anos = decimosSeguintes(t, p, rescindidos, calculados, sustados);
        t.commit();
    }
    if (!rescindidos.isEmpty() ||
        std::any_of(anos.begin(), anos.end(), [](const DecimoSeguinte& x) { return !x.quem.isEmpty(); }))
        r.anoDosRescindidos = p.complementar() ? p.competencia.anoSefip() : p.competencia.ano();
    const QString treze = QStringLiteral("13");
    for (const DecimoSeguinte& x : anos) {
        const OutraFolha outra = calculaOutraFolha(conexao, o, treze, x.folha.ano, x.quem, x.seFechada);
        nomeiaDecimoAcimaDoAno(outra, x.folha.ano + treze, r);
        if (!nomeiaOutraFolha(outra, treze, x.folha.ano, Lista::DecimosRecalculados, Lista::DecimosNaoRecalculados,
                              Lista::DecimosFechados, r))
            return;
    }
}

// The complementary payrolls of the year (not the thirteenth's) that held
// persons of this monthly payroll until it was run (AguardamNoDecimo), with
// those of `calculados` they held.
std::vector<std::pair<FolhaSustada, QStringList>> quemAguardava(db::Transaction& t, const Periodo& p,
                                                                const QSet<QString>& calculados) {
    std::vector<std::pair<FolhaSustada, QStringList>> r;
    if (p.acimaDoMensal() || calculados.isEmpty()) return r;
    for (const FolhaSustada& x : FolhasSustadas(t, p.competencia.ano(), {}, nullptr, &calculados))
        if (x.mes != QLatin1String("13")) {
            QStringList ids;
            for (const QString& id : x.pessoas)
                if (calculados.contains(id)) ids << id;
            ids.sort();
            if (!ids.isEmpty()) r.emplace_back(x, ids);
        }
    return r;
}

// The open complementary payrolls of the year that held persons of this
// monthly payroll until it was run (AguardamNoDecimo), named to be run
// again: "15/2019 (00000005)". The thirteenth's payroll it calculates again
// itself (decimoSeguinte).
void complementaresQueAguardavam(db::Connection& conexao, const Periodo& p, const QSet<QString>& calculados,
                                 RelatorioFolha& r) {
    if (p.acimaDoMensal() || calculados.isEmpty()) return;
    db::Transaction t(conexao, {.readOnly = true});
    for (const auto& [x, ids] : quemAguardava(t, p, calculados))
        for (const QString& id : ids) r.anotaNoMes(Lista::FolhasQueAguardavam, x.ano + x.mes, id);
    t.commit();
}

// The run's period, read under its lock, and the period its calculation
// reckons with; no period, with the refusal in the report, when it cannot run.
struct FolhaTravada {
    PeriodoTravado linha;
    std::optional<Periodo> periodo;
};
FolhaTravada travaAFolha(db::Transaction& trava, const OpcoesFolha& o, RelatorioFolha& r) {
    FolhaTravada f;
    const std::optional<PeriodoTravado> periodo = TravaPeriodo(trava, o.competencia.mes(), o.competencia.ano());
    if (!periodo) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = MensagemFolhaEmUso(o.competencia.mes(), o.competencia.ano());
        return f;
    }
    f.linha = *periodo;
    if (!periodo->existe || periodo->situacao != QStringView(regras::kSituacaoAberta)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = MensagemFolhaFechada();
        return f;
    }
    // Dated from the row just locked: the SEFIP competence cannot change under the run.
    f.periodo = PeriodoDaFolha(o.competencia, *periodo, o.mesComercial, o.codigoCliente);
    if (!f.periodo) {
        r.desfecho = Desfecho::SemCompetenciaSefip;
        r.mensagem = regras::MensagemCompetenciaSefip();
    }
    return f;
}

// The generation (unless `Atualizar`), the calculation, and the other
// payrolls of the month calculated again after it. False when the
// generation stopped the run: nothing else is done, not even the lock's
// explicit release.
bool geraECalcula(db::Connection& conexao, const OpcoesFolha& o, const FolhaTravada& folha, RelatorioFolha& r) {
    const Periodo& p = *folha.periodo;
    try {
        QHash<QString, QString> aguardamDaGeracao;
        if (o.tipo != Processamento::Atualizar) {
            try {
                GeraFolha(conexao, o, p, folha.linha.mesInformacao, folha.linha.anoInformacao, r, aguardamDaGeracao);
            } catch (const db::DbError& e) {
                r.desfecho = Desfecho::Falha;
                r.mensagem = MensagemFalha(e, Etapa::Geracao, r.calculados);
            }
            if (r.desfecho != Desfecho::Concluido) return false;
        }
        try {
            QSet<QString> calculados, rescindidos, sustados;
            calcula(conexao, o, p, r,
                    {.calculados = &calculados, .rescindidos = &rescindidos, .sustados = &sustados,
                     .aguardamDaGeracao = &aguardamDaGeracao});
            if (r.desfecho == Desfecho::Concluido) complementaresSeguintes(conexao, o, p, calculados, r);
            if (r.desfecho == Desfecho::Concluido) decimoSeguinte(conexao, o, p, rescindidos, calculados, sustados, r);
            if (r.desfecho == Desfecho::Concluido) complementaresQueAguardavam(conexao, p, calculados, r);
        } catch (const db::DbError& e) {
            // What no single employee caused: the shared reads, the connection.
            r.desfecho = Desfecho::Falha;
            r.mensagem = MensagemFalha(e, Etapa::Calculo, r.calculados);
        }
    } catch (const Interrompido&) {
        r.desfecho = Desfecho::Interrompido;
    }
    return true;
}

}  // namespace

QString PrincipalDoVinculo(db::Transaction& t, const QString& id) {
    QString principal;
    db::Statement q(t, QStringLiteral("SELECT VINCULO_PRINCIPAL FROM SERVIDORES WHERE IDSERVIDOR = ?"));
    q.bind(1, id);
    q.execute();
    if (q.next()) principal = q.text(1).trimmed();
    while (q.next()) {}
    return principal;
}

VinculosDaPessoa PessoaDoVinculo(db::Transaction& t, const QString& id) {
    return LeVinculosDaPessoa(t, id, PrincipalDoVinculo(t, id));
}

VinculosDaPessoa PessoaDaGravacao(db::Transaction& t, const QString& id, const QString& principalAntes) {
    const QString principal = PrincipalDoVinculo(t, id);
    VinculosDaPessoa r = LeVinculosDaPessoa(t, id, principal);
    // Only his record was written: the person it left is the one the main
    // bond it named before gathers, read only when it names another now.
    if (principalAntes != principal)
        for (const QString& outro : LeVinculosDaPessoa(t, id, principalAntes).ids)
            if (!r.ids.contains(outro))
                for (const QString& v : PessoaDoVinculo(t, outro).ids)
                    if (!r.ids.contains(v)) r.ids << v;
    return r;
}

VezNaGravacao CalculaNaGravacao(db::Transaction& t, const OpcoesFolha& o, const QString& id,
                                const QString& principalAntes) {
    VezNaGravacao x;
    RelatorioFolha& r = x.r;
    const std::optional<Periodo> p = PeriodoDaFolha(o.competencia, LePeriodo(t, o.competencia.mes(), o.competencia.ano()),
                                                    o.mesComercial, o.codigoCliente);
    if (!p) throw CalculoRecusado(regras::MensagemCompetenciaSefip());
    x.pessoa = PessoaDaGravacao(t, id, principalAntes);
    ComumDaFolha comum = LeComumDaPessoaNaFolha(t, o, *p, x.pessoa);
    r.servidores = int(comum.servidores.size());
    nomeiaMeses(t, o, *p, r);
    const AlcanceDoCalculo alcance{.calculados = &x.calculados, .rescindidos = &x.rescindidos,
                                   .sustados = &x.sustados, .naGravacao = true, .calculos = &x.calculos};
    QHash<QString, QString> aguardaAnterior = aguardamAnteriores(o, comum, alcance);
    FontesBanco fontes(t, *p, std::move(comum.ano), QHash<QString, QStringList>(comum.vinculosDaPessoa));
    PorServidor leitura(t, o, *p);
    FolhaEmCalculo f{o, *p, r, alcance, comum, fontes, t, leitura, 1};
    f.anotacoes.aguardaAnterior = std::move(aguardaAnterior);
    ComecaAvaliacao(f);
    vezes(f);
    nomeiaAnotacoes(f.anotacoes, r);
    nomeiaReposicoes(f, r);
    return x;
}

SeguintesDaGravacao SeguintesDaGravacaoNoMes(db::Transaction& t, const OpcoesFolha& o, const VezNaGravacao& v) {
    SeguintesDaGravacao x;
    if (v.calculados.isEmpty()) return x;
    const std::optional<Periodo> p = PeriodoDaFolha(o.competencia, LePeriodo(t, o.competencia.mes(), o.competencia.ano()),
                                                    o.mesComercial, o.codigoCliente);
    if (!p) return x;
    // The month's complementary payrolls after this one take off what it
    // withholds: those that pay him.
    if (!p->decimo()) {
        db::Statement q(t, QStringLiteral(
            "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR WHERE F.MES = :MES"
            " AND F.ANO = :ANO AND F.N_VALOR <> 0 AND") + SqlVinculoDaPessoa());
        for (const auto& [m, a] : ComplementaresSeguintes(t, *p))
            for (const QString& grupo : v.calculados) {
                q.bind(QStringLiteral("MES"), m);
                q.bind(QStringLiteral("ANO"), a);
                q.bind(QStringLiteral("PRINCIPAL"), grupo);
                q.execute();
                const bool paga = q.next();
                while (q.next()) {}
                if (paga) {
                    x.complementares << m + QLatin1Char('/') + a;
                    break;
                }
            }
    }
    for (const DecimoSeguinte& d : decimosSeguintes(t, *p, v.rescindidos, v.calculados, v.sustados)) {
        if (d.folha.aberta)
            x.decimos << QStringLiteral("13/") + d.folha.ano;
        else
            x.decimoFechado = true;
    }
    for (const auto& [f, ids] : quemAguardava(t, *p, v.calculados))
        x.folhasQueAguardavam << f.mes + QLatin1Char('/') + f.ano;
    return x;
}

QString AvisoDosDecimosFechados(db::Connection& conexao, const OpcoesFolha& o, const QString& mes,
                                const QString& ano, const QSet<QString>& grupos, RelatorioFolha* daVez) {
    if (grupos.isEmpty()) return {};
    std::vector<DecimoDoAno> anos;
    {
        db::Transaction t(conexao, {.readOnly = true});
        anos = DecimosDoAno(t, mes, ano);
        t.commit();
    }
    RelatorioFolha r;
    const QString treze = QStringLiteral("13");
    // An open one is the run's to calculate again; only a closed one is reckoned here.
    for (const DecimoDoAno& x : anos) {
        if (x.aberta) continue;
        const OutraFolha outra = calculaOutraFolha(conexao, o, treze, x.ano, {}, grupos);
        if (daVez) daVez->esquece(outra.pessoasAPagar, Lista::RetidosAMaior);
        nomeiaDecimoAcimaDoAno(outra, x.ano + treze, r);
        nomeiaOutraFolha(outra, treze, x.ano, Lista::DecimosRecalculados, Lista::DecimosNaoRecalculados,
                         Lista::DecimosFechados, r);
    }
    r.redige();
    return MensagemDecimosFechados(r);
}

RelatorioFolha ExecutaFolha(db::Connection& conexao, const OpcoesFolha& o) {
    RelatorioFolha r;
    // A database the update has not brought to this version lacks what the
    // generation and the calculation read and write: refused before either.
    if (schema::lacksLastSteps(conexao)) {
        r.desfecho = Desfecho::BancoDesatualizado;
        r.mensagem = schema::outdatedDatabaseMessage();
        return r;
    }
    // The period's row stays locked until the run ends: a second station's
    // run of the same period is refused at once instead of mixing with this one.
    db::Transaction trava(conexao, {.wait = false});
    const FolhaTravada folha = travaAFolha(trava, o, r);
    if (folha.periodo && geraECalcula(conexao, o, folha, r)) trava.rollback();
    r.redige();
    return r;
}

}  // namespace folha
