// What every scanner of list markers, initials, interpellations, hashtags,
// symbols, emoticons, dimensions, sums and positions shares: the result is
// AjouteForme's, one call per form; where no form starts, or past the text, no
// call and nothing touched.

#include <gtest/gtest.h>

#include <string>

#include "libparlance/tests/forms/CasScanneurs.h"

namespace {

using namespace casformes;

struct Echantillon {
    char const *nom;
    Scanneur scan;
    std::u16string texte; // a form at debut 0; none at position 1
};

TEST(ScanneursProprietesCommunes, ResultIsAjouteFormeAndNothingElse)
{
    Echantillon const echantillons[] = {
        {"enumerateur", &DetecteurEssai::ScanEnumerateurTermineAvecBlancs, u"1. x"},
        {"initiales", &DetecteurEssai::ScanInitiales, u"AB/CD"},
        {"initiales_np", &DetecteurEssai::ScanInitialesPossiblesPourNP, u"J.P. x"},
        {"interpellation", &DetecteurEssai::ScanInterpellation, u"@ab x"},
        {"hashtag", &DetecteurEssai::ScanHashtag, u"#ab x"},
        {"soulignes", &DetecteurEssai::ScanSuiteDeSoulignes, u"__ x"},
        {"symbole", &DetecteurEssai::ScanSymbole, u"==== x"},
        {"emoticone", &DetecteurEssai::ScanEmoticones, u":-) x"},
        {"dimension", &DetecteurEssai::ScanDimensionImp, u"5'10\" x"},
        {"montant", &DetecteurEssai::ScanMontantArgent, u"1.- x"},
        {"position", &DetecteurEssai::ScanPositionGeo, u"5\u00B030' x"},
    };
    for (Echantillon const &e : echantillons) {
        SCOPED_TRACE(e.nom);
        for (bool reponse : {true, false}) {
            DetecteurEssai d(e.texte, true);
            d.reponse = reponse;
            DetecteurFormesSpeciales::TableScanneur table;
            std::size_t index = 0;
            EXPECT_EQ((d.*e.scan)(d.A(0), 0, index, table, true), reponse);
            EXPECT_EQ(d.appels.size(), 1u);
            EXPECT_EQ(table.Taille(), 0u);
            if (!reponse) {
                EXPECT_EQ(index, 0u);
            }
        }
        DetecteurEssai d(e.texte, true);
        DetecteurFormesSpeciales::TableScanneur table;
        std::size_t const l = e.texte.size();
        for (std::size_t debut : {std::size_t(1), l, l + 1}) {
            std::size_t index = 3;
            char16_t const *p = debut <= l ? d.A(debut) : d.A(l) + 1;
            EXPECT_FALSE((d.*e.scan)(p, debut, index, table, true)) << debut;
            EXPECT_EQ(index, 3u);
        }
        EXPECT_TRUE(d.appels.empty());
        EXPECT_EQ(table.Taille(), 0u);
    }
}

} // namespace
