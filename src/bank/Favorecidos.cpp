#include "bank/Favorecidos.h"

namespace remessa {

namespace {

const char* const kColunasConvenio =
    "COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO, EMPRESA,"
    " EMPRESA_CIDADE, EMPRESA_BANCO, EMPRESA_BANCO_CODIGO, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO,"
    " EMPRESA_CEP1, EMPRESA_CEP2, EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ, REMESSA";

Convenio convenioDe(const db::Statement& s) {
    Convenio c;
    int i = 1;
    for (QString* campo : {&c.COD_CONVENIO, &c.CONVENIO, &c.AGENCIA, &c.AGENCIA_DIGITO, &c.CONTACORRENTE,
                           &c.CONTACORRENTE_DIGITO, &c.EMPRESA, &c.EMPRESA_CIDADE, &c.EMPRESA_BANCO,
                           &c.EMPRESA_BANCO_CODIGO, &c.EMPRESA_ENDERECO, &c.EMPRESA_NUMERO, &c.EMPRESA_BAIRRO,
                           &c.EMPRESA_CEP1, &c.EMPRESA_CEP2, &c.EMPRESA_NUMEROCONVENIO, &c.EMPRESA_CNPJ})
        *campo = s.text(i++);
    if (!s.isNull(i)) c.REMESSA = s.integer(i);
    return c;
}

std::optional<Convenio> umConvenio(db::Connection& conn, const QString& sql, const std::vector<db::Value>& valores) {
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, sql);
    for (size_t i = 0; i < valores.size(); ++i) s.bind(int(i) + 1, valores[i]);
    s.execute();
    if (!s.next()) return std::nullopt;
    return convenioDe(s);
}

}  // namespace

std::optional<Convenio> LeConvenio(db::Connection& conn, const QString& codigo) {
    return umConvenio(conn, QStringLiteral("SELECT %1 FROM CONVENIOS WHERE COD_CONVENIO = ?").arg(QLatin1String(kColunasConvenio)),
                      {codigo});
}

std::optional<Convenio> PrimeiroConvenio(db::Connection& conn) {
    return umConvenio(conn, QStringLiteral("SELECT FIRST 1 %1 FROM CONVENIOS ORDER BY COD_CONVENIO").arg(QLatin1String(kColunasConvenio)),
                      {});
}

QString SqlFavorecidos(TipoFiltro filtro, Ordem ordem) {
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, A.N_BRUTO, A.N_DESCONTOS, A.N_LIQUIDO, B.SERVIDOR, B.BANCO_AGENCIA,"
        " B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO, B.CPF"
        " FROM MENSAL A LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
        " WHERE A.MES = ? AND A.ANO = ? AND A.N_LIQUIDO > 0 AND A.SITUACAO = 'ATIVO'"
        " AND B.BANCO_CONTA <> '000000000000' AND B.BANCO_AGENCIA <> '0000' AND B.IDBANCO = ?");
    switch (filtro) {
    case TipoFiltro::Nenhum: break;
    case TipoFiltro::Centro: sql += QStringLiteral(" AND A.IDCENTRO = ?"); break;
    case TipoFiltro::Locacao: sql += QStringLiteral(" AND A.IDLOCACAO = ?"); break;
    case TipoFiltro::Matricula: sql += QStringLiteral(" AND A.IDSERVIDOR = ?"); break;
    case TipoFiltro::Grupo:
        sql += QStringLiteral(" AND A.IDSERVIDOR IN (SELECT X.IDSERVIDOR FROM GRUPOSSERVIDORES X WHERE X.IDGRUPO = ?)");
        break;
    }
    // The database's own order would make two runs of the same data differ.
    sql += ordem == Ordem::Nome ? QStringLiteral(" ORDER BY B.SERVIDOR, A.IDSERVIDOR") : QStringLiteral(" ORDER BY A.IDSERVIDOR");
    return sql;
}

std::vector<Favorecido> LeFavorecidos(db::Connection& conn, const QString& mes, const QString& ano,
                                      const QString& codigoBanco, const Filtro& filtro, Ordem ordem) {
    const QString sql = SqlFavorecidos(filtro.tipo, ordem);
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, sql);
    s.bind(1, mes);
    s.bind(2, ano);
    s.bind(3, QStringLiteral("00") + codigoBanco);
    if (filtro.tipo != TipoFiltro::Nenhum) s.bind(4, filtro.codigo);
    s.execute();
    std::vector<Favorecido> out;
    while (s.next()) {
        Favorecido f;
        f.COD_FUNCIONARIO = s.text(1);
        f.BRUTO = s.decimal(2);
        f.DESCONTOS = s.decimal(3);
        f.LIQUIDO = s.decimal(4);
        f.NOME = s.text(5);
        f.BANCO_AGENCIA = s.text(6);
        f.BANCO_AGENCIA_DIGITO = s.text(7);
        f.BANCO_CONTA = s.text(8);
        f.BANCO_CONTA_DIGITO = s.text(9);
        f.BANCO_OPERACAO = s.text(10);
        f.CPF = s.text(11);
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<Grupo> LeGrupos(db::Connection& conn, const QString& mes, const QString& ano, TipoGrupo tipo) {
    const QString sql = tipo == TipoGrupo::Locacao
        ? QStringLiteral("SELECT A.IDLOCACAO, L.LOCACAO FROM MENSAL A LEFT JOIN LOCACOES L ON L.IDLOCACAO = A.IDLOCACAO"
                         " WHERE A.MES = ? AND A.ANO = ? GROUP BY A.IDLOCACAO, L.LOCACAO ORDER BY A.IDLOCACAO")
        : QStringLiteral("SELECT A.IDCENTRO, C.CENTRO FROM MENSAL A LEFT JOIN CENTROS C ON C.IDCENTRO = A.IDCENTRO"
                         " WHERE A.MES = ? AND A.ANO = ? GROUP BY A.IDCENTRO, C.CENTRO ORDER BY A.IDCENTRO");
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, sql);
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    std::vector<Grupo> out;
    while (s.next()) out.push_back({s.text(1), s.text(2)});
    return out;
}

bool GravaNSA(db::Connection& conn, const QString& codigoConvenio, qint64 nsa) {
    db::Transaction tr(conn);
    db::Statement s(tr, QStringLiteral("UPDATE CONVENIOS SET REMESSA = ? WHERE COD_CONVENIO = ?"));
    s.bind(1, nsa);
    s.bind(2, codigoConvenio);
    s.execute();
    const bool achou = s.affected() == 1;
    tr.commit();
    return achou;
}

}  // namespace remessa
