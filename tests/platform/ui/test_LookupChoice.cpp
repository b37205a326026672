// A code chosen in a lookup goes into a new detail row: the list's own refusal
// (a required field, a code already listed) leaves the list as it was and is
// told to the caller; any other failure is not taken for a refusal.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dataset/DataSet.h"
#include "platform/ui/LookupChoice.h"

namespace test_LookupChoice {

using dataset::DataSet;
using dataset::DataSetError;
using dataset::ErrorKind;
using dataset::FieldType;

TEST(AppendDetailCode, PostsTheCodeOrLeavesTheListAsItWas) {
    enum class Falha { Nenhuma, Repetido, Obrigatorio };
    struct Caso {
        const char* nome;
        Falha falha;
        bool postado;
    } casos[] = {
        {"a new code", Falha::Nenhuma, true},
        {"a code already listed", Falha::Repetido, false},
        {"a required field left empty", Falha::Obrigatorio, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DataSet lista;
        lista.addField(QStringLiteral("IDCENTRO"), FieldType::String, 4);
        lista.addField(QStringLiteral("OBS"), FieldType::String, 10).setRequired(c.falha == Falha::Obrigatorio);
        lista.createDataSet();
        lista.beforePost = [&](DataSet&) {
            if (c.falha == Falha::Repetido) throw DataSetError(ErrorKind::InvalidValue, QStringLiteral("já listado"));
        };
        EXPECT_EQ(ui::appendDetailCode(lista, QStringLiteral("IDCENTRO"), QStringLiteral("0007")), c.postado);
        EXPECT_FALSE(lista.isEditing());
        EXPECT_EQ(lista.recordCount(), c.postado ? 1 : 0);
        if (c.postado) {
            EXPECT_EQ(lista.fieldByName(QStringLiteral("IDCENTRO")).asString(), QStringLiteral("0007"));
        }
    }
}

TEST(AppendDetailCode, PassesOnWhatIsNotTheListsRefusal) {
    DataSet lista;
    lista.addField(QStringLiteral("IDCENTRO"), FieldType::String, 4);
    lista.createDataSet();
    lista.beforePost = [](DataSet&) { throw std::runtime_error("connection lost"); };
    EXPECT_THROW(ui::appendDetailCode(lista, QStringLiteral("IDCENTRO"), QStringLiteral("0007")), std::runtime_error);
}

}  // namespace test_LookupChoice
