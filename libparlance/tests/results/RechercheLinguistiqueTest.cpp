#include "libparlance/results/RechercheLinguistiqueIncrementale.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "libparlance/tests/fixture/SynonymesFixture.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "modules/common/dicoml/SynonymesML.h"
#include "modules/common/tests/dicoml/FichierEssai.h"

namespace {

using correcteur::incremental::ConteneurTexte;
using correcteur::incremental::DonneesPhrase;
using correcteur::incremental::IterateurPhrases;
using correcteur::incremental::TablePhrases;

// A word of a sentence's current analysis as the modules give it: its identity
// when asked without the chosen spelling differs from the one with it, so that
// a test sees which one the search takes.
class InfoMotIdentifie : public fixture::InfoMotReglable {
public:
    void DonneIdentDicoEtNoMot(IdMot &id, bool sansGraphieChoisie) const override
    {
        id = sansGraphieChoisie ? sansGraphie : avecGraphie;
    }
    IdMot sansGraphie;
    IdMot avecGraphie;
};

struct MotAnalyse {
    int debut;
    int fin;
    // The walk's flag: a spelling was chosen at the token.
    bool graphieChoisie;
    // Null: a position without word.
    std::shared_ptr<InfoMotIdentifie> mot;
};

class AnalyseMots : public fixture::AnalyseNeutre {
public:
    explicit AnalyseMots(std::vector<MotAnalyse> mots) : mots(std::move(mots)) {}
    void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &f) override
    {
        for (std::size_t i = 0; i < mots.size(); ++i)
            f(i, mots[i].graphieChoisie, mots[i].debut, mots[i].fin, 0, mots[i].mot.get());
    }
    std::vector<MotAnalyse> mots;
};

class TexteEnMemoire : public ConteneurTexte {
public:
    TablePhrases const &DonneTablePhrases() const override { return table; }
    bool EstPhraseVisible(Phrase const &p) const override { return !cachees.contains(&p); }

    TablePhrases table;
    std::set<Phrase const *> cachees;
};

std::string Texte(nbk::ChaineN const &c)
{
    return to_string(c);
}

// Every callback as one line: "R<rank>:<start>-<end>,...#<tag>" for results,
// "O<rank>" for a withdrawal, "A#<tag>" for applied options.
class Journal {
public:
    RechercheLinguistiqueIncrementale::Callbacks Callbacks()
    {
        return {[this](IterateurPhrases const &it, RechercheLinguistiqueIncrementale::Intervalles const &r,
                       std::optional<nbk::ChaineN> const &etiquette) {
                    std::string ligne = "R" + std::to_string(it.DonnePhrase()->DonneRangOrig()) + ":";
                    for (auto const &i : r)
                        ligne += (ligne.back() == ':' ? "" : ",") + std::to_string(i.borneDebut) + "-" +
                                 std::to_string(i.borneFin);
                    lignes.push_back(ligne + Etiquette(etiquette));
                },
                [this](IterateurPhrases const &it) {
                    lignes.push_back("O" + std::to_string(it.DonnePhrase()->DonneRangOrig()));
                },
                [this](std::optional<nbk::ChaineN> const &etiquette) { lignes.push_back("A" + Etiquette(etiquette)); }};
    }
    std::vector<std::string> Prends() { return std::exchange(lignes, {}); }

private:
    static std::string Etiquette(std::optional<nbk::ChaineN> const &e) { return e ? "#" + Texte(*e) : ""; }
    std::vector<std::string> lignes;
};

// The French fixture modules with synonyms for "maison" (château, hôtel) and a
// lexical field the test scripts; the sentences' words are fixture words.
class RechercheLinguistique : public fixture::InterfaceModulesFixture {
protected:
    // The multilingual interface of the fixture modules, with a scripted
    // lexical field.
    class InterfaceChampScripte : public InterfaceRovavoML {
    public:
        using InterfaceRovavoML::InterfaceRovavoML;
        void DonneListeIDMotChampLex(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids) override
        {
            if (mot != nullptr)
                ids.insert(champ.begin(), champ.end());
        }
        std::set<IdMot> champ;
    };

