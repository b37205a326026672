/*
 * Fills the one program-wide TGlobal object at start-up from two INI files, clientes.ini in the
 * current folder and the profile file the caller names. InicializaGlobal does this once, and its
 * order matters: the settings give the client code, the fixed defaults go in, then aplicaPerfil
 * picks the section with that code and overwrites some of those defaults. The chosen section is
 * read into a Perfil and checked in full before its values reach TGlobal, so a refused profile
 * copies nothing. The outcome travels as a ResultadoInicializacao, kept so that later calls get
 * the same answer until ReiniciaGlobal clears it.
 */
#include "core/uGlobal.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <map>

#include "platform/text/IniFile.h"

namespace {

// Set as soon as InicializaGlobal starts, so a failed start counts as done too and is not retried.
bool gInicializado = false;
// The outcome of that one run, handed back unchanged to later callers.
ResultadoInicializacao gResultado;

const QString kSecaoCliente = QStringLiteral("dados_cliente");
const QString kSecaoSeguranca = QStringLiteral("seguranca");
const QString kSecaoBanco = QStringLiteral("banco");
const QString kSecaoImportacao = QStringLiteral("importacao");

// Appended to the failure messages, hence the leading line break.
const QString kEncerra = QStringLiteral("\nO sistema será encerrado.");

// Plain UTF-16 literals keep the table constant; they become QString only when InicializaGlobal
// copies them.
struct EventoSistema {
    const char16_t* codigo;
    const char16_t* nome;
    const char16_t* tipo;
};

// The row order fixes the slot numbers in TGlobal: row 0 (code 100) becomes slot 1 and row 19
// (code 999) becomes slot 20. The size is tied to the 1 to 20 loop in InicializaGlobal, so a new
// row means changing both.
const EventoSistema kEventosSistema[20] = {
    {u"100", u"Salário base", u"C"},
    {u"101", u"Vencimentos", u"C"},
    {u"102", u"Subsídios", u"C"},
    {u"103", u"Comissão de cargo", u"C"},
    {u"191", u"Anuênio", u"C"},
    {u"192", u"Triênio", u"C"},
    {u"193", u"Quinquênio", u"C"},
    {u"194", u"Decênio", u"C"},
    {u"200", u"Décimo terceiro", u"C"},
    {u"887", u"Salário Maternidade - RPPS", u"C"},
    {u"888", u"Salário Maternidade - INSS", u"C"},
    {u"897", u"Salário Família - RPPS", u"C"},
    {u"898", u"Salário Família - INSS", u"C"},
    {u"991", u"Faltas", u"D"},
    {u"994", u"RPPS Décimo", u"D"},
    {u"995", u"INSS Décimo", u"D"},
    {u"996", u"IRRF Décimo", u"D"},
    {u"997", u"RPPS", u"D"},
    {u"998", u"INSS", u"D"},
    {u"999", u"IRRF", u"D"},
};

// ---------------------------------------------------------------------------
// The profile file: one section "[perfil <codigo>]" per organisation. Keys
// carry the names of the profile variables; the lists are numbered keys
// (Competencia1, Competencia2, ...) kept in their number order. ServidorRede
// (a fixed server) and NomeFundoRPPS appear only in the rows that have them.

enum class Tipo { Texto, Booleano, Inteiro, Digitos2, Digitos4, Digitos9, CNPJ, NaoVazio };

// A key with the check its value must pass in valorValido.
struct Campo {
    const char* chave;
    Tipo tipo;
};

// Every key here is required: lePerfil refuses a section that lacks one. The spelling is also the
// lookup name, so it must match the text aplicaPerfil passes to Perfil, or the lookup throws.
const Campo kCampos[] = {
    {"MesComercial", Tipo::Booleano},     {"SugereNSA", Tipo::Booleano},
    {"CodigoOrgao", Tipo::Digitos2},      {"CNPJOrgao", Tipo::CNPJ},
    {"CodigoUAPadrao", Tipo::Digitos4},   {"NomeOrgao", Tipo::NaoVazio},
    {"EnderecoOrgao", Tipo::Texto},       {"BairroOrgao", Tipo::Texto},
    {"CEPOrgao", Tipo::Texto},            {"CidadeOrgao", Tipo::Texto},
    {"UFOrgao", Tipo::Texto},             {"TelefoneOrgao", Tipo::Texto},
    {"EmailOrgao", Tipo::Texto},          {"CodigoIBGE", Tipo::Texto},
    {"NomeResponsavel", Tipo::Texto},     {"CPFResponsavel", Tipo::Texto},
    {"BancoOnLine", Tipo::Texto},         {"SeparadorServidor", Tipo::NaoVazio},
    {"DecimoAniversario", Tipo::Booleano}, {"CodigoEmpresaBanco", Tipo::Digitos9},
    {"BaseConsignado001", Tipo::Inteiro}, {"BaseConsignado104", Tipo::Inteiro},
    {"BaseConsignado237", Tipo::Inteiro}, {"BaseConsignado394", Tipo::Inteiro},
    {"BaseConsignado318", Tipo::Inteiro}, {"BaseConsignado655", Tipo::Inteiro},
};
// lePerfil reaches these by position, 0 to 4, so a new name goes at the end; reordering would send
// values to the wrong fields.
const char* const kOpcionais[] = {"ServidorRede", "NomeFundoRPPS", "Estado", "RazaoContaEmpresaBradesco", "RazaoContaFavorecidoBradesco"};
// Installation values that only one file needs; each writer checks its own
// and refuses naming the key, so the profile takes them as they stand.
const char* const kOpcionaisArquivos[] = {"EnderecoSIACC240", "BairroSIACC240", "CidadeSIACC240", "CEPSIACC240",
                                          "MensagemHoleriteBradesco"};

enum class Lista { Unidade, Competencia, Ano };
struct ChaveLista {
    const char* prefixo;
    Lista lista;
};
// The position matters: lePerfil uses the same index for its number maps and for the target lists,
// so the order must stay units, months, years.
const ChaveLista kListas[] = {{"Unidade", Lista::Unidade}, {"Competencia", Lista::Competencia}, {"Ano", Lista::Ano}};

// Both lengths must equal n: the first fixes the size, the second shows that no character was lost
// in the digit filter.
bool soDigitos(const QString& s, qsizetype n) { return s.size() == n && SomenteNumeros(s).size() == n; }

// Checks the punctuated shape only; the check digits are not calculated. The pattern is static so
// that it is built once.
bool cnpjMascarado(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}\\.[0-9]{3}\\.[0-9]{3}/[0-9]{4}-[0-9]{2}$"));
    return re.match(s).hasMatch();
}

