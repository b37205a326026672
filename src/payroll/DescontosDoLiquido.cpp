#include "payroll/DescontosDoLiquido.h"

#include <algorithm>
#include <optional>

#include "payroll/AnoDoDecimo.h"
#include "payroll/CalculoInterno.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/LeituraFolha.h"
#include "payroll/LeituraFolhaInterna.h"
#include "payroll/MesSeguinte.h"
#include "payroll/RelatorioFolha.h"
#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"

namespace folha {

namespace {
using calculo::eh;
using calculo::kZero;
}  // namespace

// ---------------------------------------------------------------- taxes no pay covers

std::vector<std::map<QString, Decimal>> RepartePorLiquido(const std::vector<LiquidoDoVinculo>& vinculos,
                                                         std::vector<std::map<QString, Decimal>>* naoRetido) {
    // The taxes come before any other deduction of a bond (a loan instalment
    // then gives way to them, left out by the run): each bond's margin is its
    // net with those deductions given back, what its pay bears of the taxes.
    std::vector<std::map<QString, Decimal>> r;
    std::vector<Decimal> liquido;
    for (const LiquidoDoVinculo& v : vinculos) {
        r.push_back(v.retido);
        liquido.push_back(v.liquido + v.outrosDescontos);
    }
    for (size_t n = 0; n < vinculos.size(); ++n) {
        for (size_t o = 0; o < vinculos.size() && liquido[n].isNegative(); ++o) {
            if (o == n) continue;
            for (const QString& e : EventosQueRepassam()) {
                if (!liquido[n].isNegative() || !(liquido[o] > kZero)) break;
                if (!vinculos[o].inss && (e == kInss || e == kInssDoDecimo)) continue;
                const auto retido = r[n].find(e);
                if (retido == r[n].end()) continue;
                Decimal& daqui = retido->second;
                Decimal v = kZero - liquido[n];
                if (liquido[o] < v) v = liquido[o];
                if (daqui < v) v = daqui;
                if (!(v > kZero)) continue;
                daqui = daqui - v;
                const auto ali = r[o].find(e);
                if (ali == r[o].end())
                    r[o].emplace(e, v);
                else
                    ali->second = ali->second + v;
                liquido[n] = liquido[n] + v;
                liquido[o] = liquido[o] - v;
            }
        }
    }
    // No other bond can take it: the bond withholds what its pay allows.
    if (naoRetido) naoRetido->assign(vinculos.size(), {});
    for (size_t n = 0; n < vinculos.size(); ++n) {
        Decimal& margem = liquido[n];
        for (const QString& e : EventosQueRepassam()) {
            if (!margem.isNegative()) break;
            const auto retido = r[n].find(e);
            if (retido == r[n].end() || !(retido->second > kZero)) continue;
            Decimal v = kZero - margem;
            if (retido->second < v) v = retido->second;
            retido->second = retido->second - v;
            margem = margem + v;
            if (naoRetido) (*naoRetido)[n][e] = v;
        }
    }
    return r;
}

// ---------------------------------------------------------------- deductions the net cannot bear

std::vector<NaoCobrado> NaoCobrados(const std::vector<const Lancamento*>& linhas, const Cadastro& c, const Periodo& p,
                                    const Decimal& liquido) {
    std::vector<NaoCobrado> r;
    if (!liquido.isNegative()) return r;
    // The system's own rows, as it calculates them, are charged whatever the
    // net; one typed by hand (absences typed as an amount) is the clerk's,
    // and gives way as any typed deduction does.
    auto cede = [&c](const Lancamento& l) {
        return !eh(l.tipo, "C") && l.valor > kZero && !(c.eSistema(l.idevento) && l.automaticaS());
    };
    // The thirteenth's payroll calculates its 205, typed or not, and takes it
    // back before the taxes; a rescission's, the run's, gives way in part.
    auto devolucao = [&p](const Lancamento& l) { return eh(l.idevento, kAdiantamentoDoDecimo) && (l.automaticaS() || p.decimo()); };
    // What the net bears once the taxes and the system's own deductions are
    // charged: the deductions that may give way share it, in turn.
    Decimal cabe = liquido;
    for (const Lancamento* l : linhas)
        if (cede(*l)) cabe += l->valor;
    auto cobra = [&](size_t i, bool emParte, bool comoDevolucao, bool comoPensao) {
        const Lancamento& l = *linhas[i];
        if (!(l.valor > cabe)) {
            cabe -= l.valor;
            return;
        }
        const Decimal parte = emParte && cabe > kZero ? cabe : kZero;
        r.push_back({i, l.valor - parte, comoDevolucao, comoPensao});
        cabe -= parte;
    };
    for (size_t i = 0; i < linhas.size(); ++i)
        if (cede(*linhas[i]) && p.decimo() && devolucao(*linhas[i])) cobra(i, true, true, false);
    for (size_t i = 0; i < linhas.size(); ++i)
        if (cede(*linhas[i]) && c.ePensao(linhas[i]->idevento) && !(p.decimo() && devolucao(*linhas[i])))
            cobra(i, true, false, true);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Lancamento& l = *linhas[i];
        if (!cede(l) || c.ePensao(l.idevento) || (p.decimo() && devolucao(l))) continue;
        cobra(i, devolucao(l), devolucao(l), false);
    }
    std::sort(r.begin(), r.end(), [](const NaoCobrado& a, const NaoCobrado& b) { return a.linha < b.linha; });
    return r;
}

