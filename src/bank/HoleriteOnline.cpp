/*
 * Builds a bank's payslip file in two stages. LeServidores reads the marked employees with their
 * earnings and deductions from one snapshot; GeraHoleriteOnline turns them, with the batch and the
 * organisation's values, into numbered fixed-width records. The layouts are static tables filled
 * by field name, so the names in a layout and in its Values must agree. Bad batch-wide input ends
 * the run at the first fault, while employees' faults are gathered and refused together. The
 * result holds either the file or a message.
 */
#include "bank/HoleriteOnline.h"

#include "bank/Campos.h"
#include "core/uGlobalRotinas.h"
#include "platform/report/Rows.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextFile.h"

namespace holerite {

using remessa::Gerado;
using remessa::Ofensas;
using fixedrec::Values;

namespace {

// The marked employees and their period row, if any, under the filters that
// are on: the master and the two lists of postings select the same way (the
// postings, besides, none of a period row that is not active).
QString selecao(const filtro::Valores& v) {
    // The period is tested in the ON clause, so a marked employee without a period row stays, with
    // nulls in E. The %1 is the place of one more join, which the caller must fill with arg before
    // the text is valid SQL.
    return QStringLiteral(" LEFT JOIN MENSAL E ON E.IDSERVIDOR = A.IDSERVIDOR AND E.MES = :MES AND E.ANO = :ANO"
                          " %1 WHERE A.HOLERITE = 'S' AND ") +
           filtro::condicaoAtiva(filtro::Partida::Servidores, {QString(), QStringLiteral("E"), QStringLiteral("A")}, v);
}

// An empty list still yields one entry, the blank item. Its value of zero lets the generator write
// and sum it like a posting without changing the total.
std::vector<Item> itens(const report::Rows& rows) {
    std::vector<Item> out;
    out.reserve(size_t(rows.size()) + 1);
    for (const report::Row& r : rows) out.push_back({r.text("IDEVENTO"), r.text("EVENTO"), r.decimal("N_VALOR")});
    out.push_back({kEspaco, QString(), Decimal::fromCents(0)});
    return out;
}

}  // namespace

QHash<QString, QString> ParametrosSelecao(const QString& mes, const QString& ano, const filtro::Valores& v) {
    QHash<QString, QString> p{{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}};
    for (const auto& [nome, valor] : filtro::parametros(v)) p.insert(nome, valor);
    return p;
}

QString SqlServidores(const filtro::Valores& v) {
    return QStringLiteral("SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.D_ADMISSAO, A.BANCO_AGENCIA, A.BANCO_CONTA,"
                          " A.BANCO_CONTA_DIGITO, A.PISPASEP, A.RG, A.CARTEIRA_PROFISSIONAL, C.CARGO FROM SERVIDORES A") +
           selecao(v).arg(QStringLiteral("LEFT JOIN CARGOS C ON C.IDCARGO = E.IDCARGO")) + QStringLiteral(" ORDER BY A.IDSERVIDOR");
}

// The type letter is written into the text, not bound, so it must stay a constant of the program;
// LeServidores passes 'C' and 'D'. The null test on SITUACAO keeps the postings of an employee
// without a period row, which comparing with 'ATIVO' alone would lose.
QString SqlLancamentos(char tipo, const filtro::Valores& v) {
    // Joined, not "IN (subquery)": the server would run the subquery again for every posting of the period.
    // A month not worked pays nothing: its rows typed by hand stay off the bank's payslip.
    return QStringLiteral("SELECT F.IDSERVIDOR, F.IDEVENTO, V.EVENTO, F.N_VALOR FROM FINANCEIRO F"
                          " JOIN SERVIDORES A ON A.IDSERVIDOR = F.IDSERVIDOR") +
           selecao(v).arg(QStringLiteral("LEFT JOIN EVENTOS V ON V.IDEVENTO = F.IDEVENTO")) +
           QStringLiteral(" AND (E.SITUACAO IS NULL OR E.SITUACAO = 'ATIVO')"
                          " AND F.MES = :MES AND F.ANO = :ANO AND F.TIPO = '%1' AND F.N_VALOR > 0"
                          " ORDER BY F.IDSERVIDOR, F.IDEVENTO")
               .arg(QLatin1Char(tipo));
}

std::vector<Servidor> LeServidores(db::Connection& conn, const QString& mes, const QString& ano, const filtro::Valores& filtros) {
    const QHash<QString, QString> p = ParametrosSelecao(mes, ano, filtros);
    // The employees and both kinds of posting from one snapshot.
    db::Transaction foto(conn, db::snapshotRead());
    const report::Rows mestre = report::ReportQuery(foto, SqlServidores(filtros), p);
    auto lancamentos = [&](char tipo) {
        return report::Detail(report::ReportQuery(foto, SqlLancamentos(tipo, filtros), p), {QStringLiteral("IDSERVIDOR")});
    };
    const report::Detail creditos = lancamentos('C');
    const report::Detail descontos = lancamentos('D');
    foto.commit();

    std::vector<Servidor> out;
    out.reserve(size_t(mestre.size()));
    for (const report::Row& r : mestre) {
        Servidor s;
        s.IDSERVIDOR = r.text("IDSERVIDOR");
        s.SERVIDOR = r.text("SERVIDOR");
        s.CPF = r.text("CPF");
        s.D_ADMISSAO = r.date("D_ADMISSAO");
        s.BANCO_AGENCIA = r.text("BANCO_AGENCIA");
        s.BANCO_CONTA = r.text("BANCO_CONTA");
        s.BANCO_CONTA_DIGITO = r.text("BANCO_CONTA_DIGITO");
        s.PISPASEP = r.text("PISPASEP");
        s.RG = r.text("RG");
        s.CARTEIRA_PROFISSIONAL = r.text("CARTEIRA_PROFISSIONAL");
        s.CARGO = r.text("CARGO");
        s.creditos = itens(creditos.of(r));
        s.descontos = itens(descontos.of(r));
        out.push_back(std::move(s));
    }
    return out;
}

// A date of blanks counts as not sent. For a sent batch "I" is refused even when its other fields
// are empty, while "A" and "S" go on to the second test.
QString ChecaLote(const Lote& lote, const QString& tipoRemessa) {
    if (!lote.D_TRANSMISSAO.trimmed().isEmpty() && tipoRemessa.startsWith(QLatin1Char('I'))) return kLoteEnviado;
    if (lote.IDLOTE.isEmpty() || lote.DESCRICAO.isEmpty() || lote.IDTIPO.isEmpty()) return kSemLote;
    return {};
}

namespace {

using namespace campos;

fixedrec::Field direita(const QString& name, int first, int width) {
    return {name, first, width, fixedrec::Kind::TextRight, fixedrec::NoFlag, {}};
}

// The fields must cover positions 1 to 250 without gap or overlap: each start is the previous
// start plus its width, as 22 + 9 = 31 for IDLOTE. A changed width moves what follows, up to the
// blank filler before R.
const fixedrec::Layout& header() {
    static const fixedrec::Layout l(
        "Holerite Bradesco: header", 250,
        {literal(1, "0"), literal(2, "REMESSA HPAG EMPRESA"), digitos("EMPRESA", 22, 9), digitos("IDLOTE", 31, 9),
         digitos("CNPJ_RAIZ", 40, 9), literal(49, "0001"), digitos("CNPJ_DV", 53, 2), digitos("DATA", 55, 8),
         texto("TIPO_REMESSA", 63, 1), literal(64, "00777"), brancos(69, 177), digitos("R", 246, 5)});
    return l;
}

const fixedrec::Layout& empregado() {
    static const fixedrec::Layout l(
        "Holerite Bradesco: servidor", 250,
        {literal(1, "1"), texto("OPERACAO", 2, 1), cortado("COMPROVANTE", 3, 3), digitos("MESANO", 6, 6),
         digitos("DATA", 12, 8), literal(20, "0237"), digitos("BANCO_AGENCIA", 24, 5), digitos("BANCO_CONTA", 29, 13),
         direita("BANCO_CONTA_DIGITO", 42, 2), digitos("CPF", 44, 9), digitos("CPF_DV", 53, 2),
         direita("PISPASEP", 55, 14), direita("RG", 69, 13), direita("CARTEIRA_PROFISSIONAL", 82, 9),
         cortado("SERVIDOR", 91, 30), texto("IDSERVIDOR", 121, 12), cortado("CARGO", 133, 40),
         digitos("D_ADMISSAO", 173, 8), brancos(181, 65), digitos("R", 246, 5)});
    return l;
}

// IDEVENTO has four positions, so the generator pads shorter codes and marks totals with four
// dashes. TIPO tells the uses apart: 1 earning, 2 their total, 3 deduction, 4 their total, 5 net.
const fixedrec::Layout& item() {
    static const fixedrec::Layout l("Holerite Bradesco: item", 250,
                                    {literal(1, "2"), texto("IDEVENTO", 2, 4), cortado("EVENTO", 6, 20),
                                     valor("VALOR", 26, 12), texto("TIPO", 38, 1), brancos(39, 207), digitos("R", 246, 5)});
    return l;
}

const fixedrec::Layout& mensagem() {
    static const fixedrec::Layout l("Holerite Bradesco: mensagem", 250,
                                    {literal(1, "3"), texto("MENSAGEM", 2, 40), brancos(42, 204), digitos("R", 246, 5)});
    return l;
}

// Record 5 counts the employee's records of types 2 and 3; record 9 the file's.
const fixedrec::Layout& trailerServidor() {
    static const fixedrec::Layout l("Holerite Bradesco: trailer do servidor", 250,
                                    {literal(1, "5"), digitos("N", 2, 5), brancos(7, 239), digitos("R", 246, 5)});
    return l;
}
const fixedrec::Layout& trailerArquivo() {
    static const fixedrec::Layout l("Holerite Bradesco: trailer do arquivo", 250,
                                    {literal(1, "9"), digitos("N", 2, 5), brancos(7, 239), digitos("R", 246, 5)});
    return l;
}

// "30121899": the zero date a missing admission date reads as.
QString admissao(const QDate& d) {
    return (d.isValid() ? d : QDate(1899, 12, 30)).toString(QStringLiteral("ddMMyyyy"));
}

}  // namespace

QString ChecaData(const QString& data) { return remessa::ChecaData(data, QStringLiteral("Data do holerite")); }

// Up to the header, the first failure returns at once. After it the loop goes through all the
// employees and collects their offences, and a single one means that no bytes are returned. With
// no employees the file is a header and a trailer numbered 00002.
Gerado GeraHoleriteOnline(const Entrada& e) {
    if (QString m = ChecaData(e.data); !m.isEmpty()) return {{}, m};
    const QString c = remessa::kCancelado + QLatin1Char('\r');
    bool codigo = e.codigoEmpresa.size() == 9 && !remessa::VazioOuZeros(e.codigoEmpresa);
    for (QChar ch : e.codigoEmpresa) codigo = codigo && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!codigo)
        return {{}, c + QStringLiteral("O perfil do órgão não tem CodigoEmpresaBanco de nove dígitos, não zerado (o código da empresa no Bradesco).")};
    // Control characters are tested first because they have a reason text of their own; the next
    // test covers length and characters without a Windows-1252 form under one message.
    if (const cp1252::Unmappable m = textfile::firstUnwritable(e.mensagem); m.index >= 0 && cp1252::isControl(m.codePoint))
        return {{}, c + QStringLiteral("O perfil do órgão tem MensagemHoleriteBradesco que %1.").arg(textfile::controlReason(m.codePoint))};
    if (e.mensagem.size() > 40 || cp1252::firstUnmappable(e.mensagem).index >= 0)
        return {{}, c + QStringLiteral("O perfil do órgão tem MensagemHoleriteBradesco de mais de 40 caracteres ou com caractere que não existe em Windows-1252.")};
    // The mask goes before the length is tested. "12.345.678/0001-95" gives 14 digits, from which
    // the header takes "012345678" for its nine-position root field and "95" as check digits.
    const QString cnpj = SomenteNumeros(e.cnpjOrgao);
    if (cnpj.size() != 14) return {{}, c + QStringLiteral("O perfil do órgão não tem CNPJOrgao de 14 dígitos.")};