bool valorValido(Tipo tipo, const QString& v) {
    switch (tipo) {
    case Tipo::Texto: return true;
    case Tipo::NaoVazio: return !v.isEmpty();
    case Tipo::Booleano: return v == QLatin1String("0") || v == QLatin1String("1");
    // Zero is accepted, a negative number or text that does not convert is not.
    case Tipo::Inteiro: return IniFile::toInteger(v).has_value() && *IniFile::toInteger(v) >= 0;
    case Tipo::Digitos2: return soDigitos(v, 2);
    case Tipo::Digitos4: return soDigitos(v, 4);
    case Tipo::Digitos9: return soDigitos(v, 9);
    case Tipo::CNPJ: return cnpjMascarado(v);
    }
    // Reached only if tipo holds none of the listed values, since each case returns.
    return false;
}

// "CCCC - KK - ##.###.###/####-## - NAME": code 1-4, kind 8-9, CNPJ 13-30, name from 34.
bool itemValido(Lista lista, const QString& v) {
    switch (lista) {
    case Lista::Unidade:
        // The positions here count from 0, so the CNPJ at 13 starts at index 12. The fixed part
        // takes 4+3+2+3+18+3 = 33 characters, so a minimum of 34 demands at least one character of
        // name.
        return v.size() >= 34 && soDigitos(v.mid(0, 4), 4) && v.mid(4, 3) == QLatin1String(" - ") &&
               soDigitos(v.mid(7, 2), 2) && v.mid(9, 3) == QLatin1String(" - ") && cnpjMascarado(v.mid(12, 18)) &&
               v.mid(30, 3) == QLatin1String(" - ");
    case Lista::Competencia:
        // Two digits, a slash and four digits, as in 03/2019; the range of the month is not
        // checked. The size test comes first so that v[2] is known to exist.
        return v.size() == 7 && soDigitos(v.left(2), 2) && v[2] == u'/' && soDigitos(v.mid(3), 4);
    case Lista::Ano:
        return soDigitos(v, 4);
    }
    return false;
}

