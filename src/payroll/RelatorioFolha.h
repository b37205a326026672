#pragma once
// The run's report to the clerk: how it ended, who was refused and why, and
// the lists of what it left for him, with the closing message that names
// them all and the messages each list is shown in.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/text/Decimal.h"

namespace db {
class DbError;
}

namespace folha {

enum class Etapa { Geracao, Calculo };

enum class Desfecho {
    Concluido,
    Fechada,              // the period has no row or is not "ABERTA"
    EmUso,                // another station runs this period
    SemCompetenciaSefip,  // a period above "12" without its SEFIP month
    OrigemInexistente,    // generation: the source period has no rows
    DestinoExistente,     // generation: the target period already has rows
    ForaDeOrdem,          // monthly generation: a later monthly payroll than its source or its target has rows
                          // already, the source is later than the target, or it is no monthly payroll
    Interrompido,
    Falha,                // the generation failed (nothing written), or the calculation could not go on
    // The database lacks what this version's update adds for the run
    // (schema::lacksLastSteps): nothing read, nothing written.
    BancoDesatualizado,
};

// Why one employee was left as he was; the run goes on with the next.
enum class TipoRecusa {
    EmUso,          // his rows stayed held by another station past the lock timeout
    Alterado,       // another station kept changing his rows while he was saved
    ValorRecusado,  // a column refused a value the calculation gave
    Calculo,        // the calculation itself failed (a value out of the exact range)
    Banco,          // any other refusal of the database
    // A complementary payroll's employee whose month's payroll has not been
    // calculated since it was generated: what it withholds is not known.
    MesNaoCalculado,
};

struct Recusa {
    QString idservidor;
    TipoRecusa tipo = TipoRecusa::Banco;
    QString motivo;       // in the clerk's words: "registro em uso em outra estação" ...
    QString detalhe;      // the engine's own text
};

// "registro em uso em outra estação", "alterado em outra estação", "valor
// recusado pela coluna N_BRUTO" ...; `coluna`: the column, or for
// MesNaoCalculado the month ("05/2019").
QString MotivoDaRecusa(TipoRecusa tipo, const QString& coluna = {});
// The clerk's words for a refusal of the database: the kind, or the column
// that refused the value; the engine's text goes to `detalhe`.
Recusa RecusaDoBanco(const QString& idservidor, const db::DbError& e);

// The lists of the report that name employees, months or payrolls, in the
// order of its members. Each entry of one is a note (Nota): what the run
// found, as data, from which the list is written (RelatorioFolha::redige). A
// report another payroll's run gives this run (a follow-up payroll it
// calculated again) is passed on whole, note by note
// (RelatorioFolha::junta): a list added later cannot be left out of it.
enum class Lista : quint8 {
    EventosAusentes, NaoCopiados, NaoPagos, Levados, NaoCobrados, OutroValor, ComplementaresRecalculadas,
    ComplementaresNaoRecalculadas, ComplementaresFechadas, SemReferencia, DecimosNaoCalculados, NaoRetidos,
    DecimosDaRescisao, DecimosAMaior, RetidosAMaior, DecimosAMenor, DecimosPagosAMaior, DecimosNaoLancados,
    AutomaticosNaoCalculados, ParcelasNaoCobradas, DescontosNaoCobrados, PensoesNaoCobradas, DescontosAgoraCobrados,
    DescontosAgoraLevados, DecimosRecalculados, DecimosNaoRecalculados, DecimosFechados, Trazidos, Aguardando,
    Posteriores, Anteriores, SustadosAdiante, AguardamAnteriores, Fechadas, FechadasSemPagar, Retirados,
    PagosEmComplementar, NaoPagosNaComplementar, TambemNoSeguinte, DescontosJaNomeados, SustadosAteAnteriores,
    FolhasQueAguardavam, DecimosDaFolhaDoDecimo, DecimosAPagar, DecimosAcimaDoAno, RescisoesACalcular,
    DecimosNaoConferidos, DecimosADescontar, RetidosNoDecimoFechado, RetidosNaFolhaSeguinte, DeOutroCpf,
    DeSecundario, DecimosSem205, DecimosForaDo205, Quantas
};

// One entry of a list of the report.
struct Nota {
    Lista lista = Lista::EventosAusentes;
    // Said by another payroll this run calculated again: its name ("13/2019").
    QString folha;
    // The month or payroll the entry is of, "AAAAMM", for the lists by month
    // or payroll ("201906", "201914").
    QString mes;
    QString servidor;
    // What of his: each an event with its instalment and amount, as the clerk
    // reads them ("751 3/10 500,00", "998 31,30", "2.750,00"; an event code
    // alone), or the reason a payroll was left as it was.
    QStringList itens;
    bool operator==(const Nota&) const = default;
};

// "00000005 (751 3/10 500,00; 300 200,00)", as the units below the run give
// an employee's entry: the employee and his items.
Nota NotaDaEntrada(Lista lista, const QString& entrada);

struct RelatorioFolha {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;                 // the refusal or failure shown to the clerk
    int servidores = 0;               // employees of the registry
    int calculados = 0;
    int semPeriodo = 0;               // skipped: no period row
    std::vector<Recusa> recusados;
    QStringList eventosAusentes;      // system events missing from the registry
    int periodosGerados = 0;          // generation: MENSAL rows written
    int lancamentosGerados = 0;       // generation: FINANCEIRO rows written
    int lancamentosExistentes = 0;    // generation: skipped, the target already had them
    // Generation: the rows of bonds dismissed before the new month began, not
    // carried: "00000002 (300; 301 4/12)", one entry per employee.
    QStringList naoCopiados;
    QString mesNaoCopiados;           // "06/2019": the month they were dismissed before
    // Calculation: the rows typed by hand for employees without a day worked
    // in the period, kept and paid by nothing, for a complementary payroll to
    // pay if they are due: "00000014 (150 2.000,00)". Neither a permanent
    // row, not owed for a month not worked, nor an instalment; a posting of
    // one month only when no later month posts it.
    QStringList naoPagos;
    // ... and their instalments, not charged, that the next month holds at
    // the same instalment, or its generation carries so, and charges:
    // "00000002 (301 3/12)", and that month ("06/2019").
    QStringList levados;
    QString mesLevados;
    // ... and those no month charges: "00000002 (301 3/12)", and this
    // payroll's month ("05/2019").
    QStringList naoCobrados;
    QString mesNaoCobrados;
    // ... and a thirteenth typed among them (an advance, 200) that the
    // year's thirteenth's payroll, open or yet to come, pays whole:
    // "00000005 (200 1.550,00)", not to be paid by a complementary payroll.
    QStringList decimosDaFolhaDoDecimo;
    // ... and beside those named for a complementary payroll, the next
    // month's posting of the same event at the same instalment and another
    // amount: "00000005 (300 550,00)", that month being `mesLevados`.
    QStringList outroValor;
    // The open complementary payrolls of the month that come after this
    // payroll, calculated again for its employees after it: "14/2019".
    QStringList complementaresRecalculadas;
    // ... those left as they were, with the reason: "15/2019 (está sendo
    // processada em outra estação)", or the refusals of their run.
    QStringList complementaresNaoRecalculadas;
    // Closed complementary payrolls of the month, whose withholdings this
    // payroll's taxes take off the month's: "14/2019".
    QStringList complementaresFechadas;
    QString mesDasComplementares;   // "05/2019
    // Calculation: "ATIVO" employees whose salary came to 0,00 because no
    // salary reference of their plan is in force on the period's date.
    QStringList semReferencia;
    // Calculation: bonds whose "Vínculo Principal" has another CPF, each
    // calculated as a person of its own, with the main bond it names:
    // "00000005 (00000006)".
    QStringList deOutroCpf;
    // ... whose "Vínculo Principal" is itself a second bond (names a main
    // bond of its own), each calculated as a person of its own, with the
    // main bond it names: "00000017 (00000005)".
    QStringList deSecundario;
    // Calculation: employees with an event 200 posted without an amount that
    // this payroll does not calculate, kept at 0,00.
    QStringList decimosNaoCalculados;
    // ... the contributions and tax a payroll's net could not bear, not
    // withheld: "00000032 (998 31,30)", prefixed by the payroll when it is
    // another one this run calculated again ("14/2019 00000032 (998 31,30)").
    QStringList naoRetidos;
    // The thirteenth's payroll: bonds a rescission in its month paid a
    // thirteenth, taken off what it pays: "00000009 (2.750,00)".
    QStringList decimosDaRescisao;
    // A rescission's thirteenth: the year's paid above it that this payroll
    // did not take back, "00000010 (258,33)"; the thirteenth's taxes the year
    // withheld above the tables on it, "00000010 (995 85,25; 996 12,99)";
    // what a closed payroll of the month paid short, "00000007 (87,50)".
    QStringList decimosAMaior, retidosAMaior, decimosAMenor;
    // ... and what a closed payroll of the month paid above it: "00000007 (271,25)".
    QStringList decimosPagosAMaior;
    // Bonds dismissed in the payroll's month with a thirteenth of their own
    // that no payroll of the month posts, and that month ("05/2019").
    QStringList decimosNaoLancados;
    QString mesDosDemitidos;
    // Automatic events posted by hand that the run does not calculate for the
    // employee, kept at 0,00: "00000004 (102)".
    QStringList automaticosNaoCalculados;
    // Deductions the net could not bear, not charged: instalments the month
    // `mesLevados` charges at the same step, "00000005 (751 3/10 500,00)",
    // and the others, for the clerk, "00000005 (300 200,00)".
    QStringList parcelasNaoCobradas, descontosNaoCobrados;
    // ... and those an earlier calculation already left out and named for
    // the clerk to charge elsewhere, that a payroll paying him nothing (a
    // month not worked, the thirteenth's of someone dismissed) leaves out
    // again: "00000005 (752 500,00)". He may have charged them as told.
    QStringList descontosJaNomeados;
    // ... what a court orders that the net could not bear, not charged:
    // "00000005 (760 132,00)", for the clerk to settle with the beneficiary.
    QStringList pensoesNaoCobradas;
    // Deductions an earlier calculation of this payroll left out and named
    // for the clerk to charge elsewhere, that this one charges:
    // "00000005 (752 500,00)", the amount it now charges of them; and those
    // it leaves out again and hands to `mesLevados` to charge at the same
    // instalment: "00000005 (751 3/10 500,00)".
    QStringList descontosAgoraCobrados, descontosAgoraLevados;
    // The open thirteenth's payroll of the year ("13/2019") calculated again
    // after this payroll for its persons dismissed in the year ("2019") or
    // paid a thirteenth here, left as it was with the reason, or closed.
    QStringList decimosRecalculados, decimosNaoRecalculados, decimosFechados;
    QString anoDosRescindidos;
    // ... closed: what it did not pay a bond that it would pay now, reckoned
    // without writing, for the clerk to pay in a complementary payroll:
    // "13/2019 00000005 (200 2.841,67)"; whether some person waits for a
    // month of its year that holds him, whose run names it; whether one was
    // dismissed in its year.
    QStringList decimosAPagar;
    // ... closed, and not reckoned now, with the reason: "13/2019 (está
    // sendo processada em outra estação)", "13/2019 (registro em uso em outra
    // estação: 00000005)"; and the payroll whose run reckons it again
    // ("06/2019": this one, a complementary payroll itself), for the clerk to
    // run, since the closed one no run calculates.
    QStringList decimosNaoConferidos;
    QString folhaQueConfere;
    // ... and the 200 of an open payroll of its year that pays above what
    // the year owes, as it already paid it: "06/2019 00000005 (200 3.100,00;
    // devido 0,00)".
    QStringList decimosAcimaDoAno;
    // ... and, where every payroll of its year that paid it is closed, what
    // the year paid above what it owes, to take back by 205: "13/2019
    // 00000005 (205 258,33)"; and the contributions and tax the year withheld
    // on the thirteenth above what is due on it, the employee's: "13/2019
    // 00000005 (998 85,25; 999 12,99)".
    QStringList decimosADescontar, retidosNoDecimoFechado;
    // Calculation of a monthly payroll: the open payrolls of its employees'
    // rescissions in the year, whose thirteenth takes off what this one now
    // pays of it otherwise, to be calculated again: "07/2019 (00000005)".
    QStringList rescisoesACalcular;
    // ... and the later open payrolls of the year that pay part of the
    // thirteenth of its employees and reckon his year over it, left to name
    // what the year withheld above the due on it, to be calculated again:
    // "14/2019 (00000005)".
    QStringList retidosNaFolhaSeguinte;
    bool decimoFechadoAguarda = false, decimoFechadoNaRescisao = false;
    // Calculation of a monthly payroll: what its generation left behind of
    // an employee, brought back now that the reason is gone (a dismissal
    // removed or moved later, a leave shortened, an instalment charged after
    // all, or one not charged after all when a leave is added or lengthened
    // or a dismissal moved earlier): "00000005 (114; 281; 751 3/10)". A
    // monthly generation from a closed month names here what it carries of
    // what that month's own generation left behind.
    QStringList trazidos;
    // ... not brought back yet, since its source month has something of
    // theirs to bring back first: the employees, and that month ("04/2019").
    QStringList aguardando;
    QString mesAguardado;
    // Later monthly payrolls with something of this run's employees to bring
    // back, or that hold one of them otherwise than their calculation would
    // now (paid though he was dismissed before they began, unpaid though he
    // would be paid now, paid for other worked days), to be calculated in
    // order: "05/2019 (00000005)". A
    // complementary payroll names those that follow what it charges of its
    // SEFIP month.
    QStringList posteriores;
    // Earlier open monthly payrolls that hold one of this run's employees
    // otherwise than their calculation would now (a dismissal typed, moved or
    // removed, a leave changed since they were calculated), to be calculated
    // first, in order: "05/2019 (00000005)".
    QStringList anteriores;
    // Later open monthly payrolls among `posteriores` that paid one of this
    // run's employees rows it changed what they bring back or carry, held
    // until they are calculated again (nothing paid, "SUSTADO"), so that no
    // posting is paid and no instalment charged by two months meanwhile:
    // "06/2019 (00000005)", in order.
    QStringList sustadosAdiante;
    // Calculation of a monthly payroll: employees left exactly as they were,
    // not calculated, since an earlier open monthly payroll holds them (or
    // another bond of their person) that way: what this month would bring
    // back or charge after that month as it stands, that month, once run,
    // pays or charges itself. The first such month, to be run first, then
    // each month it names, and this one again: "05/2019 (00000005)", in the
    // order of the months.
    QStringList aguardamAnteriores;
    // The thirteenth's payroll, or a complementary payroll that pays or
    // takes back a thirteenth: employees held ("SUSTADO", nothing paid) while
    // an open monthly payroll of the year holds them otherwise than its
    // calculation would now (AguardamNoDecimo), and that month, the first to
    // run: "06/2019 (00000005)".
    QStringList sustadosAteAnteriores;
    // The thirteenth's payroll: bonds held ("SUSTADO", nothing paid) since
    // the year's payrolls paid part of their thirteenth, no 205 is posted,
    // and the registry has none to take it back: what the year paid,
    // "00000023 (3.250,00)".
    QStringList decimosSem205;
    // ... held so where 205 is registered, but the year paid part of their
    // thirteenth by events its base leaves out: each with what the year paid
    // by it, "00000005 (201 1.550,00)".
    QStringList decimosForaDo205;
    // Calculation of a monthly payroll: the open complementary payrolls
    // that held its employees so until it was run, to be calculated again:
    // "15/2019 (00000005)". The thirteenth's payroll is calculated again
    // after it (decimosRecalculados).
    QStringList folhasQueAguardavam;
    // Closed monthly payrolls, left as they are, and what their generation
    // left behind: "05/2019 00000005 (114; 281; 751 3/10)". Named by the run,
    // or by a monthly generation from such a month.
    QStringList fechadas;
    // Closed monthly payrolls, left as they are, that did not pay an employee
    // of this run though they would pay him now: "06/2019 (00000005)".
    QStringList fechadasSemPagar;
    // Calculation of a monthly payroll worked after all: its rows that a
    // later closed month, which paid the employee, already paid or charged
    // in its place (a last instalment, or a posting of one month), taken out
    // of it so that each is paid once: "06/2019 00000005 (300 1/1; 752 4/4)".
    QStringList retirados;
    // ... and its postings of one month that a complementary payroll of the
    // month pays too (PagosTambemEmComplementar), by that payroll: "14/2019
    // 00000005 (300 500,00)"; for someone the month pays, and for someone it
    // does not, whose posting is then not put to the clerk again.
    QStringList pagosEmComplementar, naoPagosNaComplementar;
    // ... and its instalments that the next month, generated before the
    // records of what a generation carries existed, holds at the same
    // instalment (TambemNoSeguinte): "06/2019 00000005 (300 1/1; 751 3/10)".
    QStringList tambemNoSeguinte;
    bool seguinteFechado = false;  // that month is closed: they are settled in this one

