/*
 * Builds the RAIS declaration as fixed records of 551 columns and reads its data from the
 * database. Le gathers the organisation and the flagged employees in one snapshot; LeFuncionarios
 * puts each paid row in the month that declares it and sorts pay and thirteenth by month, an order
 * the calculations rely on. Escreve checks the user's choices, then writes record 0, record 1, one
 * record 2 per employee and record 9, stopping at the first refusal with a message and no bytes.
 * The layout tables and the Values maps meet only through field names. AjustaEscolaridade works
 * apart from this and updates the schooling codes in the registry.
 */
#include "statutory/Rais.h"

#include <QHash>
#include <algorithm>

#include "core/uGlobalRotinas.h"
#include "payroll/AnoDoDecimo.h"
#include "payroll/Figuras.h"
#include "platform/db/Database.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/TextFile.h"
#include "statutory/AnoBase.h"

namespace rais {

namespace {

using fixedrec::Field;
using fixedrec::Kind;
using fixedrec::Values;

// The layout tables read like the declaration's manual: first position, width, content.
Field lit(int first, const char* text) {
    // The width comes from the text itself, so lit(21, "00") fills columns 21 to 22 and is named
    // "21-22". Changing the text's length moves the column where the next field has to start.
    const QString t = QString::fromLatin1(text);
    return {QStringLiteral("%1-%2").arg(first).arg(first + t.size() - 1), first, int(t.size()), Kind::Literal,
            fixedrec::NoFlag, t};
}
// The same naming for a run of one character: zeros(286, 12) is named "286-297" and holds twelve
// zeros.
Field repete(int first, int width, char c) {
    return {QStringLiteral("%1-%2").arg(first).arg(first + width - 1), first, width, Kind::Literal, fixedrec::NoFlag,
            QString(width, QLatin1Char(c))};
}
Field brancos(int first, int width) { return repete(first, width, ' '); }
Field zeros(int first, int width) { return repete(first, width, '0'); }
// The name is the key under which Escreve supplies the value, so both spellings must agree. It may
// stand at several positions, as DATA_GERACAO does at 225 and 233, and one entry then fills them
// all.
Field campo(const char* name, int first, int width, Kind kind, unsigned flags = fixedrec::NoFlag) {
    return {QString::fromLatin1(name), first, width, kind, flags, {}};
}
// Blanks right, cut to the width.
Field texto(const char* name, int first, int width) { return campo(name, first, width, Kind::Text, fixedrec::Cut); }
// A value already at its width (typed codes, derived codes).
Field exato(const char* name, int first, int width) { return campo(name, first, width, Kind::Text); }
// Without the Cut flag a value longer than the width is refused and not shortened, which suits
// identifiers such as the CNPJ.
Field esquerda(const char* name, int first, int width, unsigned flags = fixedrec::NoFlag) {
    return campo(name, first, width, Kind::ZerosLeft, flags);
}
Field direita(const char* name, int first, int width, unsigned flags = fixedrec::NoFlag) {
    return campo(name, first, width, Kind::ZerosRight, flags);
}
// Nine columns are used for amounts throughout, which is where the limit of kMaximo comes from.
Field valor(const char* name, int first, int width) { return campo(name, first, width, Kind::Amount); }

// The fields have to follow one another without gap or overlap up to column 551: here the last one
// starts at 393 and is 159 wide. The static local is built at the first call and shared by the
// later ones.
const fixedrec::Layout& registro0() {
    static const fixedrec::Layout l(
        QStringLiteral("RAIS: registro 0"), 551,
        {lit(1, "000001"), esquerda("CNPJ", 7, 14), lit(21, "00"), lit(23, "0"), lit(24, "1"),
         esquerda("INSCRICAO_RESPONSAVEL", 25, 14), esquerda("TIPO_INSC_RESPONSAVEL", 39, 1, fixedrec::Cut),
         texto("NOME_RESPONSAVEL", 40, 40), texto("ENDERECO_RESPONSAVEL", 80, 40),
         esquerda("NUMERO_RESPONSAVEL", 120, 6, fixedrec::Cut), brancos(126, 21), texto("BAIRRO_RESPONSAVEL", 147, 19),
         direita("CEP_RESPONSAVEL", 166, 8, fixedrec::Cut), esquerda("CODIGO_IBGE", 174, 7), texto("EMPRESA", 181, 30),
         exato("UF_RESPONSAVEL", 211, 2), esquerda("DDD_RESPONSAVEL", 213, 2), esquerda("TELEFONE_RESPONSAVEL", 215, 9),
         lit(224, "2"), exato("DATA_GERACAO", 225, 8), exato("DATA_GERACAO", 233, 8), texto("EMAIL_RESPONSAVEL", 241, 45),
         texto("NOME_RESPONSAVEL", 286, 52), brancos(338, 24), direita("CPF_RESPONSAVEL", 362, 11),
         direita("CREA", 373, 12), direita("DT_NASCIMENTO_RESPONSAVEL", 385, 8), brancos(393, 159)});
    return l;
}

// EMPRESA is written twice, in 52 columns from 24 and in 30 from 177, each cut to its own width.
const fixedrec::Layout& registro1() {
    static const fixedrec::Layout l(
        QStringLiteral("RAIS: registro 1"), 551,
        {lit(1, "000002"), esquerda("CNPJ", 7, 14), lit(21, "00"), lit(23, "1"), texto("EMPRESA", 24, 52),
         texto("ENDERECO", 76, 40), esquerda("NUMERO", 116, 6, fixedrec::Cut), brancos(122, 21),
         campo("BAIRRO", 143, 19, Kind::TextRight, fixedrec::Cut), direita("CEP_EMPRESA", 162, 8, fixedrec::Cut),
         esquerda("CODIGO_IBGE", 170, 7), texto("EMPRESA", 177, 30), exato("UF", 207, 2), esquerda("DDD", 209, 2),
         esquerda("TELEFONE_EMPRESA", 211, 9), texto("EMAIL", 220, 45), direita("CODIGO_CNAE", 265, 7, fixedrec::Cut),
         lit(272, "1031"), lit(276, "0000"), lit(280, "05"), lit(282, "1"), lit(283, "0"), lit(284, "00"), zeros(286, 12),
         lit(298, "2018"), lit(302, "3"), lit(303, "2"), lit(304, "2"), zeros(305, 6), zeros(311, 6), zeros(317, 18),
         lit(335, "2"), zeros(336, 8), exato("CNPJ_ANUAL", 344, 14), zeros(358, 9), exato("CNPJ_Mensal", 367, 14),
         zeros(381, 9), zeros(390, 14), zeros(404, 9), zeros(413, 14), zeros(427, 9), lit(436, "1"), lit(437, "2"),
         zeros(438, 14), exato("SINDICAL", 452, 1), lit(453, "02"), brancos(455, 85), brancos(540, 12)});
    return l;
}

const char* const kMeses[12] = {"MES01", "MES02", "MES03", "MES04", "MES05", "MES06",
                                "MES07", "MES08", "MES09", "MES10", "MES11", "MES12"};

const fixedrec::Layout& registro2() {
    static const fixedrec::Layout l = [] {
        std::vector<Field> f = {
            esquerda("SEQUENCIA", 1, 6), esquerda("CNPJ", 7, 14), lit(21, "00"), lit(23, "2"),
            direita("PIS_PASEP", 24, 11), texto("NOME", 35, 52), direita("DATA_NASCIMENTO", 87, 8), lit(95, "10"),
            lit(97, "0000"), esquerda("CODIGO_INSTRUCAO", 101, 2, fixedrec::Cut), direita("CPF", 103, 11),
            esquerda("CARTEIRA_PROFISSIONAL", 114, 8), esquerda("SERIE_CARTEIRAPROF", 122, 5),
            esquerda("DATA_ADMISSAO", 127, 8), lit(135, "01"), valor("SALARIO_CONTRATUAL", 137, 9), lit(146, "1"),
            lit(147, "40"), exato("CBO", 149, 6), lit(155, "31"), lit(157, "00"), lit(159, "0000")};
        // Twelve amounts of nine columns from 163 on: January takes 163 to 171, December starts at
        // 163 + 9 * 11 = 262 and ends at 270, and the fixed fields resume at 271. The loop is why
        // this layout is put together in a vector.
        for (int m = 0; m < 12; ++m) f.push_back(valor(kMeses[m], 163 + 9 * m, 9));
        const std::vector<Field> resto = {
            zeros(271, 9), lit(280, "00"), valor("DECIMO", 282, 9), esquerda("MES_DECIMO", 291, 2), exato("RACA", 293, 1),
            lit(294, "2"), lit(295, "0"), lit(296, "2"), zeros(297, 9), exato("CODIGO_SEXO", 306, 1), zeros(307, 2),
            zeros(309, 4), zeros(313, 4), zeros(317, 2), zeros(319, 4), zeros(323, 4), zeros(327, 2), zeros(329, 4),
            zeros(333, 4), zeros(337, 3), zeros(340, 8), zeros(348, 8), zeros(356, 2), zeros(358, 8), zeros(366, 2),
            zeros(368, 8), zeros(376, 2), zeros(378, 8), exato("CNPJ_ANUAL", 386, 14), zeros(400, 8), zeros(408, 14),
            zeros(422, 8), exato("CNPJ_Mensal", 430, 14), zeros(444, 8), zeros(452, 14), zeros(466, 8), zeros(474, 14),
            zeros(488, 8), esquerda("CODIGO_IBGE", 496, 7), zeros(503, 36), lit(539, "2"), brancos(540, 12)};
        f.insert(f.end(), resto.begin(), resto.end());
        return fixedrec::Layout(QStringLiteral("RAIS: registro 2"), 551, std::move(f));
    }();
    return l;
}

// The blanks close the record at column 551 as in the others: 36 + 516 - 1.
const fixedrec::Layout& registro9() {
    static const fixedrec::Layout l(QStringLiteral("RAIS: registro 9"), 551,
                                    {esquerda("SEQUENCIA", 1, 6), esquerda("CNPJ", 7, 14), lit(21, "00"), lit(23, "9"),
                                     lit(24, "000001"), esquerda("QUANTIDADE", 30, 6), brancos(36, 516)});
    return l;
}

// 5 March 1980 gives "05031980"; an invalid date gives an empty text, and the layout fills the
// field.
QString data8(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }
QString digitos(const QString& s) { return SomenteNumeros(s); }
// Length and content are both tested, so a CNPJ with its dots and dash fails even though it holds
// fourteen digits.
bool soDigitos(const QString& s, int tamanho) { return s.size() == tamanho && SomenteNumeros(s) == s; }

const Decimal kZero = Decimal::fromCents(0);
// 9,999,999.99, the largest amount whose cents fit in nine columns.
const Decimal kMaximo = Decimal::fromCents(999999999);

// Text that is no number gives -1, which matches no month or year and goes before the real months
// in a sort. "1", "01" and " 01 " are the same month.
int inteiro(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : -1;
}

// A paid row in the month it is declared in (see Valor), or nothing when
// another year's declaration holds it. The rows of the thirteenth's payroll
// stay under "13", out of every month, but its thirteenth salary goes to the
// month that payroll is dated.
std::optional<Valor> declarado(Valor v, const anobase::Competencias& competencias, bool decimo) {
    // Works on a copy of the row and asks with the month and year it was paid under; both are
    // replaced only after the lookups that need them.
    const std::optional<anobase::Declarado> d =
        anobase::MesDeclarado(v.MES, v.ANO, QString::number(kAnoBase), competencias);
    if (!d) return std::nullopt;
    // The payroll's date decides: a thirteenth row under "13" whose payroll is dated in November
    // becomes "11". When no date is found the row goes back still under "13", and DecimoTerceiro
    // turns that into December.
    if (v.MES == QLatin1String("13") && decimo) {
        const auto it = competencias.find({v.MES, v.ANO});
        if (it != competencias.end() && it->second) {
            v.MES = QStringLiteral("%1").arg(it->second->numeroMes(), 2, 10, QLatin1Char('0'));
            v.ANO = d->ano;
        }
        return v;
    }
    v.MES = d->mes;
    v.ANO = d->ano;
    return v;
}

}  // namespace

// Looks at lengths alone, so letters of the right number pass here; ChecaEscolhas is the one that
// asks for digits and for a date that exists.
bool EdicoesCompletas(const Escolhas& e) {
    return e.Dia.size() == 2 && e.Mes.size() == 2 && e.Ano.size() == 4 && e.CNPJ_Mensal.size() == 14 &&
           e.CNPJ_ANUAL.size() == 14;
}

QString ChecaEscolhas(const Escolhas& e) {
    // Digits are tested first, so toInt cannot fail, and QDate then rejects dates such as 31/02.
    // The date is written later by joining the three texts, hence the fixed lengths.
    if (!soDigitos(e.Dia, 2) || !soDigitos(e.Mes, 2) || !soDigitos(e.Ano, 4) ||
        !QDate(e.Ano.toInt(), e.Mes.toInt(), e.Dia.toInt()).isValid())
        return kDataInvalida;
    if (!soDigitos(e.CNPJ_Mensal, 14)) return kCnpjMensal;
    if (!soDigitos(e.CNPJ_ANUAL, 14)) return kCnpjAnual;
    return {};
}

// Only an exact "F" gives "2". Any other text, an empty one included, gives "1".
QString CodigoSexo(const QString& sexo) { return sexo == QLatin1String("F") ? QStringLiteral("2") : QStringLiteral("1"); }

// The field is one column wide, so just the first character is kept; an empty registry value
// counts as "2".
QString Raca(const QString& raca) { return raca.isEmpty() ? QStringLiteral("2") : raca.left(1); }

// Skips the fifth character, where the stored code has its separator: "4110-10" gives "411010",
// the six columns of the field. A blank code takes kCboPadrao, which goes through the same cut and
// so needs the same form.
QString Cbo(const QString& cbo) {
    const QString c = cbo.trimmed().isEmpty() ? kCboPadrao : cbo;
    return c.mid(0, 4) + c.mid(5, 2);
}

// Gross pay of the month less the events that do not belong to it: 3000.00 in total and 200.00 in
// naoVai give 2800.00. Several rows of one month add up. Rows left under "13" match none of the
// months 1 to 12 asked for. The result may be negative, which Escreve tests.
Decimal PagamentoDoMes(const Funcionario& f, int mes) {
    Decimal v = kZero;
    for (const Valor& t : f.total)
        if (inteiro(t.MES) == mes && inteiro(t.ANO) == kAnoBase) v += t.valor;
    for (const Valor& n : f.naoVai)
        if (inteiro(n.MES) == mes && inteiro(n.ANO) == kAnoBase) v -= n.valor;
    return v;
}

// Relies on total being sorted by month: an employee whose first paid month is March gets March's
// amount. It is that row's gross pay, before anything in naoVai comes off.
Decimal SalarioContratual(const Funcionario& f) { return f.total.empty() ? kZero : f.total.front().valor; }

// What the year paid of the thirteenth, once: what a 205 took back of it
// comes off. Its month is the last that paid a part of it.
Decimo DecimoTerceiro(const Funcionario& f) {
    Decimo d{kZero, QStringLiteral("00")};
    Decimal tomado = kZero;
    for (const Valor& v : f.decimo) {
        if (folha::anodecimo::TomaDeVolta(v.IDEVENTO)) {
            tomado -= v.valor;
            continue;
        }
        // A row that pays nothing must not set the month either, since the last row to get past
        // this point decides it.
        if (v.valor <= kZero) continue;
        d.valor += v.valor;
        // Overwritten by each paying row, so the sort made in LeFuncionarios is what makes this
        // the last month. "6" becomes "06" to fill two columns.
        d.mes = v.MES.trimmed().rightJustified(2, QLatin1Char('0'));
    }
    d.valor -= tomado;
    // Amount and month go together: without a positive amount the month goes back to "00", even if
    // a row had set it.
    if (!(d.valor > kZero)) d = {kZero, QStringLiteral("00")};
    // MES_DECIMO holds a calendar month, so a thirteenth payroll that kept its "13" is declared in
    // December.
    if (d.mes == QLatin1String("13")) d.mes = QStringLiteral("12");
    return d;
}

// Order matters: the choices are checked before their texts are joined into the date and copied
// into the records. Nothing is returned until the last record is in, so a refused employee leaves
// no partial text.
Gerado Escreve(const Entrada& e) {
    if (e.funcionarios.empty()) return {{}, kNenhumServidor};
    if (const QString m = ChecaEscolhas(e.escolhas); !m.isEmpty()) return {{}, m};
    const Escolhas& x = e.escolhas;
    // Without an organisation row the fields are empty texts, and it is left to the layouts to
    // fill or refuse them.
    const Empresa c = e.empresa.value_or(Empresa{});
    const QString cnpj = digitos(c.CNPJ);
    const QString data = x.Dia + x.Mes + x.Ano;

    textfile::Lines linhas;
    QString recusa;
    // Two things can fail, building the record and adding it to the lines; either way recusa is
    // set and the caller returns it. A build refusal is prefixed with the layout's name and, for
    // record 2, the employee.
    auto escreve = [&](const fixedrec::Layout& layout, const Values& v, const QString& onde) {
        const fixedrec::Built b = fixedrec::build(layout, v);
        if (!b) {
            recusa = layout.name() + QStringLiteral(", ") + onde + b.refusal->message();
            return false;
        }
        return linhas.add(b.record, layout.name(), &recusa);
    };
    // Records 0 and 1 go through the accent removal whole: each text does.
    auto a = [](const QString& s) { return RemoveAcentos(s.trimmed()); };
    // Both work on the digits alone: "(11) 2345-6789" gives "11" here and "23456789" from fone. A
    // number stored without its area code would lose its first two digits to this field.
    auto ddd = [](const QString& fone) { return digitos(fone).mid(0, 2); };
    auto fone = [](const QString& f) { return digitos(f).mid(2, 8); };

    const Values v0{
        {"CNPJ", cnpj},
        // The return reads 14 digits here: an inscription stored with its dots
        // and dash, as the organisation form takes it, would make the RAIS
        // program reject the file. More than 14 digits do not fit and refuse.
        {"INSCRICAO_RESPONSAVEL", digitos(c.INSCRICAO_RESPONSAVEL)},
        {"TIPO_INSC_RESPONSAVEL", a(c.TIPO_INSC_RESPONSAVEL)},
        {"NOME_RESPONSAVEL", a(c.NOME_RESPONSAVEL)},
        {"ENDERECO_RESPONSAVEL", a(c.ENDERECO_RESPONSAVEL)},
        {"NUMERO_RESPONSAVEL", a(c.NUMERO_RESPONSAVEL)},
        {"BAIRRO_RESPONSAVEL", a(c.BAIRRO_RESPONSAVEL)},
        {"CEP_RESPONSAVEL", digitos(c.CEP_RESPONSAVEL)},
        {"CODIGO_IBGE", a(c.CODIGO_IBGE)},
        {"EMPRESA", a(c.EMPRESA)},
        {"UF_RESPONSAVEL", a(c.UF_RESPONSAVEL).leftJustified(2, QLatin1Char(' '))},
        {"DDD_RESPONSAVEL", ddd(c.TELEFONE_RESPONSAVEL)},
        {"TELEFONE_RESPONSAVEL", fone(c.TELEFONE_RESPONSAVEL)},
        {"DATA_GERACAO", data},
        {"EMAIL_RESPONSAVEL", a(c.EMAIL_RESPONSAVEL)},
        {"CPF_RESPONSAVEL", a(c.CPF_RESPONSAVEL)},
        {"CREA", a(c.CREA)},
        {"DT_NASCIMENTO_RESPONSAVEL", data8(c.DT_NASCIMENTO_RESPONSAVEL)},
    };
    if (!escreve(registro0(), v0, QString())) return {{}, recusa};
    // Shares CNPJ, EMPRESA and CODIGO_IBGE with record 0, while address and contact are the
    // organisation's own and not the responsible person's. SINDICAL follows from the monthly CNPJ:
    // "2" when it starts with "000", "1" otherwise.
    const Values v1{
        {"CNPJ", cnpj},
        {"EMPRESA", a(c.EMPRESA)},
        {"ENDERECO", a(c.ENDERECO)},
        {"NUMERO", a(c.NUMERO)},
        {"BAIRRO", a(c.BAIRRO)},
        {"CEP_EMPRESA", digitos(c.CEP_EMPRESA)},
        {"CODIGO_IBGE", a(c.CODIGO_IBGE)},
        {"UF", a(c.UF).leftJustified(2, QLatin1Char(' '))},
        {"DDD", ddd(c.TELEFONE_EMPRESA)},
        {"TELEFONE_EMPRESA", fone(c.TELEFONE_EMPRESA)},
        {"EMAIL", a(c.EMAIL)},
        {"CODIGO_CNAE", a(c.CODIGO_CNAE)},
        {"CNPJ_ANUAL", x.CNPJ_ANUAL},
        {"CNPJ_Mensal", x.CNPJ_Mensal},
        {"SINDICAL", x.CNPJ_Mensal.left(3) != QLatin1String("000") ? QStringLiteral("1") : QStringLiteral("2")},
    };
    if (!escreve(registro1(), v1, QString())) return {{}, recusa};

    // Records 0 and 1 carry 000001 and 000002 as literals, so employees start at 3. Ten employees
    // take 3 to 12 and record 9 gets 13, with a QUANTIDADE of 10.
    int sequencia = 3;
    for (const Funcionario& f : e.funcionarios) {
        // Punctuation is dropped before counting, so a CPF stored with dots and dash is accepted,
        // while one that lost a leading zero has ten digits and stops the file with the employee's
        // id.
        const QString cpf = digitos(f.CPF), pis = digitos(f.PIS_PASEP);
        if (cpf.size() != 11) return {{}, kCpfInvalido + f.IDSERVIDOR};
        if (pis.size() != 11) return {{}, kPisInvalido + f.IDSERVIDOR};
        // Both ends are accepted: zero is a valid amount, and so is kMaximo itself.
        auto foraDaFaixa = [](const Decimal& v) { return v < kZero || v > kMaximo; };
        auto invalida = [&](const QString& mes) {
            return Gerado{{}, kRemuneracaoInvalida + f.IDSERVIDOR + QStringLiteral(" - mês ") + mes};
        };
        // The month columns take only 1 to 12, so a row above 13 would vanish from the amounts
        // without notice; the file is refused instead. The loop's own linhas hides the file's
        // lines until it ends.
        for (const std::vector<Valor>* linhas : {&f.total, &f.naoVai, &f.decimo})
            for (const Valor& l : *linhas)
                if (inteiro(l.MES) > 13) return {{}, regras::MensagemCompetenciaSefip(l.MES, l.ANO)};
        const Decimal contratual = SalarioContratual(f);
        // front() has a row to read here: an empty total gives zero, which is within the range.
        if (foraDaFaixa(contratual)) return invalida(f.total.front().MES);
        // The keys are the field names of registro2. The twelve months and the thirteenth are
        // inserted further down, once each amount has passed its range check.
        Values v2{
            {"SEQUENCIA", QString::number(sequencia)},
            {"CNPJ", cnpj},
            {"PIS_PASEP", pis},
            {"NOME", RemoveAcentos(f.NOME.trimmed())},
            {"DATA_NASCIMENTO", data8(f.DATA_NASCIMENTO)},
            {"CODIGO_INSTRUCAO", f.CODIGO_INSTRUCAO.trimmed()},
            {"CPF", cpf},
            {"CARTEIRA_PROFISSIONAL", f.CARTEIRA_PROFISSIONAL.trimmed()},
            {"SERIE_CARTEIRAPROF", f.SERIE_CARTEIRAPROF.trimmed()},
            {"DATA_ADMISSAO", data8(f.DATA_ADMISSAO)},
            {"SALARIO_CONTRATUAL", contratual},
            {"CBO", Cbo(f.CBO)},
            {"CNPJ_ANUAL", x.CNPJ_ANUAL},
            {"CNPJ_Mensal", x.CNPJ_Mensal},
            {"RACA", Raca(f.RACA)},
            {"CODIGO_SEXO", CodigoSexo(f.SEXO)},
            {"CODIGO_IBGE", c.CODIGO_IBGE.trimmed()},
        };
        // m runs as a calendar month and kMeses from 0, so month 1 fills MES01. A month without
        // rows is written as zero.
        for (int m = 1; m <= 12; ++m) {
            const Decimal p = PagamentoDoMes(f, m);
            if (foraDaFaixa(p)) return invalida(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
            v2.insert(QString::fromLatin1(kMeses[m - 1]), p);
        }
        const Decimo d = DecimoTerceiro(f);
        if (foraDaFaixa(d.valor)) return invalida(d.mes);
        v2.insert(QStringLiteral("DECIMO"), d.valor);
        v2.insert(QStringLiteral("MES_DECIMO"), d.mes);
        if (!escreve(registro2(), v2, QStringLiteral("Servidor : %1, ").arg(f.IDSERVIDOR))) return {{}, recusa};
        ++sequencia;
    }
    // sequencia was raised after the last employee, so it is already the number of this closing
    // record.
    const Values v9{{"SEQUENCIA", QString::number(sequencia)},
                    {"CNPJ", cnpj},
                    {"QUANTIDADE", QString::number(e.funcionarios.size())}};
    if (!escreve(registro9(), v9, QString())) return {{}, recusa};
    return {linhas.bytes(), {}};
}

// The text is complete before save is called, so a refused declaration leaves whatever is at
// caminho as it was.
Gerado Grava(const Entrada& entrada, const QString& caminho, textfile::FileSink& sink) {
    Gerado g = Escreve(entrada);
    if (!g) return g;
    if (const textfile::Outcome o = textfile::save(caminho, g.bytes, sink); !o) return {{}, o.error};
    return g;
}

// ---------------------------------------------------------------- reading

std::vector<db::Consulta> Consultas() {
    // The readers below take these by index: 0 the organisation, 1 the flagged employees, 2 their
    // gross pay, 3 the events. The post comes from January's period row; an employee without one
    // is looked up in CARGOS under '0000'. Amounts are read only from rows marked 'ATIVO'.
    const db::Consulta::parametros_t ano{{QStringLiteral("ANO"), QString::number(kAnoBase)}};
    return {
        {QStringLiteral("SELECT FIRST 1 IDORGAO, ORGAO, ENDERECO, BAIRRO, NUMERO, CEP_EMPRESA, CODIGO_IBGE, CODIGO_CNAE,"
                        " UF, TELEFONE_EMPRESA, EMAIL, INSCRICAO_RESPONSAVEL, TIPO_INSC_RESPONSAVEL, NOME_RESPONSAVEL,"
                        " ENDERECO_RESPONSAVEL, NUMERO_RESPONSAVEL, BAIRRO_RESPONSAVEL, CPF_RESPONSAVEL,"
                        " CEP_RESPONSAVEL, UF_RESPONSAVEL, TELEFONE_RESPONSAVEL, EMAIL_RESPONSAVEL, CREA,"
                        " D_NASCIMENTO_RESPONSAVEL FROM ORGAO ORDER BY IDORGAO"),
         {}},
        {QStringLiteral("SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.PISPASEP, A.D_NASCIMENTO, A.ESCOLARIDADERAIS,"
                        " A.CARTEIRA_PROFISSIONAL, A.CARTEIRA_SERIE, A.D_ADMISSAO, A.RACA, A.SEXO,"
                        " COALESCE(CAST(B.IDCARGO AS VARCHAR(4)), '0000'), C.CARGO, C.CBO"
                        " FROM SERVIDORES A"
                        " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = '01' AND B.ANO = :ANO"
                        " LEFT JOIN CARGOS C ON C.IDCARGO = COALESCE(CAST(B.IDCARGO AS VARCHAR(4)), '0000')"
                        " WHERE A.RAIS = 'S' ORDER BY A.CPF, A.IDSERVIDOR"),
         ano},
        // The details of every flagged bond, one statement each, grouped by
        // LeFuncionarios: only the period rows that paid, whatever the
        // others keep.
        {QStringLiteral("SELECT M.IDSERVIDOR, M.MES, M.ANO, M.N_BRUTO FROM MENSAL M"
                        " JOIN SERVIDORES A ON A.IDSERVIDOR = M.IDSERVIDOR"
                        " WHERE A.RAIS = 'S' AND M.SITUACAO = 'ATIVO' AND ") +
             anobase::CondicaoDoAno(QStringLiteral("M")) + QStringLiteral(" ORDER BY M.IDSERVIDOR, M.MES, M.ANO"),
         ano},
        // The events out of the monthly pay: the thirteenth salary is one of
        // them, and so is the pay docked for absences; and what each row
        // pays of the thirteenth (a 205's, what it takes back), and whether it
        // is one of those.
        {QStringLiteral("SELECT F.IDSERVIDOR, F.MES, F.ANO, F.IDEVENTO, F.N_VALOR, ") +
             folha::anodecimo::ValorPagoDoDecimo(QStringLiteral("F")) + QStringLiteral(", CASE WHEN") +
             folha::anodecimo::PagoDoDecimo(QStringLiteral("F")) + QStringLiteral(" THEN 1 ELSE 0 END FROM FINANCEIRO F"
                        " JOIN SERVIDORES A ON A.IDSERVIDOR = F.IDSERVIDOR"
                        " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
                        " WHERE A.RAIS = 'S' AND M.SITUACAO = 'ATIVO' AND ") +
             anobase::CondicaoDoAno(QStringLiteral("F")) +
             QStringLiteral(" AND (F.IDEVENTO IN ('111', '115', '116') OR") + folha::anodecimo::PagoDoDecimo(QStringLiteral("F")) +
             QStringLiteral(" OR ") +
             folha::CondicaoDescontaRemuneracao(QStringLiteral("F.IDEVENTO")) +
             QStringLiteral(") ORDER BY F.IDSERVIDOR, F.MES, F.ANO, F.IDEVENTO"),
         ano},
        anobase::ConsultaCompetencias(QString::number(kAnoBase)),
    };
}

// For callers that need only the organisation; Le uses the other overload within its own
// transaction.
std::optional<Empresa> LeEmpresa(db::Connection& conexao) {
    db::Transaction t(conexao, {.readOnly = true});
    std::optional<Empresa> r = LeEmpresa(t);
    t.commit();
    return r;
}

// Takes the row with the lowest IDORGAO and returns nothing when the table is empty.
std::optional<Empresa> LeEmpresa(db::Transaction& t) {
    db::Statement s(t, Consultas()[0].sql);
    s.execute();
    std::optional<Empresa> r;
    if (s.next()) {
        Empresa c;
        // The pointers stand in the order of the SELECT list, so a column added or moved there has
        // to be moved here too.
        QString* textos[] = {&c.CNPJ, &c.EMPRESA, &c.ENDERECO, &c.BAIRRO, &c.NUMERO, &c.CEP_EMPRESA, &c.CODIGO_IBGE,
                             &c.CODIGO_CNAE, &c.UF, &c.TELEFONE_EMPRESA, &c.EMAIL, &c.INSCRICAO_RESPONSAVEL,
                             &c.TIPO_INSC_RESPONSAVEL, &c.NOME_RESPONSAVEL, &c.ENDERECO_RESPONSAVEL,
                             &c.NUMERO_RESPONSAVEL, &c.BAIRRO_RESPONSAVEL, &c.CPF_RESPONSAVEL, &c.CEP_RESPONSAVEL,
                             &c.UF_RESPONSAVEL, &c.TELEFONE_RESPONSAVEL, &c.EMAIL_RESPONSAVEL, &c.CREA};
        int i = 1;
        for (QString* p : textos) *p = s.text(i++);
        // After 23 texts i is 24, the position of the birth date, which has to stay last in the
        // SELECT.
        c.DT_NASCIMENTO_RESPONSAVEL = s.date(i);
        r = c;
    }
    return r;
}

std::vector<Funcionario> LeFuncionarios(db::Connection& conexao) {
    // Three statements: one snapshot, or an amount saved between them would
    // reach the file without its employee (or the other way round).
    db::Transaction t(conexao, db::snapshotRead());
    std::vector<Funcionario> v = LeFuncionarios(t);
    t.commit();
    return v;
}

Leitura Le(db::Connection& conexao) {
    db::Transaction t(conexao, db::snapshotRead());
    // Both reads share the snapshot, so the organisation and the employees belong to the same
    // state of the database. Braces also fix the order: LeEmpresa runs first.
    Leitura l{LeEmpresa(t), LeFuncionarios(t)};
    t.commit();
    return l;
}

std::vector<Funcionario> LeFuncionarios(db::Transaction& t) {
    const std::vector<db::Consulta> c = Consultas();
    std::vector<Funcionario> v;
    db::Statement s(t, c[1].sql);
    c[1].vincula(s);
    s.execute();
    // Maps an id to a position and not to an address, because the vector may move its elements
    // while it grows.
    QHash<QString, size_t> indice;
    while (s.next()) {
        Funcionario f;
        f.IDSERVIDOR = s.text(1);
        f.NOME = s.text(2);
        f.CPF = s.text(3);
        f.PIS_PASEP = s.text(4);
        f.DATA_NASCIMENTO = s.date(5);
        f.CODIGO_INSTRUCAO = s.text(6);
        f.CARTEIRA_PROFISSIONAL = s.text(7);
        f.SERIE_CARTEIRAPROF = s.text(8);
        f.DATA_ADMISSAO = s.date(9);
        f.RACA = s.text(10);
        f.SEXO = s.text(11);
        f.IDCARGO = s.text(12);
        f.CARGO = s.text(13);
        f.CBO = s.text(14);
        // Has to come before push_back: size() is then the position the employee is about to get,
        // and f still owns its id, which the move takes away.
        indice.insert(f.IDSERVIDOR, v.size());
        v.push_back(std::move(f));
    }
    // Read before the amounts, since declarado needs it to choose the month of each row.
    const anobase::Competencias competencias = anobase::LeCompetencias(t, QString::number(kAnoBase));
    db::Statement m(t, c[2].sql);
    c[2].vincula(m);
    m.execute();
    // A row is dropped when its employee is not in the index or when declarado gives it to another
    // year. IDEVENTO stays empty, gross pay belonging to no event.
    while (m.next())
        if (const auto it = indice.constFind(m.text(1)); it != indice.cend())
            if (const std::optional<Valor> valor =
                    declarado({m.text(2), m.text(3), {}, m.decimal(4).rescaled(2)}, competencias, false))
                v[*it].total.push_back(*valor);
    db::Statement f(t, c[3].sql);
    c[3].vincula(f);
    f.execute();
    while (f.next()) {
        const auto it = indice.constFind(f.text(1));
        if (it == indice.cend()) continue;
        const Valor valor{f.text(2), f.text(3), f.text(4), f.decimal(5).rescaled(2)};
        // The reference stays good because v no longer grows from here on.
        Funcionario& fu = v[*it];
        // A 205 is no part of the month's gross pay: it takes back of the thirteenth.
        if (!folha::anodecimo::TomaDeVolta(valor.IDEVENTO))
            if (const std::optional<Valor> mensal = declarado(valor, competencias, false)) fu.naoVai.push_back(*mensal);
        // Separate from the test above, so one row can land in both lists: a thirteenth paid in
        // November leaves that month's pay through naoVai and enters decimo. Column 6 is the part
        // that counts as thirteenth, which is why column 5 is not used here.
        if (f.integer(7) == 1)
            if (const std::optional<Valor> decimo =
                    declarado({valor.MES, valor.ANO, valor.IDEVENTO, f.decimal(6).rescaled(2)}, competencias, true))
                fu.decimo.push_back(*decimo);
    }
    // In the months they are declared in: the contractual pay is the first
    // month's, the thirteenth's month its last payment's.
    auto porMes = [](const Valor& a, const Valor& b) { return inteiro(a.MES) < inteiro(b.MES); };
    // The SQL sorted by the month paid, and declarado may have changed it: a "13" row dated
    // November arrives after December's. The stable sort keeps the SQL order within a month.
    // naoVai is only summed, so it needs no order.
    for (Funcionario& fu : v) {
        std::stable_sort(fu.total.begin(), fu.total.end(), porMes);
        std::stable_sort(fu.decimo.begin(), fu.decimo.end(), porMes);
    }
    return v;
}

// ---------------------------------------------------------------- schooling

QString EscolaridadeRais(const QString& idEscolaridade) {
    // The keys are compared as text, so " 1" or "01" is not found; such values, and ids outside 1
    // to 6, fall to "05".
    static const QHash<QString, QString> tabela = {
        {QStringLiteral("1"), QStringLiteral("05")}, {QStringLiteral("2"), QStringLiteral("04")},
        {QStringLiteral("3"), QStringLiteral("07")}, {QStringLiteral("4"), QStringLiteral("06")},
        {QStringLiteral("5"), QStringLiteral("09")}, {QStringLiteral("6"), QStringLiteral("08")},
    };
    return tabela.value(idEscolaridade, QStringLiteral("05"));
}

void AjustaEscolaridade(db::Connection& conexao, const std::function<void(int, int)>& progresso) {
    db::Transaction t(conexao);
    // All rows are read and the cursor closed before the first UPDATE, so the loop does not change
    // a table it is still reading. It also gives progresso its total.
    std::vector<std::pair<QString, QString>> servidores;
    {
        db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, IDESCOLARIDADE FROM SERVIDORES ORDER BY IDSERVIDOR"));
        s.execute();
        while (s.next()) servidores.emplace_back(s.text(1), s.text(2));
    }
    // Prepared once and run for each employee; both parameters are bound again every time, or a
    // row would get the values of the one before.
    db::Statement u(t, QStringLiteral("UPDATE SERVIDORES SET ESCOLARIDADERAIS = :RAIS WHERE IDSERVIDOR = :ID"));
    const int total = int(servidores.size());
    int feitos = 0;
    for (const auto& [id, escolaridade] : servidores) {
        u.bind(QStringLiteral("RAIS"), EscolaridadeRais(escolaridade));
        u.bind(QStringLiteral("ID"), id);
        u.execute();
        if (progresso) progresso(++feitos, total);
    }
    // One commit for the whole registry: if an update throws, this line is not reached and none of
    // the changes is committed.
    t.commit();
}

}  // namespace rais
