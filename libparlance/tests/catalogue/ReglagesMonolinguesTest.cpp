// The catalogue's language settings objects: what each is handed when it joins,
// the English choices brought forward, how the catalogue combines the answers of
// zero, one or several objects of a language, and copies of the catalogue.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/tests/catalogue/CatalogueEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using essai_catalogue::Catalogue;
using essai_catalogue::Journal;
using essai_catalogue::Langue;
using ::testing::NiceMock;
using ::testing::Return;

// Turns the library's string type into a std::string, so that the table rows below can concatenate
// it and compare it with plain literals.
std::string Texte(UniChaine const &u)
{
    return to_string(u);
}

TEST(ReglagesMonolinguesAjout, EachObjectIsHandedTheSharedNodesInOrder)
{
    Catalogue catalogue;
    Journal journal;
    auto objet = std::make_unique<Langue>(eLangue::Francais, "a", journal);
    // The raw pointer is read before the move, because the unique_ptr is null afterwards. It stays
    // usable as long as the catalogue keeps the object, and the check on recus goes through it.
    Langue *fr = objet.get();
    catalogue.AjouteReglagesMonolingues(std::move(objet), false);
    // Vector equality checks the order and the number of calls as well as their names: twelve
    // calls for one object, each prefixed with its tag "a". A swapped, repeated or dropped call
    // fails here.
    Journal const attendu = {"a.MetsPanneauLangueGeneral", "a.MetsPanneauAuteur",     "a.MetsPanneauLangage",
                             "a.MetsPanneauConfusions",    "a.MetsPanneauMajuscules", "a.MetsPanneauPonctuation",
                             "a.MetsRacineLangue",         "a.MetsPanneauTypoGeneral", "a.MetsPanneauTypoEspaces",
                             "a.MetsPanneauTypoConventions", "a.MetsSectionEspaceFine",
                             "a.MetsReglageLangueMaternelle"};
    EXPECT_EQ(journal, attendu);
    // This map checks which node came with each call, which the journal entries do not say. It has
    // thirteen entries for twelve calls, because MetsRacineLangue also receives the author panel,
    // the same N(1, 7) that MetsPanneauAuteur was given.
    std::map<std::string, Reglage *> const noeuds = {
        {"MetsPanneauLangueGeneral", catalogue.N(1, 6)}, {"MetsPanneauAuteur", catalogue.N(1, 7)},
        {"MetsPanneauLangage", catalogue.N(1, 8)},       {"MetsPanneauConfusions", catalogue.N(1, 9)},
        {"MetsPanneauMajuscules", catalogue.N(1, 10)},   {"MetsPanneauPonctuation", catalogue.N(1, 11)},
        {"MetsRacineLangue", catalogue.N(1, 5)},         {"MetsRacineLangue.auteur", catalogue.N(1, 7)},
        {"MetsPanneauTypoGeneral", catalogue.N(1, 13)},  {"MetsPanneauTypoEspaces", catalogue.N(1, 14)},
        {"MetsPanneauTypoConventions", catalogue.N(1, 15)}, {"MetsSectionEspaceFine", catalogue.N(8, 0)},
        {"MetsReglageLangueMaternelle", catalogue.N(8, 4)},
    };
    EXPECT_EQ(fr->recus, noeuds);
    EXPECT_EQ(catalogue.DonneReglagesMonolingues(), std::vector<ReglagesMonolingues *>{fr});
    // A null object is refused without effect.
    catalogue.AjouteReglagesMonolingues(nullptr, true);
    // A null that was stored would be handed to every caller that walks this list, so the count
    // must still be one.
    EXPECT_EQ(catalogue.DonneReglagesMonolingues().size(), 1u);
}