bool DeixaDeCobrar(Lancamento& l, const NaoCobrado& n) {
    if (n.pensao && n.valor < l.valor)
        l.naoCobrado = l.naoCobrado + n.valor;
    else if (!n.devolucao)
        l.naoCobrado = l.naoCobrado + l.valor;
    l.valor = l.valor - n.valor;
    return n.devolucao;
}

bool AdiadaAoSeguinte(const Lancamento& l, const Servidor& s, const Periodo& p) {
    const QDate proximoMes = p.dataLancamento.isValid() ? p.dataLancamento.addDays(1) : QDate();
    if (p.acimaDoMensal() || !proximoMes.isValid() || (s.demissao.isValid() && s.demissao < proximoMes)) return false;
    return EmParcelas(l.prazo.value_or(0), l.prazoT.value_or(0));
}

DestinoDoNaoCobrado DestinoNaoCobrado(Lancamento& l, const Servidor& s, const Periodo& p, const Cadastro& c,
                                      bool cobradaAdiante) {
    const bool adiada = cobradaAdiante || AdiadaAoSeguinte(l, s, p);
    const DestinoDoNaoCobrado d = c.ePensao(l.idevento) && !(l.valor.isZero() && adiada) ? DestinoDoNaoCobrado::Pensao
                                  : adiada                                               ? DestinoDoNaoCobrado::Seguinte
                                                                                         : DestinoDoNaoCobrado::Funcionario;
    l.avisado = d != DestinoDoNaoCobrado::Seguinte;
    return d;
}

void NomeiaOQueUmMesCobra(db::Transaction& t, const Periodo& p, const Cadastro& c, const Servidor& s,
                          Alteracoes& a) {
    if (!p.complementar()) return;
    for (auto n = a.naoCobrados.begin(); n != a.naoCobrados.end();) {
        const QString mes = MesQueCobraNaMesmaParcela(t, s.id, p, *n, c.eventosSistema);
        if (mes.isEmpty()) {
            ++n;
            continue;
        }
        Lancamento l = *n;
        DestinoNaoCobrado(l, s, p, c, true);
        for (std::vector<Lancamento>* lista : {&a.linhas, &a.incluir, &a.alterar})
            for (Lancamento& x : *lista)
                if (x.idevento == l.idevento) x.avisado = l.avisado;
        // Named before for the clerk to charge: now that month's, as one
        // handed to the next month is.
        NomeiaDeNovo(a.nomeadosAntes, {Deixada{l, true, mes}}, a.agoraCobrados, a.agoraLevados);
        a.adiados.push_back(l);
        n = a.naoCobrados.erase(n);
        if (a.mesDosAdiados.isEmpty()) a.mesDosAdiados = mes;
    }
}

void NomeiaJaNomeado(const Decimal& antes, const Lancamento& l, bool levada, QStringList& cobrados,
                     QStringList& levados) {
    if (!(antes > kZero)) return;
    if (levada) {
        levados << ItemNaoCobrado(l, l.naoCobrado < antes ? l.naoCobrado : antes);
        return;
    }
    if (const Decimal agora = antes - l.naoCobrado; agora > kZero) cobrados << ItemNaoCobrado(l, agora);
}

