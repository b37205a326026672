#pragma once
// What the units of one employee's calculation share and no caller needs:
// the working scale and the small helpers its rules are written with
// (AuxiliaresDoCalculo.h), a row as the calculation holds it, and the pass
// over one employee's rows.
#include <QDate>
#include <QSet>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "payroll/AnoDoDecimo.h"
#include "payroll/AuxiliaresDoCalculo.h"
#include "payroll/Calculo.h"
#include "platform/text/Decimal.h"

namespace folha::calculo {

struct Linha {
    Lancamento l;
    bool nova = false;
    bool alterada = false;
    bool fora = false;   // an automatic 200 this payroll does not calculate: it stays at 0
    bool deixada = false;   // a deduction left out before the calculation: Passo::deixados_
    bool cortada = false;   // ... or by what the net bears: CabeNoLiquido
    // What an earlier calculation of this payroll left out of the row and
    // named for the clerk to charge elsewhere, as read.
    Decimal deixadoAntes = kZero;
};

// A bond's rows as its calculation holds them, with what it reckons them by
// and where it names what its net cannot bear (DescontosDoLiquido).
struct LinhasDoVinculo {
    std::vector<Linha>& linhas;
    const Instantaneo& s;
    const Periodo& p;
    const Cadastro& c;
    Alteracoes& r;
};

// A row's trail: the bases, percentage, years, days and dependants it was reckoned with.
void escreveRastro(Lancamento& l, const Decimal& especial, const Decimal& base, const Decimal& fixa,
                   const Decimal& desconto, const Decimal& pct, int anos, int dias, const Dependentes& dep);

// One employee's pass: the working values that persist from row to row.
// Its rows, their bases and taxes are PassoDoVinculo.cpp's; the thirteenth it pays
// (the year's, a rescission's, the advance taken back, and its taxes over
// the year) is DecimoDoVinculo.cpp's; what its net bears, DescontosDoLiquido's.
class Passo {
public:
    Passo(const Instantaneo& s, const Periodo& p, const Cadastro& c, Fontes& f, const Modo& modo, Alteracoes& r,
          const std::map<QString, Decimal>& deixados)
        : s_(s), p_(p), c_(c), f_(f), modo_(modo), r_(r), m_(r.mensal), deixados_(deixados) {}

    void executa();

private:
    // ------------------------------------------------ rows, bases and taxes
    struct Tempo {
        int anos = 0, diasAniversario = 0, trabalhados = 0;
        Dependentes dep;
    };
    Tempo tempo(const QDate& data);
    // What tempo() worked out for the last date it was asked: an employee's
    // rows mostly share one.
    struct TempoDaData {
        QDate data;
        Tempo t;
        QString situacao;
        int diasMaternidade = 0;
    };
    std::optional<TempoDaData> tempo_;
    QString grupoDosVinculos() const;
    void calculaLinha(Linha& l);
    // `mes`: the rows its bases sum, where not the pass's own (or, above
    // the monthly payroll, its SEFIP month's).
    void calculaPelasBases(Linha& l, const std::vector<Lancamento>* mes = nullptr);
    void contribuicao(Lancamento& l, const Decimal& valor, const Decimal& outros, bool doMes = false);
    // One contribution or tax as it is reckoned: its row, the base it is
    // taken on, and what the month's payrolls before it took, read once when
    // first asked.
    struct Contribuicao {
        Lancamento& l;
        const int codigo;
        Decimal valor;
        const bool doMes;
        std::optional<Fontes::NoMes> lido;
        // The thirteenth's (decimoNaContribuicao): taxed over the year, and
        // what this payroll's 205 takes back of it (read once).
        bool doDecimoDoAno = false;
        std::optional<Decimal> tomado;
    };
    const Fontes::NoMes& noMes(Contribuicao& c);
    bool tributa(Contribuicao& c);
    void contribuicaoInss(Contribuicao& c, const Decimal& outros);   // 998, 995
    void contribuicaoRpps(Contribuicao& c);                          // 997, 994
    void impostoDeRenda(Contribuicao& c, const Decimal& outros);     // 999, 996
    Decimal percentual(const QString& idevento, const QDate& data);
    Decimal baseFixa(const QString& idevento, const QDate& data);
    void limitaAoLiquido(Lancamento& l);
    // Its rows, for what its net bears (DescontosDoLiquido).
    LinhasDoVinculo descontos() { return {linhas_, s_, p_, c_, r_}; }
    void montaLinhas(const std::vector<Entrada>& lista, bool naoTrabalhado, bool soRescisao);
    Linha novaLinha(const Entrada& e) const;
    // Whether some setting of his switches has the run calculate the event
    // for him in this payroll.
    bool calculavel(const QString& idevento);
    std::optional<QSet<QString>> calculaveis_;
    void totais();
    // A month without a worked day: nothing calculated, what was typed named.
    void mesNaoTrabalhado();
    // A month not worked that pays the rescission's thirteenth: the events it
    // pays and those they stand on.
    QSet<QString> doQuePagaARescisao() const;
    void entregaLinhas();

