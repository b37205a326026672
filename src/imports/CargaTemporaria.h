#pragma once
// Jobs, cost centres, locations and employees rebuilt from the staging table
// IMPORTANDO_SERVIDORES (one row per employee of a spreadsheet, filled outside
// the system), with each employee's period row of the working period.
//
// The staging rows are read and checked first; the clerk sees the plan (what
// is emptied, what is written, what is set aside and why) and only then is it
// written, in one transaction, while the working period is held.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"
#include "registries/LimpezaEmUso.h"

namespace carga_temporaria {

// The bank fields laid out of the digits of DADOS_BANCARIOS: four of agency,
// three of operation, the account, one check digit.
struct DadosBancarios {
    QString agencia;    // left-filled with "0" to 5
    QString operacao;
    QString conta;      // left-filled with "0" to 12
    QString digito;
    bool operator==(const DadosBancarios&) const = default;
};
DadosBancarios LeDadosBancarios(const QString& texto);

struct Codigo {
    QString id, nome;
};

struct Servidor {
    int ord = 0;
    QString idservidor, nome, cpf, pispasep;
    QDate admissao;
    DadosBancarios banco;
    QString idcargo, idlocacao, idcentro;   // for the period row (location and centre filled to 4)
    bool comPeriodo = true;                 // false: the period row already exists and stays
};

struct Contexto {
    QString mes, ano;               // the working period
    bool decimoAniversario = false;
    QString codigoUA, cnpjUA;       // the rebuilt cost centres' unit: CodigoUAPadrao, CNPJOrgao
};

struct Plano {
    bool vazia = false;                     // the staging table has no row
    std::vector<Codigo> cargos, centros, locacoes;
    std::vector<Servidor> servidores;       // accepted, in ORD order
    int cargosApagados = 0, centrosApagados = 0, locacoesApagadas = 0, servidoresApagados = 0;
    // Cost centres and locations still in use that the table does not bring
    // back: kept, not counted among the deleted, named by the confirmation.
    cadastros::MantidosEmUso mantidos;
    int periodos = 0;                       // period rows to add
    std::vector<carga::Recusa> servidoresSeparados;   // "Erro no servidor : " and why
    std::vector<carga::Recusa> periodosMantidos;      // period rows already there, kept
    // Why nothing may be written: staging rows without a cost centre or a
    // location, or with a control character in a text, each named by its row
    // and column. Empty when the plan may be confirmed.
    QString recusa;
    // The rows counted and replaced, and the staging rows read: Grava refuses
    // the plan when another station changed them since.
    carga::Retrato retrato;
    QString confirmacao(const Contexto& c) const;
};

QString MensagemTabelaVazia();   // "Atenção, a tabela IMPORTANDO_SERVIDORES está vazia; nada foi alterado."

Plano Planeja(db::Connection& conn, const Contexto& c);
// The statements of the load; the wipes of CENTROS and LOCACOES leave `mantidos`.
carga::Plano Comandos(const Plano& plano, const Contexto& c, const cadastros::MantidosEmUso& mantidos = {});

enum class Desfecho { Concluido, Vazia, Recusado, EmUso, Alterado, Falha };
struct Resultado {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;   // why it stopped; empty when it ran
    // The centres and locations kept in use, read again where the wipe ran:
    // a code named after the confirmation stays too.
    cadastros::MantidosEmUso mantidos;
    int servidores = 0;   // employees written
};
// Holds the working period (another station's run of it refuses this one),
// then writes the plan in one transaction.
Resultado Grava(db::Connection& conn, const Plano& plano, const Contexto& c,
                const std::function<void(int, int)>& progresso = {});

// "Atenção, procedimento cancelado! Os cargos e os servidores foram alterados
// em outra estação depois da conferência da importação; importe novamente.
// Nada foi alterado."
QString MensagemCargaAlterada(const QStringList& quais);

// What a finished load tells the clerk: "Importação concluída: N servidores."
// and the centres and locations kept in use; empty when none was kept (a
// clean run ends without a message).
QString MensagemFinal(const Resultado& r);

}  // namespace carga_temporaria
