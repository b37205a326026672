/*
 * Reads a period's active employees and their postings from the payroll database and turns them
 * into three semicolon-separated texts held in memory. LeEntrada fills an Entrada inside one
 * transaction; the writers then work from that alone and need no connection. Gera turns down an
 * Entrada with people outside the units or with nobody in it, then runs GeraEmpresas,
 * GeraServidores and GeraFPDTM in that order, giving each a new Writer. If one of them refuses a
 * value, the files already built are dropped, so the caller receives three files or none. The
 * Confere functions check what was typed and return an empty text when it passes.
 */
#include "exchange/GrupoZavizir.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include "core/uGlobalRotinas.h"
#include "platform/text/NumberFormat.h"

namespace zavizir {

namespace {

using delimited::Field;
using delimited::Fields;
using delimited::value;

// An invalid date gives an empty field. Otherwise the year is filled to four digits and the six
// characters of day and month go in front of it: 5 March 2024 starts as "2024" and ends as
// "05/03/2024".
QString data(const QDate& d) {
    if (!d.isValid()) return {};
    int a = 0, m = 0, dia = 0;
    d.getDate(&a, &m, &dia);
    // dd/mm/yyyy built in place: one per date of every employee.
    const char16_t t[] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/', char16_t(u'0' + m / 10),
                          char16_t(u'0' + m % 10), u'/'};
    QString r = QString::number(a).rightJustified(4, u'0');
    r.prepend(reinterpret_cast<const QChar*>(t), 6);
    return r;
}

// If either part is empty the whole field stays empty, so a telephone number without its area code
// is not written.
QString doisDigitos(const QString& a, const QString& b) {
    return a.isEmpty() || b.isEmpty() ? QString() : SomenteNumeros(a + b);
}

// The text that tells the clerk which employee a refusal is about; the writers pass it along with
// each line.
QString linhaDe(const Servidor& s) { return QStringLiteral("Servidor : ") + s.idservidor; }

// texto and codigo differ only in how the Field is made, by its constructor or by
// delimited::value. In both, nome is the field name a refusal reports.
Field texto(const QString& v, const QString& nome) { return Field(v, nome); }
Field codigo(const QString& v, const QString& nome) { return value(v, nome); }

}  // namespace

// toInt gives 0 for text that is not a whole number, so an empty or lettered codigo comes out as
// "0".
QString Empresa::idEmpresa() const { return QString::number(codigo.toInt()); }

delimited::Format Formato() { return {QLatin1Char(';'), delimited::Shape::Separated, delimited::Policy::Refuse}; }

QString Dinheiro(const Decimal& v) {
    // "#######0.00" with its comma made a point: no mask to read per value.
    return numfmt::formatFixed(v, 2, u'.');
}

