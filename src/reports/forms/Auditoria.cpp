/*
 * Compares two payroll periods and prints comparison, current and difference side by side, one
 * line per event or per employee. abreDados fetches the figures once and stores them twice: as
 * rows in dados_, which drive the detail band, and as records in a hash by code, from which the
 * amount columns are worked out while printing. It also adds up the nine totals for the summary
 * band. ExecutaAuditoria checks the comparison period, then GeraAuditoria loads the data, sets the
 * captions and prepares the document, in that order.
 */
#include "reports/forms/Auditoria.h"

#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"
#include "reports/selection/MesAno.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {

constexpr double kLargura = 277;

// One amount column: its place, the period caption above it (none for a
// difference) and its title.
struct Coluna {
    // A fixed column is named after its field in dados_; an amount column is named C1, C2 and so
    // on, and the band callbacks write to it by that name.
    QString nome;
    double x, w;
    // Serves as the name of the caption item too, and its prefix, ATUAL or COMPARA, decides which
    // period text is printed.
    QString superior;
    QString titulo;
};

// The three columns of one comparison: comparison period, current period, difference.
void trio(std::vector<Coluna>& v, double& x, double w, int grupo, const QString& titulo, int primeiro) {
    // With x = 72, w = 13.5 and primeiro = 1 this places C1 at 72, C2 at 85.5 and C3 at 99, and
    // leaves x at 112.5 for the next group.
    const QString n = QString::number(grupo);
    v.push_back({QStringLiteral("C%1").arg(primeiro), x, w, QStringLiteral("COMPARA") + n, titulo});
    v.push_back({QStringLiteral("C%1").arg(primeiro + 1), x + w, w, QStringLiteral("ATUAL") + n, titulo});
    v.push_back({QStringLiteral("C%1").arg(primeiro + 2), x + 2 * w, w, {}, QStringLiteral("Diferença")});
    x += 3 * w;
}

// The summary lines pad their text with blanks to align the colons, which works only in a
// fixed-pitch font.
Font courier() {
    Font f;
    f.family = QStringLiteral("Courier New");
    f.size = 8;
    f.bold = true;
    return f;
}

}  // namespace

TFrm_RelatorioAuditoria::TFrm_RelatorioAuditoria(FormaAuditoria forma, const report::Context& contexto)
    : Relatorio(NomeAuditoria(forma), contexto), forma_(forma) {
    // Logo, page number in the footer, no pages without lines.
    cabecalho_ = Cabecalho::Rodape;
    comSelecionado_ = true;
}

