// The words of a personal dictionary: look-ups (exact and under options, by
// language, from every run start of a text, prefixes, patterns, anagrams,
// translations, by number), saves and removals (new, changed, duplicated, all or
// nothing), identifiers, ambiguous forms, the word states with their
// notifications and their order, bulk operations, the check after a change of
// engine version, and searches racing saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/text/ResultatAyantCommeTraduction.h"

namespace {

using rdico::RechercheDicoPerso;
using Options = rdico::InterfaceRechercheDico::TableOptions;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

Options O(std::initializer_list<std::pair<UniChaine const *, uint64_t>> valeurs)
{
    Options o;
    o.Insere(rdico::BitsLanguesActives, 6);
    for (auto const &[cle, v] : valeurs)
        o.InsereOuRemplace(*cle, v);
    return o;
}

// The texts of the forms found, with their language, in order.
std::vector<std::u16string> Textes(rdico::ListeInfoFormes const &formes)
{
    std::vector<std::u16string> t;
    for (auto const &f : formes)
        t.emplace_back(std::u16string(f->DonneChaine().Prete()) + (f->Langue() == eLangue::Anglais ? u"/en" : u""));
    return t;
}

class Mots : public ::testing::Test {
protected:
    Mots()
    {
        rdico::StructuresDicosPerso::_ReinitialisePartage();
        EXPECT_TRUE(dico.Nouveau(memoire.Flux(), N(u"Perso")));
        dico.MetsDelegue(&delegue);
    }
    ~Mots() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Mot(char16_t const *forme,
                                                            std::vector<char16_t const *> flexions = {},
                                                            uint32_t langue = 2, uint32_t categ = 1)
    {
        auto e = dico.ConstruireNouveauMot(langue, N(forme));
        // The bilingual entry takes its category from its headword.
        if (langue != 6)
            e->_MetsCateg(categ);
        uint8_t type = 1;
        for (char16_t const *f : flexions)
            e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(type++, N(f)));
        return e;
    }
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Enregistre(char16_t const *forme,
                                                                   std::vector<char16_t const *> flexions = {},
                                                                   uint32_t langue = 2)
    {
        auto e = Mot(forme, flexions, langue);
        EXPECT_TRUE(dico.EnregistrerMot(e));
        return e;
    }
    rdico::ListeInfoFormes Cherche(char16_t const *texte, Options const &options)
    {
        rdico::ListeInfoFormes r;
        dico.DonneMots(N(texte), options, r, nullptr);
        return r;
    }
    uint8_t Etat(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &e) const
    {
        return dico.DonneInfoFormeDicoPerso(e->Identificateur())->Etat();
    }

    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    essais::Memoire memoire;
    RechercheDicoPerso dico{contexte, std::make_shared<essais::FabriqueEssai>()};
    essais::DelegueEssai delegue;
};

// ---- Look-ups ----

