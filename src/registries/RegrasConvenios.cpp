/*
 * Holds the rules of the bank agreements as free functions over small tables that are built on
 * first use. DefineCampos has to run before LigaRegras, because the latter finds the fields by
 * name and hangs its handlers on them. From then on the dataset drives the rules itself: appending
 * a row numbers it and sets its defaults, and changing a bank code or a zero-filled column
 * corrects the row. PrimeiroObrigatorioVazio stands apart from the dataset and sees values only
 * through the function its caller hands in.
 */
#include "registries/RegrasConvenios.h"

#include "platform/dataset/RegistryModule.h"

namespace convenios {

using dataset::DataSet;
using dataset::Field;
using dataset::FieldType;

// The twenty columns are the twenty fields DefineCampos adds, so a column added or dropped here
// has to be changed there as well.
QString SelectDados() {
    return QStringLiteral(
        "SELECT COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO,"
        " TIPO_COMPROMISSO, CODIGO_COMPROMISSO, EMPRESA, EMPRESA_CIDADE, EMPRESA_BANCO, EMPRESA_BANCO_CODIGO,"
        " EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO, EMPRESA_CEP1, EMPRESA_CEP2, EMPRESA_NUMEROCONVENIO,"
        " EMPRESA_CNPJ, REMESSA FROM CONVENIOS ORDER BY COD_CONVENIO");
}

QString SelectMaiorCodigo() {
    return registry::nextCodeStatement(QStringLiteral("CONVENIOS"), QStringLiteral("COD_CONVENIO"));
}

// After "999" the next number would be 1000, wider than kLarguraCodigo, so the result is empty and
// the caller has to test it.
std::optional<QString> ProximoCodigo(const QString& maiorCodigo) { return registry::nextCode(maiorCodigo, kLarguraCodigo); }

std::optional<QString> ProximoCodigo(db::Connection& conexao) {
    return registry::readNextCode(conexao, SelectMaiorCodigo(), kLarguraCodigo);
}

// Codes are compared as exact text, so "1" does not match "001" and falls through to nomeAtual.
// Handing the current name back lets the change handler call this for any code without wiping a
// name typed for a bank that is not listed.
QString NomeDoBanco(const QString& codigo, const QString& nomeAtual) {
    if (codigo == QLatin1String("001")) return QStringLiteral("Banco do Brasil");
    if (codigo == QLatin1String("104")) return QStringLiteral("Caixa Econômica Federal");
    if (codigo == QLatin1String("237")) return QStringLiteral("Bradesco");
    return nomeAtual;
}

// Each width equals the size DefineCampos gives the column, so a filled value fits exactly: agency
// "123" becomes "00123" in a column of five. Change the two together. The list is static, so the
// returned reference stays valid after the call.
const std::vector<Preenchimento>& Preenchimentos() {
    static const std::vector<Preenchimento> p = {
        {QStringLiteral("AGENCIA"), 5},        {QStringLiteral("CONTACORRENTE"), 12},
        {QStringLiteral("EMPRESA_CEP1"), 5},   {QStringLiteral("EMPRESA_CEP2"), 3},
        {QStringLiteral("EMPRESA_NUMEROCONVENIO"), 6}, {QStringLiteral("EMPRESA_CNPJ"), 14},
        {QStringLiteral("EMPRESA_NUMERO"), 5},
    };
    return p;
}

// The row order is the order in which gaps are reported, and the index from
// PrimeiroObrigatorioVazio points into it, so moving a row changes which message comes first. Row
// i goes with the control Campo(i+2): index 0 is Campo2 and index 14 is Campo16.
const std::vector<Obrigatorio>& Obrigatorios() {
    static const std::vector<Obrigatorio> o = [] {
        const struct {
            const char* campo;
            const char* controle;
            const char* linha;
        } t[] = {
            {"CONVENIO", "Campo2", "procedimento cancelado, Convênio não informado!"},
            {"EMPRESA_BANCO_CODIGO", "Campo3", "procedimento cancelado, código do banco não informado!"},
            {"EMPRESA_NUMEROCONVENIO", "Campo4", "procedimento cancelado, número do convênio não informado!"},
            {"AGENCIA", "Campo5", "procedimento cancelado, agência não informada!"},
            {"AGENCIA_DIGITO", "Campo6", "procedimento cancelado, dígito da agência não informado!"},
            {"CONTACORRENTE", "Campo7", "procedimento cancelado, conta corrente não informada!"},
            {"CONTACORRENTE_DIGITO", "Campo8", "procedimento cancelado, dígito da conta corrente não informado!"},
            {"EMPRESA", "Campo9", "procedimento cancelado, empresa não informada!"},
            {"EMPRESA_CNPJ", "Campo10", "procedimento cancelado, CNPJ da empresa não informada!"},
            {"EMPRESA_ENDERECO", "Campo11", "procedimento cancelado, endereço da empresa não informado!"},
            {"EMPRESA_NUMERO", "Campo12", "procedimento cancelado, número do endereço da empresa não informado!"},
            {"EMPRESA_BAIRRO", "Campo13", "procedimento cancelado, bairro da empresa não informado!"},
            {"EMPRESA_CIDADE", "Campo14", "procedimento cancelado, cidade da empresa não informada!"},
            {"EMPRESA_CEP1", "Campo15", "procedimento cancelado, parte inicial do CEP da empresa não informado!"},
            {"EMPRESA_CEP2", "Campo16", "procedimento cancelado, parte final do CEP da empresa não informado!"},
        };
        std::vector<Obrigatorio> v;
        // Column and control names are plain ASCII, so Latin-1 reads them correctly. The messages
        // carry accented letters and must be read as UTF-8, or the clerk would see garbled text.
        for (const auto& c : t)
            v.push_back({QString::fromLatin1(c.campo), QString::fromLatin1(c.controle),
                         QStringLiteral("Atenção,\r") + QString::fromUtf8(c.linha)});
        return v;
    }();
    return o;
}

// Stops at the first gap, so one message is shown at a time. With the agreement's name and bank
// code filled but its number empty, the result is 2. Empty means a text of zero length; blanks
// count as filled unless the caller's function trims them.
int PrimeiroObrigatorioVazio(const std::function<QString(const QString&)>& valor) {
    const std::vector<Obrigatorio>& o = Obrigatorios();
    for (size_t i = 0; i < o.size(); ++i)
        if (valor(o[i].campo).isEmpty()) return int(i);
    return -1;
}

// Expects a dataset without these fields and adds them in one pass; REMESSA has size 0 because
// only the text columns need a length.
void DefineCampos(DataSet& dados) {
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {
        {"COD_CONVENIO", FieldType::String, 3},          {"CONVENIO", FieldType::String, 100},
        {"AGENCIA", FieldType::String, 5},               {"AGENCIA_DIGITO", FieldType::String, 1},
        {"CONTACORRENTE", FieldType::String, 12},        {"CONTACORRENTE_DIGITO", FieldType::String, 1},
        {"TIPO_COMPROMISSO", FieldType::String, 2},      {"CODIGO_COMPROMISSO", FieldType::String, 4},
        {"EMPRESA", FieldType::String, 30},              {"EMPRESA_CIDADE", FieldType::String, 20},
        {"EMPRESA_BANCO", FieldType::String, 30},        {"EMPRESA_BANCO_CODIGO", FieldType::String, 3},
        {"EMPRESA_ENDERECO", FieldType::String, 30},     {"EMPRESA_NUMERO", FieldType::String, 5},
        {"EMPRESA_BAIRRO", FieldType::String, 15},       {"EMPRESA_CEP1", FieldType::String, 5},
        {"EMPRESA_CEP2", FieldType::String, 3},          {"EMPRESA_NUMEROCONVENIO", FieldType::String, 6},
        {"EMPRESA_CNPJ", FieldType::String, 14},         {"REMESSA", FieldType::Integer, 0},
    };
    for (const auto& c : campos) dados.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // The code is marked as the key as well as required, since a changed agreement is found again
    // in CONVENIOS by it.
    dados.fieldByName(QStringLiteral("COD_CONVENIO")).setRequired(true).setProviderFlags(dataset::kKeyProviderFlags);
    dados.setUpdateTable(QStringLiteral("CONVENIOS"));
    dados.setUpdateMode(dataset::UpdateMode::WhereChanged);
}

void LigaRegras(DataSet& dados) {
    for (const Preenchimento& p : Preenchimentos())
        registry::RegistryModule::attachLeftFill(dados.fieldByName(p.campo), p.largura);

    // The bank code is not among the zero-filled columns, so this is the only change rule set for
    // it here. The name field is reached through the changed field's own dataset, so the handler
    // keeps no reference to dados.
    dados.fieldByName(QStringLiteral("EMPRESA_BANCO_CODIGO")).onChange = [](Field& codigo) {
        Field& nome = codigo.dataSet().fieldByName(QStringLiteral("EMPRESA_BANCO"));
        const QString novo = NomeDoBanco(codigo.asString(), nome.asString());
        // Writing only a different name leaves the name field untouched for an unlisted code.
        // Going from 104 to 237 replaces "Caixa Econômica Federal" with "Bradesco".
        if (novo != nome.asString()) nome.setAsString(novo);
    };

    // The defaults are set whether or not a code was found, so a row without a connection or a
    // free number still gets them and lacks only its code.
    dados.afterInsert = [](DataSet& ds) {
        // Read when the row is appended: two stations appending at once get the
        // same code, and the second save is refused at the key.
        if (db::Connection* c = ds.connection())
            if (const std::optional<QString> codigo = ProximoCodigo(*c))
                ds.fieldByName(QStringLiteral("COD_CONVENIO")).setAsString(*codigo);
        // Code 001 also brings in "Banco do Brasil" through the change handler above, which is why
        // the bank's name has no default of its own here.
        ds.fieldByName(QStringLiteral("EMPRESA_BANCO_CODIGO")).setAsString(QStringLiteral("001"));
        ds.fieldByName(QStringLiteral("TIPO_COMPROMISSO")).setAsString(QStringLiteral("02"));
        ds.fieldByName(QStringLiteral("CODIGO_COMPROMISSO")).setAsString(QStringLiteral("0001"));
        ds.fieldByName(QStringLiteral("REMESSA")).setAsInteger(0);
    };
}

}  // namespace convenios