// Loads everything the bands need, so printing makes no further query. MES, ANO and the filters
// come through FiltrosDos; the comparison period is read here by name.
void TFrm_RelatorioAuditoria::abreDados(db::Connection& conn, const Parametros& parametros) {
    const selecao::Filtros f = selecao::FiltrosDos(parametros);
    // Throws for an absent name, where a plain value() would pass an empty period on to the
    // queries.
    auto valor = [&](const char* nome) {
        const auto i = parametros.constFind(QLatin1String(nome));
        if (i == parametros.constEnd()) throw std::invalid_argument(std::string("report parameter not set: ") + nome);
        return *i;
    };
    const folha::PeriodosAuditoria p{f.MES, f.ANO, valor("MES2"), valor("ANO2"), f};
    // Emptied first, so that a second call on the same form does not mix two selections.
    eventos_.clear();
    servidores_.clear();
    linhas_ = 0;
    folha::Confronto soma;
    if (forma_ == FormaAuditoria::Eventos) {
        // The period rows that pass the filters, with or without events.
        servidoresAtual_ = folha::ContaServidores(conn, p.mes, p.ano, p.filtro);
        servidoresCompara_ = folha::ContaServidores(conn, p.mes2, p.ano2, p.filtro);
        // The names stand in the order in which append lists the values below; a new field has to
        // go into both lists at the same place.
        dados_ = report::Rows(QStringList{"S_IDEVENTO", "S_EVENTO", "S_TIPO", "S_VALORATUAL", "S_QUANTATUAL",
                                          "S_VALORCOMPARA", "S_QUANTCOMPARA"});
        for (folha::AuditoriaEvento& e : folha::AuditoriaEventos(conn, p)) {
            // The row and the sum are taken before the record is moved into the hash, because `e`
            // must not be read after that.
            dados_.append({e.idevento, e.evento, e.tipo, e.valorAtual, e.quantAtual, e.valorCompara, e.quantCompara});
            // Each line is a credit or a debit; one of neither adds nothing.
            if (e.tipo == QLatin1String("C") || e.tipo == QLatin1String("D")) ++linhas_;
            soma += e.confronto();
            eventos_.insert(e.idevento, std::move(e));
        }
    } else {
        dados_ = report::Rows(QStringList{"S_IDSERVIDOR", "S_SERVIDOR", "S_D_ADMISSAO", "S_QUANTCREDITOATUAL",
                                          "S_VALORCREDITOATUAL", "S_QUANTDEBITOATUAL", "S_VALORDEBITOATUAL",
                                          "S_QUANTCREDITOCOMPARA", "S_VALORCREDITOCOMPARA", "S_QUANTDEBITOCOMPARA",
                                          "S_VALORDEBITOCOMPARA"});
        for (folha::AuditoriaServidor& a : folha::AuditoriaServidores(conn, p)) {
            const folha::Confronto& c = a.confronto;
            // An invalid admission date is stored as an empty value, not as a date.
            dados_.append({a.idservidor, a.servidor, a.admissao.isValid() ? db::Value(a.admissao) : db::Value(),
                           a.quantCreditoAtual, c.creditoAtual, a.quantDebitoAtual, c.debitoAtual, a.quantCreditoCompara,
                           c.creditoCompara, a.quantDebitoCompara, c.debitoCompara});
            soma += c;
            servidores_.insert(a.idservidor, std::move(a));
        }
    }
    // The nine figures run credit, debit, net, and within each comparison, current, difference. So
    // index 0 is the credit of the comparison period and index 5 the difference of the debits.
    totais_ = soma.valores();
}

// Starts the striping with CorLinha1 again, whatever colour an earlier pass ended on.
void TFrm_RelatorioAuditoria::reinicia() { zebrado_ = true; }

void TFrm_RelatorioAuditoria::corpo(report::Engine& e) {
    if (forma_ == FormaAuditoria::Eventos)
        corpoEventos(e);
    else
        corpoServidores(e);
}

namespace {

// The column header: the period captions on a silver ground above their
// columns, the titles below; printed at the head of each page with lines.
BandDef cabecalhoColunas(const std::vector<Coluna>& fixas, const std::vector<Coluna>& valores, const QColor& prata,
                         const QString& atual, const QString& compara) {
    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 10;
    cab.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura));
    // The count runs on from the fixed columns into the amounts: 3 + 12 gives QRLabel1 to
    // QRLabel15 on the events form, 3 + 9 gives QRLabel12 as the last on the other.
    int n = 1;
    for (const Coluna& c : fixas)
        cab.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, 5.2, c.w, c.titulo, true,
                                   c.nome == QLatin1String("S_EVENTO") || c.nome == QLatin1String("S_SERVIDOR")
                                       ? Align::Left
                                       : Align::Center));
    for (const Coluna& c : valores) {
        // A difference column has no period of its own, so nothing is drawn above it.
        if (!c.superior.isEmpty()) {
            // The width is cut by 0.5 so that the two silver boxes of a group stay apart.
            Item s = rotulo(c.superior, c.x, 1, c.w - 0.5, c.superior.startsWith(QLatin1String("ATUAL")) ? atual : compara,
                            true, Align::Center);
            s.background = prata;
            cab.items.push_back(s);
        }
        cab.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, 5.2, c.w, c.titulo, true, Align::Right));
    }
    cab.items.push_back(linha(QStringLiteral("QRShape2"), 0, 9.8, kLargura));
    return cab;
}