TEST_F(Mots, ExactLookUpsFollowTheComparisonOptions)
{
    Enregistre(u"Avion", {u"Avion", u"Avions"});
    Enregistre(u"œuvre");
    struct Cas {
        char const *nom;
        char16_t const *texte;
        Options options;
        std::vector<std::u16string> attendu;
    };
    Cas const cas[] = {
        {"exact", u"Avion", O({}), {u"Avion"}},
        {"case counts", u"avion", O({}), {}},
        {"case ignored", u"avions", O({{&rdico::MalgrayCasse, 1}}), {u"Avions"}},
        {"ligatures ignored", u"oeuvre", O({}), {u"œuvre"}},
        {"accents count", u"ávion", O({{&rdico::MalgrayCasse, 1}}), {}},
        {"accents ignored", u"ávion", O({{&rdico::MalgrayCasse, 1}, {&rdico::MalgrayAccent, 1}}), {u"Avion"}},
        {"an inflected form", u"Avions", O({}), {u"Avions"}},
        {"no language named: both", u"Avion", Options(), {u"Avion"}},
        {"no language", u"Avion", O({{&rdico::BitsLanguesActives, 0}}), {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Textes(Cherche(c.texte, c.options)), c.attendu);
    }
    auto r = Cherche(u"Avion", O({}));
    ASSERT_EQ(r.Taille(), 1u);
    EXPECT_EQ(r[0]->IdentDico(), dico.Ident());
    EXPECT_EQ(r[0]->DonneDebut(), 0);
    EXPECT_EQ(r[0]->DonneFin(), 5);
}

TEST_F(Mots, ABilingualEntryAnswersInTheLanguagesAsked)
{
    Enregistre(u"Radar", {}, 6);
    EXPECT_EQ(Textes(Cherche(u"Radar", O({{&rdico::BitsLanguesActives, 2}}))), std::vector<std::u16string>{u"Radar"});
    EXPECT_EQ(Textes(Cherche(u"Radar", O({{&rdico::BitsLanguesActives, 6}}))),
              (std::vector<std::u16string>{u"Radar", u"Radar/en"}));
    EXPECT_EQ(Textes(Cherche(u"Radar", O({{&rdico::BitsLanguesActives, 4}}))), std::vector<std::u16string>{u"Radar/en"});
}

TEST_F(Mots, TheLexicalAnalysisSearchesFromEveryRunStart)
{
    Enregistre(u"pomme");
    Enregistre(u"terre");
    Enregistre(u"de");
    auto r = Cherche(u"pomme de terre", O({{&rdico::AnalyseLexicale, 1}}));
    std::vector<std::pair<std::u16string, int>> trouves;
    for (auto const &f : r)
        trouves.emplace_back(std::u16string(f->DonneChaine().Prete()), f->DonneDebut());
    EXPECT_EQ(trouves, (std::vector<std::pair<std::u16string, int>>{{u"pomme", 0}, {u"de", 6}, {u"terre", 9}}));
    for (auto const &f : r)
        EXPECT_EQ(f->DonneFin(), f->DonneDebut() + f->DonneChaine().Longueur());
}

TEST_F(Mots, PrefixesPatternsAndAnagrams)
{
    Enregistre(u"chaton", {u"chaton", u"chatons"});
    Enregistre(u"château");
    Enregistre(u"tronc");
    Enregistre(u"chien");
    rdico::ListeInfoFormes r;
    // Prefix: one proposal per word, whatever the forms that begin so.
    Options const sansAccents = O({{&rdico::MalgrayAccent, 1}, {&rdico::MalgrayCasse, 1}});
    dico.DonneMotsCommencant(N(u"chat"), sansAccents, r, nullptr);
    std::vector<std::u16string> t = Textes(r);
    std::sort(t.begin(), t.end());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], u"château");
    r.Ajoute(nullptr);
    dico.DonneMotsCommencantAvecListe(rdico::InterfaceRechercheDico::ListeChaines(), O({}), r, nullptr);
    EXPECT_EQ(r.Taille(), 0u);
    dico.DonneMotsCommencant(N(u"chat"), O({{&rdico::MalgrayAccent, 1}, {&rdico::MaxMotsATrouver, 1}}), r, nullptr);
    EXPECT_EQ(r.Taille(), 1u);

    dico.DonneMotsAvecJoker(N(u"ch?en"), O({}), r, nullptr);
    EXPECT_EQ(Textes(r), std::vector<std::u16string>{u"chien"});
    dico.DonneMotsAvecJoker(N(u"chat*"), O({{&rdico::MaxMotsATrouver, 10}}), r, nullptr);
    t = Textes(r);
    std::sort(t.begin(), t.end());
    // One record per form of the index: the canonical form and the equal
    // inflected form are one key.
    EXPECT_EQ(t, (std::vector<std::u16string>{u"chaton", u"chatons"}));

    dico.DonneMotsAnagrammes(N(u"crton"), O({}), r, nullptr);
    EXPECT_EQ(Textes(r), std::vector<std::u16string>{u"tronc"});
    dico.DonneMotsAnagrammes(N(u"xyz"), O({}), r, nullptr);
    EXPECT_EQ(r.Taille(), 0u);
}

TEST_F(Mots, WordsHavingATranslationAndLookUpsByNumber)
{
    auto chat = Mot(u"chat");
    IdentificateurMotUniversel cat(eLangue::Anglais, nbk::ChaineN(u"EN"), 42, 1, UniChaine(), UniChaine(u"cat"),
                                   UniChaine(), UniChaine(), UniChaine(), 0, 0, nbk::ListeC<unsigned char>());
    chat->MetsTraductions({cat});
    ASSERT_TRUE(dico.EnregistrerMot(chat));
    Enregistre(u"chien");
    nbk::ListeT<rdico::ResultatAyantCommeTraduction> r;
    dico.DonneMotsAyantCommeTraduction({nbk::ChaineN(u"EN"), 42}, r, nullptr);
    ASSERT_EQ(r.Taille(), 1u);
    EXPECT_EQ(r[0].forme->DonneChaine(), N(u"chat"));
    EXPECT_EQ(r[0].info[0], 255);
    r.Vide();
    dico.DonneMotsAyantCommeTraduction({nbk::ChaineN(u"EN"), 43}, r, nullptr);
    EXPECT_EQ(r.Taille(), 0u);

    EXPECT_EQ(dico.FormeCanoniquePourNoMot(chat->Identificateur()), N(u"chat"));
    EXPECT_EQ(dico.DonneVariante(chat->Identificateur(), 3), N(u"chat"));
    EXPECT_TRUE(dico.FormeCanoniquePourNoMot(chat->Identificateur() + 1).EstVide());
    EXPECT_TRUE(dico.DonneResume(eLangue::Francais, nullptr, chat->Identificateur() + 1,
                                 ResumesDicos::eTypeDictionnaire{}, false, 0)
                    .EstVide());
    nbk::ListeT<ResumesDicos::Resume> resumes;
    EXPECT_FALSE(dico.DonneResumes(eLangue::Francais, nullptr, chat->Identificateur() + 1, &resumes, false));
    EXPECT_EQ(dico.PrendsIndexRechercheAvancee(), static_cast<IndexRechercheAvancee *>(&dico));
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> fiche;
    EXPECT_TRUE(dico.InfoFormeCanoniqueDicoPersoPourInfoForme(chat->Identificateur(), fiche));
    EXPECT_EQ(fiche, chat);
    EXPECT_FALSE(dico.InfoFormeCanoniqueDicoPersoPourInfoForme(0, fiche));
    EXPECT_EQ(dico.DonneMasqueLangues(), 6u);
}

