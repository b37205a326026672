#pragma once
// The payroll calculation of one employee, without any database: the
// employee's rows of the period come in as a snapshot, what the run reads
// from other tables comes through `Fontes`, and the result is a change set
// for the caller to save. The same routine serves the run over every
// employee and the employee on screen; where the two differ, the mode says
// how, as data.
//
// Amounts are exact. Every value written into a row field is brought at once
// to that column's scale (cents; six places for N_INSS_ACIMA), half away from
// zero, so a base summed later in the same pass adds what the database will
// hold. Working values in between keep eight decimal places.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "platform/text/Decimal.h"
#include "rules/Periodos.h"
#include "payroll/CodigosDaFolha.h"

namespace folha {

// ---------------------------------------------------------------- period

struct Periodo {
    regras::Competencia competencia;  // MesFolha/AnoFolha with the SEFIP competence of their row
    QString anoInformacao;            // IAno: the year the thirteenth salary scans
    QDate dataLancamento;             // D_DATA of the rows the calculation appends
    int dias = 30;                    // P: the period's days
    bool mesComercial = false;
    int codigoCliente = 0;

    bool decimo() const { return competencia.decimo(); }
    bool acimaDoMensal() const { return competencia.acimaDoMensal(); }
    // A period above "13": a complementary payroll, which stands for its SEFIP month.
    bool complementar() const { return acimaDoMensal() && !decimo(); }

    // The period of a competence (its SEFIP competence already read from its
    // row) with its row date and days, both taken from the competence; nothing
    // for a period above "12" without a SEFIP month to date it.
    static std::optional<Periodo> De(const regras::Competencia& competencia, const QString& anoInformacao,
                                     bool mesComercial, int codigoCliente);
};

// ---------------------------------------------------------------- rows

// One FINANCEIRO row.
// An event's code of three digits ("000" to "999") as its number, read
// without a copy: -1 for any other text. Asked of every row of a run.
inline int CodigoDoEvento(QStringView e) {
    if (e.size() != 3) return -1;
    const unsigned c = e[0].unicode() - u'0', d = e[1].unicode() - u'0', u = e[2].unicode() - u'0';
    return c > 9 || d > 9 || u > 9 ? -1 : int(c * 100 + d * 10 + u);
}

struct Lancamento {
    QString idevento;
    QString automatica;
    QString tipo;
    QString referencia;
    Decimal valor = Decimal::fromCents(0);
    std::optional<int> prazo, prazoT;  // I_PRAZO, I_PRAZOT; empty stays empty
    Decimal baseEspecial = Decimal::fromCents(0);
    Decimal base = Decimal::fromCents(0);
    Decimal baseFixa = Decimal::fromCents(0);
    Decimal desconto = Decimal::fromCents(0);
    Decimal percentual = Decimal::fromCents(0);
    Decimal saldo = Decimal::fromCents(0);
    QDate data;
    int anos = 0, dias = 0, depIn = 0, depRp = 0, depIr = 0;
    Decimal valorPatronal = Decimal::fromCents(0);
    std::optional<int> prioridade;
    QString mes, ano;  // only for the year rows of the thirteenth salary
    // ... and the month of its year it stands for (1 to 12; 0 unread): a
    // month's own, a complementary payroll's SEFIP month, whose pay it adds
    // to. A number: every row of the run is copied with it.
    int mesDoAno = 0;
    // N_NAOCOBRADO: a deduction its payroll's net could not bear, left out
    // (`valor` 0): the amount posted, to be charged when the net bears it.
    Decimal naoCobrado = Decimal::fromCents(0);
    // AVISO_NAOCOBRADO "S": what `naoCobrado` keeps was named for the clerk
    // to settle (DestinoDoNaoCobrado), so a calculation that charges it
    // after all tells him.
    bool avisado = false;