TEST(ReglagesMonolinguesAjout, EnglishChoicesComeFirstForAnEnglishUser)
{
    // affichage is the child order expected under N(0, 0); maternelle is the order expected under
    // both N(8, 4) and N(14, 1).
    struct Cas {
        char const *nom;
        DLocale::eLocalesDisponibles locale;
        bool avancer;
        std::vector<int> affichage, maternelle;
    };
    // Only the first row meets both conditions, an English locale and the flag. There {2, 4, 3, 1}
    // becomes {4, 3, 2, 1}, which is what moving 3 to the front and then 4 gives: {3, 2, 4, 1},
    // then {4, 3, 2, 1}. In the other list 4 alone moves. With either condition missing, both
    // lists keep their initial order.
    Cas const cas[] = {
        {"English preferred, flag set", DLocale::kAnglaisCanada, true, {4, 3, 2, 1}, {4, 2, 6, 8}},
        {"English preferred, flag clear", DLocale::kAnglaisCanada, false, {2, 4, 3, 1}, {2, 4, 6, 8}},
        {"French preferred", DLocale::kFrancaisCanada, true, {2, 4, 3, 1}, {2, 4, 6, 8}},
    };
    for (Cas const &c : cas) {
        // Declared before the catalogue that is built on it, so it is destroyed after it.
        NiceMock<fixture::ContextePersoFake> contexte;
        contexte.locale = DLocale(c.locale);
        // LangueEstActive answers true for any argument, so the locale and the flag are the only
        // things that differ between rows.
        ON_CALL(contexte.prefs, LangueEstActive(::testing::_)).WillByDefault(Return(true));
        Catalogue catalogue(contexte);
        Journal journal;
        catalogue.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Anglais, "e", journal), c.avancer);
        EXPECT_EQ(Catalogue::Valeurs(catalogue.N(0, 0)), c.affichage) << c.nom;
        EXPECT_EQ(Catalogue::Valeurs(catalogue.N(8, 4)), c.maternelle) << c.nom;
        // A second node, in another branch of the settings, must show the same order as N(8, 4);
        // reordering only one of the two would fail here.
        EXPECT_EQ(Catalogue::Valeurs(catalogue.N(14, 1)), c.maternelle) << c.nom;
    }
}

TEST(ReglagesMonolinguesAjout, DeplaceLangueAuDebutMovesTheFirstMatch)
{
    struct Cas {
        char const *nom;
        int valeur;
        std::vector<int> attendu;
    };
    // N(0, 0) starts as {2, 4, 3, 1}. The moved child goes to the front and the children it passes
    // keep their relative order, so this is a rotation and not a swap: moving 1 gives {1, 2, 4,
    // 3}, where a swap would give {1, 4, 3, 2}.
    Cas const cas[] = {
        {"a middle child", 3, {3, 2, 4, 1}},
        {"the last child", 1, {1, 2, 4, 3}},
        {"the first child stays", 2, {2, 4, 3, 1}},
        {"no matching child", 7, {2, 4, 3, 1}},
    };
    for (Cas const &c : cas) {
        // A new catalogue for each row, since the move changes the node in place and the expected
        // orders all start from the initial one.
        Catalogue catalogue;
        Catalogue::DeplaceLangueAuDebut(catalogue.N(0, 0), c.valeur);
        EXPECT_EQ(Catalogue::Valeurs(catalogue.N(0, 0)), c.attendu) << c.nom;
    }
    // Two children of one value: only the first moves.
    Catalogue catalogue;
    // The new node names N(0, 0) as its parent and lands behind the four existing children, at
    // index 4. Its value is 3, like that of the child at index 2.
    Reglage *doublon = new ReglageDeTypeEntier(IdReglage(1, 31, 0), kReglageValeurListe, ChaineLocalisable(),
                                               catalogue.N(0, 0), ChaineLocalisable(), 0, nullptr, 3, 0,
                                               Reglage::kSynchroCommeParent);
    // Declared after the catalogue, so the extra child is destroyed before the node it hangs
    // under.
    std::unique_ptr<Reglage> possede(doublon);
    Reglage *premier = catalogue.N(0, 0)->EnfantALIndex(2);
    Catalogue::DeplaceLangueAuDebut(catalogue.N(0, 0), 3);
    // Pointers are compared rather than values, because both children have the value 3 and the
    // values alone could not tell which of them moved.
    EXPECT_EQ(catalogue.N(0, 0)->EnfantALIndex(0), premier);
    EXPECT_EQ(catalogue.N(0, 0)->EnfantALIndex(4), doublon);
    // A null node is left alone.
    Catalogue::DeplaceLangueAuDebut(nullptr, 3);
}

// The objects of a configuration, by language and tag: "a" and "bb" French,
// "ccc" English.
struct Configuration {
    char const *nom;
    // Joining order, which decides what "first" and "last" mean in the rows of the delegation
    // test.
    std::vector<std::pair<eLangue, char const *>> objets;
};

