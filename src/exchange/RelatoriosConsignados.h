#pragma once
// The three reports the clerk checks a consignment import with: the summary
// by consigned event and type (700), every consigned posting of the period by
// name (701, red where the period row is not ATIVO) and the rows the import
// could not post (702). A4 portrait, with a header of their own that carries
// the system's title and "Pág.  n/N".
#include <QString>

#include "exchange/Consignados.h"
#include "reports/forms/Relatorio.h"

namespace consignados {

enum class RelatorioImportacao {
    Sintetico,       // TFrm_Relatorio700
    Analitico,       // TFrm_Relatorio701
    NaoImportados,   // TFrm_Relatorio702
};

// The frame of the three: header, zebra, line count and value total.
class RelatorioConsignados : public relatorios::Listagem {
public:
    RelatorioConsignados(const QString& nome, const report::Context& contexto);
    QString SISTEMA = QStringLiteral("SISTEMA");
    QString Periodo = QStringLiteral("Periodo");
    int TotalPaginas = 0;   // printed after the page number

protected:
    report::PageSetup pagina() const override;
    void reinicia() override;
    void corpo(report::Engine& e) override;
    // The summary band of 701 and 702; 700 has its own.
    virtual report::BandDef sumario();
    // The detail of 701 and 702: each line adds its N_VALOR to the total; with
    // marcaInativos a line whose period row is not ATIVO prints on red.
    report::BandDef detalheComTotal(std::vector<report::Item> itens, bool marcaInativos);
    Decimal total_ = Decimal::fromCents(0);
};

// The summary by event and type. Parameters MES, ANO and, for the count of
// employees, INICIO01..06 and FIM01..06 (three-character codes).
class TFrm_Relatorio700 final : public RelatorioConsignados {
public:
    explicit TFrm_Relatorio700(const report::Context& contexto);
    void abreDados(db::Connection& conn, const relatorios::Parametros& parametros) override;

protected:
    std::vector<report::Item> titulosColunas() const override;
    void reinicia() override;
    void corpoDados(report::Engine& e) override;
    report::BandDef sumario() override;

private:
    qint64 servidores_ = 0;
    int linhas_ = 0;
    Decimal credito_ = Decimal::fromCents(0), debito_ = Decimal::fromCents(0);
};

// The consigned postings by name (MES, ANO).
class TFrm_Relatorio701 final : public RelatorioConsignados {
public:
    explicit TFrm_Relatorio701(const report::Context& contexto);
    void abreDados(db::Connection& conn, const relatorios::Parametros& parametros) override;

protected:
    std::vector<report::Item> titulosColunas() const override;
    void corpoDados(report::Engine& e) override;
};

// The rows of RUBRI_CONSIGNADOS of the period (MES, ANO as numbers).
class TFrm_Relatorio702 final : public RelatorioConsignados {
public:
    explicit TFrm_Relatorio702(const report::Context& contexto);
    void abreDados(db::Connection& conn, const relatorios::Parametros& parametros) override;

protected:
    std::vector<report::Item> titulosColunas() const override;
    void corpoDados(report::Engine& e) override;
};

// What a step button passes: the working period, and to 700 the consignment
// ranges (the six lenders' base to base + 10; the simple import's event only).
relatorios::Parametros ParametrosRelatorio(RelatorioImportacao qual, Modelo modelo, const QString& mes,
                                           const QString& ano, const Bases& bases);

// The report as the step button opens it: read, header filled, prepared once
// for its page count (kept in totalPaginas), then prepared again to print
// "Pág.  n/N".
report::Document GeraRelatorioImportacao(db::Connection& conn, const report::Context& contexto,
                                         RelatorioImportacao qual, const relatorios::Parametros& parametros,
                                         const QString& sistema, int& totalPaginas);

}  // namespace consignados
