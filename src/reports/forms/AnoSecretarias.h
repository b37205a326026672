#pragma once
// Two reports of the small dialogs: the events of the working year from a
// start month on, in the general summary's layout (66), and the active
// employees of a period whose location belongs to a secretariat of a code
// range (67), on the listing frame.
#include <QString>

#include "reports/forms/Relatorio.h"
#include "reports/forms/ResumoGeral.h"

namespace relatorios {

// Every payroll of the year whose code is not below MES counts, the thirteenth
// and later ones too, each row only while its period row is ATIVO;
// "Total de Servidores" counts each employee once.
class TFrm_Relatorio66 final : public TFrm_Relatorio38 {
public:
    explicit TFrm_Relatorio66(const report::Context& contexto);
    // MES (the start month) and ANO.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;
};

// 66 with its header: Exercicio "Folha : " + year, Titulo as given.
report::Document GeraResumoAno(db::Connection& conn, const report::Context& contexto, const QString& mesInicial,
                               const QString& ano, const QString& titulo);

// MES, ANO, SECREI and SECREF; the range compares the four-character codes as text.
class TFrm_Relatorio67 final : public Listagem {
public:
    explicit TFrm_Relatorio67(const report::Context& contexto);
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    std::vector<report::Item> titulosColunas() const override;
    void corpoDados(report::Engine& e) override;
};

// 67 with its header: Exercicio "Exercício : " + the working year, Titulo as given.
report::Document GeraServidoresSecretarias(db::Connection& conn, const report::Context& contexto, const QString& mes,
                                           const QString& ano, const QString& inicio, const QString& fim,
                                           const QString& titulo);

}  // namespace relatorios