// The position of an entry is also the index of its answer in every row's attendus, so adding or
// reordering a configuration means changing each row too. The last two entries hold the same
// objects in opposite order, which separates answers that depend on joining order from those that
// depend on language only.
Configuration const kConfigurations[] = {
    {"no object", {}},
    {"one French", {{eLangue::Francais, "a"}}},
    {"two French", {{eLangue::Francais, "a"}, {eLangue::Francais, "bb"}}},
    {"French then English", {{eLangue::Francais, "a"}, {eLangue::Anglais, "ccc"}}},
    {"English then French", {{eLangue::Anglais, "ccc"}, {eLangue::Francais, "a"}}},
};

// One catalogue filled from a configuration, with the journal its objects write to.
struct Monde {
    explicit Monde(Configuration const &configuration)
    {
        for (auto const &[langue, etiquette] : configuration.objets)
            catalogue.AjouteReglagesMonolingues(std::make_unique<Langue>(langue, etiquette, journal), false);
        // Joining already writes entries for each object. They are dropped so that a row sees only
        // the calls that its own operation causes.
        journal.clear();
    }
    Catalogue catalogue;
    Journal journal;
};

// Gives a setting a printable form: "null" for no setting, "node" for one with an empty key, and
// otherwise the key itself. A wrong answer then shows up as readable text in the failure message.
std::string Noeud(Reglage const *r)
{
    if (r == nullptr)
        return "null";
    UniChaine const cle = r->DonneCleBrute();
    return cle.EstVide() ? "node" : Texte(cle);
}