// ---- Saving and removing ----

TEST_F(Mots, ANewEntryIsIndexedUnderEachOfItsForms)
{
    auto e = Mot(u"vélo", {u"vélo", u"vélos"});
    uint32_t const id = e->Identificateur();
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(e->EstNouveau());
    ASSERT_TRUE(dico.EnregistrerMot(e));
    EXPECT_FALSE(e->EstNouveau());
    EXPECT_EQ(dico.NombreDeMots(), 1u);
    EXPECT_EQ(dico.IdentsPourForme(N(u"vélo")), nbk::ListeC<unsigned int>{id});
    EXPECT_EQ(dico.IdentsPourForme(N(u"vélos")), nbk::ListeC<unsigned int>{id});
    EXPECT_EQ(dico.NombreDeFormesIndexees(), 2u);
    EXPECT_EQ(dico.InfoFormePourIdent(id), e);

    // A changed copy: B replaces A in the index, and both are changed forms.
    auto copie = e->Clone();
    copie->FormesFlechies()[1].MetsForme(N(u"bicyclettes"), false);
    delegue.recues.clear();
    ASSERT_TRUE(dico.EnregistrerMot(copie));
    EXPECT_EQ(dico.IdentsPourForme(N(u"vélos")).Taille(), 0u);
    EXPECT_EQ(dico.IdentsPourForme(N(u"bicyclettes")), nbk::ListeC<unsigned int>{id});
    EXPECT_EQ(dico.NombreDeMots(), 1u);
    ASSERT_EQ(delegue.Suite(), (std::vector<std::string>{"enregistre", "etats", "modifies"}));
    EXPECT_EQ(delegue.recues[2].formes, (std::vector<std::u16string>{u"bicyclettes", u"vélo", u"vélos"}));
    EXPECT_EQ(delegue.recues[2].idents, std::vector<uint32_t>{id});
}

TEST_F(Mots, AListWithAnUnknownWordChangesNothing)
{
    auto connu = Enregistre(u"avion");
    std::string const avant = essais::Octets(*memoire.binaire);
    auto nouveau = Mot(u"bateau");
    auto inconnu = Mot(u"cerise");
    inconnu->MetsEstNouveau(false);
    delegue.recues.clear();
    nbk::ChaineN erreur;
    EXPECT_FALSE(dico.EnregistrerMots(rdico::ListeEntreesDicoPerso{nouveau, inconnu}, &erreur));
    EXPECT_EQ(to_string(UniChaine(erreur.Prete())),
              "Impossible d’enregistrer le mot, car le mot est inconnu du dictionnaire personnel");
    EXPECT_EQ(dico.NombreDeMots(), 1u);
    EXPECT_TRUE(nouveau->EstNouveau());
    EXPECT_EQ(dico.IdentsPourForme(N(u"bateau")).Taille(), 0u);
    EXPECT_EQ(essais::Octets(*memoire.binaire), avant);
    EXPECT_TRUE(delegue.recues.empty());

    // Removing: an entry listed twice counts once; an unknown one refuses all.
    EXPECT_FALSE(dico.SupprimerMots(rdico::ListeEntreesDicoPerso{connu, inconnu}, &erreur));
    EXPECT_EQ(dico.NombreDeMots(), 1u);
    ASSERT_TRUE(dico.SupprimerMots(rdico::ListeEntreesDicoPerso{connu, connu}, &erreur));
    EXPECT_EQ(dico.NombreDeMots(), 0u);
    EXPECT_EQ(dico.NombreDeFormesIndexees(), 0u);
    EXPECT_EQ(delegue.Suite(), (std::vector<std::string>{"enregistre", "etats", "modifies", "supprimes"}));
    EXPECT_EQ(delegue.recues[3].idents, std::vector<uint32_t>{connu->Identificateur()});
}

TEST_F(Mots, IdentifiersAreNeverZeroNorTakenTwice)
{
    auto premier = Enregistre(u"avion");
    // A new entry that carries a taken identifier, or 0, gets another.
    auto double_ = Mot(u"bateau");
    double_->MetsIdentificateur(premier->Identificateur());
    auto zero = Mot(u"cerise");
    zero->MetsIdentificateur(0);
    ASSERT_TRUE(dico.EnregistrerMots(rdico::ListeEntreesDicoPerso{double_, zero}));
    EXPECT_NE(double_->Identificateur(), premier->Identificateur());
    EXPECT_NE(zero->Identificateur(), 0u);
    EXPECT_EQ(dico.NombreDeMots(), 3u);
    EXPECT_EQ(dico.InfoFormePourIdent(premier->Identificateur())->Forme(), N(u"avion"));

    // Draws replay from a seed: every value is a fresh identifier of the
    // whole range.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(7);
    nbk::ListeT<unsigned int> exclus{1u, 2u};
    bool hautBit = false;
    for (int i = 0; i < 200; ++i) {
        uint32_t const id = dico.ConsommeIdentificateurExcluant(exclus);
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(exclus.Contient(id));
        hautBit = hautBit || (id & 0x80000000u) != 0;
    }
    EXPECT_TRUE(hautBit);

    // A duplicate draws from the target dictionary.
    auto copie = dico.DupliqueMot(premier);
    EXPECT_TRUE(copie->EstNouveau());
    EXPECT_NE(copie->Identificateur(), premier->Identificateur());
    EXPECT_EQ(copie->Forme(), N(u"avion"));
}