Entrada LeEntrada(db::Connection& conn, const Empresa& empresa) {
    Entrada e;
    e.empresa = empresa;
    // The employees and their postings from one snapshot. A unit's export
    // reads every active row of the period, so that those no unit's file
    // would hold are found in the same read, at no cost of their own.
    db::Transaction t(conn, db::snapshotRead());
    // Columns are fetched by position from 1, so one inserted in the middle shifts the reads after
    // it. Here 1 to 17 are the first group of texts, 18 and 19 the dates, 20 to 30 the second
    // group, 31 to 33 the amounts, and 34 to 37 the centre and its unit. Post, centre and place
    // come from the month's MENSAL row, not from the employee's record. The left joins keep an
    // employee whose post, centre, bond or place finds no row.
    db::Statement s(t, QStringLiteral(
        "SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.RG, A.PISPASEP, A.ENDERECO, A.NUMERO, A.COMPLEMENTO, A.BAIRRO,"
        " A.CIDADE, A.UF, A.CEP, A.DDD_FONE, A.FONE, A.DDD_CELULAR, A.CELULAR, A.EMAIL, A.D_NASCIMENTO,"
        " A.D_ADMISSAO, A.IDVINCULO, V.VINCULO, C.CARGO, C.CBO, B.IDLOCACAO, E.LOCACAO, A.IDBANCO, A.BANCO_AGENCIA,"
        " A.BANCO_AGENCIA_DIGITO, A.BANCO_CONTA, A.BANCO_CONTA_DIGITO, B.N_BRUTO, B.N_DESCONTOS, B.N_LIQUIDO,"
        " B.IDCENTRO, D.IDCENTRO, D.CODIGO_UA, D.CNPJ_UA"
        " FROM SERVIDORES A JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
        " LEFT JOIN CARGOS C ON B.IDCARGO = C.IDCARGO LEFT JOIN CENTROS D ON B.IDCENTRO = D.IDCENTRO"
        " LEFT JOIN VINCULO V ON A.IDVINCULO = V.IDVINCULO LEFT JOIN LOCACOES E ON B.IDLOCACAO = E.IDLOCACAO"
        " WHERE B.SITUACAO = 'ATIVO' ORDER BY A.IDSERVIDOR"));
    s.bind(QStringLiteral("MES"), empresa.mes);
    s.bind(QStringLiteral("ANO"), empresa.ano);
    s.execute();
    // Maps an IDSERVIDOR to its position in e.servidores. A position stays good while the vector
    // grows; a pointer would not survive a reallocation.
    QHash<QString, size_t> indice;
    while (s.next()) {
        // The whole organisation skips both unit tests, so employees without a unit are exported
        // there and semUnidade stays empty.
        if (!empresa.todaOrganizacao) {
            const QString centro = s.text(34);
            // Column 35 is IDCENTRO as CENTROS holds it. It is null when the join found no such
            // centre, which column 34, taken from MENSAL, cannot show.
            const std::optional<semunidade::Motivo> motivo =
                semunidade::Julga(centro, !s.isNull(35), s.text(36), s.text(37), empresa.unidades);
            // This comes before the unit comparison, which would otherwise drop these people
            // silently. They enter neither servidores nor indice, so their postings are skipped
            // further down, and Gera stops when it finds any of them.
            if (motivo) {
                semunidade::Servidor x{s.text(1), s.text(2), centro.trimmed()};
                x.motivo = *motivo;
                x.unidade = s.text(36);
                e.semUnidade.push_back(std::move(x));
                continue;
            }
            // Code and CNPJ must both agree. Both sides are trimmed, so padding in a column does
            // not lose an employee.
            if (s.text(36).trimmed() != empresa.codigoUA.trimmed() || s.text(37).trimmed() != empresa.cnpj.trimmed())
                continue;   // another unit's employee
        }
        Servidor v;
        // i goes up before each read, so the first text is column 1 and the last amount is column
        // 33. The pointers in both lists must keep the order of the SELECT.
        int i = 0;
        for (QString* campo : {&v.idservidor, &v.servidor, &v.cpf, &v.rg, &v.pispasep, &v.endereco, &v.numero,
                               &v.complemento, &v.bairro, &v.cidade, &v.uf, &v.cep, &v.dddFone, &v.fone,
                               &v.dddCelular, &v.celular, &v.email})
            *campo = s.text(++i);
        v.nascimento = s.date(++i);
        v.admissao = s.date(++i);
        for (QString* campo : {&v.idvinculo, &v.vinculo, &v.cargo, &v.cbo, &v.idlocacao, &v.locacao, &v.idbanco,
                               &v.agencia, &v.agenciaDigito, &v.conta, &v.contaDigito})
            *campo = s.text(++i);
        // Both come from the MENSAL row of the period, so the F line and the T and M lines show
        // the same place.
        v.idlocacaoPeriodo = v.idlocacao;
        v.bruto = s.decimal(++i);
        v.descontos = s.decimal(++i);
        v.liquido = s.decimal(++i);
        // Must come before the push_back: size() is still the position this employee is about to
        // take, and v has not yet been moved from.
        indice.insert(v.idservidor, e.servidores.size());
        e.servidores.push_back(std::move(v));
    }

    // Reads the postings of the whole period, whoever they belong to, and leaves the selection to
    // the lookup in indice. The order by IDEVENTO matters: it fixes the order of the P and D lines
    // and decides which posting becomes salarioBase.
    db::Statement f(t, QStringLiteral(
        "SELECT A.IDSERVIDOR, A.TIPO, A.IDEVENTO, D.EVENTO, A.N_VALOR, D.TRANSPARENCIA FROM FINANCEIRO A"
        " LEFT JOIN EVENTOS D ON A.IDEVENTO = D.IDEVENTO WHERE A.MES = ? AND A.ANO = ?"
        " ORDER BY A.IDSERVIDOR, A.IDEVENTO"));
    f.bind(1, empresa.mes);
    f.bind(2, empresa.ano);
    f.execute();
    QSet<QString> comBase;
    while (f.next()) {
        const auto it = indice.constFind(f.text(1));
        // The posting belongs to somebody not kept above: not active, of another unit, or without
        // one.
        if (it == indice.constEnd()) continue;
        Servidor& v = e.servidores[*it];
        // A posting of another TIPO goes into neither list and gets no line, but it can still
        // supply salarioBase below.
        const Lancamento l{f.text(3), f.text(4), f.decimal(5)};
        if (f.text(2) == u"C") v.creditos.push_back(l);
        else if (f.text(2) == u"D") v.debitos.push_back(l);
        // Only the first match counts, which is the lowest IDEVENTO: with matching events 001 of
        // 1000.00 and 005 of 200.00, salarioBase is 1000.00, not 1200.00. The set remembers who
        // has one already; testing salarioBase for zero would let a later posting replace a first
        // one of 0.00.
        if (!comBase.contains(v.idservidor) && f.text(6).startsWith(QStringLiteral("01"))) {
            v.salarioBase = l.valor;
            comBase.insert(v.idservidor);
        }
    }
    t.commit();
    return e;
}