TEST(ReglagesMonolinguesDelegation, AnswersCombineAsTheirRowSays)
{
    struct Ligne {
        char const *operation;
        // Runs the operation and flattens its answer to text, so that strings, numbers, node lists
        // and maps can share one table and one comparison.
        std::function<std::string(Monde &)> appel;
        // One answer per configuration, in the order of kConfigurations.
        std::vector<std::string> attendus;
    };
    // The numbers show which object answered: 1 goes with "a", 2 with "bb" and 3 with "ccc". The
    // first answer of each row, for a catalogue without objects, is the default the catalogue
    // itself must give, such as "$" or 0.
    Ligne const lignes[] = {
        {"DonneRegionPourRA(French): last French",
         [](Monde &m) { return Texte(m.catalogue.DonneRegionPourRA(eLangue::Francais)); },
         {"", "a.ra", "bb.ra", "a.ra", "a.ra"}},
        {"DonneRegionPourSyntheseVocale(English): last English",
         [](Monde &m) { return Texte(m.catalogue.DonneRegionPourSyntheseVocale(eLangue::Anglais)); },
         {"", "", "", "ccc.voix", "ccc.voix"}},
        {"DonneSymboleDeviseSelonRegion: the first object",
         [](Monde &m) { return Texte(m.catalogue.DonneSymboleDeviseSelonRegion()); },
         {"$", "a.devise", "a.devise", "a.devise", "ccc.devise"}},
        {"DonneValeurOrthoNationaleAnglais: the first English",
         [](Monde &m) { return std::to_string(m.catalogue.DonneValeurOrthoNationaleAnglais()); },
         {"0", "0", "0", "3", "3"}},
        {"DoitAfficherPersonnalisation(French): the first French",
         [](Monde &m) { return std::string(m.catalogue.DoitAfficherPersonnalisation(eLangue::Francais) ? "1" : "0"); },
         {"0", "1", "1", "1", "1"}},
        {"DoitAfficherPersonnalisation(English)",
         [](Monde &m) { return std::string(m.catalogue.DoitAfficherPersonnalisation(eLangue::Anglais) ? "1" : "0"); },
         {"0", "0", "0", "0", "0"}},
        {"DonneAccentPrononciationSelonLangue(French): last French",
         [](Monde &m) { return std::to_string(m.catalogue.DonneAccentPrononciationSelonLangue(eLangue::Francais)); },
         {"0", "1", "2", "1", "1"}},
        {"BasculeAccentPrononciationSelonLangue(French): each switches, last answers",
         [](Monde &m) {
             // The answer is taken first and the journal appended after it, so the text shows both
             // who was called and whose result was kept. With two French objects, 12 comes from
             // "bb" although "a" switched as well.
             std::string r = std::to_string(m.catalogue.BasculeAccentPrononciationSelonLangue(eLangue::Francais));
             for (std::string const &n : m.journal)
                 r += " " + n;
             return r;
         },
         {"0", "11 a.BasculeAccentPrononciation", "12 a.BasculeAccentPrononciation bb.BasculeAccentPrononciation",
          "11 a.BasculeAccentPrononciation", "11 a.BasculeAccentPrononciation"}},
        {"MetsAccentPrononciationSelonLangue(English): each English",
         [](Monde &m) {
             // 7 is not among the values the other rows return, so reading it back shows that the
             // setter reached "ccc". The journal count stays 1 when a French object is present, so
             // that object was left alone.
             m.catalogue.MetsAccentPrononciationSelonLangue(eLangue::Anglais, static_cast<eAccentPrononciation>(7));
             return std::to_string(m.catalogue.DonneAccentPrononciationSelonLangue(eLangue::Anglais)) + " " +
                    std::to_string(m.journal.size());
         },
         {"0 0", "0 0", "0 0", "7 1", "7 1"}},
        {"DonneMoteursRechercheMonolingue: concatenated in order",
         [](Monde &m) {
             std::string r;
             for (Reglage *moteur : m.catalogue.DonneMoteursRechercheMonolingue())
                 r += Noeud(moteur) + " ";
             return r;
         },
         {"", "fr.a.moteur ", "fr.a.moteur fr.bb.moteur ", "fr.a.moteur en.ccc.moteur ",
          "en.ccc.moteur fr.a.moteur "}},
        {"ValideReglages, AjusteReglagesDependants, VerifieReglagesApresChargementInitial: all",
         [](Monde &m) {
             // Each object writes one entry per call: three for one object and six for two,
             // whatever their language.
             m.catalogue.ValideReglages(m.catalogue.N(2, 1));
             m.catalogue.AjusteReglagesDependants(m.catalogue.N(2, 1));
             m.catalogue.VerifieReglagesApresChargementInitial();
             return std::to_string(m.journal.size());
         },
         {"0", "3", "6", "6", "6"}},
        {"MetsMoteursDeRechercheMonolingues: each takes the map",
         [](Monde &m) {
             // A std::map is sorted by key, so "English then French" also reads "a ccc" here. This
             // row shows that each object received the map, not in which order.
             std::map<UniChaine, bool> moteurs;
             m.catalogue.MetsMoteursDeRechercheMonolingues(moteurs);
             std::string r;
             for (auto const &[nom, actif] : moteurs)
                 r += Texte(nom) + " ";
             return r;
         },
         {"", "a ", "a bb ", "a ccc ", "a ccc "}},
        {"DonneJeuDeReglagesDeDefaut(French): the last French set",
         [](Monde &m) {
             auto const jeu = m.catalogue.DonneJeuDeReglagesDeDefaut(eLangue::Francais);
             // front() on an empty container is undefined, so the empty case gets its own text
             // before the first element is read.
             return jeu.empty() ? std::string("empty") : Noeud(jeu.front().DonneReglage());
         },
         {"empty", "fr.a.moteur", "fr.bb.moteur", "fr.a.moteur", "fr.a.moteur"}},
        {"DonneJeuDeReglagesConseilles(English): the last English set",
         [](Monde &m) {
             auto const ensemble = m.catalogue.DonneJeuDeReglagesConseilles(eLangue::Anglais);
             return ensemble.empty() ? std::string("empty") : Noeud(ensemble.front().second.front().DonneReglage());
         },
         {"empty", "empty", "empty", "en.ccc.ponctuation", "en.ccc.ponctuation"}},
        {"DonneReglagePourPanneau(kind 7, French): the first French panel",
         [](Monde &m) {
             // The text joins the panel's own value with the key of its first child. The key tells
             // which object supplied the panel: with two French objects it is the one from "a".
             Reglage *p = m.catalogue.DonneReglagePourPanneau(static_cast<eTypePrefsLing>(7), eLangue::Francais);
             return p == nullptr ? std::string("null") : std::to_string(p->ValeurEntier()) + ":" + Noeud(p->EnfantALIndex(0));
         },
         {"null", "1:fr.a.ponctuation", "1:fr.a.ponctuation", "1:fr.a.ponctuation", "1:fr.a.ponctuation"}},
        {"DonneReglagePourPanneau(kind 7, any language): the first object's",
         [](Monde &m) {
             // Invalide stands for no particular language here. The difference shows in "English
             // then French", where this row gets the panel of "ccc" and the French row above gets
             // the one of "a".
             Reglage *p = m.catalogue.DonneReglagePourPanneau(static_cast<eTypePrefsLing>(7), eLangue::Invalide);
             return p == nullptr ? std::string("null") : Noeud(p->EnfantALIndex(0));
         },
         {"null", "fr.a.ponctuation", "fr.a.ponctuation", "fr.a.ponctuation", "en.ccc.ponctuation"}},
        {"AjouteMoteursMonolingues and AjouteReglageHorsArborescenceMonolingue: all, in order",
         [](Monde &m) {
             // Both calls add children to one root, so the result is grouped by call and not by
             // object: all the engines first, then all the caches, each group in joining order.
             Reglage racine;
             m.catalogue.AjouteMoteursMonolingues(&racine);
             m.catalogue.AjouteReglageHorsArborescenceMonolingue(&racine);
             std::string r;
             for (int i = 0; i < racine.NbEnfants(); ++i)
                 r += Noeud(racine.EnfantALIndex(i)) + " ";
             // Empties the root before it goes out of scope. Index 0 is read afresh each time
             // because the children move up as nodes leave, and the loop ends only because
             // Supprime takes the node out of its parent.
             while (racine.NbEnfants() > 0)
                 racine.EnfantALIndex(0)->Supprime();
             return r;
         },
         {"", "fr.a.moteur fr.a.cache ", "fr.a.moteur fr.bb.moteur fr.a.cache fr.bb.cache ",
          "fr.a.moteur en.ccc.moteur fr.a.cache en.ccc.cache ", "en.ccc.moteur fr.a.moteur en.ccc.cache fr.a.cache "}},
    };
    for (Ligne const &ligne : lignes)
        for (std::size_t i = 0; i < std::size(kConfigurations); ++i) {
            // Each cell gets its own world, because some operations change the objects or write to
            // the journal, and one row's effects must not reach the next.
            Monde monde(kConfigurations[i]);
            EXPECT_EQ(ligne.appel(monde), ligne.attendus.at(i)) << ligne.operation << ", " << kConfigurations[i].nom;
        }
}

