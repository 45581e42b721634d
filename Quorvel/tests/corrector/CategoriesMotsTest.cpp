// The categories and tenses of the words of a real text, end to end on the
// staged French and English modules with the engine's worker threads, the
// recording window and the test agent: the categories panel counts the words
// of the sentence by category, each of its rows makes its category current
// and the detections list then holds exactly its words, and the tenses prism
// files the verbs by tense.

#include <map>
#include <tuple>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Every detection row below the node, shown or not.
void Feuilles(ElementLDD *noeud, std::vector<Detection *> &feuilles, int profondeur = 0)
{
    if (noeud == nullptr || profondeur > 64)
        return;
    int const n = noeud->DonneNbEnfants();
    std::vector<ElementLDD *> tous;
    if (ElementLDD::EnsembleEnfants const *enfants = noeud->DonneEnsembleEnfants())
        tous.assign(enfants->begin(), enfants->end());
    else
        for (int i = 0; i < n; ++i)
            tous.push_back(noeud->DonneEnfant(i, true));
    for (ElementLDD *enfant : tous) {
        if (auto *detection = dynamic_cast<Detection *>(enfant))
            feuilles.push_back(detection);
        Feuilles(enfant, feuilles, profondeur + 1);
    }
}

std::string Nom(Filtre const *f)
{
    return f == nullptr ? std::string("(aucun)") : std::string(f->DonneChaine().Chaine());
}

// The child of the panel's prism that the filter lies under.
Filtre const *Rangee(Filtre const *panneau, Filtre const *f)
{
    for (Filtre const *p = f; p != nullptr; p = p->DonneParent())
        if (p->DonneParent() == panneau)
            return p;
    return nullptr;
}

struct CasTexte {
    char const *nom;
    eLangue langue;
    std::u16string texte;
    // Each word and the untranslated names of its category row and of its own
    // prism (the verbs' forms stand below "Verbes").
    std::vector<std::tuple<std::u16string, char const *, char const *>> categories;
    // Each verb and its tense.
    std::vector<std::pair<std::u16string, char const *>> temps;
    // Rows with the number of their words.
    std::map<std::string, int> comptes;
};

std::vector<CasTexte> const kTextes = {
    {"francais",
     eLangue::Francais,
     u"Le chat dort dans la maison.",
     {{u"Le", "Déterminants", "Déterminants"},
      {u"chat", "Noms", "Noms"},
      {u"dort", "Verbes", "Verbes conjugués"},
      {u"dans", "Prépositions", "Prépositions"},
      {u"la", "Déterminants", "Déterminants"},
      {u"maison", "Noms", "Noms"}},
     {{u"dort", "Présent"}},
     {{"Noms", 2}, {"Verbes", 1}, {"Déterminants", 2}, {"Prépositions", 1}, {"Adjectifs", 0}}},
    {"anglais",
     eLangue::Anglais,
     u"The old man sings in the house.",
     {{u"The", "Determiners", "Determiners"},
      {u"old", "Adjectives", "Adjectives"},
      {u"man", "Nouns", "Nouns"},
      {u"sings", "Verbs", "Finite verbs"},
      {u"house", "Nouns", "Nouns"}},
     {{u"sings", "Present"}},
     {{"Nouns", 2}, {"Verbs", 1}, {"Adjectives", 1}}},
};

class CategoriesMots : public soutien_quorvel::EssaiCorrecteurOuvert,
                       public ::testing::WithParamInterface<CasTexte> {
protected:
    // Each word of the list under the current node, with the prism of its
    // row.
    std::multimap<std::u16string, Filtre const *> MotsDeLaListe()
    {
        std::vector<Detection *> feuilles;
        Feuilles(ctrl->noeudCourant, feuilles);
        std::multimap<std::u16string, Filtre const *> mots;
        for (Detection *d : feuilles) {
            int debut = 0;
            int fin = 0;
            EXPECT_TRUE(d->DonneIntervalleMarque(debut, fin)) << Nom(d->DonneFiltre());
            mots.emplace(fenetre.Texte().mid(debut, fin - debut).toStdU16String(), d->DonneFiltre());
        }
        return mots;
    }

    static std::string Liste(std::multimap<std::u16string, Filtre const *> const &mots)
    {
        std::string s;
        for (auto const &[mot, f] : mots)
            s += QString::fromStdU16String(mot).toStdString() + "→" + Nom(f) + " ";
        return s;
    }
};

