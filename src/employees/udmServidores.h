#pragma once
// The data module of the employee registry: the employee of the working
// period as one nested record (the employee row, its period row, the
// period's events, dependants, leaves and maternity leaves), the two search
// lists, and the handlers that pad codes, fetch names, check CPF and
// PIS/PASEP, derive the dependants' end dates, keep PREVIDENCIA in step and
// fill new rows. The period travels in the employee record (MES, ANO, never
// written back), so the period row and the events are those of the period the
// record was opened for. One save writes the whole nest in one transaction.
//
// Deleting an employee takes every row he has in every table (every period's
// MENSAL and FINANCEIRO rows, dependants, leaves, maternity leaves and group
// memberships) in one transaction, by explicit statements: the tables carry
// no foreign keys, since imports write event rows of unregistered employees.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "employees/CalculoServidor.h"
#include "employees/RegrasServidores.h"
#include "platform/dataset/RegistryModule.h"

class TdmServidores : public registry::RegistryModule {
    Q_OBJECT
public:
    // conn: the main connection when null. The record's period starts as the
    // working period (MesFolha/AnoFolha), so openRecord() opens it too.
    explicit TdmServidores(QObject* owner, db::Connection* conn = nullptr);
    static registry::ModuleSpec Especificacao();

    dataset::DataSet& cdsServidores() { return record(); }
    dataset::DataSet& cdsMensal() { return *mensal_; }
    dataset::DataSet& cdsFinanceiro() { return *financeiro_; }
    dataset::DataSet& cdsDependentes() { return *dependentes_; }
    dataset::DataSet& cdsSustado() { return *sustado_; }
    dataset::DataSet& cdsMaternidade() { return *maternidade_; }
    dataset::DataSet& cdsPesquisa() { return pesquisa(); }
    dataset::DataSet& cdsPesquisaC() { return *pesquisaC(); }
    // The composite search's base statement, one item per line.
    static QStringList sqlPesquisaC();

    // Told the messages of the field handlers ("CPF incorreto!", ...); the form shows them.
    std::function<void(const QString&)> aviso;

    // Closes the record and opens it for registration number um (a text that
    // matches none gives an empty record) and the period mes/ano.
    void Abre(const QString& um, const QString& mes, const QString& ano);
    QString Mes() const { return mes_; }
    QString Ano() const { return ano_; }

    // Posts what the nested sets and the record hold in editing and applies
    // the whole nest in one transaction, with what the calculation writes
    // beside it (GravacaoServidor; what it has to say told through `aviso`
    // once it landed); a refused row writes nothing and leaves every change
    // pending. Returns the refused rows (0: all written;
    // the rows are in cdsServidores().applyErrors()). A row its own post
    // refuses (a repeated detail number, an event row without a date) throws
    // dataset::DataSetError with the clerk's message, before anything is written.
    // Once it landed the record is read again: it holds what the save's
    // calculation stored, and a later save never writes back figures the
    // screen held before it.
    int Grava();
    // The record as saved, read again; nothing while it is edited.
    void LeDeNovo();
    // ---- the save of the employee form
    struct Salvamento {
        // The form's own checks after the record's: its required edits and
        // the rows still open on its pages. Each tells its own refusal; false stops.
        std::function<bool()> confere;
        // Posts the record and applies the whole nest in one transaction,
        // telling a refusal; true when it landed.
        std::function<bool()> grava;
    };
    enum class Desfecho { Gravado, Recusado, MatriculaExistente };
    struct ResultadoSalvar {
        Desfecho desfecho = Desfecho::Recusado;
        std::optional<servidores::Recusa> recusa;   // still to be told; the form's own refusals were
    };
    // The save in the registry's order: the record's checks (cost-centre
    // right, number, situation), the checks that follow them (PIS/PASEP,
    // admission date), `confere`, the period row's centre and location (each
    // filled and registered), the posts of the period events and the
    // period row (a refusal carries the post's message), a number another
    // employee already has, and last `grava`, whose apply writes the record
    // and takes the month's run's turn for his person (the calculation's
    // part). Landed, the record is read again: it shows what the turn stored.
    ResultadoSalvar Salva(const Salvamento& s);

    // The date checks of a leave or maternity leave still open on its page,
    // which the save posts with the rest; the first refusal's message.
    std::optional<QString> VerificaAfastamentosAbertos() const;

    // Deletes the current employee with all his rows (see above) and leaves
    // the record empty. A refusal changes nothing and carries the reason.
    dataset::RemoveOutcome ExcluiServidor();

    // The codes of the current employee's period row in another period
    // (IDCARGO, IDCENTRO, IDFUNCAO, IDLOCACAO, IDPCCS, in this order), column
    // and value as stored; nullopt when he has no row in that period.
    std::optional<std::vector<std::pair<QString, QString>>> CodigosDoPeriodo(const QString& mes,
                                                                             const QString& ano) const;

    // The next registration number: the highest stored plus one ("00000001" first).
    std::optional<QString> ProximaMatricula() const;

    // ---- the logged user's cost centres (USUARIOS_CENTROS of CodigoUsuario)
    // Whether the centre is among them; an empty centre never is.
    bool CentroPermitido(const QString& idCentro) const;
    // The cost centre of the employee's period row as stored; empty when the
    // row or its centre is missing.
    QString CentroGravado() const;
    // Save: the centre on screen and the stored one (when there is one) must both be the user's.
    bool DireitoDeGravar() const;
    // Change: the period row's centre, when it has one.
    bool DireitoDeAlterar() const;
    // Delete: the period row's centre, always (an empty centre is refused).
    bool DireitoDeExcluir() const;

    // What the save checks, read from the record and the period row (the
    // cost-centre right and whether its centre and location are registered
    // included); the form adds its required edits.
    servidores::DadosSalvar DadosDoRegistro() const;
    // The record as on screen naming a main bond of another CPF, or, its CPF
    // changed, parting a bond that names it from it; naming a second bond as
    // its main bond, or naming one while other bonds name it (a chain): the
    // refusal, naming them.
    std::optional<servidores::Recusa> RecusaDoVinculoPrincipal() const;

    // The working period's state for the form (PARAMETROS and the MENSAL counts).
    servidores::EstadoFolha EstadoDaFolha(const QString& mes, const QString& ano) const;

private:
    dataset::DataSet* mensal_ = nullptr;
    dataset::DataSet* financeiro_ = nullptr;
    dataset::DataSet* dependentes_ = nullptr;
    dataset::DataSet* sustado_ = nullptr;
    dataset::DataSet* maternidade_ = nullptr;
    QString mes_;
    QString ano_;
    // The calculation's part of the save being applied.
    std::unique_ptr<servidores::GravacaoServidor> gravacao_;
};

// The module of the employee form that is open (null while none is).
extern TdmServidores* dmServidores;
