#include "engine/InscricaoEstadual.h"

#include "common/SiglasUF.h"

#include <gtest/gtest.h>

using namespace zot;

namespace {
struct Caso {
    const char* uf;
    const char* inscricao;
    bool valida;
};
}  // namespace

// Valid examples are the states' published examples where there is one
// (marked "exemplo"); the others were built with the state's rule.
TEST(InscricaoEstadual, RegraDeCadaEstado) {
    const Caso casos[] = {
        {"AC", "0100482300112", true},  // exemplo 01.004.823/001-12
        {"AC", "0100482300113", false},
        {"AC", "0100482300102", false},  // first check digit wrong
        {"AC", "010048230011", false},
        {"AL", "240000048", true},  // exemplo 24000004-8
        {"AL", "240000049", false},
        {"AL", "250000048", false},  // must begin with 24
        {"AP", "030123459", true},  // exemplo 03.012.345-9
        {"AP", "030123458", false},
        {"AP", "030170071", true},  // 3017007: p = 9, d = 1, remainder 0 gives 1
        {"AP", "030170070", false},
        {"AP", "030000080", true},  // 3000008: p = 5, remainder 1 gives 0
        {"AM", "999999990", true},  // exemplo 99.999.999-0
        {"AM", "999999991", false},
        {"AM", "000000019", true},  // sum 2, below 11: 11 - 2
        {"AM", "00000001", false},
        {"BA", "12345663", true},   // exemplo 123456-63, modulus 10
        {"BA", "12345664", false},
        {"BA", "61234557", true},   // exemplo 612345-57, modulus 11
        {"BA", "61234558", false},
        {"BA", "81234534", true},   // 8 at the start: modulus 10
        {"BA", "123456748", true},  // exemplo 1234567-48, nine digits, modulus 10
        {"BA", "123456749", false},
        {"BA", "123456738", false},  // first check digit wrong
        {"BA", "162345651", true},  // exemplo 1623456-51, nine digits, second digit 6: modulus 11
        {"BA", "162345652", false},
        {"BA", "1234567", false},
        {"BA", "1234567480", false},
        {"CE", "060000015", true},  // exemplo 06000001-5
        {"CE", "060000016", false},
        {"CE", "60000015", true},  // eight digits: a zero is added at the left
        {"CE", "0600000150", false},
        {"DF", "0730000100109", true},  // exemplo 07.300001.001-09
        {"DF", "0730000100108", false},
        {"ES", "999999990", true},  // exemplo 99999999-0
        {"ES", "999999991", false},
        {"GO", "109876547", true},  // exemplo 10.987.654-7
        {"GO", "109876548", false},
        {"GO", "110944020", true},  // special case, either last digit
        {"GO", "110944021", true},
        {"GO", "110944022", false},
        {"GO", "150000014", true},
        {"GO", "201234564", true},  // current numbering, 20 to 29
        {"GO", "298765438", true},
        {"GO", "201234565", false},
        {"GO", "120000001", false},  // 12 is no series of the state
        {"GO", "301234563", false},
        {"GO", "101031130", true},  // remainder 0
        {"GO", "101031051", true},  // remainder 1 inside 10103105..10119997: 1
        {"GO", "101031050", false},
        {"GO", "101200030", true},  // remainder 1 outside the range: 0
        {"GO", "101200031", false},
        {"MA", "120000385", true},  // exemplo 12.000038-5
        {"MA", "120000386", false},
        {"MT", "00130000019", true},  // exemplo 0013000001-9
        {"MT", "0130000019", true},   // ten digits, padded
        {"MT", "130000019", true},    // nine digits, padded
        {"MT", "00130000018", false},
        {"MT", "13000019", false},
        {"MS", "283115947", true},
        {"MS", "283115948", false},
        {"MS", "900000007", false},  // must begin with 28
        {"MG", "0623079040081", true},  // exemplo 062.307.904/0081
        {"MG", "0623079040082", false},
        {"MG", "0623079040071", false},  // first check digit wrong
        {"MG", "PR123", true},  // rural producer, no check
        {"MG", "pr-qualquer", true},
        {"MG", "062307904008", false},
        {"PA", "159999995", true},  // exemplo 15-999999-5
        {"PA", "159999996", false},
        {"PA", "750000015", true},  // current numbering, 75 to 79
        {"PA", "791234568", true},
        {"PA", "791234569", false},
        {"PA", "740000016", false},  // 74 is no series of the state
        {"PA", "800000005", false},
        {"PB", "060000015", true},  // exemplo 06000001-5
        {"PB", "060000016", false},
        {"PR", "1234567850", true},  // exemplo 123.45678-50
        {"PR", "1234567851", false},
        {"PR", "1234567840", false},
        {"PE", "032141840", true},  // exemplo 0321418-40
        {"PE", "032141841", false},
        {"PE", "032141830", false},
        {"PI", "012345679", true},  // exemplo 01234567-9
        {"PI", "012345678", false},
        {"RJ", "99999993", true},  // exemplo 99.999.99-3
        {"RJ", "99999994", false},
        {"RJ", "999999930", false},
        {"RN", "200400401", true},   // exemplo 20.040.040-1
        {"RN", "200400402", false},
        {"RN", "2000400400", true},  // exemplo 20.0.040.040-0, ten digits
        {"RN", "2036156410", true},
        {"RN", "2037561768", true},
        {"RN", "2000400403", false},
        {"RN", "2100400400", false},  // ten digits begin with 20
        {"RN", "20004004000", false},
        {"RO", "101625213", true},  // exemplo 101.62521-3, older form
        {"RO", "101625214", false},
        {"RO", "00000000625213", true},  // exemplo 0000000062521-3
        {"RO", "625213", true},          // padded to 14
        {"RO", "00000000625214", false},
        {"RO", "000000006252130", false},
        {"RS", "2243658792", true},  // exemplo 224/3658792
        {"RS", "2243658793", false},
        {"RS", "4680001479", true},  // municipality above 467
        {"RS", "4970000017", true},
        {"RS", "8002497099", true},  // series 800
        {"RS", "9001234564", true},  // series 900
        {"RS", "9001234565", false},
        {"RS", "5000000001", false},  // no municipality nor series
        {"RS", "0000000000", false},
        {"RS", "224365879", false},
        {"RR", "240066281", true},  // exemplo 24006628-1
        {"RR", "240066282", false},
        {"RR", "250066281", false},
        {"SC", "251040852", true},  // exemplo 251.040.852
        {"SC", "251040853", false},
        {"SP", "110042490114", true},  // exemplo 110.042.490.114
        {"SP", "110042490115", false},
        {"SP", "110042491114", false},  // first check digit wrong
        {"SP", "1100424901149", true},  // more digits: the first twelve are checked
        {"SP", "11004249011", false},
        {"SP", "P011004243002", true},  // exemplo P-01100424.3/002
        {"SP", "p011004243002", true},
        {"SP", "P011004244002", false},
        {"SP", "P01100424", false},
        {"SP", "P01100424300X", false},
        {"SE", "271234563", true},  // exemplo 27123456-3
        {"SE", "271234564", false},
        {"TO", "29010227836", true},  // exemplo 29 01 022783 6
        {"TO", "29010227837", false},
        {"TO", "29990227836", true},  // kind 99
        {"TO", "29050227836", false},  // kind 05 does not exist
        {"TO", "290227836", true},     // nine digits beginning with 29
        {"TO", "290227837", false},
        {"TO", "300227836", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaInscricaoEstadual(c.inscricao, c.uf), c.valida) << c.uf << " " << c.inscricao;
}

TEST(InscricaoEstadual, RegrasComunsATodosOsEstados) {
    for (std::string_view uf : kSiglasUF) {
        EXPECT_TRUE(ValidaInscricaoEstadual("", uf)) << uf;
        EXPECT_TRUE(ValidaInscricaoEstadual("   ", uf)) << uf;
        EXPECT_TRUE(ValidaInscricaoEstadual("ISENTO", uf)) << uf;
        EXPECT_TRUE(ValidaInscricaoEstadual(" isenta ", uf)) << uf;
        EXPECT_FALSE(ValidaInscricaoEstadual(".", uf)) << uf;
        EXPECT_FALSE(ValidaInscricaoEstadual(" . ", uf)) << uf;
        EXPECT_FALSE(ValidaInscricaoEstadual("abc", uf)) << uf;
        EXPECT_FALSE(ValidaInscricaoEstadual(std::string_view("12\0" "4567890123", 13), uf)) << uf;
        EXPECT_FALSE(MontaMascaraIE(uf).empty()) << uf;
    }
    // Letter case of the state and blanks around the registration do not matter.
    EXPECT_TRUE(ValidaInscricaoEstadual(" 110042490114\t", "sp"));
    // An unknown state accepts only the empty and exempt registrations.
    EXPECT_TRUE(ValidaInscricaoEstadual("", "EX"));
    EXPECT_TRUE(ValidaInscricaoEstadual("ISENTO", "EX"));
    EXPECT_FALSE(ValidaInscricaoEstadual("110042490114", "EX"));
    EXPECT_FALSE(ValidaInscricaoEstadual("110042490114", ""));
}

TEST(InscricaoEstadual, Mascaras) {
    EXPECT_EQ(MontaMascaraIE("AC"), "00.000.000/000-00;0;_");
    EXPECT_EQ(MontaMascaraIE("sp"), "000.000.000.000;0;_");
    EXPECT_EQ(MontaMascaraIE("TO"), "00000000099;0;_");
    // Older and current lengths: the last digit is optional.
    EXPECT_EQ(MontaMascaraIE("BA"), "000000009;0;_");
    EXPECT_EQ(MontaMascaraIE("RN"), "0000000009;0;_");
    EXPECT_EQ(MontaMascaraIE("EX"), "");
    EXPECT_EQ(MontaMascaraIE(""), "");
}

TEST(InscricaoEstadual, CampoRecusaComOTextoDoPrograma) {
    EXPECT_TRUE(ValidaCampoInscricaoEstadual("240000048", "AL").ok());
    const auto r = ValidaCampoInscricaoEstadual("240000049", "AL");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.mensagem(), "Inscrição Estadual inválida!");
}
