#pragma once
// The imports of the registries from the previous payroll system's database:
// jobs and locations from its TABFUN and LOCAL, cost centres from LOCAL, the
// events of its last closed month, and the employees with their dependants.
//
// Each import is planned first: the source is read whole and every row is
// mapped or set aside with its reason, while nothing is written. The clerk
// reads the plan and confirms; the plan is then written in one transaction
// (the target's rows deleted, the mapped rows inserted), so a database error
// on the way leaves every table as it was.
//
// Only SELECT statements run on the source, in a read-only transaction.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"
#include "registries/LimpezaEmUso.h"

namespace legado {

enum class Alvo { Cargos, Centros, Locacoes, Eventos, Servidores };

struct Definicao {
    Alvo alvo;
    const char* tabela;           // the table replaced
    const char* classeFormulario; // the registry form whose "Importação" tab runs it
    const char* plural;           // "cargos", as the confirmation counts them
    const char* primeiraChave;    // the record the registry reopens on afterwards
};
const Definicao& DefinicaoDe(Alvo alvo);
const std::vector<Definicao>& Definicoes();

// The previous system's figures of events, banks and jobs are read from its
// last closed month.
constexpr int kMesOrigem = 12;
constexpr int kAnoOrigem = 2016;

// ---- the mappings, one value at a time
// A job, cost-centre or location code: trimmed and left-filled with "0" to
// the registries' four characters; nullopt when empty or longer than four.
std::optional<QString> ChaveQuatro(const QString& codigo);
// "05" -> "3 - Médio Completo"; the stored code is the text's first character.
QString TextoEscolaridade(const QString& nivelesc);
// "10" -> "3 - Contratado"; empty for a situation the system has no bond for.
QString TextoVinculo(const QString& sitfun);
// The digits of `texto` laid into `mascara` ('0' and '#' take a digit),
// left-filled with "0" to the mask's digits; empty when there are none;
// nullopt when there are more digits than the mask holds.
std::optional<QString> MascaraDigitos(const QString& texto, const QString& mascara);

struct DadosBancarios {
    QString idBanco;   // 5
    QString agencia;   // 4 (characters 3..6 of the agency filled to 6)
    QString conta;     // 11 (characters 2..12 of the account filled to 13)
    QString digito;    // 1 (character 13)
};
DadosBancarios Banco(const QString& codComp, const QString& agencia, const QString& conta);

// LOCAL + " Cartório :  " + CARTORIO + ... , cut to the column's 50 characters.
QString DocumentoDependente(const QString& local, const QString& cartorio, const QString& registro,
                            const QString& livro, const QString& folha);

// The photo as a JPEG the reports decode: empty stays empty; nullopt when the
// bytes are no picture QImage reads (BMP, JPEG, PNG ...).
std::optional<QByteArray> FotoJPEG(const QByteArray& bytes);

// A source date: null and the zero date 30/12/1899 read as empty.
QDate DataOrigem(const QDate& d);

// ---- the plan
// The unit a new cost centre belongs to, as the registry gives a new one:
// CodigoUAPadrao and CNPJOrgao.
struct Contexto {
    QString codigoUA;    // the cost centres' CODIGO_UA
    QString cnpjOrgao;   // the cost centres' CNPJ_UA
};

struct Plano {
    Alvo alvo = Alvo::Cargos;
    int apagar = 0;                        // target rows deleted
    int incluir = 0;                       // target rows inserted
    int incluirDependentes = 0;            // DEPENDENTES rows inserted (employees)
    std::vector<carga::Recusa> separadas;  // source rows left out, with key and reason
    std::vector<carga::Recusa> avisos;     // rows imported with a value left out (a photo that does not decode)
    std::vector<QString> chaves;           // the keys inserted into the target, in order
    // Cost centres and locations: the codes still in use that the source
    // does not bring back, which the delete leaves in place.
    cadastros::MantidosEmUso mantidos;
    carga::Plano escrita;                  // the delete, then the inserts
    // The target's rows counted and replaced (the employees with their
    // dependants): Grava refuses the plan when another station changed them.
    carga::Retrato retrato;

    // What the clerk confirms: the table, the rows that go, come and are set
    // aside with their keys (the first 20, then "e mais N"), and what stays.
    QString confirmacao() const;
};

using Progresso = std::function<void(int feito, int total)>;

// Reads the source on `origem` (SELECTs only, read-only transaction) and the
// target's row count (and the dependants' keys) on `destino`; writes nothing.
// Throws db::DbError when a source query fails (a missing table, say).
Plano Planeja(Alvo alvo, db::Connection& origem, db::Connection& destino, const Contexto& contexto,
              const Progresso& progresso = {});

// Writes the plan in one transaction: all of it or, on an error, nothing.
// The codes in use are read again in that transaction, so a row named since
// the plan was read is kept too. Nothing is written when the rows the plan
// counted changed since (MensagemCadastrosAlterados, in `alteracao`).
carga::ResultadoPlano Grava(db::Connection& destino, const Plano& plano, const Progresso& progresso = {});
// "Atenção, procedimento cancelado! Os cargos foram alterados em outra
// estação depois da conferência da importação; importe novamente. Nada foi
// alterado." (`quais` each with its article).
QString MensagemCadastrosAlterados(const QStringList& quais);

// ---- the guard of the import tabs
// Empty: the typed code matches [seguranca] CodigoImportacao; otherwise the refusal.
QString RecusaCodigo(const QString& configurado, const QString& digitado);
QString MensagemCodigoNaoConfigurado();
QString MensagemSenhaErrada();
// "Atenção, banco de dados do sistema anterior não configurado ou não encontrado: <motivo>"
QString MensagemOrigemIndisponivel(const QString& motivo);

}  // namespace legado
