#pragma once
// Bradesco's online payslip file ("REMESSA HPAG EMPRESA"): 250-position
// records holding, for every employee of a payslip batch's selection, an
// identification record, one record per earning and per deduction (each list
// closed by a blank item) with their totals, a message record and a closing
// record; the whole between a header and a trailer. The payslip is no credit:
// the employees are those marked for it (SERVIDORES.HOLERITE "S"), whatever
// their account.
#include <QDate>
#include <QHash>
#include <vector>

#include "bank/Remessa.h"
#include "employees/FiltroServidores.h"
#include "platform/db/Database.h"

namespace holerite {

// A LOTESHOLERITES row with its payslip type.
struct Lote {
    QString IDLOTE, DESCRICAO, IDTIPO, TIPO, MES, ANO;
    QString D_TRANSMISSAO;   // DD/MM/YYYY, empty while the batch was not sent
};

struct Item {
    QString IDEVENTO;   // "S  " on the blank item that closes each list
    QString EVENTO;
    Decimal N_VALOR;
};

struct Servidor {
    QString IDSERVIDOR, SERVIDOR, CPF;
    QDate D_ADMISSAO;   // null when not known
    QString BANCO_AGENCIA, BANCO_CONTA, BANCO_CONTA_DIGITO;
    QString PISPASEP, RG, CARTEIRA_PROFISSIONAL;
    QString CARGO;      // the job of the batch's period, empty without a period row
    std::vector<Item> creditos, descontos;   // each closed by the blank item
};

// The event code of the blank item: the letter S and two blanks, sorting
// after every numeric code.
inline const QString kEspaco = QStringLiteral("S  ");

// The employees marked for the payslip, with the period rows of MES/ANO
// outer-joined, under the filter block (employee, situation, job, cost
// centre, location, career plan, bond, bank, group), by IDSERVIDOR; each
// with its earnings and deductions of the period (N_VALOR > 0, by event code)
// and the blank item closing each list.
std::vector<Servidor> LeServidores(db::Connection& conn, const QString& mes, const QString& ano, const filtro::Valores& filtros);

// The three statements LeServidores runs, and their parameters by name.
QString SqlServidores(const filtro::Valores& filtros);
QString SqlLancamentos(char tipo, const filtro::Valores& filtros);   // 'C' earnings, 'D' deductions
QHash<QString, QString> ParametrosSelecao(const QString& mes, const QString& ano, const filtro::Valores& filtros);

struct Entrada {
    QString codigoEmpresa;   // CodigoEmpresaBanco, nine digits
    Lote lote;
    QString cnpjOrgao;       // CNPJOrgao, with or without its mask
    QString data;            // DDMMYYYY, as typed
    QString tipoRemessa;     // "I", "A" or "S"
    QString operacao;        // "I" or "E"
    QString mensagem;        // MensagemHoleriteBradesco, up to 40 characters
    std::vector<Servidor> servidores;
};

inline const QString kLoteEnviado = QStringLiteral(
    "Atenção, procedimento cancelado!\r  Este lote já foi enviado, por este motivo não pode ser utilizado "
    "\"I-Inclusão\" no Tipo de Remessa do Lote");
inline const QString kSemLote = QStringLiteral("Atenção, Selecione Lote de Holerites para transmissão.");

// The batch rule of the form, in its order: a batch already sent takes no
// "I"; then a batch must be chosen. Empty when the run may go on.
QString ChecaLote(const Lote& lote, const QString& tipoRemessa);

// The typed date (DDMMYYYY) is a calendar date; else the refusal showing it.
QString ChecaData(const QString& data);

// The file, or the refusal: the date, the company code and the message by their keys,
// a file of more than 99999 records (the numbering has five positions),
// then every employee whose CPF has not 11 digits, whose net is negative or
// who holds a character Windows-1252 cannot.
remessa::Gerado GeraHoleriteOnline(const Entrada& entrada);

}  // namespace holerite
