#pragma once
// The SIOPE file of one bimester: the education professionals of the FUNDEB
// cost centres (share "60" or "40") whose career plan is flagged for SIOPE,
// one line per employee and month with the place of work, the career
// category, the legal regime, the base salary and the gross pay split
// between the two shares. SIOPE imports it without quoting, so a value that
// holds ";" or a line break refuses the run.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

namespace siope {

// "01 - Bimestre" ... "06 - Bimestre", and the years offered.
const QStringList& Bimestres();
const QStringList& Anos();
// The months of "NN - Bimestre"; empty for anything else.
std::pair<QString, QString> MesesDoBimestre(const QString& selecao);

struct Linha {
    QString idServidor;
    QString mes;                 // "01" .. "12"
    QString cpf;
    QString servidor;
    QString codigoLocal;         // "99999999" when the employee has none
    QString local;
    Decimal horas;               // 20 when the job has none
    std::optional<qint64> tipoCategoria;
    QString tipo;
    std::optional<qint64> codigoCategoria;
    QString categoria;
    QString idVinculo;
    std::optional<Decimal> salarioBase;   // the month's SIOPE event of lowest code
    QString partilha;            // "40" or "60"
    Decimal bruto;
};

// The statement of the rows below (MES1, MES2, ANO), for the form's cdsDados.
QString Sql();
// The bimester's rows, by month, then name, then IDSERVIDOR.
std::vector<Linha> Le(db::Connection& conn, const QString& mes1, const QString& mes2, const QString& ano);

// The regime code and text of a bond.
std::pair<QString, QString> Regime(const QString& idVinculo);
// "#####0.##" with the decimal comma: 2100, 2100,5, 987,65.
QString Numero(const Decimal& d);

struct Arquivo {
    QByteArray bytes;
    QString recusa;
    explicit operator bool() const { return recusa.isEmpty(); }
};
Arquivo Monta(const std::vector<Linha>& linhas, const QString& mes1, const QString& mes2);

}  // namespace siope
