#pragma once
// What the calculation reads from the database, shared by the run over every
// employee and the calculation of the employee on screen: the registry of
// events with its links, an employee's event rows, and the sources that answer
// the calculation from the tables as they stand.
#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <array>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/LiquidoDoVinculo.h"
#include "payroll/VinculosDaPessoa.h"
#include "platform/db/Database.h"
#include "rules/TabelaVigente.h"

namespace folha {

// EVENTOS with its fixed bases and its base and deducting pairs.
Cadastro LeCadastro(db::Transaction& t, const QStringList& sistema);

// "SELECT <the columns LeLancamento reads> FROM FINANCEIRO WHERE " + the condition.
QString LeituraLancamentos(const QString& where);
// The row a statement of LeituraLancamentos stands on (IDSERVIDOR is its first column).
Lancamento LeLancamento(const db::Statement& s);
// AVISO_NAOCOBRADO of a row: "S" while what it kept left out was named for the clerk.
db::Value AvisoNaoCobrado(const Lancamento& l);

// The MENSAL columns the calculation reads of a period row, each prefixed
// with `alias` and a point when given, in the order LeMensal takes them.
QString ColunasMensal(const QString& alias = {});
// The period row a statement stands on, its columns from `primeira` (1-based)
// on in the order of ColunasMensal.
Mensal LeMensal(const db::Statement& s, int primeira);

// An SQL condition on a FINANCEIRO row: its period row, if any, is "ATIVO",
// a month the payroll paid.
QString CondicaoMesPago();
// ... and the same of a period row's situation, as a calculation leaves it
// (an empty one is saved as none).
inline bool MesPago(const QString& situacao) { return situacao.isEmpty() || situacao == kAtivo; }

// The statement that reads one employee's rows of a period's SEFIP month
// (IDSERVIDOR, MES, ANO bound in order): for a thirteenth, only a month that
// was paid, since nothing of a month not worked counts towards it, as in
// LeAnoDoDecimo.
QString LeituraMesSefip(const Periodo& p);

// A person's bonds in the period as QuemRetem decides on them: which of his
// bonds withholds his INSS and his income tax, by registration: the main
// bond when it is calculated and the payroll pays him something, otherwise
// another bond it pays (the main bond not calculated: no period row or no
// day worked; in a complementary payroll, no row or nothing paid). By main
// bond, for the persons given (`pessoas`: by main bond, his bonds, as
// PessoasDeVarios gives them). `pessoa`: the bonds of the one person given
// (the employee form's save), read alone.
struct Substitutos {
    QString inss, irrf;      // registrations; empty: nobody
    QStringList comDecimo;   // outside the thirteenth's payroll: the bonds it pays a thirteenth
    QStringList comRescisao;  // ... of them, those it pays a rescission's thirteenth (DecimoDaRescisao)
};
QHash<QString, Substitutos> SubstitutosDosPrincipais(db::Transaction& t, const Periodo& p,
                                                     const QHash<QString, QStringList>& pessoas,
                                                     const VinculosDaPessoa* pessoa = nullptr);

// An employee's dependants (DEPENDENTES).
std::vector<Dependente> LeDependentes(db::Transaction& t, const QString& idservidor);

// A column of a FINANCEIRO row read without an alias: 1 where its event is
// what a court orders (Cadastro::ePensao), for ValorLancado.
// The events that are what a court orders (Cadastro::ePensao), read alone.
QSet<QString> EventosDePensao(db::Transaction& t);

inline constexpr const char* kEhPensao =
    "(SELECT COUNT(*) FROM EVENTOS E WHERE E.IDEVENTO = FINANCEIRO.IDEVENTO"
    " AND '01' IN (E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03))";

// Whether a payroll of `p`'s month that comes before it (as
// Fontes::retidoNoMesSefip orders them; for the thirteenth's payroll, any
// payroll of its month) holds the bond's 200 as the posting dialog posts it
// (Fontes::decimoDaRescisaoAntes).
// Over the bonds `principal` gathers (empty: `s` alone).
bool DecimoDaRescisaoAntes(db::Transaction& t, const Periodo& p, const Servidor& s, const QString& principal);

// A complementary payroll's employee whose month (the monthly payroll of its
// SEFIP month, open) still holds, for one of the person's bonds, calculated
// rows its generation copied from the month before: that month has not been
// calculated since, and what it withholds is not known yet. The month
// ("05/2019"), or empty.
QString MesNaoCalculado(db::Transaction& t, const Periodo& p, const Servidor& s);

// The month's payrolls that come before `p` in sharing its taxes
// (Fontes::retidoNoMesSefip) and are closed: the complementary payrolls of
// its month, as "14/2019", in order. Empty for the thirteenth's payroll.
QStringList ComplementaresFechadasDoMes(db::Transaction& t, const Periodo& p);

// The open complementary payrolls of `p`'s month that come after it ("MM",
// "AAAA"), in order: those the month's payroll is shared with.
std::vector<std::pair<QString, QString>> ComplementaresSeguintes(db::Transaction& t, const Periodo& p);

// A complementary payroll stands for its SEFIP month in every tax: its row is
// calculated with the person's INSS, own-regime and income-tax switches of
// his row of that month, whenever it is calculated, so that a switch changed
// there reaches it. While that month holds no row of his (it is not yet
// generated), his latest month's row before it stands for it, the row its
// generation would copy: the complementary payroll's own switches are
// generated off. Without any, its own switches stand. Nothing for any other
// period.
void ChavesDoMesSefip(db::Transaction& t, const Periodo& p, const QString& idservidor, Mensal& m);

// The condition that picks, as the MENSAL row aliased `alias`, the row whose
// switches a complementary payroll takes for that row's employee (see
// ChavesDoMesSefip). It takes the parameter :MESSEFIP, bound to
// AnoMesSefip(p).
QString LinhaDasChavesDoMesSefip(const QString& alias);
QString AnoMesSefip(const Periodo& p);

// Every FINANCEIRO row the condition selects (its values bound in order), by employee.
QHash<QString, std::vector<Lancamento>> LeLancamentos(db::Transaction& t, const QString& where,
                                                      const std::vector<db::Value>& params);

// Answers the calculation from the database as it stands: a read-committed
// transaction sees every employee saved earlier in the run. What it reads is
// kept, so each table and key is read once per date.
class FontesBanco final : public Fontes {
public:
    // pessoas: by main bond, the bonds of every person of more than one
    // (ComumDaFolha::vinculosDaPessoa); the others have no credits to read.
    // `ano`: the year's rows of the thirteenth, of the months paid
    // (LeAnoDoDecimo). Reads in a read-only transaction of its own.
    FontesBanco(db::Connection& conexao, const Periodo& p, QHash<QString, std::vector<Lancamento>> ano,
                QHash<QString, QStringList> pessoas);
    // ... or in the run's own transaction `t`, which then sees what the run
    // wrote and has not committed yet: a person's bonds saved together with
    // the move of his taxes read each other as written.
    FontesBanco(db::Transaction& t, const Periodo& p, QHash<QString, std::vector<Lancamento>> ano,
                QHash<QString, QStringList> pessoas);

