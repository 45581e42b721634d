// The synonyms that can take a word's place, through the fixture modules: their
// dictionary forms (inflection, gender, frequency), synonyms data written by our
// synonyms writer, proximity data written by our proximity writer, and their
// scripted marks, exclusions and article agreement.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/DonneesMLFixture.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/SynonymesFixture.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/ValeursLexicales.h"
#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/dicoml/EcrivainProximites.h"
#include "modules/common/dicoml/SynonymesML.h"
#include "modules/common/tests/dicoml/FichierEssai.h"

namespace {

using Remplacement = RemplacementContextuel::Remplacement;
using fixture::kCleGroupesFixture;

std::string U8(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

// One synonym of an entry: a word of the French fixture lexicon (by its text),
// or a stated form that names no word (no = 0), with the stated form and prefix
// the data gives.
struct Syn {
    char16_t const *mot;      // the lexicon word, or null
    char16_t const *forme;    // the stated form
    char16_t const *prefixe;  // text written before it
};

struct Entree;
using Entrees = std::vector<Entree>;
struct Entree {
    std::vector<uint16_t> marques;
    std::vector<Syn> syns;
    Entrees sousEntrees;
};

constexpr char16_t const *kFormesGrand[] = {u"grand", u"grande", u"grands", u"grandes"};

struct Options {
    uint64_t max = 10;
    bool epicenesDAbord = false;
    bool plusCourts = false;
};

class RemplacementsFixture : public fixture::InterfaceModulesFixture {
protected:
    void SetUp() override
    {
        InterfaceModulesFixture::SetUp();
        EcritDonnees();
    }
    void TearDown() override
    {
        fixture::ModuleFixtureFR().MetsDonneesSynonymes(nullptr);
        fixture::ModuleFixtureFR().MetsProximites(nullptr);
        InterfaceModulesFixture::TearDown();
    }

    uint32_t Fr(char16_t const *texte)
    {
        uint32_t const no = No(texte, eLangue::Francais);
        EXPECT_NE(no, 0u) << U8(UniChaine(texte));
        return no;
    }

    std::shared_ptr<dicoml::SynsMarquesML> FaisEntree(Entree const &e, int profondeur)
    {
        auto entree = std::make_shared<dicoml::SynsMarquesML>(code, profondeur);
        for (uint16_t m : e.marques)
            entree->marques.Ajoute(m);
        for (Syn const &s : e.syns) {
            auto syn = std::make_shared<dicoml::SynML>(code);
            syn->noMot = s.mot ? Fr(s.mot) : 0;
            syn->forme = nbk::ChaineN(s.forme);
            syn->prefixe = nbk::ChaineN(s.prefixe);
            entree->syns.Ajoute(syn);
        }
        if (!e.sousEntrees.empty()) {
            auto porteur = std::make_shared<dicoml::SynGroupeML>(code, profondeur + 1);
            for (Entree const &s : e.sousEntrees)
                porteur->synsMarques.Ajoute(FaisEntree(s, profondeur + 2));
            entree->groupes.Ajoute(porteur);
        }
        return entree;
    }

    std::shared_ptr<dicoml::SynGroupeML> FaisGroupe(char16_t const *libelle, uint8_t type,
                                                   std::vector<uint16_t> marques, Entrees const &entrees,
                                                   std::vector<uint32_t> sousGroupes = {})
    {
        auto groupe = std::make_shared<dicoml::SynGroupeML>(code, 0);
        groupe->libelle = nbk::ChaineN(libelle);
        groupe->type = type;
        for (uint16_t m : marques)
            groupe->marques.Ajoute(m);
        for (Entree const &e : entrees)
            groupe->synsMarques.Ajoute(FaisEntree(e, 1));
        for (uint32_t n : sousGroupes)
            groupe->groupes.Ajoute({nbk::ChaineN(u""), n});
        return groupe;
    }

    // A group named by number: the record of the key kCleGroupesFixture + n.
    void GroupeNumerote(uint32_t numero, std::shared_ptr<dicoml::SynGroupeML> groupe)
    {
        auto porteur = std::make_shared<dicoml::SynsMotML>(code);
        auto super = std::make_shared<dicoml::SynSuperSensML>(code);
        super->groupes.Ajoute(std::move(groupe));
        porteur->superSens.Ajoute(super);
        ecrivain.AjouteSynonymes(kCleGroupesFixture + numero, porteur);
    }

    // The synonyms of "maison" (and of the adjective "grand") and their
    // closeness; see each test for what it relies on.
    void EcritDonnees()
    {
        code = ecrivain.Code();
        auto maison = std::make_shared<dicoml::SynsMotML>(code);

        auto habitation = std::make_shared<dicoml::SynSuperSensML>(code);
        habitation->libelle = nbk::ChaineN(u"Habitation");
        habitation->groupes.Ajoute(FaisGroupe(
            u"lieux", 1, {3},
            {
                // Without marks of its own: the group's.
                {{}, {{u"château", u"", u""}, {u"hôtel", u"", u""}, {u"maison", u"", u""}, {nullptr, u"demeure", u""}}, {}},
                // Marks of its own; its sub-entry adds its marks after them.
                {{9},
                 {{nullptr, u"logis", u""}, {u"tapis", u"carpette", u""}},
                 {{{7}, {{u"château", u"", u""}}, {}}}},
                // Excluded when its mark is scripted out, with its sub-entries.
                {{99}, {{u"cœur", u"", u""}}, {{{}, {{u"lit", u"", u""}}, {}}}},
            }));
        // Not walked: a group of another type.
        habitation->groupes.Ajoute(FaisGroupe(u"autre type", 2, {}, {{{}, {{u"école", u"", u""}}, {}}}));
        maison->superSens.Ajoute(habitation);

        auto famille = std::make_shared<dicoml::SynSuperSensML>(code);
        famille->libelle = nbk::ChaineN(u"Famille");
        famille->groupes.Ajoute(FaisGroupe(u"parenté", 5, {}, {{{}, {{u"mère", u"", u""}}, {}}}));
        maison->superSens.Ajoute(famille);

        // Senses name their groups by number; group 1 has the sub-group 3, which
        // names itself (damaged data must not loop).
        auto sens4 = std::make_shared<dicoml::SynSensML>(code);
        sens4->numero = 4;
        sens4->groupes.Ajoute({nbk::ChaineN(u"b"), 1});
        sens4->groupes.Ajoute({nbk::ChaineN(u"absent"), 40});
        maison->sens.Ajoute(sens4);
        auto sens5 = std::make_shared<dicoml::SynSensML>(code);
        sens5->numero = 5;
        sens5->groupes.Ajoute({nbk::ChaineN(u"c"), 2});
        maison->sens.Ajoute(sens5);
        GroupeNumerote(1, FaisGroupe(u"bâtiments", 5, {}, {{{}, {{u"mairie", u"", u""}}, {}}}, {3}));
        GroupeNumerote(2, FaisGroupe(u"fruits", 1, {}, {{{}, {{u"pomme", u"", u"une "}}, {}}}));
        GroupeNumerote(3, FaisGroupe(u"ville", 2, {}, {{{}, {{u"ville", u"", u""}}, {}}}, {3, 1}));
        // The fixture words stand for themselves (each form is its own
        // representative): the inflected forms tested carry the record too.
        for (char16_t const *forme : {u"maison", u"maisons"})
            ecrivain.AjouteSynonymes(Fr(forme), maison);

        auto grand = std::make_shared<dicoml::SynsMotML>(code);
        auto taille = std::make_shared<dicoml::SynSuperSensML>(code);
        taille->groupes.Ajoute(FaisGroupe(
            u"taille", 1, {},
            {{{}, {{u"long", u"", u""}, {u"rouge", u"", u""}, {u"vert", u"", u""}, {u"âgé", u"", u""}}, {}}}));
        grand->superSens.Ajoute(taille);
        for (char16_t const *forme : kFormesGrand)
            ecrivain.AjouteSynonymes(Fr(forme), grand);

        nbk::TamponMemoire octets;
        ecrivain.Ecris(octets);
        auto const *brut = reinterpret_cast<char const *>(octets.PreteDonneesBrutes());
        octetsSynonymes.assign(brut, brut + octets.Taille());
        fichierSynonymes = std::make_unique<FichierEssai>(octets);
        synonymes = std::make_unique<fixture::SynonymesFixture>(fichierSynonymes->Chemin());
        fixture::ModuleFixtureFR().MetsDonneesSynonymes(synonymes.get());

        EcrivainProximites proximites(0.0, 1.0, 1000);
        for (char16_t const *forme : {u"maison", u"maisons"}) {
            proximites.Ajoute(Fr(u"château"), Fr(forme), 0.9);
            proximites.Ajoute(Fr(forme), Fr(u"hôtel"), 0.5);
            proximites.Ajoute(Fr(u"mairie"), Fr(forme), 0.5);
        }
        for (char16_t const *forme : kFormesGrand) {
            proximites.Ajoute(Fr(u"long"), Fr(forme), 0.9);
            proximites.Ajoute(Fr(u"rouge"), Fr(forme), 0.2);
            proximites.Ajoute(Fr(u"vert"), Fr(forme), 0.2);
        }
        nbk::TamponMemoire octetsProximites;
        proximites.Ecris(octetsProximites);
        fichierProximites = std::make_unique<FichierEssai>(octetsProximites);
        this->proximites = std::make_unique<fixture::ProximitesFixture>(fichierProximites->Chemin());
        fixture::ModuleFixtureFR().MetsProximites(this->proximites.get());
    }

    // The French word result of a form of the lexicon, with its own reading.
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte)
    {
        std::list<InterfaceRovavo_MotResultat *> trouves;
        interface->DonneListeMotsSansRecuperation(UniChaine(texte), trouves, false, false, true, false, false, 2);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot;
        for (InterfaceRovavo_MotResultat *m : trouves) {
            std::unique_ptr<InterfaceRovavo_MotResultat> r(m);
            if (!mot && r->ChaineMot() == UniChaine(texte))
                mot = std::move(r);
        }
        EXPECT_NE(mot, nullptr) << U8(UniChaine(texte));
        return mot;
    }


    nbk::ListeC<Remplacement> Cherche(char16_t const *texte, char16_t const *mot, Options options = {})
    {
        std::u16string const t(texte);
        std::u16string const m(mot);
        auto const debut = static_cast<unsigned>(t.find(m));
        EXPECT_NE(t.find(m), std::u16string::npos);
        std::unique_ptr<InterfaceRovavo_MotResultat> const resultat = Mot(mot);
        nbk::ListeC<Remplacement> liste;
        liste.Ajoute(Remplacement()); // emptied by the search
        if (resultat)
            interface->TrouveRemplacementsContextuels(UniChaine(t), resultat.get(),
                                                      {debut, static_cast<unsigned>(m.size())}, liste, options.max,
                                                      options.epicenesDAbord, false, options.plusCourts);
        return liste;
    }

    static std::u16string Numero(uint32_t no)
    {
        return u"#" + UniChaine(std::to_string(no), UniChaine::kCodageUTF8).Texte();
    }

    static std::vector<std::u16string> Chaines(nbk::ListeC<Remplacement> const &liste)
    {
        std::vector<std::u16string> chaines;
        for (Remplacement const &r : liste)
            chaines.push_back(r.Chaine().Texte());
        return chaines;
    }

    static Remplacement const *Trouve(nbk::ListeC<Remplacement> const &liste, char16_t const *chaine)
    {
        for (Remplacement const &r : liste)
            if (r.Chaine().Texte() == chaine)
                return &r;
        return nullptr;
    }

    dicoml::EcrivainSynonymesML ecrivain;
    dicoml::CodeSynonymes code;
    std::vector<char> octetsSynonymes;
    std::unique_ptr<FichierEssai> fichierSynonymes, fichierProximites;
    std::unique_ptr<fixture::SynonymesFixture> synonymes;
    std::unique_ptr<fixture::ProximitesFixture> proximites;
};

TEST_F(RemplacementsFixture, CollectionOrderAndInheritedMarks)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison");
    ASSERT_NE(maison, nullptr);
    std::vector<RemplacementContextuel::EntreeCollectee> const entrees =
        RemplacementContextuel::CollecteEntreesSynonymes(maison.get(), contexte);
    // Each entry by its first synonym's stated form or word, with its marks.
    std::vector<std::pair<std::u16string, std::vector<uint16_t>>> vu;
    for (auto const &e : entrees) {
        ASSERT_FALSE(e.entree->syns.EstVide());
        StructureSyn const &s = *e.entree->syns[0];
        std::u16string const nom = s.forme.EstVide() ? Numero(s.noMot) : std::u16string(s.forme.Prete());
        vu.emplace_back(nom, std::vector<uint16_t>(e.marques.begin(), e.marques.end()));
    }
    auto no = [this](char16_t const *t) { return Numero(Fr(t)); };
    std::vector<std::pair<std::u16string, std::vector<uint16_t>>> const attendu = {
        // The super-sense's group: sub-entries first, each list's entries after
        // them; marks inherited at the first level, appended below it.
        {no(u"château"), {9, 7}},
        {no(u"lit"), {99}},
        {no(u"château"), {3}},
        {u"logis", {9}},
        {no(u"cœur"), {99}},
        // The second super-sense, then the senses: group 1, then its sub-group 3
        // (entered once although it names itself and its parent); the missing
        // group 40 is skipped; sense 5's group 2.
        {no(u"mère"), {}},
        {no(u"mairie"), {}},
        {no(u"ville"), {}},
        {no(u"pomme"), {}},
    };
    ASSERT_EQ(vu.size(), attendu.size());
    for (size_t i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(vu[i], attendu[i]) << i;
}

TEST_F(RemplacementsFixture, ScriptedExclusionsDropWhatTheyName)
{
    struct Cas {
        char const *nom;
        std::function<void(fixture::SynonymesFixture &)> script;
        std::set<std::u16string> absents;
    } const cas[] = {
        {"superSens", [](auto &s) { s.superSensRefuses.insert(nbk::ChaineN(u"Famille")); }, {u"mère"}},
        {"sens", [](auto &s) { s.sensExclus.insert(4); }, {u"mairie", u"ville"}},
        // A sub-group goes with its excluded group.
        {"groupe", [](auto &s) { s.groupesExclus.insert(nbk::ChaineN(u"bâtiments")); }, {u"mairie", u"ville"}},
        {"sousGroupe", [](auto &s) { s.groupesExclus.insert(nbk::ChaineN(u"ville")); }, {u"ville"}},
        // An entry goes with its sub-entries.
        {"entree", [](auto &s) { s.marquesExclues.insert(99); }, {u"cœur", u"lit"}},
    };
    std::set<std::u16string> const tous = {u"château", u"hôtel", u"demeure", u"logis", u"carpette", u"cœur",
                                           u"lit",     u"mère",  u"mairie",  u"ville", u"pomme"};
    for (Cas const &c : cas) {
        fixture::SynonymesFixture donnees(fichierSynonymes->Chemin());
        c.script(donnees);
        fixture::ModuleFixtureFR().MetsDonneesSynonymes(&donnees);
        nbk::ListeC<Remplacement> const liste = Cherche(u"la maison", u"maison", {.max = 100});
        std::set<std::u16string> vus;
        for (Remplacement const &r : liste)
            vus.insert(r.Chaine().Texte());
        std::set<std::u16string> attendus;
        for (std::u16string const &t : tous)
            if (c.absents.count(t) == 0)
                attendus.insert(t);
        EXPECT_EQ(vus, attendus) << c.nom;
        fixture::ModuleFixtureFR().MetsDonneesSynonymes(synonymes.get());
    }
}

TEST_F(RemplacementsFixture, RankingByProximityFrequencyThenCollation)
{
    nbk::ListeC<Remplacement> const liste = Cherche(u"la maison", u"maison", {.max = 100});
    ASSERT_GE(liste.Taille(), 3u);
    // The closest first; hôtel and mairie share a closeness.
    EXPECT_EQ(liste[0].Chaine().Texte(), u"château");
    EXPECT_NEAR(liste[0].Proximite(), 0.9, 1e-3);
    // A synonym without proximity data after every one with a known closeness.
    bool inconnue = false;
    nbk::TriChaineNLocale const collation(nbk::TriChaineNLocale::IdentLocalePourLangue(eLangue::Francais));
    for (size_t i = 0; i < liste.Taille(); ++i) {
        Remplacement const &r = liste[i];
        if (r.Proximite() == RemplacementContextuel::kProximiteInconnue)
            inconnue = true;
        else
            EXPECT_FALSE(inconnue) << U8(r.Chaine()) << " after a synonym without closeness";
        if (i == 0)
            continue;
        Remplacement const &p = liste[i - 1];
        EXPECT_GE(p.Proximite(), r.Proximite());
        if (p.Proximite() == r.Proximite()) {
            EXPECT_GE(p.Frequence(), r.Frequence());
            if (p.Frequence() == r.Frequence()) {
                EXPECT_LT(collation.Compare(nbk::ChaineN(p.Chaine().Texte()), nbk::ChaineN(r.Chaine().Texte())), 0)
                    << U8(p.Chaine()) << " / " << U8(r.Chaine());
            }
        }
    }
    EXPECT_TRUE(inconnue);
    // Synonyms without form information rank by their stated form, frequency 0,
    // not epicene, no identifier.
    std::vector<std::u16string> const chaines = Chaines(liste);
    auto const rangDemeure = std::find(chaines.begin(), chaines.end(), u"demeure");
    auto const rangLogis = std::find(chaines.begin(), chaines.end(), u"logis");
    ASSERT_NE(rangDemeure, chaines.end());
    ASSERT_NE(rangLogis, chaines.end());
    EXPECT_LT(rangDemeure, rangLogis);
    Remplacement const *demeure = Trouve(liste, u"demeure");
    ASSERT_NE(demeure, nullptr);
    EXPECT_EQ(demeure->Frequence(), 0);
    EXPECT_FALSE(demeure->EstEpicene());
    EXPECT_TRUE(demeure->Identificateur().EstVide());
    // A dictionary synonym carries its word's identifier.
    EXPECT_FALSE(liste[0].Identificateur().EstVide());
}

TEST_F(RemplacementsFixture, RepeatedSynonymsKeepTheOneThatSortsFirst)
{
    nbk::ListeC<Remplacement> const liste = Cherche(u"la maison", u"maison", {.max = 100});
    int chateaux = 0;
    for (Remplacement const &r : liste)
        chateaux += r.Chaine().Texte() == u"château";
    EXPECT_EQ(chateaux, 1);
    // The sub-entry's château came first in collection order: its marks stay.
    Remplacement const *chateau = Trouve(liste, u"château");
    ASSERT_NE(chateau, nullptr);
    EXPECT_EQ(chateau->MarquesXML().DonneChaineNonFormatee().Texte(), u"marque 9, marque 7");
    EXPECT_EQ(chateau->MarquesAbregeesXML().DonneChaineNonFormatee().Texte(), u"m.9, m.7");
    // A stated form that is none of its word's spellings stays as stated.
    EXPECT_NE(Trouve(liste, u"carpette"), nullptr);
    EXPECT_EQ(Trouve(liste, u"tapis"), nullptr);
    // Two synonyms that name no word are two proposals.
    EXPECT_NE(Trouve(liste, u"demeure"), nullptr);
    EXPECT_NE(Trouve(liste, u"logis"), nullptr);
    // The word itself is never proposed.
    EXPECT_EQ(Trouve(liste, u"maison"), nullptr);
}

TEST_F(RemplacementsFixture, InflectedLikeTheWordWithTheArticleAdjusted)
{
    struct Cas {
        char16_t const *texte;
        char16_t const *mot;
        char16_t const *synonyme;   // as inflected
        char16_t const *remplace;   // what replaces the range
        unsigned debut, longueur;   // the range it covers
        bool epicene;
    } const cas[] = {
        // A noun of the other gender keeps the word's number.
        {u"les maisons", u"maisons", u"châteaux", u"châteaux", 4, 7, false},
        {u"des maisons", u"maisons", u"hôtels", u"hôtels", 4, 7, false},
        // The article agrees: gender, and elision before a vowel or h.
        {u"la maison", u"maison", u"château", u"le château", 0, 9, false},
        {u"La maison", u"maison", u"hôtel", u"L'hôtel", 0, 9, false},
        {u"la maison", u"maison", u"mairie", u"mairie", 3, 6, false},
        // Adjectives take the word's gender and number.
        {u"des portes grandes", u"grandes", u"longues", u"longues", 11, 7, false},
        {u"une grande", u"grande", u"rouge", u"rouge", 4, 6, true},
        {u"les grands", u"grands", u"verts", u"verts", 4, 6, false},
    };
    for (Cas const &c : cas) {
        nbk::ListeC<Remplacement> const liste = Cherche(c.texte, c.mot, {.max = 100});
        Remplacement const *r = Trouve(liste, c.synonyme);
        ASSERT_NE(r, nullptr) << U8(UniChaine(c.texte)) << " / " << U8(UniChaine(c.synonyme));
        EXPECT_EQ(r->ChaineAvecRemplacement().Texte(), c.remplace) << U8(UniChaine(c.synonyme));
        EXPECT_EQ(r->Position().position, c.debut) << U8(UniChaine(c.synonyme));
        EXPECT_EQ(r->Position().longueur, c.longueur) << U8(UniChaine(c.synonyme));
        EXPECT_EQ(r->EstEpicene(), c.epicene) << U8(UniChaine(c.synonyme));
    }
}

TEST_F(RemplacementsFixture, EpicenesFirstWhenAsked)
{
    // rouge (same form in both genders) is less close than long.
    EXPECT_EQ(Chaines(Cherche(u"une grande", u"grande")),
              (std::vector<std::u16string>{u"longue", u"rouge", u"verte", u"âgée"}));
    EXPECT_EQ(Chaines(Cherche(u"une grande", u"grande", {.epicenesDAbord = true})),
              (std::vector<std::u16string>{u"rouge", u"longue", u"verte", u"âgée"}));
}

TEST_F(RemplacementsFixture, LimitsAndShorterSynonyms)
{
    struct Cas {
        char const *nom;
        Options options;
        size_t taille;
    } const cas[] = {
        // None asked: none given (every proposal came back before).
        {"zero", {.max = 0}, 0},
        {"un", {.max = 1}, 1},
        {"trois", {.max = 3}, 3},
        // Fewer than asked only when fewer distinct synonyms remain.
        {"dix", {.max = 10}, 10},
        {"cent", {.max = 100}, 11},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Cherche(u"la maison", u"maison", c.options).Taille(), c.taille) << c.nom;

    // Shorter than the word (6 letters): neither château nor mairie (as long).
    nbk::ListeC<Remplacement> const courts = Cherche(u"la maison", u"maison", {.max = 100, .plusCourts = true});
    ASSERT_FALSE(courts.EstVide());
    for (Remplacement const &r : courts)
        EXPECT_LT(r.Chaine().Longueur(), 6) << U8(r.Chaine());
    EXPECT_NE(Trouve(courts, u"hôtel"), nullptr);
    EXPECT_EQ(Trouve(courts, u"mairie"), nullptr);
}

// A form of the French lexicon that a personal dictionary gave.
class FormePerso : public fixture::FormeDicoFixture {
public:
    using FormeDicoFixture::FormeDicoFixture;
    bool EstFormeDicoPerso() const override { return true; }
};

TEST_F(RemplacementsFixture, PersonalWordsSpeakForTheMainDictionaryWord)
{
    struct Cas {
        char const *nom;
        lexique::Categorie categorie;
        bool synonymes;
    } const cas[] = {
        {"memeCategorie", lexique::Categorie::Nom, true},
        // No main-dictionary word of that category: the word keeps its own
        // number, which has no synonyms.
        {"autreCategorie", lexique::Categorie::Adjectif, false},
    };
    for (Cas const &c : cas) {
        lexique::Lexique::Lecture lecture;
        lecture.forme = u"maison";
        lecture.lemme = u"maison";
        lecture.noForme = 9999;
        lecture.categorie = c.categorie;
        auto forme = std::make_shared<FormePerso>(lecture, nbk::ChaineN(u"FR"), eLangue::Francais);
        fixture::MotResultatFixture mot(forme, 0, eLangue::Francais);
        ASSERT_TRUE(mot.VientDeDicoPerso());
        nbk::ListeC<Remplacement> liste;
        interface->TrouveRemplacementsContextuels(UniChaine(u"la maison"), &mot, {3, 6}, liste, 100, false, false,
                                                  false);
        EXPECT_EQ(Trouve(liste, u"château") != nullptr, c.synonymes) << c.nom;
        std::set<IdMot> ids;
        RemplacementContextuel::AjouteSynonymes(&mot, ids, contexte);
        EXPECT_EQ(!ids.empty(), c.synonymes) << c.nom;
    }
}

TEST_F(RemplacementsFixture, PlainSynonymIdentities)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison");
    ASSERT_NE(maison, nullptr);
    nbk::ChaineN const fr(u"FR");
    std::set<IdMot> ids{IdMot(fr, 1)};
    interface->DonneListeIDMotSynonymes(maison.get(), ids);
    // Synonyms with a stated form or a prefix are not plain; the word itself is
    // left out; what the set held stays.
    std::set<IdMot> attendu{IdMot(fr, 1)};
    for (char16_t const *t : {u"château", u"hôtel", u"cœur", u"lit", u"mère", u"mairie", u"ville"})
        attendu.insert(IdMot(fr, static_cast<int32_t>(Fr(t))));
    EXPECT_EQ(ids, attendu);
}

