#pragma once
// The published lists: the transparency list of the filter dialog (109) and
// the salaries of the active employees split into the events' transparency
// classes, for the whole organisation (61) or one secretariat (64). Every one
// of them prints the CPF with the same mask.
#include <array>
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

// "***" + the 4th to 12th characters + "**": "123.456.789-09" -> "***.456.789-**".
// A CPF kept as its eleven digits is first given its dots and dash, so the
// same digits stay hidden.
QString CpfPublicado(const QString& cpf);

// The transparency list.
class TFrm_Relatorio109 : public Relatorio {
public:
    explicit TFrm_Relatorio109(const report::Context& contexto);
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
};

enum class FormaSalarios {
    Geral,        // TFrm_Relatorio61
    Secretaria,   // TFrm_Relatorio64: IDSECRETARIA
};

// The salaries by transparency class.
class TFrm_Relatorio61 : public Listagem {
public:
    TFrm_Relatorio61(FormaSalarios forma, const report::Context& contexto);
    // MES and ANO; IDSECRETARIA for the secretariat's copy.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

    // The eight class sums N1..N8 of an employee's postings, by the first two
    // characters of the event's TRANSPARENCIA; earnings and deductions alike.
    using Classes = std::array<Decimal, 8>;
    static Classes ClassesDe(const report::Rows& financeiro);

protected:
    void corpoDados(report::Engine& e) override;
    std::vector<report::Item> titulosColunas() const override;

private:
    FormaSalarios forma_;
    report::Detail financeiro_;
};

QString NomeSalarios(FormaSalarios f);

// The transparency list with its header labels: Exercicio "Folha : MM/AAAA", Titulo and Selecionado as given.
report::Document GeraTransparencia(db::Connection& conn, const report::Context& contexto, const Parametros& parametros,
                                   const QString& titulo, const QString& selecionado);
// The salaries with the header labels of the menu's opener.
report::Document GeraSalarios(db::Connection& conn, const report::Context& contexto, FormaSalarios forma,
                              const Parametros& parametros, const QString& exercicio);

}  // namespace relatorios