    // Reads at once what one employee's rows dated `data` will ask: the legal
    // tables, every event's percentage and every fixed base's value in force,
    // the function's commission and the plan's references. One statement each
    // instead of one per row.
    void carregaVigentes(const QDate& data, const QString& idfuncao, const QString& idpccs);

    db::Transaction& transacao() { return t_; }
    // A closed thirteenth's payroll reckoned again (adiantamentoTomadoNoDecimo).
    void tomaOAdiantamentoNoDecimo() { adiantamentoTomado_ = true; }
    bool adiantamentoTomadoNoDecimo() override { return adiantamentoTomado_; }

    TabelaFaixas tabela(TabelaLegal tl, const QDate& data) override;
    std::optional<Decimal> valorFixa(const QString& id, const QDate& data) override;
    std::optional<Decimal> percentual(const QString& id, const QDate& data) override;
    std::optional<Decimal> comissao(const QString& idfuncao, const QDate& data) override;
    std::vector<Referencia> referencias(const QString& idpccs, const QDate& data) override;
    Decimal creditosOutrosVinculos(const Servidor& s, const QString& principal, int reuniao) override;
    NoMes retidoNoMesSefip(const Servidor& s, const QString& principal, const QString& idevento) override;
    Decimal pensao(const QString& idPagador, int indice) override;
    // ... of the three alimony fields at once (PENSAO_TIPO, _02, _03).
    std::array<Decimal, 3> pensoes(const QString& idPagador);
    std::vector<Lancamento> anoDecimo(const QString& id) override;
    std::optional<MesDoServidor> mesSefip(const Servidor& s) override;
    Decimal decimoPagoNoAno(const Servidor& s) override;
    bool decimoDaRescisaoAntes(const Servidor& s, const QString& principal) override;
    NoMes decimoRetidoNoAno(const Servidor& s, const QString& principal, const QString& idevento) override;
    QString decimoPagoDepois(const Servidor& s, const QString& principal) override;
    Decimal decimoDaRescisaoFechado(const Servidor& s) override;
    bool decimoLancadoNoMes(const Servidor& s) override;
    bool rescisaoAberta(const Servidor& s, const QString& mes) override;
    Decimal rescisaoNoDecimo(const Servidor& s) override;
    bool pessoaSoNoInss(const Servidor& s, const QString& principal) override;
    std::optional<RegimesNoMes> regimesNoMes(const QString& id, const QString& mes, const QString& ano) override;
    // What the person's payrolls of the year paid of the thirteenth outside
    // the base their income-tax row took, less the contributions on it that
    // row did not take off (decimoRetidoNoAno, the thirteenth's payroll).
    Decimal foraDaBaseDoImposto(const QStringList& vinculos);
    // The bonds of the person `principal` gathers (his main bond, and those
    // naming it with his CPF) and `s`: `s` alone without a group, or where
    // the person has no other bond. Of the persons given, not read.
    QStringList vinculosDaPessoa(const Servidor& s, const QString& principal);
    QSet<QString> folhasDaRescisao() override;
    QSet<QString> decimosDaRescisaoNoAno(const Servidor& s) override;

private:
    struct PorDono {
        // By owner and day: a key of its own for each of the run's many
        // asks would be a string built, and freed, every time.
        QHash<std::pair<QString, qint64>, std::optional<Decimal>> lidos;
        QSet<qint64> completos;                         // dates read for every owner at once
        std::unique_ptr<regras::LeitorTabelaVigente> leitor;
    };
    std::optional<Decimal> porDono(PorDono& cache, regras::TabelaDatada tabela, const QString& coluna,
                                   const QString& dono, const QDate& data);
    void carregaPorDono(PorDono& cache, regras::TabelaDatada tabela, const QString& coluna, const QDate& data);