TEST_F(RemplacementsFixture, WordsOutsideTheMainDictionariesGetNothing)
{
    lexique::Lexique::Lecture lecture;
    lecture.forme = u"maison";
    lecture.lemme = u"maison";
    lecture.noForme = Fr(u"maison");
    lecture.categorie = lexique::Categorie::Nom;
    auto forme = std::make_shared<fixture::FormeDicoFixture>(lecture, nbk::ChaineN(u"GLOSSAIRE"), eLangue::Francais);
    fixture::MotResultatFixture mot(forme, 0, eLangue::Francais);
    nbk::ListeC<Remplacement> liste;
    liste.Ajoute(Remplacement());
    interface->TrouveRemplacementsContextuels(UniChaine(u"la maison"), &mot, {3, 6}, liste, 10, false, false, false);
    EXPECT_TRUE(liste.EstVide());
    std::set<IdMot> ids{IdMot(nbk::ChaineN(u"FR"), 9)};
    RemplacementContextuel::AjouteSynonymes(&mot, ids, contexte);
    interface->DonneListeIDMotSynonymes(nullptr, ids);
    EXPECT_EQ(ids, (std::set<IdMot>{IdMot(nbk::ChaineN(u"FR"), 9)}));

    // A module without synonyms data: nothing either.
    fixture::ModuleFixtureFR().MetsDonneesSynonymes(nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> const chat = Mot(u"chat");
    interface->TrouveRemplacementsContextuels(UniChaine(u"le chat"), chat.get(), {3, 4}, liste, 10, false, false,
                                              false);
    EXPECT_TRUE(liste.EstVide());
}

// Synonyms files cut short or with a damaged byte: the file is refused when it is
// opened, or a word whose record cannot be read gets no synonyms; neither the
// search nor the word-identifier collection ever throws to its caller.
TEST_F(RemplacementsFixture, DamagedSynonymsDataGivesNothingAndNeverThrows)
{
    ASSERT_FALSE(octetsSynonymes.empty());
    ASSERT_FALSE(Cherche(u"la maison", u"maison").EstVide());
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison");
    ASSERT_NE(maison, nullptr);
    std::size_t const taille = octetsSynonymes.size();
    std::size_t const pas = std::max<std::size_t>(1, taille / 150);
    int lisibles = 0;
    for (std::size_t i = 0; i < taille; i += pas) {
        for (bool const tronque : {true, false}) {
            SCOPED_TRACE((tronque ? "cut at " : "byte damaged at ") + std::to_string(i));
            std::vector<char> octets = octetsSynonymes;
            if (tronque)
                octets.resize(i);
            else
                octets[i] = static_cast<char>(octets[i] ^ 0x5A);
            FichierEssai const fichier(octets.data(), octets.size());
            std::unique_ptr<fixture::SynonymesFixture> donnees;
            try {
                donnees = std::make_unique<fixture::SynonymesFixture>(fichier.Chemin());
            } catch (nbk::exceptions::Exception const &) {
                continue; // refused at opening: the module goes without synonyms
            }
            ++lisibles;
            fixture::ModuleFixtureFR().MetsDonneesSynonymes(donnees.get());
            EXPECT_NO_THROW(Cherche(u"la maison", u"maison"));
            std::set<IdMot> ids;
            EXPECT_NO_THROW(RemplacementContextuel::AjouteSynonymes(maison.get(), ids, contexte));
            fixture::ModuleFixtureFR().MetsDonneesSynonymes(nullptr);
        }
    }
    EXPECT_GT(lisibles, 0) << "some damage is only found when a record is read";
}

TEST(Remplacement, ConstructorsKeepEveryField)
{
    Remplacement const vide;
    EXPECT_TRUE(vide.Identificateur().EstVide());
    EXPECT_EQ(vide.Position().position, 0u);
    EXPECT_EQ(vide.Proximite(), 0.0);
    Remplacement const r(UniChaine(u"FR%2F12"), {3, 6}, UniChaine(u"hôtel"), UniChaine(u"l'hôtel"),
                         UniChaineFormatee(UniChaine(u"marque 3"), {}), UniChaineFormatee(UniChaine(u"m.3"), {}), 7,
                         0.5, true);
    Remplacement const copie = r;
    EXPECT_EQ(copie.Identificateur().Texte(), u"FR%2F12");
    EXPECT_EQ(copie.Position().longueur, 6u);
    EXPECT_EQ(copie.ChaineAvecRemplacement().Texte(), u"l'hôtel");
    EXPECT_EQ(copie.MarquesAbregeesXML().DonneChaineNonFormatee().Texte(), u"m.3");
    EXPECT_EQ(copie.Frequence(), 7);
    EXPECT_EQ(copie.Proximite(), 0.5);
    EXPECT_TRUE(copie.EstEpicene());
}

} // namespace