TEST_F(Mots, AmbiguousForms)
{
    auto avion = Enregistre(u"avion", {u"avion", u"avions"});
    auto autre = Mot(u"Avions");
    ASSERT_TRUE(dico.EnregistrerMot(autre));
    bool canonique = true;
    EXPECT_EQ(dico.TrouveFormeAmbigue(avion, &canonique), N(u"avions"));
    EXPECT_FALSE(canonique);
    EXPECT_EQ(dico.TrouveFormeAmbigue(autre, &canonique), N(u"Avions"));
    EXPECT_TRUE(canonique);
    auto seul = Enregistre(u"zèbre");
    canonique = true;
    EXPECT_TRUE(dico.TrouveFormeAmbigue(seul, &canonique).EstVide());
    EXPECT_TRUE(canonique);
}

// ---- Word states ----

TEST_F(Mots, TwoWordsOfOneFormCollideUntilOneIsRemoved)
{
    auto a = Enregistre(u"radar");
    EXPECT_EQ(Etat(a), 0);
    delegue.recues.clear();
    auto b = Enregistre(u"Radar");
    EXPECT_EQ(Etat(a), 2);
    EXPECT_EQ(Etat(b), 2);
    ASSERT_EQ(delegue.Suite(), (std::vector<std::string>{"enregistre", "etats", "modifies"}));
    std::vector<uint32_t> changes = delegue.recues[1].idents;
    std::vector<uint32_t> attendus{a->Identificateur(), b->Identificateur()};
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(changes, attendus);

    delegue.recues.clear();
    ASSERT_TRUE(dico.SupprimerMot(b));
    EXPECT_EQ(Etat(a), 0);
    ASSERT_EQ(delegue.Suite(), (std::vector<std::string>{"enregistre", "etats", "modifies", "supprimes"}));
    EXPECT_EQ(delegue.recues[1].idents, std::vector<uint32_t>{a->Identificateur()});

    // A save that changes no state still tells it, with nothing.
    delegue.recues.clear();
    Enregistre(u"zèbre");
    ASSERT_EQ(delegue.recues.size(), 3u);
    EXPECT_TRUE(delegue.recues[1].idents.empty());
}

// The stored trees keep their shape, so a batch (an import) must build them in
// the order of its list: its binary is the one of the same words saved one at
// a time, in that order, with the same identifiers, inflections, a word given
// twice and a word saved again in the batch.
TEST_F(Mots, ABatchWritesTheBinaryOfItsWordsSavedOneAtATime)
{
    std::mt19937 alea(29);
    struct Mot {
        std::u16string forme;
        uint32_t ident;
        bool flexion;
    };
    std::vector<Mot> mots;
    for (int i = 0; i < 300; ++i) {
        std::u16string forme = u"mot";
        for (int n = i; n > 0; n /= 26)
            forme += char16_t(u'a' + n % 26);
        mots.push_back({forme, static_cast<uint32_t>(alea() | 1), i % 7 == 0});
    }
    auto binaire = [&](bool enUneFois, std::string &ident) {
        essais::Memoire m;
        RechercheDicoPerso d{contexte, std::make_shared<essais::FabriqueEssai>()};
        EXPECT_TRUE(d.Nouveau(m.Flux(), N(u"Lot")));
        ident = to_string(d.Ident());
        auto deja = d.ConstruireNouveauMot(2, N(u"déjà"));
        deja->_MetsCateg(1);
        deja->MetsIdentificateur(7);
        EXPECT_TRUE(d.EnregistrerMot(deja));
        rdico::ListeEntreesDicoPerso lot;
        for (Mot const &mot : mots) {
            auto e = d.ConstruireNouveauMot(2, nbk::ChaineN(mot.forme));
            e->_MetsCateg(1);
            e->MetsIdentificateur(mot.ident);
            if (mot.flexion)
                e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, nbk::ChaineN(mot.forme + u"s")));
            lot.Ajoute(e);
            if (lot.Taille() == 100)
                lot.Ajoute(e);
            if (lot.Taille() == 150) {
                deja->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, N(u"déjàs")));
                lot.Ajoute(deja);
            }
        }
        if (enUneFois) {
            EXPECT_TRUE(d.EnregistrerMots(lot));
        } else {
            for (auto const &e : lot)
                EXPECT_TRUE(d.EnregistrerMot(e));
        }
        EXPECT_EQ(d.NombreDeMots(), mots.size() + 1);
        return essais::Octets(*m.binaire);
    };
    std::string identLot, identUnAUn;
    std::string lot = binaire(true, identLot);
    std::string const unAUn = binaire(false, identUnAUn);
    ASSERT_EQ(identLot.size(), identUnAUn.size());
    std::size_t const position = lot.find(identLot);
    ASSERT_NE(position, std::string::npos);
    lot.replace(position, identLot.size(), identUnAUn);
    EXPECT_TRUE(lot == unAUn);
}