// Writes a single record. The company name is cut to 150 characters here, while the other two
// files carry it whole.
bool GeraEmpresas(const Entrada& e, delimited::Writer& w, delimited::Refusal* recusa) {
    return w.add({codigo(e.empresa.idEmpresa(), QStringLiteral("IDEMPRESA")), texto(e.empresa.nome.left(150), QStringLiteral("EMPRESA"))},
                 QStringLiteral("Empresa"), recusa);
}

// Writes one record of 25 fields per employee, in the order of e.servidores. The sequence of the
// fields is the file's layout, so a column without data still needs its place, as
// TELEFONE_COMERCIAL has. The first refusal ends the loop and leaves the earlier lines in w, which
// Gera then throws away.
bool GeraServidores(const Entrada& e, delimited::Writer& w, delimited::Refusal* recusa) {
    const QString zero = QStringLiteral("0");
    for (const Servidor& s : e.servidores) {
        const Fields f{texto(e.empresa.nome, QStringLiteral("EMPRESA")),
                       codigo(SomenteNumeros(s.cpf), QStringLiteral("CPF")),
                       codigo(SomenteNumeros(s.idservidor), QStringLiteral("COD_FUNCIONARIO")),
                       texto(s.servidor, QStringLiteral("NOME_COMPLETO")),
                       texto(s.endereco, QStringLiteral("ENDERECO")),
                       texto(s.numero, QStringLiteral("NUMERO")),
                       texto(s.complemento, QStringLiteral("COMPLEMENTO")),
                       texto(s.bairro, QStringLiteral("BAIRRO")),
                       texto(s.cidade, QStringLiteral("CIDADE")),
                       texto(s.uf, QStringLiteral("UF")),
                       codigo(SomenteNumeros(s.cep), QStringLiteral("CEP")),
                       codigo(doisDigitos(s.dddFone, s.fone), QStringLiteral("TELEFONE_RESIDENCIAL")),
                       codigo({}, QStringLiteral("TELEFONE_COMERCIAL")),
                       codigo(doisDigitos(s.dddCelular, s.celular), QStringLiteral("CELULAR")),
                       codigo(data(s.nascimento), QStringLiteral("DT_NASCIMENTO")),
                       texto(s.vinculo, QStringLiteral("VINCULO")),
                       codigo(zero, QStringLiteral("SITUACAO")),
                       codigo(zero, QStringLiteral("ESTABELECIMENTO")),
                       codigo(zero, QStringLiteral("ORGAO")),
                       texto(s.email, QStringLiteral("EMAIL")),
                       codigo(e.empresa.idEmpresa(), QStringLiteral("FUNDO")),
                       texto(s.cargo, QStringLiteral("CARGO")),
                       codigo(data(s.admissao), QStringLiteral("DT_ADMISSAO")),
                       codigo(zero, QStringLiteral("POSSUI_FOLHA")),
                       codigo(zero, QStringLiteral("MARGEM"))};
        if (!w.add(f, linhaDe(s), recusa)) return false;
    }
    return true;
}

