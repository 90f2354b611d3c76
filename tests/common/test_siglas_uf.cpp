/*
 * Checks the table of the 27 state abbreviations and the test of whether a text is one of them.
 * Only an exact match of two upper-case letters with no spaces counts.
 */
#include "common/SiglasUF.h"

#include <gtest/gtest.h>

#include <string>

using namespace zot;

TEST(SiglasUF, AsVinteESeteNaOrdemDaJanela) {
    std::string todas;
    for (std::string_view sigla : kSiglasUF) todas += std::string(sigla) + ";";
    // The order is not alphabetical: AP comes before AM, and SP comes before SE.
    EXPECT_EQ(todas, "AC;AL;AP;AM;BA;CE;DF;ES;GO;MA;MG;MT;MS;PA;PB;PR;PE;PI;RJ;RN;RO;RR;RS;SC;SP;SE;TO;");
}

TEST(SiglasUF, EhSigla) {
    struct Caso { const char* texto; bool sigla; };
    const Caso casos[] = {
        {"AC", true}, {"DF", true}, {"SP", true}, {"TO", true},
        {"sp", false},   // callers upper-case first
        {" SP", false},  // and trim
        {"EX", false},   // abroad is no state
        {"XX", false}, {"S", false}, {"SPX", false}, {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(EhSiglaUF(c.texto), c.sigla) << c.texto;
}