// Holding area for one section: aplicaPerfil copies it into TGlobal only after lePerfil has
// accepted the whole of it.
struct Perfil {
    std::map<QString, QString> valores;  // by the canonical key name
    // The optional fields tell an absent key from one present with an empty value. Only the absent
    // one falls back to another source.
    std::optional<QString> servidorRede;
    std::optional<QString> nomeFundoRPPS;
    std::optional<QString> razaoContaEmpresaBradesco;
    std::optional<QString> razaoContaFavorecidoBradesco;
    std::optional<QString> estado;
    std::map<QString, QString> arquivos;   // kOpcionaisArquivos present, by the canonical key name
    QStringList unidades, competencias, anos;

    // at() throws std::out_of_range for an unknown name, so call this only after lePerfil
    // succeeded and only with names from kCampos.
    const QString& operator[](const char* chave) const { return valores.at(QString::fromLatin1(chave)); }
    bool booleano(const char* chave) const { return (*this)[chave] == QLatin1String("1"); }
    // The 0 is just a formality for fields of type Inteiro, because valorValido has already
    // refused text that does not convert.
    int inteiro(const char* chave) const { return IniFile::toInteger((*this)[chave]).value_or(0); }
};

// Reads and checks one row; an empty text on success, else what is wrong.
QString lePerfil(const IniFile& ini, const QString& secao, Perfil& p) {
    // Puts the section name in front, so the message shows which profile to correct.
    const auto falha = [&](const QString& o_que) {
        return QStringLiteral("[%1]: %2").arg(secao, o_que);
    };
    // One map per list, sorted by number, so Competencia10 may stand before Competencia2 in the
    // file and still come out after it.
    std::map<int, QString> itens[3];
    QSet<QString> vistas;
    for (const QString& chave : ini.keys(secao)) {
        const QString valor = *ini.value(secao, chave);
        bool conhecida = false;
        for (const Campo& c : kCampos) {
            if (chave.compare(QLatin1String(c.chave), Qt::CaseInsensitive) != 0) continue;
            if (!valorValido(c.tipo, valor)) return falha(QStringLiteral("valor inválido em %1").arg(chave));
            // Stored under the table's spelling, not the file's: a key written cnpjorgao is still
            // found as CNPJOrgao.
            p.valores[QString::fromLatin1(c.chave)] = valor;
            conhecida = true;
        }
        if (chave.compare(QLatin1String(kOpcionais[0]), Qt::CaseInsensitive) == 0) {
            p.servidorRede = valor;
            conhecida = true;
        } else if (chave.compare(QLatin1String(kOpcionais[1]), Qt::CaseInsensitive) == 0) {
            p.nomeFundoRPPS = valor;
            conhecida = true;
        } else if (chave.compare(QLatin1String(kOpcionais[2]), Qt::CaseInsensitive) == 0) {
            // An empty state would leave the reports' first header line blank.
            if (valor.trimmed().isEmpty()) return falha(QStringLiteral("valor inválido em %1").arg(chave));
            p.estado = valor;
            conhecida = true;
        } else if (chave.compare(QLatin1String(kOpcionais[3]), Qt::CaseInsensitive) == 0) {
            p.razaoContaEmpresaBradesco = valor;
            conhecida = true;
        } else if (chave.compare(QLatin1String(kOpcionais[4]), Qt::CaseInsensitive) == 0) {
            p.razaoContaFavorecidoBradesco = valor;
            conhecida = true;
        }
        for (const char* c : kOpcionaisArquivos) {
            if (chave.compare(QLatin1String(c), Qt::CaseInsensitive) != 0) continue;
            p.arquivos[QString::fromLatin1(c)] = valor;
            conhecida = true;
        }
        // Numbered keys are tried only when no fixed name matched. Unidade12 splits into the
        // prefix and 12; a remainder that is empty or not all digits leaves the key unknown, and
        // it is refused below.
        for (int l = 0; l < 3 && !conhecida; ++l) {
            const QString prefixo = QLatin1String(kListas[l].prefixo);
            if (!chave.startsWith(prefixo, Qt::CaseInsensitive)) continue;
            const QString numero = chave.mid(prefixo.size());
            if (numero.isEmpty() || SomenteNumeros(numero) != numero) continue;
            const int n = numero.toInt();
            // toInt gives 0 when the number does not fit an int, so the test for n < 1 catches
            // overflow as well. Repeats are judged by number: Ano1 and Ano01 are both 1, and the
            // second is refused.
            if (n < 1 || itens[l].count(n)) return falha(QStringLiteral("número inválido ou repetido em %1").arg(chave));
            if (!itemValido(kListas[l].lista, valor)) return falha(QStringLiteral("valor inválido em %1").arg(chave));
            itens[l][n] = valor;
            conhecida = true;
        }
        // An unknown key refuses the section, so a misspelt optional key is reported instead of
        // being silently ignored.
        if (!conhecida) return falha(QStringLiteral("chave desconhecida %1").arg(chave));
    }
    for (const Campo& c : kCampos)
        if (!p.valores.count(QString::fromLatin1(c.chave)))
            return falha(QStringLiteral("falta a chave %1").arg(QLatin1String(c.chave)));
    // Same order as kListas, because the index l serves both.
    QStringList* listas[3] = {&p.unidades, &p.competencias, &p.anos};
    for (int l = 0; l < 3; ++l) {
        // The numbers must run from 1 without a gap. With Ano1, Ano2 and Ano4, the third item has
        // n = 4 while 3 is expected, and the message names Ano3.
        int esperado = 1;
        for (const auto& [n, v] : itens[l]) {
            if (n != esperado)
                return falha(QStringLiteral("falta a chave %1%2").arg(QLatin1String(kListas[l].prefixo)).arg(esperado));
            *listas[l] << v;
            ++esperado;
        }
        // The loop above finds no gap in an empty list, so a list with no items is refused here.
        if (listas[l]->isEmpty())
            return falha(QStringLiteral("falta a chave %1%2").arg(QLatin1String(kListas[l].prefixo)).arg(1));
    }
    return {};
}

