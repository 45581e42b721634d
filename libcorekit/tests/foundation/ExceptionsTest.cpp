/*
 * Pins the exact texts of the exception classes: message, separator, explanation and number
 * format, including after a copy, a move or a catch through the base class. The texts are
 * converted to UTF-8 first, so they compare directly with the literals written here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "libcorekit/foundation/Exceptions.h"

using namespace nbk::exceptions;

namespace {

std::string U8(UniChaine const &s)
{
    return std::string(s.PreteUTF8());
}

} // namespace

TEST(Exceptions, FullMessagesKeepSeparatorAndExactTexts)
{
    struct Cas {
        // The field has the base type, so each derived object is sliced when the table is filled.
        // The texts must therefore be held by the base. The separator stays when the explanation
        // is empty, as in "Memoire insuffisante : ".
        Exception e;
        char const *attendu;
    } cas[] = {
        {OperationInvalide(), "L'opération est invalide : "},
        {ValeurIndefinieIterateur(),
         "Impossible d'accéder à la valeur dans l'itérateur : L'itérateur doit être à la fin."},
        {PointeurInvalide(), "Violation d'accès à la mémoire. : "},
        {LiberationObjetImpossible(), "Impossible de libérer l'objet dans l'espace mémoire : "},
        {MemoireInsuffisante(), "Memoire insuffisante : "},
        {OuvertureEchouee(UniChaine("/tmp/x", UniChaine::kCodageUTF8)), "Ouverture échouée : /tmp/x"},
        {ErreurDeserialisation(UniChaine("bloc", UniChaine::kCodageUTF8)), "Erreur de désérialisation : bloc"},
        {ExceptionModuleQuorvel(UniChaine("m", UniChaine::kCodageUTF8), UniChaine("e", UniChaine::kCodageUTF8)),
         "m : e"},
    };
    for (auto const &c : cas)
        EXPECT_EQ(U8(c.e.MessageComplet()), c.attendu);
}

TEST(Exceptions, IndexHorsBorneReportsNumbersAsSigned32Bits)
{
    struct Cas {
        // Numbers are shown from their low 32 bits, read as signed: 5000000000 - 4294967296 =
        // 705032704, while 4294967295 and UINT64_MAX both have 32 low bits set and show as -1.
        uint64_t index, min, max;
        char const *explication;
    } cas[] = {
        {7, 0, 2, "index=7 min=0 max=2"},
        {0, 0, UINT64_MAX, "index=0 min=0 max=-1"},
        {5000000000ULL, 0, 4294967295ULL, "index=705032704 min=0 max=-1"},
    };
    for (auto const &c : cas) {
        try {
            LanceIndexHorsBorne(c.index, c.min, c.max);
            FAIL() << "no exception";
        } catch (IndexHorsBorne const &e) {
            EXPECT_EQ(U8(e.Message()), "L'index est hors limite");
            EXPECT_EQ(U8(e.Explication()), c.explication);
        }
    }
}

TEST(Exceptions, CaughtThroughBaseAndCopiesKeepTexts)
{
    try {
        throw TableNonValide(UniChaine("abc", UniChaine::kCodageUTF8));
    } catch (Exception const &e) {
        EXPECT_EQ(U8(e.MessageComplet()), "Table non valide : abc");
    }
    TableNonValide source(UniChaine("x", UniChaine::kCodageUTF8));
    // The copy is taken before the move, so a move that emptied its source could not affect it.
    TableNonValide copie(source);
    TableNonValide deplacee(std::move(source));
    EXPECT_EQ(U8(copie.MessageComplet()), "Table non valide : x");
    EXPECT_EQ(U8(deplacee.MessageComplet()), "Table non valide : x");
    EXPECT_EQ(U8(source.MessageComplet()), "Table non valide : x"); // NOLINT: moved-from keeps its texts
}