    Ofensas ofensas;
    textfile::Lines linhas;
    // Header and trailer make two. Each employee adds six records (identification, three totals,
    // message, closing) besides his items, blank ones included: two earnings and one deduction
    // give 6 + 3 + 2 = 11, so 13 in a file with him alone.
    qsizetype registros = 2;
    for (const Servidor& s : e.servidores) registros += 6 + qsizetype(s.creditos.size() + s.descontos.size());
    // Records are numbered in five positions.
    if (registros > 99999)
        return {{}, c + QStringLiteral("O arquivo teria %1 registros, e o leiaute do Bradesco numera até 99999: "
                                       "divida a seleção com os filtros.").arg(registros)};
    linhas.reserve(registros * (250 + 2));

    // The number of the last record accepted into the file; the header is 1. The lambda holds it
    // by reference, so each call formats the value of that moment.
    qint64 r = 1;
    auto numero = [&r] { return QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')); };
    const fixedrec::Built cab = fixedrec::build(header(), Values{
        {QStringLiteral("EMPRESA"), e.codigoEmpresa},
        {QStringLiteral("IDLOTE"), e.lote.IDLOTE},
        {QStringLiteral("CNPJ_RAIZ"), QStringLiteral("0") + cnpj.left(8)},
        {QStringLiteral("CNPJ_DV"), cnpj.mid(12, 2)},
        {QStringLiteral("DATA"), e.data},
        {QStringLiteral("TIPO_REMESSA"), e.tipoRemessa.left(1)},
        {QStringLiteral("R"), numero()},
    });
    if (!cab) return {{}, c + QStringLiteral("Lote %1: %2").arg(e.lote.IDLOTE, cab.refusal->message())};
    linhas.add(cab.record);

    const QString mesAno = e.lote.MES + e.lote.ANO;
    const Decimal zero = Decimal::fromCents(0);
    for (const Servidor& s : e.servidores) {
        auto ofensa = [&](const QString& motivo) {
            ofensas.servidor(s.IDSERVIDOR, s.SERVIDOR, motivo);
        };
        // "123.456.789-09" gives 11 digits, written as 123456789 and 09 in two fields. An employee
        // refused here is skipped before his records are built, so he gets just this one line.
        const QString cpf = SomenteNumeros(s.CPF);
        if (cpf.size() != 11) {
            ofensa(s.CPF.trimmed().isEmpty() ? QStringLiteral("sem CPF") : QStringLiteral("CPF \"%1\" sem 11 dígitos").arg(s.CPF));
            continue;
        }
        // Records of this employee, written only when all of them fit.
        std::vector<QString> proprios;
        // A provisional counter that starts at the last accepted number. It is copied back to r
        // only when the employee's records are added, so a refused one does not move the
        // numbering.
        qint64 rs = r;
        bool ok = true;
        // Numbers, builds and keeps one record. After the first refusal ok is false and later
        // calls return at once, so an employee gets at most one line from here. The values come by
        // copy because R is added to them.
        auto grava = [&](const fixedrec::Layout& l, Values v) {
            if (!ok) return;
            v.insert(QStringLiteral("R"), QStringLiteral("%1").arg(++rs, 5, 10, QLatin1Char('0')));
            const fixedrec::Built b = fixedrec::build(l, v);
            if (!b) {
                ofensa(b.refusal->message());
                ok = false;
                return;
            }
            proprios.push_back(b.record);
        };
        grava(empregado(), Values{
            {QStringLiteral("OPERACAO"), e.operacao.left(1)},
            {QStringLiteral("COMPROVANTE"), e.lote.IDTIPO},
            {QStringLiteral("MESANO"), mesAno},
            {QStringLiteral("DATA"), e.data},
            {QStringLiteral("BANCO_AGENCIA"), s.BANCO_AGENCIA},
            {QStringLiteral("BANCO_CONTA"), s.BANCO_CONTA},
            {QStringLiteral("BANCO_CONTA_DIGITO"), s.BANCO_CONTA_DIGITO},
            {QStringLiteral("CPF"), cpf.left(9)},
            {QStringLiteral("CPF_DV"), cpf.mid(9, 2)},
            {QStringLiteral("PISPASEP"), s.PISPASEP},
            {QStringLiteral("RG"), SomenteNumeros(s.RG).left(13)},
            {QStringLiteral("CARTEIRA_PROFISSIONAL"), s.CARTEIRA_PROFISSIONAL},
            {QStringLiteral("SERVIDOR"), s.SERVIDOR},
            {QStringLiteral("IDSERVIDOR"), s.IDSERVIDOR},
            {QStringLiteral("CARGO"), s.CARGO},
            {QStringLiteral("D_ADMISSAO"), admissao(s.D_ADMISSAO)},
        });
        // Writes the items in the order given and adds them to soma. The code is padded to four
        // positions: "12" becomes "0012", and the blank item's "S  " becomes "0S  ".
        auto lista = [&](const std::vector<Item>& itens, const char* tipo, Decimal& soma) {
            for (const Item& i : itens) {
                grava(item(), Values{{QStringLiteral("IDEVENTO"), i.IDEVENTO.rightJustified(4, QLatin1Char('0'))},
                                     {QStringLiteral("EVENTO"), i.EVENTO},
                                     {QStringLiteral("VALOR"), i.N_VALOR},
                                     {QStringLiteral("TIPO"), QString::fromLatin1(tipo)}});
                soma += i.N_VALOR;
            }
        };
        auto total = [&](const char* nome, const Decimal& v, const char* tipo) {
            grava(item(), Values{{QStringLiteral("IDEVENTO"), QStringLiteral("----")},
                                 {QStringLiteral("EVENTO"), QString::fromLatin1(nome)},
                                 {QStringLiteral("VALOR"), v},
                                 {QStringLiteral("TIPO"), QString::fromLatin1(tipo)}});
        };
        // Each list must run before its total, since it fills the sum that the total writes.
        // Earnings of 3000.00 and 200.00 less a deduction of 352.00 give a net of 2848.00.
        Decimal creditos = zero, descontos = zero;
        lista(s.creditos, "1", creditos);
        total("TOTAL DOS CREDITOS", creditos, "2");
        lista(s.descontos, "3", descontos);
        total("TOTAL DOS DESCONTOS", descontos, "4");
        const Decimal liquido = creditos - descontos;
        // Tested before the net is written; a net of zero passes. Asking for ok as well keeps an
        // employee already refused by grava from getting a second line.
        if (ok && liquido < zero) {
            ofensa(QStringLiteral("líquido negativo (%1)").arg(liquido.toString()));
            continue;
        }
        total("TOTAL LIQUIDO", liquido, "5");
        grava(mensagem(), Values{{QStringLiteral("MENSAGEM"), e.mensagem}});
        // Taken before the closing record gets its number, and less one for the identification
        // record. For a first employee with 11 records, r is 1 and rs is 11 here, so 11 - 1 - 1 =
        // 9: five items, three totals and the message.
        const qint64 contagem = rs - r - 1;   // the records of types 2 and 3
        grava(trailerServidor(), Values{{QStringLiteral("N"), QString::number(contagem)}});
        // Once an employee has an offence the file will be refused, so the later ones are still
        // checked but no longer added.
        if (!ok || !ofensas.vazia()) continue;
        for (const QString& l : proprios) linhas.add(l);
        r = rs;
    }
    if (!ofensas.vazia()) return {{}, ofensas.mensagem()};
    // The trailer's own number is also the count of records in the file, so N and R get the same
    // value.
    ++r;
    const fixedrec::Built fim = fixedrec::build(trailerArquivo(), Values{{QStringLiteral("N"), numero()}, {QStringLiteral("R"), numero()}});
    linhas.add(fim.record);
    return {linhas.bytes(), {}};
}

}  // namespace holerite
