#pragma once
// The calculation's sources held in memory: tables, values and other
// employees' amounts set by the test (or the measurement) beforehand.
#include <map>

#include "core/schema/SeedLinks.h"
#include "payroll/Calculo.h"

namespace folha {

class FontesMemoria final : public Fontes {
public:
    std::map<TabelaLegal, TabelaFaixas> tabelas;   // one table in force for every date
    QHash<QString, Decimal> fixas;                 // by IDBASE_FIXA
    QHash<QString, Decimal> percentuais;           // by IDEVENTO
    QHash<QString, Decimal> comissoes;             // by IDFUNCAO
    QHash<QString, std::vector<Referencia>> planos;  // by IDPCCS, already in the reader's order
    QHash<QString, Decimal> creditos;              // other bonds' credits, by the bond that withholds
    QHash<QString, Decimal> creditosInss;          // of those, the INSS bonds' (none: all of them)
    QHash<QString, Decimal> creditosDecimo;        // their thirteenth, which 995 and 996 gather
    QHash<QString, std::array<Decimal, 3>> pensoes;  // payer's rows by alimony kind
    QHash<QString, std::vector<Lancamento>> ano;   // the thirteenth salary's year rows
    QHash<QString, NoMes> mesSefip;                // a complementary payroll's month, by event

    TabelaFaixas tabela(TabelaLegal t, const QDate&) override {
        const auto it = tabelas.find(t);
        if (it != tabelas.end()) return it->second;
        TabelaFaixas vazia;
        vazia.faixas = t == TabelaLegal::IRRF ? 5 : 4;
        return vazia;
    }
    std::optional<Decimal> valorFixa(const QString& id, const QDate&) override { return opt(fixas, id); }
    std::optional<Decimal> percentual(const QString& id, const QDate&) override { return opt(percentuais, id); }
    std::optional<Decimal> comissao(const QString& id, const QDate&) override { return opt(comissoes, id); }
    std::vector<Referencia> referencias(const QString& id, const QDate&) override { return planos.value(id); }
    Decimal creditosOutrosVinculos(const Servidor& s, const QString&, int reuniao) override {
        if (reuniao == 995 || reuniao == 996) return creditosDecimo.value(s.id, Decimal::fromCents(0));
        if (reuniao == 998 && creditosInss.contains(s.id)) return creditosInss.value(s.id);
        return creditos.value(s.id, Decimal::fromCents(0));
    }
    NoMes retidoNoMesSefip(const Servidor&, const QString&, const QString& idevento) override {
        return mesSefip.value(idevento);
    }
    Decimal pensao(const QString& id, int indice) override {
        const auto it = pensoes.constFind(id);
        return it == pensoes.constEnd() ? Decimal::fromCents(0) : (*it)[size_t(indice)];
    }
    std::vector<Lancamento> anoDecimo(const QString& id) override { return ano.value(id); }

private:
    static std::optional<Decimal> opt(const QHash<QString, Decimal>& h, const QString& k) {
        const auto it = h.constFind(k);
        return it == h.constEnd() ? std::nullopt : std::optional<Decimal>(*it);
    }
};

// The 2019 tables as the new database seeds them.
inline Decimal reais(const char* s) { return Decimal::parse(QString::fromLatin1(s)).rescaled(2); }

inline TabelaFaixas tabelaFaixas(std::initializer_list<std::array<const char*, 3>> linhas, int faixas) {
    TabelaFaixas t;
    t.faixas = faixas;
    size_t i = 0;
    for (const auto& l : linhas) {
        t.final[i] = reais(l[0]);
        t.aliquota[i] = reais(l[1]);
        t.deduzir[i] = reais(l[2]);
        ++i;
    }
    return t;
}
inline TabelaFaixas inss2019() {
    return tabelaFaixas({{"0", "0", "0"}, {"1751.81", "8", "0"}, {"2919.72", "9", "0"}, {"5839.45", "11", "0"}}, 4);
}
inline TabelaFaixas irrf2019() {
    TabelaFaixas t = tabelaFaixas({{"1903.98", "0", "0"}, {"2826.65", "7.5", "142.80"}, {"3751.05", "15", "354.80"},
                                   {"4664.68", "22.5", "636.13"}, {"9999999999999.99", "27.5", "869.36"}}, 5);
    t.deducaoDependente = reais("189.59");
    return t;
}
inline TabelaFaixas salarioFamilia2019() {
    return tabelaFaixas({{"0", "0", "0"}, {"0", "0", "0"}, {"907.77", "46.54", "0"}, {"1364.43", "32.80", "0"}}, 4);
}

// The calculation links a new database is seeded with, as the registry holds them.
inline void ligaSementes(Cadastro& cadastro, bool decimoAniversario) {
    const schema::CalculationLinks links = schema::calculationLinks(decimoAniversario);
    for (const auto& [evento, base] : links.base) cadastro.base.insert(evento + base);
    for (const auto& [evento, desconto] : links.discount) cadastro.desconto.insert(evento + desconto);
}

}  // namespace folha
