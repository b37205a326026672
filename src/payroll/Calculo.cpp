#include "payroll/Calculo.h"

#include <algorithm>
#include <bitset>

#include "platform/text/NumberFormat.h"

namespace folha {

namespace {

constexpr int kEscala = 8;   // working values

const Decimal kZero = Decimal::fromCents(0);
const Decimal kCem = Decimal::fromInt(100);
const Decimal kDoze = Decimal::fromInt(12);

Decimal div(const Decimal& a, const Decimal& b) { return a.dividedBy(b, kEscala); }
Decimal inteiro(int n) { return Decimal::fromInt(n); }
bool eh(const QString& s, const char* v) { return s == QLatin1String(v); }
bool sim(const QString& s) { return s == QLatin1String("S"); }

}  // namespace

// ---------------------------------------------------------------- period

std::optional<Periodo> Periodo::De(const regras::Competencia& competencia, const QString& anoInformacao,
                                   bool mesComercial, int codigoCliente) {
    const std::optional<QDate> data = competencia.dataDoLancamento();
    if (!data) return std::nullopt;
    Periodo p;
    p.competencia = competencia;
    p.anoInformacao = anoInformacao;
    p.dataLancamento = *data;
    p.dias = competencia.dias(mesComercial);
    p.mesComercial = mesComercial;
    p.codigoCliente = codigoCliente;
    return p;
}

bool AntesNaOrdem(const Lancamento& a, const Lancamento& b) {
    if (a.prioridade.has_value() != b.prioridade.has_value()) return !a.prioridade.has_value();
    if (a.prioridade && *a.prioridade != *b.prioridade) return *a.prioridade < *b.prioridade;
    if (a.idevento != b.idevento) return a.idevento < b.idevento;
    return a.tipo < b.tipo;
}

bool EmParcelas(qint64 prazo, qint64 prazoT) {
    return (prazo > 0 || prazoT > 0) && !(prazo == 999 && prazoT == 999);
}

std::optional<qint64> PrazoSeguinte(qint64 prazo, qint64 prazoT, bool cobrado) {
    const bool parcelado = prazoT > 0 || prazo > 0;
    if (prazo != 999 && prazo == prazoT && (cobrado || !parcelado)) return std::nullopt;
    return !cobrado || prazo == prazoT ? prazo : prazo + 1;
}

// ---------------------------------------------------------------- routines

Decimal Centavos(const Decimal& v) { return v.rescaled(2); }

int FaixaDaBase(const TabelaFaixas& t, const Decimal& base) {
    if (base.isNegative()) return -1;
    Decimal teto = kZero;
    for (int n = 0; n < t.faixas; ++n) {
        const Decimal& fim = t.final[size_t(n)];
        if ((n == 0 || base > teto) && base <= fim) return n;
        if (fim > teto) teto = fim;
    }
    return -1;
}

ResultadoINSS CalculaINSS(const TabelaFaixas& inss, const Decimal& salario) {
    ResultadoINSS r;
    const Decimal& teto = inss.final[size_t(inss.faixas - 1)];
    // A table without its top line has a ceiling of 0: no band applies to a
    // positive salary, so nothing is due and no rate or excess is stored.
    if (!(teto > kZero)) return r;
    Decimal base = salario;
    if (salario > teto) {
        r.excedente = ((salario - teto) * kCem).dividedBy(salario, 6);
        base = teto;
    }
    if (base.isNegative()) base = kZero;
    r.base = base;
    const int n = FaixaDaBase(inss, base);
    if (n >= 0) {
        r.aliquota = inss.aliquota[size_t(n)];
        r.valor = Centavos(div(base * r.aliquota, kCem));
    }
    return r;
}

ResultadoIRRF CalculaIRRF(const TabelaFaixas& irrf, int dependentes, const Decimal& base) {
    ResultadoIRRF r;
    Decimal b = base - irrf.deducaoDependente * inteiro(dependentes);
    if (b.isNegative()) b = kZero;
    const int n = FaixaDaBase(irrf, b);
    if (n < 0) return r;
    const Decimal valor = Centavos(div(b * irrf.aliquota[size_t(n)], kCem) - irrf.deduzir[size_t(n)]);
    if (valor > kZero) {
        r.valor = valor;
        r.aliquota = irrf.aliquota[size_t(n)];
    }
    return r;
}

// The last line is the table's top: a base above it pays nothing.
static bool AcimaDoTeto(const TabelaFaixas& t, const Decimal& base) { return base > t.final[size_t(t.faixas - 1)]; }

ResultadoFaixa CalculaRPPS(const TabelaFaixas& rpps, const Decimal& base) {
    ResultadoFaixa r;
    const int n = AcimaDoTeto(rpps, base) ? -1 : FaixaDaBase(rpps, base);
    if (n < 0) {
        r.acimaDoTeto = true;
        return r;
    }
    r.aliquota = rpps.aliquota[size_t(n)];
    r.valor = Centavos(div(base * r.aliquota, kCem));
    return r;
}

Decimal CalculaSalarioFamilia(const TabelaFaixas& sf, int dependentes, const Decimal& base) {
    const int n = AcimaDoTeto(sf, base) ? -1 : FaixaDaBase(sf, base);
    if (n < 0 || dependentes < 1) return kZero;
    return Centavos(sf.aliquota[size_t(n)] * inteiro(dependentes));
}

int AnosDeServico(const QDate& admissao, const QDate& data) {
    if (!admissao.isValid() || !data.isValid()) return 0;
    const qint64 dias = std::abs(admissao.daysTo(data));
    return int(dias * 100 / 36525);
}

int DiasDoAniversario(const QDate& admissao, const QDate& data) {
    if (!admissao.isValid() || !data.isValid()) return 0;
    QDate aniversario(data.year(), admissao.month(), admissao.day());
    if (!aniversario.isValid()) aniversario = QDate(data.year(), 2, 28);
    return int(std::abs(aniversario.daysTo(data)));
}

int DiasTrabalhados(const QDate& admissao, const QDate& data, int diasPeriodo) {
    if (!admissao.isValid() || !data.isValid() || admissao > data) return 0;
    if (admissao.year() == data.year() && admissao.month() == data.month())
        return diasPeriodo - std::min(admissao.day(), diasPeriodo) + 1;
    return diasPeriodo;
}

int DiasAfastado(const std::vector<Afastamento>& afastamentos, const QDate& data, int diasPeriodo, bool mesComercial,
                 const QDate& limite) {
    if (!data.isValid()) return 0;
    const QDate primeiro(data.year(), data.month(), 1);
    QDate ultimo(data.year(), data.month(), data.daysInMonth());
    // No day after the bond's last is a day away from it.
    if (limite.isValid()) ultimo = std::min(ultimo, limite);
    std::bitset<32> dia;   // a day covered by several leaves counts once
    for (const Afastamento& a : afastamentos) {
        if (!a.inicio.isValid()) continue;
        const QDate de = std::max(a.inicio, primeiro);
        QDate ate = a.retorno.isValid() ? a.retorno.addDays(-1) : ultimo;
        ate = std::min(ate, ultimo);
        for (QDate d = de; d <= ate; d = d.addDays(1)) dia.set(size_t(d.day()));
    }
    int total = 0;
    const int fimDoMes = data.daysInMonth();
    for (int d = 1; d <= fimDoMes;) {
        if (!dia.test(size_t(d))) {
            ++d;
            continue;
        }
        int fim = d;
        while (fim + 1 <= fimDoMes && dia.test(size_t(fim + 1))) ++fim;
        // A commercial month has 30 days whatever the calendar says: a leave
        // that runs to the month's end covers the rest of those 30.
        if (mesComercial && fim == fimDoMes)
            total += diasPeriodo - std::min(d, diasPeriodo) + 1;
        else
            total += fim - d + 1;
        d = fim + 1;
    }
    return std::clamp(total, 0, diasPeriodo);
}

Situacao AplicaDemissao(int diasTrabalhados, int diasSustados, const QDate& demissao, const QDate& data,
                        int diasPeriodo) {
    Situacao s;
    if (!data.isValid()) return s;
    const QDate primeiro(data.year(), data.month(), 1);
    const QDate ultimo(data.year(), data.month(), data.daysInMonth());
    // Dismissed before the row's month began, he worked none of it, even
    // where a commercial month's 30 days outrun a short calendar month.
    if (demissao.isValid() && demissao < primeiro) {
        s.situacao = QStringLiteral("DEMITIDO");
        return s;
    }
    const bool demitidoNoMes = demissao.isValid() && demissao <= ultimo;
    int w = diasTrabalhados;
    if (demitidoNoMes) {
        // The dismissal day is the bond's last and is worked: the month runs
        // to its day's number, and a dismissal on the month's last day leaves
        // the whole month, 30 days under a commercial month however long the
        // calendar month is.
        const int ate = demissao == ultimo ? diasPeriodo : std::min(demissao.day(), diasPeriodo);
        w -= diasPeriodo - ate;
    }
    if (diasSustados >= 1) w -= diasSustados;
    w = std::clamp(w, 0, diasPeriodo);
    s.diasTrabalhados = w;
    s.situacao = w != 0 ? QStringLiteral("ATIVO") : demitidoNoMes ? QStringLiteral("DEMITIDO") : QStringLiteral("SUSTADO");
    return s;
}

Situacao DiasDoMes(const QDate& admissao, const QDate& demissao, const std::vector<Afastamento>& sustados,
                   const QDate& data, const Periodo& p) {
    const int afastado = p.decimo() ? 0 : DiasAfastado(sustados, data, p.dias, p.mesComercial, demissao);
    return AplicaDemissao(DiasTrabalhados(admissao, data, p.dias), afastado, demissao, data, p.dias);
}

Dependentes ContaDependentes(const std::vector<Dependente>& ds, const QDate& data) {
    Dependentes r;
    for (const Dependente& d : ds) {
        if (d.permanente) {
            ++r.inss, ++r.rpps, ++r.irrf;
            continue;
        }
        if (d.dInss.isValid() && d.dInss >= data) ++r.inss;
        if (d.dRpps.isValid() && d.dRpps >= data) ++r.rpps;
        if (d.dIrrf.isValid() && d.dIrrf >= data) ++r.irrf;
    }
    return r;
}

Decimal SalarioDaClasse(const std::vector<Referencia>& refs, int anos, int diasAniversario) {
    if (refs.empty()) return kZero;
    auto contem = [anos](const Referencia& r) { return r.anoInicial <= anos && anos <= r.anoFinal; };
    // A class whose last year is the years of service counts only on the
    // anniversary itself.
    auto escolhida = std::find_if(refs.begin(), refs.end(), [&](const Referencia& r) {
        return contem(r) && (r.anoFinal != anos || diasAniversario == 0);
    });
    // With classes that do not overlap (0-4, 5-9 ...) that rule leaves the
    // whole last year of a class without one: the class that holds the years
    // serves then, rather than the oldest reference of the plan.
    if (escolhida == refs.end()) escolhida = std::find_if(refs.begin(), refs.end(), contem);
    if (escolhida != refs.end() && !escolhida->valor.isZero()) return escolhida->valor;
    return refs.back().valor;
}

Decimal Proporcional(const Decimal& valor, int diasPeriodo, int diasTrabalhados) {
    if (diasTrabalhados >= diasPeriodo || !(valor > kZero) || diasPeriodo <= 0) return valor;
    return div(valor * inteiro(diasTrabalhados), inteiro(diasPeriodo));
}

QString ReferenciaDias(int n) { return numfmt::formatMask(inteiro(n), u"00"); }
QString ReferenciaContagem(int n) { return numfmt::formatMask(inteiro(n), u"000"); }
QString ReferenciaPercentual(const Decimal& aliquota) { return numfmt::formatMask(aliquota, u"##0.00%"); }
QString ReferenciaFaltas(const Decimal& faltas) { return numfmt::formatMask(faltas, u"###,##0.00"); }
QString ReferenciaDecimo(int meses) { return ReferenciaDias(meses) + QStringLiteral(" - 1/12"); }
QString ReferenciaDecimoInteiro() { return QStringLiteral("12-1/12"); }

// ---------------------------------------------------------------- automatic list

std::vector<Entrada> ListaAutomatica(const Instantaneo& s, const Periodo& p, const Cadastro& c, QStringList* ausentes) {
    std::vector<Entrada> lista;
    QSet<QString> vistos;
    const Mensal& m = s.mensal;
    const bool principal = s.servidor.vinculoPrincipalDoServidor();
    // This bond's part of QuemRetem's decision: a main bond withholds what its
    // switches say (its rows are calculated only in a month it is), unless
    // the payroll pays him nothing and another bond withholds; a second bond
    // only what it withholds in the main bond's place, the income tax
    // whatever its own switch says.
    const bool retemInss =
        sim(m.descontaInss) && (principal ? !s.principalNaoRetem.inss : s.noLugarDoPrincipal.inss);
    const bool retemIrrf = principal ? sim(m.descontaIrrf) && !s.principalNaoRetem.irrf : s.noLugarDoPrincipal.irrf;
    const bool naoTreze = !p.decimo();
    const bool rescisao = DecimoDaRescisao(s, p);
    // A thirteenth paid in a month's or a complementary payroll (a
    // rescission's proportional one) is taxed apart, as the birthday's is.
    bool decimoProprio = false;
    for (const Lancamento& l : s.lancamentos) {
        if (!c.eDecimo(l.idevento) || !eh(l.tipo, "C")) continue;
        // An automatic 200 holds what the run gives it: a thirteenth only
        // where the run calculates it.
        if (eh(l.idevento, "200") && l.automaticaS())
            decimoProprio = decimoProprio || rescisao;
        else if (!l.valor.isZero() || l.automaticaS())
            decimoProprio = true;
    }

    auto poe = [&](const QString& codigo, std::optional<int> prazo = 999, std::optional<int> prazoT = 999,
                   const QString& referencia = {}) {
        if (vistos.contains(codigo)) return;
        const auto it = c.eventos.constFind(codigo);
        if (it == c.eventos.constEnd() && c.eSistema(codigo)) {
            if (ausentes && !ausentes->contains(codigo)) ausentes->append(codigo);
            return;
        }
        vistos.insert(codigo);
        Entrada e;
        e.idevento = codigo;
        e.referencia = referencia;
        e.prazo = prazo;
        e.prazoT = prazoT;
        e.prioridade = 0;   // an event without a priority takes its place at the top
        if (it != c.eventos.constEnd()) {
            e.tipo = it->tipo;
            e.prioridade = it->prioridade.value_or(0);
        }
        lista.push_back(e);
    };
    auto Q = [](const char* codigo) { return QString::fromLatin1(codigo); };

    for (const Lancamento& l : s.lancamentos)
        if (l.automaticaS() && !c.eSistema(l.idevento)) poe(l.idevento, l.prazo, l.prazoT);

    const QString vinculo = s.servidor.idvinculo.trimmed();
    if (sim(m.lancaSalario) && naoTreze)
        poe(vinculo == QLatin1String("3") ? Q("100") : vinculo == QLatin1String("6") ? Q("102") : Q("101"));
    if (sim(m.lancaFuncao) && naoTreze) poe(vinculo == QLatin1String("6") ? Q("102") : Q("103"));
    if (sim(s.servidor.decimo) && p.decimo()) {
        poe(Q("200"), 1, 1);
        if (retemInss) poe(Q("998"));
        if (sim(m.descontaRpps)) poe(Q("997"));
        if (retemIrrf) poe(Q("999"));
    }
    const bool aniversario = sim(m.decimoAniv) && naoTreze && s.servidor.nascimento.isValid() &&
                             ReferenciaDias(s.servidor.nascimento.month()) == p.competencia.mes();
    if (aniversario || rescisao) poe(Q("200"), 1, 1);
    if (naoTreze && (aniversario || decimoProprio || s.decimoNosOutrosVinculos)) {
        // The own regime's contribution is each bond's own.
        if (sim(m.descontaRpps) && (aniversario || decimoProprio)) poe(Q("994"));
        if (retemInss) poe(Q("995"));
        if (retemIrrf) poe(Q("996"));
    }
    // A complementary payroll withholds its month's contributions and tax on
    // what it pays; the family allowance is the monthly payroll's, paid once.
    const bool mensal = p.competencia.mes() < QLatin1String("13");
    if (sim(m.descontaInss) && naoTreze) {
        if (mensal) poe(Q("898"));
        if (retemInss) poe(Q("998"));
    }
    if (sim(m.descontaRpps) && naoTreze) {
        if (mensal) poe(Q("897"));
        poe(Q("997"));
    }
    if (naoTreze && retemIrrf) poe(Q("999"));
    if (naoTreze) {
        if (sim(m.lancaAnuenio)) poe(Q("191"));
        if (sim(m.lancaTrienio)) poe(Q("192"));
        if (sim(m.lancaQuinquenio)) poe(Q("193"));
        if (sim(m.lancaDecenio)) poe(Q("194"));
        // The reference shows the days deducted: never more than the period has.
        if (m.faltas > kZero) poe(Q("991"), 1, 1, ReferenciaFaltas(std::min(m.faltas, inteiro(p.dias))));
    }
    return lista;
}

bool DecimoDaRescisao(const Instantaneo& s, const Periodo& p) {
    if (p.decimo() || !p.dataLancamento.isValid()) return false;
    const QDate& demissao = s.servidor.demissao;
    if (!demissao.isValid() || demissao.year() != p.dataLancamento.year() ||
        demissao.month() != p.dataLancamento.month())
        return false;
    return std::any_of(s.lancamentos.begin(), s.lancamentos.end(),
                       [](const Lancamento& l) { return eh(l.idevento, "200") && l.automaticaS(); });
}

Retentores QuemRetem(const std::vector<VinculoDaPessoa>& vinculos) {
    Retentores r;
    const auto principal =
        std::find_if(vinculos.begin(), vinculos.end(), [](const VinculoDaPessoa& v) { return v.principal; });
    const bool temPrincipal = principal != vinculos.end();
    const bool calculado = temPrincipal && principal->calculado;
    if (calculado && principal->inss) r.inss = principal->id;
    const bool isento = temPrincipal && principal->temPeriodo && !principal->irrf;
    if (calculado && !isento) r.irrf = principal->id;
    for (const VinculoDaPessoa& v : vinculos) {
        if (v.principal || !v.calculado) continue;
        if (r.inss.isEmpty() && v.inss) r.inss = v.id;
        if (r.irrf.isEmpty() && !isento) r.irrf = v.id;
    }
    return r;
}

// ---------------------------------------------------------------- taxes no pay covers

const QStringList& EventosQueRepassam() {
    static const QStringList e{QStringLiteral("999"), QStringLiteral("996"), QStringLiteral("998"),
                               QStringLiteral("995")};
    return e;
}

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
                if (!vinculos[o].inss && (e == QLatin1String("998") || e == QLatin1String("995"))) continue;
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
    auto devolucao = [&p](const Lancamento& l) { return eh(l.idevento, "205") && (l.automaticaS() || p.decimo()); };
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

DestinoDoNaoCobrado DestinoNaoCobrado(Lancamento& l, const Servidor& s, const Periodo& p, const Cadastro& c) {
    const bool adiada = AdiadaAoSeguinte(l, s, p);
    const DestinoDoNaoCobrado d = c.ePensao(l.idevento) && !(l.valor.isZero() && adiada) ? DestinoDoNaoCobrado::Pensao
                                  : adiada                                               ? DestinoDoNaoCobrado::Seguinte
                                                                                         : DestinoDoNaoCobrado::Funcionario;
    l.avisado = d != DestinoDoNaoCobrado::Seguinte;
    return d;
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

QString ItemNaoCobrado(const Lancamento& l) { return ItemNaoCobrado(l, l.naoCobrado); }

QString ItemNaoCobrado(const Lancamento& l, const Decimal& valor) {
    QString item = l.idevento;
    const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
    if (EmParcelas(prazo, prazoT)) item += QStringLiteral(" %1/%2").arg(prazo).arg(prazoT);
    return item + QLatin1Char(' ') + numfmt::formatMask(valor, u"###,###,###,##0.00");
}

// ---------------------------------------------------------------- event rules

Regra RegraDoEvento(const QString& idevento, const Decimal& valor, int anos, int diasTrabalhados,
                    const Servidor& servidor, const std::vector<Afastamento>& sustados, const Mensal& m,
                    const Periodo& p) {
    Regra r{valor, std::nullopt};
    const int codigo = idevento.toInt();
    switch (codigo) {
    case 100: case 101: case 102: case 103:
        r.referencia = ReferenciaDias(diasTrabalhados);
        break;
    case 191:
        r.valor = anos < 1 ? kZero : Centavos(div(valor * inteiro(anos), kCem));
        r.referencia = ReferenciaContagem(anos);
        break;
    case 192: case 193: case 194: {
        const int passo = codigo == 192 ? 3 : codigo == 193 ? 5 : 10;
        const int n = anos / passo;
        r.valor = n == 0 ? kZero : Centavos(div(valor * inteiro(n * passo), kCem));
        r.referencia = ReferenciaContagem(n);
        break;
    }
    case 991: {
        // Never more days than the period has, whatever the row holds.
        const Decimal faltas = std::min(m.faltas, inteiro(p.dias));
        r.valor = faltas > kZero && p.dias > 0 ? Centavos(div(valor * faltas, inteiro(p.dias))) : kZero;
        break;
    }
    case 200: case 201:
        return ProporcaoDecimo(valor, MesesDoDecimo(servidor.admissao, servidor.demissao, p.dataLancamento, sustados));
    default:
        break;
    }
    return r;
}

Regra ProporcaoDecimo(const Decimal& valor, int meses) {
    if (meses >= 12) return {valor, ReferenciaDecimoInteiro()};
    const Decimal v = valor > kZero && meses > 0 ? Centavos(div(valor * inteiro(meses), kDoze)) : kZero;
    return {v, ReferenciaDecimo(meses)};
}

int MesesDoDecimo(const QDate& admissao, const QDate& demissao, const QDate& data,
                  const std::vector<Afastamento>& sustados) {
    if (!data.isValid()) return 0;
    const int ano = data.year();
    QDate inicio(ano, 1, 1), fim(ano, 12, 31);
    if (admissao.isValid() && admissao > inicio) inicio = admissao;
    // Only a dismissal in the thirteenth's own month cuts the year short: one
    // before it leaves no month worked (nothing is calculated), one after it
    // is not known yet when the thirteenth is paid.
    if (demissao.isValid() && demissao.year() == ano && demissao.month() == data.month()) fim = demissao;
    auto afastado = [&sustados](const QDate& d) {
        return std::any_of(sustados.begin(), sustados.end(), [&d](const Afastamento& a) {
            return a.inicio.isValid() && a.inicio <= d && (!a.retorno.isValid() || d < a.retorno);
        });
    };
    int meses = 0;
    for (int m = 1; m <= 12; ++m) {
        const QDate primeiro(ano, m, 1);
        const QDate de = std::max(primeiro, inicio);
        const QDate ate = std::min(QDate(ano, m, primeiro.daysInMonth()), fim);
        int servidos = 0;
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (!afastado(d)) ++servidos;
        if (servidos >= 15) ++meses;
    }
    return meses;
}

QString SituacaoSemDiasTrabalhados(const QDate& admissao, const QDate& demissao,
                                   const std::vector<Afastamento>& sustados, const Periodo& p) {
    if (!admissao.isValid()) return {};
    // A thirteenth pays the months of the year served: a leave over its own
    // month is no month of it left unworked, as a dismissal before it or an
    // admission after it are.
    const Situacao s = DiasDoMes(admissao, demissao, sustados, p.dataLancamento, p);
    return s.diasTrabalhados == 0 && !s.situacao.isEmpty() && s.situacao != QLatin1String("ATIVO") ? s.situacao
                                                                                                     : QString();
}

// ---------------------------------------------------------------- calculation

namespace {

struct Linha {
    Lancamento l;
    bool nova = false;
    bool alterada = false;
    bool fora = false;   // an automatic 200 this payroll does not calculate: it stays at 0
    bool deixada = false;   // a deduction left out before the calculation: Passo::deixados_
    bool cortada = false;   // ... or by what the net bears: Passo::cabeNoLiquido
    // What an earlier calculation of this payroll left out of the row and
    // named for the clerk to charge elsewhere, as read.
    Decimal deixadoAntes = kZero;
};

// One employee's pass: the working values that persist from row to row.
class Passo {
public:
    Passo(const Instantaneo& s, const Periodo& p, const Cadastro& c, Fontes& f, const Modo& modo, Alteracoes& r,
          const std::map<QString, Decimal>& deixados)
        : s_(s), p_(p), c_(c), f_(f), modo_(modo), r_(r), m_(r.mensal), deixados_(deixados) {}

    void executa();

private:
    struct Tempo {
        int anos = 0, diasAniversario = 0, trabalhados = 0;
        Dependentes dep;
    };
    Tempo tempo(const QDate& data);
    Decimal valorParaDecimo(const Lancamento& o, const std::vector<const Lancamento*>& doMes = {});
    QString grupoDosVinculos() const;
    // The thirteenth's base over the year's rows (newest month first): one
    // salary, whole, the function's commission once, and every other base
    // event spread over twelve months, less the deducting events; then 200's
    // row from it for `meses` months.
    void decimoDoAno(Linha& l, const std::vector<Lancamento>& ano, int meses);
    void decimo200(Linha& l);
    // The rescission's thirteenth due, written into `l` (false: no base of
    // the thirteenth to reckon it from).
    bool devidoDaRescisao(Linha& l);
    // The rows of the month a rescission's thirteenth stands on, those of
    // its base calculated: the month as it pays him, or where it gives him
    // no pay or holds no row of his yet, the month worked whole. nullopt
    // where a complementary payroll's SEFIP month pays him: its rows as
    // saved serve.
    std::optional<std::vector<Lancamento>> mesInteiroDaRescisao();
    // This pass's rows with those the thirteenth's base reads calculated,
    // and what they read in turn.
    std::vector<Lancamento> baseDoDecimo();
    void decimoRescisao(Linha& l);
    // What the year paid of the thirteenth above what the rescission's is, taken back by 205.
    void tomaDeVolta();
    // Dismissed in the month without a 200 here: what no payroll pays him.
    void decimoDaRescisaoAusente();
    Decimal pagoNoAno();
    // A rescission's thirteenth is taxed over the year: this bond's, and for
    // the person's INSS and income tax the one another of his bonds holds.
    bool decimoDoAno(int codigo) const {
        return rescisao_ || (codigo != 994 && codigo != 997 && s_.rescisaoNosOutrosVinculos);
    }
    // The thirteenth's payroll: a bond dismissed in its month.
    bool demitidoNoDecimo() const {
        const QDate& d = s_.servidor.demissao;
        return p_.decimo() && d.isValid() && p_.dataLancamento.isValid() && d.year() == p_.dataLancamento.year() &&
               d.month() == p_.dataLancamento.month();
    }
    void tiraDaRescisao(Linha& l);
    void decimo205(Linha& l);
    void calculaLinha(Linha& l);
    // `mes`: the rows its bases sum, where not the pass's own (or, above
    // the monthly payroll, its SEFIP month's).
    void calculaPelasBases(Linha& l, const std::vector<Lancamento>* mes = nullptr);
    void contribuicao(Lancamento& l, const Decimal& valor, const Decimal& outros, bool doMes = false);
    Fontes::NoMes noMesSefip(const QString& idevento);
    Decimal percentual(const QString& idevento, const QDate& data);
    Decimal baseFixa(const QString& idevento, const QDate& data);
    void limitaAoLiquido(Lancamento& l);
    // The thirteenth's payroll: what its 205 takes back of the year's thirteenth.
    Decimal deVoltaNoDecimo() const;
    // The own regime's contribution on the year's thirteenth the income-tax
    // row `ir` takes off (its links): this payroll's row and what the
    // person's other payrolls of the year withheld.
    Decimal rppsDoDecimoNoAno(const QString& ir);
    void anotaAdiantado(const QString& idevento);
    // A deduction the net cannot bear after the taxes is not charged here.
    void cabeNoLiquido();
    void montaLinhas(const std::vector<Entrada>& lista, bool naoTrabalhado, bool soRescisao);
    void nomeiaUmaVez();
    Linha novaLinha(const Entrada& e) const;
    // Whether some setting of his switches has the run calculate the event
    // for him in this payroll.
    bool calculavel(const QString& idevento);
    std::optional<QSet<QString>> calculaveis_;
    void totais();

    const Instantaneo& s_;
    const Periodo& p_;
    const Cadastro& c_;
    Fontes& f_;
    const Modo& modo_;
    Alteracoes& r_;
    Mensal& m_;
    // Deductions left out from the start, typed or as soon as calculated:
    // each took down the base of a contribution or tax, and the net could
    // not bear it (CalculaServidor). By event, what of it is charged at
    // most: 0, or the part of what a court orders the net bore.
    const std::map<QString, Decimal>& deixados_;
    void deixaDeInicio(Linha& x);
    std::vector<Linha> linhas_;
    int diasMaternidade_ = 0;
    bool rescisao_ = false;   // 200 is the rescission's thirteenth (DecimoDaRescisao), in a month worked
    std::optional<Decimal> pagoNoAno_;
    // The year's thirteenth paid above the rescission's, for 205 to take back:
    // the taxes of the thirteenth are on what is due.
    Decimal excesso_ = kZero;
    // The thirteenth's payroll taxes the person's thirteenth over the year,
    // a bond of his having been paid a rescission's (Fontes::decimoDaPessoaNoAno).
    bool anoDaPessoa_ = false;
    // Where the thirteenth's taxes are reckoned over the year (a rescission's,
    // or the person's in the thirteenth's payroll): the year's thirteenth the
    // INSS row took them on, and the INSS due on it, for the income tax to
    // take it off once.
    struct DecimoNoAno {
        Decimal base, inss;
    };
    std::optional<DecimoNoAno> decimoNoAno_;
};

Passo::Tempo Passo::tempo(const QDate& data) {
    Tempo t;
    const Servidor& sv = s_.servidor;
    if (sv.admissao.isValid()) {
        t.anos = AnosDeServico(sv.admissao, data);
        t.diasAniversario = DiasDoAniversario(sv.admissao, data);
        // A thirteenth is paid for the year served: a leave over its month
        // leaves it "ATIVO", for the payslips and bank files to pay.
        const Situacao sit = DiasDoMes(sv.admissao, sv.demissao, s_.sustados, data, p_);
        t.trabalhados = sit.diasTrabalhados;
        if (!sit.situacao.isEmpty()) {
            m_.situacao = sit.situacao;
            r_.situacaoAlterada = true;
        }
        diasMaternidade_ = DiasAfastado(s_.maternidades, data, p_.dias, p_.mesComercial);
    } else {
        diasMaternidade_ = 0;
    }
    t.dep = ContaDependentes(s_.dependentes, data);
    if (s_.noLugarDoPrincipal.irrf) t.dep.irrf = ContaDependentes(s_.dependentesDoPrincipal, data).irrf;
    return t;
}

// What a row counts in a thirteenth's base: a salary or commission of a month
// cut short (admitted, dismissed or away part of it) counts as the whole
// month's, since the thirteenth is a twelfth of the month's pay, not of what
// the days worked earned. The row's own bases, years and percentage stand.
// A row typed by hand counts as typed: its reference and percentage are the
// clerk's, not the calculation's, and say nothing of the month's whole pay.
Decimal Passo::valorParaDecimo(const Lancamento& o, const std::vector<const Lancamento*>& doMes) {
    const int codigo = o.idevento.toInt();
    // A length-of-service bonus of a month cut short is taken on its
    // salaries made whole.
    if (codigo >= 191 && codigo <= 194 && o.data.isValid() && o.automaticaS()) {
        Decimal cortada = kZero, inteira = kZero;
        for (const Lancamento* x : doMes) {
            if (!c_.eBase(o.idevento, x->idevento)) continue;
            cortada += x->valor;
            inteira += valorParaDecimo(*x, {});
        }
        if (inteira == cortada) return o.valor;
        const Decimal saldo = Centavos(o.base + inteira - cortada) + o.baseFixa - o.desconto;
        if (!(saldo > kZero)) return o.valor;
        return RegraDoEvento(o.idevento, Centavos(div(saldo * o.percentual, kCem)), o.anos, 0, s_.servidor, s_.sustados,
                             m_, p_)
            .valor;
    }
    if (codigo < 100 || codigo > 103 || !o.data.isValid() || !o.automaticaS()) return o.valor;
    bool ok = false;
    const int dias = o.referencia.trimmed().toInt(&ok);
    const int diasDoMes = p_.mesComercial ? 30 : o.data.daysInMonth();
    if (!ok || dias >= diasDoMes || dias <= 0) return o.valor;
    Decimal especial = kZero;
    if (codigo <= 101) {
        if (!m_.idpccs.isEmpty()) especial = SalarioDaClasse(f_.referencias(m_.idpccs, o.data), o.anos, o.dias);
    } else if (!m_.idfuncao.isEmpty()) {
        especial = f_.comissao(m_.idfuncao, o.data).value_or(kZero);
    }
    const Decimal saldo = Centavos(especial) + o.base + o.baseFixa - o.desconto;
    if (!(saldo > kZero) || !(especial > kZero)) return o.valor;
    return Centavos(div(saldo * o.percentual, kCem));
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

void Passo::decimo200(Linha& linha) {
    decimoDoAno(linha, f_.anoDecimo(s_.servidor.id),
                MesesDoDecimo(s_.servidor.admissao, s_.servidor.demissao, p_.dataLancamento, s_.sustados));
}

// A rescission's thirteenth is the thirteenth's payroll's, for the months
// served up to the dismissal, on the pay of the month it stands for: as that
// payroll rewrites its row from its month's rows, a salary or commission cut
// short by the dismissal counting whole. Where that month gives him no pay
// (no day of it worked) or holds no row of his yet (a complementary payroll
// run before it is generated), the pay it would give worked whole stands in
// its place, so that the figure is one by every path.
bool Passo::devidoDaRescisao(Linha& linha) {
    const std::optional<std::vector<Lancamento>> inteiro = mesInteiroDaRescisao();
    calculaPelasBases(linha, inteiro ? &*inteiro : nullptr);
    return linha.alterada;
}

std::optional<std::vector<Lancamento>> Passo::mesInteiroDaRescisao() {
    const Servidor& sv = s_.servidor;
    const bool semDias = !SituacaoSemDiasTrabalhados(sv.admissao, sv.demissao, s_.sustados, p_).isEmpty();
    Mensal mensal = m_;
    const std::vector<Lancamento>* lancamentos = &s_.lancamentos;
    Periodo mes = p_;
    std::optional<Fontes::MesDoServidor> sefip;
    if (p_.complementar()) {
        // It stands for its SEFIP month: that month's record and rows, or
        // while it holds none of his, those its generation would copy.
        sefip = f_.mesSefip(sv);
        if (!sefip) return std::vector<Lancamento>{};
        if (sefip->doMes && !semDias) return std::nullopt;
        const std::optional<Periodo> m =
            Periodo::De(regras::Competencia(p_.competencia.mesSefip(), p_.competencia.anoSefip()), p_.anoInformacao,
                        p_.mesComercial, p_.codigoCliente);
        if (!m) return std::vector<Lancamento>{};
        mes = *m;
        mensal = sefip->mensal;
        lancamentos = &sefip->lancamentos;
    } else if (!semDias) {
        // The month as it pays him, its rows calculated before 200 reads
        // them, whatever their place in the calculation's order: an earning
        // of 200's base calculated after it would count nothing.
        Alteracoes r;
        r.mensal = s_.mensal;
        const std::map<QString, Decimal> nenhum;
        return Passo(s_, p_, c_, f_, modo_, r, nenhum).baseDoDecimo();
    }
    // Worked whole: no dismissal, no leave, no absence.
    Instantaneo x;
    x.servidor = sv;
    x.servidor.demissao = QDate();
    x.mensal = mensal;
    x.mensal.faltas = kZero;
    x.dependentes = s_.dependentes;
    x.lancamentos = *lancamentos;
    Alteracoes r;
    r.mensal = x.mensal;
    const std::map<QString, Decimal> nenhum;
    return Passo(x, mes, c_, f_, modo_, r, nenhum).baseDoDecimo();
}

std::vector<Lancamento> Passo::baseDoDecimo() {
    montaLinhas(ListaAutomatica(s_, p_, c_), false, false);
    const QString decimo = QStringLiteral("200");
    QSet<QString> le;
    for (const Linha& x : linhas_)
        if (c_.eBase(decimo, x.l.idevento) || c_.eDesconto(decimo, x.l.idevento)) le.insert(x.l.idevento);
    for (bool mais = true; mais;) {
        mais = false;
        for (const Linha& x : linhas_)
            for (const Linha& y : linhas_)
                if (le.contains(x.l.idevento) && !le.contains(y.l.idevento) &&
                    (c_.eBase(x.l.idevento, y.l.idevento) || c_.eDesconto(x.l.idevento, y.l.idevento))) {
                    le.insert(y.l.idevento);
                    mais = true;
                }
    }
    std::vector<Lancamento> r;
    for (Linha& x : linhas_) {
        if (x.l.automaticaS() && !x.fora && le.contains(x.l.idevento) && x.l.idevento != decimo) calculaPelasBases(x);
        r.push_back(x.l);
    }
    return r;
}

Decimal Passo::pagoNoAno() {
    if (!pagoNoAno_) pagoNoAno_ = f_.decimoPagoNoAno(s_.servidor);
    return *pagoNoAno_;
}

// Less what a thirteenth of the year already paid him, so that it is paid
// once; what the year paid above it (a birth month's thirteenth, whole, for a
// year cut short) is taken back (tomaDeVolta).
void Passo::decimoRescisao(Linha& linha) {
    const bool reckoned = devidoDaRescisao(linha);
    const Decimal pago = pagoNoAno();
    if (!(pago > kZero)) return;
    const Decimal devido = linha.l.valor;
    if (reckoned && pago > devido) excesso_ = pago - devido;
    linha.l.valor = devido > pago ? devido - pago : kZero;
    linha.alterada = true;
}

// 205 takes back the thirteenth the year paid above the rescission's, as the
// thirteenth's payroll takes back an advance: a row of its own, calculated by
// the run, unless the clerk typed one, which is his and counts. What it does
// not take (no 205 in the registry, a row typed short) is named.
void Passo::tomaDeVolta() {
    if (!rescisao_) return;
    const QString codigo = QStringLiteral("205");
    auto linha = std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha& x) { return x.l.idevento == codigo; });
    if (linha != linhas_.end() && !linha->l.automaticaS()) {
        const Decimal tomado = eh(linha->l.tipo, "C") ? kZero : linha->l.valor;
        if (excesso_ > tomado) r_.decimoAMaior = excesso_ - tomado;
        return;
    }
    if (linha == linhas_.end()) {
        if (!(excesso_ > kZero)) return;
        const auto ev = c_.eventos.constFind(codigo);
        if (ev == c_.eventos.constEnd()) {
            r_.decimoAMaior = excesso_;
            return;
        }
        Entrada e;
        e.idevento = codigo;
        e.tipo = ev->tipo.isEmpty() ? QStringLiteral("D") : ev->tipo;
        e.prazo = e.prazoT = 1;
        e.prioridade = ev->prioridade.value_or(0);
        linhas_.push_back(novaLinha(e));
        std::stable_sort(linhas_.begin(), linhas_.end(),
                         [](const Linha& a, const Linha& b) { return AntesNaOrdem(a.l, b.l); });
        linha = std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha& x) { return x.l.idevento == codigo; });
    }
    Lancamento& l = linha->l;
    if (l.valor == excesso_ && l.base == excesso_) return;
    escreveRastro(l, kZero, excesso_, kZero, kZero, Decimal::fromCents(10000), 0, 0, Dependentes{});
    l.valor = excesso_;
    l.referencia.clear();
    linha->alterada = true;
}

