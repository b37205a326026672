#pragma once
// SEFIP.RE, the import file of the FGTS and social-security return program
// (SEFIP 8.4): records of 360 positions, "*" in the last one. The writer is a
// pure function of what the form gathered: every check runs, record by record
// in file order, before the first byte exists, so a refused run leaves no
// half-written return that could still be transmitted.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/text/Decimal.h"
#include "platform/text/TextFile.h"

namespace sefip {

enum class Variante {
    Mensal,        // GeraArquivoSEFIP: no employee opted for the FGTS ("A" in record 10, position 214)
    MensalMisto,   // GeraArquivoSEFIPMisto: some did ("N")
    Decimo,        // GeraArquivoSEFIPDecimo: the thirteenth salary, period 13
};

// The ORGAO row as stored. EMPRESA is the company name the variant reads:
// ORGAO.EMPRESA for the monthly files, ORGAO.ORGAO for the thirteenth.
struct Empresa {
    QString IDORGAO;
    QString EMPRESA;
    QString ENDERECO, BAIRRO, CIDADE, UF;
    QString CEP_EMPRESA, TELEFONE_EMPRESA;
    QString CODIGO_CNAE, CODIGO_FPAS;
    QString TIPO_INSC_RESPONSAVEL_SEFIP, INSCRICAO_RESPONSAVEL;
    QString NOME_RESPONSAVEL, NOME_CONTATO_RESP;
    QString ENDERECO_RESPONSAVEL, BAIRRO_RESPONSAVEL, CEP_RESPONSAVEL, CIDADE_RESPONSAVEL, UF_RESPONSAVEL;
    QString TELEFONE_RESPONSAVEL, EMAIL_RESPONSAVEL;
};

// One event row of an employee's period.
struct Rubrica {
    QString IDEVENTO;
    QString TIPO;     // "C" credit, "D" deduction
    Decimal N_VALOR;
};

// A leave as stored: a SUSTADO row (its own movement code) or a MATERNIDADE row.
struct Afastamento {
    bool maternidade = false;
    QString MOVIMENTO_SEFIP;   // SUSTADO only: "P1", "P2", "P3", "Y", "X"
    QDate D_AFASTAMENTO;
    QDate D_RETORNO;           // null while the leave goes on
};

// One record 32.
struct Movimento {
    QString codigo;
    QDate data;
    bool operator==(const Movimento&) const = default;
};

// One selected period row with its employee, job and nested rows.
struct Trabalhador {
    QString IDSERVIDOR;
    QString FGTS;                      // MENSAL.FGTS
    QDate D_OPCAOFGTS;                 // MENSAL.D_OPCAOFGTS
    Decimal N_VLRMATERNIDADE;          // MENSAL.N_VLRMATERNIDADE
    QString SERVIDOR, PISPASEP, CATEGORIA_SEFIP, CARTEIRA_PROFISSIONAL, CARTEIRA_SERIE, OCORRENCIA;
    QDate D_ADMISSAO, D_NASCIMENTO;
    QString CBO;                       // CARGOS.CBO; empty without a job
    // The person behind the bond: the bonds of one CPF are one insured, and
    // his main bond is the one without a VINCULO_PRINCIPAL.
    QString CPF, VINCULO_PRINCIPAL;
    // What this bond's INSS rows of the period withheld (events 998 and 995).
    Decimal N_INSS = Decimal::fromCents(0);
    // Credits and deductions of the period with N_VALOR > 0 whose event is
    // not taken out of the SEFIP; in the monthly files followed by the
    // DEDUZSEFIP rows as negated credits.
    std::vector<Rubrica> rubricas;
    // The first part alone (no negated rows): the thirteenth salary's source.
    std::vector<Rubrica> rubricasC;
    std::vector<Afastamento> afastamentos;   // the monthly files only
};

// The form's choices as the clerk left them: the combo texts (their first
// character is the code) and the two typed dates ("dd/MM/yyyy").
struct Escolhas {
    QString Campo1;             // FGTS collection indicator
    QString Campo2;             // social-security collection indicator
    QString Campo3;             // file modality
    QString Data_FGTS;
    QString Data_Previdencia;
};

struct Entrada {
    Variante variante = Variante::Mensal;
    QString mes, ano;           // MesFolha, AnoFolha
    Escolhas escolhas;
    Empresa empresa;
    std::optional<Decimal> rat; // N_INSS_RAT of the INSS row in force on DT1; none without a row
    int percentual = 100;       // PercentualSEFIP
    // DT1 as the selection read it; null for the payroll month's own (Dt1).
    // A period above "13" has no month of its own: its SEFIP month's last day,
    // null when the period names none.
    QDate dt1;
    std::vector<Trabalhador> trabalhadores;
    // The other bonds of the file's insured with several bonds that the whole
    // organisation's return declares but this run's filters leave out: their
    // pay and INSS count where the withheld amount is shared, never as records.
    std::vector<Trabalhador> outrosVinculos;
};

// The event codes the sums single out.
inline const QString kEventoDecimo = QStringLiteral("200");
inline const QString kEventoFamilia = QStringLiteral("898");

// DT1: the last day of the payroll month (December for period 13).
QDate Dt1(const QString& mes, const QString& ano);

// The writer the monthly selection calls for: MensalMisto as soon as one
// period row has FGTS 'S', else Mensal.
Variante VarianteMensal(const std::vector<Trabalhador>& trabalhadores);

// The form's own date checks, before anything is read: which message, and
// which date edit takes the focus ("Data_FGTS" or "Data_Previdencia").
struct RecusaData {
    QString mensagem;
    QString campo;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
RecusaData ChecaDatasFormulario(const QString& mes, const QString& ano, const Escolhas& escolhas);

// The records 32 a leave gives in the payroll month that ends on dt1: its
// start while it runs into the month, its return when that falls in the month.
std::vector<Movimento> Movimentos(const std::vector<Afastamento>& afastamentos, const QDate& dt1);
// The code a return is declared with, by the leave's own code.
QString CodigoDeRetorno(const QString& codigoDoAfastamento);

// The two amounts of a worker, exact until the record rounds them.
Decimal Remuneracao(const Trabalhador& t, int percentual);   // credits × % ÷ 100 − family allowance
Decimal DecimoMensal(const Trabalhador& t);                   // event 200 of rubricasC, unscaled

// Occurrences "05" to "08": an insured with several bonds, whose records
// declare what was withheld from him (record 30, positions 202-216).
bool VariosVinculos(const QString& ocorrencia);
// One insured's withheld INSS shared by his records' pay: each share rounded
// to the cent, and the cents of rounding on the record `detentor` (the bond
// that holds the INSS row), so that the shares add up to `retido` exactly.
// Negative pay weighs nothing; with no pay at all `detentor` takes the whole.
std::vector<Decimal> RateiaDescontado(const Decimal& retido, const std::vector<Decimal>& remuneracoes, size_t detentor);
// The amount deducted from the insured of each record of the file, in the
// order of entrada.trabalhadores: zero unless his occurrence is 05 to 08.
std::vector<Decimal> Descontados(const Entrada& entrada);

using Gerado = textfile::Gerado;

// The whole file, or the first refusal (the form's date checks included).
Gerado Escreve(const Entrada& entrada);

// SEFIP.RE in the start-up folder.
QString Caminho(const QString& pasta);
// Escreve, then the file committed whole through `sink`; a refusal or a
// failed write leaves an older SEFIP.RE as it was and nothing beside it.
Gerado Grava(const Entrada& entrada, const QString& pasta, textfile::FileSink& sink);

// The success message of each variant.
QString MensagemSucesso(Variante v);

}  // namespace sefip