    void SetUp() override
    {
        InterfaceModulesFixture::SetUp();
        EcritSynonymes();
        rovavo = std::make_unique<InterfaceChampScripte>(contexte);
    }
    void TearDown() override
    {
        rovavo.reset();
        fixture::ModuleFixtureFR().MetsDonneesSynonymes(nullptr);
        InterfaceModulesFixture::TearDown();
    }

    void EcritSynonymes()
    {
        dicoml::EcrivainSynonymesML ecrivain;
        dicoml::CodeSynonymes const code = ecrivain.Code();
        auto entree = std::make_shared<dicoml::SynsMarquesML>(code, 1);
        for (char16_t const *s : {u"château", u"hôtel"}) {
            auto syn = std::make_shared<dicoml::SynML>(code);
            syn->noMot = No(s, eLangue::Francais);
            syn->forme = nbk::ChaineN(u"");
            syn->prefixe = nbk::ChaineN(u"");
            entree->syns.Ajoute(syn);
        }
        auto groupe = std::make_shared<dicoml::SynGroupeML>(code, 0);
        groupe->libelle = nbk::ChaineN(u"lieux");
        groupe->type = 1;
        groupe->synsMarques.Ajoute(entree);
        auto superSens = std::make_shared<dicoml::SynSuperSensML>(code);
        superSens->libelle = nbk::ChaineN(u"Habitation");
        superSens->groupes.Ajoute(groupe);
        auto maison = std::make_shared<dicoml::SynsMotML>(code);
        maison->superSens.Ajoute(superSens);
        ecrivain.AjouteSynonymes(No(u"maison", eLangue::Francais), maison);
        nbk::TamponMemoire octets;
        ecrivain.Ecris(octets);
        fichier = std::make_unique<FichierEssai>(octets);
        synonymes = std::make_unique<fixture::SynonymesFixture>(fichier->Chemin());
        fixture::ModuleFixtureFR().MetsDonneesSynonymes(synonymes.get());
    }

    IdMot Id(char16_t const *forme)
    {
        return IdMot(nbk::ChaineN(u"FR"), static_cast<int32_t>(No(forme, eLangue::Francais)));
    }

    // The universal fragment that names a French fixture word.
    UniChaine Fragment(char16_t const *forme)
    {
        return IdentificateurMotUniversel(eLangue::Francais, nbk::ChaineN(u"FR"), No(forme, eLangue::Francais), 0,
                                          UniChaine(), UniChaine(forme), UniChaine(), UniChaine(), UniChaine(), 0, 0,
                                          {})
            .FragmentEncoday();
    }

    // A word of the analysis standing for a fixture word, under the identity
    // the modules give an inflected form: its headword's.
    MotAnalyse Mot(int jeton, char16_t const *vedette, bool graphieChoisie = false)
    {
        auto mot = std::make_shared<InfoMotIdentifie>();
        mot->sansGraphie = Id(vedette);
        mot->avecGraphie = IdMot(nbk::ChaineN(u"FR"), 999999);
        if (graphieChoisie)
            std::swap(mot->sansGraphie, mot->avecGraphie);
        return {jeton, jeton, graphieChoisie, mot};
    }

    // A sentence of the text, of that rank, from the builder's description, with
    // its words.
    Phrase const *Ajoute(uint32_t rang, fixture::ConstructeurPhrase constructeur, std::vector<MotAnalyse> mots)
    {
        boost::uuids::uuid u{};
        u.data[0] = static_cast<uint8_t>(rang);
        constructeur.Rang(rang).Uuid(u).DebutDansTexteur(1000 * static_cast<int32_t>(rang));
        phrases.push_back(constructeur.Construis());
        Phrase const *p = phrases.back().get();
        texte.table[p] = DonneesPhrase{std::make_shared<AnalyseMots>(std::move(mots)), 0};
        return p;
    }
    Phrase const *Ajoute(uint32_t rang, std::u16string_view description, std::vector<MotAnalyse> mots)
    {
        return Ajoute(rang, fixture::ConstructeurPhrase(description), std::move(mots));
    }

