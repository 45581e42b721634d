// End to end: a French sentence holding a URL and an e-mail address goes through
// the lexical analysis with the fixture French module's dictionary, whose
// structure detects special forms with the standard detector; both come out as
// special forms at their place in the sentence, not as words to look up.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/text/AnalyseLexicale.h"

namespace {

using nbk::ChaineN;

// Reaches the special-forms step of the analysis alone.
class AnalyseFormesSpeciales : public lex::AnalyseLexicale {
public:
    AnalyseFormesSpeciales(ContextePerso const &perso, fixture::RechercheDicoFixture &dico,
                           lex::ResultatsAnalyse &rien)
        : lex::AnalyseLexicale(perso, &dico, &dico, ChaineN(), lex::TableOptions(), eLangue::Francais, rien)
    {
    }
    using lex::AnalyseLexicale::AjouteFormesSpeciales;
};

struct Attendue {
    std::u16string texte;
    unsigned short debut;
    int categ;
    bool operator==(Attendue const &) const = default;
};

std::vector<Attendue> Formes(lex::ResultatsAnalyse const &resultats)
{
    std::vector<Attendue> r;
    for (std::size_t i = 0; i < resultats.Taille(); ++i) {
        auto const &f = dynamic_cast<fixture::FormeDicoFixture const &>(*resultats[i]);
        r.push_back({std::u16string(f.DonneChaine().Prete()), f.DonneDebut(), f.CategFormeSpeciale()});
        EXPECT_EQ(f.DonneFin(), f.DonneDebut() + f.DonneChaine().Longueur());
    }
    return r;
}

class FormesSpecialesBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::ModuleFixtureFR().PrendsContextePerso(perso);
        dico = dynamic_cast<fixture::RechercheDicoFixture *>(
            perso.gestionnaire.ProxyRechercheDicoIdent(rdico::kIdentDicoQuorvelFR));
        ASSERT_NE(dico, nullptr);
    }

    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
    fixture::RechercheDicoFixture *dico = nullptr;
    // "Écrivez à " is 10 units, "marie.dupont@exemple.fr" 23, " ou voyez " 10.
    ChaineN const phrase{u"Écrivez à marie.dupont@exemple.fr ou voyez https://www.exemple.fr/tarifs avant lundi."};
    std::vector<Attendue> const attendues{{u"marie.dupont@exemple.fr", 10, kCategFSCourriel},
                                          {u"https://www.exemple.fr/tarifs", 43, kCategFSURL}};
};

TEST_F(FormesSpecialesBoutEnBout, ThroughTheSpecialFormsStep)
{
    lex::ResultatsAnalyse rien;
    AnalyseFormesSpeciales analyse(perso, *dico, rien);
    EXPECT_TRUE(rien.EstVide());
    lex::ResultatsAnalyse resultats;
    analyse.AjouteFormesSpeciales(phrase, lex::TableOptions(), resultats);
    EXPECT_EQ(Formes(resultats), attendues);

    // Left out on request.
    lex::TableOptions sans;
    sans[rdico::NePasInclureFormesSpeciales] = 1;
    lex::ResultatsAnalyse aucun;
    analyse.AjouteFormesSpeciales(phrase, sans, aucun);
    EXPECT_TRUE(aucun.EstVide());
}

TEST_F(FormesSpecialesBoutEnBout, ThroughTheWholeAnalysis)
{
    // The fixture has no sequence tree: the words of the sentence give no
    // entry, and the special forms are all the analysis finds.
    lex::ResultatsAnalyse resultats;
    lex::AnalyseLexicale const analyse(perso, dico, dico, phrase, lex::TableOptions(), eLangue::Francais, resultats);
    EXPECT_EQ(Formes(resultats), attendues);
    // A sentence without address gives none.
    lex::ResultatsAnalyse aucune;
    lex::AnalyseLexicale const autre(perso, dico, dico, ChaineN(u"Le chien est dans la niche."), lex::TableOptions(),
                                     eLangue::Francais, aucune);
    EXPECT_TRUE(aucune.EstVide());
}

// A list marker at the head of the sentence, a hashtag, an @-name and an emoticon
// come out as forms of their own, and the words around them do not.
TEST_F(FormesSpecialesBoutEnBout, ListMarkerHashtagNameAndEmoticon)
{
    ChaineN const liste{u"1. Suivez #projet avec @marie ;-) demain."};
    std::vector<Attendue> const formes{{u"1.", 0, kCategFSEnumerateur},
                                       {u"#projet", 10, kCategFSHashtag},
                                       {u"@marie", 23, kCategFSInterpellation},
                                       {u";-)", 30, kCategFSEmoticone}};
    lex::ResultatsAnalyse resultats;
    lex::AnalyseLexicale const analyse(perso, dico, dico, liste, lex::TableOptions(), eLangue::Francais, resultats);
    EXPECT_EQ(Formes(resultats), formes);
}

} // namespace
