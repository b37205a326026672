#pragma once
// The payroll sheet: the active employees the payroll paid (a net of 0,00
// too, when deductions took the whole gross), their gross, deductions and net
// and a line to sign for the pay; one class for the general form, its range
// copies and the variants by bank account.
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class EscopoFolha { Periodo, FaixaCentros, FaixaLocacoes };
enum class ContaFolha { Todas, ComConta, SemConta };

struct FormaFolha {
    EscopoFolha escopo = EscopoFolha::Periodo;
    ContaFolha conta = ContaFolha::Todas;
    bool operator==(const FormaFolha&) const = default;
};

class TFrm_Relatorio22 : public Relatorio {
public:
    TFrm_Relatorio22(FormaFolha forma, const report::Context& contexto);
    // MES and ANO; UM and DOIS for the range copies.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;
    std::vector<report::Item> titulosColunas() const override;
    QString tituloPagina(const report::Row* linha) const override;

private:
    struct Somas {
        int servidores = 0;
        Decimal bruto, descontos, liquido;
    };
    FormaFolha forma_;
    report::Rows dados_;
    // The run state, reset for every generation.
    Somas grupo_, total_;
    bool zebrado_ = true;
};

QString NomeFolha(FormaFolha f);
std::optional<FormaFolha> FormaFolhaDe(const QString& nome);
const std::vector<FormaFolha>& TodasFormasFolha();

// The sheet with its header labels: Exercicio "Folha : MM/AAAA".
report::Document GeraFolhaPagamento(db::Connection& conn, const report::Context& contexto, FormaFolha forma,
                                    const Parametros& parametros);

}  // namespace relatorios
