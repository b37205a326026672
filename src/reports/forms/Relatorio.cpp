/*
 * Turns a report's rows and labels into a document. prepara drives the run: it resets the state,
 * lays out the page header, adds the column titles and leaves the data bands to the subclass
 * through corpo. Data sets and labels must be in place beforehand, which AbreNaFolha does for
 * reports of one payroll. Listagem adds striping, a row count and a summary; its band handlers
 * read and change the object's own fields while the engine prints, so the object has to outlive
 * the run.
 */
#include "reports/forms/Relatorio.h"

#include <QImage>

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {
constexpr double kLargura = 277;   // A4 landscape less 10 mm each side

Font fonte(double tamanho, bool negrito) {
    Font f;
    f.size = tamanho;
    f.bold = negrito;
    return f;
}

QString textoPagina(int n) { return QStringLiteral("Pág.  ") + QString::number(n); }
}  // namespace

Item rotulo(const QString& nome, double x, double y, double w, const QString& texto, bool negrito, Align a,
            double tamanho, double h) {
    return Item::label(nome, QRectF(x, y, w, h), texto, fonte(tamanho, negrito), a);
}

// The name has to be the column's name, since preencheCampos pairs items with columns by it. An
// item without a match stays empty unless a handler sets its text.
Item campo(const QString& nome, double x, double y, double w, Align a, double tamanho) {
    return rotulo(nome, x, y, w, QString(), false, a, tamanho);
}

Item linha(const QString& nome, double x, double y, double w) { return Item::line(nome, QRectF(x, y, w, 0)); }

QString TextoRegistros(int total) {
    return numfmt::formatMask(Decimal::fromInt(total), u"Total de Registros : ###,###,000");
}

// Overwrites Estado, EMPRESA and Exercicio, so a caller wanting other texts sets them afterwards.
// MES 03 and ANO 2024 give "Folha : 03/2024"; a parameter that is missing leaves its side of the
// slash empty.
void AbreNaFolha(Relatorio& r, db::Connection& conn, const report::Context& contexto, const Parametros& parametros) {
    r.abreDados(conn, parametros);
    r.abreOrgao(conn);
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Exercicio = QStringLiteral("Folha : ") + parametros.value(QStringLiteral("MES")) + QLatin1Char('/') +
                  parametros.value(QStringLiteral("ANO"));
}

QString TextoValor(const Decimal& v) { return numfmt::formatMask(v, u"###,###,##0.00"); }

QString TextoContagem(qint64 n) { return numfmt::formatMask(Decimal::fromInt(n), u"000000"); }

void preencheCampos(BandContext& c, const QHash<QString, QString>& mascaras) {
    // Fields have no design text, so without a row they print empty.
    const report::Row* r = c.row();
    if (!r) return;
    for (Item& i : c.items()) {
        // Items that share no name with a column keep their text, which is how fixed captions and
        // computed fields survive in the same band.
        if (i.kind != Item::Kind::Text || !r->has(i.name)) continue;
        if (r->isNull(i.name)) {
            i.text.clear();
            continue;
        }
        const auto m = mascaras.constFind(i.name);
        // A mask makes the value go through decimal, so only numeric columns belong in mascaras;
        // the others print as the row's text.
        i.text = m == mascaras.constEnd() ? r->text(i.name) : numfmt::formatMask(r->decimal(i.name), *m);
    }
}

Relatorio::Relatorio(const QString& nome, const report::Context& contexto) : nome_(nome), ctx_(contexto) {}

QColor Relatorio::cor(const QString& nome) const { return report::colorByName(nome); }

report::PageSetup Relatorio::pagina() const {
    report::PageSetup s;
    s.orientation = report::Orientation::Landscape;
    return s;
}

void Relatorio::abreOrgao(db::Connection& conn) {
    // Cleared first, so that a new read finding no row or a NULL logo doesn't keep the picture of
    // an earlier one.
    logo_.reset();
    const report::Rows orgao =
        report::ReportQuery(conn, QStringLiteral("SELECT FIRST 1 A.IDORGAO, A.ORGAO, A.B_LOGO FROM ORGAO A"));
    if (!orgao.empty() && !orgao[0].isNull(QStringLiteral("B_LOGO"))) logo_ = orgao[0].bytes(QStringLiteral("B_LOGO"));
}

