// The merge of the errors that the trees of one spelling give a token.

#include "libparlance/results/FusionErreurs_p.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"

using correcteur::analyse::ErreursDUneGraphie;
using correcteur::analyse::FusionneErreursGraphie;

namespace {

// Errors named by one letter, with their certainty and apostille; 'u' marks an
// unknown-word error.
class Erreurs {
public:
    Erreurs()
    {
        Ajoute('A', 1, &apoX);
        Ajoute('B', 2, &apoX);
        Ajoute('C', 2, &apoY);
        Ajoute('D', 2, &apoZ);
        Ajoute('E', 1, &apoW);
        Ajoute('I', 0, &apoV);
        Ajoute('U', 2, &apoU, true);
        Ajoute('T', 3, &apoT);
    }

    ErrInfo *operator[](char nom) { return &erreurs.at(nom); }

    std::vector<ErrInfo *> Liste(std::string const &noms)
    {
        std::vector<ErrInfo *> liste;
        for (char n : noms)
            liste.push_back((*this)[n]);
        return liste;
    }

    std::string Noms(std::vector<ErrInfo *> const &liste) const
    {
        std::string noms;
        for (ErrInfo *e : liste)
            for (auto const &[nom, erreur] : erreurs)
                if (&erreur == e)
                    noms += nom;
        return noms;
    }

private:
    void Ajoute(char nom, typCertitude certitude, nbk::ChaineN const *apostille, bool inconnu = false)
    {
        auto &e = erreurs.try_emplace(nom, uint16_t(nom), certitude, "", IdArticle(), IdReglage()).first->second;
        e.apostille = apostille;
        e.motInconnu = inconnu;
    }

    nbk::ChaineN apoX{u"x"}, apoY{u"y"}, apoZ{u"z"}, apoW{u"w"}, apoV{u"v"}, apoU{u"u"}, apoT{u"t"};
    std::map<char, fixture::ErrInfoReglable> erreurs;
};

struct Cas {
    char const *nom;
    std::vector<std::string> parArbre; // errors of each tree of the spelling
    int appelant;                      // index of the caller's tree in the spelling
    bool changement;
    bool reglRapideAlertes;
    std::string inactives;
    std::string attendu;
    std::string incertaines; // errors of the output shown as uncertain
};

std::vector<Cas> const kCas = {
    // A starts a group, B joins it before A and gives it level 2; C is alone.
    {"même apostille, plus sûre devant", {"ABC", "ABC"}, 0, false, false, "", "BAC", ""},
    {"une seule lecture", {"CAB"}, 0, false, false, "", "CBA", ""},
    {"présente partout, niveau gardé", {"B", "B"}, 0, false, false, "", "B", ""},
    {"partielle, alertes rapides: incertaine", {"BD", "B"}, 0, false, true, "", "BD", "D"},
    {"partielle, sans alertes ni changement: écartée", {"BD", "B"}, 0, false, false, "", "B", ""},
    {"partielle, sans alertes mais un changement: gardée", {"BD", "B"}, 0, true, false, "", "BD", "D"},
    {"alerte partielle, sans alertes rapides: écartée", {"BE", "B"}, 0, true, false, "", "B", ""},
    {"partielle dans le second arbre", {"B", "BD"}, 0, false, true, "", "BD", "D"},
    // An unknown word of some trees comes only from the caller's tree and keeps
    // its level.
    {"mot inconnu d'un autre arbre", {"B", "BU"}, 0, false, true, "", "B", ""},
    {"mot inconnu de l'arbre appelant", {"B", "BU"}, 1, false, false, "", "BU", ""},
    {"inactive ignorée", {"BC", "BC"}, 0, false, true, "B", "C", ""},
    {"doublons d'une même liste", {"CC", "C"}, 0, false, false, "", "C", ""},
    // D is in two of three trees: met twice, one group of two, still partial.
    {"partielle vue deux fois", {"BD", "BD", "B"}, 0, false, true, "", "BD", "D"},
    {"incertaine partout, niveau 0", {"IB", "IB"}, 0, false, false, "", "BI", "I"},
    // A common group takes the partial errors of its apostille.
    {"commune absorbe une partielle", {"BA", "B"}, 0, false, false, "", "BA", ""},
    {"sans arbre", {}, 0, false, true, "", "", ""},
};

TEST(FusionErreurs, TableDeCas)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Erreurs erreurs;
        ErreursDUneGraphie graphie;
        for (std::size_t k = 0; k < c.parArbre.size(); ++k) {
            graphie.arbres.push_back(10 + static_cast<int>(k));
            graphie.erreurs.push_back(erreurs.Liste(c.parArbre[k]));
        }
        graphie.arbreAppelant = 10 + c.appelant;
        graphie.changement = c.changement;
        graphie.reglRapideAlertes = c.reglRapideAlertes;
        // A mark left by an earlier extraction is rewritten.
        for (char n : std::string("ABCDU"))
            static_cast<ErrInfoImpl *>(erreurs[n])->MetsAffichePointDInterrogation(true);
        std::set<ErrInfo *> const inactives = [&] {
            std::vector<ErrInfo *> l = erreurs.Liste(c.inactives);
            return std::set<ErrInfo *>(l.begin(), l.end());
        }();
        std::vector<ErrInfo *> sortie{erreurs['E']};
        FusionneErreursGraphie(
            graphie, [&](ErrInfo *e) { return inactives.count(e) == 0; }, sortie);
        ASSERT_FALSE(sortie.empty());
        EXPECT_EQ(sortie.front(), erreurs['E']) << "appended after what the list held";
        sortie.erase(sortie.begin());
        EXPECT_EQ(erreurs.Noms(sortie), c.attendu);
        std::string incertaines;
        for (ErrInfo *e : sortie)
            if (e->AffichePointDInterrogation())
                incertaines += erreurs.Noms({e});
        EXPECT_EQ(incertaines, c.incertaines);
    }
}

TEST(FusionErreurs, UneCertitudeHorsBorneNAjouteRien)
{
    Erreurs erreurs;
    ErreursDUneGraphie graphie;
    graphie.arbres = {0, 1};
    graphie.erreurs = {erreurs.Liste("BT"), erreurs.Liste("BT")};
    graphie.arbreAppelant = 0;
    std::vector<ErrInfo *> sortie;
    EXPECT_THROW(FusionneErreursGraphie(
                     graphie, [](ErrInfo *) { return true; }, sortie),
                 nbk::exceptions::IndexHorsBorne);
    EXPECT_TRUE(sortie.empty());
}

TEST(FusionErreurs, LeFiltreDActiviteEstDemandePourChaqueLecture)
{
    Erreurs erreurs;
    ErreursDUneGraphie graphie;
    graphie.arbres = {0, 1};
    graphie.erreurs = {erreurs.Liste("BB"), erreurs.Liste("B")};
    std::vector<ErrInfo *> demandes;
    std::vector<ErrInfo *> sortie;
    FusionneErreursGraphie(
        graphie,
        [&](ErrInfo *e) {
            demandes.push_back(e);
            return true;
        },
        sortie);
    // Once in the first tree (the duplicate is skipped before), once in the second.
    EXPECT_EQ(demandes.size(), 2u);
    EXPECT_EQ(erreurs.Noms(sortie), "B");
}

} // namespace
