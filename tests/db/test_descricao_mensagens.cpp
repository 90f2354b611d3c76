// Reading a message description call by call: a call that fails stops the
// reading with its own error, whatever calls would have followed it.
#include "db/EstadoComando.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zot;

namespace {

// A description of two INTEGER fields whose method `falha` fails.
class DescricaoQueFalha
    : public Firebird::IMessageMetadataImpl<DescricaoQueFalha, Firebird::CheckStatusWrapper> {
public:
    // `falha` names the single method that reports an error. A name that matches no method, as in
    // the run without failures, makes every call succeed.
    explicit DescricaoQueFalha(std::string falha) : falha_(std::move(falha)) {}

    // The object lives on the test's stack, so reference counting does nothing and nothing is ever
    // freed.
    void addRef() override {}
    int release() override { return 1; }

    unsigned getCount(Firebird::CheckStatusWrapper* s) override { return Responde(s, "getCount", 2u); }
    const char* getField(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getField", "F"); }
    const char* getRelation(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getRelation", "T"); }
    const char* getOwner(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getOwner", "O"); }
    const char* getAlias(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getAlias", ""); }
    unsigned getType(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getType", unsigned{SQL_LONG}); }
    FB_BOOLEAN isNullable(Firebird::CheckStatusWrapper* s, unsigned) override {
        return Responde(s, "isNullable", FB_BOOLEAN{FB_TRUE});
    }
    int getSubType(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getSubType", 0); }
    unsigned getLength(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getLength", 4u); }
    int getScale(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getScale", 0); }
    unsigned getCharSet(Firebird::CheckStatusWrapper* s, unsigned) override { return Responde(s, "getCharSet", 0u); }
    // Field i keeps its 4-byte value at 8*i and its null flag at 8*i+4. For field 1 that gives 8
    // and 12, and two fields fill the 16 bytes getMessageLength reports.
    unsigned getOffset(Firebird::CheckStatusWrapper* s, unsigned i) override { return Responde(s, "getOffset", 8 * i); }
    unsigned getNullOffset(Firebird::CheckStatusWrapper* s, unsigned i) override {
        return Responde(s, "getNullOffset", 8 * i + 4);
    }
    Firebird::IMetadataBuilder* getBuilder(Firebird::CheckStatusWrapper* s) override {
        // The template argument is explicit because a bare nullptr would make T std::nullptr_t,
        // not the interface pointer the override must return.
        return Responde<Firebird::IMetadataBuilder*>(s, "getBuilder", nullptr);
    }
    unsigned getMessageLength(Firebird::CheckStatusWrapper* s) override { return Responde(s, "getMessageLength", 16u); }

    // Holds each method name in the order it was called, so the test can see which call was the
    // last one made.
    std::vector<std::string> chamadas;

private:
    template <class T>
    T Responde(Firebird::CheckStatusWrapper* status, const char* metodo, T valor) {
        chamadas.emplace_back(metodo);
        if (falha_ != metodo) return valor;
        // The message is stored in a member rather than a local, so the pointer placed in the
        // status vector stays valid for as long as this object lives.
        texto_ = "falha simulada em " + falha_;
        // A generic engine error whose only argument is the text built above; isc_arg_end closes
        // the vector.
        const ISC_STATUS vetor[] = {isc_arg_gds, isc_random, isc_arg_string,
                                    reinterpret_cast<ISC_STATUS>(texto_.c_str()), isc_arg_end};
        status->setErrors(vetor);
        return valor;
    }

    std::string falha_;
    std::string texto_;
};

}  // namespace

TEST(DescricaoMensagens, ChamadaQueFalhaInterrompeALeituraComSeuErro) {
    auto cliente = Cliente();
    ASSERT_TRUE(cliente.ok()) << cliente.erro().texto;
    // The failures cover the count, per-field calls early and late in the reading (type, scale,
    // null offset) and the name calls (alias, field).
    for (const char* falha : {"getCount", "getType", "getScale", "getNullOffset", "getAlias", "getField"}) {
        SCOPED_TRACE(falha);
        DescricaoQueFalha descricao(falha);
        StatusFirebird status(*cliente.valor());
        std::vector<mensagem_firebird::Campo> campos;
        std::vector<std::string> nomes;
        EXPECT_FALSE(mensagem_firebird::DescreveCampos(&descricao, status, campos, &nomes));
        ASSERT_TRUE(status.Falhou());
        EXPECT_EQ(status.Erro().texto, std::string("falha simulada em ") + falha);
        // The recorded calls must end at the failing method, so the reader stopped at once.
        EXPECT_EQ(descricao.chamadas.back(), falha) << "nothing is asked after the call that failed";
    }

    // Without failures, every field is read.
    DescricaoQueFalha descricao("");
    StatusFirebird status(*cliente.valor());
    std::vector<mensagem_firebird::Campo> campos;
    std::vector<std::string> nomes;
    ASSERT_TRUE(mensagem_firebird::DescreveCampos(&descricao, status, campos, &nomes));
    ASSERT_EQ(campos.size(), 2u);
    EXPECT_EQ(campos[1].tipo, unsigned{SQL_LONG});
    // The null offset of field 1 is 8*1+4 = 12, read through getNullOffset.
    EXPECT_EQ(campos[1].deslocamentoNulo, 12u);
    // Both names are "F", the value getField returns; getAlias gives an empty text here.
    EXPECT_EQ(nomes, (std::vector<std::string>{"F", "F"}));

    std::vector<std::uint64_t> mensagem;
    DescricaoQueFalha semTamanho("getMessageLength");
    // The same `status` object is reused after the run without failures, and then again after this
    // failure.
    EXPECT_FALSE(mensagem_firebird::DimensionaMensagem(&semTamanho, status, mensagem));
    EXPECT_EQ(status.Erro().texto, "falha simulada em getMessageLength");
    ASSERT_TRUE(mensagem_firebird::DimensionaMensagem(&descricao, status, mensagem));
    // The 16-byte message length becomes two 64-bit elements.
    EXPECT_EQ(mensagem.size(), 2u);
}