    // Tokens: la 0-2, Maison 3-9, et 10-12, les 13-16, maisons 17-24, du 25-27,
    // château 28-35, . 36-37 (token 0 to 7); then Les 0-3, châteaux 4-12, . 13-14;
    // then chienne 0-7, et 8-10, chien 11-16, . 17-18.
    void TexteDeTroisPhrases()
    {
        Ajoute(1, u"la Maison et les maisons du château .",
               {Mot(1, u"maison"), Mot(4, u"maison"), Mot(6, u"château"), {7, 7, false, nullptr}});
        Ajoute(2, u"Les châteaux .", {Mot(1, u"château")});
        Ajoute(3, u"chienne et chien .", {Mot(0, u"chienne"), Mot(2, u"chien")});
    }

    OptionsRechercheLinguistique Options(char16_t const *mot, char16_t const *forme, bool toutes = false,
                                         bool syn = false, bool famille = false, bool champ = false)
    {
        OptionsRechercheLinguistique o;
        o.identifiant = Fragment(mot);
        o.formeCherchee = nbk::ChaineN(forme);
        o.toutesLesFormes = toutes;
        o.synonymes = syn;
        o.famille = famille;
        o.champLexical = champ;
        return o;
    }

    void InsereTout(RechercheLinguistiqueIncrementale &r)
    {
        for (IterateurPhrases it = texte.DebutTexte(); it != texte.FinTexte(); ++it)
            r.InserePhrase(it);
    }

    std::unique_ptr<FichierEssai> fichier;
    std::unique_ptr<fixture::SynonymesFixture> synonymes;
    std::unique_ptr<InterfaceChampScripte> rovavo;
    std::vector<std::shared_ptr<fixture::PhraseConstruite>> phrases;
    TexteEnMemoire texte;
    Journal journal;
};

TEST_F(RechercheLinguistique, ByWordSynonymsFamilyAndField)
{
    struct Cas {
        char const *nom;
        OptionsRechercheLinguistique options;
        std::vector<std::string> attendu;
    };
    TexteDeTroisPhrases();
    rovavo->champ = {Id(u"chien")};
    std::vector<Cas> const cas{
        {"the typed form, in any case; another inflection does not count",
         Options(u"maison", u"maison"),
         {"R1:3-9", "A"}},
        {"the typed form as an inflection", Options(u"maison", u"MAISONS"), {"R1:17-24", "A"}},
        {"every form", Options(u"maison", u"", true), {"R1:3-9,17-24", "A"}},
        {"synonyms count in every form", Options(u"maison", u"maison", false, true),
         {"R1:3-9,28-35", "R2:4-12", "A"}},
        {"the family of the word", Options(u"chienne", u"chienne", false, false, true), {"R3:0-7,11-16", "A"}},
        {"the lexical field", Options(u"château", u"", true, false, false, true),
         {"R1:28-35", "R2:4-12", "R3:11-16", "A"}},
        {"a form that is not in the text", Options(u"maison", u"logis"), {"A"}},
    };
    for (Cas const &c : cas) {
        RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
        recherche.MetsOptions(c.options, texte, rovavo.get());
        EXPECT_EQ(journal.Prends(), c.attendu) << c.nom;
        // Sentences entering afterwards report the same.
        RechercheLinguistiqueIncrementale parInsertions(journal.Callbacks());
        parInsertions.MetsOptions(c.options, TexteEnMemoire(), rovavo.get());
        journal.Prends();
        InsereTout(parInsertions);
        std::vector<std::string> attendu = c.attendu;
        attendu.pop_back();
        EXPECT_EQ(journal.Prends(), attendu) << c.nom;
    }
}