TEST(ReglagesMonolinguesCopie, ACopyClonesTheObjectsAndHandsThemItsOwnNodes)
{
    Catalogue catalogue;
    Journal journal;
    catalogue.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
    catalogue.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Anglais, "ccc", journal), false);
    // The cast holds because only Langue objects were added to this catalogue.
    Langue const *original = static_cast<Langue *>(catalogue.DonneReglagesMonolingues()[0]);

    // Filled by Clone: the key is a node of the original and the value is its counterpart in the
    // copy.
    std::map<Reglage *, Reglage *> correspondance;
    std::unique_ptr<ReglagesLing> copie(static_cast<ReglagesLing *>(catalogue.Clone(correspondance)));
    std::vector<ReglagesMonolingues *> const objets = copie->DonneReglagesMonolingues();
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(objets.size(), 2u);
    auto const *fr = static_cast<Langue const *>(objets[0]);
    EXPECT_NE(fr, original);
    // The added apostrophe is how the essay class marks a cloned object, so this shows that the
    // copy went through the object's own cloning.
    EXPECT_EQ(fr->etiquette, "a'");
    EXPECT_EQ(objets[1]->DonneLangue(), eLangue::Anglais);
    // The copy's object fills the copy's panels, and its nodes are in the map.
    EXPECT_EQ(fr->recus.at("MetsPanneauAuteur"), copie->PanneauLingAuteur());
    EXPECT_EQ(fr->recus.at("MetsPanneauAuteur"), correspondance.at(catalogue.N(1, 7)));
    // The map also covers the nodes an object created itself, not just those of the catalogue's
    // own tree.
    EXPECT_EQ(correspondance.at(original->moteur), fr->moteur);
    EXPECT_NE(fr->moteur, original->moteur);

    // Clone without a map must carry the objects over as well; the tag "ccc'" below shows that
    // they are clones again.
    std::unique_ptr<ReglagesLing> simple(static_cast<ReglagesLing *>(catalogue.Clone()));
    EXPECT_EQ(simple->DonneReglagesMonolingues().size(), 2u);
    EXPECT_EQ(simple->DonneRegionPourRA(eLangue::Anglais), UniChaine(u"ccc'.ra"));
}

} // namespace