void NomeiaDeNovo(const std::map<QString, Decimal>& antes, const std::vector<Deixada>& deixadas,
                  QStringList& cobrados, QStringList& levados) {
    for (const Deixada& d : deixadas) {
        if (d.l.idevento.isEmpty()) continue;
        cobrados.removeIf([&](const QString& x) { return x.startsWith(d.l.idevento + QLatin1Char(' ')); });
        if (const auto a = antes.find(d.l.idevento); a != antes.end())
            NomeiaJaNomeado(a->second, d.l, d.levada, cobrados, levados);
    }
}

QString ItemNaoCobrado(const Lancamento& l) { return ItemNaoCobrado(l, l.naoCobrado); }

QString ItemNaoCobrado(const Lancamento& l, const Decimal& valor) {
    QString item = l.idevento;
    const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
    if (EmParcelas(prazo, prazoT)) item += QStringLiteral(" %1/%2").arg(prazo).arg(prazoT);
    return item + QLatin1Char(' ') + numfmt::formatMask(valor, u"###,###,###,##0.00");
}

// ---------------------------------------------------------------- the bookkeeping of a row left out

// A row left out is booked the same wherever it is left out: its marks
// (DeixaDeCobrar, DestinoNaoCobrado), where it goes and what of it is named.
// Only where the rows live differs, and whether a later month's charge or a
// rescission's thirteenth named before is asked here (QuemDeixa).
DestinoDoNaoCobrado NomeiaNaoCobrado(Lancamento& l, const Decimal& parte, const QuemDeixa& q, DeixadosDoVinculo& r) {
    // What a court orders is the clerk's to settle with the beneficiary,
    // whatever a later month charges.
    const QString mes = q.mesQueCobra && !q.c.ePensao(l.idevento) ? q.mesQueCobra(l) : QString();
    const DestinoDoNaoCobrado destino = DestinoNaoCobrado(l, q.servidor, q.p, q.c, !mes.isEmpty());
    switch (destino) {
    case DestinoDoNaoCobrado::Pensao: {
        Lancamento dela = l;
        dela.naoCobrado = parte;
        r.pensoes.push_back(dela);
        break;
    }
    case DestinoDoNaoCobrado::Seguinte: r.adiados.push_back(l); break;
    case DestinoDoNaoCobrado::Funcionario: r.naoCobrados.push_back(l); break;
    }
    r.linhas.push_back({l, destino == DestinoDoNaoCobrado::Seguinte, mes});
    return destino;
}

void NomeiaDecimoAMaior(const Decimal& valor, const QuemDeixa& q, DeixadosDoVinculo& r) {
    if (q.decimoDaRescisaoAntes && q.decimoDaRescisaoAntes()) return;
    r.decimoAMaior += valor;
}

DeixadosDoVinculo DeixaOsNaoCobrados(std::vector<Lancamento>& linhas, const std::vector<NaoCobrado>& fora,
                                     const QuemDeixa& q, const std::function<void(const Lancamento&)>& escreve) {
    DeixadosDoVinculo r;
    for (const NaoCobrado& n : fora) {
        Lancamento& l = linhas[n.linha];
        r.total += n.valor;
        if (DeixaDeCobrar(l, n))
            NomeiaDecimoAMaior(n.valor, q, r);
        else
            NomeiaNaoCobrado(l, n.valor, q, r);
        escreve(l);
    }
    return r;
}

namespace {
// What a calculation left out, with the rest it names.
void Junta(Alteracoes& a, DeixadosDoVinculo&& r) {
    for (auto [de, para] : {std::pair{&r.pensoes, &a.pensoes}, {&r.adiados, &a.adiados},
                            {&r.naoCobrados, &a.naoCobrados}})
        para->insert(para->end(), std::make_move_iterator(de->begin()), std::make_move_iterator(de->end()));
    if (!r.decimoAMaior.isZero()) a.decimoAMaior += r.decimoAMaior;
}
}  // namespace

// ---------------------------------------------------------------- one bond's calculation