TEST_F(RechercheLinguistique, TheWordsIdentityIsTheOneWithoutTheChosenSpelling)
{
    // A token whose spelling was chosen: the walk's flag is set and the word is
    // asked for its identity with the flag cleared.
    Ajoute(1, u"la maison .", {Mot(1, u"maison", true)});
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    recherche.MetsOptions(Options(u"maison", u"maison"), texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R1:3-9", "A"}));
}

TEST_F(RechercheLinguistique, RangesAreInTheTextEditorsText)
{
    // The editor holds a soft hyphen inside the word that the displayed text
    // leaves out, and the sentence starts at 2000 in the editor: the range is
    // relative to the sentence and spans the hyphen. A word taking no room in
    // the displayed text is passed over.
    nbk::MapPos map = nbk::MapPos::DepuisBlocs({
        {0, 6, 0, 6, {true, true}},
        {6, 7, 6, 6, {false, false}},
        {7, 12, 6, 11, {true, true}},
    });
    fixture::ConstructeurPhrase constructeur(u"la maison .");
    constructeur.TexteTexteur(u"la mai\u00ADson .", map);
    MotAnalyse vide = Mot(1, u"maison");
    vide.debut = 2; // a range ending before it starts: nothing
    vide.fin = 1;
    Ajoute(2, constructeur, {Mot(1, u"maison"), vide});
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    recherche.MetsOptions(Options(u"maison", u"", true), texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R2:3-10", "A"}));
}

TEST_F(RechercheLinguistique, OptionChanges)
{
    TexteDeTroisPhrases();
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    OptionsRechercheLinguistique maison = Options(u"maison", u"maison");
    maison.etiquette = nbk::ChaineN(u"t1");
    recherche.MetsOptions(maison, texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R1:3-9#t1", "A#t1"}));

    // The same options (the form normalised the same way): nothing recomputed.
    OptionsRechercheLinguistique memes = maison;
    memes.formeCherchee = nbk::ChaineN(u"  maison ");
    recherche.MetsOptions(memes, texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"A#t1"}));
    EXPECT_EQ(Texte(recherche.DonneOptions().formeCherchee), "maison");

    // Changed while active: every sentence of the text is withdrawn, then only
    // those with occurrences report.
    OptionsRechercheLinguistique avecSynonymes = maison;
    avecSynonymes.synonymes = true;
    avecSynonymes.etiquette = nbk::ChaineN(u"t2");
    recherche.MetsOptions(avecSynonymes, texte, rovavo.get());
    EXPECT_EQ(journal.Prends(),
              (std::vector<std::string>{"O1", "O2", "O3", "R1:3-9,28-35#t2", "R2:4-12#t2", "A#t2"}));

    // A change of tag alone is a change.
    avecSynonymes.etiquette.reset();
    recherche.MetsOptions(avecSynonymes, texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"O1", "O2", "O3", "R1:3-9,28-35", "R2:4-12", "A"}));

    // Made inactive: withdrawn, then insertions and releases are ignored.
    OptionsRechercheLinguistique inactives = avecSynonymes;
    inactives.identifiant = UniChaine();
    recherche.MetsOptions(inactives, texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"O1", "O2", "O3", "A"}));
    EXPECT_TRUE(recherche.DonneMotsAChercher().empty());
    InsereTout(recherche);
    recherche.LiberePhrase(texte.DebutTexte());
    EXPECT_TRUE(journal.Prends().empty());

    // From inactive to active: computed at once, nothing withdrawn.
    recherche.MetsOptions(Options(u"chien", u"chien"), texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R3:11-16", "A"}));

    // Reset: no callback, inactive again.
    recherche.Raz();
    EXPECT_FALSE(recherche.DonneOptions().EstActive());
    recherche.LiberePhrase(texte.DebutTexte());
    EXPECT_TRUE(journal.Prends().empty());
}