// A large save (an import) settles most forms without looking each one up; the
// states must be those of the same words saved one at a time, collisions under
// case, ligatures and punctuation included, and against a word saved before.
TEST_F(Mots, ALargeSaveGivesTheStatesOfOneWordAtATime)
{
    std::vector<std::u16string> textes = {u"radar",  u"Radar", u"cœur",      u"coeur",     u"Œuvre", u"oeuvre",
                                          u"l’ami",  u"l'ami", u"porte-clé", u"porte clé", u"anti-", u"anti",
                                          u"été",    u"ete",   u"ﬁn",        u"fin",       u"Ætna",  u"aetna",
                                          u"Paris!", u"paris", u"seul"};
    for (int i = 0; i < 40; ++i)
        textes.push_back(u"mot" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26)));
    auto etats = [&](RechercheDicoPerso &d, bool enUneFois) {
        auto avant = d.ConstruireNouveauMot(2, N(u"CŒUR"));
        avant->_MetsCateg(1);
        EXPECT_TRUE(d.EnregistrerMot(avant));
        rdico::ListeEntreesDicoPerso lot;
        std::vector<std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso>> entrees;
        for (std::u16string const &t : textes) {
            auto e = d.ConstruireNouveauMot(2, nbk::ChaineN(t));
            e->_MetsCateg(1);
            entrees.push_back(e);
            if (enUneFois) {
                lot.Ajoute(e);
            } else {
                EXPECT_TRUE(d.EnregistrerMot(e));
            }
        }
        if (enUneFois) {
            EXPECT_TRUE(d.EnregistrerMots(lot));
        }
        std::vector<int> sortie{d.DonneInfoFormeDicoPerso(avant->Identificateur())->Etat()};
        for (auto const &e : entrees)
            sortie.push_back(d.DonneInfoFormeDicoPerso(e->Identificateur())->Etat());
        return sortie;
    };
    essais::Memoire autreMemoire;
    RechercheDicoPerso unAUn{contexte, std::make_shared<essais::FabriqueEssai>()};
    ASSERT_TRUE(unAUn.Nouveau(autreMemoire.Flux(), N(u"Un à un")));
    std::vector<int> const attendu = etats(unAUn, false);
    std::vector<int> const obtenu = etats(dico, true);
    EXPECT_EQ(obtenu, attendu);
    // The collisions the look-up sees: case, ligatures, apostrophes.
    EXPECT_EQ(attendu[0], 2);
    EXPECT_EQ(attendu[1], 2);
    EXPECT_EQ(attendu[3], 2);
    EXPECT_EQ(attendu[4], 2);
    EXPECT_EQ(attendu[5], 2);
    EXPECT_EQ(attendu[7], 2);
    EXPECT_EQ(attendu[21], 0);
}

TEST_F(Mots, AWordOfTheMainDictionaryGivesState1)
{
    essais::Memoire autreMemoire;
    RechercheDicoPerso principal(contexte, std::make_shared<essais::FabriqueEssai>());
    ASSERT_TRUE(principal.Nouveau(autreMemoire.Flux(), N(u"Principal")));
    auto table = principal.ConstruireNouveauMot(2, N(u"table"));
    table->_MetsCateg(1);
    ASSERT_TRUE(principal.EnregistrerMot(table));

    auto sans = Enregistre(u"table");
    EXPECT_EQ(Etat(sans), 0);
    essais::FournisseurEssai fournisseur;
    fournisseur.parent = &principal;
    dico.MetsFournisseurDicoParent(&fournisseur);
    auto avec = Mot(u"Table");
    ASSERT_TRUE(dico.EnregistrerMot(avec));
    // Two words of this dictionary: 2, whatever the main dictionary holds.
    EXPECT_EQ(Etat(avec), 2);
    ASSERT_TRUE(dico.SupprimerMot(sans));
    EXPECT_EQ(Etat(avec), 1);
    // The check of the first opening runs before any parent is given: it keeps
    // the collisions with the parent it cannot see.
    {
        RechercheDicoPerso relu(contexte, std::make_shared<essais::FabriqueEssai>());
        ASSERT_TRUE(relu.Ouvre(memoire.Flux()));
        EXPECT_EQ(relu.DonneInfoFormeDicoPerso(avec->Identificateur())->Etat(), 1);
    }
    // An English word does not ask the French main dictionary.
    auto anglais = Enregistre(u"table", {}, 4);
    EXPECT_EQ(Etat(anglais), 0);
    bool canonique = false;
    EXPECT_EQ(dico.TrouveFormeAmbigue(avec, &canonique), N(u"Table"));
    EXPECT_TRUE(canonique);
}