void Relatorio::montaCabecalho(report::Engine& e) {
    const bool comData = cabecalho_ == Cabecalho::SemLogoComData;
    const bool comLogo = cabecalho_ == Cabecalho::Listagem || cabecalho_ == Cabecalho::Rodape;
    const bool numeroNoTopo = cabecalho_ != Cabecalho::Rodape;
    // Returns before any header is set, so completaCabecalho is not called for this variant
    // either.
    if (cabecalho_ == Cabecalho::Nenhum) return;

    BandDef ph;
    ph.name = QStringLiteral("PageHeaderBand1");
    ph.height = 24;
    // The texts start at 32 to clear the picture, which is 30 wide. Without the picture item they
    // start at the margin.
    const double x = comData ? 0 : 32;
    if (!comData) ph.items.push_back(Item::picture(QStringLiteral("Imagem"), QRectF(0, 0, 30, 22)));
    // The header without logo puts the organisation first.
    const QString primeira = comData ? QStringLiteral("EMPRESA") : QStringLiteral("Estado");
    const QString segunda = comData ? QStringLiteral("Estado") : QStringLiteral("EMPRESA");
    ph.items.push_back(rotulo(primeira, x, 1, 180, {}, true, Align::Left, 10, 4.5));
    ph.items.push_back(rotulo(segunda, x, 6, 180, {}, true, Align::Left, 10, 4.5));
    ph.items.push_back(rotulo(QStringLiteral("Titulo"), x, 12, 180, {}, false, Align::Left, 8, 4));
    ph.items.push_back(rotulo(QStringLiteral("Exercicio"), x, 16.5, 180, {}, false, Align::Left, 8, 4));
    if (comSelecionado_) {
        // The box takes what is left to the right of the 180 wide labels: 277 - 32 - 182 = 63
        // beside a logo, 95 without one. Long selections wrap inside it.
        ph.items.push_back(rotulo(QStringLiteral("Selecionado"), x + 182, 12, kLargura - x - 182, {}, false, Align::Left, 6, 8.5));
        ph.items.back().wordWrap = true;
    }
    if (numeroNoTopo) ph.items.push_back(rotulo(QStringLiteral("QRSysData3"), kLargura - 60, 1, 60, {}, false, Align::Right, 8, 4));
    if (comData) {
        ph.items.push_back(rotulo(QStringLiteral("QRSysData1"), kLargura - 60, 5.5, 60, {}, false, Align::Right, 8, 4));
        ph.items.push_back(rotulo(QStringLiteral("QRSysData2"), kLargura - 60, 10, 60, {}, false, Align::Right, 8, 4));
    }
    // The labels are read when the band prints, not when it is laid out, and the title may depend
    // on the row current at that moment. The flags are copied because they are locals of this
    // method, gone by the time the handler runs.
    ph.beforePrint = [this, comLogo, comData, numeroNoTopo](BandContext& c) {
        c.setText(QStringLiteral("Estado"), Estado);
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("Titulo"), tituloPagina(c.row()));
        c.setText(QStringLiteral("Exercicio"), Exercicio);
        if (comSelecionado_) c.setText(QStringLiteral("Selecionado"), Selecionado);
        if (numeroNoTopo) c.setText(QStringLiteral("QRSysData3"), textoPagina(c.pageNumber()));
        if (comData) {
            c.setText(QStringLiteral("QRSysData1"), contexto().agora.date().toString(QStringLiteral("dd/MM/yyyy")));
            c.setText(QStringLiteral("QRSysData2"), contexto().agora.time().toString(QStringLiteral("hh:mm:ss")));
        }
        // A NULL logo, or bytes that decode to no picture, print as no logo.
        QImage img;
        if (comLogo && logo_ && !logo_->isEmpty()) img = QImage::fromData(*logo_);
        // SemLogoComData has no such item, hence the check. ListagemSemLogo has one, but comLogo
        // is false, so it is disabled here while the texts keep their indent.
        if (Item* i = c.item(QStringLiteral("Imagem"))) {
            i->image = img;
            i->enabled = !img.isNull();
        }
    };
    // Has to come before the move below, which hands the band to the engine; items added later
    // would not reach it.
    completaCabecalho(ph);
    e.setPageHeader(std::move(ph));

    if (cabecalho_ == Cabecalho::Rodape) {
        BandDef pf;
        pf.name = QStringLiteral("PageFooterBand1");
        pf.height = 6;
        pf.items.push_back(rotulo(QStringLiteral("QRSysData4"), kLargura - 60, 1, 60, {}, false, Align::Right, 8, 4));
        pf.beforePrint = [](BandContext& c) { c.setText(QStringLiteral("QRSysData4"), textoPagina(c.pageNumber())); };
        e.setPageFooter(std::move(pf));
    }
}