TEST_F(RechercheLinguistique, SentencesEnteringAndLeaving)
{
    TexteDeTroisPhrases();
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    recherche.MetsOptions(Options(u"maison", u"", true), TexteEnMemoire(), rovavo.get());
    journal.Prends();
    IterateurPhrases const premiere = texte.DebutTexte();
    recherche.InserePhrase(premiere);
    recherche.LiberePhrase(premiere);
    // A sentence without occurrences reports nothing on entry and is withdrawn
    // on release all the same.
    recherche.InserePhrase(texte.DonneIterateurPhrases(phrases[2].get()));
    recherche.LiberePhrase(texte.DonneIterateurPhrases(phrases[2].get()));
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R1:3-9,17-24", "O1", "O3"}));
}

TEST_F(RechercheLinguistique, ComputingSwitchedOffAndOn)
{
    TexteDeTroisPhrases();
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    recherche.MetsOptions(Options(u"château", u"", true), TexteEnMemoire(), rovavo.get());
    journal.Prends();
    recherche.ChangeActivationCalculResultats(false);
    recherche.ChangeActivationCalculResultats(false);
    EXPECT_FALSE(recherche.EstCalculActif());

    // Inserted in reverse order; the first one released again before computing
    // comes back: no callback until then, and only the pending ones report, in
    // text order.
    IterateurPhrases const p1 = texte.DebutTexte();
    IterateurPhrases const p2 = texte.DonneIterateurPhrases(phrases[1].get());
    IterateurPhrases const p3 = texte.DonneIterateurPhrases(phrases[2].get());
    recherche.InserePhrase(p3);
    recherche.InserePhrase(p2);
    recherche.InserePhrase(p1);
    recherche.LiberePhrase(p1);
    EXPECT_TRUE(journal.Prends().empty());
    recherche.ChangeActivationCalculResultats(true);
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R2:4-12"}));
    recherche.ChangeActivationCalculResultats(true);
    EXPECT_TRUE(journal.Prends().empty());

    // Off again: a sentence computed before is withdrawn on release even so.
    recherche.ChangeActivationCalculResultats(false);
    recherche.LiberePhrase(p2);
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"O2"}));

    // Options changing while off: computed sentences withdrawn, pending ones
    // dropped silently; then every sentence waits for computing.
    recherche.InserePhrase(p1);
    recherche.MetsOptions(Options(u"maison", u"", true), texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"O2", "O3", "A"}));
    recherche.ChangeActivationCalculResultats(true);
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R1:3-9,17-24"}));

    // Pending sentences are dropped when computing comes back under inactive
    // options.
    recherche.ChangeActivationCalculResultats(false);
    recherche.InserePhrase(p3);
    recherche.Raz();
    recherche.ChangeActivationCalculResultats(true);
    EXPECT_TRUE(journal.Prends().empty());
}

TEST_F(RechercheLinguistique, DamagedOrUnknownIdentifiersFindNothing)
{
    TexteDeTroisPhrases();
    UniChaine const bon = Fragment(u"maison");
    UniChaine abime = bon;
    abime = abime.SousChaine(0, abime.Longueur() - 1) + UniChaine(bon.Texte().back() == u'0' ? u"1" : u"0");
    struct Cas {
        char const *nom;
        UniChaine identifiant;
        InterfaceRovavo *rovavo;
    };
    std::vector<Cas> const cas{
        {"a wrong check sum", abime, rovavo.get()},
        {"truncated", bon.SousChaine(0, bon.Longueur() / 2), rovavo.get()},
        {"not a fragment", UniChaine(u"maison"), rovavo.get()},
        {"a word number the lexicon does not have",
         IdentificateurMotUniversel(eLangue::Francais, nbk::ChaineN(u"FR"), 999999, 0, UniChaine(), UniChaine(u"x"),
                                    UniChaine(), UniChaine(), UniChaine(), 0, 0, {})
             .FragmentEncoday(),
         rovavo.get()},
        {"no lexical interface", bon, nullptr},
    };
    for (Cas const &c : cas) {
        RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
        OptionsRechercheLinguistique o = Options(u"maison", u"", true, true, true, true);
        o.identifiant = c.identifiant;
        recherche.MetsOptions(o, texte, c.rovavo);
        EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"A"})) << c.nom;
        EXPECT_TRUE(recherche.DonneMotsAChercher().empty()) << c.nom;
        InsereTout(recherche);
        EXPECT_TRUE(journal.Prends().empty()) << c.nom;
    }
}