// Dismissed in the month this payroll stands for, with a thirteenth of his
// own (the thirteenth's payroll's or the birth month's), and no 200 here: a
// rescission's thirteenth that no payroll of the month posts is named; one a
// closed payroll of the month paid short, the difference it would pay now.
// December's is the thirteenth's payroll's own to pay.
void Passo::decimoDaRescisaoAusente() {
    const QDate& demissao = s_.servidor.demissao;
    if (p_.decimo() || !p_.dataLancamento.isValid() || !demissao.isValid()) return;
    if (demissao.year() != p_.dataLancamento.year() || demissao.month() != p_.dataLancamento.month()) return;
    if (demissao.month() == 12) return;
    if (!sim(s_.servidor.decimo) && !sim(m_.decimoAniv)) return;
    if (std::any_of(linhas_.begin(), linhas_.end(), [](const Linha& x) { return eh(x.l.idevento, "200"); })) return;
    const Decimal fechado = f_.decimoDaRescisaoFechado(s_.servidor);
    if (!(fechado > kZero)) {
        if (!f_.decimoLancadoNoMes(s_.servidor)) r_.decimoNaoLancado = true;
        return;
    }
    // What a 200 posted here would pay: reckoned aside, leaving the
    // employee's figures as they are.
    const Mensal antes = m_;
    const bool situacaoAlterada = r_.situacaoAlterada;
    const int maternidade = diasMaternidade_;
    Linha aqui = novaLinha({QStringLiteral("200"), QStringLiteral("C"), {}, 1, 1, std::nullopt});
    const bool reckoned = devidoDaRescisao(aqui);
    m_ = antes;
    r_.situacaoAlterada = situacaoAlterada;
    diasMaternidade_ = maternidade;
    const Decimal pago = pagoNoAno();
    if (!reckoned) return;
    if (aqui.l.valor > pago) r_.decimoAMenor = aqui.l.valor - pago;
    else if (pago > aqui.l.valor) r_.decimoPagoAMaior = pago - aqui.l.valor;
}

