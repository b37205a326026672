/*
 * Prints a transfer authorisation: a letter-like opening, one line per payee with bank account and
 * net amount, and a closing count and total. One class serves four forms; Relatorio106 is
 * landscape with a CPF column, the others portrait with an extra payroll line. Rows reach dados_
 * through transferencias, which abreDados calls after reading the net amounts. corpo then builds
 * the bands, whose callbacks take the label members as they stand and add up count and total line
 * by line, so reinicia has to clear those before a pass.
 */
#include "reports/forms/Autorizacao.h"

#include "payroll/Figuras.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

// The order is that of the values appended in transferencias; the detail callback reads them back
// by these names.
const QStringList kColunas = {"COD_FUNCIONARIO", "NOME", "BANCO_AGENCIA", "BANCO_AGENCIA_DIGITO", "BANCO_OPERACAO",
                              "BANCO_CONTA", "BANCO_CONTA_DIGITO", "CPF", "LIQUIDO"};

// The hyphen stays even when a part is empty: two empty parts give "-".
QString juntos(const QString& a, const QString& b) { return a + QStringLiteral("-") + b; }

// The account the report filter dialog's letter names: that of the first
// agreement by code, " - " without agreements.
QString contaDoPrimeiroConvenio(db::Connection& conn) {
    // The ORDER BY makes FIRST 1 mean the lowest COD_CONVENIO; without it the database could
    // return any agreement.
    const report::Rows r = report::ReportQuery(
        conn, QStringLiteral("SELECT FIRST 1 CONTACORRENTE, CONTACORRENTE_DIGITO FROM CONVENIOS ORDER BY COD_CONVENIO"));
    if (r.empty()) return QStringLiteral(" - ");
    // Account "1234" with digit "5" gives "1234 - 5".
    return r[0].text(QStringLiteral("CONTACORRENTE")) + QStringLiteral(" - ") + r[0].text(QStringLiteral("CONTACORRENTE_DIGITO"));
}

}  // namespace

QString NomeAutorizacao(FormaAutorizacao forma) {
    // Has no default branch, so a compiler can warn when a new form is not handled; Relatorio106
    // leaves the switch for the return below.
    switch (forma) {
    case FormaAutorizacao::CNABSIACC240: return QStringLiteral("TFrm_RelAutorizacao_CNABSIACC240");
    case FormaAutorizacao::CNAB240_NSGD: return QStringLiteral("TFrm_RelAutorizacao_CNAB240_NSGD");
    case FormaAutorizacao::SIACC150_NSGD: return QStringLiteral("TFrm_RelAutorizacao_SIACC150_NSGD");
    case FormaAutorizacao::Relatorio106: break;
    }
    return QStringLiteral("TFrm_Relatorio106");
}

Autorizacao::Autorizacao(FormaAutorizacao forma, const report::Context& contexto)
    : Relatorio(NomeAutorizacao(forma), contexto), forma_(forma), dados_(kColunas) {
    // The inherited header is switched off because corpo draws its own page header and title band.
    cabecalho_ = Cabecalho::Nenhum;
    Titulo = forma == FormaAutorizacao::Relatorio106 ? QStringLiteral("Relatório") : QStringLiteral("Autorização");
}

// Replaces the rows of an earlier call and keeps the order of the vector, which becomes the order
// of printing.
void Autorizacao::transferencias(const std::vector<Transferencia>& t) {
    dados_ = report::Rows(kColunas);
    for (const Transferencia& x : t)
        dados_.append({x.matricula, x.nome, x.agencia, x.agenciaDigito, x.operacao, x.conta, x.contaDigito, x.cpf, x.liquido});
}