// Each employee gives an F line, one P line per credit, one D line per debit, then a T and an M
// line: two credits and three debits make 1 + 2 + 3 + 1 + 1 = 8 lines. porServidor runs after the
// M line, so it is not called for an employee whose line was refused.
bool GeraFPDTM(const Entrada& e, delimited::Writer& w, delimited::Refusal* recusa,
               const std::function<void()>& porServidor) {
    const QString id = e.empresa.idEmpresa();
    const QString mesAno = e.empresa.mes + u'/' + e.empresa.ano;
    // Shared by all postings. The loop below refills slots 0, 1 and 3 by index and leaves
    // REFERENCIA empty, so a field inserted here means changing those indices.
    Fields proprios{codigo({}, QStringLiteral("COD_RUBRICA")), texto({}, QStringLiteral("RUBRICA")),
                    codigo({}, QStringLiteral("REFERENCIA")), codigo({}, QStringLiteral("VLR"))};
    QString resto, lancamento;
    for (const Servidor& s : e.servidores) {
        const QString linha = linhaDe(s);
        const QString cpf = SomenteNumeros(s.cpf);
        const QString locacao = SomenteNumeros(s.idlocacao);
        // The F line has 24 fields, and the two empty ones at the end are named after their
        // positions. Place code and place name are each written twice, at 3 and 15 and at 9 and
        // 14. The hyphen in AGENCIA and CONTA is always written, so an empty check digit leaves
        // "1234-".
        const Fields f{codigo(QStringLiteral("F"), QStringLiteral("F")),
                       codigo(id, QStringLiteral("IDEMPRESA")),
                       codigo(locacao, QStringLiteral("IDLOCACAO")),
                       codigo(cpf, QStringLiteral("CPF")),
                       texto(s.idservidor, QStringLiteral("COD_FUNCIONARIO")),
                       texto(s.servidor, QStringLiteral("NOME_COMPLETO")),
                       codigo(SomenteNumeros(s.cbo), QStringLiteral("CODIGO_CBO")),
                       texto(e.empresa.nome, QStringLiteral("EMPRESA")),
                       texto(s.locacao, QStringLiteral("LOCACAO")),
                       codigo(data(s.nascimento), QStringLiteral("DT_NASCIMENTO")),
                       codigo(data(s.admissao), QStringLiteral("DT_ADMISSAO")),
                       codigo(mesAno, QStringLiteral("MESANO")),
                       texto(s.cargo, QStringLiteral("CARGO")),
                       texto(s.locacao, QStringLiteral("LOCACAO")),
                       codigo(locacao, QStringLiteral("IDLOCACAO")),
                       texto(s.idvinculo.left(1), QStringLiteral("COD_VINCULO")),
                       texto(s.vinculo.left(100), QStringLiteral("VINCULO")),
                       texto(s.idbanco, QStringLiteral("BANCO_CODIGO")),
                       texto(s.agencia + u'-' + s.agenciaDigito, QStringLiteral("AGENCIA")),
                       texto(s.conta + u'-' + s.contaDigito, QStringLiteral("CONTA")),
                       codigo(SomenteNumeros(s.pispasep), QStringLiteral("PIS_PASEP")),
                       codigo(SomenteNumeros(s.rg), QStringLiteral("RG")),
                       codigo({}, QStringLiteral("23")),
                       codigo({}, QStringLiteral("24"))};
        if (!w.add(f, linha, recusa)) return false;
        // A posting line repeats the F line's company, place, CPF and staff
        // number, already checked there: joined once per employee, and each
        // posting joins only its own fields.
        const QChar sep = w.format().separator;
        // Ends with a separator so that resto can follow directly.
        const QString comum = id + sep + locacao + sep + cpf + sep + s.idservidor + sep;
        // Credits come before debits. The pairs hold pointers, so the lists themselves are not
        // copied.
        for (const auto& [marca, lista] : {std::pair{QStringLiteral("P"), &s.creditos}, std::pair{QStringLiteral("D"), &s.debitos}})
            for (const Lancamento& l : *lista) {
                // Uses codigo with its leading zeros, unlike the IDEMPRESA field: "0002" and event
                // "101" give "0002101", while IDEMPRESA shows "2".
                proprios[0].value = e.empresa.codigo + l.idevento;
                proprios[1].value = l.evento;
                proprios[3].value = Dinheiro(l.valor);
                if (!delimited::join(w.format(), proprios, resto, linha, recusa)) return false;
                // Empties the text but keeps its buffer for the next posting. With company 2,
                // place 10, CPF 00000000000 and staff number 77, the finished line reads
                // P;2;10;00000000000;77;0002101;SALARIO;;1234.50.
                lancamento.resize(0);
                lancamento += marca;
                lancamento += sep;
                lancamento += comum;
                lancamento += resto;
                if (!w.addRaw(lancamento, linha, recusa)) return false;
            }
        // Goes through Dinheiro to become "0.00"; the zeros in the SERVIDORES file are a plain
        // "0".
        const QString zero = Dinheiro(Decimal::fromCents(0));
        const QString periodo = SomenteNumeros(s.idlocacaoPeriodo);
        Fields t{codigo(QStringLiteral("T"), QStringLiteral("T")),
                 codigo(id, QStringLiteral("IDEMPRESA")),
                 codigo(periodo, QStringLiteral("IDLOCACAO")),
                 codigo(cpf, QStringLiteral("CPF")),
                 texto(s.idservidor, QStringLiteral("COD_FUNCIONARIO")),
                 codigo(Dinheiro(s.bruto), QStringLiteral("BRUTO")),
                 codigo(Dinheiro(s.descontos), QStringLiteral("DESCONTOS")),
                 codigo(Dinheiro(s.liquido), QStringLiteral("LIQUIDO")),
                 codigo(Dinheiro(s.salarioBase), QStringLiteral("SALARIO_BASE")),
                 codigo(Dinheiro(s.bruto), QStringLiteral("BRUTO")),
                 codigo(zero, QStringLiteral("11")),
                 codigo(zero, QStringLiteral("12")),
                 codigo(Dinheiro(s.bruto), QStringLiteral("BRUTO")),
                 codigo(zero, QStringLiteral("14"))};
        // Fourteen fields are filled above; five default ones bring the T line to its 19 columns.
        t.resize(19);
        if (!w.add(t, linha, recusa)) return false;
        Fields m{codigo(QStringLiteral("M"), QStringLiteral("M")), codigo(id, QStringLiteral("IDEMPRESA")), codigo(periodo, QStringLiteral("IDLOCACAO")),
                 codigo(cpf, QStringLiteral("CPF")), texto(s.idservidor, QStringLiteral("COD_FUNCIONARIO"))};
        // Five filled fields and five default ones: the M line has 10 columns.
        m.resize(10);
        if (!w.add(m, linha, recusa)) return false;
        if (porServidor) porServidor();
    }
    return true;
}

