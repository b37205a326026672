#pragma once
// The report forms and the frame the listings share: the page header with the
// organisation's logo and four header lines, the column header in
// CorCabecalho, the detail striped with CorLinha1/CorLinha2 and the summary
// with the record count. A report object lives for one request: it reads its
// data sets, takes its header labels and builds its document once.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/report/Context.h"
#include "platform/report/Document.h"
#include "platform/report/Engine.h"
#include "platform/report/Rows.h"
#include "platform/text/Decimal.h"

namespace relatorios {

// The page-header variants the report forms use.
enum class Cabecalho {
    Listagem,         // logo, Estado, EMPRESA, Titulo, Exercicio, page number top right
    ListagemSemLogo,  // the same without the organisation data set: no picture
    Rodape,           // listing header without page number; "Pág.  n" in the page footer; nothing when empty
    SemLogoComData,   // EMPRESA, Estado, Titulo, Exercicio, date, time and page number; no logo
    Nenhum,           // the report prints no page header
};

using Parametros = QHash<QString, QString>;

class Relatorio {
public:
    Relatorio(const QString& nome, const report::Context& contexto);
    virtual ~Relatorio() = default;
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    const QString& nome() const { return nome_; }   // TFrm_Relatorio7 ...
    const report::Context& contexto() const { return ctx_; }

    // Whether the report reads the organisation row (its logo).
    virtual bool usaOrgao() const { return cabecalho_ == Cabecalho::Listagem || cabecalho_ == Cabecalho::Rodape; }
    // Reads the first ORGAO row afresh (the logo).
    void abreOrgao(db::Connection& conn);
    // Reads the report's data sets with the parameters given by name, as text.
    virtual void abreDados(db::Connection& conn, const Parametros& parametros) = 0;
    // Builds the document; every call starts a new print run.
    report::Document prepara();
    // The document's title (preview caption, PDF title, proposed file name):
    // Titulo as the opener set it, else the title of the request.
    QString tituloDocumento() const;

    // Header labels; a label the opener leaves alone prints its design caption.
    QString Estado = QStringLiteral("Estado");
    QString EMPRESA = QStringLiteral("Empresa");
    QString Titulo = QStringLiteral("Titulo");
    QString Exercicio = QStringLiteral("Exercicio");
    // The selection text, printed in the page header by the forms that carry it.
    QString Selecionado = QStringLiteral("Selecionado");

protected:
    // The print run: reset, then the report's bands.
    virtual void reinicia() {}
    virtual void corpo(report::Engine& e) = 0;
    virtual std::vector<report::Item> titulosColunas() const { return {}; }
    virtual report::PageSetup pagina() const;
    // The title a page prints, from the row current when the page starts.
    virtual QString tituloPagina(const report::Row* /*linha*/) const { return Titulo; }
    // Further design items of the page header, added before its handler runs.
    virtual void completaCabecalho(report::BandDef& /*cabecalho*/) const {}

    QColor cor(const QString& nome) const;
    Cabecalho cabecalho_ = Cabecalho::Listagem;
    bool imprimeVazio_ = true;
    bool comSelecionado_ = false;
    std::optional<QByteArray> logo_;   // B_LOGO; empty: NULL or no organisation row

private:
    void montaCabecalho(report::Engine& e);
    QString nome_;
    report::Context ctx_;
};

// The listing frame: striping and counting of master rows.
class Listagem : public Relatorio {
public:
    using Relatorio::Relatorio;

protected:
    void reinicia() override;
    // A detail band that stripes CorLinha1/CorLinha2 (or takes CorLinha1 always,
    // for masters of listings with sub-details), counts the row when the data
    // set holds rows, rewrites Registros and fills every item named after a
    // column of the row. `extra` runs afterwards.
    report::BandDef detalhe(const QString& nome, double altura, std::vector<report::Item> itens,
                            bool listrado = true, std::function<void(report::BandContext&)> extra = {});
    // A band whose items named after a column take that column's value.
    report::BandDef banda(const QString& nome, double altura, std::vector<report::Item> itens,
                          const QColor& fundo = {}, std::function<void(report::BandContext&)> extra = {});
    void corpo(report::Engine& e) override;
    virtual void corpoDados(report::Engine& e) = 0;

    // Masks by item name, applied when an item takes a column's value.
    QHash<QString, QString> mascaras_;
    report::Rows dados_;
    bool ZebradoRelatorio = true;
    int TotalRegistros = 0;
};

// Item helpers in the frame's style (Arial, 7 pt for columns).
report::Item rotulo(const QString& nome, double x, double y, double w, const QString& texto, bool negrito = false,
                    report::Align a = report::Align::Left, double tamanho = 7, double h = 3.5);
report::Item campo(const QString& nome, double x, double y, double w, report::Align a = report::Align::Left,
                   double tamanho = 7);
report::Item linha(const QString& nome, double x, double y, double w);

// Fills the items named after a column of the row (masks by item name); no
// row, or a NULL value, leaves them empty.
void preencheCampos(report::BandContext& c, const QHash<QString, QString>& mascaras);

// "Total de Registros : ###,###,000"
QString TextoRegistros(int total);

// A report of one payroll, opened as its opener does: the rows, the
// organisation row, Estado and EMPRESA from the context and "Folha : MM/AAAA"
// from MES and ANO. The caller sets Titulo and Selecionado, then prepares.
void AbreNaFolha(Relatorio& r, db::Connection& conn, const report::Context& contexto, const Parametros& parametros);

// A row's code as the database compares it, trailing blanks left out, so
// that '12' and '12  ' sort and group as one.
QString CodigoComparado(const report::Row& r, const QString& coluna);

// An amount and a count as the report columns and totals print them.
QString TextoValor(const Decimal& v);
QString TextoContagem(qint64 n);

}  // namespace relatorios