TEST_P(CategoriesMots, ChaqueMotSousSaCategorieEtLesComptesDuPanneau)
{
    CasTexte const &cas = GetParam();
    Ouvre({cas.texte});
    Filtre const *categories = Prisme::FiltreCategories();
    ctrl->ChoisisPrisme(false, categories, false, false, false);
    ASSERT_EQ(ctrl->prismeCourant, categories);

    // The panel's rows: the categories of the text's language, which the
    // controller takes from the engine once it knows it.
    EXPECT_EQ(ctrl->langue, cas.langue);
    CtrlCorrecteur::TableCategories table;
    ctrl->RemplisCategories(true, table);
    ASSERT_EQ(table.lignes.size(), 12u);
    std::map<std::string, int> comptes;
    int64_t principales = 0;
    for (auto const &ligne : table.lignes) {
        EXPECT_TRUE(ligne.prisme->ActifPourLangue(ctrl->langue)) << Nom(ligne.prisme);
        comptes[Nom(ligne.prisme)] = static_cast<int>(ligne.nombre);
        if (ligne.prisme->EstCategPrincipale())
            principales += ligne.nombre;
    }
    for (auto const &[rangee, nombre] : cas.comptes)
        EXPECT_EQ(comptes[rangee], nombre) << rangee;
    // The engine's count of the main categories' words, the percentages'
    // denominator, agrees with the panel.
    EXPECT_EQ(ctrl->statistiquesTotaux.denominateurCategPrincipale, principales);

    // Each row of the panel makes its category current: the list holds its
    // words, as many as the row counts, each in one row only.
    std::multimap<std::u16string, Filtre const *> mots;
    for (std::size_t i = 0; i < table.lignes.size(); ++i) {
        Filtre const *rangee = table.lignes[i].prisme;
        SCOPED_TRACE(Nom(rangee));
        ctrl->ChoisisLigneCategories(static_cast<int>(i), 0);
        ASSERT_EQ(ctrl->prismeCourant, rangee);
        auto const seuls = MotsDeLaListe();
        EXPECT_EQ(static_cast<int64_t>(seuls.size()), table.lignes[i].nombre) << Liste(seuls);
        for (auto const &[mot, f] : seuls) {
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->DescendantDeOuEgal(rangee)) << Liste(seuls);
            mots.emplace(mot, f);
        }
    }
    ASSERT_FALSE(mots.empty()) << "the categories prism shows the words";
    for (auto const &[mot, rangee, propre] : cas.categories) {
        SCOPED_TRACE(QString::fromStdU16String(mot).toStdString() + " in " + Liste(mots));
        auto const [premier, dernier] = mots.equal_range(mot);
        ASSERT_NE(premier, dernier);
        EXPECT_EQ(std::distance(premier, dernier), 1) << "one category per word";
        EXPECT_EQ(Nom(premier->second), propre);
        EXPECT_EQ(Nom(Rangee(categories, premier->second)), rangee);
    }
    EXPECT_EQ(static_cast<int64_t>(mots.size()), table.total);
}

TEST_P(CategoriesMots, LesVerbesSousLeurTemps)
{
    CasTexte const &cas = GetParam();
    Ouvre({cas.texte});
    Filtre const *temps = Prisme::FiltreTemps();
    ctrl->ChoisisPrisme(false, temps, false, false, false);
    ASSERT_EQ(ctrl->prismeCourant, temps);
    auto const mots = MotsDeLaListe();
    EXPECT_EQ(mots.size(), cas.temps.size()) << Liste(mots);
    for (auto const &[mot, nom] : cas.temps) {
        SCOPED_TRACE(QString::fromStdU16String(mot).toStdString() + " in " + Liste(mots));
        auto const trouve = mots.find(mot);
        ASSERT_NE(trouve, mots.end());
        EXPECT_EQ(Nom(trouve->second), nom);
        EXPECT_EQ(trouve->second->DonneParent(), temps);
    }
    // The engine's verb count, the tenses' denominator, has the same verbs.
    EXPECT_EQ(ctrl->statistiquesTotaux.denominateurVerbe, static_cast<int64_t>(cas.temps.size()));
}

INSTANTIATE_TEST_SUITE_P(Textes, CategoriesMots, ::testing::ValuesIn(kTextes),
                         [](auto const &i) { return std::string(i.param.nom); });

} // namespace
