// The period dialog without the window: the years from the type's first and
// last periods, the months by periodicity, re-opening on a period, and the
// period chosen.
#include "workflow/UnitDlgPeriodo.h"

#include <gtest/gtest.h>

using namespace zot;

// The cases read a six-digit value as year and month and a four-digit one as a year, with 2026 as
// the current year. For example, 201307 to 201406 gives 2013 and 2014. A zero last period runs to
// 2026, so 201301 gives 14 years, and a zero first period starts at 2001.
TEST(DlgPeriodo, Anos) {
    struct Caso {
        std::int32_t inicial, final_;
        int primeiro, ultimo;
        std::size_t quantos;
    };
    const Caso casos[] = {
        {201301, 0, 2013, 2026, 14},  // to the current year
        {0, 0, 2001, 2026, 26},
        {2010, 2012, 2010, 2012, 3},
        {201307, 201406, 2013, 2014, 2},
        {2015, 2012, 0, 0, 0},  // the last before the first: none
    };
    for (const auto& c : casos) {
        TFormDlgPeriodo d(c.inicial, c.final_, 2026);
        // ASSERT ends the test on a wrong count, which keeps front() and back() off an empty list.
        ASSERT_EQ(d.Anos().size(), c.quantos) << c.inicial << " " << c.final_;
        if (c.quantos == 0) continue;
        EXPECT_EQ(d.Anos().front(), c.primeiro) << c.inicial;
        EXPECT_EQ(d.Anos().back(), c.ultimo) << c.inicial;
    }
}

// The steps apply in a fixed order (periodicity, earlier period, year, month), so a later pick
// overrides a reopened period.
TEST(DlgPeriodo, PeriodicidadeReaberturaEEscolha) {
    struct Caso {
        const char* descricao;
        char periodicidade;
        std::int32_t anterior;              // 0: none
        std::optional<int> ano, mes;        // chosen after, when given
        std::size_t meses;
        bool mesHabilitado;
        const char* mesMostrado;            // "" none
        std::int32_t periodo;               // 0: refused or not enabled
    };
    const Caso casos[] = {
        {"mensal sem Todos", 'M', 0, 2014, 2, 12, true, "Março", 201403},
        {"anual só Todos", 'A', 0, 2014, std::nullopt, 13, false, "Todos", 2014},
        {"anual não muda de mês", 'A', 0, 2014, 0, 13, false, "Todos", 2014},
        {"aberto, ano inteiro", 'X', 0, 2014, 12, 13, true, "Todos", 2014},
        {"reaberto num ano", 'X', 2014, std::nullopt, std::nullopt, 13, true, "Todos", 2014},
        {"reaberto num mês", 'X', 201403, std::nullopt, std::nullopt, 13, true, "Março", 201403},
        {"mensal reaberto num ano: sem mês", 'M', 2014, std::nullopt, std::nullopt, 12, true, "", 0},
        {"sem ano", 'X', 0, std::nullopt, 3, 13, true, "Abril", 0},
        {"ano fora da lista", 'X', 0, 1999, 3, 13, true, "Abril", 0},
        {"antes do primeiro mês do primeiro ano", 'M', 0, 2013, 5, 12, true, "Junho", 0},
        {"o primeiro mês do primeiro ano", 'M', 0, 2013, 6, 12, true, "Julho", 201307},
        {"o primeiro ano inteiro", 'X', 0, 2013, 12, 13, true, "Todos", 2013},
    };
    for (const auto& c : casos) {
        TFormDlgPeriodo d(201307, 0, 2026);
        d.ConfiguraPeriodicidade(c.periodicidade);
        if (c.anterior) d.SelecionaPeriodo(c.anterior);
        if (c.ano) d.SelecionaAno(c.ano);
        if (c.mes) d.SelecionaMes(c.mes);
        EXPECT_EQ(d.Meses().size(), c.meses) << c.descricao;
        EXPECT_EQ(d.MesHabilitado(), c.mesHabilitado) << c.descricao;
        // An empty IndiceMes means no month is selected, and it is compared as the empty text.
        EXPECT_EQ(d.IndiceMes() ? d.Meses()[static_cast<std::size_t>(*d.IndiceMes())] : "", c.mesMostrado)
            << c.descricao;
        const Resultado r = d.Confirma();
        EXPECT_EQ(r.ok(), c.periodo != 0) << c.descricao << ": " << r.mensagem();
        if (c.periodo) {
            EXPECT_EQ(d.Periodo(), c.periodo) << c.descricao;
        }
    }
}

// OK stays enabled for January 2013 and only Confirma refuses it. The month index survives the
// year change, so 2014 gives 201401.
TEST(DlgPeriodo, MesAntesDoPrimeiroTemMensagem) {
    TFormDlgPeriodo d(201307, 0, 2026);
    d.SelecionaAno(2013);
    d.SelecionaMes(0);
    EXPECT_TRUE(d.OkHabilitado());
    EXPECT_EQ(d.Confirma().mensagem(),
              "O período mais antigo aceito por este tipo de validação é Julho de 2013: escolha um mês a partir dele.");
    d.SelecionaAno(2014);
    EXPECT_TRUE(d.Confirma().ok());
    EXPECT_EQ(d.Periodo(), 201401);
}