// The thirteenth's payroll pays a bond dismissed in its month what the
// rescission's thirteenth did not; and one whose rescission's thirteenth an
// earlier month paid, the dismissal since removed or moved here, what that
// did not.
void Passo::tiraDaRescisao(Linha& linha) {
    const Decimal pago = f_.rescisaoNoDecimo(s_.servidor, {}, QStringLiteral("200")).retido;
    if (!(pago > kZero)) return;
    r_.decimoDaRescisao = pago;
    linha.l.valor = linha.l.valor > pago ? linha.l.valor - pago : kZero;
    linha.alterada = true;
}

void Passo::decimoDoAno(Linha& linha, const std::vector<Lancamento>& ano, int meses) {
    Lancamento& l = linha.l;
    const Tempo t = tempo(l.data);
    Decimal base = Decimal(0, kEscala), desconto = kZero, outros = kZero;
    bool salarioTomado = false;
    // The function's commission counts once, whole, as the special base: not
    // a twelfth of its months besides.
    const Decimal especial = m_.idfuncao.isEmpty() ? kZero : f_.comissao(m_.idfuncao, l.data).value_or(kZero);
    for (const Lancamento& a : ano) {
        if (especial > kZero && (eh(a.idevento, "102") || eh(a.idevento, "103"))) continue;
        if (c_.eBase(QStringLiteral("200"), a.idevento)) {
            if (eh(a.idevento, "100") || eh(a.idevento, "101")) {
                // One salary counts: the newest month's, whole.
                if (a.valor > kZero && !salarioTomado) {
                    base += valorParaDecimo(a);
                    salarioTomado = true;
                }
            } else {
                outros += a.valor;
            }
        }
        if (c_.eDesconto(QStringLiteral("200"), a.idevento)) desconto += a.valor;
    }
    base += div(outros, kDoze);
    const Decimal fixa = baseFixa(l.idevento, l.data);
    const Decimal pct = percentual(l.idevento, l.data);
    if (!(especial + base + fixa + desconto > kZero)) return;
    escreveRastro(l, especial, base, fixa, desconto, pct, t.anos, t.diasAniversario, t.dep);
    linha.alterada = true;
    if (!(l.saldo > kZero)) {
        l.valor = kZero;
        return;
    }
    const Regra r = ProporcaoDecimo(Centavos(div(l.saldo * pct, kCem)), meses);
    l.valor = r.valor;
    l.referencia = *r.referencia;
}