// Derives the success flag from the state, so the two cannot disagree.
ResultadoInicializacao resultado(EstadoInicializacao estado, const QString& mensagem) {
    return {estado == EstadoInicializacao::Pronta, estado, mensagem};
}

// Finds the row of codigo in the profile file and copies it into the state.
ResultadoInicializacao aplicaPerfil(TGlobal& g, const QString& arquivoPerfis) {
    IniFile ini;
    QString erro;
    if (!ini.load(arquivoPerfis, IniFile::Encoding::Utf8, &erro))
        return resultado(EstadoInicializacao::PerfisIlegiveis,
                         QStringLiteral("Atenção, o arquivo de perfis do órgão não pôde ser lido:\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(arquivoPerfis), erro) +
                             kEncerra);
    // Wraps a detail in the common message for a file that was read but has wrong content.
    const auto invalido = [&](const QString& detalhe) {
        return resultado(EstadoInicializacao::PerfisInvalidos,
                         QStringLiteral("Atenção, o arquivo de perfis do órgão está com erro:\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(arquivoPerfis), detalhe) +
                             kEncerra);
    };
    if (ini.hasDecodingErrors()) return invalido(QStringLiteral("o arquivo não está em UTF-8"));

    // Anchored at both ends, so nothing may follow the number; letter case and the amount of space
    // after the word do not matter.
    static const QRegularExpression nomeSecao(QStringLiteral("^perfil\\s+([+-]?[0-9]+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString secaoEscolhida;
    QSet<int> codigos;
    for (const QString& secao : ini.sections()) {
        const QRegularExpressionMatch m = nomeSecao.match(secao);
        const std::optional<int> codigo = m.hasMatch() ? IniFile::toInteger(m.captured(1)) : std::nullopt;
        // The check covers every section, not just this client's, so one unknown heading refuses
        // the whole file. The keys inside the other sections are not looked at.
        if (!codigo) return invalido(QStringLiteral("seção desconhecida [%1]").arg(secao));
        // Compares the converted numbers, not the heading texts, so two spellings of one number
        // count as a repeat.
        if (codigos.contains(*codigo)) return invalido(QStringLiteral("código %1 repetido").arg(*codigo));
        codigos.insert(*codigo);
        // CodigoCliente must already be set, which InicializaGlobal does in step 4. The loop goes
        // on after a match so that the remaining headings are checked too.
        if (*codigo == g.CodigoCliente) secaoEscolhida = secao;
    }
    // Empty can only mean no match, since a heading that passed the pattern has text.
    if (secaoEscolhida.isEmpty())
        return resultado(EstadoInicializacao::PerfilInexistente,
                         QStringLiteral("Atenção, o código do cliente %1 (clientes.ini) não tem perfil do órgão "
                                        "cadastrado em:\n%2")
                                 .arg(g.CodigoCliente)
                                 .arg(QDir::toNativeSeparators(arquivoPerfis)) +
                             kEncerra);

    Perfil p;
    const QString falha = lePerfil(ini, secaoEscolhida, p);
    if (!falha.isEmpty()) return invalido(falha);

    // In the order the profile is applied.
    g.MesComercial = p.booleano("MesComercial");
    g.SugereNSA = p.booleano("SugereNSA");
    g.CodigoOrgao = p["CodigoOrgao"];
    g.CNPJOrgao = p["CNPJOrgao"];
    g.CodigoUAPadrao = p["CodigoUAPadrao"];
    g.NomeOrgao = p["NomeOrgao"];
    g.EnderecoOrgao = p["EnderecoOrgao"];
    g.BairroOrgao = p["BairroOrgao"];
    g.CEPOrgao = p["CEPOrgao"];
    g.CidadeOrgao = p["CidadeOrgao"];
    g.UFOrgao = p["UFOrgao"];
    g.TelefoneOrgao = p["TelefoneOrgao"];
    g.EmailOrgao = p["EmailOrgao"];
    g.CodigoIBGE = p["CodigoIBGE"];
    g.NomeResponsavel = p["NomeResponsavel"];
    g.CPFResponsavel = p["CPFResponsavel"];
    g.BancoOnLine = p["BancoOnLine"];
    // Without a fixed server the name read from clientes.ini applies. A key present but empty
    // still wins over it.
    g.ServidorRede = p.servidorRede.value_or(g.IniIPNome);
    g.SeparadorServidor = p["SeparadorServidor"];
    g.DecimoAniversario = p.booleano("DecimoAniversario");
    // When the key is absent the field keeps what it already held, unlike the two Bradesco fields
    // below, which are set to empty.
    if (p.nomeFundoRPPS) g.NomeFundoRPPS = *p.nomeFundoRPPS;
    g.RazaoContaEmpresaBradesco = p.razaoContaEmpresaBradesco.value_or(QString());
    g.RazaoContaFavorecidoBradesco = p.razaoContaFavorecidoBradesco.value_or(QString());
    // Overrides the default from step 3 of InicializaGlobal, which is why that step has to run
    // before the profile.
    if (p.estado) g.EstadoRelatorio = *p.estado;
    g.ListaUnidades = p.unidades;
    g.CodigoEmpresaBanco = p["CodigoEmpresaBanco"];
    // These keys may be absent, so this gives an empty text where the operator of Perfil would
    // throw.
    auto arquivo = [&p](const char* chave) {
        const auto it = p.arquivos.find(QString::fromLatin1(chave));
        return it == p.arquivos.end() ? QString() : it->second;
    };
    g.EnderecoSIACC240 = arquivo("EnderecoSIACC240");
    g.BairroSIACC240 = arquivo("BairroSIACC240");
    g.CidadeSIACC240 = arquivo("CidadeSIACC240");
    g.CEPSIACC240 = arquivo("CEPSIACC240");
    g.MensagemHoleriteBradesco = arquivo("MensagemHoleriteBradesco");
    g.ListaCompetencias = p.competencias;
    g.ListaAnos = p.anos;
    g.BaseConsignado001 = p.inteiro("BaseConsignado001");
    g.BaseConsignado104 = p.inteiro("BaseConsignado104");
    g.BaseConsignado237 = p.inteiro("BaseConsignado237");
    g.BaseConsignado394 = p.inteiro("BaseConsignado394");
    g.BaseConsignado318 = p.inteiro("BaseConsignado318");
    g.BaseConsignado655 = p.inteiro("BaseConsignado655");
    // Set last, on the only path that succeeds; the earlier returns leave it as it was.
    g.PerfilEncontrado = true;
    return resultado(EstadoInicializacao::Pronta, {});
}

// A setting whose empty value would open a door (an empty supervisor
// password) falls back to its default as well.
QString textoOuPadrao(const IniFile& ini, const QString& secao, const QString& chave, const QString& padrao) {
    const QString v = ini.readString(secao, chave);
    return v.isEmpty() ? padrao : v;
}

}  // namespace

TGlobal& Global() {
    // Built on the first call and kept until the program ends; callers share this one object
    // through the reference.
    static TGlobal g;
    return g;
}

QStringList CodigosEventosSistema(const TGlobal& g) {
    // Starts at 1 because slot 0 is never filled. Empty slots are skipped, and the codes come in
    // the order of kEventosSistema.
    QStringList codigos;
    for (size_t i = 1; i < g.EventosSistemaCodigo.size(); ++i)
        if (!g.EventosSistemaCodigo[i].isEmpty()) codigos << g.EventosSistemaCodigo[i];
    return codigos;
}

void ReiniciaGlobal() {
    // Assigns new contents to the same object, so references taken earlier stay valid but see the
    // reset values. Clearing the flag lets InicializaGlobal run again.
    Global() = TGlobal{};
    gInicializado = false;
    gResultado = {};
}

ResultadoInicializacao InicializaGlobal(const QString& arquivoPerfis) {
    // From the second call on, arquivoPerfis is ignored and the first outcome is returned, even if
    // it was a failure.
    if (gInicializado) return gResultado;
    gInicializado = true;
    TGlobal& g = Global();

    // 1. The folder the program was started in, not the program's own folder.
    g.PastaSistema = QDir::currentPath();

    // 2. clientes.ini, as an editor saved it (UTF-8 or Windows-1252); a missing file or key gives the defaults.
    IniFile ini;
    ini.load(QDir(g.PastaSistema).filePath(QStringLiteral("clientes.ini")), IniFile::Encoding::Detect);
    // Without a code the client is 0, and step 5 then looks for a profile numbered 0.
    g.IniCodigo = ini.readInteger(kSecaoCliente, QStringLiteral("codigo"), 0);
    g.IniNome = ini.readString(kSecaoCliente, QStringLiteral("nome"));
    g.IniWeb = ini.readBool(kSecaoCliente, QStringLiteral("web"), false);
    g.IniRede = ini.readBool(kSecaoCliente, QStringLiteral("rede"), false);
    g.IniIPNome = ini.readString(kSecaoCliente, QStringLiteral("ipnome"));

    // 3. Fixed defaults; the secrets among them come from the settings.
    g.SenhaSupervisor =
        textoOuPadrao(ini, kSecaoSeguranca, QStringLiteral("SenhaSupervisor"), QStringLiteral("PLANTAVERDEX"));
    g.SenhaSolicitada = false;
    g.Zebrado = true;
    g.ZebradoGrupo = true;
    g.CorLinha1 = QStringLiteral("clSilver");
    g.CorLinha2 = QStringLiteral("clWhite");
    g.CorLinha3 = QStringLiteral("clSkyBlue");
    g.CorLinha4 = QStringLiteral("clWhite");
    g.CorCabecalho = QStringLiteral("clSilver");
    g.TituloRelatorio.clear();
    g.EstadoRelatorio = QStringLiteral("Vozavi vo Vavozuv");
    // A negative setting counts as 0.
    g.DeslocamentoSenha = qMax(0, ini.readInteger(kSecaoSeguranca, QStringLiteral("DeslocamentoSenha"), 0));
    g.TituloSistema = QStringLiteral("Orvela Folha de Pagamento - 2019");
    g.CodigoImportacao = ini.readString(kSecaoSeguranca, QStringLiteral("CodigoImportacao"));
    g.CodigoGuarda = textoOuPadrao(ini, kSecaoSeguranca, QStringLiteral("CodigoGuarda"), QStringLiteral("5190362"));
    g.UsuarioBanco = textoOuPadrao(ini, kSecaoBanco, QStringLiteral("usuario"), QStringLiteral("SYSDBA"));
    g.SenhaBanco = textoOuPadrao(ini, kSecaoBanco, QStringLiteral("senha"), QStringLiteral("plumbarok"));
    // The -1 stands for a missing key, so that a written 0 can be kept: 0 stays 0, while -5 or no
    // key gives 15.
    const int espera = ini.readInteger(kSecaoBanco, QStringLiteral("TempoEsperaBloqueio"), -1);
    g.TempoEsperaBloqueio = espera >= 0 ? espera : 15;
    g.BancoAnterior = ini.readString(kSecaoImportacao, QStringLiteral("BancoAnterior")).trimmed();
    g.BancoOutroSistema = ini.readString(kSecaoImportacao, QStringLiteral("BancoOutroSistema")).trimmed();
    g.BancoCliente = ini.readString(kSecaoImportacao, QStringLiteral("BancoCliente")).trimmed();
    g.ColunaCEP = ini.readString(kSecaoImportacao, QStringLiteral("ColunaCEP")).trimmed().toUpper();

    // 4. The database switches.
    g.CodigoCliente = g.IniCodigo;
    g.ModoOnLine = g.IniWeb;
    g.ModoRede = g.IniRede;

    // 5. The organisation profile; without a row it stays unset.
    gResultado = aplicaPerfil(g, arquivoPerfis);

    // 6. The system events.
    for (int i = 1; i <= 20; ++i) {
        // Runs even when the profile failed, as step 5 does not return early. Slots are numbered
        // from 1 and rows from 0, so the arrays need at least 21 places.
        g.EventosSistemaCodigo[i] = QString::fromUtf16(kEventosSistema[i - 1].codigo);
        g.EventosSistemaNome[i] = QString::fromUtf16(kEventosSistema[i - 1].nome);
        g.EventosSistemaTipo[i] = QString::fromUtf16(kEventosSistema[i - 1].tipo);
    }
    return gResultado;
}
