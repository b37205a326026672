#pragma once
// The rules of the remittance forms' common frame that need no screen: the
// completion of the typed payment date, the file sequence number (NSA), the
// filter description the letter reads back, the enabling of the buttons and
// the names of the Bradesco files.
#include <QString>
#include <optional>

#include "bank/Favorecidos.h"

namespace remessa {

// A date part after its edit is left: the completed text, and the message to
// show (empty when none), and whether the focus goes back to the edit.
struct ParteData {
    QString texto;
    QString mensagem;
    bool volta = false;
};
ParteData CompletaDia(const QString& texto);
ParteData CompletaMes(const QString& texto);
ParteData CompletaAno(const QString& texto);

// Day, month and year have 2, 2 and 4 characters.
bool DataCompleta(const QString& dia, const QString& mes, const QString& ano);

// "7" gives "000007"; an empty NSA "000000".
QString NormalizaNSA(const QString& texto);
// The NSA as a number 0..999999, or nothing (empty, not all digits, too long).
std::optional<qint64> NumeroNSA(const QString& texto);
// REMESSA + 1 as six digits (no REMESSA counts as 0).
QString SugereNSA(const Convenio& c);

// What the clerk is told after "NSA - Válidado": "NSA Válidado!" when it was
// stored; otherwise the number another station stored (so that he sends
// under the next free one), the row held by another station, or the
// agreement gone.
QString MensagemNSA(const GravacaoNSA& g, const QString& codigoConvenio);

inline const QString kNSAInvalido =
    QStringLiteral("Atenção, procedimento cancelado!\rNSA - Número Sequencial do Arquivo, Inválido!");

// L_Filtro: "1 - Centro de Custo : 0001 - ADMINISTRACAO" ...; "Filtro" with none.
QString TextoFiltro(TipoFiltro tipo, const QString& codigo, const QString& nome);
// The employee filter describes the first payee found (empty parts when none).
QString TextoFiltroMatricula(const std::vector<Favorecido>& favorecidos);
// The kind the letter reads from the first character of L_Filtro.
TipoFiltro TipoDoTextoFiltro(const QString& lFiltro);

// "FP" + day + month + NSA + ".REM".
QString NomeBradesco(const QString& dia, const QString& mes, const QString& nsa);
// A group's file in a per-group run, built from its parts: the chosen file's
// folder, its name less ".REM" and less the six-digit NSA it ends with, the
// group's NSA, and with `comNome` "__" + code + " - " + the name made safe.
QString NomeArquivoGrupo(const QString& escolhido, qint64 nsaGrupo, bool comNome, const Grupo& grupo);

}  // namespace remessa