// tipos is indexed by the value of the enum, so its order must follow Tipo. The five texts go into
// one arg call, so a "%1" inside a company name is not taken for a marker. Month 04 of 2024, code
// 0002 and name Central give GrupoZavizir_SERVIDORES_042024_0002_Central.txt.
QString NomeArquivo(Tipo tipo, const Empresa& empresa) {
    const char* tipos[] = {"EMPRESAS", "SERVIDORES", "FPDTM"};
    return QStringLiteral("GrupoZavizir_%1_%2%3_%4_%5.txt")
        .arg(QLatin1String(tipos[static_cast<int>(tipo)]), empresa.mes, empresa.ano, textfile::safeFileName(empresa.codigo),
             textfile::safeFileName(empresa.nome));
}

// The leading zero is optional for months 1 to 9: "3", "03" and "12" pass, while "0", "00", "13"
// and an empty text do not.
QString ConfereMes(const QString& mes) {
    static const QRegularExpression re(QStringLiteral("^(0?[1-9]|1[0-2])$"));
    return re.match(mes).hasMatch() ? QString() : QStringLiteral("Mês inválido!");
}

// Checks the form only, exactly four digits: "24" and "02024" are refused.
QString ConfereAno(const QString& ano) {
    static const QRegularExpression re(QStringLiteral("^\\d{4}$"));
    return re.match(ano).hasMatch() ? QString() : QStringLiteral("Exercício inválido!");
}