    std::optional<db::Transaction> propria_;   // the read-only transaction of its own, when it has one
    db::Transaction& t_;
    const Periodo& p_;
    QHash<QString, std::vector<Lancamento>> ano_;
    QHash<QString, QStringList> pessoas_;
    bool adiantamentoTomado_ = false;
    std::map<std::pair<int, qint64>, TabelaFaixas> tabelas_;
    std::unique_ptr<regras::LeitorTabelaVigente> leitores_[5];
    PorDono fixas_, percentuais_;
    QHash<std::pair<QString, qint64>, std::optional<Decimal>> comissoes_;
    QHash<std::pair<QString, qint64>, std::vector<Referencia>> referencias_;
    std::unique_ptr<db::Statement> comissao_, referencia_, noMes_, pagoNoAno_, retidoNoAno_, pagoDepois_, rescisao_, soNoInss_,
        regimes_, foraDoImposto_;
    std::map<int, std::unique_ptr<db::Statement>> credito_;
    std::optional<bool> mesComOutras_;
    std::optional<QSet<QString>> folhasDaRescisao_;   // a monthly payroll: its month has closed complementary payrolls
    std::unique_ptr<db::Statement> pensoes_;
};

// The rows the thirteenth salary scans: the months of its year, and the
// complementary payrolls standing for one of them, but for a month whose
// period row was not paid ("DEMITIDO", "SUSTADO"), newest month first as
// text; `idservidor` empty for every employee. A month not worked pays
// nothing, and nothing of it counts.
QHash<QString, std::vector<Lancamento>> LeAnoDoDecimo(db::Transaction& t, const QString& ano,
                                                      const QString& idservidor = {});

}  // namespace folha