// The dictionaries manager gives the parent under its own lock, which an
// analysis holds while it searches this dictionary: a save must not ask for the
// parent while it holds this dictionary's lock, or the two can wait for each
// other. The provider here searches the dictionary from another thread, as such
// an analysis would, and that search must not have to wait for the save.
TEST_F(Mots, ASaveAsksForTheParentsBeforeItLocksTheDictionary)
{
    class FournisseurQuiCherche : public rdico::FournisseurDicoParentRechercheDicoPerso {
    public:
        explicit FournisseurQuiCherche(RechercheDicoPerso &d) : dico(d) {}
        rdico::InterfaceRechercheDico *DicoParentPourLangue(eLangue) const override
        {
            ++appels;
            // Kept past the call: a search still waiting ends once the save
            // lets the dictionary go.
            recherches.push_back(std::async(std::launch::async, [this] {
                rdico::ListeInfoFormes r;
                dico.DonneMots(N(u"table"), O({}), r, nullptr);
            }));
            if (recherches.back().wait_for(std::chrono::seconds(5)) != std::future_status::ready)
                ++bloquees;
            return nullptr;
        }
        RechercheDicoPerso &dico;
        mutable std::vector<std::future<void>> recherches;
        mutable int appels = 0;
        mutable int bloquees = 0;
    };
    Enregistre(u"table");
    FournisseurQuiCherche fournisseur(dico);
    dico.MetsFournisseurDicoParent(&fournisseur);
    auto autre = Mot(u"Table");
    ASSERT_TRUE(dico.EnregistrerMot(autre));
    ASSERT_TRUE(dico.SupprimerMot(autre));
    dico.MetsFournisseurDicoParent(nullptr);
    EXPECT_GT(fournisseur.appels, 0);
    EXPECT_EQ(fournisseur.bloquees, 0) << "a search waited for a save that was asking for the parent";
}

TEST_F(Mots, State3StaysWhateverTheSaves)
{
    auto a = Enregistre(u"radar");
    auto record = dico.DonneInfoFormeDicoPerso(a->Identificateur());
    record->MetsEtat(3);
    Enregistre(u"Radar");
    EXPECT_EQ(Etat(a), 3);
    ASSERT_TRUE(dico.EnregistrerMot(a));
    EXPECT_EQ(Etat(a), 3);
}

TEST_F(Mots, ABulkOperationHoldsTheWritesAndTheStatesBack)
{
    std::string const avant = essais::Octets(*memoire.binaire);
    delegue.recues.clear();
    dico.DebuteOperationEnBloc();
    auto a = Enregistre(u"radar");
    auto b = Enregistre(u"Radar");
    auto c = Enregistre(u"RADAR");
    // Saved in memory, not on the stream; no saved notice, no state notice.
    EXPECT_EQ(essais::Octets(*memoire.binaire), avant);
    EXPECT_EQ(delegue.Suite(), (std::vector<std::string>{"modifies", "modifies", "modifies"}));
    ASSERT_TRUE(dico.TermineOperationEnBloc());
    EXPECT_NE(essais::Octets(*memoire.binaire), avant);
    ASSERT_EQ(delegue.Suite(),
              (std::vector<std::string>{"modifies", "modifies", "modifies", "enregistre", "etats"}));
    // In the order queued: a and b on the second save, c (and the others, which
    // stay at 2) on the third; a word changed twice is listed twice.
    std::vector<uint32_t> ab{a->Identificateur(), b->Identificateur()};
    std::sort(ab.begin(), ab.end());
    std::vector<uint32_t> const &etats = delegue.recues[4].idents;
    ASSERT_GE(etats.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(etats.begin(), etats.begin() + 2), ab);
    EXPECT_EQ(etats.back() == c->Identificateur() || std::count(etats.begin(), etats.end(), c->Identificateur()) == 1,
              true);

    // An empty bulk operation still tells the states, with nothing.
    delegue.recues.clear();
    dico.DebuteOperationEnBloc();
    ASSERT_TRUE(dico.TermineOperationEnBloc());
    ASSERT_EQ(delegue.Suite(), (std::vector<std::string>{"enregistre", "etats"}));
    EXPECT_TRUE(delegue.recues[1].idents.empty());
}

