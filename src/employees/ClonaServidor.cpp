/*
 * Reads an employee through three queries and copies the rows, field by field, into the data
 * module's sets. Origem opens the source sets at construction; Clona then fills the employee row,
 * the period row and the dependants in that order, and collects whatever was refused in a
 * Resultado instead of stopping. The three sets are treated differently: the employee row is left
 * unposted, the period row is posted after each field, and each dependant is posted once as a
 * whole. The message functions only turn that Resultado into text.
 */
#include "employees/ClonaServidor.h"

#include <exception>

#include "employees/udmServidores.h"
#include "platform/dataset/DataSet.h"

namespace clonagem {

namespace {

// The registry's columns up to the dismissal date, in the table's order.
const char* const kServidores =
    "IDSERVIDOR, SERVIDOR, B_FOTO, D_ADMISSAO, D_NASCIMENTO, PAI, MAE, CPF, RG, RGUF, RGORGAO, D_RG, PISPASEP,"
    " D_PISPASEP, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, TITULO, TITULOSECAO, TITULOZONA,"
    " NATURALIDADE, NATURALIDADEUF, DDD_FONE, FONE, DDD_CELULAR, CELULAR, EMAIL, IDBANCO, BANCO_AGENCIA,"
    " BANCO_AGENCIA_DIGITO, BANCO_CONTA, BANCO_CONTA_DIGITO, BANCO_OPERACAO, RAIS, DIRF, SEFIP, SICAP, DECIMO,"
    " IDVINCULO, IDESCOLARIDADE, CATEGORIA_SEFIP, OCORRENCIA, CARTEIRA_PROFISSIONAL, CARTEIRA_SERIE, CARTEIRA_UF,"
    " D_CARTEIRA, DIGITADO, ULTIMO, SEXO, ESTADOCIVIL, ESCOLARIDADERAIS, VINCULO_PRINCIPAL, RACA, REGIME, HOLERITE,"
    " SIOPE_CODIGOLOCAL, I_TIPOCATEGORIA, I_CODIGOCATEGORIA, D_DEMISSAO";

// The period row's columns up to the maternity pay, in the table's order.
const char* const kMensal =
    "IDSERVIDOR, MES, ANO, SITUACAO, D_SITUACAO, IDCARGO, IDCENTRO, IDFUNCAO, IDLOCACAO, IDPCCS, DESCONTA_IRRF,"
    " DESCONTA_INSS, DESCONTA_RPPS, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO, LANCA_SALARIO,"
    " LANCA_FUNCAO, N_BRUTO, N_DESCONTOS, N_LIQUIDO, N_FALTAS, PREVIDENCIA, DECIMO_ANIV, TIPOBENEFICIO,"
    " SITUACAOFUNCIONAL, I_DIASMATERNIDADE, N_VLRMATERNIDADE";

// The birth date comes before the three deadline dates, so that the source's
// dates replace the ones the module derives from it.
const char* const kDependentes =
    "IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, PERMANENTE, TIPO, D_NASCIMENTO, D_INSS, D_IRRF, D_RPPS, DOCUMENTO,"
    " CPF_DEP, PENSIONISTA";

// MES and ANO have to be excluded here because the source query adds them to the registry row as
// extra columns.
bool copiaServidor(const QString& nome) {
    static const QStringList fora{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO"),
                                  QStringLiteral("DIGITADO"), QStringLiteral("ULTIMO")};
    return !fora.contains(nome);
}

// One field: the same-named field of the target takes the source's value.
// False when the target has no such field or refuses the value.
bool copia(const dataset::Field& de, dataset::DataSet& para) {
    dataset::Field* f = para.findField(de.name());
    if (!f) return false;
    // A refusal by the field or its handlers arrives as an exception; it becomes a false result
    // here, so one bad value does not end the whole copy.
    try {
        // The SEFIP category goes through its text, as the registry's combo writes it.
        if (de.name() == QLatin1String("CATEGORIA_SEFIP")) f->setAsString(de.asString());
        else f->setValue(de.value());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The carriage return puts the failures on a line of their own. With CPF and RG refused, the text
// gains "Campos não copiados: CPF, RG."; with an empty list it comes back unchanged.
QString comFalhas(QString texto, const QString& rotulo, const QStringList& itens) {
    if (!itens.isEmpty()) texto += QStringLiteral("\r%1: %2.").arg(rotulo, itens.join(QStringLiteral(", ")));
    return texto;
}

}  // namespace

Origem::Origem(db::Connection* conn, const QString& idServidor, const QString& mes, const QString& ano)
    : servidor_(std::make_unique<dataset::DataSet>(conn)),
      mensal_(std::make_unique<dataset::DataSet>(conn)),
      dependentes_(std::make_unique<dataset::DataSet>(conn)),
      mes_(mes),
      ano_(ano) {
    // The period comes from the parameters, not from the table; the casts give these two selected
    // parameters a type and a length.
    servidor_->setSql(QStringLiteral("SELECT %1, CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO"
                                     " FROM SERVIDORES WHERE IDSERVIDOR = :UM")
                          .arg(QLatin1String(kServidores)));
    mensal_->setSql(QStringLiteral("SELECT %1 FROM MENSAL WHERE IDSERVIDOR = :UM AND MES = :MES AND ANO = :ANO")
                        .arg(QLatin1String(kMensal)));
    dependentes_->setSql(QStringLiteral("SELECT %1 FROM DEPENDENTES WHERE IDSERVIDOR = :UM ORDER BY IDDEPENDENTE")
                             .arg(QLatin1String(kDependentes)));
    for (dataset::DataSet* d : {servidor_.get(), mensal_.get(), dependentes_.get()}) {
        // Each set is asked which parameters it has, because they differ: the dependants' query
        // knows only UM, the other two also take the period. All must be set before the open.
        for (const QString& p : d->paramNames()) {
            if (p == QLatin1String("UM")) d->setParam(p, idServidor);
            else if (p == QLatin1String("MES")) d->setParam(p, mes);
            else if (p == QLatin1String("ANO")) d->setParam(p, ano);
        }
        d->open();
    }
}

Origem::~Origem() = default;

Resultado Clona(const Origem& origem, TdmServidores& destino) {
    Resultado r;
    const dataset::DataSet& os = origem.servidor();
    dataset::DataSet& ds = destino.cdsServidores();
    if (!os.isEmpty()) {
        // An edit already under way is continued, not restarted. Nothing here posts this row, so
        // it is still in editing when the function returns.
        if (!ds.isEditing()) ds.edit();
        for (int i = 0; i < os.fieldCount(); ++i) {
            const dataset::Field& f = os.field(i);
            if (copiaServidor(f.name()) && !copia(f, ds)) r.camposServidor << f.name();
        }
    }

    // Each field is posted on its own, so that a refused one is dropped alone.
    const dataset::DataSet& om = origem.mensal();
    dataset::DataSet& dm = destino.cdsMensal();
    if (om.isEmpty()) {
        r.semMensal = true;
    } else {
        for (int i = 0; i < om.fieldCount(); ++i) {
            const dataset::Field& f = om.field(i);
            if (f.name() == QLatin1String("IDSERVIDOR") || f.name() == QLatin1String("MES") ||
                f.name() == QLatin1String("ANO"))
                continue;
            // The post of the previous field ended the editing, so it is opened again for each
            // field.
            if (!dm.isEditing()) dm.edit();
            bool ok = copia(f, dm);
            if (ok) {
                // A value the field accepted can still be refused when the row is posted; both
                // cases end in the same list.
                try {
                    dm.post();
                } catch (const std::exception&) {
                    ok = false;
                }
            }
            if (!ok) {
                // The cancel drops only the value just tried, since the fields before it are
                // already posted. Without it the refused value would stay in the row and could
                // make the following posts fail too.
                if (dm.isEditing()) dm.cancel();
                r.camposMensal << f.name();
            }
        }
    }

    dataset::DataSet& od = origem.dependentes();
    dataset::DataSet& dd = destino.cdsDependentes();
    // This walks the source set itself and leaves its cursor at the end, although the source is
    // passed as const.
    for (od.first(); !od.eof(); od.next()) {
        const QString quem = od.fieldByName(QStringLiteral("IDDEPENDENTE")).asString() + QStringLiteral(" - ") +
                             od.fieldByName(QStringLiteral("DEPENDENTE")).asString();
        dd.append();
        for (int i = 0; i < od.fieldCount(); ++i) {
            const dataset::Field& f = od.field(i);
            if (f.name() == QLatin1String("IDSERVIDOR")) continue;
            // A refused field does not drop the dependant: the row is still posted without that
            // value, and the list gets an entry such as "2: CPF_DEP". If the post then fails as
            // well, the dependant is also named in the other list.
            if (!copia(f, dd))
                r.camposDependentes << od.fieldByName(QStringLiteral("IDDEPENDENTE")).asString() + QStringLiteral(": ") +
                                           f.name();
        }
        try {
            dd.post();
        } catch (const std::exception&) {
            // Abandons the appended row, so that the next dependant starts on a new one.
            dd.cancel();
            r.dependentes << quem;
        }
    }
    return r;
}

QString MensagemServidores(const Resultado& r) {
    return comFalhas(QStringLiteral("Importado dados da tabela Servidores"), QStringLiteral("Campos não copiados"),
                     r.camposServidor);
}

QString MensagemMensal(const Resultado& r, const QString& mes, const QString& ano) {
    // Tested first because the field list is empty in this case too, and would otherwise read as a
    // complete import.
    if (r.semMensal)
        return QStringLiteral("Atenção, o servidor de origem não tem folha em %1/%2: os dados da tabela Mensal não "
                              "foram importados.")
            .arg(mes, ano);
    return comFalhas(QStringLiteral("Importado dados da tabela Mensal"), QStringLiteral("Campos não copiados"),
                     r.camposMensal);
}

QString MensagemDependentes(const Resultado& r) {
    // The inner call adds the line of refused dependants, the outer one the line of refused
    // fields; either is left out when its list is empty.
    return comFalhas(comFalhas(QStringLiteral("Importado dados da tabela Dependentes"),
                               QStringLiteral("Dependentes não copiados"), r.dependentes),
                     QStringLiteral("Campos não copiados"), r.camposDependentes);
}

}  // namespace clonagem
