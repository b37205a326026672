#pragma once
// The service-time certificate (34): for one employee, one line per calendar
// year from the admission to the reference date with its gross days, absences
// and net days, the totals, and the closing sentence that gives the net days
// in figures and in words, with place, date and signatory. A4 portrait, with a
// header of its own.
#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

#include "reports/forms/Relatorio.h"

namespace relatorios {

// One year line before its absences are known.
struct AnoCertidao {
    int ano = 0;
    int diasBrutos = 0;
};

// The years from the admission to the reference date with their gross days:
// the admission year counts from the admission date to 31 December (a date
// difference: 30 December gives 1), the reference year from 1 January to the
// reference date, both counted, the years between 365 or 366. An admission in
// the reference year gives one line that ends at the reference date. Empty
// when the admission is null or after the reference date.
std::vector<AnoCertidao> AnosCertidao(const QDate& admissao, const QDate& referencia);

// Net days as years of 365 days, months of 30 days and the days left over.
struct TempoCertidao {
    qint64 anos = 0;
    qint64 meses = 0;
    qint64 dias = 0;
};
TempoCertidao DecompoeDias(qint64 dias);

// The closing sentence: "1.580  ( Um Mil, Quinhentos e Oitenta ) dias,  Correspondendo a 4  (Quatro) ano(s), ..."
QString TextoTempoLiquido(qint64 diasLiquidos);

// A certificate that cannot be issued; the text says why.
struct RecusaCertidao : std::runtime_error {
    explicit RecusaCertidao(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), texto(mensagem) {}
    QString texto;
};
// "Atenção, servidor sem data de admissão válida para a certidão!"
QString MensagemAdmissaoCertidao();

class TFrm_Relatorio34 : public Relatorio {
public:
    explicit TFrm_Relatorio34(const report::Context& contexto);

    // UM (the employee), MES and ANO (the working period). The reference date
    // is the last day of the period, or of its SEFIP month for a period above
    // "12": ErroCompetenciaSefip when that is missing, RecusaCertidao when the
    // admission date is missing or after the reference date.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;
    bool usaOrgao() const override { return true; }

    const QDate& referencia() const { return referencia_; }

    // Header labels of the certificate's own header (EMPRESA and Titulo as in the frame).
    QString Titulo2 = QStringLiteral("Titulo2");

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;
    report::PageSetup pagina() const override;

private:
    report::Rows servidor_;
    report::Rows orgao_;
    QDate referencia_;
    std::vector<AnoCertidao> anos_;
    QHash<int, Decimal> faltas_;   // SUM(N_FALTAS) by year
    // The run state: the six totals, as whole days.
    qint64 brutos_ = 0, faltasTotal_ = 0, licencas_ = 0, suspensoes_ = 0, soma_ = 0, liquidos_ = 0;
};

// The opener's steps for the employee on screen: data sets read, the header
// labels from the organisation profile, the document built.
report::Document GeraCertidao(db::Connection& conn, const report::Context& contexto, const QString& idServidor);

}  // namespace relatorios