TEST_F(Mots, TheVersionCheck)
{
    auto propre = Enregistre(u"avion");
    // A form holding a tab: only an older engine stored such forms.
    auto sale = Mot(u"bateau");
    ASSERT_TRUE(dico.EnregistrerMot(sale));
    auto copie = sale->Clone();
    copie->_MetsForme(N(u"ba\tteau"), false);
    ASSERT_TRUE(dico.EnregistrerMot(copie));
    uint32_t const id = copie->Identificateur();

    // No version text yet: checked, cleaned, state 3, the alert set, written.
    std::string const avant = essais::Octets(*memoire.binaire);
    RechercheDicoPerso verifie(contexte, std::make_shared<essais::FabriqueEssai>());
    ASSERT_TRUE(verifie.Ouvre(memoire.Flux()));
    EXPECT_NE(essais::Octets(*memoire.binaire), avant);
    EXPECT_TRUE(verifie.AUneAlerteMotsModifiesApresChgmtVersion());
    EXPECT_EQ(verifie.InfoFormePourIdent(id)->Forme(), N(u"ba teau"));
    EXPECT_EQ(verifie.DonneInfoFormeDicoPerso(id)->Etat(), 3);
    EXPECT_EQ(verifie.DonneInfoFormeDicoPerso(propre->Identificateur())->Etat(), 0);
    // The index follows the cleaned form.
    EXPECT_EQ(verifie.IdentsPourForme(N(u"ba teau")), nbk::ListeC<unsigned int>{id});
    EXPECT_EQ(verifie.IdentsPourForme(N(u"ba\tteau")).Taille(), 0u);

    // At the current version: not checked again, nothing written.
    std::string const verifiees = essais::Octets(*memoire.binaire);
    {
        RechercheDicoPerso e(contexte, std::make_shared<essais::FabriqueEssai>());
        ASSERT_TRUE(e.Ouvre(memoire.Flux()));
        EXPECT_EQ(essais::Octets(*memoire.binaire), verifiees);
        EXPECT_TRUE(e.AUneAlerteMotsModifiesApresChgmtVersion());
        EXPECT_EQ(e.DonneInfoFormeDicoPerso(id)->Etat(), 3);
        ASSERT_TRUE(e.TaireAlerteMotsModifiesApresChgmtVersion());
        EXPECT_FALSE(e.AUneAlerteMotsModifiesApresChgmtVersion());
    }
    std::string const tues = essais::Octets(*memoire.binaire);
    EXPECT_NE(tues, verifiees);
    {
        RechercheDicoPerso e(contexte, std::make_shared<essais::FabriqueEssai>());
        ASSERT_TRUE(e.Ouvre(memoire.Flux()));
        EXPECT_FALSE(e.AUneAlerteMotsModifiesApresChgmtVersion());
        // With the alert clear, silencing it writes nothing.
        ASSERT_TRUE(e.TaireAlerteMotsModifiesApresChgmtVersion());
        EXPECT_EQ(essais::Octets(*memoire.binaire), tues);
    }

    // An older version text, opened read only: checked in memory, not written.
    std::string octets = tues;
    std::string const version = to_string(DonneTexteVersionProduit());
    std::size_t const p = octets.find(version);
    ASSERT_NE(p, std::string::npos);
    octets[p] = octets[p] == '1' ? '0' : '1';
    memoire.binaire = essais::Tampon(octets);
    RechercheDicoPerso lu(contexte, std::make_shared<essais::FabriqueEssai>());
    lu.MetsLectureSeule(true);
    ASSERT_TRUE(lu.Ouvre(memoire.Flux()));
    EXPECT_EQ(essais::Octets(*memoire.binaire), octets);
    // Nothing changed but the version: no alert.
    EXPECT_FALSE(lu.AUneAlerteMotsModifiesApresChgmtVersion());
}

// ---- Threads ----

TEST_F(Mots, LookUpsRaceSavesOnFourThreads)
{
    for (int i = 0; i < 50; ++i) {
        std::u16string const forme =
            u"mot" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26));
        Enregistre(forme.c_str());
    }
    dico.MetsDelegue(nullptr);
    std::atomic<bool> fin{false};
    std::atomic<int> trouves{0};
    std::atomic<int> prets{0};
    std::vector<std::thread> lecteurs;
    // Every reader looks up at least once, and the saves start once all of
    // them run: an optimised build saves forty times before a thread starts.
    for (int t = 0; t < 3; ++t)
        lecteurs.emplace_back([&] {
            ++prets;
            do {
                rdico::ListeInfoFormes r;
                dico.DonneMots(N(u"motaa"), O({}), r, nullptr);
                trouves += static_cast<int>(r.Taille());
                dico.DonneMotsCommencant(N(u"mot"), O({{&rdico::MaxMotsATrouver, 5}}), r, nullptr);
                nbk::ListeT<std::shared_ptr<rdico::InfoFormeDicoPerso>> tous;
                dico.DonneToutesLesFormes(tous);
            } while (!fin.load());
        });
    while (prets.load() < 3)
        std::this_thread::yield();
    for (int i = 0; i < 40; ++i) {
        auto e = Mot(u"nouveau");
        ASSERT_TRUE(dico.EnregistrerMot(e));
        ASSERT_TRUE(dico.SupprimerMot(e));
    }
    fin = true;
    for (auto &t : lecteurs)
        t.join();
    EXPECT_GT(trouves.load(), 0);
    EXPECT_EQ(dico.NombreDeMots(), 50u);
}