void Passo::decimo205(Linha& linha) {
    Lancamento& l = linha.l;
    Decimal base = kZero, desconto = kZero;
    // The thirteenth a rescission of the year paid comes off 200 itself
    // (tiraDaRescisao): 205 leaves it out, or it comes off twice. That is
    // this payroll's month's, and one the run calculated in another month
    // (not the birth month's), its dismissal since removed or moved here.
    const QSet<QString> daRescisao =
        f_.rescisaoNoDecimo(s_.servidor, {}, QStringLiteral("200")).retido > kZero ? f_.folhasDaRescisao() : QSet<QString>{};
    const QSet<QString> doAno = f_.decimosDaRescisaoNoAno(s_.servidor);
    for (const Lancamento& a : f_.anoDecimo(s_.servidor.id)) {
        if (eh(a.idevento, "200") && (daRescisao.contains(a.mes + a.ano) || doAno.contains(a.mes + a.ano))) continue;
        if (c_.eBase(QStringLiteral("205"), a.idevento)) base += a.valor;
        if (c_.eDesconto(QStringLiteral("205"), a.idevento)) desconto += a.valor;
        // What a payroll of the year took back already (a rescission's).
        if (eh(a.idevento, "205") && eh(a.tipo, "D") && c_.eBase(QStringLiteral("205"), QStringLiteral("200")))
            base -= a.valor;
    }
    const Decimal pct = percentual(l.idevento, l.data);
    if (!(base + desconto > kZero)) {
        // Nothing of the year to take back: the amount an earlier run gave
        // the row (an advance since deleted) goes; one the clerk typed, with
        // nothing of the year under it, stays as typed.
        if (!l.valor.isZero() && !(l.saldo.isZero() && l.base.isZero())) {
            l.valor = kZero;
            linha.alterada = true;
        }
        return;
    }
    escreveRastro(l, kZero, base, kZero, desconto, pct, 0, 0, Dependentes{});
    linha.alterada = true;
    l.valor = l.saldo > kZero ? Centavos(div(l.saldo * pct, kCem)) : kZero;
}