namespace calculo {

namespace {
// The person's INSS and income tax, which his other bonds may take.
bool Repassa(const LinhasDoVinculo& v, const Lancamento& x) {
    return v.s.repasseEntreVinculos && x.automaticaS() && EventosQueRepassam().contains(x.idevento);
}
}  // namespace

// A payroll's share of the month's contributions and tax can be more than
// what it pays (a small complementary payroll whose pay lifts the month into
// a higher band, a thirteenth's payroll paying the little a December
// rescission left): it withholds what its pay allows, and the rest is named
// for the clerk to charge. No bank file pays a net below zero for its taxes,
// and no return declares as withheld what was never taken. The taxes are
// the law's and come before any other deduction, typed or automatic (a loan
// instalment the pay then cannot bear gives way to them: cabeNoLiquido): each takes
// the pay less what the system's own rules took off before it, as each is
// calculated, so the income tax, calculated last, nets the contributions as
// withheld, and gives way first.
// Where the person's other bonds can take his INSS and income tax, the run
// moves them there first (RepartePorLiquido) and leaves out only what none
// can bear; his own regime's contribution is this bond's alone, and comes
// before them.
bool LimitaAoLiquido(const LinhasDoVinculo& v, Lancamento& l) {
    if (!(l.valor > kZero)) return false;
    auto repassa = [&v](const Lancamento& x) { return Repassa(v, x); };
    Decimal liquido = kZero;
    for (const Linha& x : v.linhas) {
        if (&x.l == &l || repassa(x.l)) continue;
        // What the system's own rules take off the pay comes first: the
        // absences, the other taxes, the thirteenth's advance its payroll
        // takes off (205); any other deduction, typed or automatic, after.
        if (eh(x.l.tipo, "C"))
            liquido += x.l.valor;
        else if ((x.l.automaticaS() && v.c.eSistema(x.l.idevento)) || (v.p.decimo() && eh(x.l.idevento, kAdiantamentoDoDecimo)))
            liquido -= x.l.valor;
    }
    if (!(l.valor > liquido)) return false;
    // The person's, which his other bonds may take: the run's move names what none bears.
    if (repassa(l)) return true;
    const Decimal fica = liquido > kZero ? liquido : kZero;
    const Decimal fora = l.valor - fica;
    v.r.naoRetido[l.idevento] = v.r.naoRetido.count(l.idevento) ? v.r.naoRetido[l.idevento] + fora : fora;
    l.valor = fica;
    return true;
}

// No payslip nets below zero: after the taxes, what the net cannot bear is
// left out (NaoCobrados): of what a court orders, the part it cannot bear;
// of the other deductions, in the calculation's order, each one it cannot
// bear once those before it are charged. An instalment left out of a
// monthly payroll stays at its step, and the next month's generation
// carries it for that month to charge, as for a month not worked; anything
// else is the clerk's to settle. The thirteenth a rescission's 205 could
// not take back is named with the rest of it.
void CabeNoLiquido(const LinhasDoVinculo& v) {
    // The person's INSS and income tax may yet go on his other bonds
    // (RepartePorLiquido), but only what this bond's pay, less what comes
    // before them (its own regime's contribution, period 13's 205), cannot
    // bear: the rest stays here whatever his other bonds pay, and comes
    // before this bond's other deductions, as does what that move puts on
    // this bond of them. Reckoned here, a deduction that takes down their
    // base gives way before they are calculated again.
    auto repassa = [&v](const Lancamento& x) { return Repassa(v, x); };
    auto antesDosImpostos = [&v](const Lancamento& x) {
        const int c = x.idevento.toInt();
        return c == 991 || c == 994 || c == 997 || (v.p.decimo() && c == 205);
    };
    Decimal liquido = kZero, margem = kZero, daPessoa = kZero;
    std::vector<const Lancamento*> linhas;
    linhas.reserve(v.linhas.size());
    for (const Linha& x : v.linhas) {
        if (repassa(x.l)) {
            daPessoa += x.l.valor;
        } else {
            const bool credito = eh(x.l.tipo, "C");
            liquido += credito ? x.l.valor : kZero - x.l.valor;
            if (credito || antesDosImpostos(x.l)) margem += credito ? x.l.valor : kZero - x.l.valor;
        }
        linhas.push_back(&x.l);
    }
    if (margem > kZero) liquido -= daPessoa < margem ? daPessoa : margem;
    liquido -= v.s.reservaDoRepasse;
    // The calculation names the thirteenth a 205 left out did not take back
    // with the rest it names, and decides once whether a payroll before
    // named it (Passo::nomeiaUmaVez); a later month's charge is asked once
    // it is done (NomeiaOQueUmMesCobra).
    const QuemDeixa q{v.s.servidor, v.p, v.c};
    DeixadosDoVinculo deixados;
    for (const NaoCobrado& n : NaoCobrados(linhas, v.c, v.p, liquido)) {
        Linha& x = v.linhas[n.linha];
        x.alterada = true;
        if (DeixaDeCobrar(x.l, n))
            NomeiaDecimoAMaior(n.valor, q, deixados);
        else
            x.cortada = true;
    }
    // Booked in the rows' order, with those left out before (deixaDeInicio).
    for (Linha& x : v.linhas) {
        const bool levada =
            (x.deixada || x.cortada) && NomeiaNaoCobrado(x.l, x.l.naoCobrado, q, deixados) == DestinoDoNaoCobrado::Seguinte;
        // What an earlier calculation left out and named, that this one
        // charges or hands to the next month: the clerk may have charged it
        // elsewhere, as he was told.
        if (x.deixadoAntes > kZero) v.r.nomeadosAntes[x.l.idevento] = x.deixadoAntes;
        NomeiaJaNomeado(x.deixadoAntes, x.l, levada, v.r.agoraCobrados, v.r.agoraLevados);
    }
    Junta(v.r, std::move(deixados));
}

}  // namespace calculo