// The empty name is tested first so that it gets the request to choose a unit, not the message
// about file names. An empty codigo is let through; one that safeFileName reduces to nothing is
// not.
QString ConfereUnidade(const Empresa& empresa) {
    if (empresa.nome.isEmpty()) return QStringLiteral("Atenção, procedimento cancelado!\r\rEscolha Unidade Autônoma.");
    if (textfile::safeFileName(empresa.nome).isEmpty())
        return QStringLiteral("Atenção, procedimento cancelado! O nome \"%1\" não pode fazer parte do nome de um arquivo.")
            .arg(empresa.nome);
    // The whole organisation's code is the profile's CodigoOrgao as typed.
    if (!empresa.codigo.isEmpty() && textfile::safeFileName(empresa.codigo).isEmpty())
        return QStringLiteral("Atenção, procedimento cancelado! O código \"%1\" não pode fazer parte do nome de um arquivo.")
            .arg(empresa.codigo);
    return {};
}

// Returns the files as pending entries, and writing them is left to the caller. inicio announces
// each stage with the number of avanca calls to expect: 1 for the company, then one per employee
// in each of the other two, so 100 employees make 201 calls in a complete run.
Geracao Gera(const Entrada& e, const QString& pasta, const std::function<void(Tipo, int)>& inicio,
             const std::function<void()>& avanca) {
    Geracao g;
    // Tested before the empty selection: when all the active employees lack a unit, the clerk sees
    // who they are instead of being told that there are none.
    if (!e.semUnidade.empty()) {
        g.ok = false;
        g.mensagem = semunidade::Mensagem(e.semUnidade);
        return g;
    }
    if (e.servidores.empty()) {
        g.ok = false;
        g.mensagem = QStringLiteral("Atenção, nenhum servidor ativo %1 no período %2/%3; nenhum arquivo foi gerado.")
                         .arg(e.empresa.todaOrganizacao ? QStringLiteral("no órgão") : QStringLiteral("nesta unidade"),
                              e.empresa.mes, e.empresa.ano);
        return g;
    }
    // The files run to megabytes: their room is taken once rather than grown line by line.
    qsizetype fpdtm = 0;
    // An estimate of the FPDTM size, 600 for the lines each employee has and 120 per posting: five
    // postings reserve 600 + 120 * 5 = 1200.
    for (const Servidor& s : e.servidores) fpdtm += 600 + 120 * qsizetype(s.creditos.size() + s.debitos.size());
    // Builds one file. On a refusal it also clears the files of earlier stages and puts the reason
    // in g, so the caller of etapa only has to return g.
    const auto etapa = [&](Tipo tipo, int linhas, const std::function<bool(delimited::Writer&, delimited::Refusal*)>& gera) {
        if (inicio) inicio(tipo, linhas);
        delimited::Writer w(Formato());
        w.reserve(tipo == Tipo::Empresas ? 256 : tipo == Tipo::Servidores ? 320 * qsizetype(linhas) : fpdtm);
        delimited::Refusal r;
        if (!gera(w, &r)) {
            g.ok = false;
            g.arquivos.clear();
            g.mensagem = QStringLiteral("Atenção, procedimento cancelado! Nenhum arquivo foi gerado.\r") + r.message();
            return false;
        }
        g.arquivos.push_back({QDir(pasta).filePath(NomeArquivo(tipo, e.empresa)), w.bytes()});
        return true;
    };
    const int n = static_cast<int>(e.servidores.size());
    if (!etapa(Tipo::Empresas, 1, [&](delimited::Writer& w, delimited::Refusal* r) {
            const bool ok = GeraEmpresas(e, w, r);
            if (ok && avanca) avanca();
            return ok;
        }))
        return g;
    // GeraServidores takes no callback, so its n steps are reported together once the file is
    // built; GeraFPDTM reports them one by one.
    if (!etapa(Tipo::Servidores, n, [&](delimited::Writer& w, delimited::Refusal* r) {
            const bool ok = GeraServidores(e, w, r);
            if (ok && avanca) for (int i = 0; i < n; ++i) avanca();
            return ok;
        }))
        return g;
    // The result needs no test: this is the last stage, and a refusal has already set ok, mensagem
    // and arquivos in g.
    etapa(Tipo::FPDTM, n, [&](delimited::Writer& w, delimited::Refusal* r) { return GeraFPDTM(e, w, r, avanca); });
    return g;
}

}  // namespace zavizir