// The detail line under that header: code, name, then the third fixed column
// centred (bold on the events form), the values right-aligned.
BandDef detalheColunas(const std::vector<Coluna>& fixas, const std::vector<Coluna>& valores, bool terceiraNegrito) {
    // Needs at least three fixed columns, since they are reached by index. The texts start empty
    // and are filled by the beforePrint the caller adds.
    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    det.items.push_back(rotulo(fixas[0].nome, fixas[0].x, 0.5, fixas[0].w, {}, false, Align::Center));
    det.items.push_back(rotulo(fixas[1].nome, fixas[1].x, 0.5, fixas[1].w, {}, false, Align::Left));
    det.items.push_back(rotulo(fixas[2].nome, fixas[2].x, 0.5, fixas[2].w, {}, terceiraNegrito, Align::Center));
    for (const Coluna& c : valores) det.items.push_back(rotulo(c.nome, c.x, 0.5, c.w, {}, false, Align::Right));
    return det;
}

}  // namespace

void TFrm_RelatorioAuditoria::corpoEventos(report::Engine& e) {
    const std::vector<Coluna> fixas = {
        {QStringLiteral("S_IDEVENTO"), 0, 10, {}, QStringLiteral("Código")},
        {QStringLiteral("S_EVENTO"), 11, 52, {}, QStringLiteral("Eventos")},
        {QStringLiteral("S_TIPO"), 64, 7, {}, QStringLiteral("Tipo")},
    };
    std::vector<Coluna> valores;
    // The first group ends at 72 + 3 * 13.5 = 112.5 and the three of width 18 at 274.5, inside
    // kLargura. Widening a column has to keep that sum below 277.
    double x = 72;
    trio(valores, x, 13.5, 1, QStringLiteral("Quant."), 1);
    trio(valores, x, 18, 2, QStringLiteral("Crédito"), 4);
    trio(valores, x, 18, 3, QStringLiteral("Débito"), 7);
    trio(valores, x, 18, 4, QStringLiteral("Líquido"), 10);
    e.setColumnHeader(cabecalhoColunas(fixas, valores, cor(QStringLiteral("clSilver")), ATUAL, COMPARA), true);

    BandDef det = detalheColunas(fixas, valores, true);
    // The callback holds `this`, so the form has to outlive the run that prints the band.
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(zebrado_ ? contexto().CorLinha1 : contexto().CorLinha2));
        zebrado_ = !zebrado_;
        preencheCampos(c, {});
        // The C columns are not fields of dados_, so their figures come from the record stored
        // under the event's code. A code that is not in the hash would give a default record.
        const folha::AuditoriaEvento ev = eventos_.value(c.text(QStringLiteral("S_IDEVENTO")));
        const Decimal qCompara = Decimal::fromInt(ev.quantCompara), qAtual = Decimal::fromInt(ev.quantAtual);
        c.setText(QStringLiteral("C1"), TextoValor(qCompara));
        c.setText(QStringLiteral("C2"), TextoValor(qAtual));
        c.setText(QStringLiteral("C3"), TextoValor(qAtual - qCompara));
        const std::array<Decimal, 9> v = ev.confronto().valores();
        // Blanks the nine amount columns before one side is filled. C10 to C12, the net, stay
        // blank on the detail lines and get figures in the summary alone.
        for (int i = 4; i <= 12; ++i) c.setText(QStringLiteral("C%1").arg(i), {});
        // The amounts go on the line's own side: credit (C4 to C6) or debit (C7 to C9).
        const int primeiro = ev.tipo == QLatin1String("C") ? 4 : ev.tipo == QLatin1String("D") ? 7 : 0;
        // For a debit `primeiro` is 7, so C7 to C9 take v[3] to v[5]; for a credit it is 4 and C4
        // to C6 take v[0] to v[2]. Zero, for another type, leaves all nine blank.
        if (primeiro)
            for (int i = 0; i < 3; ++i) c.setText(QStringLiteral("C%1").arg(primeiro + i), TextoValor(v[size_t(primeiro - 4 + i)]));
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 20;
    sum.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura));
    sum.items.push_back(Item::label(QStringLiteral("Registros"), QRectF(0, 1.5, 70, 4), {}, courier()));
    // Skips the three quantity columns, which get no total: T4 sits under valores[3], the column
    // C4, and T12 under valores[11].
    for (int i = 0; i < 9; ++i) {
        const Coluna& c = valores[size_t(3 + i)];
        sum.items.push_back(rotulo(QStringLiteral("T%1").arg(4 + i), c.x, 1.5, c.w, {}, true, Align::Right));
    }
    sum.items.push_back(Item::label(QStringLiteral("ServidoresCompara"), QRectF(0, 6, 120, 4), {}, courier()));
    sum.items.push_back(Item::label(QStringLiteral("ServidoresAtual"), QRectF(0, 10.5, 120, 4), {}, courier()));
    sum.items.push_back(Item::label(QStringLiteral("Diferenca"), QRectF(0, 15, 120, 4), {}, courier()));
    // Runs when the summary is printed and reads the counts and totals abreDados left in the
    // members; nothing is added up while the lines print.
    sum.beforePrint = [this](BandContext& c) {
        // Courier New with the colons at the 29th character.
        c.setText(QStringLiteral("Registros"), QStringLiteral("Total de Registros          : ") + TextoContagem(linhas_));
        for (int i = 0; i < 9; ++i) c.setText(QStringLiteral("T%1").arg(4 + i), TextoValor(totais_[size_t(i)]));
        c.setText(QStringLiteral("ServidoresCompara"),
                  QStringLiteral("Total de Servidores ") + COMPARA + QStringLiteral(" : ") + TextoContagem(servidoresCompara_));
        c.setText(QStringLiteral("ServidoresAtual"),
                  QStringLiteral("Total de Servidores ") + ATUAL + QStringLiteral(" : ") + TextoContagem(servidoresAtual_));
        // Current minus comparison, so it is negative when the current period has fewer employees:
        // 95 against 100 gives -5.
        c.setText(QStringLiteral("Diferenca"),
                  QStringLiteral("Diferença                   : ") + TextoContagem(servidoresAtual_ - servidoresCompara_));
        c.endPage();
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

void TFrm_RelatorioAuditoria::corpoServidores(report::Engine& e) {
    const std::vector<Coluna> fixas = {
        {QStringLiteral("S_IDSERVIDOR"), 0, 16, {}, QStringLiteral("Matricula")},
        {QStringLiteral("S_SERVIDOR"), 17, 70, {}, QStringLiteral("Servidor")},
        {QStringLiteral("S_D_ADMISSAO"), 88, 18, {}, QStringLiteral("Admissão")},
    };
    std::vector<Coluna> valores;
    // Three groups of 3 * 18.5 = 55.5 start at 108 and end at 274.5, the same right edge as on the
    // events form.
    double x = 108;
    trio(valores, x, 18.5, 1, QStringLiteral("Crédito"), 1);
    trio(valores, x, 18.5, 2, QStringLiteral("Débito"), 4);
    trio(valores, x, 18.5, 3, QStringLiteral("Líquido"), 7);
    e.setColumnHeader(cabecalhoColunas(fixas, valores, cor(QStringLiteral("clSilver")), ATUAL, COMPARA), true);

    BandDef det = detalheColunas(fixas, valores, false);
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(zebrado_ ? contexto().CorLinha1 : contexto().CorLinha2));
        zebrado_ = !zebrado_;
        preencheCampos(c, {});
        // Without a quantity group the nine values map straight to the columns: v[0] goes to C1
        // and v[8] to C9. The net columns are filled on each line here, unlike on the events form.
        const std::array<Decimal, 9> v = servidores_.value(c.text(QStringLiteral("S_IDSERVIDOR"))).confronto.valores();
        for (int i = 0; i < 9; ++i) c.setText(QStringLiteral("C%1").arg(i + 1), TextoValor(v[size_t(i)]));
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 6;
    sum.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura));
    // The label keeps its fixed text: the form never writes a number into it.
    sum.items.push_back(rotulo(QStringLiteral("Registros"), 0, 1.5, 80, QStringLiteral("Total de Registros :"), true,
                               Align::Left, 8, 4));
    // T1 to T9 take the places of C1 to C9, in the order of totais_.
    for (int i = 0; i < 9; ++i) {
        const Coluna& c = valores[size_t(i)];
        sum.items.push_back(rotulo(QStringLiteral("T%1").arg(i + 1), c.x, 1.5, c.w, {}, true, Align::Right));
    }
    sum.beforePrint = [this](BandContext& c) {
        for (int i = 0; i < 9; ++i) c.setText(QStringLiteral("T%1").arg(i + 1), TextoValor(totais_[size_t(i)]));
        c.endPage();
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

QString NomeAuditoria(FormaAuditoria f) {
    return f == FormaAuditoria::Eventos ? QStringLiteral("TFrm_Relatorio107") : QStringLiteral("TFrm_Relatorio108");
}

std::optional<FormaAuditoria> FormaAuditoriaDe(const QString& nome) {
    // Searches through NomeAuditoria, so the class names are written in one place. A further form
    // has to be added to this list as well, or its name yields nullopt.
    for (FormaAuditoria f : {FormaAuditoria::Eventos, FormaAuditoria::Servidores})
        if (NomeAuditoria(f) == nome) return f;
    return std::nullopt;
}

QString ConfereComparacao(const QString& mes, const QString& ano) {
    // The year's message is built from the text entered, the month's is fixed. An accepted period
    // leaves the switch and returns an empty string.
    switch (regras::Competencia::Confere(mes, ano)) {
    case regras::Competencia::Recusa::Mes: return regras::kMensagemMesFolhaValido;
    case regras::Competencia::Recusa::Ano: return regras::RecusaAno(ano);
    case regras::Competencia::Recusa::Nenhuma: break;
    }
    return {};
}

report::Document GeraAuditoria(db::Connection& conn, const report::Context& contexto, FormaAuditoria forma,
                               const Parametros& parametros, const QString& titulo, const QString& selecionado) {
    TFrm_RelatorioAuditoria r(forma, contexto);
    // Runs first, and throws if MES2 or ANO2 is absent, so both are present when the captions are
    // composed below.
    r.abreDados(conn, parametros);
    r.abreOrgao(conn);
    const QString atual = parametros.value(QStringLiteral("MES")) + QLatin1Char('/') + parametros.value(QStringLiteral("ANO"));
    // The bands copy ATUAL and COMPARA while prepara() runs, so both have to be set before it. MES
    // "03" and ANO "2024" give "03/2024".
    r.ATUAL = atual;
    r.COMPARA = parametros.value(QStringLiteral("MES2")) + QLatin1Char('/') + parametros.value(QStringLiteral("ANO2"));
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Exercicio = QStringLiteral("Folha : ") + atual;
    r.Titulo = titulo;
    r.Selecionado = selecionado;
    return r.prepara();
}

QString ExecutaAuditoria(db::Connection& conn, const report::Context& contexto, int tipo, const selecao::Filtros& filtros,
                         const QString& mesComparacao, const QString& anoComparacao, const QString& titulo,
                         const QString& selecionado, report::Composite& documentos) {
    // Checked before any query; a refusal returns its message and leaves `documentos` as it was.
    const QString recusa = ConfereComparacao(mesComparacao, anoComparacao);
    if (!recusa.isEmpty()) return recusa;
    Parametros p = selecao::Parametros(filtros);
    p.insert(QStringLiteral("MES2"), mesComparacao);
    p.insert(QStringLiteral("ANO2"), anoComparacao);
    // Any kind other than 14 gives the employee form. The document is complete before it is
    // appended, so an exception while building it adds nothing to `documentos`.
    documentos.push_back(GeraAuditoria(conn, contexto, tipo == 14 ? FormaAuditoria::Eventos : FormaAuditoria::Servidores,
                                       p, titulo, selecionado));
    return {};
}

}  // namespace relatorios