void Passo::calculaLinha(Linha& linha) {
    if (rescisao_ && eh(linha.l.idevento, "200"))
        decimoRescisao(linha);
    else if (rescisao_ && eh(linha.l.idevento, "205"))
        return;   // what 200 leaves to take back: tomaDeVolta
    else
        calculaPelasBases(linha);
}

void Passo::calculaPelasBases(Linha& linha, const std::vector<Lancamento>* mes) {
    Lancamento& l = linha.l;
    const Tempo t = tempo(l.data);

    Decimal base = kZero, desconto = kZero;
    const bool doMesSefip = p_.acimaDoMensal() && !eh(l.tipo, "D");
    const bool decimo = eh(l.idevento, "200");
    const int codigo = l.idevento.toInt();
    // Outside the thirteenth's own payroll the month's contributions and tax
    // leave the thirteenth to its own rows (994, 995, 996).
    const bool semDecimo = !p_.decimo() && (codigo == 997 || codigo == 998 || codigo == 999);
    std::vector<const Lancamento*> doMes;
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

// A month's payrolls share its taxes (Fontes::retidoNoMesSefip): this one's
// contribution or tax is the one on the base of the payrolls before it and
// its own, less what they withheld. The thirteenth's payroll is taxed on its
// own.
Fontes::NoMes Passo::noMesSefip(const QString& idevento) {
    // The own regime's contribution is each bond's own; the INSS and the
    // income tax are the person's, on the row that gathers his bonds.
    const bool proprio = idevento == QLatin1String("997") || idevento == QLatin1String("994");
    const QString grupo = proprio ? QString() : grupoDosVinculos();
    if (p_.decimo()) {
        // A thirteenth a rescission of December paid is taxed with what this
        // payroll pays: the tables on the whole thirteenth, less what the
        // rescission withheld on it.
        const QString daRescisao = idevento == QLatin1String("998")   ? QStringLiteral("995")
                                   : idevento == QLatin1String("997") ? QStringLiteral("994")
                                   : idevento == QLatin1String("999") ? QStringLiteral("996")
                                                                      : QString();
        if (daRescisao.isEmpty()) return {};
        // A bond of the person paid a rescission's thirteenth earlier in the
        // year: his thirteenth is taxed over his bonds and the year.
        if (!proprio && !demitidoNoDecimo())
            if (const std::optional<Fontes::NoMes> ano = f_.decimoDaPessoaNoAno(s_.servidor, grupo, daRescisao)) {
                anoDaPessoa_ = true;
                return *ano;
            }
        Fontes::NoMes x = f_.rescisaoNoDecimo(s_.servidor, grupo, daRescisao);
        // Dismissed in its month, his year's thirteenth is the one it
        // reckons, and what an advance withheld is withheld on it.
        if (demitidoNoDecimo()) x.retido += f_.adiantamentosRetidos(s_.servidor, grupo, daRescisao);
        return x;
    }
    // A rescission's thirteenth is taxed with the thirteenth the year paid
    // before it: the tables on the year's, less what was withheld on it.
    const int codigo = idevento.toInt();
    if ((codigo == 994 || codigo == 995 || codigo == 996) && decimoDoAno(codigo))
        return f_.decimoRetidoNoAno(s_.servidor, grupo, idevento);
    return f_.retidoNoMesSefip(s_.servidor, grupo, idevento);
}

Decimal Passo::deVoltaNoDecimo() const {
    Decimal r = kZero;
    for (const Linha& x : linhas_)
        if (eh(x.l.idevento, "205") && eh(x.l.tipo, "D")) r += x.l.valor;
    return r;
}

Decimal Passo::rppsDoDecimoNoAno(const QString& ir) {
    const QString aqui = ir == QLatin1String("999") ? QStringLiteral("997") : QStringLiteral("994");
    if (!c_.eDesconto(ir, aqui)) return kZero;
    Decimal r = kZero;
    for (const Linha& x : linhas_)
        if (x.l.idevento == aqui) r += x.l.valor;
    const QString grupo = grupoDosVinculos();
    if (p_.decimo()) {
        if (const std::optional<Fontes::NoMes> ano = f_.decimoDaPessoaNoAno(s_.servidor, grupo, QStringLiteral("994")))
            r += ano->retido;
    } else {
        r += f_.decimoRetidoNoAno(s_.servidor, grupo, QStringLiteral("994")).retido;
    }
    return r;
}

// What is due less what was withheld, never below 0.
Decimal aReter(const Decimal& devido, const Decimal& retido) {
    return devido > retido ? devido - retido : kZero;
}

void Passo::contribuicao(Lancamento& l, const Decimal& valorSaldo, const Decimal& outros, bool doMes) {
    const int codigo = l.idevento.toInt();
    Decimal valor = valorSaldo;
    // With `doMes`, a row with no base of its own takes what the month still
    // owes on the base of its payrolls before it.
    std::optional<Fontes::NoMes> lido;
    auto noMes = [&]() -> const Fontes::NoMes& {
        if (!lido) lido = noMesSefip(l.idevento);
        return *lido;
    };
    auto tributa = [&] { return valor > kZero || (doMes && valor + noMes().base > kZero); };
    // A rescission's thirteenth is taxed over the year on what is due: what
    // 205 takes back of the year's comes off the year's base, and what the
    // year withheld above the tables on it is the employee's.
    // The person's (995, 996) as his bonds' rescission's thirteenth; the own
    // regime's (994) each bond's own.
    const bool doDecimoDoAno = (codigo == 994 || codigo == 995 || codigo == 996) && decimoDoAno(codigo);
    // ... and the thirteenth's payroll takes off the year's what its 205
    // takes back (read once noMes has said whether it reckons the year).
    std::optional<Decimal> tomado;
    auto tomadoDeVolta = [&]() -> Decimal {
        if (!tomado) {
            if (doDecimoDoAno)
                tomado = excesso_ + f_.decimoTomadoNoAno(s_.servidor, codigo == 994 ? QString() : grupoDosVinculos());
            else if (anoDaPessoa_ && codigo != 997)
                tomado = deVoltaNoDecimo();
            else
                tomado = kZero;
        }
        return *tomado;
    };
    const bool decimoDoDemitido = demitidoNoDecimo() && (codigo == 997 || codigo == 998 || codigo == 999);
    auto retidoAMaior = [&](const Decimal& devido, const Decimal& retido) {
        if ((doDecimoDoAno || decimoDoDemitido || (anoDaPessoa_ && codigo != 997)) && retido > devido)
            r_.retidoAMaior[l.idevento] = retido - devido;
    };
    if (codigo == 998 || codigo == 995) {
        // The row's base is the one the contribution is taken on: the
        // collection guide sums it, and the person's other bonds that
        // contribute to the INSS, which carry no INSS row of their own, are
        // in it. Nothing where the row gathers no other bond.
        valor += outros;
        l.saldo += outros;
        if (tributa()) {
            const TabelaFaixas inss = f_.tabela(TabelaLegal::INSS, l.data);
            l.valorPatronal = Centavos(div(inss.patronal * valor, kCem));
            // The ceiling holds for the month as a whole.
            const Fontes::NoMes& mes = noMes();
            const Decimal base = valor + mes.base - tomadoDeVolta();
            const ResultadoINSS r = CalculaINSS(inss, base);
            if (doDecimoDoAno || anoDaPessoa_) decimoNoAno_ = DecimoNoAno{base, r.valor};
            l.valor = aReter(r.valor, mes.retido);
            retidoAMaior(r.valor, mes.retido);
            l.referencia = ReferenciaPercentual(r.aliquota);
            m_.inssAliquota = r.aliquota;
            m_.inssAcima = r.excedente;
        } else {
            l.valor = kZero;
            l.referencia.clear();
            m_.inssAliquota = kZero;
            if (modo_.contribuicaoZeroLimpaExcedente) m_.inssAcima = Decimal(0, 6);
        }
    } else if (codigo == 997 || codigo == 994) {
        if (tributa()) {
            const TabelaFaixas rpps = f_.tabela(TabelaLegal::RPPS, l.data);
            l.valorPatronal = Centavos(div(rpps.patronal * valor, kCem));
            const Fontes::NoMes& mes = noMes();
            const ResultadoFaixa r = CalculaRPPS(rpps, valor + mes.base - tomadoDeVolta());
            if (r.acimaDoTeto) {
                l.valor = kZero;
                l.referencia.clear();
                if (codigo == 997) m_.rppsAliquota = kZero;
            } else {
                l.valor = aReter(r.valor, mes.retido);
                retidoAMaior(r.valor, mes.retido);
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
    } else {   // 999, 996
        // As the INSS row: the base stored is the one the tax was taken on.
        valor += outros;
        l.saldo += outros;
        if (tributa()) {
            const Fontes::NoMes& mes = noMes();
            // A contribution the pay could not bear here is still owed, and
            // the tax nets it as it nets the one withheld. The base stored is
            // what the rows took off, for the month's later payrolls, which
            // withhold that contribution, to net it there.
            Decimal devidas = kZero;
            for (const QString& e : codigo == 999 ? QStringList{QStringLiteral("997"), QStringLiteral("998")}
                                                   : QStringList{QStringLiteral("994"), QStringLiteral("995")})
                if (c_.eDesconto(l.idevento, e) && r_.naoRetido.count(e)) devidas += r_.naoRetido.at(e);
            // ... and a contribution the year withheld above what is due on
            // it is not, nor is the thirteenth taken back.
            Decimal aMaior = kZero;
            if (doDecimoDoAno || decimoDoDemitido)
                for (const QString& e : {QStringLiteral("994"), QStringLiteral("995"), QStringLiteral("997"),
                                         QStringLiteral("998")})
                    if (c_.eDesconto(l.idevento, e) && r_.retidoAMaior.count(e)) aMaior += r_.retidoAMaior.at(e);
            // The thirteenth's payroll reckons a dismissed bond's whole
            // thirteenth, but for what an advance withheld of its
            // contributions, which its own rows do not take off.
            Decimal adiantadas = kZero;
            if (decimoDoDemitido)
                for (const auto& [aqui, noAdiantamento] : {std::pair{QStringLiteral("997"), QStringLiteral("994")},
                                                           std::pair{QStringLiteral("998"), QStringLiteral("995")}})
                    if (c_.eDesconto(l.idevento, aqui))
                        adiantadas += f_.adiantamentosRetidos(s_.servidor,
                                                              aqui == QLatin1String("997") ? QString() : grupoDosVinculos(),
                                                              noAdiantamento);
            Decimal base = valor + mes.base - devidas - tomadoDeVolta() + aMaior - adiantadas;
            // Reckoned over the year, the tax is on the year's thirteenth the
            // INSS row took its contribution on, less that contribution as
            // due, whoever withheld it, and the own regime's withheld on it:
            // each contribution taken off once.
            const QString inssDaLinha = codigo == 999 ? QStringLiteral("998") : QStringLiteral("995");
            // Where the INSS row gathers all he earned, as this one does.
            if ((doDecimoDoAno || anoDaPessoa_) && decimoNoAno_ && c_.eDesconto(l.idevento, inssDaLinha) &&
                f_.pessoaSoNoInss(s_.servidor, grupoDosVinculos()))
                base = decimoNoAno_->base - decimoNoAno_->inss - rppsDoDecimoNoAno(l.idevento);
            const ResultadoIRRF r = CalculaIRRF(f_.tabela(TabelaLegal::IRRF, l.data), l.depIr, base);
            l.valor = aReter(r.valor, mes.retido);
            retidoAMaior(r.valor, mes.retido);
            l.referencia = ReferenciaPercentual(r.aliquota);
        } else {
            l.valor = kZero;
            l.referencia.clear();
        }
    }
    limitaAoLiquido(l);
}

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
void Passo::limitaAoLiquido(Lancamento& l) {
    if (!(l.valor > kZero)) return;
    auto repassa = [this](const Lancamento& x) {
        return s_.repasseEntreVinculos && x.automaticaS() && EventosQueRepassam().contains(x.idevento);
    };
    Decimal liquido = kZero;
    for (const Linha& x : linhas_) {
        if (&x.l == &l || repassa(x.l)) continue;
        // What the system's own rules take off the pay comes first: the
        // absences, the other taxes, the thirteenth's advance its payroll
        // takes off (205); any other deduction, typed or automatic, after.
        if (eh(x.l.tipo, "C"))
            liquido += x.l.valor;
        else if ((x.l.automaticaS() && c_.eSistema(x.l.idevento)) || (p_.decimo() && eh(x.l.idevento, "205")))
            liquido -= x.l.valor;
    }
    if (!(l.valor > liquido)) return;
    anotaAdiantado(l.idevento);
    // The person's, which his other bonds may take: the run's move names what none bears.
    if (repassa(l)) return;
    const Decimal fica = liquido > kZero ? liquido : kZero;
    const Decimal fora = l.valor - fica;
    r_.naoRetido[l.idevento] = r_.naoRetido.count(l.idevento) ? r_.naoRetido[l.idevento] + fora : fora;
    l.valor = fica;
}

// Read only where the net falls short: in the thirteenth's payroll, that is
// where the year's advance paid it all and 205 takes it back. A bond
// dismissed in the month has it off its figures already (noMesSefip).
// Each month of the advance reckoned its share on the month's whole
// advance: what it withheld, and what its pay could not bear, named there
// as owed by him. Neither is named again.
void Passo::anotaAdiantado(const QString& idevento) {
    if (!p_.decimo() || demitidoNoDecimo() || anoDaPessoa_) return;
    const QString noAdiantamento = idevento == QLatin1String("997")   ? QStringLiteral("994")
                                   : idevento == QLatin1String("998") ? QStringLiteral("995")
                                   : idevento == QLatin1String("999") ? QStringLiteral("996")
                                                                      : QString();
    if (noAdiantamento.isEmpty() || r_.adiantadoNoAno.count(idevento)) return;
    const QString grupo = idevento == QLatin1String("997") ? QString() : grupoDosVinculos();
    auto porMes = [&](const QString& evento) {
        std::map<QDate, Fontes::NoMes> r;
        for (const Fontes::AdiantadoNoMes& m : f_.adiantadosPorMes(s_.servidor, grupo, evento)) r[m.data] = m.noMes;
        return r;
    };
    auto contribuicaoDevida = [&](const QString& evento, const QDate& data, const Decimal& base) {
        if (evento == QLatin1String("994")) {
            const ResultadoFaixa r = CalculaRPPS(f_.tabela(TabelaLegal::RPPS, data), base);
            return r.acimaDoTeto ? kZero : r.valor;
        }
        return CalculaINSS(f_.tabela(TabelaLegal::INSS, data), base).valor;
    };
    Decimal v = kZero;
    if (noAdiantamento == QLatin1String("996")) {
        // The tax of a month nets the contribution it still owed, as the
        // month's payrolls took it.
        std::map<QDate, Decimal> devidas;
        for (const QString& e : {QStringLiteral("994"), QStringLiteral("995")}) {
            if (!c_.eDesconto(noAdiantamento, e)) continue;
            for (const auto& [data, m] : porMes(e)) {
                const Decimal devido = contribuicaoDevida(e, data, m.base);
                if (devido > m.retido) devidas[data] += devido - m.retido;
            }
        }
        const std::vector<Dependente>& dependentes =
            s_.noLugarDoPrincipal.irrf ? s_.dependentesDoPrincipal : s_.dependentes;
        for (const auto& [data, m] : porMes(noAdiantamento)) {
            const Decimal devido = CalculaIRRF(f_.tabela(TabelaLegal::IRRF, data),
                                               ContaDependentes(dependentes, data).irrf, m.base - devidas[data])
                                       .valor;
            v += devido > m.retido ? devido : m.retido;
        }
    } else {
        for (const auto& [data, m] : porMes(noAdiantamento)) {
            const Decimal devido = contribuicaoDevida(noAdiantamento, data, m.base);
            v += devido > m.retido ? devido : m.retido;
        }
    }
    if (v > kZero) r_.adiantadoNoAno[idevento] = v;
}

// No payslip nets below zero: after the taxes, what the net cannot bear is
// left out (NaoCobrados): of what a court orders, the part it cannot bear;
// of the other deductions, in the calculation's order, each one it cannot
// bear once those before it are charged. An instalment left out of a
// monthly payroll stays at its step, and the next month's generation
// carries it for that month to charge, as for a month not worked; anything
// else is the clerk's to settle. The thirteenth a rescission's 205 could
// not take back is named with the rest of it.
void Passo::cabeNoLiquido() {
    // The person's INSS and income tax may yet go on his other bonds
    // (RepartePorLiquido), but only what this bond's pay, less what comes
    // before them (its own regime's contribution, period 13's 205), cannot
    // bear: the rest stays here whatever his other bonds pay, and comes
    // before this bond's other deductions, as does what that move puts on
    // this bond of them. Reckoned here, a deduction that takes down their
    // base gives way before they are calculated again.
    auto repassa = [this](const Lancamento& x) {
        return s_.repasseEntreVinculos && x.automaticaS() && EventosQueRepassam().contains(x.idevento);
    };
    auto antesDosImpostos = [this](const Lancamento& x) {
        const int c = x.idevento.toInt();
        return c == 991 || c == 994 || c == 997 || (p_.decimo() && c == 205);
    };
    Decimal liquido = kZero, margem = kZero, daPessoa = kZero;
    std::vector<const Lancamento*> linhas;
    for (const Linha& x : linhas_) {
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
    liquido -= s_.reservaDoRepasse;
    for (const NaoCobrado& n : NaoCobrados(linhas, c_, p_, liquido)) {
        Linha& x = linhas_[n.linha];
        x.alterada = true;
        if (DeixaDeCobrar(x.l, n))
            r_.decimoAMaior += n.valor;
        else
            x.cortada = true;
    }
    for (Linha& x : linhas_) {
        bool levada = false;
        if (x.deixada || x.cortada) {
            switch (DestinoNaoCobrado(x.l, s_.servidor, p_, c_)) {
            case DestinoDoNaoCobrado::Pensao: r_.pensoes.push_back(x.l); break;
            case DestinoDoNaoCobrado::Seguinte:
                r_.adiados.push_back(x.l);
                levada = true;
                break;
            case DestinoDoNaoCobrado::Funcionario: r_.naoCobrados.push_back(x.l); break;
            }
        }
        // What an earlier calculation left out and named, that this one
        // charges or hands to the next month: the clerk may have charged it
        // elsewhere, as he was told.
        if (x.deixadoAntes > kZero) r_.nomeadosAntes[x.l.idevento] = x.deixadoAntes;
        NomeiaJaNomeado(x.deixadoAntes, x.l, levada, r_.agoraCobrados, r_.agoraLevados);
    }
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

    for (const Lancamento& l : s_.lancamentos) {
        // A 200 posted without an amount where this payroll calculates no
        // thirteenth is not dropped unseen: it stays, at 0,00, and is named,
        // so that a dismissal typed afterwards, or an amount, pays it.
        const bool listado = listados.contains(l.idevento);
        if (eh(l.idevento, "200") && l.automaticaS() && (naoTrabalhado || !listado)) {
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

// What the rescission's thirteenth leaves to the clerk is named once, by
// the month's first payroll that holds it (a payroll of December before the
// thirteenth's): a later one reckons the same year, and the same amounts.
void Passo::nomeiaUmaVez() {
    if ((rescisao_ || s_.rescisaoNosOutrosVinculos || demitidoNoDecimo()) &&
        (r_.decimoAMaior > kZero || !r_.retidoAMaior.empty()) &&
        f_.decimoDaRescisaoAntes(s_.servidor, grupoDosVinculos())) {
        r_.decimoAMaior = kZero;
        r_.retidoAMaior.clear();
    }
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

void Passo::executa() {
    m_.inssAliquota = m_.rppsAliquota = kZero;
    m_.inssAcima = m_.rppsAcima = Decimal(0, 6);

    const Servidor& sv = s_.servidor;
    // A complementary payroll pays what is posted to it, such as an item due
    // after the dismissal: the days of its month do not decide it.
    const bool complementar = p_.complementar();
    const QString semDias =
        complementar ? QString() : SituacaoSemDiasTrabalhados(sv.admissao, sv.demissao, s_.sustados, p_);
    // The dismissal month pays the rescission's thirteenth posted into it
    // though none of its days were worked (away up to the dismissal), as a
    // complementary payroll of the month would: it is calculated as a month
    // worked, and what it pays decides its situation, below.
    const bool soRescisao = !semDias.isEmpty() && DecimoDaRescisao(s_, p_);
    const bool naoTrabalhado = !semDias.isEmpty() && !soRescisao;
    if (complementar || soRescisao) {
        // Its situation follows what it pays, below.
    } else if (naoTrabalhado) {
        m_.situacao = semDias;
        r_.situacaoAlterada = true;
    } else if (sv.admissao.isValid() && m_.situacao != QLatin1String("ATIVO")) {
        // Days worked: a situation left by a dismissal or a leave since
        // removed, or by a dismissal moved past the period, no longer holds.
        const Situacao sit = DiasDoMes(sv.admissao, sv.demissao, s_.sustados, p_.dataLancamento, p_);
        m_.situacao = sit.situacao.isEmpty() ? QStringLiteral("ATIVO") : sit.situacao;
        r_.situacaoAlterada = true;
    }

    const std::vector<Entrada> lista = ListaAutomatica(s_, p_, c_, &r_.eventosAusentes);
    rescisao_ = !naoTrabalhado && DecimoDaRescisao(s_, p_);
    montaLinhas(lista, naoTrabalhado, soRescisao);

    if (naoTrabalhado) {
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
        const QDate proximoMes = p_.dataLancamento.isValid() ? p_.dataLancamento.addDays(1) : QDate();
        const bool nadaSegue = p_.decimo() || (sv.demissao.isValid() && proximoMes.isValid() && sv.demissao < proximoMes);
        for (const Linha& l : linhas_) {
            if (l.nova || (l.l.valor.isZero() && l.l.valorPatronal.isZero())) continue;
            if (l.l.prazo == 999 && l.l.prazoT == 999) continue;
            if (!nadaSegue && EmParcelas(l.l.prazo.value_or(0), l.l.prazoT.value_or(0)))
                r_.levados.push_back(l.l);
            else
                r_.naoPagos.push_back(l.l);
        }
        m_.bruto = m_.descontos = m_.liquido = kZero;
        m_.diasMaternidade = 0;
        m_.vlrMaternidade = kZero;
    } else {
        if (p_.decimo() && modo_.passeDoDecimo) {
            for (Linha& l : linhas_) {
                if (l.fora) continue;
                if (eh(l.l.idevento, "200"))
                    decimo200(l);
                else if (eh(l.l.idevento, "205"))
                    decimo205(l);
            }
        }
        // A month not worked pays the rescission's thirteenth and what was
        // typed into it, and nothing else of the run's: an earning it
        // calculates (a gratification on a fixed base) stays at 0,00, as in
        // any month not worked, and so does a deduction that stands on
        // nothing it pays (a fee on a fixed base). The contributions and the
        // tax are calculated, on what it pays.
        QSet<QString> doQuePaga;
        if (soRescisao) {
            doQuePaga.insert(QStringLiteral("200"));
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
        }
        for (Linha& l : linhas_) {
            if (!l.l.automaticaS() || l.fora) continue;
            if (soRescisao && !eh(l.l.idevento, "200")) {
                const int codigo = l.l.idevento.toInt();
                const bool imposto = codigo >= 994 && codigo <= 999;
                if (eh(l.l.tipo, "C") || (!imposto && !doQuePaga.contains(l.l.idevento))) continue;
            }
            calculaLinha(l);
            if (p_.decimo() && eh(l.l.idevento, "200")) tiraDaRescisao(l);
            // Left out before the rows after it are calculated, as a typed one is (montaLinhas).
            deixaDeInicio(l);
        }
        tomaDeVolta();
        cabeNoLiquido();
        totais();
        nomeiaUmaVez();
        // What pays and the bank files read go together: a complementary row
        // that pays someone, dismissed or not, is a row paid; one that pays
        // nothing takes the situation of its month, so that no output pays or
        // declares someone that month did not pay.
        if (complementar || soRescisao) {
            QString situacao = QStringLiteral("ATIVO");
            if (m_.bruto.isZero() && m_.descontos.isZero())
                situacao = soRescisao ? semDias : SituacaoSemDiasTrabalhados(sv.admissao, sv.demissao, s_.sustados, p_);
            if (!situacao.isEmpty() && m_.situacao != situacao) {
                m_.situacao = situacao;
                r_.situacaoAlterada = true;
            }
        }
    }

    decimoDaRescisaoAusente();

    for (const Linha& l : linhas_) {
        if (l.nova)
            r_.incluir.push_back(l.l);
        else if (l.alterada)
            r_.alterar.push_back(l.l);
        r_.linhas.push_back(l.l);
    }
}

}  // namespace

bool PesaNoDecimoDoAno(const Instantaneo& s, const Alteracoes& a, const Periodo& p) {
    if (p.decimo() || !p.dataLancamento.isValid()) return false;
    const QDate& demissao = s.servidor.demissao;
    if (demissao.isValid() && demissao.year() == p.dataLancamento.year()) return true;
    auto decimo = [](const Lancamento& l) { return eh(l.idevento, "200"); };
    return std::any_of(a.linhas.begin(), a.linhas.end(), decimo) ||
           std::any_of(s.lancamentos.begin(), s.lancamentos.end(), decimo);
}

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
