#include "payroll/ExecucaoFolha.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "employees/CalculoServidor.h"
#include "payroll/Calculo.h"
#include "payroll/GeracaoFolha.h"
#include "payroll/LeituraFolha.h"
#include "payroll/LinhasDoServidor.h"
#include "payroll/ListasDaFolha.h"
#include "payroll/Reposicao.h"
#include "platform/db/Database.h"
#include "platform/db/Retaining.h"
#include "platform/text/NumberFormat.h"
#include "rules/Periodos.h"
#include "rules/TabelaVigente.h"

namespace folha {

namespace {

// AVISO_NAOCOBRADO of a row, as the calculation of one employee saves it.
db::Value aviso(const Lancamento& l) { return AvisoNaoCobrado(l); }

// ---------------------------------------------------------------- the run

// A person's taxes are withheld on one bond the payroll pays (QuemRetem);
// when that bond's pay does not cover them, what its net lacks goes on his
// other bonds the payroll pays (RepartePorLiquido), as rows of the same
// events with no base of their own. The next run calculates every bond again
// and does the same; the employee form reckons with it (CalculaUmServidor).
// What none of them can bear is left out, and named in `naoRetidos`.
// Each bond is calculated with what the move puts on it first
// (reservaDoRepasse), so its own calculation decides what of its deductions
// gives way. A bond the move still leaves netting below zero leaves out of
// its deductions what its net cannot bear (NaoCobrados), as its calculation
// does: named in `adiados` (the next month charges them), `naoCobrados` or,
// for what a court orders, `pensoes`. The part of a rescission's 205 it cuts
// goes to `aMaior`, with what the bond's own calculation left of it. The
// events it left out.
QStringList deixaOQueNaoCabe(db::Transaction& t, const Periodo& p, const Cadastro& c, const QString& id,
                             Decimal liquido, QStringList& adiados, QStringList& naoCobrados, QStringList& pensoes,
                             std::map<QString, Decimal>& aMaior) {
    const QString& mes = p.competencia.mes();
    const QString& ano = p.competencia.ano();
    std::vector<Lancamento> linhas;
    {
        db::Statement s(t, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
        s.bind(1, id);
        s.bind(2, mes);
        s.bind(3, ano);
        s.execute();
        while (s.next()) linhas.push_back(LeLancamento(s));
    }
    std::stable_sort(linhas.begin(), linhas.end(), AntesNaOrdem);
    std::vector<const Lancamento*> ponteiros;
    for (const Lancamento& l : linhas) ponteiros.push_back(&l);
    const std::vector<NaoCobrado> fora = NaoCobrados(ponteiros, c, p, liquido);
    if (fora.empty()) return {};
    Servidor servidor;
    servidor.id = id;
    {
        db::Statement s(t, QStringLiteral("SELECT D_DEMISSAO FROM SERVIDORES WHERE IDSERVIDOR = ?"));
        s.bind(1, id);
        s.execute();
        if (s.next() && !s.isNull(1)) servidor.demissao = s.date(1);
        while (s.next()) {}
    }
    db::Statement muda(t, QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = ?, N_NAOCOBRADO = ?, AVISO_NAOCOBRADO = ?"
                                         " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
    Decimal total = Decimal::fromCents(0);
    QStringList itensAdiados, itens, itensPensao, eventos;
    for (const NaoCobrado& n : fora) {
        Lancamento l = linhas[n.linha];
        const bool devolucao = DeixaDeCobrar(l, n);
        total = total + n.valor;
        if (devolucao && !DecimoDaRescisaoAntes(t, p, servidor, {})) aMaior[id] = aMaior[id] + n.valor;
        if (!devolucao) {
            eventos << l.idevento;
            switch (DestinoNaoCobrado(l, servidor, p, c)) {
            case DestinoDoNaoCobrado::Pensao: itensPensao << ItemNaoCobrado(l, n.valor); break;
            case DestinoDoNaoCobrado::Seguinte: itensAdiados << ItemNaoCobrado(l); break;
            case DestinoDoNaoCobrado::Funcionario: itens << ItemNaoCobrado(l); break;
            }
        }
        muda.bind(1, l.valor);
        muda.bind(2, l.naoCobrado.isZero() ? db::Value() : db::Value(l.naoCobrado));
        muda.bind(3, aviso(l));
        muda.bind(4, id);
        muda.bind(5, mes);
        muda.bind(6, ano);
        muda.bind(7, l.idevento);
        muda.execute();
    }
    db::Statement totais(t, QStringLiteral("UPDATE MENSAL SET N_DESCONTOS = N_DESCONTOS - ?, N_LIQUIDO = N_LIQUIDO + ?"
                                           " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    totais.bind(1, total);
    totais.bind(2, total);
    totais.bind(3, id);
    totais.bind(4, mes);
    totais.bind(5, ano);
    totais.execute();
    auto nomeia = [&id](QStringList& lista, const QStringList& x) {
        if (!x.isEmpty()) lista << QStringLiteral("%1 (%2)").arg(id, x.join(QStringLiteral("; ")));
    };
    nomeia(adiados, itensAdiados);
    nomeia(naoCobrados, itens);
    nomeia(pensoes, itensPensao);
    if (eventos.isEmpty()) eventos << QString();   // a 205 cut: the bond's rows changed all the same
    return eventos;
}

// What the move puts on each bond of `vinculos` beyond what it withholds
// itself (`repartido`: RepartePorLiquido's), by bond; nothing where it takes
// some off.
std::map<QString, Decimal> acrescimosDoRepasse(const std::vector<LiquidoDoVinculo>& vinculos,
                                               const std::vector<std::map<QString, Decimal>>& repartido) {
    std::map<QString, Decimal> r;
    for (size_t i = 0; i < vinculos.size(); ++i) {
        Decimal acrescimo = Decimal::fromCents(0);
        for (const auto& [evento, valor] : repartido[i]) {
            const auto antes = vinculos[i].retido.find(evento);
            acrescimo = acrescimo + (valor - (antes == vinculos[i].retido.end() ? Decimal::fromCents(0) : antes->second));
        }
        if (acrescimo > Decimal::fromCents(0)) r[vinculos[i].id] = acrescimo;
    }
    return r;
}

// `vinculos`: the person's bonds as saved (RetencaoDaPessoa). `adiantados`:
// by bond, what the year's advance of the thirteenth withheld of the taxes
// it holds (Alteracoes::adiantadoNoAno), no debt of the employee's.
// `deixados` receives the bonds that left a deduction out here, after their
// own calculation, with the events: what later months carry of them is
// read again.
void repassaRetencao(db::Transaction& t, const Periodo& p, const Cadastro& cadastro,
                     const std::vector<LiquidoDoVinculo>& vinculos,
                     const std::map<QString, std::map<QString, Decimal>>& adiantados, QStringList& naoRetidos,
                     QStringList& adiados, QStringList& naoCobrados, QStringList& pensoes,
                     std::map<QString, Decimal>& aMaior, std::map<QString, QStringList>& deixados) {
    const QString& mes = p.competencia.mes();
    const QString& ano = p.competencia.ano();
    if (std::none_of(vinculos.begin(), vinculos.end(), [](const LiquidoDoVinculo& v) { return v.liquido.isNegative(); }))
        return;
    std::vector<std::map<QString, Decimal>> naoRetido;
    const std::vector<std::map<QString, Decimal>> repartido = RepartePorLiquido(vinculos, &naoRetido);
    for (size_t i = 0; i < vinculos.size(); ++i) {
        const auto adiantado = adiantados.find(vinculos[i].id);
        if (const QString itens = ValoresPorEvento(naoRetido[i], adiantado == adiantados.end()
                                                                     ? std::map<QString, Decimal>{}
                                                                     : adiantado->second);
            !itens.isEmpty())
            naoRetidos << QStringLiteral("%1 (%2)").arg(vinculos[i].id, itens);
    }
    db::Statement muda(t, QStringLiteral(
        "UPDATE FINANCEIRO SET N_VALOR = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
    db::Statement poe(t, QStringLiteral(
        "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
        " N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN,"
        " I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE) VALUES (?, ?, ?, ?, 'S', 'D', ?, 999, 999, 0, 0, 0, 0,"
        " 100, 0, ?, 0, 0, 0, 0, 0, 0, (SELECT PRIORIDADE FROM EVENTOS WHERE IDEVENTO = ?))"));
    db::Statement totais(t, QStringLiteral(
        "UPDATE MENSAL SET N_DESCONTOS = N_DESCONTOS + ?, N_LIQUIDO = N_LIQUIDO - ? WHERE IDSERVIDOR = ? AND MES = ?"
        " AND ANO = ?"));
    for (size_t i = 0; i < vinculos.size(); ++i) {
        Decimal acrescimo = Decimal::fromCents(0);
        for (const auto& [evento, valor] : repartido[i]) {
            const auto antes = vinculos[i].retido.find(evento);
            const Decimal anterior = antes == vinculos[i].retido.end() ? Decimal::fromCents(0) : antes->second;
            if (valor == anterior) continue;
            acrescimo = acrescimo + (valor - anterior);
            muda.bind(1, valor);
            muda.bind(2, vinculos[i].id);
            muda.bind(3, mes);
            muda.bind(4, ano);
            muda.bind(5, evento);
            muda.execute();
            if (muda.affected() > 0) continue;
            poe.bind(1, vinculos[i].id);
            poe.bind(2, mes);
            poe.bind(3, ano);
            poe.bind(4, evento);
            poe.bind(5, valor);
            poe.bind(6, p.dataLancamento);
            poe.bind(7, evento);
            poe.execute();
        }
        // The taxes come before its other deductions: those its net does not
        // bear give way, on a bond the move left as it was too, whatever its
        // own calculation reckoned would stay on it.
        if ((vinculos[i].liquido - acrescimo).isNegative()) {
            const QStringList fora = deixaOQueNaoCabe(t, p, cadastro, vinculos[i].id, vinculos[i].liquido - acrescimo,
                                                      adiados, naoCobrados, pensoes, aMaior);
            if (!fora.isEmpty()) deixados[vinculos[i].id] << fora;
        }
        if (acrescimo.isZero()) continue;
        totais.bind(1, acrescimo);
        totais.bind(2, acrescimo);
        totais.bind(3, vinculos[i].id);
        totais.bind(4, mes);
        totais.bind(5, ano);
        totais.execute();
    }
}

// What one employee's calculation leaves to the clerk, into the run's
// report; what it did not take back of a rescission's thirteenth, and what
// the year's advance withheld of the taxes it could not bear, by employee,
// for the move of a person's taxes; and what it now charges that an earlier
// calculation left out (`agora`, by employee, items by event), named once
// that move has left out what his net cannot bear after all.
using PorVinculo = std::map<QString, std::map<QString, Decimal>>;
using ItensPorVinculo = std::vector<std::pair<QString, QStringList>>;
void anotaCalculo(RelatorioFolha& r, const QString& id, const Alteracoes& a, std::map<QString, Decimal>& decimosAMaior,
                  PorVinculo& adiantados, ItensPorVinculo& agora) {
    const Decimal zero = Decimal::fromCents(0);
    const auto valor = [](const Decimal& v) { return numfmt::formatMask(v, u"###,###,###,##0.00"); };
    // Amounts carry a decimal comma: the items part with semicolons.
    auto nomeia = [&](QStringList& lista, const QStringList& itens) {
        if (!itens.isEmpty()) lista << QStringLiteral("%1 (%2)").arg(id, itens.join(QStringLiteral("; ")));
    };
    if (a.salarioSemReferencia) r.semReferencia << id;
    if (a.decimoNaoCalculado) r.decimosNaoCalculados << id;
    if (const QString itens = ValoresPorEvento(a.naoRetido, a.adiantadoNoAno); !itens.isEmpty())
        nomeia(r.naoRetidos, {itens});
    if (!a.adiantadoNoAno.empty()) adiantados[id] = a.adiantadoNoAno;
    if (a.decimoAMaior > zero) decimosAMaior[id] = a.decimoAMaior;
    if (const QString itens = ValoresPorEvento(a.retidoAMaior); !itens.isEmpty()) nomeia(r.retidosAMaior, {itens});
    if (a.decimoAMenor > zero) r.decimosAMenor << QStringLiteral("%1 (%2)").arg(id, valor(a.decimoAMenor));
    if (a.decimoPagoAMaior > zero) r.decimosPagosAMaior << QStringLiteral("%1 (%2)").arg(id, valor(a.decimoPagoAMaior));
    if (a.decimoNaoLancado) r.decimosNaoLancados << id;
    nomeia(r.automaticosNaoCalculados, a.automaticosNaoCalculados);
    QStringList adiados, naoCobrados;
    for (const Lancamento& l : a.adiados) adiados << ItemNaoCobrado(l);
    for (const Lancamento& l : a.naoCobrados) naoCobrados << ItemNaoCobrado(l);
    nomeia(r.parcelasNaoCobradas, adiados);
    nomeia(r.descontosNaoCobrados, naoCobrados);
    QStringList pensoes;
    for (const Lancamento& l : a.pensoes) pensoes << ItemNaoCobrado(l);
    nomeia(r.pensoesNaoCobradas, pensoes);
    if (!a.agoraCobrados.isEmpty()) agora.emplace_back(id, a.agoraCobrados);
    if (a.decimoDaRescisao > zero) r.decimosDaRescisao << QStringLiteral("%1 (%2)").arg(id, valor(a.decimoDaRescisao));
}

// ... and all of it taken out again, for a calculation of him made once more.
void esqueceCalculo(RelatorioFolha& r, const QString& id, std::map<QString, Decimal>& decimosAMaior,
                    PorVinculo& adiantados, ItensPorVinculo& agora) {
    const QString seu = id + QStringLiteral(" (");
    for (QStringList* lista : {&r.semReferencia, &r.decimosNaoCalculados, &r.naoRetidos, &r.retidosAMaior,
                               &r.decimosAMenor, &r.decimosPagosAMaior, &r.decimosNaoLancados,
                               &r.automaticosNaoCalculados, &r.parcelasNaoCobradas, &r.descontosNaoCobrados,
                               &r.pensoesNaoCobradas, &r.decimosDaRescisao})
        lista->removeIf([&](const QString& x) { return x == id || x.startsWith(seu); });
    decimosAMaior.erase(id);
    adiantados.erase(id);
    std::erase_if(agora, [&](const auto& x) { return x.first == id; });
}

// An employee of the run.
struct Quem {
    QString id, vinculoPrincipal, origemPensao;
    bool temPeriodo = false;
};

// His person, by its main bond.
QString grupoDe(const Quem& q) { return q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal; }

// The persons of `grupos` (main bonds), and those with a bond paid alimony
// by one of theirs, whose pay follows what that alimony charges, and so on.
QSet<QString> comSeusBeneficiarios(const std::vector<Quem>& todos, QSet<QString> grupos) {
    QHash<QString, QString> grupo;
    for (const Quem& q : todos) grupo.insert(q.id, grupoDe(q));
    for (bool mais = true; mais;) {
        mais = false;
        for (const Quem& q : todos)
            if (!q.origemPensao.isEmpty() && !grupos.contains(grupoDe(q)) &&
                grupos.contains(grupo.value(q.origemPensao))) {
                grupos.insert(grupoDe(q));
                mais = true;
            }
    }
    return grupos;
}

// The pass of the run each person is calculated in, by main bond (none: the
// first): a beneficiary of alimony is paid what his payer's rows charged,
// once his payer is calculated and the move of the payer's taxes between
// his bonds has cut what his net cannot bear, so his person comes in a pass
// after his payer's. A chain that comes back on itself (two persons paying
// each other) stops after as many passes as there are links.
QHash<QString, int> etapasDaPensao(const std::vector<Quem>& servidores) {
    QHash<QString, QString> grupo;
    for (const Quem& q : servidores) grupo.insert(q.id, grupoDe(q));
    std::vector<std::pair<QString, QString>> pagos;   // beneficiary's person, payer's person
    for (const Quem& q : servidores) {
        const auto pagador = grupo.constFind(q.origemPensao);
        if (!q.origemPensao.isEmpty() && pagador != grupo.constEnd() && *pagador != grupoDe(q))
            pagos.emplace_back(grupoDe(q), *pagador);
    }
    QHash<QString, int> etapa;
    // Each turn follows the chains one link further: no chain is longer than there are links.
    for (size_t volta = 0; volta < pagos.size(); ++volta) {
        bool mudou = false;
        for (const auto& [beneficiario, pagador] : pagos)
            if (const int depois = etapa.value(pagador) + 1; depois > etapa.value(beneficiario)) {
                etapa.insert(beneficiario, depois);
                mudou = true;
            }
        if (!mudou) break;
    }
    return etapa;
}

// `grupos`: when given, only the persons of those main bonds (their main bond
// and every bond naming it) are calculated, and those their alimony pays
// (comSeusBeneficiarios): a complementary payroll recalculated after a payroll
// of its month before it.
// `calculados` receives the main bonds of the persons calculated.
// `aguardamDaGeracao`: the run that ends a monthly generation, the persons
// it held (gera), by main bond.
void calcula(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, RelatorioFolha& r,
             const QSet<QString>* grupos = nullptr, QSet<QString>* calculados = nullptr,
             QSet<QString>* rescindidos = nullptr, const QHash<QString, QString>* aguardamDaGeracao = nullptr) {
    // Shared by every employee, read once: the registry of events with its
    // links, who is to be calculated in which order, and the year the
    // thirteenth salary scans. Each employee's own rows are read at his turn.
    Cadastro cadastro;
    std::vector<Quem> servidores;
    QHash<QString, std::vector<Lancamento>> ano;
    QSet<QString> comSegundoVinculo, substitutoInss, substitutoIrrf, naoRetemInss, naoRetemIrrf;
    QHash<QString, QStringList> comDecimo;   // by main bond: his bonds the payroll pays a thirteenth
    QHash<QString, QStringList> comRescisao;  // ... a rescission's thirteenth
    std::unique_ptr<RepoeDeixados> repoe;
    QStringList daComplementar;  // the employees a complementary payroll calculated
    QSet<QString> decimoParcial;  // held by an open thirteenth's payroll of the year other than whole
    SeguinteSemRegistro seguinteSemRegistro;  // the next month, if generated before the records existed
    // A rescission's thirteenth paid above what is due that the payroll did
    // not take back, by employee: his calculation's, and what the move of
    // his person's taxes then cut.
    std::map<QString, Decimal> decimosAMaior;
    PorVinculo adiantados;
    ItensPorVinculo agora;
    // A bond of a person with others, his rows as read before his
    // calculation: what calculating him once more starts from.
    std::map<QString, std::vector<Lancamento>> lidos;
    {
        db::Transaction t(conexao, {.readOnly = true});
        cadastro = LeCadastro(t, o.eventosSistema);
        db::Statement s(t, QStringLiteral(
            "SELECT S.IDSERVIDOR, S.VINCULO_PRINCIPAL, M.IDSERVIDOR, S.ORIGEM_PENSAO FROM SERVIDORES S"
            " LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = ? AND M.ANO = ?"));
        s.bind(1, o.competencia.mes());
        s.bind(2, o.competencia.ano());
        s.execute();
        while (s.next()) servidores.push_back({s.text(1), s.text(2).trimmed(), s.text(4).trimmed(), !s.isNull(3)});
        if (grupos) {
            // What the persons calculated again charge of alimony, their
            // beneficiaries are paid: they are calculated again too.
            const QSet<QString> comBeneficiarios = comSeusBeneficiarios(servidores, *grupos);
            std::erase_if(servidores, [&](const Quem& q) { return !comBeneficiarios.contains(grupoDe(q)); });
        }
        if (p.decimo()) ano = LeAnoDoDecimo(t, p.anoInformacao);
        if (rescindidos) decimoParcial = DecimoParcialDoAno(t, p);
        for (const Quem& q : servidores)
            if (!q.vinculoPrincipal.isEmpty()) comSegundoVinculo.insert(q.vinculoPrincipal);
        // A monthly payroll brings back what its generation left behind. Not
        // the run that ends the generation itself: its records agree with the
        // source month just read, and no later month can have been generated
        // from it yet.
        if (!p.acimaDoMensal() && o.tipo != Processamento::Mensal) {
            repoe = std::make_unique<RepoeDeixados>(t, o.competencia.mes(), o.competencia.ano(), o.eventosSistema,
                                                    o.mesComercial);
            seguinteSemRegistro = LeSeguinteSemRegistro(t, o.competencia.mes(), o.competencia.ano());
        }
        const QHash<QString, Substitutos> substitutos = SubstitutosDosPrincipais(t, p, comSegundoVinculo);
        for (auto x = substitutos.cbegin(); x != substitutos.cend(); ++x) {
            const QString& principal = x.key();
            if (x->inss != principal) {
                naoRetemInss.insert(principal);
                if (!x->inss.isEmpty()) substitutoInss.insert(x->inss);
            }
            if (x->irrf != principal) {
                naoRetemIrrf.insert(principal);
                if (!x->irrf.isEmpty()) substitutoIrrf.insert(x->irrf);
            }
            if (!x->comDecimo.isEmpty()) comDecimo.insert(principal, x->comDecimo);
            if (!x->comRescisao.isEmpty()) comRescisao.insert(principal, x->comRescisao);
        }
        t.commit();
    }

    // By pass (etapasDaPensao), each pass calculating its persons and then
    // moving their taxes between their bonds. Within a pass, second bonds
    // first, so that their main bond's INSS and income tax find
    // what they earned; a second bond in the place of a main bond not
    // calculated comes after the other bonds of that person, for the same
    // reason, and the one in its place for the income tax last of all, since
    // the tax comes off the pay less the INSS another of them withholds;
    // then the main bonds, by registration number.
    auto substituto = [&](const Quem& q) {
        return substitutoIrrf.contains(q.id) ? 2 : substitutoInss.contains(q.id) ? 1 : 0;
    };
    const QHash<QString, int> etapas = etapasDaPensao(servidores);
    auto etapa = [&](const Quem& q) { return etapas.value(grupoDe(q)); };
    std::stable_sort(servidores.begin(), servidores.end(), [&](const Quem& a, const Quem& b) {
        if (etapa(a) != etapa(b)) return etapa(a) < etapa(b);
        const bool sa = !a.vinculoPrincipal.isEmpty(), sb = !b.vinculoPrincipal.isEmpty();
        if (sa != sb) return sa;
        if (sa && a.vinculoPrincipal != b.vinculoPrincipal) return a.vinculoPrincipal > b.vinculoPrincipal;
        if (sa && substituto(a) != substituto(b)) return substituto(a) < substituto(b);
        return a.id < b.id;
    });

    r.servidores = int(servidores.size());
    r.mesNaoCobrados = NomeDoPeriodo(o.competencia.mes(), o.competencia.ano());
    r.mesDosDemitidos = p.complementar() ? NomeDoPeriodo(p.competencia.mesSefip(), p.competencia.anoSefip())
                                         : r.mesNaoCobrados;
    if (!p.acimaDoMensal() && p.dataLancamento.isValid()) {
        // The month that charges what this one leaves: the next one, or, past
        // the closed months after it, which keep what they hold, the first
        // open one.
        db::Transaction t(conexao, {.readOnly = true});
        QDate seguinte = p.dataLancamento.addDays(1);
        for (int n = 0; n < 12; ++n) {
            const QString mes = QStringLiteral("%1").arg(seguinte.month(), 2, 10, QLatin1Char('0'));
            const PeriodoTravado x = LePeriodo(t, mes, QString::number(seguinte.year()));
            r.mesLevados = NomeDoPeriodo(mes, QString::number(seguinte.year()));
            if (!x.existe || x.situacao == QStringView(regras::kSituacaoAberta)) break;
            seguinte = seguinte.addMonths(1);
        }
        t.commit();
    }
    const QSet<QString> fontesGrupos = comSegundoVinculo;
    QSet<QString> comSegundoVinculoCalculados;
    // A person whose earlier open month holds one of his bonds otherwise than
    // a correction now asks waits for it, every bond of his this month pays
    // left as it is: by main bond, that month ("AAAAMM"); and those left, by
    // that month. The run that ends a monthly generation holds those the
    // generation held.
    QHash<QString, QString> aguardaAnterior = aguardamDaGeracao ? *aguardamDaGeracao : QHash<QString, QString>{};
    std::map<QString, QStringList> aguardando;
    // The persons with a bond left as it was: the move of their taxes over
    // their bonds waits for it, since it would reckon on its figures as
    // they stand and write on them.
    QSet<QString> retidas;
    if (repoe && !repoe->outras().abertas.isEmpty()) {
        QHash<QString, QStringList> vinculos;
        for (const Quem& q : servidores) vinculos[q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal] << q.id;
        aguardaAnterior = AguardaAnteriores(repoe->outras(), vinculos, o.competencia.mes(), o.competencia.ano());
    }
    FontesBanco fontes(conexao, p, std::move(ano), std::move(comSegundoVinculo));
    const int espera = std::max(1, o.esperaBloqueioSegundos);
    db::Transaction t(conexao, {.wait = true, .lockTimeoutSeconds = espera});
    PorServidor leitura(t, o, p);
    // What his other bonds decide of his calculation.
    auto daPessoa = [&](const Quem& q, Instantaneo& s) {
        s.noLugarDoPrincipal.inss = substitutoInss.contains(q.id);
        s.noLugarDoPrincipal.irrf = substitutoIrrf.contains(q.id);
        if (s.noLugarDoPrincipal.irrf) s.dependentesDoPrincipal = LeDependentes(t, q.vinculoPrincipal);
        s.principalNaoRetem.inss = naoRetemInss.contains(q.id);
        s.principalNaoRetem.irrf = naoRetemIrrf.contains(q.id);
        s.repasseEntreVinculos = fontesGrupos.contains(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
        const QStringList decimos = comDecimo.value(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
        s.decimoNosOutrosVinculos =
            std::any_of(decimos.begin(), decimos.end(), [&](const QString& id) { return id != q.id; });
        const QStringList rescisoes = comRescisao.value(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
        s.rescisaoNosOutrosVinculos =
            std::any_of(rescisoes.begin(), rescisoes.end(), [&](const QString& id) { return id != q.id; });
    };
    if (o.progresso) o.progresso(Etapa::Calculo, 0, r.servidores);
    int feito = 0;
    auto calculaUm = [&](const Quem& q) {
        if (o.interromper && o.interromper()) {
            r.desfecho = Desfecho::Interrompido;
            return;
        }
        ++feito;
        const QString pessoa = q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal;
        const auto aguarda = aguardaAnterior.constFind(pessoa);
        if (!q.temPeriodo) {
            ++r.semPeriodo;
        } else {
            // A change another station commits while he waits for his rows is
            // read again and calculated once more; rows it holds past the lock
            // timeout refuse him at once.
            for (int tentativa = 1;; ++tentativa) {
                QElapsedTimer relogio;
                relogio.start();
                try {
                    // A bond this month pays under his record as it stands
                    // waits for the earlier open month; one it does not pay
                    // brings nothing back and charges nothing, whatever that
                    // month pays, and is calculated as usual.
                    if (aguarda != aguardaAnterior.constEnd()) {
                        Instantaneo x;
                        const bool paga = leitura.le(q.id, x) && PagaOMes(x, p);
                        if (paga) {
                            db::rollbackRetaining(t);
                            aguardando[*aguarda] << q.id;
                            retidas.insert(pessoa);
                            break;
                        }
                    }
                    Instantaneo s;
                    if (repoe) repoe->antes(t, q.id);
                    if (!leitura.le(q.id, s)) {
                        db::rollbackRetaining(t);
                        if (repoe) repoe->descarta(q.id);
                        ++r.semPeriodo;
                        break;
                    }
                    // Worked after all, this month pays no row that a later
                    // closed month already paid or charged in its place.
                    if (repoe && repoe->pagosAdiante(q.id) && PagaOMes(s, p)) {
                        const QStringList fora = repoe->retira(t, q.id);
                        std::erase_if(s.lancamentos,
                                      [&](const Lancamento& l) { return fora.contains(l.idevento.trimmed()); });
                    }
                    // A posting of one month a complementary payroll of the
                    // month pays too: the clerk is told, in either case.
                    QStringList pagosNaComplementar;
                    if (!p.acimaDoMensal())
                        pagosNaComplementar = PagosTambemEmComplementar(t, q.id, o.competencia.mes(),
                                                                        o.competencia.ano(), s.lancamentos);
                    // ... or the next month, generated before the records existed, holds too.
                    QString tambemNoSeguinte;
                    if (repoe && PagaOMes(s, p)) tambemNoSeguinte = TambemNoSeguinte(t, q.id, seguinteSemRegistro, s.lancamentos);
                    daPessoa(q, s);
                    if (s.repasseEntreVinculos) lidos[q.id] = s.lancamentos;
                    // What the month withholds is not known while its
                    // payroll holds what its generation copied: he waits.
                    const QString mesNaoCalculado = MesNaoCalculado(t, p, s.servidor);
                    if (!mesNaoCalculado.isEmpty()) {
                        db::rollbackRetaining(t);
                        if (repoe) repoe->descarta(q.id);
                        r.recusados.push_back({q.id, TipoRecusa::MesNaoCalculado,
                                               MotivoDaRecusa(TipoRecusa::MesNaoCalculado, mesNaoCalculado), {}});
                        break;
                    }
                    const Alteracoes a = CalculaServidor(s, p, cadastro, fontes);
                    leitura.grava(q.id, a);
                    if (repoe) repoe->depois(t, q.id);
                    // Where what a month not worked left goes, read against the next month as he is saved.
                    DestinoDosNaoPagos destino;
                    if (!a.naoPagos.empty() || !a.levados.empty())
                        destino = DestinoDosNaoPagosDoMes(t, q.id, p, r.mesLevados, a.naoPagos, a.levados,
                                                          o.eventosSistema);
                    db::commitRetaining(t);
                    if (repoe) repoe->confirma(q.id);
                    for (const QString& e : a.eventosAusentes)
                        if (!r.eventosAusentes.contains(e)) r.eventosAusentes << e;
                    // Amounts carry a decimal comma: the items part with semicolons.
                    auto nomeia = [&](QStringList& lista, const QStringList& itens) {
                        if (!itens.isEmpty()) lista << QStringLiteral("%1 (%2)").arg(q.id, itens.join(QStringLiteral("; ")));
                    };
                    if (!tambemNoSeguinte.isEmpty()) {
                        r.tambemNoSeguinte << tambemNoSeguinte.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                                                  q.id + QLatin1Char(' ') + tambemNoSeguinte.section(QLatin1Char(' '), 1);
                        r.seguinteFechado = seguinteSemRegistro.fechada;
                    }
                    // Paid or not by the month, what a complementary payroll of it pays too.
                    QStringList& pagaTambem = a.mensal.situacao == QLatin1String("ATIVO") ? r.pagosEmComplementar
                                                                                           : r.naoPagosNaComplementar;
                    for (const QString& x : pagosNaComplementar) {
                        pagaTambem << x.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + q.id + QLatin1Char(' ') +
                                          x.section(QLatin1Char(' '), 1);
                        // Not put to the clerk again as one for a complementary payroll to pay.
                        const QString itens = x.section(QLatin1Char(' '), 1).mid(1).chopped(1);
                        for (const QString& item : itens.split(QStringLiteral("; "))) destino.naoPagos.removeAll(item);
                    }
                    nomeia(r.naoPagos, destino.naoPagos);
                    nomeia(r.levados, destino.levados);
                    nomeia(r.naoCobrados, destino.naoCobrados);
                    nomeia(r.outroValor, destino.outroValor);
                    const QString grupo = q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal;
                    if (calculados) calculados->insert(grupo);
                    if (rescindidos && (PesaNoDecimoDoAno(s, a, p) || decimoParcial.contains(q.id)))
                        rescindidos->insert(grupo);
                    if (fontesGrupos.contains(grupo)) comSegundoVinculoCalculados.insert(grupo);
                    anotaCalculo(r, q.id, a, decimosAMaior, adiantados, agora);
                    if (p.complementar()) daComplementar << q.id;
                    ++r.calculados;
                    break;
                } catch (const db::DbError& e) {
                    db::rollbackRetaining(t);
                    if (repoe) repoe->descarta(q.id);
                    // The engine's lock timeout is coarse; three quarters of it is a wait
                    // that ran out, not a change that came in meanwhile.
                    const bool esperouTudo = relogio.elapsed() * 4 >= qint64(espera) * 3000;
                    if (RegistroEmUso(e) && !esperouTudo && tentativa < 3) continue;
                    Recusa x = RecusaDoBanco(q.id, e);
                    if (RegistroEmUso(e) && !esperouTudo) {
                        x.tipo = TipoRecusa::Alterado;
                        x.motivo = MotivoDaRecusa(TipoRecusa::Alterado);
                    }
                    r.recusados.push_back(x);
                    break;
                } catch (const std::exception& e) {
                    // A value beyond what exact arithmetic holds, or any other
                    // fault of this one employee's calculation.
                    db::rollbackRetaining(t);
                    if (repoe) repoe->descarta(q.id);
                    r.recusados.push_back({q.id, TipoRecusa::Calculo, MotivoDaRecusa(TipoRecusa::Calculo),
                                           QString::fromLocal8Bit(e.what())});
                    break;
                }
            }
        }
        if (o.progresso) o.progresso(Etapa::Calculo, feito, r.servidores);
    };
    // Every bond of a person calculated: no row of his nets below zero. A
    // bond whose net cannot bear what the move puts on it of his taxes is
    // calculated again with it reserved, and so are his other bonds, whose
    // taxes follow what it then leaves out of their bases (a returned pay),
    // until what the move puts on each is what it reserved.
    auto recalcula = [&](const Quem& q, const Decimal& reserva) {
        Instantaneo s;
        if (!leitura.le(q.id, s)) return;
        // What his first calculation left out, or charged, of what was left
        // out before, it decides again, and names as its own.
        if (const auto lido = lidos.find(q.id); lido != lidos.end())
            for (Lancamento& l : s.lancamentos) {
                const auto antes = std::find_if(lido->second.begin(), lido->second.end(),
                                                [&](const Lancamento& x) { return x.idevento == l.idevento; });
                if (antes == lido->second.end()) {
                    l.naoCobrado = Decimal::fromCents(0);
                    l.avisado = false;
                } else {
                    l.valor = antes->valor;
                    l.naoCobrado = antes->naoCobrado;
                    l.avisado = antes->avisado;
                }
            }
        daPessoa(q, s);
        s.reservaDoRepasse = reserva;
        const Alteracoes a = CalculaServidor(s, p, cadastro, fontes);
        leitura.grava(q.id, a);
        // His other bonds read him as committed, as the run's own order has them.
        db::commitRetaining(t);
        esqueceCalculo(r, q.id, decimosAMaior, adiantados, agora);
        anotaCalculo(r, q.id, a, decimosAMaior, adiantados, agora);
    };
    auto repassa = [&](const QString& principal) {
        // A person some bond of whom waits for an earlier month keeps his
        // rows as they are: the move would write on that bond.
        if (retidas.contains(principal)) return;
        try {
            std::map<QString, Decimal> reservas;   // by bond, what its last calculation reserved
            QStringList recalculados;
            std::vector<LiquidoDoVinculo> vinculos;
            for (int volta = 0;; ++volta) {
                vinculos = RetencaoDaPessoa(t, p, principal);
                if (volta == 10 || (reservas.empty() && std::none_of(vinculos.begin(), vinculos.end(),
                                                                     [](const LiquidoDoVinculo& v) {
                                                                         return v.liquido.isNegative();
                                                                     })))
                    break;
                const std::map<QString, Decimal> acrescimos =
                    acrescimosDoRepasse(vinculos, RepartePorLiquido(vinculos));
                std::map<QString, Decimal> querem;
                for (const LiquidoDoVinculo& v : vinculos) {
                    const auto a = acrescimos.find(v.id);
                    if (a == acrescimos.end()) continue;
                    if ((v.liquido - a->second).isNegative() || reservas.count(v.id)) querem[v.id] = a->second;
                }
                if (querem == reservas) break;
                reservas = querem;
                for (const Quem& q : servidores) {
                    if ((q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal) != principal ||
                        std::none_of(vinculos.begin(), vinculos.end(),
                                     [&](const LiquidoDoVinculo& v) { return v.id == q.id; }))
                        continue;
                    const auto x = reservas.find(q.id);
                    recalcula(q, x == reservas.end() ? Decimal::fromCents(0) : x->second);
                    if (!recalculados.contains(q.id)) recalculados << q.id;
                }
            }
            QStringList naoRetidos, adiados, naoCobrados, pensoes;
            std::map<QString, QStringList> deixados;
            std::map<QString, Decimal> aMaior = decimosAMaior;
            repassaRetencao(t, p, cadastro, vinculos, adiantados, naoRetidos, adiados, naoCobrados, pensoes, aMaior,
                            deixados);
            for (const QString& id : recalculados) deixados[id];
            // A deduction left out after a later month was generated is
            // for that month to charge: it is named, as his calculation's is.
            if (repoe)
                for (const auto& [id, eventos] : deixados) repoe->depois(t, id);
            db::commitRetaining(t);
            if (repoe)
                for (const auto& [id, eventos] : deixados) repoe->confirma(id);
            decimosAMaior = std::move(aMaior);
            r.naoRetidos << naoRetidos;
            r.parcelasNaoCobradas << adiados;
            r.descontosNaoCobrados << naoCobrados;
            r.pensoesNaoCobradas << pensoes;
            // Left out after all, it is not charged here.
            for (auto& [id, itens] : agora) {
                const auto fora = deixados.find(id);
                if (fora == deixados.end()) continue;
                for (const QString& e : fora->second)
                    if (!e.isEmpty()) itens.removeIf([&](const QString& x) { return x.startsWith(e + QLatin1Char(' ')); });
            }
        } catch (const db::DbError& e) {
            db::rollbackRetaining(t);
            r.recusados.push_back(RecusaDoBanco(principal, e));
        } catch (const std::exception& e) {
            // A value beyond what exact arithmetic holds in calculating a bond of his again.
            db::rollbackRetaining(t);
            r.recusados.push_back({principal, TipoRecusa::Calculo, MotivoDaRecusa(TipoRecusa::Calculo),
                                   QString::fromLocal8Bit(e.what())});
        }
    };
    for (size_t i = 0; i < servidores.size();) {
        const int esta = etapa(servidores[i]);
        for (; i < servidores.size() && etapa(servidores[i]) == esta; ++i) {
            calculaUm(servidores[i]);
            if (r.desfecho == Desfecho::Interrompido) return;
        }
        for (const QString& principal : std::exchange(comSegundoVinculoCalculados, {})) repassa(principal);
    }
    t.commit();
    for (auto& [chave, ids] : aguardando) {
        std::sort(ids.begin(), ids.end());
        r.aguardamAnteriores << QStringLiteral("%1/%2 (%3)").arg(chave.mid(4), chave.left(4),
                                                                procedimentos::ListaCodigos(ids, 20));
    }
    for (const auto& [id, itens] : agora)
        if (!itens.isEmpty()) r.descontosAgoraCobrados << QStringLiteral("%1 (%2)").arg(id, itens.join(QStringLiteral("; ")));
    for (const auto& [id, valor] : decimosAMaior)
        r.decimosAMaior << QStringLiteral("%1 (%2)").arg(id, numfmt::formatMask(valor, u"###,###,###,##0.00"));
    std::optional<Reposicoes> x;
    if (repoe) {
        x = repoe->resultado();
    } else if (!daComplementar.isEmpty()) {
        // What the complementary payroll charges of its month, or no longer
        // charges, the monthly payrolls generated after that month follow at
        // their next run: named, as a run of that month names them.
        db::Transaction l(conexao, {.readOnly = true});
        x = SeguintesDaComplementar(l, p.competencia.mesSefip(), p.competencia.anoSefip(), o.eventosSistema,
                                    daComplementar, o.mesComercial);
        l.commit();
    }
    if (x) {
        r.trazidos << x->trazidos;
        r.aguardando = x->aguardando;
        r.mesAguardado = x->mesAguardado;
        auto periodo = [](const QString& chave) { return chave.mid(4) + QLatin1Char('/') + chave.left(4); };
        for (const auto& [chave, ids] : x->posteriores)
            r.posteriores << QStringLiteral("%1 (%2)").arg(periodo(chave), procedimentos::ListaCodigos(ids, 20));
        for (const auto& [chave, ids] : x->anteriores)
            r.anteriores << QStringLiteral("%1 (%2)").arg(periodo(chave), procedimentos::ListaCodigos(ids, 20));
        for (const auto& [chave, entradas] : x->fechadas)
            r.fechadas << periodo(chave) + QLatin1Char(' ') + entradas.join(QStringLiteral(", "));
        for (const auto& [chave, entradas] : x->retirados)
            r.retirados << periodo(chave) + QLatin1Char(' ') + entradas.join(QStringLiteral(", "));
        for (const auto& [chave, ids] : x->fechadasSemPagar)
            r.fechadasSemPagar << QStringLiteral("%1 (%2)").arg(periodo(chave), procedimentos::ListaCodigos(ids, 20));
    }
}

// Another payroll of the month calculated again after this one, for the
// persons `grupos` gathers, under its own lock: one another station runs is
// left as it is, and so is a closed one.
enum class EstadoOutraFolha { Calculada, EmUso, Fechada, Ausente };
struct OutraFolha {
    EstadoOutraFolha estado = EstadoOutraFolha::Ausente;
    RelatorioFolha r;
    // What keeps it from being whole, for the clerk to run it: "(interrompida)",
    // "(servidores recusados: 00000004)"; empty when it was.
    QString pendente() const {
        if (r.desfecho == Desfecho::Interrompido) return QStringLiteral("(interrompida)");
        if (r.recusados.empty()) return {};
        QStringList codigos;
        for (const Recusa& x : r.recusados) codigos << x.idservidor;
        return QStringLiteral("(servidores recusados: %1)").arg(procedimentos::ListaCodigos(codigos, 20));
    }
};
OutraFolha calculaOutraFolha(db::Connection& conexao, const OpcoesFolha& o, const QString& mes, const QString& ano,
                             const QSet<QString>& grupos) {
    OutraFolha x;
    db::Transaction trava(conexao, {.wait = false});
    const std::optional<PeriodoTravado> periodo = TravaPeriodo(trava, mes, ano);
    if (!periodo) {
        x.estado = EstadoOutraFolha::EmUso;
        return x;
    }
    if (!periodo->existe) return x;
    if (periodo->situacao != QStringView(regras::kSituacaoAberta)) {
        x.estado = EstadoOutraFolha::Fechada;
        return x;
    }
    const regras::Competencia competencia(mes, ano, periodo->mesSefip, periodo->anoSefip);
    const std::optional<Periodo> p = Periodo::De(competencia, periodo->anoInformacao, o.mesComercial, o.codigoCliente);
    if (!p) return x;
    OpcoesFolha oc = o;
    oc.competencia = regras::Competencia(mes, ano);
    oc.tipo = Processamento::Atualizar;
    calcula(conexao, oc, *p, x.r, &grupos);
    trava.rollback();
    x.estado = EstadoOutraFolha::Calculada;
    return x;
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
        if (!p.complementar() && r.calculados > 0) r.complementaresFechadas = ComplementaresFechadasDoMes(t, p);
        if (!calculados.isEmpty()) seguintes = ComplementaresSeguintes(t, p);
        t.commit();
    }
    for (const auto& [mes, ano] : seguintes) {
        const QString nome = NomeDoPeriodo(mes, ano);
        const OutraFolha outra = calculaOutraFolha(conexao, o, mes, ano, calculados);
        if (outra.estado == EstadoOutraFolha::EmUso) {
            r.complementaresNaoRecalculadas << QStringLiteral("%1 (está sendo processada em outra estação)").arg(nome);
            continue;
        }
        if (outra.estado != EstadoOutraFolha::Calculada) continue;  // closed meanwhile
        const RelatorioFolha& rc = outra.r;
        // What it names of the months after its SEFIP month, this run names.
        for (const QString& x : rc.posteriores)
            if (!r.posteriores.contains(x)) r.posteriores << x;
        for (const QString& x : rc.anteriores)
            if (!r.anteriores.contains(x)) r.anteriores << x;
        // ... and what it could not withhold, or calculate.
        for (const QString& x : rc.naoRetidos) r.naoRetidos << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosNaoCalculados) r.decimosNaoCalculados << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosAMaior) r.decimosAMaior << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.retidosAMaior) r.retidosAMaior << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosAMenor) r.decimosAMenor << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosPagosAMaior) r.decimosPagosAMaior << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.descontosNaoCobrados) r.descontosNaoCobrados << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.pensoesNaoCobradas) r.pensoesNaoCobradas << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.descontosAgoraCobrados) r.descontosAgoraCobrados << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.fechadas)
            if (!r.fechadas.contains(x)) r.fechadas << x;
        const QString pendente = outra.pendente();
        if (pendente.isEmpty()) {
            r.complementaresRecalculadas << nome;
            continue;
        }
        r.complementaresNaoRecalculadas << nome + QLatin1Char(' ') + pendente;
        if (rc.desfecho == Desfecho::Interrompido) {
            r.desfecho = Desfecho::Interrompido;
            return;
        }
    }
}

// The thirteenth's payroll pays a bond dismissed before its month nothing,
// and one dismissed in it what a rescission of that month did not; a
// rescission's thirteenth takes off what a closed thirteenth's payroll paid,
// and leaves an open one to be calculated again. So once this payroll is
// calculated, an open thirteenth's payroll of its year standing for its month
// or a later one is calculated again for the persons it calculated who were
// dismissed in the year or hold a 200 here (PesaNoDecimoDoAno), whatever order
// the clerk ran them in. A closed one stays as it is, and is named.
void decimoSeguinte(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, const QSet<QString>& rescindidos,
                    RelatorioFolha& r) {
    if (p.decimo() || rescindidos.isEmpty()) return;
    const QString mesM = p.complementar() ? p.competencia.mesSefip() : p.competencia.mes();
    const QString anoM = p.complementar() ? p.competencia.anoSefip() : p.competencia.ano();
    QStringList anos;
    {
        db::Transaction t(conexao, {.readOnly = true});
        db::Statement s(t, QStringLiteral(
            "SELECT X.ANO FROM PARAMETROS X WHERE X.MES = '13' AND X.MES_SEFIP >= ? AND X.ANO_SEFIP = ?"
            " AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = X.MES AND M.ANO = X.ANO) ORDER BY X.ANO"));
        s.bind(1, mesM);
        s.bind(2, anoM);
        s.execute();
        while (s.next()) anos << s.text(1);
        t.commit();
    }
    r.anoDosRescindidos = anoM;
    for (const QString& ano : anos) {
        const QString nome = NomeDoPeriodo(QStringLiteral("13"), ano);
        const OutraFolha outra = calculaOutraFolha(conexao, o, QStringLiteral("13"), ano, rescindidos);
        if (outra.estado == EstadoOutraFolha::EmUso)
            r.decimosNaoRecalculados << QStringLiteral("%1 (está sendo processada em outra estação)").arg(nome);
        if (outra.estado == EstadoOutraFolha::Fechada) r.decimosFechados << nome;
        if (outra.estado != EstadoOutraFolha::Calculada) continue;
        for (const QString& x : outra.r.naoRetidos) r.naoRetidos << nome + QLatin1Char(' ') + x;
        for (const QString& x : outra.r.decimosDaRescisao) r.decimosDaRescisao << nome + QLatin1Char(' ') + x;
        for (const QString& x : outra.r.pensoesNaoCobradas) r.pensoesNaoCobradas << nome + QLatin1Char(' ') + x;
        for (const QString& x : outra.r.descontosAgoraCobrados) r.descontosAgoraCobrados << nome + QLatin1Char(' ') + x;
        const QString pendente = outra.pendente();
        if (pendente.isEmpty()) {
            r.decimosRecalculados << nome;
            continue;
        }
        r.decimosNaoRecalculados << nome + QLatin1Char(' ') + pendente;
        if (outra.r.desfecho == Desfecho::Interrompido) {
            r.desfecho = Desfecho::Interrompido;
            return;
        }
    }
}

}  // namespace