    bool automaticaS() const { return automatica == QLatin1String("S"); }
};

// A row its payroll left out, its net not bearing it: N_VALOR 0 and the
// amount posted in N_NAOCOBRADO. Its instalment was not charged.
inline bool NaoCobrada(const Decimal& valor, const Decimal& naoCobrado) {
    return valor.isZero() && naoCobrado > Decimal::fromCents(0);
}
// The amount posted of a row as its payroll left it: a row left out holds
// it in N_NAOCOBRADO; what a court orders (`pensao`: alimony, an event that
// retains it), charged in part, holds the part charged in N_VALOR and the
// rest in N_NAOCOBRADO. Any other row with both is one typed over since it
// was left out: the amount typed is the posting.
inline Decimal ValorLancado(const Decimal& valor, const Decimal& naoCobrado, bool pensao) {
    if (NaoCobrada(valor, naoCobrado)) return naoCobrado;
    if (pensao && valor > Decimal::fromCents(0) && naoCobrado > Decimal::fromCents(0)) return valor + naoCobrado;
    return valor;
}

// Read order of a period's rows: PRIORIDADE (empty first), IDEVENTO, TIPO.
bool AntesNaOrdem(const Lancamento& a, const Lancamento& b);

// A posting in instalments (I_PRAZO of I_PRAZOT, empty read as 0): neither
// permanent (999 of 999) nor a posting of one month alone (0 of 0).
bool EmParcelas(qint64 prazo, qint64 prazoT);
// What a monthly generation carries of a row: the new month's instalment, one
// step on when this month charged it; nullopt when nothing is carried (charged
// at its last instalment, or a posting of that month alone).
std::optional<qint64> PrazoSeguinte(qint64 prazo, qint64 prazoT, bool cobrado);

// ---------------------------------------------------------------- employee

struct Servidor {
    QString id;
    QDate admissao, nascimento, demissao;
    QString cpf, decimo, idvinculo, vinculoPrincipal, origemPensao;
    bool vinculoPrincipalDoServidor() const { return vinculoPrincipal.trimmed().isEmpty(); }
};

// The MENSAL row: the switches the calculation reads and the columns it writes.
struct Mensal {
    QString situacao, idfuncao, idpccs;
    QString descontaIrrf, descontaInss, descontaRpps;
    QString lancaAnuenio, lancaTrienio, lancaQuinquenio, lancaDecenio;
    QString lancaSalario, lancaFuncao, decimoAniv;
    Decimal faltas = Decimal::fromCents(0);  // a count of absences
    // written by the calculation
    Decimal bruto = Decimal::fromCents(0), descontos = Decimal::fromCents(0), liquido = Decimal::fromCents(0);
    int diasMaternidade = 0;
    Decimal vlrMaternidade = Decimal::fromCents(0);
    Decimal inssAliquota = Decimal::fromCents(0), rppsAliquota = Decimal::fromCents(0);
    Decimal inssAcima = Decimal(0, 6), rppsAcima = Decimal(0, 6);
    // The worked days a monthly payroll's calculation counts, recorded on the
    // period row (DiasTrabalhadosDaFolha): a later run tells by them a month
    // the record now pays otherwise from one it pays as calculated. Empty for
    // a complementary or the thirteenth's payroll, or without an admission
    // date.
    std::optional<int> diasTrabalhados;
};

struct Dependente {
    bool permanente = false;
    QDate dInss, dRpps, dIrrf;
};

// A leave (SUSTADO) or maternity leave (MATERNIDADE): away from the first
// date up to the day before the return; no return date = still away.
struct Afastamento {
    QDate inicio, retorno;
};

struct Instantaneo {
    Servidor servidor;
    Mensal mensal;
    std::vector<Dependente> dependentes;
    std::vector<Afastamento> sustados, maternidades;
    std::vector<Lancamento> lancamentos;        // the period's rows, in read order
    std::vector<Lancamento> lancamentosSefip;   // a period above "12": the SEFIP month's rows
    // A second bond that withholds the person's INSS (inss) or income tax
    // (irrf) in his main bond's place, as QuemRetem decides: the main bond is
    // not calculated in the period (dismissed, suspended, not yet admitted, or
    // without a period row), or, for the INSS, pays none.
    struct {
        bool inss = false, irrf = false;
    } noLugarDoPrincipal;
    // A main bond whose INSS (inss) or income tax (irrf) QuemRetem gave to
    // another of the person's bonds, or to none: the payroll pays him nothing,
    // and a row that pays nothing withholds nothing.
    struct {
        bool inss = false, irrf = false;
    } principalNaoRetem;
    // The person's other bonds hold a thirteenth in this payroll, which this
    // bond's 995 and 996 gather as its 998 and 999 gather their month's pay.
    bool decimoNosOutrosVinculos = false;
    // ... and a rescission's thirteenth, whose taxes this bond's 995 and 996
    // take over the year (DecimoDaRescisao).
    bool rescisaoNosOutrosVinculos = false;
    // The thirteenth's contributions the person's bonds calculated before
    // this one in this payroll withheld above the tables on his year's
    // thirteenth due, by event (Alteracoes::contribuicaoAMaior): the income
    // tax this bond withholds nets them as due, not as withheld.
    std::map<QString, Decimal> contribuicaoAMaiorNosOutros;
    // A second bond withholding the income tax in his main bond's place: the
    // person's dependants, his main bond's, count for it.
    std::vector<Dependente> dependentesDoPrincipal;
    // The person has other bonds: what this bond's net cannot bear of his
    // INSS and income tax goes on them once all are calculated
    // (RepartePorLiquido), which also leaves out what none of them can bear.
    bool repasseEntreVinculos = false;
    // What of the person's INSS and income tax that move puts on this bond,
    // beyond what it withholds itself: it comes before this bond's other
    // deductions as its own taxes do, so that they give way to it here, in
    // its own calculation, as they would to those.
    Decimal reservaDoRepasse = Decimal::fromCents(0);
};

// A rescission's thirteenth: event 200 posted as the posting dialog posts an
// automatic event (no amount of its own), for an employee dismissed in the
// month the payroll stands for (a monthly payroll of that month, or a
// complementary payroll whose SEFIP month it is). The run calculates it as the
// thirteenth's own payroll does, for the months served up to the dismissal.
bool DecimoDaRescisao(const Instantaneo& s, const Periodo& p);

// ---------------------------------------------------------------- who withholds

// One bond of a person, as the withholding of his taxes is decided.
struct VinculoDaPessoa {
    QString id;
    bool principal = false;    // the main bond (no VINCULO_PRINCIPAL)
    bool temPeriodo = false;   // its switches stand: a period row (a complementary payroll: its SEFIP month's)
    bool calculado = false;    // a period row with days worked that the payroll pays something
    bool inss = false, irrf = false;   // its DESCONTA_INSS and DESCONTA_IRRF
};
struct Retentores {
    QString inss, irrf;   // the registration whose row withholds; empty: nobody
};
// The one decision of which row withholds a person's INSS (998, 995) and his
// income tax (999, 996), each once a month on the pay of all his bonds (the
// INSS on those of its regime). The main bond's row when it is calculated and
// paid; otherwise the first other bond calculated and paid, in the order given (by
// registration): for the INSS the first whose INSS switch is on; for the
// income tax the first of any switch, since a second bond's "N" only says
// that another row gathers it. The INSS also goes to the first INSS bond when
// the main bond is of the own regime only. The person is exempt from the
// income tax only when his main bond's row has the switch off.
Retentores QuemRetem(const std::vector<VinculoDaPessoa>& vinculos);

// ---------------------------------------------------------------- shared data

struct Evento {
    QString tipo;
    std::optional<int> prioridade;
    std::array<QString, 3> pensao;  // PENSAO_TIPO, PENSAO_TIPO_02, PENSAO_TIPO_03
    QString baseFixa;               // the first linked fixed base (lowest IDBASE_FIXA); empty when none
};

// What the whole run reads once: the registry and its links.
struct Cadastro {
    QStringList eventosSistema;        // the twenty system codes
    QHash<QString, Evento> eventos;    // EVENTOS by code
    QSet<QString> base;                // EVENTOS_BASE pairs, event code + base code
    QSet<QString> desconto;            // EVENTOS_DESCONTO pairs

