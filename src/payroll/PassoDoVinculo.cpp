// One employee's pass over one bond (Passo, CalculoInterno.h): his rows,
// their bases and taxes, and the passes made again while what it leaves out
// changes the bases (CalculaServidor). The thirteenth it pays is
// DecimoDoVinculo.cpp's; what its net bears, DescontosDoLiquido's. The types
// it works on and the tables' routines stay in Calculo.cpp, below every rule
// of the payroll, the pass among them.
#include <algorithm>

#include "payroll/Calculo.h"
#include "payroll/CalculoInterno.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/DescontosDoLiquido.h"

namespace folha {

namespace {
using calculo::div;
using calculo::eh;
using calculo::inteiro;
using calculo::kCem;
using calculo::kDoze;
using calculo::kEscala;
using calculo::kZero;
using calculo::Linha;
using calculo::LinhasDoVinculo;
using calculo::Passo;
using calculo::sim;
}  // namespace

namespace calculo {

Passo::Tempo Passo::tempo(const QDate& data) {
    if (!tempo_ || tempo_->data != data) {
        TempoDaData x;
        x.data = data;
        const Servidor& sv = s_.servidor;
        if (sv.admissao.isValid()) {
            x.t.anos = AnosDeServico(sv.admissao, data);
            x.t.diasAniversario = DiasDoAniversario(sv.admissao, data);
            // A thirteenth is paid for the year served: a leave over its month
            // leaves it "ATIVO", for the payslips and bank files to pay.
            const Situacao sit = DiasDoMes(sv.admissao, sv.demissao, s_.sustados, data, p_);
            x.t.trabalhados = sit.diasTrabalhados;
            x.situacao = sit.situacao;
            x.diasMaternidade = DiasAfastado(s_.maternidades, data, p_.dias, p_.mesComercial);
        }
        x.t.dep = ContaDependentes(s_.dependentes, data);
        if (s_.noLugarDoPrincipal.irrf) x.t.dep.irrf = ContaDependentes(s_.dependentesDoPrincipal, data).irrf;
        tempo_ = std::move(x);
    }
    if (!tempo_->situacao.isEmpty()) {
        m_.situacao = tempo_->situacao;
        r_.situacaoAlterada = true;
    }
    diasMaternidade_ = tempo_->diasMaternidade;
    return tempo_->t;
}

// The main bond whose bonds this one's contributions and tax gather: his own
// registration for a main bond, his main bond's for a second bond in its place.
QString Passo::grupoDosVinculos() const {
    return s_.servidor.vinculoPrincipalDoServidor() ? s_.servidor.id : s_.servidor.vinculoPrincipal;
}

Decimal Passo::percentual(const QString& idevento, const QDate& data) {
    const std::optional<Decimal> pct = f_.percentual(idevento, data);
    // The row stores the percentage with two places, and that is what applies.
    return pct ? Centavos(*pct) : Decimal::fromCents(10000);
}

Decimal Passo::baseFixa(const QString& idevento, const QDate& data) {
    const auto it = c_.eventos.constFind(idevento);
    if (it == c_.eventos.constEnd() || it->baseFixa.isEmpty()) return kZero;
    return f_.valorFixa(it->baseFixa, data).value_or(kZero);
}

void escreveRastro(Lancamento& l, const Decimal& especial, const Decimal& base, const Decimal& fixa,
                   const Decimal& desconto, const Decimal& pct, int anos, int dias, const Dependentes& dep) {
    l.baseEspecial = Centavos(especial);
    l.base = Centavos(base);
    l.baseFixa = Centavos(fixa);
    l.desconto = Centavos(desconto);
    l.percentual = pct;
    l.saldo = l.baseEspecial + l.base + l.baseFixa - l.desconto;
    l.anos = anos;
    l.dias = dias;
    l.depIn = dep.inss;
    l.depRp = dep.rpps;
    l.depIr = dep.irrf;
}

void Passo::calculaLinha(Linha& linha) {
    if (rescisao_ && eh(linha.l.idevento, kDecimo))
        decimoRescisao(linha);
    else if (rescisao_ && eh(linha.l.idevento, kAdiantamentoDoDecimo))
        return;   // what 200 leaves to take back: tomaDeVolta
    else if (p_.decimo() && modo_.passeDoDecimo && eh(linha.l.idevento, kAdiantamentoDoDecimo))
        return;   // the year's advance taken back, posted as an automatic event too: decimo205
    else
        calculaPelasBases(linha);
}

void Passo::calculaPelasBases(Linha& linha, const std::vector<Lancamento>* mes) {
    Lancamento& l = linha.l;
    const Tempo t = tempo(l.data);

    Decimal base = kZero, desconto = kZero;
    const bool doMesSefip = p_.acimaDoMensal() && !eh(l.tipo, "D");
    const bool decimo = eh(l.idevento, kDecimo);
    const int codigo = l.idevento.toInt();
    // Outside the thirteenth's own payroll the month's contributions and tax
    // leave the thirteenth to its own rows (994, 995, 996).
    const bool semDecimo = !p_.decimo() && (codigo == 997 || codigo == 998 || codigo == 999);
    // An event no link gives a base or a deduction takes none of the other rows.
    if (c_.temLigacao(l.idevento)) {
        std::vector<const Lancamento*> doMes;
        doMes.reserve(mes ? mes->size() : doMesSefip ? s_.lancamentosSefip.size() : linhas_.size());
        if (mes)
            for (const Lancamento& o : *mes) doMes.push_back(&o);
        else if (doMesSefip)
            for (const Lancamento& o : s_.lancamentosSefip) doMes.push_back(&o);
        else
            for (const Linha& o : linhas_) doMes.push_back(&o.l);
        for (const Lancamento* o : doMes) {
            if (semDecimo && c_.eDecimo(o->idevento)) continue;
            if (c_.eBase(l.idevento, o->idevento)) base += decimo ? valorParaDecimo(*o, doMes) : o->valor;
            if (c_.eDesconto(l.idevento, o->idevento)) desconto += o->valor;
        }
    }

    const Decimal fixa = baseFixa(l.idevento, l.data);
    const Decimal pct = percentual(l.idevento, l.data);
    const auto ev = c_.eventos.constFind(l.idevento);
    if (ev != c_.eventos.constEnd() && !s_.servidor.origemPensao.trimmed().isEmpty())
        for (int i = 0; i < 3; ++i)
            if (eh(ev->pensao[size_t(i)], "02")) base += f_.pensao(s_.servidor.origemPensao, i);

    Decimal especial = kZero;
    if (codigo == 100 || codigo == 101) {
        const std::vector<Referencia> refs =
            m_.idpccs.isEmpty() ? std::vector<Referencia>{} : f_.referencias(m_.idpccs, l.data);
        // Worked days and a plan without a reference in force: the clerk is
        // told, rather than a salary of 0,00 passing unseen.
        if (refs.empty() && t.trabalhados > 0) r_.salarioSemReferencia = true;
        especial = Proporcional(SalarioDaClasse(refs, t.anos, t.diasAniversario), p_.dias, t.trabalhados);
    } else if (codigo == 102 || codigo == 103) {
        const Decimal comissao = m_.idfuncao.isEmpty() ? kZero : f_.comissao(m_.idfuncao, l.data).value_or(kZero);
        especial = Proporcional(comissao, p_.dias, t.trabalhados);
    }

    // The rows that gather the person's other bonds (998, 999 and, outside
    // the thirteenth's payroll, 995 and 996 are listed only for the bond that
    // withholds them) take their pay even when this bond has no pay of its
    // own: no other row withholds it.
    const bool reune = codigo == 998 || codigo == 999 || (!p_.decimo() && (codigo == 995 || codigo == 996));
    const Decimal outros = reune ? f_.creditosOutrosVinculos(s_.servidor, grupoDosVinculos(), codigo) : kZero;
    // A payroll of the month that pays him something takes what the month
    // still owes of its contributions and tax (a share an earlier payroll's
    // pay could not bear), though none of its own pay is in their base (an
    // indemnity paid by a complementary payroll).
    // A rescission's thirteenth's do the same with the year's thirteenth.
    const bool devidoNoMes = codigo >= 994 && codigo <= 999 && !p_.decimo() &&
                             ((codigo <= 996 && decimoDoAno(codigo)) ||
                              std::any_of(linhas_.begin(), linhas_.end(), [](const Linha& x) {
                                  const int c = x.l.idevento.toInt();
                                  return eh(x.l.tipo, "C") && x.l.valor > kZero && c != 897 && c != 898;
                              }));
    if (!(especial + base + fixa + desconto > kZero) && !(outros > kZero) && !devidoNoMes) return;
    escreveRastro(l, especial, base, fixa, desconto, pct, t.anos, t.diasAniversario, t.dep);
    linha.alterada = true;
    if (!(l.saldo > kZero)) {
        l.valor = kZero;
        // Nothing of this bond's own counts towards the contributions, while
        // the income tax nets this bond's deductions off the others' pay.
        if (outros > kZero || devidoNoMes) {
            if (codigo != 999 && codigo != 996) l.saldo = kZero;
            contribuicao(l, l.saldo, outros, devidoNoMes);
        }
        return;
    }
    const Decimal valor = Centavos(div(l.saldo * pct, kCem));
    switch (codigo) {
    case 994: case 995: case 996: case 997: case 998: case 999:
        contribuicao(l, valor, outros, devidoNoMes);
        break;
    case 897: case 898: {
        const int dep = codigo == 898 ? l.depIn : l.depRp;
        if (dep < 1) {
            l.valor = kZero;
            break;
        }
        const TabelaFaixas sf =
            f_.tabela(codigo == 898 ? TabelaLegal::SFamiliaINSS : TabelaLegal::SFamiliaRPPS, l.data);
        l.valor = CalculaSalarioFamilia(sf, dep, valor);
        l.referencia = ReferenciaContagem(dep);
        break;
    }
    default: {
        const Regra r = RegraDoEvento(l.idevento, valor, t.anos, t.trabalhados, s_.servidor, s_.sustados, m_, p_);
        l.valor = r.valor;
        if (r.referencia) l.referencia = *r.referencia;
        break;
    }
    }
}

// What is due less what was withheld, never below 0.
Decimal aReter(const Decimal& devido, const Decimal& retido) {
    return devido > retido ? devido - retido : kZero;
}

// With `doMes`, a row with no base of its own takes what the month still
// owes on the base of its payrolls before it.
const Fontes::NoMes& Passo::noMes(Contribuicao& c) {
    if (!c.lido) c.lido = noMesSefip(c.l.idevento);
    return *c.lido;
}

bool Passo::tributa(Contribuicao& c) { return c.valor > kZero || (c.doMes && c.valor + noMes(c).base > kZero); }

void Passo::contribuicao(Lancamento& l, const Decimal& valorSaldo, const Decimal& outros, bool doMes) {
    Contribuicao c{l, l.idevento.toInt(), valorSaldo, doMes};
    decimoNaContribuicao(c);
    if (c.codigo == 998 || c.codigo == 995)
        contribuicaoInss(c, outros);
    else if (c.codigo == 997 || c.codigo == 994)
        contribuicaoRpps(c);
    else   // 999, 996
        impostoDeRenda(c, outros);
    limitaAoLiquido(l);
}

void Passo::contribuicaoInss(Contribuicao& c, const Decimal& outros) {
    Lancamento& l = c.l;
    // The row's base is the one the contribution is taken on: the
    // collection guide sums it, and the person's other bonds that
    // contribute to the INSS, which carry no INSS row of their own, are
    // in it. Nothing where the row gathers no other bond.
    c.valor += outros;
    l.saldo += outros;
    if (tributa(c)) {
        const TabelaFaixas inss = f_.tabela(TabelaLegal::INSS, l.data);
        l.valorPatronal = Centavos(div(inss.patronal * c.valor, kCem));
        // The ceiling holds for the month as a whole.
        const Fontes::NoMes& mes = noMes(c);
        const Decimal base = c.valor + mes.base - tomadoDeVolta(c);
        const ResultadoINSS r = CalculaINSS(inss, base);
        if (c.doDecimoDoAno) {
            decimoNoAno_ = DecimoNoAno{base, r.valor, mes.base, CalculaINSS(inss, mes.base).valor};
            devidoAntes_[l.idevento] = aReter(CalculaINSS(inss, mes.nasLinhas).valor, mes.retido);
        }
        l.valor = aReter(r.valor, mes.retido);
        retidoAMaior(c, r.valor, mes.retido);
        l.referencia = ReferenciaPercentual(r.aliquota);
        m_.inssAliquota = r.aliquota;
        m_.inssAcima = r.excedente;
    } else {
        l.valor = kZero;
        l.referencia.clear();
        m_.inssAliquota = kZero;
        if (modo_.contribuicaoZeroLimpaExcedente) m_.inssAcima = Decimal(0, 6);
    }
}

void Passo::contribuicaoRpps(Contribuicao& c) {
    Lancamento& l = c.l;
    const int codigo = c.codigo;
    if (tributa(c)) {
        const TabelaFaixas rpps = f_.tabela(TabelaLegal::RPPS, l.data);
        l.valorPatronal = Centavos(div(rpps.patronal * c.valor, kCem));
        const Fontes::NoMes& mes = noMes(c);
        const ResultadoFaixa r = CalculaRPPS(rpps, c.valor + mes.base - tomadoDeVolta(c));
        if (c.doDecimoDoAno) {
            const ResultadoFaixa antes = CalculaRPPS(rpps, mes.nasLinhas);
            devidoAntes_[l.idevento] = antes.acimaDoTeto ? kZero : aReter(antes.valor, mes.retido);
        }
        if (r.acimaDoTeto) {
            l.valor = kZero;
            l.referencia.clear();
            if (codigo == 997) m_.rppsAliquota = kZero;
        } else {
            l.valor = aReter(r.valor, mes.retido);
            retidoAMaior(c, r.valor, mes.retido);
            l.referencia = ReferenciaPercentual(r.aliquota);
            if (codigo == 997) m_.rppsAliquota = r.aliquota;
        }
    } else {
        l.valor = kZero;
        if (codigo == 997) {
            l.referencia.clear();
            m_.rppsAliquota = kZero;
            if (modo_.contribuicaoZeroLimpaExcedente) m_.rppsAcima = Decimal(0, 6);
        }
    }
}

void Passo::impostoDeRenda(Contribuicao& c, const Decimal& outros) {
    Lancamento& l = c.l;
    // As the INSS row: the base stored is the one the tax was taken on.
    c.valor += outros;
    l.saldo += outros;
    if (!tributa(c)) {
        l.valor = kZero;
        l.referencia.clear();
        return;
    }
    const Fontes::NoMes& mes = noMes(c);
    // A contribution the pay could not bear here is still owed, and
    // the tax nets it as it nets the one withheld. The base stored is
    // what the rows took off, for the month's later payrolls, which
    // withhold that contribution, to net it there.
    Decimal devidas = kZero;
    for (const QString& e : c.codigo == 999 ? QStringList{kRpps, kInss}
                                             : QStringList{kRppsDoDecimo, kInssDoDecimo})
        if (c_.eDesconto(l.idevento, e) && r_.naoRetido.count(e)) devidas += r_.naoRetido.at(e);
    const TabelaFaixas irrf = f_.tabela(TabelaLegal::IRRF, l.data);
    const std::optional<Decimal> noAno = baseDoImpostoNoAno(c, false);
    const Decimal base = noAno ? *noAno : c.valor + mes.base - devidas - tomadoDeVolta(c) + aMaiorNoImposto(c);
    const ResultadoIRRF r = CalculaIRRF(irrf, l.depIr, base);
    if (c.doDecimoDoAno) {
        const std::optional<Decimal> antes = baseDoImpostoNoAno(c, true);
        devidoAntes_[l.idevento] = aReter(CalculaIRRF(irrf, l.depIr, antes ? *antes : mes.base).valor, mes.retido);
    }
    l.valor = aReter(r.valor, mes.retido);
    retidoAMaior(c, r.valor, mes.retido);
    l.referencia = ReferenciaPercentual(r.aliquota);
}

// Where the net falls short of the thirteenth's contribution or tax over
// the year, what the payrolls before this one owed of it and could not
// withhold, they named as owed by him already: it is not named again.
void Passo::limitaAoLiquido(Lancamento& l) {
    if (!LimitaAoLiquido(descontos(), l)) return;
    const auto antes = devidoAntes_.find(l.idevento);
    if (antes != devidoAntes_.end() && antes->second > kZero) r_.devidoNomeadoNoAno[l.idevento] = antes->second;
}

void Passo::totais() {
    Decimal proventos = kZero, descontos = kZero, baseMaternidade = kZero;
    for (const Linha& x : linhas_) {
        const Lancamento& l = x.l;
        if (eh(l.tipo, "C")) {
            proventos += l.valor;
            const int c = l.idevento.toInt();
            if (c != 897 && c != 898 && c != 887 && c != 888) baseMaternidade += l.valor;
        } else {
            descontos += l.valor;
        }
    }
    m_.bruto = proventos;
    m_.descontos = descontos;
    m_.liquido = proventos - descontos;
    m_.diasMaternidade = diasMaternidade_;
    if (diasMaternidade_ < 1)
        m_.vlrMaternidade = kZero;
    else if (diasMaternidade_ >= p_.dias)
        m_.vlrMaternidade = baseMaternidade;
    else
        m_.vlrMaternidade = Centavos(div(baseMaternidade * inteiro(diasMaternidade_), inteiro(p_.dias)));
}

// An automatic row the calculation appends, at 0 until it is calculated.
Linha Passo::novaLinha(const Entrada& e) const {
    Linha n;
    n.nova = true;
    n.l.idevento = e.idevento;
    n.l.automatica = QStringLiteral("S");
    n.l.tipo = e.tipo;
    n.l.referencia = e.referencia;
    n.l.prazo = e.prazo;
    n.l.prazoT = e.prazoT;
    n.l.prioridade = e.prioridade;
    n.l.data = p_.dataLancamento;
    return n;
}

// The rows the pass calculates: the automatic list, and what the clerk
// typed or posted, each as the kind of month has it.
void Passo::montaLinhas(const std::vector<Entrada>& lista, bool naoTrabalhado, bool soRescisao) {
    QSet<QString> listados, digitados;
    for (const Entrada& e : lista) listados.insert(e.idevento);
    // What an earlier calculation left out of a row, whole or in part, and
    // named for the clerk to charge elsewhere (or to settle with the
    // beneficiary): not one the next month's generation carries on. If this
    // one charges it, he is told so.
    auto nomeadoAntes = [](const Lancamento& x) {
        return x.avisado && x.naoCobrado > kZero && !eh(x.tipo, "C") ? x.naoCobrado : kZero;
    };
    QHash<QString, Decimal> automaticosAntes;   // ... of a row the calculation replaces

    linhas_.reserve(linhas_.size() + s_.lancamentos.size() + lista.size());
    for (const Lancamento& l : s_.lancamentos) {
        // A 200 posted without an amount where this payroll calculates no
        // thirteenth is not dropped unseen: it stays, at 0,00, and is named,
        // so that a dismissal typed afterwards, or an amount, pays it.
        const bool listado = listados.contains(l.idevento);
        if (eh(l.idevento, kDecimo) && l.automaticaS() && (naoTrabalhado || !listado)) {
            // The birth month's, listed in a month not worked, is the run's own: nothing the clerk posted.
            if (!listado || DecimoDaRescisao(s_, p_)) r_.decimoNaoCalculado = true;
            r_.apagar << l.idevento;
            if (listado) continue;   // the list appends it again, at 0,00
            linhas_.push_back(novaLinha({l.idevento, l.tipo, {}, l.prazo, l.prazoT, l.prioridade}));
            linhas_.back().fora = true;
            digitados.insert(l.idevento);
            continue;
        }
        // Any other system event posted by hand that the run never
        // calculates for him, whatever his switches: kept, at 0,00, and
        // named. One a switch lists is the switch's: it goes with it.
        if (l.automaticaS() && !listado && c_.eSistema(l.idevento) && !calculavel(l.idevento)) {
            r_.automaticosNaoCalculados << l.idevento;
            r_.apagar << l.idevento;
            linhas_.push_back(novaLinha({l.idevento, l.tipo, {}, l.prazo, l.prazoT, l.prioridade}));
            linhas_.back().fora = true;
            digitados.insert(l.idevento);
            continue;
        }
        // A month not worked replaces no row typed by hand: what the clerk
        // typed stays as typed, to be paid when the month is worked after
        // all, or by a complementary payroll.
        if (l.automaticaS() || (!naoTrabalhado && listados.contains(l.idevento))) {
            r_.apagar << l.idevento;
            if (const Decimal antes = nomeadoAntes(l); antes > kZero) automaticosAntes.insert(l.idevento, antes);
        } else {
            linhas_.push_back({l, false, false});
            // A deduction an earlier calculation left out, whole or in part,
            // is the amount posted again, for this one to charge if the net
            // bears it.
            Linha& n = linhas_.back();
            Lancamento& x = n.l;
            if (!x.naoCobrado.isZero()) {
                const bool pensao = c_.ePensao(x.idevento);
                n.deixadoAntes = nomeadoAntes(x);
                x.valor = ValorLancado(x.valor, x.naoCobrado, pensao);
                x.naoCobrado = kZero;
                x.avisado = false;
                n.alterada = true;
            }
            deixaDeInicio(n);
            digitados.insert(l.idevento);
        }
    }
    for (const Entrada& e : lista)
        if (!digitados.contains(e.idevento)) {
            linhas_.push_back(novaLinha(e));
            linhas_.back().deixadoAntes = automaticosAntes.value(e.idevento, kZero);
        }
    std::stable_sort(linhas_.begin(), linhas_.end(), [](const Linha& a, const Linha& b) { return AntesNaOrdem(a.l, b.l); });
    // A permanent row typed by hand (999 of 999) is not owed for a month not
    // worked, whatever the month pays: left out, its amount kept, as a
    // month not worked leaves it.
    if (soRescisao)
        for (Linha& x : linhas_)
            if (!x.nova && !x.l.automaticaS() && x.l.prazo == 999 && x.l.prazoT == 999 && x.l.valor > kZero) {
                x.l.naoCobrado = x.l.valor;
                x.l.valor = kZero;
                x.l.avisado = false;   // not named: nothing is owed of it for the month
                x.alterada = true;
            }
}

void Passo::deixaDeInicio(Linha& x) {
    const auto d = deixados_.find(x.l.idevento);
    if (d == deixados_.end() || eh(x.l.tipo, "C") || !(x.l.valor > d->second)) return;
    x.l.naoCobrado = x.l.naoCobrado + (x.l.valor - d->second);
    x.l.valor = d->second;
    x.alterada = x.deixada = true;
}

bool Passo::calculavel(const QString& idevento) {
    if (!calculaveis_) {
        const QString chave = s_.servidor.idvinculo.trimmed() + QLatin1Char('|') +
                              (s_.servidor.vinculoPrincipalDoServidor() ? QLatin1Char('P') : QLatin1Char('S')) +
                              QLatin1Char('|') + p_.competencia.mes();
        if (const auto x = c_.calculaveis.constFind(chave); x != c_.calculaveis.constEnd()) {
            calculaveis_ = *x;
            return calculaveis_->contains(idevento);
        }
        Instantaneo todas;
        todas.servidor = s_.servidor;
        todas.servidor.decimo = QStringLiteral("S");
        if (p_.dataLancamento.isValid())
            todas.servidor.nascimento = QDate(2000, p_.dataLancamento.month(), 1);
        Mensal& m = todas.mensal;
        for (QString* liga : {&m.descontaIrrf, &m.descontaInss, &m.descontaRpps, &m.lancaAnuenio, &m.lancaTrienio,
                              &m.lancaQuinquenio, &m.lancaDecenio, &m.lancaSalario, &m.lancaFuncao, &m.decimoAniv})
            *liga = QStringLiteral("S");
        m.faltas = Decimal::fromInt(1);
        todas.noLugarDoPrincipal.inss = todas.noLugarDoPrincipal.irrf = true;
        todas.decimoNosOutrosVinculos = true;
        calculaveis_.emplace();
        for (const Entrada& e : ListaAutomatica(todas, p_, c_)) calculaveis_->insert(e.idevento);
        c_.calculaveis.insert(chave, *calculaveis_);
    }
    return calculaveis_->contains(idevento);
}

// A month without a worked day (after the dismissal, before the
// admission, away the whole month) pays nothing and charges nothing:
// no event is calculated, the automatic rows stay at 0 as appended,
// and its totals are 0, so no payslip, bank file or return pays or
// declares it. Every row typed by hand is named to the clerk but a
// permanent one, which is not owed for a month not worked and goes
// on as ever: an instalment that the next month's generation may
// carry at the same instalment, for that month to charge (a
// complementary payroll paying it would charge it twice); any other,
// for a complementary payroll to pay. Nothing of someone dismissed
// before the next month begins is carried, nor anything of the
// thirteenth's payroll, which no generation copies. The run tells
// which month, if any, charges each.
// A deduction is never pay for a complementary payroll. One that is
// no instalment goes where one a net cannot bear goes: left out, and
// named for the clerk to charge once elsewhere (or to settle with the
// beneficiary); one named so before, as named before, for him not to
// charge it twice. Either way it is marked so on the row, and so is an
// instalment named so before, whatever the run then finds of it.
void Passo::mesNaoTrabalhado() {
    const Servidor& sv = s_.servidor;
    const QDate proximoMes = p_.dataLancamento.isValid() ? p_.dataLancamento.addDays(1) : QDate();
    const bool nadaSegue = p_.decimo() || (sv.demissao.isValid() && proximoMes.isValid() && sv.demissao < proximoMes);
    auto deixa = [](Linha& l) {
        l.l.naoCobrado = l.l.valor;
        l.l.valor = kZero;
        l.l.avisado = l.alterada = true;
    };
    for (Linha& l : linhas_) {
        if (l.nova || (l.l.valor.isZero() && l.l.valorPatronal.isZero())) continue;
        if (l.l.prazo == 999 && l.l.prazoT == 999) continue;
        const bool desconto = eh(l.l.tipo, "D");
        const bool parcela = EmParcelas(l.l.prazo.value_or(0), l.l.prazoT.value_or(0));
        if (l.deixadoAntes > kZero) r_.nomeadosAntes[l.l.idevento] = l.deixadoAntes;
        if (desconto && !parcela) {
            deixa(l);
            if (DestinoNaoCobrado(l.l, sv, p_, c_) == DestinoDoNaoCobrado::Pensao)
                r_.pensoes.push_back(l.l);
            else
                (l.deixadoAntes > kZero ? r_.jaNomeados : r_.naoCobrados).push_back(l.l);
            continue;
        }
        (!nadaSegue && parcela ? r_.levados : r_.naoPagos).push_back(l.l);
        if (desconto && l.deixadoAntes > kZero) deixa(l);
    }
    m_.bruto = m_.descontos = m_.liquido = kZero;
    m_.diasMaternidade = 0;
    m_.vlrMaternidade = kZero;
}

// A month not worked pays the rescission's thirteenth and what was
// typed into it, and nothing else of the run's: an earning it
// calculates (a gratification on a fixed base) stays at 0,00, as in
// any month not worked, and so does a deduction that stands on
// nothing it pays (a fee on a fixed base). The contributions and the
// tax are calculated, on what it pays.
QSet<QString> Passo::doQuePagaARescisao() const {
    QSet<QString> doQuePaga;
    doQuePaga.insert(kDecimo);
    for (const Linha& x : linhas_)
        if (!x.l.automaticaS() && !x.l.valor.isZero()) doQuePaga.insert(x.l.idevento);
    for (bool mais = true; mais;) {
        mais = false;
        for (const Linha& x : linhas_) {
            if (doQuePaga.contains(x.l.idevento)) continue;
            for (const Linha& y : linhas_)
                if (doQuePaga.contains(y.l.idevento) &&
                    (c_.eBase(x.l.idevento, y.l.idevento) || c_.eDesconto(x.l.idevento, y.l.idevento))) {
                    doQuePaga.insert(x.l.idevento);
                    mais = true;
                    break;
                }
        }
    }
    return doQuePaga;
}

// The rows as calculated: those to add, those changed, and all of them.
// The step's last act: its rows are handed over, not copied.
void Passo::entregaLinhas() {
    r_.linhas.reserve(r_.linhas.size() + linhas_.size());
    for (Linha& l : linhas_) {
        if (l.nova)
            r_.incluir.push_back(l.l);
        else if (l.alterada)
            r_.alterar.push_back(l.l);
        r_.linhas.push_back(std::move(l.l));
    }
}

void Passo::executa() {
    m_.inssAliquota = m_.rppsAliquota = kZero;
    m_.inssAcima = m_.rppsAcima = Decimal(0, 6);

    const Servidor& sv = s_.servidor;
    // A complementary payroll pays what is posted to it, such as an item due
    // after the dismissal: the days of its month do not decide it.
    const bool complementar = p_.complementar();
    // The dismissal month pays the rescission's thirteenth posted into it
    // though none of its days were worked (away up to the dismissal), as a
    // complementary payroll of the month would: it is calculated as a month
    // worked, and what it pays decides its situation, below.
    const MesQuePaga mes = complementar ? MesQuePaga{} : ComoOMesOPaga(s_, p_);
    const QString& semDias = mes.semDias;
    const bool soRescisao = mes.soRescisao;
    const bool naoTrabalhado = !semDias.isEmpty() && !soRescisao;
    if (complementar || soRescisao) {
        // Its situation follows what it pays, below.
    } else if (naoTrabalhado) {
        m_.situacao = semDias;
        r_.situacaoAlterada = true;
    } else if (sv.admissao.isValid() && m_.situacao != kAtivo) {
        // Days worked: a situation left by a dismissal or a leave since
        // removed, or by a dismissal moved past the period, no longer holds.
        const Situacao sit = DiasDoMes(sv.admissao, sv.demissao, s_.sustados, p_.dataLancamento, p_);
        m_.situacao = sit.situacao.isEmpty() ? kAtivo : sit.situacao;
        r_.situacaoAlterada = true;
    }

    const std::vector<Entrada> lista = ListaAutomatica(s_, p_, c_, &r_.eventosAusentes);
    rescisao_ = !naoTrabalhado && DecimoDaRescisao(s_, p_);
    montaLinhas(lista, naoTrabalhado, soRescisao);

    if (naoTrabalhado) {
        mesNaoTrabalhado();
    } else {
        if (p_.decimo() && modo_.passeDoDecimo) {
            postaOAdiantamento();
            for (Linha& l : linhas_) {
                if (l.fora) continue;
                if (eh(l.l.idevento, kDecimo))
                    decimo200(l);
                else if (eh(l.l.idevento, kAdiantamentoDoDecimo))
                    decimo205(l);
            }
        }
        // A month not worked pays the rescission's thirteenth and what it
        // stands on (doQuePagaARescisao).
        const QSet<QString> doQuePaga = soRescisao ? doQuePagaARescisao() : QSet<QString>{};
        for (Linha& l : linhas_) {
            if (!l.l.automaticaS() || l.fora) continue;
            if (soRescisao && !eh(l.l.idevento, kDecimo)) {
                const int codigo = l.l.idevento.toInt();
                const bool imposto = codigo >= 994 && codigo <= 999;
                if (eh(l.l.tipo, "C") || (!imposto && !doQuePaga.contains(l.l.idevento))) continue;
            }
            calculaLinha(l);
            if (p_.decimo() && eh(l.l.idevento, kDecimo)) tiraDaRescisao(l);
            // Left out before the rows after it are calculated, as a typed one is (montaLinhas).
            deixaDeInicio(l);
        }
        // Held for want of 205 only where this payroll pays a thirteenth.
        if (r_.decimoSem205 > kZero && std::none_of(linhas_.begin(), linhas_.end(), [](const Linha& x) {
                return eh(x.l.idevento, kDecimo) && x.l.valor > kZero;
            })) {
            r_.decimoSem205 = kZero;
            r_.foraDo205.clear();
        }
        tomaDeVolta();
        CabeNoLiquido(descontos());
        totais();
        nomeiaUmaVez();
        // What pays and the bank files read go together: a complementary row
        // that pays someone, dismissed or not, is a row paid; one that pays
        // nothing takes the situation of its month, so that no output pays or
        // declares someone that month did not pay.
        if (complementar || soRescisao) {
            QString situacao = kAtivo;
            if (m_.bruto.isZero() && m_.descontos.isZero())
                situacao = soRescisao ? semDias : SituacaoSemDiasTrabalhados(sv.admissao, sv.demissao, s_.sustados, p_);
            if (!situacao.isEmpty() && m_.situacao != situacao) {
                m_.situacao = situacao;
                r_.situacaoAlterada = true;
            }
        }
    }

    decimoDaRescisaoAusente();
    rescisaoACalcular();

    entregaLinhas();
}

}  // namespace calculo

// A deduction left out that took down the base of a contribution or tax
// (a pay returned) leaves that base whole: the pay it would have taken back
// is paid, and taxed. The pass is made again with what it left out left out
// from the start; the taxes it raises may leave out one more. What a court
// orders, charged in part, takes down those bases by the part charged, the
// pass made again until that part stands.
Alteracoes CalculaServidor(const Instantaneo& s, const Periodo& p, const Cadastro& c, Fontes& f, const Modo& modo) {
    std::map<QString, Decimal> deixados;
    for (int volta = 0;; ++volta) {
        Alteracoes r;
        r.mensal = s.mensal;
        r.chavesDoMesSefip = p.complementar();
        Passo(s, p, c, f, modo, r, deixados).executa();
        auto naBase = [&](const QString& e) {
            return std::any_of(r.linhas.begin(), r.linhas.end(),
                               [&](const Lancamento& x) { return x.automaticaS() && c.eDesconto(x.idevento, e); });
        };
        bool outra = false;
        for (const std::vector<Lancamento>* lista : {&r.adiados, &r.naoCobrados, &r.pensoes})
            for (const Lancamento& l : *lista) {
                const auto d = deixados.find(l.idevento);
                if ((d != deixados.end() && !(l.valor < d->second)) || !naBase(l.idevento)) continue;
                deixados[l.idevento] = l.valor;
                outra = true;
            }
        // Each pass charges less of what it leaves: a cent's step at the least.
        if (!outra || volta >= 30) return r;
    }
}

}  // namespace folha