RelatorioFolha ExecutaFolha(db::Connection& conexao, const OpcoesFolha& o) {
    RelatorioFolha r;
    // The period's row stays locked until the run ends: a second station's
    // run of the same period is refused at once instead of mixing with this one.
    db::Transaction trava(conexao, {.wait = false});
    const std::optional<PeriodoTravado> periodo = TravaPeriodo(trava, o.competencia.mes(), o.competencia.ano());
    if (!periodo) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = MensagemFolhaEmUso(o.competencia.mes(), o.competencia.ano());
        return r;
    }
    const bool existe = periodo->existe;
    const QString& situacao = periodo->situacao;
    const QString& mesSefip = periodo->mesSefip;
    const QString& anoSefip = periodo->anoSefip;
    const QString& mesInformacao = periodo->mesInformacao;
    const QString& anoInformacao = periodo->anoInformacao;
    if (!existe || situacao != QStringView(regras::kSituacaoAberta)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = MensagemFolhaFechada();
        return r;
    }

    // Dated from the row just locked: the SEFIP competence cannot change under the run.
    const regras::Competencia competencia(o.competencia.mes(), o.competencia.ano(), mesSefip, anoSefip);
    const std::optional<Periodo> periodoCalculo = Periodo::De(competencia, anoInformacao, o.mesComercial, o.codigoCliente);
    if (!periodoCalculo) {
        r.desfecho = Desfecho::SemCompetenciaSefip;
        r.mensagem = regras::MensagemCompetenciaSefip();
        return r;
    }
    const Periodo& p = *periodoCalculo;

    try {
        QHash<QString, QString> aguardamDaGeracao;
        if (o.tipo != Processamento::Atualizar) {
            try {
                GeraFolha(conexao, o, p, mesInformacao, anoInformacao, r, aguardamDaGeracao);
            } catch (const db::DbError& e) {
                r.desfecho = Desfecho::Falha;
                r.mensagem = MensagemFalha(e, Etapa::Geracao);
            }
            if (r.desfecho != Desfecho::Concluido) return r;
        }
        try {
            QSet<QString> calculados, rescindidos;
            calcula(conexao, o, p, r, nullptr, &calculados, &rescindidos, &aguardamDaGeracao);
            if (r.desfecho == Desfecho::Concluido) complementaresSeguintes(conexao, o, p, calculados, r);
            if (r.desfecho == Desfecho::Concluido) decimoSeguinte(conexao, o, p, rescindidos, r);
        } catch (const db::DbError& e) {
            // What no single employee caused: the shared reads, the connection.
            r.desfecho = Desfecho::Falha;
            r.mensagem = MensagemFalha(e, Etapa::Calculo);
        }
    } catch (const Interrompido&) {
        r.desfecho = Desfecho::Interrompido;
    }
    trava.rollback();
    return r;
}

}  // namespace folha