    bool eBase(const QString& evento, const QString& outro) const { return temPar(base, evento, outro); }
    bool eDesconto(const QString& evento, const QString& outro) const { return temPar(desconto, evento, outro); }
    bool eSistema(const QString& evento) const { return eventosSistema.contains(evento); }
    // Whether some link (EVENTOS_BASE or EVENTOS_DESCONTO) could give
    // `evento` a base or a deduction: most events have none, and their rows
    // need not be matched against every other. Read again only when the
    // links change.
    bool temLigacao(const QString& evento) const {
        if (ligacoesDaBase_ != base.size() || ligacoesDoDesconto_ != desconto.size()) {
            ligados_.clear();
            for (const QSet<QString>* pares : {&base, &desconto})
                for (const QString& par : *pares)
                    for (qsizetype n = 1; n <= par.size(); ++n) ligados_.insert(par.left(n));
            ligacoesDaBase_ = base.size();
            ligacoesDoDesconto_ = desconto.size();
        }
        return ligados_.contains(evento);
    }
    // What a court orders: alimony, or an event that retains it (a
    // PENSAO_TIPO "01"). Charged as far as the pay bears it, never dropped.
    bool ePensao(const QString& evento) const {
        const auto ev = eventos.constFind(evento);
        return ev != eventos.constEnd() &&
               std::any_of(ev->pensao.begin(), ev->pensao.end(), [](const QString& t) { return t == QLatin1String("01"); });
    }
    // An event of the thirteenth salary: 200 and the events of the
    // thirteenth's INSS base (995). Outside the thirteenth's own payroll it is
    // taxed apart (994, 995, 996), and the month's 997, 998 and 999 leave it
    // out, whatever their links say.
    bool eDecimo(const QString& evento) const {
        // Asked for every row the contributions read: the events are gathered
        // once, again only when the links change.
        if (decimosDaBase_ != base.size()) {
            decimos_ = {kDecimo};
            for (const QString& par : base)
                if (par.startsWith(kInssDoDecimo)) decimos_.insert(par.mid(3));
            decimosDaBase_ = base.size();
        }
        return decimos_.contains(evento);
    }

    // Whether the thirteenth (200) takes `evento` into its base or off it:
    // eBase or eDesconto of 200. Asked of every row of every employee a run
    // saves (PesaNoDecimoDoAno): the events are gathered once, again only
    // when the links change.
    bool noDecimo(const QString& evento) const {
        if (noDecimoDaBase_ != base.size() || noDecimoDoDesconto_ != desconto.size()) {
            noDecimo_.clear();
            for (const QSet<QString>* pares : {&base, &desconto})
                for (const QString& par : *pares)
                    if (par.startsWith(kDecimo)) noDecimo_.insert(par.mid(kDecimo.size()));
            noDecimoDaBase_ = base.size();
            noDecimoDoDesconto_ = desconto.size();
        }
        return noDecimo_.contains(evento);
    }

    // Whether the organisation pays the thirteenth by `evento`
    // (anodecimo::PagaODecimo): 200, or an event the bases of the
    // thirteenth's contributions or tax (994, 995, 996), or of 205, list.
    // Asked of every row of every employee a run saves (PesaNoDecimoDoAno):
    // the events are gathered once, again only when the links change.
    bool pagaODecimo(const QString& evento) const {
        if (pagaODecimoDaBase_ != base.size()) {
            pagaODecimo_ = {kDecimo};
            for (const QString& par : base)
                for (const QString* d : {&kRppsDoDecimo, &kInssDoDecimo, &kIrrfDoDecimo, &kAdiantamentoDoDecimo})
                    if (par.startsWith(*d)) pagaODecimo_.insert(par.mid(d->size()));
            // A code of three digits, as every event's is, looked up by its
            // number, not hashed.
            pagaODecimoPorCodigo_.fill(false);
            for (const QString& e : pagaODecimo_)
                if (const int n = CodigoDoEvento(e); n >= 0) pagaODecimoPorCodigo_[n] = true;
            pagaODecimoDaBase_ = base.size();
        }
        if (const int n = CodigoDoEvento(evento); n >= 0) return pagaODecimoPorCodigo_[n];
        return pagaODecimo_.contains(evento);
    }