QString Relatorio::tituloDocumento() const {
    // A report whose opener leaves Titulo at its design caption (the payslips
    // print none) is still known by the title of the request.
    if (!Titulo.trimmed().isEmpty() && Titulo != QLatin1String("Titulo")) return Titulo;
    // A blank title of the request is passed over as well, leaving the form's name as the last
    // resort.
    if (!ctx_.TituloRelatorio.trimmed().isEmpty()) return ctx_.TituloRelatorio;
    return nome_;
}

report::Document Relatorio::prepara() {
    report::Engine e(pagina(), tituloDocumento());
    // The page-footer variant prints nothing for an empty data set.
    e.setPrintIfEmpty(imprimeVazio_ && cabecalho_ != Cabecalho::Rodape);
    // Runs before the bands are built, since their handlers add to the counters; without it a
    // second call would go on from the totals and the stripe of the first.
    reinicia();
    montaCabecalho(e);
    std::vector<Item> titulos = titulosColunas();
    // A report that returns no titles gets no column header at all, neither background nor rules.
    if (!titulos.empty()) {
        BandDef ch;
        ch.name = QStringLiteral("ColumnHeaderBand1");
        ch.height = 6;
        ch.background = cor(ctx_.CorCabecalho);
        // The rules run across the page as it is turned (portrait reports too).
        const report::PageSetup folha = pagina();
        const double largura = folha.width() - folha.left - folha.right;
        ch.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, largura));
        for (Item& t : titulos) ch.items.push_back(std::move(t));
        ch.items.push_back(linha(QStringLiteral("QRShape2"), 0, 5.8, largura));
        e.setColumnHeader(std::move(ch));
    }
    corpo(e);
    return e.finish();
}

// Starting from true gives the first striped row CorLinha1.
void Listagem::reinicia() {
    ZebradoRelatorio = true;
    TotalRegistros = 0;
}

BandDef Listagem::banda(const QString& nome, double altura, std::vector<Item> itens, const QColor& fundo,
                        std::function<void(BandContext&)> extra) {
    BandDef b;
    b.name = nome;
    b.height = altura;
    b.background = fundo;
    b.items = std::move(itens);
    // extra runs last, so a text it sets wins over the column's value. It is captured by copy and
    // outlives the caller's argument.
    b.beforePrint = [this, extra](BandContext& c) {
        preencheCampos(c, mascaras_);
        if (extra) extra(c);
    };
    return b;
}

BandDef Listagem::detalhe(const QString& nome, double altura, std::vector<Item> itens, bool listrado,
                          std::function<void(BandContext&)> extra) {
    // Only the layout is taken from banda; its handler is replaced below, because colour and count
    // have to be settled before the fields are filled.
    BandDef b = banda(nome, altura, std::move(itens), {}, {});
    b.beforePrint = [this, listrado, extra](BandContext& c) {
        // Striped rows alternate CorLinha1, CorLinha2, CorLinha1 by flipping the flag. An
        // unstriped band takes CorLinha1 and leaves the flag alone, so it doesn't disturb the
        // stripe of another band.
        if (!listrado || ZebradoRelatorio) {
            c.setBackground(cor(contexto().CorLinha1));
            if (listrado) ZebradoRelatorio = false;
        } else {
            c.setBackground(cor(contexto().CorLinha2));
            ZebradoRelatorio = true;
        }
        // A detail band printed for an empty data set is not a record and leaves the count at 0.
        // The count already includes the current row when extra runs.
        if (!dados_.empty()) ++TotalRegistros;
        preencheCampos(c, mascaras_);
        if (extra) extra(c);
    };
    return b;
}

// Only blanks at the end go: leading ones still count, and a code made of blanks alone becomes
// empty. Sorting and grouping must both use this form of the code, or equal codes could land in
// separate groups.
QString CodigoComparado(const report::Row& r, const QString& coluna) {
    QString c = r.text(coluna);
    qsizetype n = c.size();
    while (n > 0 && c.at(n - 1) == QLatin1Char(' ')) --n;
    c.truncate(n);
    return c;
}

void Listagem::corpo(report::Engine& e) {
    corpoDados(e);
    BandDef s;
    s.name = QStringLiteral("SummaryBand1");
    s.height = 9;
    s.items.push_back(linha(QStringLiteral("QRShape3"), 0, 1, kLargura));
    s.items.push_back(rotulo(QStringLiteral("Registros"), 0, 3, 120, QStringLiteral("T O T A L"), true));
    s.items.push_back(linha(QStringLiteral("QRShape4"), 0, 7.5, kLargura));
    // The design text "T O T A L" gives way to the count, which is read as the summary prints and
    // so covers the rows printed until then.
    s.beforePrint = [this](BandContext& c) { c.setText(QStringLiteral("Registros"), TextoRegistros(TotalRegistros)); };
    e.setSummary(std::move(s));
}

}  // namespace relatorios
