// Every routine that reads a range is run on every prefix of awkward texts, each
// prefix in a buffer of exactly its size: a read past the range reaches past the
// allocation, which the address sanitizer reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/tests/text/TroisFormes.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ComparaisonChaines.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/ScanneursIdentifiants.h"
#include "libparlance/text/ScanneursNombres.h"

using namespace trois_formes;

namespace {

// Cutting these at each length yields endings that invite a scanner to look one unit ahead:
// "12.34..." gives "12.", "14-18" gives "14-". The surrogate pair cut in half, and the text ending
// in a lone high surrogate, do the same for code that reads pairs.
std::vector<std::u16string> const kTextes = {
    u"12 345,67",       u"1.234.567,5 km", u"3/4",           u"14-18",          u"mcmxc",
    u"12.34...",        u"heures",         u"min.",          u"800-FLOWE",      u"CAL-1-ABCD",
    u"Jean-Paul",       u"Coca-Cola\u00AE.", u"J.-P. L'",    u"o'Neil",         u"al-Qaida",
    u"//serveur/a..",   u"c:\\dossier\\f1", u"rapport2024.docx", u"a1--b",      u"v2....",
    u"puisqu'il",       u"l'homme",        u"\xD83D\xDE00",  u"A\xD83D",        u"123 456 78",
    u"mi-1234",         u"Re:",            u"U.S.A.",        u"12 3",           u"...",
};

// Checks that reported lengths stay within the prefix, not that they are the right ones;
// recognition itself isn't tested here.
TEST(Bornes, ScannersStayInsideTheirRange)
{
    for (std::u16string const &texte : kTextes) {
        // Both ends count: n = 0 gives an empty range and n = size the whole text.
        for (std::size_t n = 0; n <= texte.size(); ++n) {
            std::u16string const prefixe = texte.substr(0, n);
            // Units are narrowed to char, so accented or surrogate units look garbled in the
            // trace; it is just a label.
            SCOPED_TRACE(std::string(prefixe.begin(), prefixe.end()));
            // typay is a separate buffer of the same size for the scanners that take an extra
            // pointer, so writing more than n units through it leaves the allocation.
            Tampon t(prefixe), typay(prefixe);
            char16_t *d = t.debut(), *f = t.fin();
            char16_t separateur = u'?', decimal = 0, groupe = 0;
            int64_t a = 0, b = 0, valeur = 0;
            bool abreviation = false;
            // Signed, so that a negative result compares as smaller than the limit.
            int64_t const limite = static_cast<int64_t>(n);
            EXPECT_LE(BouffeGrandEntier(d, f, &separateur, &decimal, true), limite);
            EXPECT_LE(BouffeGrandeDecimale(d, f, groupe, true), limite);
            EXPECT_LE(ChaineAFraction(d, f), limite);
            EXPECT_LE(ChaineAIntervalleNombres(d, f, &a, &b), limite);
            EXPECT_LE(ChaineANoTelAvecLettres(d, f, false), limite);
            EXPECT_LE(ChaineANombreRomain(d, f, typay.debut(), valeur), limite);
            EXPECT_LE(ChaineANumero(d, f), limite);
            EXPECT_LE(ChaineAPoints(d, f), limite);
            EXPECT_LE(ChaineACaracteresConsecutifs(d, f), limite);
            for (char16_t initiale : {u'h', u'm', u's'})
                EXPECT_LE(DonneMarqueTemps(d, f, initiale, &abreviation), limite);
            EXPECT_LE(DonneNbChiffres(d, f), limite);
            EXPECT_LE(BouffeNPPresumay(d, f), limite);
            EXPECT_LE(ChaineAIdentificateur(d, f, typay.debut()), limite);
            // Here the result is ignored: the call is made for what it reads.
            ChainePeutEtreUnNP(d, t.n());
            ChaineAEntier(d, t.n());
            EstChaineFormantMotEliday(d, t.n());
            // Starts at 0, so the check below also holds if the call leaves it untouched.
            int lg = 0;
            ChaineCommenceParMotPouvantEtreEliday(d, n, &lg);
            EXPECT_LE(lg, t.n());
            chaineling::PremierMotCommencantParUneLettre(d, f);
            chaineling::PremiereLettre(d, f);
            ChaineAIntervalleAnnee(nbk::ChaineN(prefixe));
            ChaineCommencePar(d, n, nbk::ChaineN(u"12"));
        }
    }
}

TEST(Bornes, PointerCaseRoutinesStayInsideTheirBuffers)
{
    for (std::u16string const &texte : kTextes) {
        for (std::size_t n = 0; n <= texte.size(); ++n) {
            std::u16string const prefixe = texte.substr(0, n);
            Tampon t(prefixe), sortie(prefixe), cible(u"jean paul de la fontaine");
            // An empty prefix is passed as a null source with length 0, which the routine has to
            // accept.
            MinusculiseChaine(n ? t.debut() : nullptr, sortie.debut(), t.n());
            DeMinusculiseChaineSelonChaine(t.debut(), t.n(), cible.debut(), cible.n());
            Tampon autre(prefixe);
            // The roles are swapped: above, the prefix comes first and the 24-unit text second;
            // here the longer text comes first, so a loop driven by the wrong length would run
            // past autre.
            DeMinusculiseChaineSelonChaine(cible.debut(), cible.n(), autre.debut(), autre.n());
            EXPECT_EQ(autre.taille, n);
        }
    }
}

} // namespace
