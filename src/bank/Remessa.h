#pragma once
// What every bank credit remittance is made of: the paying agreement (a
// CONVENIOS row as stored), the payees of the period, the payment date, the
// period paid and the moment of generation. The writers are pure functions of
// these; the forms only gather them.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/text/Decimal.h"
#include "platform/text/TextFile.h"

namespace remessa {

// A CONVENIOS row, columns at the widths the registry stores them.
struct Convenio {
    QString COD_CONVENIO;
    QString CONVENIO;
    QString AGENCIA;
    QString AGENCIA_DIGITO;
    QString CONTACORRENTE;
    QString CONTACORRENTE_DIGITO;
    QString EMPRESA;
    QString EMPRESA_CIDADE;
    QString EMPRESA_BANCO;
    QString EMPRESA_BANCO_CODIGO;
    QString EMPRESA_ENDERECO;
    QString EMPRESA_NUMERO;
    QString EMPRESA_BAIRRO;
    QString EMPRESA_CEP1;
    QString EMPRESA_CEP2;
    QString EMPRESA_NUMEROCONVENIO;
    QString EMPRESA_CNPJ;
    QString TIPO_COMPROMISSO;     // Caixa: "01", "02", "03" or "06"
    QString CODIGO_COMPROMISSO;   // Caixa: "0000" to "0014"
    std::optional<qint64> REMESSA;   // the NSA of the last file sent
};

// One row of the payee list.
struct Favorecido {
    QString COD_FUNCIONARIO;
    QString NOME;
    QString BANCO_AGENCIA;
    QString BANCO_AGENCIA_DIGITO;
    QString BANCO_CONTA;
    QString BANCO_CONTA_DIGITO;
    QString BANCO_OPERACAO;
    QString CPF;
    Decimal BRUTO;
    Decimal DESCONTOS;
    Decimal LIQUIDO;
};

struct Entrada {
    Convenio convenio;
    std::vector<Favorecido> favorecidos;
    QString pagamento;    // the typed payment date, DDMMYYYY
    QString mes, ano;     // the period paid
    QDateTime momento;    // the moment of generation
    QString nsa;          // the file sequence number, six digits, where the file carries it
};

// A written file, or why none was.
using Gerado = textfile::Gerado;

inline const QString kCancelado = QStringLiteral("Atenção, procedimento cancelado!");
// A run that would pay nobody (or send nobody's payslip) writes no file.
inline const QString kInformeServidores = QStringLiteral("Atenção, informe Servidores!");

// The bank code of each layout.
inline const QString kBancoDoBrasil = QStringLiteral("001");
inline const QString kBradesco = QStringLiteral("237");
inline const QString kCaixa = QStringLiteral("104");

// Checks common to the writers, in the order they run; each gives the whole
// message or an empty text.
// The agreement belongs to the layout's bank.
QString ChecaBanco(const Convenio& c, const QString& bancoDoArquivo);
// DDMMYYYY is a calendar date; the refusal names the date as `qual` and
// shows it as DD/MM/YYYY.
QString ChecaData(const QString& data, const QString& qual);
QString ChecaPagamento(const QString& pagamento);   // "Data prevista para pagamento"

// Collects the offenders of one run and words the refusal: the first 20
// after "Atenção, procedimento cancelado!", then "e mais N".
class Ofensas {
public:
    void convenio(const Convenio& c, const QString& coluna, const QString& motivo);
    void favorecido(const Favorecido& f, const QString& motivo);
    void servidor(const QString& idservidor, const QString& nome, const QString& motivo);
    bool vazia() const { return linhas_.isEmpty(); }
    QString mensagem() const;

private:
    QStringList linhas_;
};

// The agreement's columns as the registry stores them: each one the writer
// copies must be filled and at its stored width (a short one would shift the
// record). `exceto` names columns a layout's own check already covers.
void ChecaConvenio(const Convenio& c, const QStringList& colunas, Ofensas& ofensas, const QStringList& exceto = {});

// Characters `from` (1-based) to the end of `s`, when every character before
// them is "0": a file with no room for the others must not drop a digit, or
// it would pay another account.
std::optional<QString> SemZerosAntes(const QString& s, int from);

// An agency or account that is empty or all zeros pays nobody.
bool VazioOuZeros(const QString& s);

// What no bank file takes from a payee: an agency or account empty or all
// zeros, a name with a character Windows-1252 cannot hold. Returns whether the
// payee passed.
bool ChecaFavorecido(const Favorecido& f, Ofensas& ofensas);

}  // namespace remessa