void Autorizacao::abreDados(db::Connection& conn, const Parametros& parametros) {
    // Every payee with a positive net under the filters, whatever the
    // situation beyond PSITUACAO, the account or the bank; "0" lets all pass.
    folha::SelecaoLiquidos s;
    // Nothing sorts the payees later, so the order by name is settled here.
    s.ordem = folha::OrdemLiquidos::Nome;
    // Pairs each parameter name with the filter member it sets, so one loop can copy them all. A
    // new filter needs only a new pair.
    const std::pair<const char*, QString filtro::Valores::*> filtros[] = {
        {"PSERVIDOR", &filtro::Valores::PSERVIDOR}, {"PSITUACAO", &filtro::Valores::PSITUACAO},
        {"PCARGO", &filtro::Valores::PCARGO},       {"PCENTRO", &filtro::Valores::PCENTRO},
        {"PLOCACAO", &filtro::Valores::PLOCACAO},   {"PPCCS", &filtro::Valores::PPCCS},
        {"PVINCULO", &filtro::Valores::PVINCULO},   {"PBANCO", &filtro::Valores::PBANCO},
        {"PGRUPOSERVIDORES", &filtro::Valores::PGRUPOSERVIDORES},
    };
    for (const auto& [nome, campo] : filtros) {
        const QString v = parametros.value(QLatin1String(nome));
        // An absent parameter reads as empty text and leaves the member at its default, so callers
        // may pass just the filters they use.
        if (!v.isEmpty()) s.filtro.*campo = v;
    }
    std::vector<Transferencia> t;
    // Each record is handed over as an rvalue, so its texts are moved, not copied. The braces fill
    // Transferencia by position and have to follow the order of its fields.
    folha::PercorreLiquidos(conn, parametros.value(QStringLiteral("MES")), parametros.value(QStringLiteral("ANO")), s,
                            [&t](folha::Liquido&& l) {
                                t.push_back({std::move(l.idservidor), std::move(l.nome), std::move(l.agencia),
                                             std::move(l.agenciaDigito), std::move(l.operacao), std::move(l.conta),
                                             std::move(l.contaDigito), std::move(l.cpf), l.liquido});
                            });
    transferencias(t);
}

// The detail callback adds to these members while printing; without the reset a second pass over
// 10 lines would report 20 transfers and twice the amount.
void Autorizacao::reinicia() {
    contagem_ = 0;
    total_ = Decimal::fromCents(0);
    sombreado_ = true;
}

// The orientation has to agree with `largura` in corpo, which places the bands for the same
// choice.
report::PageSetup Autorizacao::pagina() const {
    report::PageSetup s;
    s.paper = report::Paper::Letter;
    s.orientation = forma_ == FormaAutorizacao::Relatorio106 ? report::Orientation::Landscape : report::Orientation::Portrait;
    return s;
}

std::vector<Item> Autorizacao::titulosColunas() const {
    const bool r106 = forma_ == FormaAutorizacao::Relatorio106;
    std::vector<Item> v = {
        rotulo(QStringLiteral("QRLabel5"), 0, 1.2, 20, QStringLiteral("Matricula"), true),
        rotulo(QStringLiteral("QRLabel6"), 22, 1.2, 80, QStringLiteral("Titular"), true),
        rotulo(QStringLiteral("QRLabel7"), 104, 1.2, 25, r106 ? QStringLiteral("Agência/Dígito") : QStringLiteral("Agência/Operação"), true),
        rotulo(QStringLiteral("QRLabel8"), 131, 1.2, 35, QStringLiteral("Conta Corrente / Digito"), true),
        rotulo(QStringLiteral("QRLabel9"), 168, 1.2, 25, QStringLiteral("Valor"), true, Align::Right),
    };
    // The column ends at 197 + 30 = 227, which fits the landscape page but not the 195.9 of the
    // portrait one.
    if (r106) v.push_back(rotulo(QStringLiteral("QRLabel10"), 197, 1.2, 30, QStringLiteral("C P F"), true));
    return v;
}