    // The events some setting of a period row's switches has the run
    // calculate, by the bond and the payroll (Passo::calculavel): the same
    // for every employee alike, worked out once per run.
    mutable QHash<QString, QSet<QString>> calculaveis;

private:
    // Asked for every pair of an employee's rows: the pair's key is put
    // together on the stack, not in a new string.
    static bool temPar(const QSet<QString>& pares, const QString& evento, const QString& outro) {
        constexpr qsizetype kCabe = 16;
        const qsizetype n = evento.size() + outro.size();
        if (n > kCabe) return pares.contains(evento + outro);
        QChar chave[kCabe];
        std::copy_n(evento.constData(), evento.size(), chave);
        std::copy_n(outro.constData(), outro.size(), chave + evento.size());
        return pares.contains(QString::fromRawData(chave, n));
    }
    mutable QSet<QString> decimos_;
    mutable qsizetype decimosDaBase_ = -1;
    mutable QSet<QString> noDecimo_;
    mutable QSet<QString> pagaODecimo_;
    mutable std::array<bool, 1000> pagaODecimoPorCodigo_{};
    mutable qsizetype pagaODecimoDaBase_ = -1;
    mutable qsizetype noDecimoDaBase_ = -1, noDecimoDoDesconto_ = -1;
    mutable QSet<QString> ligados_;   // every beginning of a pair of the links
    mutable qsizetype ligacoesDaBase_ = -1, ligacoesDoDesconto_ = -1;
};

// A legal table in force: up to five bands by their upper bounds.
struct TabelaFaixas {
    int faixas = 4;
    std::array<Decimal, 5> final{}, aliquota{}, deduzir{};  // aliquota: the rate, or the amount per dependant
    Decimal patronal = Decimal::fromCents(0);
    Decimal deducaoDependente = Decimal::fromCents(0);
};

enum class TabelaLegal { INSS, RPPS, IRRF, SFamiliaINSS, SFamiliaRPPS };

struct Referencia {
    Decimal valor = Decimal::fromCents(0);
    int anoInicial = 0, anoFinal = 0;
};

// What the calculation reads beyond the employee's own rows. The run answers
// from the database as it stands (other employees saved earlier in the run
// included); tests and measurements answer from memory.
class Fontes {
public:
    virtual ~Fontes() = default;
    // The table in force on the date; none gives every bound and rate 0.
    virtual TabelaFaixas tabela(TabelaLegal t, const QDate& data) = 0;
    virtual std::optional<Decimal> valorFixa(const QString& idBaseFixa, const QDate& data) = 0;
    // The event's percentage in force: none gives nullopt (100 applies); a
    // row without a value reads 0.
    virtual std::optional<Decimal> percentual(const QString& idevento, const QDate& data) = 0;
    virtual std::optional<Decimal> comissao(const QString& idfuncao, const QDate& data) = 0;
    // The plan's salary references up to the date: D_DATA descending, then
    // the class's first year ascending, then IDREFERENCIA descending.
    virtual std::vector<Referencia> referencias(const QString& idpccs, const QDate& data) = 0;
    // What the person's other bonds earned in the period: the bonds of his CPF
    // that name `principal` as their main bond, other than `s` itself, and
    // are "ATIVO": their earnings (allowances and maternity pay out) less
    // their deductions that the gathering row (`reuniao`: 998, 999, 995, 996)
    // takes off its own base. The INSS rows take only the bonds that
    // contribute to the INSS, the income tax rows them all. Outside the
    // thirteenth's payroll, 998 and 999 leave the thirteenth out and 995 and
    // 996 take only it (Cadastro::eDecimo).
    virtual Decimal creditosOutrosVinculos(const Servidor& s, const QString& principal, int reuniao) = 0;
    // Any payroll but the thirteenth's (period "13"): what the payrolls of its
    // month that come before it took the contribution or tax `idevento` (994
    // to 999) on and withheld, over the bonds of the person `principal`
    // gathers (with `s`'s CPF; empty: `s` alone). The month's payrolls take
    // their share of its taxes in one order: the closed ones first, as they
    // stand; then the monthly payroll; then the complementary payrolls whose
    // SEFIP month it is, by period. Each withholds the tables on the month's
    // base up to itself less what those before it withheld, so the month's
    // taxes add up to the tables on its whole base in whatever order the
    // payrolls are run, once each has been run after the ones before it.
    struct NoMes {
        Decimal base = Decimal::fromCents(0);
        Decimal retido = Decimal::fromCents(0);
        // The thirteenth's over the year (decimoRetidoNoAno): the base the
        // rows themselves took, where `base` is what the year paid of it.
        // What they named as owed, short of the tables, they reckoned on it.
        Decimal nasLinhas = Decimal::fromCents(0);
    };
    virtual NoMes retidoNoMesSefip(const Servidor& s, const QString& principal, const QString& idevento) = 0;
    // What the alimony payer's rows of the period whose event has
    // PENSAO_TIPO (indice 0), PENSAO_TIPO_02 (1) or PENSAO_TIPO_03 (2) equal
    // to "01" charged, where the period paid him (nothing otherwise).
    virtual Decimal pensao(const QString& idPagador, int indice) = 0;
    // The employee's rows of the year the thirteenth's payroll scans (MES
    // other than "13"), newest month first as text.
    virtual std::vector<Lancamento> anoDecimo(const QString& idservidor) = 0;
    // A complementary payroll: the employee's row of its SEFIP month with that
    // month's rows; while that month holds no row of his (not generated yet),
    // his latest month's before it with the rows its generation would carry
    // on (`doMes` false). Nothing without either. A rescission's thirteenth
    // reads there the pay its month would give him.
    struct MesDoServidor {
        Mensal mensal;
        std::vector<Lancamento> lancamentos;
        bool doMes = true;
    };
    virtual std::optional<MesDoServidor> mesSefip(const Servidor&) { return std::nullopt; }
    // A rescission's thirteenth: what the other payrolls of the year the
    // payroll stands for paid this bond of his thirteenth (event 200) in the
    // months they paid him: those standing for other months, the
    // thirteenth's own included, and of its own month those that come before
    // it as the month's share its taxes (the closed ones, then the monthly
    // payroll, then the complementary payrolls by period), so that of two
    // posted in one month the first pays it.
    virtual Decimal decimoPagoNoAno(const Servidor&) { return Decimal::fromCents(0); }
    // Whether a payroll of this payroll's month that comes before it (as
    // retidoNoMesSefip orders them; for the thirteenth's payroll, any payroll
    // of its month) holds his 200 as the posting dialog posts it: that one
    // names what the rescission's thirteenth leaves to the clerk, once.
    // Over the bonds `principal` gathers (empty: `s` alone).
    virtual bool decimoDaRescisaoAntes(const Servidor&, const QString& /*principal*/) { return false; }
    // A closed thirteenth's payroll reckoned again, in a transaction undone
    // (what it would pay now): its thirteenth takes back the year's advance
    // whether or not it holds a 205 to do it, so that its taxes are those of
    // the year's thirteenth due, not of it paid twice.
    virtual bool adiantamentoTomadoNoDecimo() { return false; }
    // The thirteenth's payroll: what the payrolls of its month (December's,
    // and the complementary payrolls standing for it) paid of the thirteenth
    // of this bond dismissed in that month, or a payroll of the year paid
    // of the thirteenth of a rescission of his since removed or moved here.
    virtual Decimal rescisaoNoDecimo(const Servidor&) { return Decimal::fromCents(0); }
    // The thirteenth's contribution or tax `idevento` (994 to 996; in the
    // thirteenth's payroll its 997 to 999): what the payrolls of the
    // thirteenth's year that come before this one (those standing for
    // earlier months, of its own month those before it, any closed one; for
    // the thirteenth's payroll, all of them) took it on (the thirteenth they
    // paid, less what their 205 took back) and withheld, over the bonds
    // `principal` gathers (empty: `s` alone), so that the year's come to the
    // tables on the thirteenth it paid.
    virtual NoMes decimoRetidoNoAno(const Servidor&, const QString& /*principal*/, const QString& /*idevento*/) {
        return {};
    }
    // A payroll of the thirteenth's year that comes after this one (open,
    // not among those decimoRetidoNoAno counts before it) holding a 200 or a
    // 205 with an amount for the person `principal` gathers (empty: `s`
    // alone), which reckons his year's thirteenth over this one's: "AAAAMM",
    // or empty.
    virtual QString decimoPagoDepois(const Servidor&, const QString& /*principal*/) { return {}; }
    // Whether every bond of the person `principal` gathers (empty: `s`
    // alone) that a payroll of the year paid contributed to the INSS there:
    // then the INSS rows gather all he earned, as the income-tax rows do.
    virtual bool pessoaSoNoInss(const Servidor&, const QString& /*principal*/) { return true; }
    // The regimes the bond contributed to in payroll `mes`/`ano` (its
    // DESCONTA_INSS and DESCONTA_RPPS there): what the year's thirteenth
    // reads of the rows that payroll paid, each regime of the months that
    // contributed to it. None where it is not known: his switches here stand.
    struct RegimesNoMes {
        bool inss = false, rpps = false;
    };
    virtual std::optional<RegimesNoMes> regimesNoMes(const QString& /*id*/, const QString& /*mes*/,
                                                     const QString& /*ano*/) {
        return std::nullopt;
    }
    // A bond dismissed in the month this payroll stands for: what the closed
    // payrolls of that month paid him of a rescission's thirteenth the run
    // calculated, when no other open payroll of the month holds one for a run
    // to calculate (which pays what they did not).
    virtual Decimal decimoDaRescisaoFechado(const Servidor&) { return Decimal::fromCents(0); }
    // Whether another payroll standing for this payroll's month holds an
    // event 200 of his, posted or typed.
    virtual bool decimoLancadoNoMes(const Servidor&) { return false; }
    // Whether the open monthly payroll of `mes` (his rescission's month, of
    // this payroll's year) posts his rescission's thirteenth.
    virtual bool rescisaoAberta(const Servidor&, const QString& /*mes*/) { return false; }
    // The thirteenth's payroll: the payrolls among the year's rows
    // (anoDecimo) that stand for its month, by MES and ANO ("122019",
    // "142020"), whose 200 a rescission paid.
    virtual QSet<QString> folhasDaRescisao() { return {}; }
    // The thirteenth's payroll: the payrolls of the year, by MES and ANO,
    // whose 200 the run calculated for a rescission of this bond that no
    // longer stands before the thirteenth's month (removed, or moved to it),
    // the birth month's thirteenth apart.
    virtual QSet<QString> decimosDaRescisaoNoAno(const Servidor&) { return {}; }
};

// ---------------------------------------------------------------- routines

// Rounded to cents, half away from zero.
Decimal Centavos(const Decimal& v);

// The line (from 0) whose band a base falls in: a line holds the bases above
// the highest upper bound of the lines before it, up to and including its
// own; the first starts at 0. -1 above the last line's bound or below 0.
int FaixaDaBase(const TabelaFaixas& t, const Decimal& base);

struct ResultadoINSS {
    Decimal valor = Decimal::fromCents(0);
    Decimal aliquota = Decimal::fromCents(0);
    Decimal base = Decimal::fromCents(0);
    Decimal excedente = Decimal(0, 6);  // percentage of the salary above the ceiling
};
ResultadoINSS CalculaINSS(const TabelaFaixas& inss, const Decimal& salario);

struct ResultadoIRRF {
    Decimal valor = Decimal::fromCents(0);
    Decimal aliquota = Decimal::fromCents(0);
};
ResultadoIRRF CalculaIRRF(const TabelaFaixas& irrf, int dependentes, const Decimal& base);

// RPPS (997, 994): the contribution; nullopt above the table's top (pays 0).
struct ResultadoFaixa {
    Decimal valor = Decimal::fromCents(0);
    Decimal aliquota = Decimal::fromCents(0);
    bool acimaDoTeto = false;
};
ResultadoFaixa CalculaRPPS(const TabelaFaixas& rpps, const Decimal& base);
// Family allowance: dependants x the band's amount (0 above the top band).
Decimal CalculaSalarioFamilia(const TabelaFaixas& sf, int dependentes, const Decimal& base);

// Years of service, days from the anniversary and worked days, on a row date.
int AnosDeServico(const QDate& admissao, const QDate& data);
int DiasDoAniversario(const QDate& admissao, const QDate& data);  // 29/02 stands as 28/02 in other years
int DiasTrabalhados(const QDate& admissao, const QDate& data, int diasPeriodo);

// Days of the row date's month covered by the leaves, at most P; with `ate`
// (the bond's last day, a dismissal), only the days up to it.
int DiasAfastado(const std::vector<Afastamento>& afastamentos, const QDate& data, int diasPeriodo, bool mesComercial,
                 const QDate& ate = QDate());

// Worked days after a leave or a dismissal, and the situation they give. The
// dismissal date is the bond's last day: in the row's month the days run up
// to it (its day's number under a 30-day month, all 30 from the month's last
// day), less the leave days up to it (`diasSustados`, counted by the caller
// up to the dismissal), "ATIVO" with a day left, else "DEMITIDO". A dismissal
// before the row's month began leaves no worked day: "DEMITIDO". Without a
// dismissal, or with one after the month, the leave days come off: "ATIVO",
// or "SUSTADO" with none left.
struct Situacao {
    int diasTrabalhados = 0;
    QString situacao;
};
Situacao AplicaDemissao(int diasTrabalhados, int diasSustados, const QDate& demissao, const QDate& data,
                        int diasPeriodo);

// The situation of a month not worked, on the period's date: "DEMITIDO" for a
// month that began after the dismissal, "SUSTADO" for one without a worked
// day (before the admission, or away the whole month); empty for a month with
// worked days, and for an employee without an admission date, whose rows keep
// the situation the clerk gave. Such a month pays and charges nothing. A
// thirteenth's period is not worked only after a dismissal or before an
// admission: a leave over its month takes nothing from the year served.
QString SituacaoSemDiasTrabalhados(const QDate& admissao, const QDate& demissao,
                                   const std::vector<Afastamento>& sustados, const Periodo& p);

// Whether the month of `p` pays him under his record as it stands, the rule
// the calculation of a monthly payroll goes by and months held in order ask
// of a bond (PagaOMes): a month with a day worked does; one without
// (SituacaoSemDiasTrabalhados) pays and charges nothing, but the dismissal
// month that pays the rescission's thirteenth posted into it
// (DecimoDaRescisao), which is calculated as a month worked. Its copies in
// SQL, kept there so that one statement reads many employees, name this
// routine: the withholding's read of what a payroll pays
// (SubstitutosDosPrincipais) and the read of the period rows that hold
// someone otherwise (LeFolhasDeOutroModo).
struct MesQuePaga {
    QString semDias;          // the situation of a month not worked (SituacaoSemDiasTrabalhados), or empty
    bool soRescisao = false;  // ... though it pays the rescission's thirteenth
    bool trabalhado() const { return semDias.isEmpty(); }
    bool paga() const { return trabalhado() || soRescisao; }
};
MesQuePaga ComoOMesOPaga(const Instantaneo& s, const Periodo& p);
// ... where whether the month is the dismissal month that holds the
// rescission's thirteenth was read with his rows (a copy of DecimoDaRescisao).
MesQuePaga ComoOMesOPaga(const QDate& admissao, const QDate& demissao, const std::vector<Afastamento>& sustados,
                         const Periodo& p, bool decimoDaRescisao);

// The worked days of the month of `data` and the situation they give: from
// the admission, up to the dismissal, less the leaves up to it. A
// thirteenth's month loses no day to a leave: it pays the year served, whose
// leaves MesesDoDecimo counts.
Situacao DiasDoMes(const QDate& admissao, const QDate& demissao, const std::vector<Afastamento>& sustados,
                   const QDate& data, const Periodo& p);

// The months of the thirteenth's year that count, one twelfth each: those
// with fifteen days or more of service that the pay counts, from the
// admission, and up to the dismissal when it falls in the thirteenth's own
// month (`data`, the period's date). The days of a leave (SUSTADO) come off
// as they come off the pay; a maternity leave is paid, and counts. Calendar
// days, whatever the period's days. 0 to 12.
int MesesDoDecimo(const QDate& admissao, const QDate& demissao, const QDate& data,
                  const std::vector<Afastamento>& sustados);

struct Dependentes {
    int inss = 0, rpps = 0, irrf = 0;
};
Dependentes ContaDependentes(const std::vector<Dependente>& ds, const QDate& data);

// The career-plan salary: the first reference whose class holds the years
// (the class's last year only on the anniversary itself; when that leaves no
// class, the one whose range holds the years); none or 0 gives the oldest one.
Decimal SalarioDaClasse(const std::vector<Referencia>& refs, int anos, int diasAniversario);

// Value / P x worked days when the month was not worked whole.
Decimal Proporcional(const Decimal& valor, int diasPeriodo, int diasTrabalhados);

// The texts of REFERENCIA.
QString ReferenciaDias(int n);          // "00"
QString ReferenciaContagem(int n);      // "000"
QString ReferenciaPercentual(const Decimal& aliquota);  // "##0.00%": "11,00%"
QString ReferenciaFaltas(const Decimal& faltas);       // "###,##0.00": "3,00"
QString ReferenciaDecimo(int meses);    // "07 - 1/12"
QString ReferenciaDecimoInteiro();      // "12-1/12"

// ---------------------------------------------------------------- mode

// Where the calculation of every employee and the original single-employee
// calculation part. The employee form takes neither on its own: its save and
// its button take the run's turn (CalculaNaGravacao), with the run's mode.
struct Modo {
    bool passeDoDecimo = true;                  // period "13": the year's rows feed 200 and 205 first
    bool contribuicaoZeroLimpaExcedente = true;  // a zero INSS or RPPS clears the excess as well as the rate

