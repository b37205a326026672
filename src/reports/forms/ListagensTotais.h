#pragma once
// The employee listings with gross pay, deductions and net pay of one period:
// every selected employee of the registry (100), and the employees of the
// period without a usable bank account, their pay split into the events'
// summary classes (101).
#include "reports/forms/Relatorio.h"

namespace relatorios {

// Every employee of the registry with his period row and post (MES, ANO), as
// the nine filters select them, in name order: the rows of forms 100 and 109.
report::Rows ServidoresDoPeriodo(db::Connection& conn, const Parametros& parametros);

enum class FormaListagemTotais {
    Servidores,   // TFrm_Relatorio100
    SemConta,     // TFrm_Relatorio101
};

class TFrm_Relatorio100 : public Relatorio {
public:
    explicit TFrm_Relatorio100(const report::Context& contexto);
    // MES, ANO and the nine filters.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;

private:
    report::Rows dados_;
    // The run state, reset for every generation.
    bool ZebradoRelatorio = true;
    int TotalRegistros = 0;
    Decimal bruto_, descontos_, liquido_;
};

class TFrm_Relatorio101 : public Relatorio {
public:
    explicit TFrm_Relatorio101(const report::Context& contexto);
    // MES, ANO and the nine filters.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

    // The six values of one employee: the postings of the summary classes
    // "01" to "04", the maternity pay and what is left of the gross.
    struct Classes {
        Decimal base, gratificacao, quinquenio, familia, maternidade, outros;
    };
    static Classes ClassesDe(const report::Row* servidor, const report::Rows& rubricas);

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;

private:
    struct Somas {
        int registros = 0;
        Decimal bruto, descontos, liquido;
        Classes classes;
    };
    report::Rows dados_;
    report::Detail rubricas_;
    // The run state, reset for every generation.
    Somas grupo_, total_;
    bool ZebradoRelatorio = true;
};

// The listing with its header labels: Exercicio "Folha : MM/AAAA", Titulo and Selecionado as given.
report::Document GeraListagemTotais(db::Connection& conn, const report::Context& contexto, FormaListagemTotais forma,
                                    const Parametros& parametros, const QString& titulo, const QString& selecionado);

}  // namespace relatorios