TEST_F(RechercheLinguistique, SentencesWithoutAnalysisOrWithStalePositions)
{
    // No analysis; a word whose tokens lie beyond the sentence's tokens (an
    // analysis of an older text); an iterator at the end of the text.
    Ajoute(1, u"la maison .", {Mot(1, u"maison")});
    texte.table.begin()->second.analyse.reset();
    Ajoute(2, u"la maison .", {Mot(1, u"maison"), Mot(40, u"maison")});
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    recherche.MetsOptions(Options(u"maison", u"maison"), TexteEnMemoire(), rovavo.get());
    journal.Prends();
    InsereTout(recherche);
    recherche.InserePhrase(texte.FinTexte());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R2:3-9"}));
}

TEST_F(RechercheLinguistique, HiddenSentencesAreNotWalkedByOptionChanges)
{
    TexteDeTroisPhrases();
    texte.cachees.insert(phrases[1].get());
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    recherche.MetsOptions(Options(u"château", u"", true), texte, rovavo.get());
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"R1:28-35", "A"}));
}

TEST_F(RechercheLinguistique, NoWaitingSentenceOutlivesAChangeOfOptions)
{
    // A waiting sentence that is no longer shown is not walked when the options
    // change; it leaves the text while the options are inactive (its release
    // is not heard) and is destroyed. Later insertions must not meet it.
    TexteDeTroisPhrases();
    RechercheLinguistiqueIncrementale recherche(journal.Callbacks());
    recherche.MetsOptions(Options(u"château", u"", true), TexteEnMemoire(), rovavo.get());
    recherche.ChangeActivationCalculResultats(false);
    recherche.InserePhrase(texte.DonneIterateurPhrases(phrases[1].get()));
    texte.cachees.insert(phrases[1].get());
    OptionsRechercheLinguistique inactives;
    recherche.MetsOptions(inactives, texte, rovavo.get());
    recherche.LiberePhrase(texte.DonneIterateurPhrases(phrases[1].get()));
    texte.table.erase(phrases[1].get());
    texte.cachees.clear();
    phrases[1].reset();
    journal.Prends();

    recherche.MetsOptions(Options(u"château", u"", true), texte, rovavo.get());
    recherche.ChangeActivationCalculResultats(true);
    EXPECT_EQ(journal.Prends(), (std::vector<std::string>{"A", "R1:28-35"}));
}

TEST(OptionsRechercheLinguistique, ActivityEqualityAndReset)
{
    OptionsRechercheLinguistique o;
    EXPECT_FALSE(o.EstActive());
    o.identifiant = UniChaine(u"FRU...");
    EXPECT_FALSE(o.EstActive()) << "a word without form nor every form";
    o.toutesLesFormes = true;
    EXPECT_TRUE(o.EstActive());
    o.toutesLesFormes = false;
    o.formeCherchee = nbk::ChaineN(u"x");
    EXPECT_TRUE(o.EstActive());

    OptionsRechercheLinguistique autre = o;
    EXPECT_TRUE(autre == o);
    autre.formeCherchee = nbk::ChaineN(u"X");
    EXPECT_FALSE(autre == o) << "strings compare exactly";
    autre = o;
    autre.etiquette = nbk::ChaineN(u"");
    EXPECT_FALSE(autre == o) << "an empty tag is a tag";
    autre = o;
    autre.champLexical = true;
    EXPECT_FALSE(autre == o);

    o.etiquette = nbk::ChaineN(u"t");
    o.synonymes = o.famille = o.champLexical = o.toutesLesFormes = true;
    o.Raz();
    EXPECT_TRUE(o == OptionsRechercheLinguistique());
}

} // namespace
