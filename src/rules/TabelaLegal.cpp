#include "rules/TabelaLegal.h"

namespace regras {

using dataset::FieldType;

registry::ModuleSpec especificacaoTabelaLegal(const QString& nome, TabelaDatada tabela) {
    const DescricaoTabelaDatada& d = descricao(tabela);
    registry::ModuleSpec s;
    s.name = nome;
    s.table = d.tabela;
    for (const QString& c : d.colunas) {
        if (c == d.chave) s.columns.push_back({c, FieldType::String, kLarguraChaveTabela});
        else if (c.startsWith(QLatin1String("N_"))) s.columns.push_back({c, FieldType::Decimal, 0, escalaColuna(c)});
        else if (c.startsWith(QLatin1String("D_"))) s.columns.push_back({c, FieldType::Date});
        else s.columns.push_back({c, FieldType::String, 100});
    }
    s.columns.push_back({QStringLiteral("DIGITADO"), FieldType::String, 100});
    s.columns.push_back({QStringLiteral("ULTIMO"), FieldType::String, 100});
    s.keyField = d.chave;
    s.fillKey = true;
    // The searches list the key and the date, as stored.
    s.nameField = QStringLiteral("D_DATA");
    s.upperNameInSearch = false;
    return s;
}

void preparaTabelaLegal(registry::RegistryModule& m) {
    dataset::DataSet& ds = m.record();
    QStringList valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        dataset::Field& f = ds.field(i);
        if (f.type() != FieldType::Decimal) continue;
        f.setDisplayFormat(QStringLiteral("###,###,##0.00"));
        valores << f.name();
    }
    // No empty-date handler: a date left untouched stays empty, a date cleared
    // back to its bare mask is refused by the field when the edit is left.
    for (dataset::DataSet* s : {&ds, &m.pesquisa(), m.pesquisaC()}) {
        if (!s) continue;
        dataset::Field& data = s->fieldByName(QStringLiteral("D_DATA"));
        data.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data.setEditMask(QStringLiteral("##/##/####"));
    }
    m.defaults = [valores](dataset::DataSet& d) {
        for (const QString& v : valores) d.fieldByName(v).setAsDecimal(Decimal::fromCents(0));
    };
}

}  // namespace regras