void Autorizacao::corpo(report::Engine& e) {
    const bool r106 = forma_ == FormaAutorizacao::Relatorio106;
    // Letter paper measures 215.9 by 279.4 mm; less 20 for both margins that leaves 195.9 upright
    // and 259.4 across.
    const double largura = r106 ? 259.4 : 195.9;

    BandDef ph;
    ph.name = QStringLiteral("QRBand1");
    ph.height = 18;
    ph.items.push_back(rotulo(QStringLiteral("EMPRESA"), 0, 1, largura, {}, true, Align::Center, 12, 6));
    ph.items.push_back(rotulo(QStringLiteral("QRSysData1"), largura - 40, 1, 40, {}, false, Align::Right, 8, 4));
    ph.items.push_back(rotulo(QStringLiteral("QRLabel1"), 0, 10, largura, QStringLiteral("A  U  T  O  R  I  Z  A  Ç  Ã  O"), true, Align::Center, 10, 5));
    // The page number is known only when the band prints, so it is set here and not when the item
    // is created.
    ph.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("QRSysData1"), QStringLiteral("Pág.  ") + QString::number(c.pageNumber()));
    };
    e.setPageHeader(std::move(ph));

    // Despite its name this band goes to the engine as the title band; the one that serves as page
    // header is QRBand1 above.
    BandDef tb;
    tb.name = QStringLiteral("PageHeaderBand1");
    tb.height = 30;
    tb.items.push_back(rotulo(QStringLiteral("QRLabel2"), 0, 1, 55, QStringLiteral("Autorizo as Transferencias da Conta"), false, Align::Left, 9, 4.5));
    tb.items.push_back(rotulo(QStringLiteral("L_CONTA"), 56, 1, 35, {}, true, Align::Left, 9, 4.5));
    tb.items.push_back(rotulo(QStringLiteral("QRLabel3"), 92, 1, 60, QStringLiteral("para as contas abaixo discriminadas"), false, Align::Left, 9, 4.5));
    tb.items.push_back(rotulo(QStringLiteral("QRLabel4"), 0, 6.5, 40, QStringLiteral("os respectivos valores em "), false, Align::Left, 9, 4.5));
    tb.items.push_back(rotulo(QStringLiteral("L_Data"), 41, 6.5, largura - 41, {}, true, Align::Left, 9, 4.5));
    tb.items.push_back(rotulo(QStringLiteral("Filtro"), 0, 12, largura, {}, false, Align::Left, 9, 4.5));
    tb.items.push_back(rotulo(QStringLiteral("QRLabel11"), 0, 18, 35, QStringLiteral("Folha de Pagamento :"), false, Align::Left, 9, 4.5));
    tb.items.push_back(rotulo(QStringLiteral("L_Referente"), 36, 18, 20, {}, true, Align::Left, 9, 4.5));
    // These items exist on the three portrait forms alone, so the callback below writes L_FOLHA
    // under the same condition.
    if (!r106) {
        tb.items.push_back(rotulo(QStringLiteral("L_FOLHA"), 58, 18, largura - 58, {}, false, Align::Left, 7, 4.5));
        tb.items.push_back(rotulo(QStringLiteral("QRLabel12"), 0, 24, 60, QStringLiteral("N S A - Caixa Econômica Federal :"), false, Align::Left, 9, 4.5));
        tb.items.push_back(rotulo(QStringLiteral("NSA"), 61, 24, 20, QStringLiteral("NSA"), false, Align::Left, 9, 4.5));
        // Switches off the two items pushed last, the NSA value and its caption. They are found by
        // their place at the end, so a further item must not be pushed between them and these two
        // lines.
        tb.items.back().enabled = false;
        tb.items[tb.items.size() - 2].enabled = false;
    }
    tb.beforePrint = [this, r106](BandContext& c) {
        c.setText(QStringLiteral("L_CONTA"), L_CONTA);
        c.setText(QStringLiteral("L_Data"), L_Data);
        c.setText(QStringLiteral("Filtro"), Filtro);
        c.setText(QStringLiteral("L_Referente"), L_Referente);
        if (!r106) c.setText(QStringLiteral("L_FOLHA"), L_FOLHA);
    };
    e.setTitleBand(std::move(tb));

    // The positions repeat those in titulosColunas, so a column has to be moved in both. AGENCIA
    // and CONTA are not columns of dados_; the callback joins each from two fields.
    std::vector<Item> itens = {
        campo(QStringLiteral("COD_FUNCIONARIO"), 0, 0.5, 20),
        campo(QStringLiteral("NOME"), 22, 0.5, 80),
        campo(QStringLiteral("AGENCIA"), 104, 0.5, 25),
        campo(QStringLiteral("CONTA"), 131, 0.5, 35),
        campo(QStringLiteral("LIQUIDO"), 168, 0.5, 25, Align::Right),
    };
    if (r106) itens.push_back(campo(QStringLiteral("CPF"), 197, 0.5, 30));
    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    det.items = std::move(itens);
    // Worked out once and captured by value, not looked up again for each line.
    const QColor claro = cor(QStringLiteral("cl3DLight")), branco = cor(QStringLiteral("clWhite"));
    det.beforePrint = [this, r106, claro, branco](BandContext& c) {
        const report::Row* r = c.row();
        // Leaves before the counter, the total and the stripe change, so a band printed without a
        // row does not affect them.
        if (!r) return;
        c.setBackground(sombreado_ ? claro : branco);
        sombreado_ = !sombreado_;
        ++contagem_;
        // Sums the amounts as the lines print, so the total is complete only once the last detail
        // line is done; the summary band reads it then.
        total_ += r->decimal(QStringLiteral("LIQUIDO"));
        c.setText(QStringLiteral("COD_FUNCIONARIO"), r->text(QStringLiteral("COD_FUNCIONARIO")));
        c.setText(QStringLiteral("NOME"), r->text(QStringLiteral("NOME")));
        // Agency "0012" with digit "3" and operation "001" prints "0012-3" on Relatorio106 and
        // "0012-001" on the others, matching the column titles.
        c.setText(QStringLiteral("AGENCIA"), juntos(r->text(QStringLiteral("BANCO_AGENCIA")),
                                                  r->text(r106 ? QStringLiteral("BANCO_AGENCIA_DIGITO") : QStringLiteral("BANCO_OPERACAO"))));
        c.setText(QStringLiteral("CONTA"), juntos(r->text(QStringLiteral("BANCO_CONTA")), r->text(QStringLiteral("BANCO_CONTA_DIGITO"))));
        c.setText(QStringLiteral("LIQUIDO"), TextoValor(r->decimal(QStringLiteral("LIQUIDO"))));
        if (r106) c.setText(QStringLiteral("CPF"), r->text(QStringLiteral("CPF")));
    };

    BandDef sb;
    sb.name = QStringLiteral("SummaryBand1");
    sb.height = 12;
    sb.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.5, largura));
    sb.items.push_back(rotulo(QStringLiteral("Transferencias"), 0, 2, 60, QStringLiteral("Transferencias    :    "), true, Align::Left, 8, 4));
    sb.items.push_back(rotulo(QStringLiteral("QRSysData2"), 70, 2, 50, {}, false, Align::Left, 8, 4));
    sb.items.push_back(rotulo(QStringLiteral("TOTA"), 143, 2, 50, QStringLiteral("0,00"), true, Align::Right, 8, 4));
    sb.items.push_back(linha(QStringLiteral("QRShape2"), 0, 7, largura));
    sb.beforePrint = [this, r106](BandContext& c) {
        // Without any line the texts given at creation stay: the caption without a number, and
        // "0,00".
        if (contagem_ > 0) {
            c.setText(QStringLiteral("Transferencias"), QStringLiteral("Transferencias : ") + TextoContagem(contagem_));
            c.setText(QStringLiteral("TOTA"), TextoValor(total_));
        }
        // Takes the time from the context and not from the clock, so documents made with one
        // context carry the same time.
        c.setText(QStringLiteral("QRSysData2"), contexto().agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        // The next report of a composite preview starts on a page of its own.
        if (r106) c.endPage();
    };
    e.setSummary(std::move(sb));
    e.run(dados_, det);
}