// ---------------------------------------------------------------- the run's move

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
// does: named as adiados (the next month charges them), naoCobrados or, for
// what a court orders, pensoes. The part of a rescission's 205 it cuts goes
// to the bond's thirteenth named as not taken back, with what the bond's own
// calculation left of it. The rows it left out, as it left them.
DeixadosDoVinculo DeixaOQueNaoCabe(db::Transaction& t, const Periodo& p, const Cadastro& c, const QString& id,
                                   Decimal liquido) {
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
    const QuemDeixa q{servidor, p, c,
                      [&](const Lancamento& l) { return MesQueCobraNaMesmaParcela(t, id, p, l, c.eventosSistema); },
                      [&] { return DecimoDaRescisaoAntes(t, p, servidor, {}); }};
    DeixadosDoVinculo r = DeixaOsNaoCobrados(linhas, fora, q, [&](const Lancamento& l) {
        muda.bind(1, l.valor);
        muda.bind(2, l.naoCobrado.isZero() ? db::Value() : db::Value(l.naoCobrado));
        muda.bind(3, AvisoNaoCobrado(l));
        muda.bind(4, id);
        muda.bind(5, mes);
        muda.bind(6, ano);
        muda.bind(7, l.idevento);
        muda.execute();
    });
    db::Statement totais(t, QStringLiteral("UPDATE MENSAL SET N_DESCONTOS = N_DESCONTOS - ?, N_LIQUIDO = N_LIQUIDO + ?"
                                           " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    totais.bind(1, r.total);
    totais.bind(2, r.total);
    totais.bind(3, id);
    totais.bind(4, mes);
    totais.bind(5, ano);
    totais.execute();
    if (r.linhas.empty()) r.linhas.push_back({});   // a 205 cut: the bond's rows changed all the same
    return r;
}

// What the move puts on each bond of `vinculos` beyond what it withholds
// itself (`repartido`: RepartePorLiquido's), by bond; nothing where it takes
// some off.
std::map<QString, Decimal> AcrescimosDoRepasse(const std::vector<LiquidoDoVinculo>& vinculos,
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

// `vinculos`: the person's bonds as saved (RetencaoDaPessoa). `devidosNomeados`:
// by bond, what the year's payrolls before this one owed of the thirteenth's
// taxes it holds and named as owed already (Alteracoes::devidoNomeadoNoAno),
// not named again.
// `deixados` receives the bonds that left a deduction out here, after their
// own calculation, with the rows: what later months carry of them is read
// again.
RepasseDaRetencao RepassaRetencao(db::Transaction& t, const Periodo& p, const Cadastro& cadastro,
                                  const std::vector<LiquidoDoVinculo>& vinculos,
                                  const std::map<QString, std::map<QString, Decimal>>& devidosNomeados) {
    const QString& mes = p.competencia.mes();
    const QString& ano = p.competencia.ano();
    RepasseDaRetencao r;
    if (std::none_of(vinculos.begin(), vinculos.end(), [](const LiquidoDoVinculo& v) { return v.liquido.isNegative(); }))
        return r;
    std::vector<std::map<QString, Decimal>> naoRetido;
    const std::vector<std::map<QString, Decimal>> repartido = RepartePorLiquido(vinculos, &naoRetido);
    for (size_t i = 0; i < vinculos.size(); ++i) {
        const auto nomeado = devidosNomeados.find(vinculos[i].id);
        if (const QString itens = ValoresPorEvento(naoRetido[i], nomeado == devidosNomeados.end()
                                                                     ? std::map<QString, Decimal>{}
                                                                     : nomeado->second);
            !itens.isEmpty())
            r.naoRetidos << QStringLiteral("%1 (%2)").arg(vinculos[i].id, itens);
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
            const DeixadosDoVinculo fora = DeixaOQueNaoCabe(t, p, cadastro, vinculos[i].id, vinculos[i].liquido - acrescimo);
            if (!fora.linhas.empty()) {
                const QString& id = vinculos[i].id;
                if (!fora.decimoAMaior.isZero()) r.decimosAMaior[id] += fora.decimoAMaior;
                auto nomeia = [&id](QStringList& lista, const std::vector<Lancamento>& linhas) {
                    QStringList itens;
                    for (const Lancamento& l : linhas) itens << ItemNaoCobrado(l);
                    if (!itens.isEmpty()) lista << QStringLiteral("%1 (%2)").arg(id, itens.join(QStringLiteral("; ")));
                };
                nomeia(r.adiados, fora.adiados);
                nomeia(r.naoCobrados, fora.naoCobrados);
                nomeia(r.pensoes, fora.pensoes);
                std::vector<Deixada>& seus = r.deixados[id];
                seus.insert(seus.end(), fora.linhas.begin(), fora.linhas.end());
            }
        }
        if (acrescimo.isZero()) continue;
        totais.bind(1, acrescimo);
        totais.bind(2, acrescimo);
        totais.bind(3, vinculos[i].id);
        totais.bind(4, mes);
        totais.bind(5, ano);
        totais.execute();
    }
    return r;
}

RetencaoDaPessoa::RetencaoDaPessoa(db::Transaction& t, const Periodo& p)
    : p_(p),
      s_(t, QStringLiteral(
        "SELECT M.IDSERVIDOR, M.N_LIQUIDO, F.IDEVENTO, F.N_VALOR, F.N_SALDO, M.DESCONTA_INSS,"
        " (SELECT COALESCE(SUM(D.N_VALOR), 0) FROM FINANCEIRO D WHERE D.IDSERVIDOR = M.IDSERVIDOR AND D.MES = M.MES"
        " AND D.ANO = M.ANO AND D.TIPO = 'D' AND D.IDEVENTO NOT IN ('991', '994', '995', '996', '997', '998', '999')"
        " AND NOT") + anodecimo::TomadoNaFolhaDoDecimo(QStringLiteral("D")) + QStringLiteral("), CASE WHEN ") + QLatin1String(leitura::kRecebidoNoRepasse) +
        QStringLiteral(" THEN 1 ELSE 0 END FROM MENSAL M"
        // The bond's rows through their key: the events' own index would
        // read those events' rows of every employee for each bond.
        " LEFT JOIN FINANCEIRO F ON F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO"
        " AND F.IDEVENTO || '' IN ('999', '996', '998', '995') AND (F.N_VALOR > 0 OR F.N_SALDO <> 0)"
        " WHERE M.IDSERVIDOR = :ID AND M.MES = :MES AND M.ANO = :ANO AND M.SITUACAO = 'ATIVO'")) {}

std::vector<LiquidoDoVinculo> RetencaoDaPessoa::le(const QStringList& vinculos) {
    std::vector<LiquidoDoVinculo> r;
    for (const QString& id : vinculos) {
        s_.bind(QStringLiteral("ID"), id);
        s_.bind(QStringLiteral("MES"), p_.competencia.mes());
        s_.bind(QStringLiteral("ANO"), p_.competencia.ano());
        s_.execute();
        while (s_.next()) {
            if (r.empty() || r.back().id != s_.text(1))
                r.push_back({s_.text(1), s_.decimal(2), {}, {}, s_.text(6) == QLatin1String("S"), s_.decimal(7)});
            if (s_.isNull(3)) continue;
            // A row another bond's net could not cover (kRecebidoNoRepasse).
            r.back().retido[s_.text(3)] = s_.decimal(4);
            if (s_.integer(8) == 1) r.back().recebido[s_.text(3)] = s_.decimal(4);
        }
    }
    return r;
}

}  // namespace folha