    // ------------------------------------------------ the thirteenth (DecimoDoVinculo.cpp)
    Decimal valorParaDecimo(const Lancamento& o, const std::vector<const Lancamento*>& doMes = {});
    // The thirteenth's base over the year's rows (newest month first): one
    // salary, whole, the function's commission once, and every other base
    // event spread over twelve months, less the deducting events; then 200's
    // row from it for `meses` months.
    void decimoDoAno(Linha& l, const std::vector<Lancamento>& ano, int meses);
    // The month of the year whose salary the thirteenth is reckoned on.
    int mesDoSalarioDoAno(const std::vector<Lancamento>& ano) const;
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
    // A row of 205 the run posts, as the registry has the event; none when it lacks it.
    Linha* posta205();
    // The thirteenth's payroll: what the year paid of the thirteenth taken
    // back by 205, posted by the run where the clerk posted none.
    void postaOAdiantamento();
    // Dismissed in the month without a 200 here: what no payroll pays him.
    void decimoDaRescisaoAusente();
    // Another month paying a thirteenth otherwise: his rescission's month named.
    void rescisaoACalcular();
    Decimal pagoNoAno();
    // The thirteenth's contributions and tax, wherever a part of it is paid
    // (994 to 996 outside the thirteenth's payroll, 997 to 999 in it), are
    // taxed over the year: the person's INSS and income tax over his bonds,
    // the own regime's contribution over this bond's.
    bool decimoDoAno(int codigo) const { return anodecimo::RetidoDoDecimo(codigo, p_.decimo()); }
    // The thirteenth's payroll: a bond dismissed in its month.
    bool demitidoNoDecimo() const {
        const QDate& d = s_.servidor.demissao;
        return p_.decimo() && d.isValid() && p_.dataLancamento.isValid() && d.year() == p_.dataLancamento.year() &&
               d.month() == p_.dataLancamento.month();
    }
    // ... its taxes over the year: what the month's (or for the thirteenth's
    // payroll, the year's) payrolls before this one took of a contribution or
    // tax, and the thirteenth's part in reckoning it (contribuicao).
    Fontes::NoMes noMesSefip(const QString& idevento);
    void decimoNaContribuicao(Contribuicao& c) const;
    Decimal tomadoDeVolta(Contribuicao& c);
    // What the year withheld above what is due on it: the employee's.
    void retidoAMaior(const Contribuicao& c, const Decimal& devido, const Decimal& retido);
    // What the income tax's base adds back of the contributions the year
    // withheld above what is due.
    Decimal aMaiorNoImposto(const Contribuicao& c);
    std::optional<Decimal> baseDoImpostoNoAno(const Contribuicao& c, bool antes);
    // Whether the year's thirteenth's income tax `ir` (999 of the
    // thirteenth's payroll, 996 elsewhere) is taken from the INSS row's base:
    // it takes that INSS off, and the person is on the INSS alone.
    bool impostoPeloInss(const QString& ir, int codigo);
    void tiraDaRescisao(Linha& l);
    void decimo205(Linha& l);
    // The thirteenth's payroll: what its 205 takes back of the year's thirteenth.
    Decimal deVoltaNoDecimo();
    // What the year's payrolls paid of his thirteenth before the thirteenth's
    // payroll, less what a 205 took back there: what its 205 takes back.
    Decimal adiantamentoDoAno();
    // The own regime's contribution on the year's thirteenth the income-tax
    // row `ir` takes off (its links): what the person's payrolls of the year
    // before this one withheld, and, but `antes`, this payroll's row.
    Decimal rppsDoDecimoNoAno(const QString& ir, bool antes);
    void nomeiaUmaVez();
    bool mudaODecimoDoAno() const;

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
    // The thirteenth's working values.
    bool rescisao_ = false;   // 200 is the rescission's thirteenth (DecimoDaRescisao), in a month worked
    std::optional<Decimal> pagoNoAno_;
    // The year's thirteenth paid above the rescission's, for 205 to take back:
    // the taxes of the thirteenth are on what is due.
    Decimal excesso_ = kZero;
    // The year's thirteenth the INSS row took its contribution on, and the
    // INSS due on it, for the income tax to take it off once; and the same
    // as the payrolls before this one left them.
    struct DecimoNoAno {
        Decimal base, inss, baseAntes, inssAntes;
    };
    std::optional<DecimoNoAno> decimoNoAno_;
    // By event, what the year's payrolls before this one owed of the
    // thirteenth's contribution or tax and did not withhold: named by them.
    std::map<QString, Decimal> devidoAntes_;
};

}  // namespace folha::calculo