// Starts with a comma because it is meant to follow other text: for SIACC150_NSGD and "15" it
// gives ", Padrão SIACC 150 - NSGD. NSA : 15". The two remaining forms ignore `nsa` and get an
// empty suffix.
QString SufixoData(FormaAutorizacao forma, const QString& nsa) {
    switch (forma) {
    case FormaAutorizacao::CNAB240_NSGD: return QStringLiteral(", Padrão CNAB 240 - NSGD. NSA : ") + nsa;
    case FormaAutorizacao::SIACC150_NSGD: return QStringLiteral(", Padrão SIACC 150 - NSGD. NSA : ") + nsa;
    case FormaAutorizacao::CNABSIACC240:
    case FormaAutorizacao::Relatorio106: break;
    }
    return {};
}

report::Document GeraRelatorio106(db::Connection& conn, const report::Context& contexto, const Parametros& parametros,
                                  const QString& filtro) {
    // The callbacks read the labels while prepara() runs, so they are all set before it. L_FOLHA
    // is left out because this form has no item for it.
    Autorizacao a(FormaAutorizacao::Relatorio106, contexto);
    a.abreDados(conn, parametros);
    a.EMPRESA = contexto.NomeOrgao;
    a.L_Referente = parametros.value(QStringLiteral("MES")) + QLatin1Char('/') + parametros.value(QStringLiteral("ANO"));
    // Uses the date in the context, the same moment the summary band prints with its time.
    a.L_Data = contexto.agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    a.Filtro = filtro;
    a.L_CONTA = contaDoPrimeiroConvenio(conn);
    return a.prepara();
}

}  // namespace relatorios