    // What the lists are written from, in the order the run found it.
    std::vector<Nota> notas;
    // An employee's entry of a list: his items, if any.
    void anota(Lista lista, const QString& servidor, const QStringList& itens = {});
    // ... of a list by month or payroll ("AAAAMM"); the same entry twice is one.
    void anotaNoMes(Lista lista, const QString& mes, const QString& servidor, const QStringList& itens = {});
    // ... and an entry the units below give whole (NotaDaEntrada).
    void anotaEntrada(Lista lista, const QString& entrada);
    // The employee's entries of those lists, said by this payroll, taken out
    // again: a calculation of him made once more says its own.
    void esquece(const QString& servidor, std::initializer_list<Lista> listas);
    // ... of every one of `servidores`.
    void esquece(const QSet<QString>& servidores, Lista lista);
    // Everything the run of another payroll (`folha`, "13/2019") said, passed
    // on whole: an employee's entries marked with that payroll, the months
    // and payrolls it names as they are, once.
    void junta(const RelatorioFolha& outra, const QString& folha);
    // Writes every list from the notes, as the clerk reads it.
    void redige();
    // Where an employee's turn finds the report, for it to go back there if
    // his turn is undone: what turns add to it and count in it.
    struct Marca {
        size_t notas = 0, recusados = 0;
        int calculados = 0, semPeriodo = 0;
        QString mesLevados;
        bool seguinteFechado = false;
    };
    Marca marca() const { return {notas.size(), recusados.size(), calculados, semPeriodo, mesLevados, seguinteFechado}; }
    // Back where `m` was taken; the turns since add and count nothing.
    void volta(const Marca& m);