    static const Modo Todos;      // the run over every employee
    static const Modo UmServidor;  // one employee, as the original single-employee calculation
};

inline const Modo Modo::Todos{};
inline const Modo Modo::UmServidor{.passeDoDecimo = false, .contribuicaoZeroLimpaExcedente = false};

// One entry of the automatic list (E4).
struct Entrada {
    QString idevento;
    QString tipo;
    QString referencia;
    std::optional<int> prazo = 999, prazoT = 999;
    std::optional<int> prioridade;
};
// The automatic list of the employee; a system event missing from the
// registry is left out and named in `ausentes`.
std::vector<Entrada> ListaAutomatica(const Instantaneo& s, const Periodo& p, const Cadastro& c,
                                     QStringList* ausentes = nullptr);

// The rule of an event applied to the value the balance gave (100 to 103,
// 191 to 194, 991, 200, 201, others), with its reference. 200 and 201 count
// the months served from the employee's admission, dismissal and leaves.
struct Regra {
    Decimal valor;
    std::optional<QString> referencia;  // nullopt: unchanged
};
Regra RegraDoEvento(const QString& idevento, const Decimal& valor, int anos, int diasTrabalhados,
                    const Servidor& servidor, const std::vector<Afastamento>& sustados, const Mensal& m,
                    const Periodo& p);

// Event 200: the twelfths of the months that count (MesesDoDecimo); the
// whole value with "12-1/12" when all twelve do.
Regra ProporcaoDecimo(const Decimal& valor, int meses);

// ---------------------------------------------------------------- calculation

// What one employee's calculation changes.
struct Alteracoes {
    Mensal mensal;                       // the columns the calculation writes, and SITUACAO
    bool situacaoAlterada = false;
    // A complementary payroll: the INSS, own-regime and income-tax switches in
    // `mensal` are the ones it was calculated with, its SEFIP month's, for
    // its period row.
    bool chavesDoMesSefip = false;
    QStringList apagar;                  // events of existing rows to delete
    std::vector<Lancamento> alterar;     // existing rows kept and recalculated (200, 205 of period "13")
    std::vector<Lancamento> incluir;     // new rows, with their final values
    std::vector<Lancamento> linhas;      // every row of the period afterwards, in read order
    QStringList eventosAusentes;         // system events missing from the registry
    // A month not worked: the rows typed by hand that hold an amount, kept as
    // typed and paid by no output of the period, that no generation carries
    // on: every row of someone dismissed before the next month begins, and
    // the rows that are no instalment. A permanent row (999 of 999) is
    // neither here nor below: not owed for a month not worked, it goes on.
    std::vector<Lancamento> naoPagos;
    // ... and the instalments the next month's generation carries at the same
    // instalment, for that month to charge.
    std::vector<Lancamento> levados;
    // "ATIVO" with a salary event of 0,00 because no salary reference of his
    // career plan is in force on the period's date.
    bool salarioSemReferencia = false;
    // The employee form: the open complementary payrolls of the month that
    // come after this one and pay the person, which take off what it
    // withholds: to be calculated again once he is saved ("14/2019").
    QStringList complementaresACalcular;
    // ... and the open thirteenth's payroll of the year, when this one weighs
    // on what it pays him (PesaNoDecimoDoAno): "13/2019".
    QStringList decimosACalcular;
    // ... and for a monthly payroll, the open complementary payrolls of the
    // year that hold the person so, to be run again once he is saved:
    // "14/2019" (the thirteenth's payroll is among `decimosACalcular`).
    QStringList folhasQueAguardavam;
    // An event 200 posted without an amount that this payroll does not
    // calculate (no rescission of its month, a month not worked, a bond
    // without a thirteenth in the thirteenth's payroll): kept at 0,00, and
    // named.
    bool decimoNaoCalculado = false;
    // The contributions and tax this payroll's net could not bear, left
    // out of it: by event.
    std::map<QString, Decimal> naoRetido;
    // The thirteenth's contributions and tax are the year's: of what this
    // payroll's net could not bear of them, what the payrolls of the year
    // before it owed already and could not withhold, by event. They named it
    // as owed by him: it is not named again.
    std::map<QString, Decimal> devidoNomeadoNoAno;
    // The thirteenth's payroll: the thirteenth a rescission in its month
    // already paid this bond, taken off what it pays.
    Decimal decimoDaRescisao = Decimal::fromCents(0);
    // A rescission's thirteenth: what the year paid of the thirteenth above
    // what is due, that this payroll could not take back (205), and the
    // thirteenth's contributions and tax the year withheld above the tables
    // on what is due, by event: the employee's, to be given back.
    Decimal decimoAMaior = Decimal::fromCents(0);
    std::map<QString, Decimal> retidoAMaior;
    // ... of the contributions alone, whether named here or not: for the
    // bond of his person that withholds his income tax.
    std::map<QString, Decimal> contribuicaoAMaior;
    // Dismissed in the month, without a 200 here: what the rescission's
    // thirteenth now comes to above what closed payrolls of the month paid,
    // or what they paid above it.
    Decimal decimoAMenor = Decimal::fromCents(0), decimoPagoAMaior = Decimal::fromCents(0);
    // Dismissed in the month with a thirteenth of his own, and no payroll of
    // the month holds his 200: nobody pays the rescission's thirteenth.
    bool decimoNaoLancado = false;
    // The thirteenth's payroll: what the year's payrolls paid of the
    // thirteenth of a bond it pays one, with no 205 posted and none in the
    // registry to take it back. He is held until one is ("SUSTADO").
    Decimal decimoSem205 = Decimal::fromCents(0);
    // ... or held so where 205 is registered but the year paid part of it
    // by events 205's base leaves out, which it would not take back: by
    // event, what the year paid by it.
    std::map<QString, Decimal> foraDo205;
    // A monthly payroll of his rescission's year that now pays a thirteenth
    // otherwise than as saved: that month's open payroll, whose rescission
    // takes off what this one paid, to be calculated again ("201906").
    QString rescisaoACalcular;
    // What the year withheld above the due of his thirteenth, left to a
    // later open payroll of the year that pays part of it and reckons the
    // year over this one: that payroll, to be calculated again ("201914").
    QString retidosNaFolhaSeguinte;
    // Automatic events posted by hand that the run never calculates for him
    // (another bond's salary, a maternity pay): kept at 0,00.
    QStringList automaticosNaoCalculados;
    // Deductions the net could not bear, not charged (`valor` 0, the amount
    // in `naoCobrado`): instalments the next month's generation carries at
    // the same step, for it to charge, and the others, for the clerk.
    std::vector<Lancamento> adiados, naoCobrados;
    // A month not worked: deductions an earlier calculation left out and
    // named for the clerk to charge elsewhere, left out again (`valor` 0, the
    // amount in `naoCobrado`): he may have charged them as told.
    std::vector<Lancamento> jaNomeados;
    // ... of a complementary payroll, the later month that charges the
    // instalments of its SEFIP month among `adiados` ("06/2019";
    // NomeiaOQueUmMesCobra); empty: the next month.
    QString mesDosAdiados;
    // The employee form, of a monthly payroll: the month that charges what
    // this one leaves (MesQueCobra), and what a month not worked leaves,
    // where it goes (DestinoDosNaoPagosDoMes's lists), for the clerk to be
    // told as the run tells him.
    QString mesQueCobra;
    struct {
        QStringList naoPagos, levados, naoCobrados, outroValor, decimos;
    } destinoDoMes;
    // What a court orders that the net could not bear: charged in part
    // (`valor`), the rest in `naoCobrado`, for the clerk to settle with the
    // beneficiary.
    std::vector<Lancamento> pensoes;
    // What an earlier calculation of this payroll left out and named for the
    // clerk to charge elsewhere, and this one charges, the net now bearing
    // it: "752 500,00", the amount it now charges of what was left out; or
    // leaves out again and hands to the next month to charge (NomeiaJaNomeado).
    QStringList agoraCobrados, agoraLevados;
    // ... what the earlier calculation had left out and named, as read, by
    // event: what a move of the person's taxes that cuts a row again decides
    // anew.
    std::map<QString, Decimal> nomeadosAntes;
};

Alteracoes CalculaServidor(const Instantaneo& s, const Periodo& p, const Cadastro& c, Fontes& f,
                           const Modo& modo = Modo::Todos);

}  // namespace folha