TEST_F(Mots, AWordAddedIsFoundByTheNextLookUpOfEveryThreadAndARemovedOneIsNot)
{
    // Look-ups on four threads while a word is added and removed again: a
    // look-up that starts after the add has returned and ends before the
    // removal begins finds it, one between a removal and the next add does
    // not, and every look-up finds the forty words that stay, whole.
    for (int i = 0; i < 40; ++i)
        Enregistre((u"reste" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26))).c_str());
    dico.MetsDelegue(nullptr);
    // The steps of the writer, four an add and removal: 4k+1 once the k-th
    // add has returned, 4k+2 as its removal begins, 4k+3 once the removal has
    // returned, 4k+4 as the next add begins. Only a look-up that lies wholly
    // in step 4k+1 must find the word, and one wholly in 4k+3 must not.
    std::atomic<int> etape{0};
    std::atomic<bool> fin{false};
    std::atomic<int> fautes{0};
    std::atomic<int> vus{0};
    std::atomic<int> absents{0};
    std::vector<std::thread> lecteurs;
    for (int t = 0; t < 4; ++t)
        lecteurs.emplace_back([&] {
            while (!fin.load()) {
                int const avant = etape.load(std::memory_order_acquire);
                rdico::ListeInfoFormes r;
                dico.DonneMots(N(u"nouveau"), O({}), r, nullptr);
                rdico::ListeInfoFormes restes;
                dico.DonneMotsCommencant(N(u"reste"), O({{&rdico::MaxMotsATrouver, 100}}), restes, nullptr);
                int const apres = etape.load(std::memory_order_acquire);
                if (restes.Taille() != 40)
                    ADD_FAILURE() << "the words that stay: " << restes.Taille();
                if (avant != apres)
                    continue;
                if (avant % 4 == 1) {
                    if (r.Taille() == 0)
                        ++fautes;
                    ++vus;
                } else if (avant % 4 == 3) {
                    if (r.Taille() != 0)
                        ++fautes;
                    ++absents;
                }
            }
        });
    for (int i = 0; i < 12; ++i) {
        auto e = Mot(u"nouveau");
        etape.store(4 * i, std::memory_order_release);
        ASSERT_TRUE(dico.EnregistrerMot(e));
        etape.store(4 * i + 1, std::memory_order_release);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        etape.store(4 * i + 2, std::memory_order_release);
        ASSERT_TRUE(dico.SupprimerMot(e));
        etape.store(4 * i + 3, std::memory_order_release);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fin = true;
    for (auto &t : lecteurs)
        t.join();
    EXPECT_EQ(fautes.load(), 0);
    EXPECT_GT(vus.load(), 0);
    EXPECT_GT(absents.load(), 0);
    EXPECT_EQ(dico.NombreDeMots(), 40u);
}

TEST_F(Mots, ABatchTellsEachChangedFormOnceInOrderInASetThatFindsThem)
{
    // Homographs and forms out of order: the set the delegate receives holds
    // each form once, in order, and its look-ups find every one of them. Forms
    // sharing their first four and eight units, or one shorter than the other,
    // are ordered on what follows.
    std::vector<std::u16string> const textes = {
        u"zèbre",     u"abeille", u"mot",     u"abeille",          u"Zèbre",     u"mot",
        u"a",         u"ab",      u"zèbres",  u"mot",              u"anticonsé", u"anticonstitutionnel",
        u"anticonst", u"anti",    u"anticon", u"anticonstitution", u"anticons",  u"antic",
        u"anticonst"};
    class Formes : public essais::DelegueEssai {
    public:
        void MotsModifiay(RechercheDicoPerso &d, nbk::EnsembleTriay<nbk::ChaineN> const &f,
                          rdico::ListeInfoFormesDicoPerso const &m) override
        {
            taille = f.Taille();
            for (std::u16string const &t : attendues)
                trouvees += f.Contient(nbk::ChaineN(t)) ? 1 : 0;
            trouvees += f.Contient(N(u"absente")) ? 100 : 0;
            DelegueEssai::MotsModifiay(d, f, m);
        }
        std::vector<std::u16string> attendues;
        uint64_t taille = 0;
        int trouvees = 0;
    } delegue;
    delegue.attendues = {u"Zèbre",     u"a",         u"ab",        u"abeille",
                         u"anti",      u"antic",     u"anticon",   u"anticons",
                         u"anticonst", u"anticonstitution",          u"anticonstitutionnel",
                         u"anticonsé", u"mot",       u"zèbre",     u"zèbres"};
    dico.MetsDelegue(&delegue);
    rdico::ListeEntreesDicoPerso lot;
    for (std::u16string const &t : textes) {
        auto e = dico.ConstruireNouveauMot(2, nbk::ChaineN(t));
        e->_MetsCateg(1);
        lot.Ajoute(e);
    }
    ASSERT_TRUE(dico.EnregistrerMots(lot));
    dico.MetsDelegue(nullptr);
    ASSERT_FALSE(delegue.recues.empty());
    EXPECT_EQ(delegue.recues.back().quoi, "modifies");
    EXPECT_EQ(delegue.recues.back().formes, delegue.attendues);
    EXPECT_EQ(delegue.taille, delegue.attendues.size());
    EXPECT_EQ(delegue.trouvees, static_cast<int>(delegue.attendues.size()));
}

TEST_F(Mots, ADelegateMayReadTheDictionaryFromANotification)
{
    class Lecteur : public essais::DelegueEssai {
    public:
        explicit Lecteur(RechercheDicoPerso &d) : dico(d) {}
        void MotsModifiay(RechercheDicoPerso &d, nbk::EnsembleTriay<nbk::ChaineN> const &f,
                          rdico::ListeInfoFormesDicoPerso const &m) override
        {
            rdico::ListeInfoFormes r;
            Options o;
            o.Insere(rdico::BitsLanguesActives, 6);
            dico.DonneMots(N(u"avion"), o, r, nullptr);
            lus = r.Taille();
            // Saving from here would wait for itself: refused.
            EXPECT_THROW(dico.EnregistrerMot(dico.ConstruireNouveauMot(2, N(u"x"))), nbk::exceptions::Exception);
            DelegueEssai::MotsModifiay(d, f, m);
        }
        RechercheDicoPerso &dico;
        uint64_t lus = 0;
    } lecteur(dico);
    dico.MetsDelegue(&lecteur);
    Enregistre(u"avion");
    EXPECT_EQ(lecteur.lus, 1u);
}

} // namespace