    // Whether anything was skipped, refused or missing.
    bool temAvisos() const;
    // The closing message of a run: "Servidores calculados: N.", then the
    // counts and codes of what was skipped or refused, when there are any.
    QString avisos() const;
    // ... each of its parts, in order.
    QStringList partesDosAvisos() const;
    // What the employee form's save, which takes the run's turn for one
    // person, tells the clerk of him: every part but the count.
    QStringList avisosDaGravacao() const;
};

// A closed thirteenth's payroll a run calculated for, and what it no longer
// pays (decimosFechados, decimosAPagar and its flags), or that it could not
// tell (decimosNaoConferidos): "Atenção, folha do décimo terceiro fechada,
// que fica como está: 13/2019. …"; empty when none.
QString MensagemDecimosFechados(const RelatorioFolha& r);
// A closed thirteenth's payroll (`decimo`, "13/2019"; empty when not known
// which) that could not be reckoned now for `causa`: the payroll `folha`
// ("06/2019") to run again, whose run says what it did not pay.
QString MensagemDecimoNaoConferido(const QString& decimo, const QString& causa, const QString& folha);
// What a month not worked did not pay or charge of the report's employees,
// and where it goes (naoPagos, decimosDaFolhaDoDecimo, levados, outroValor,
// naoCobrados), in the run's messages.
QStringList MensagensDoMesNaoTrabalhado(const RelatorioFolha& r);
// "Atenção, folhas da rescisão, abertas, …: 07/2019 (00000005). …"
QString MensagemRescisoesACalcular(const QStringList& folhas);
QString MensagemRetidosNaFolhaSeguinte(const QStringList& folhas);
// "Lançamentos que a geração desta folha deixou para trás, trazidos de volta: …"
QString MensagemTrazidos(const QStringList& trazidos);
// What the closed months about this one keep or kept in its place: the
// closed months that stay without what their generation left behind, those
// that did not pay someone they would pay now, and the rows taken out of
// this one that a closed later month paid.
QStringList MensagensDasFechadas(const RelatorioFolha& r);
QString MensagemFolhaFechada();           // "Atenção, procedimento cancelado, Folha Fechada!"
QString MensagemOrigemInexistente();      // "Atenção, procedimento cancelado! Folha Informação não existe!"
QString MensagemDestinoExistente();       // "Atenção, procedimento cancelado! Folha Atual já existe!"
// A monthly generation from `origem` into `destino` ("MM/AAAA") refused
// because the monthly payrolls `posteriores` (later than the source, in
// order) have rows already: their instalments would be charged again. Names
// them and the order to follow. `daOrigem`: the only later payroll was
// itself generated from `origem`.
QString MensagemForaDeOrdem(const QString& origem, const QString& destino, const QStringList& posteriores,
                            bool daOrigem);
// A monthly generation from `origem` into the earlier `destino` refused: the
// instalments of the months between would be charged twice. `anterior`: the
// last monthly payroll before the target (empty when none);
// `posteriores`: the monthly payrolls after the target, in order.
QString MensagemOrigemPosterior(const QString& origem, const QString& destino, const QString& anterior,
                                const QStringList& posteriores);
// "Atenção, lançamentos desta folha que uma folha complementar dela também
// paga: 14/2019 00000005 (300 500,00). ..."
QString MensagemPagosEmComplementar(const QStringList& entradas);
// ... and for someone the month does not pay: "Lançamentos digitados de
// servidores sem dias trabalhados, não pagos nesta folha, que uma folha
// complementar dela já paga: 14/2019 00000005 (300 500,00). ..."
QString MensagemNaoPagosNaComplementar(const QStringList& entradas);
// "998 31,30", "999 4,10": amounts above zero, by event, less `menos`'s.
QStringList ItensPorEvento(const std::map<QString, Decimal>& valores, const std::map<QString, Decimal>& menos = {});
// ... joined: "998 31,30; 999 4,10".
QString ValoresPorEvento(const std::map<QString, Decimal>& valores, const std::map<QString, Decimal>& menos = {});
// "Atenção, evento 200 (décimo terceiro) lançado sem valor, que esta folha não
// calcula, mantido em 0,00: ..." for the employees given.
QString MensagemDecimoNaoCalculado(const QStringList& servidores);
// "Atenção, INSS, RPPS e IRRF que o pagamento da folha não comporta, não
// descontados: ..." for the entries given ("00000032 (998 31,30)").
QString MensagemNaoRetidos(const QStringList& servidores);
// What a rescission's thirteenth leaves to the clerk, for the entries given:
// the year's paid above it and not taken back ("00000010 (258,33)"), its
// taxes withheld above what is due ("00000010 (995 85,25)"), what a closed
// payroll of the month paid short ("00000007 (87,50)"), and the bonds
// dismissed in `mes` ("05/2019") whose thirteenth no payroll of it posts.
QString MensagemDecimoAMaior(const QStringList& entradas);
QString MensagemRetidoAMaior(const QStringList& entradas);
QString MensagemDecimoAMenor(const QStringList& entradas);
QString MensagemDecimoPagoAMaior(const QStringList& entradas);
QString MensagemDecimoNaoLancado(const QString& mes, const QStringList& servidores);
// "Atenção, servidores sustados nesta folha, sem nada pago, a quem o ano já
// pagou parte do décimo terceiro ...: 00000023 (3.250,00). Cadastre o evento
// 205 ..." for the entries given.
QString MensagemDecimoSem205(const QStringList& entradas);
// "Atenção, servidores sustados nesta folha, ... eventos fora da base de
// cálculo do evento 205 ...: 00000005 (201 1.550,00). Inclua-os ..."
QString MensagemDecimoForaDo205(const QStringList& entradas);
// "Atenção, eventos automáticos lançados que o cálculo não calcula para o
// servidor, mantidos em 0,00: ..." ("00000004 (102)").
QString MensagemAutomaticosNaoCalculados(const QStringList& entradas);
// Deductions the net could not bear, not charged: instalments the month
// `mes` ("06/2019"; empty: the next one) charges at the same step, and the
// others ("00000005 (751 3/10 500,00)").
QString MensagemParcelasNaoCobradas(const QString& mes, const QStringList& entradas);
QString MensagemDescontosNaoCobrados(const QStringList& entradas);
// "Atenção, descontos que um cálculo anterior desta folha deixou de cobrar e
// mandou descontar noutra folha, e que ela continua sem cobrar: ..."
QString MensagemDescontosJaNomeados(const QStringList& entradas);
// "Atenção, pensão alimentícia que o pagamento da folha não comporta, não
// descontada nesta folha: 00000005 (760 132,00). ..."
QString MensagemPensoesNaoCobradas(const QStringList& entradas);
// "Atenção, descontos que um cálculo anterior desta folha deixou de cobrar,
// por não os comportar, agora cobrados nesta folha: 00000005 (752 500,00). ..."
QString MensagemDescontosAgoraCobrados(const QStringList& entradas);
// "Atenção, descontos que um cálculo anterior desta folha deixou de cobrar,
// por não os comportar, e que agora a folha 06/2019 cobra, na mesma parcela:
// 00000005 (751 3/10 500,00). ..." (`mes` empty: "a folha seguinte").
QString MensagemDescontosAgoraLevados(const QString& mes, const QStringList& entradas);
// A run that failed, by the kind of the failure, with the engine's text as the
// detail. A calculation that failed says the employees calculated before
// stay saved only when there are some (`calculados`).
QString MensagemFalha(const db::DbError& e, Etapa etapa, int calculados);

}  // namespace folha
