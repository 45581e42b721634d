// What every scanner of list markers, initials, interpellations, hashtags,
// symbols, emoticons, dimensions, sums and positions shares: the result is
// AjouteForme's, one call per form; where no form starts, or past the text, no
// call and nothing touched.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

// The bits ScanneursPossiblesA gives a unit: where a scanner's bit is clear,
// the scanner finds nothing at a position holding that unit, whatever follows
// (the detector's loop leaves it out there). Each sample text makes a form at 0;
// every unit is tried in its first unit's place, before the rest of the sample
// and before the whole sample.
TEST(ScanneursProprietesCommunes, ScannersLeftOutForAUnitFindNothingThere)
{
    using D = DetecteurFormesSpeciales;
    struct Langage {
        char const *nom;
        uint32_t bit;
        Scanneur scan;
        std::u16string echantillon;
    };
    Langage const langages[] = {
        {"courriel", D::kPeutCourriel, &DetecteurEssai::ScanCourriel, u"ab.c@site.fr x"},
        {"url", D::kPeutURL, &DetecteurEssai::ScanURL, u"www.site.fr x"},
        {"url_schema", D::kPeutURL, &DetecteurEssai::ScanURL, u"http://a.b/c x"},
        {"chemin", D::kPeutCheminWindows, &DetecteurEssai::ScanCheminWindows, u"C:\\dos\\f.txt x"},
        {"code_postal", D::kPeutCodePostal, &DetecteurEssai::ScanCodePostal, u"H3Z 2Y7 x"},
        {"enumerateur", D::kPeutEnumerateur, &DetecteurEssai::ScanEnumerateurTermineAvecBlancs, u"1. x"},
        {"interpellation", D::kPeutInterpellation, &DetecteurEssai::ScanInterpellation, u"@ab x"},
        {"hashtag", D::kPeutHashtag, &DetecteurEssai::ScanHashtag, u"#ab x"},
        {"emoticone", D::kPeutEmoticone, &DetecteurEssai::ScanEmoticones, u":-) x"},
        {"initiales_np", D::kPeutInitialesPossiblesPourNP, &DetecteurEssai::ScanInitialesPossiblesPourNP, u"J.P. x"},
        {"dimension", D::kPeutDimensionImp, &DetecteurEssai::ScanDimensionImp, u"5'10\" x"},
        {"montant", D::kPeutMontantArgent, &DetecteurEssai::ScanMontantArgent, u"1.- x"},
        {"position", D::kPeutPositionGeo, &DetecteurEssai::ScanPositionGeo, u"5\u00B030' x"},
        {"soulignes", D::kPeutSuiteDeSoulignes, &DetecteurEssai::ScanSuiteDeSoulignes, u"__ x"},
    };
    // Every sample is found where it starts, so its first unit has its bit.
    for (Langage const &l : langages) {
        SCOPED_TRACE(l.nom);
        DetecteurEssai d(l.echantillon, true);
        DetecteurFormesSpeciales::TableScanneur table;
        std::size_t index = 0;
        d.reponse = true;
        EXPECT_TRUE((d.*l.scan)(d.A(0), 0, index, table, false));
        EXPECT_NE(D::ScanneursPossiblesA(l.echantillon[0]) & l.bit, 0u);
    }
    // Every unit of the table and of the basic plane beyond it (one in seven,
    // and the surrogates), with each sample's continuation.
    std::vector<char16_t> unites;
    for (uint32_t u = 1; u < 0x3000; ++u)
        unites.push_back(static_cast<char16_t>(u));
    for (uint32_t u = 0x3000; u <= 0xFFFF; u += 7)
        unites.push_back(static_cast<char16_t>(u));
    unites.insert(unites.end(), {char16_t(0xD83D), char16_t(0xDE00), char16_t(0xFFFF)});
    std::size_t refusees = 0;
    for (char16_t c : unites) {
        uint32_t const m = D::ScanneursPossiblesA(c);
        for (Langage const &l : langages) {
            if ((m & l.bit) != 0)
                continue;
            for (std::u16string const &texte : {c + l.echantillon.substr(1), c + l.echantillon}) {
                DetecteurEssai d(texte, true);
                d.reponse = true;
                DetecteurFormesSpeciales::TableScanneur table;
                std::size_t index = 0;
                ++refusees;
                if ((d.*l.scan)(d.A(0), 0, index, table, false) || !d.appels.empty())
                    ADD_FAILURE() << l.nom << " finds a form at U+" << std::hex << static_cast<uint32_t>(c);
            }
        }
    }
    // Most units start no form of most scanners.
    EXPECT_GT(refusees, unites.size() * 10);
}

} // namespace
