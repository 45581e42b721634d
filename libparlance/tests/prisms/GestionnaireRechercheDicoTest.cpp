// The dictionary-search manager: selection by language and kind, activation,
// look-up by identifier, the searches it runs for its callers, and its lock
// shared by iterators and readers on several threads.

#include "libparlance/text/GestionnaireRechercheDico.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/prisms/TextesFormes.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"

namespace {

using nbk::ChaineN;
using rdico::GestionnaireRechercheDico;
using Options = rdico::InterfaceRechercheDico::TableOptions;

// A dictionary that says who it is, records the options of its searches and
// answers each with one form named after itself; a test may give it a step to run
// inside its searches.
// The context of the personal dictionaries of these tests (a store is made on one).
ContextePerso const &ContexteDicosPersos()
{
    // A local static is made on first use and lives until the program ends, so it outlasts the
    // personal dictionaries that the tests build on it.
    static ::testing::NiceMock<fixture::ContextePersoFake> const contexte;
    return contexte;
}

// Base is either the plain search interface or the personal-dictionary one. The overrides are the
// same for both, so one template can stand for a main dictionary, a glossary or a personal
// dictionary.
template <typename Base>
class DicoNommeSur : public Base {
public:
    // The two constructors take the same arguments, and their requires clauses leave exactly one
    // for a given Base. A personal base has to be given a context, the plain interface takes
    // nothing.
    DicoNommeSur(char16_t const *ident_, uint32_t masque_, bool merlace_)
        requires(!std::is_base_of_v<rdico::RechercheDicoPerso, Base>)
        : ident(ident_), masque(masque_), merlace(merlace_)
    {
    }
    DicoNommeSur(char16_t const *ident_, uint32_t masque_, bool merlace_)
        requires std::is_base_of_v<rdico::RechercheDicoPerso, Base>
        : Base(ContexteDicosPersos(), nullptr), ident(ident_), masque(masque_), merlace(merlace_)
    {
    }
    ChaineN DonneIdentDico() const override { return ident; }
    uint32_t DonneMasqueLangues() const override { return masque; }
    bool EstDicoMerlace() const override { return merlace; }
    void DonneMots(ChaineN const &, Options const &options, rdico::ListeInfoFormes &resultats,
                   rdico::DelegueInterruptionRecherche *) override
    {
        {
            // Some tests search the same dictionary from several threads, so the record is made
            // under a lock. The inner block releases it before the step below runs, because that
            // step may call the manager again or wait for another thread.
            std::lock_guard const garde(mutex);
            bitsVus.push_back(options.ValeurPour(rdico::BitsLanguesActives));
        }
        if (pendantRecherche)
            pendantRecherche();
        // The form is added after whatever the list already holds, so the texts of the results
        // show which dictionaries were asked and in what order.
        resultats.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(ident, 1));
    }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

    ChaineN ident;
    uint32_t masque;
    bool merlace;
    std::mutex mutex;
    std::vector<uint64_t> bitsVus;
    std::function<void()> pendantRecherche;
};
using DicoNomme = DicoNommeSur<rdico::InterfaceRechercheDico>;
using DicoPersoNomme = DicoNommeSur<rdico::RechercheDicoPerso>;

// Turns a selection into text such as "FR,EN" so that one comparison checks content and order. An
// empty selection gives an empty string.
std::u16string Idents(std::vector<rdico::InterfaceRechercheDico *> const &recherches)
{
    std::u16string r;
    for (auto *d : recherches) {
        if (!r.empty())
            r += u',';
        r += std::u16string(d->DonneIdentDico().Prete());
    }
    return r;
}

// Walks a cursor from end to end and checks its protocol on the way: no object before the first
// Prochain, none after the last, and Prochain stays false once it has ended. The cursor dies on
// return, so the caller holds nothing on the manager and may write to it.
std::vector<rdico::InterfaceRechercheDico *> Parcours(GestionnaireRechercheDico const &g, uint32_t masque,
                                                      unsigned filtre)
{
    std::vector<rdico::InterfaceRechercheDico *> r;
    auto it = g.IterRechercheDicos(masque, filtre);
    EXPECT_EQ(it.Objet(), nullptr);
    while (it.Prochain())
        r.push_back(it.Objet());
    EXPECT_EQ(it.Objet(), nullptr);
    EXPECT_FALSE(it.Prochain());
    return r;
}

class GestionnaireRechercheDicoSelection : public ::testing::Test {
protected:
    // Hands over shared pointers with Ajoute, whose two flags mark a personal dictionary and a
    // glossary. INACTIF is registered first and then switched off, so it keeps a place in the list
    // although selections skip it.
    void SetUp() override
    {
        gestionnaire.Ajoute(fr);
        gestionnaire.Ajoute(en);
        gestionnaire.Ajoute(perso, true);
        gestionnaire.Ajoute(glossaire, false, true);
        gestionnaire.Ajoute(inactif);
        gestionnaire.MetsActif(ChaineN(u"INACTIF"), false);
    }

    // The second argument is the language mask, 2 for French, 4 for English and 6 for both, and
    // the third says whether it is a main dictionary.
    std::shared_ptr<DicoNomme> fr = std::make_shared<DicoNomme>(u"FR", 2, true);
    std::shared_ptr<DicoNomme> en = std::make_shared<DicoNomme>(u"EN", 4, true);
    std::shared_ptr<DicoNomme> perso = std::make_shared<DicoNomme>(u"PERSO", 6, false);
    std::shared_ptr<DicoNomme> glossaire = std::make_shared<DicoNomme>(u"GLOSS", 2, false);
    std::shared_ptr<DicoNomme> inactif = std::make_shared<DicoNomme>(u"INACTIF", 6, true);
    GestionnaireRechercheDico gestionnaire;
};

TEST_F(GestionnaireRechercheDicoSelection, ByMaskAndFilter)
{
    struct Cas {
        uint32_t masque;
        // Filter 0 takes every kind, 2 the main dictionaries, 1 the others and 3 the personal ones
        // alone. The language mask applies as well: with mask 4 and filter 1, GLOSS drops out
        // because it is French. A mask of 0 selects nothing.
        unsigned filtre;
        std::u16string iteration; // IterRechercheDicos
        std::u16string liste;     // RecherchesDicos
    } const kCas[] = {
        {6, 0, u"FR,EN,PERSO,GLOSS", u"FR,EN,PERSO,GLOSS"},
        {2, 0, u"FR,PERSO,GLOSS", u"FR,PERSO,GLOSS"},
        {4, 0, u"EN,PERSO", u"EN,PERSO"},
        {6, 2, u"FR,EN", u"FR,EN"},
        {6, 1, u"PERSO,GLOSS", u"PERSO,GLOSS"},
        {4, 1, u"PERSO", u"PERSO"},
        {6, 3, u"PERSO", u"PERSO"},
        {8, 0, u"", u""},
        {0, 0, u"", u""},
        // An unknown filter visits every active dictionary.
        {6, 9, u"FR,EN,PERSO,GLOSS", u"FR,EN,PERSO,GLOSS"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(testing::Message() << "masque " << c.masque << " filtre " << c.filtre);
        EXPECT_EQ(Idents(Parcours(gestionnaire, c.masque, c.filtre)), c.iteration);
        // The list has to name the same dictionaries in the same order as the cursor.
        auto const liste = gestionnaire.RecherchesDicos(c.masque, c.filtre);
        std::vector<rdico::InterfaceRechercheDico *> v;
        for (std::size_t i = 0; i < liste.Taille(); ++i)
            v.push_back(liste[i]);
        EXPECT_EQ(Idents(v), c.liste);
    }
}

TEST_F(GestionnaireRechercheDicoSelection, IdentifiersActivationAndReplacement)
{
    // The plain look-up treats an inactive dictionary like an absent one and gives null for both.
    // Existe and the look-up whose name ends in AvecNonActif tell them apart.
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"EN")), en.get());
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"INACTIF")), nullptr);
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"ABSENT")), nullptr);
    EXPECT_TRUE(gestionnaire.EstActif(ChaineN(u"FR")));
    EXPECT_FALSE(gestionnaire.EstActif(ChaineN(u"INACTIF")));
    EXPECT_FALSE(gestionnaire.EstActif(ChaineN(u"ABSENT")));
    EXPECT_TRUE(gestionnaire.EstGlossaire(ChaineN(u"GLOSS")));
    EXPECT_FALSE(gestionnaire.EstGlossaire(ChaineN(u"FR")));
    EXPECT_TRUE(gestionnaire.EstDicoPerso(ChaineN(u"PERSO")));
    EXPECT_FALSE(gestionnaire.EstDicoPerso(ChaineN(u"GLOSS")));
    EXPECT_FALSE(gestionnaire.EstDicoPerso(ChaineN(u"ABSENT")));
    // Inactive: registered all the same.
    EXPECT_TRUE(gestionnaire.Existe(ChaineN(u"INACTIF")));
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdentAvecNonActif(ChaineN(u"INACTIF")), inactif.get());
    EXPECT_FALSE(gestionnaire.Existe(ChaineN(u"ABSENT")));
    // An unknown name is reported by the return value.
    EXPECT_FALSE(gestionnaire.MetsActif(ChaineN(u"ABSENT"), true));

    // The same identifier again replaces the search in its place.
    auto const autreFr = std::make_shared<DicoNomme>(u"FR", 2, true);
    gestionnaire.Ajoute(autreFr);
    // FR is still first, so the new search took over the old one's rank and was not added at the
    // end.
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 0)), u"FR,EN,PERSO,GLOSS");
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"FR")), autreFr.get());
    // Handing over null changes nothing, as the lists checked next show.
    gestionnaire.Ajoute(nullptr);
    EXPECT_TRUE(gestionnaire.Retire(ChaineN(u"PERSO")));
    // The second withdrawal finds nothing left under that name.
    EXPECT_FALSE(gestionnaire.Retire(ChaineN(u"PERSO")));
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 0)), u"FR,EN,GLOSS");
    EXPECT_TRUE(gestionnaire.MetsActif(ChaineN(u"INACTIF"), true));
    // INACTIF comes back at the place it was registered in, after EN. Filter 2 leaves GLOSS out.
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 2)), u"FR,EN,INACTIF");
}

TEST_F(GestionnaireRechercheDicoSelection, ChercheSetsTheLanguageBit)
{
    Options options;
    // The table allows both languages but the call asks for English. Only active dictionaries with
    // bit 4 are searched, and they must see 4 where the caller wrote 6.
    options[rdico::BitsLanguesActives] = 6;
    rdico::ListeInfoFormes trouvees;
    gestionnaire.Cherche(ChaineN(u"chien"), options, trouvees, eLangue::Anglais);
    EXPECT_TRUE(fr->bitsVus.empty());
    EXPECT_EQ(en->bitsVus, std::vector<uint64_t>{4});
    EXPECT_EQ(perso->bitsVus, std::vector<uint64_t>{4});
    EXPECT_TRUE(glossaire->bitsVus.empty());
    EXPECT_TRUE(inactif->bitsVus.empty());
    // The caller's table is left as it was.
    EXPECT_EQ(options[rdico::BitsLanguesActives], 6u);
}

// Readers on several threads, a writer waiting for the iterators to end.
TEST_F(GestionnaireRechercheDicoSelection, ReadersAndAWriterOnSeveralThreads)
{
    std::atomic<int> fautes{0};
    std::vector<std::thread> lecteurs;
    for (int t = 0; t < 4; ++t)
        lecteurs.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Mask 2 with filter 2 can only give FR, which the writer never touches, so an
                // empty result or a null first entry is a fault whatever the timing.
                auto const vus = Parcours(gestionnaire, 2, 2);
                if (vus.empty() || vus.front() == nullptr)
                    ++fautes;
                if (gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"EN")) == nullptr)
                    ++fautes;
            }
        });
    // Each turn hands over a new dictionary and withdraws it, so the list keeps growing and
    // shrinking under the readers.
    std::thread ecrivain([&] {
        for (int i = 0; i < 100; ++i) {
            gestionnaire.Ajoute(std::make_shared<DicoNomme>(u"AUTRE", 2, false));
            gestionnaire.Retire(ChaineN(u"AUTRE"));
        }
    });
    for (auto &l : lecteurs)
        l.join();
    ecrivain.join();
    // Read after every thread has been joined, so no count can still change.
    EXPECT_EQ(fautes.load(), 0);
}

// The forms of a word number in a real dictionary.
TEST(GestionnaireRechercheDicoFormes, FormForAWordNumber)
{
    GestionnaireRechercheDico gestionnaire;
    auto const fr = std::make_shared<fixture::RechercheDicoFixture>(
        UniChemin(std::string(PARLANCE_LEXIQUES_FIXTURE) + "/lexique.fr.qlx", UniChaine::kCodageUTF8),
        eLangue::Francais);
    gestionnaire.Ajoute(fr);
    Options exact;
    rdico::ListeInfoFormes suis;
    fr->DonneMots(ChaineN(u"suis"), exact, suis, nullptr);
    // Three forms for two entries: one entry is met twice below and its number is simply written
    // again.
    ASSERT_EQ(suis.Taille(), 3u);
    auto const categVerbe = static_cast<int>(lexique::Categorie::Verbe);
    auto const categAux = static_cast<int>(lexique::Categorie::Auxiliaire);
    // A word number names a dictionary entry (lemma and category): "suis" is a
    // form of two entries, "être" the auxiliary and "suivre" the verb.
    int no = 0, noSuivre = 0;
    // The conditional chooses which variable receives the number. It sorts by category and so does
    // not depend on the order in which the dictionary returns the forms.
    for (std::size_t i = 0; i < suis.Taille(); ++i)
        (static_cast<int>(suis[i]->DonneNoCateg()) == categAux ? no : noSuivre) = static_cast<int>(suis[i]->DonneNoMot());
    // 0 would mean that no form of that category was met.
    ASSERT_NE(no, 0);
    ASSERT_NE(noSuivre, 0);
    ASSERT_NE(no, noSuivre);

    struct Cas {
        char const *nom;
        int no;
        char16_t const *ident;
        char16_t const *texte;
        // A category the form must have, or -1 for none. An unmet condition means no form at all.
        int condition;
        // Inflections count from 1 here, with 0 for none: 19 asks for bit 18. Unlike the
        // condition, an inflection that the word lacks does not fail the look-up, which falls back
        // on the first form, as the row with 22 shows.
        uint16_t flexion;
        bool trouve;
        int categ;               // of the form found
        // With an empty text the answer is the entry's own form, "être". With "SUIS" it is the
        // form as the dictionary writes it.
        char16_t const *attendu; // the form found
    } const kCas[] = {
        {"texte donné", no, u"FR", u"suis", -1, 0, true, categAux, u"suis"},
        {"texte vide : la forme de l'entrée", no, u"FR", u"", -1, 0, true, categAux, u"être"},
        {"texte en capitales", no, u"FR", u"SUIS", -1, 0, true, categAux, u"suis"},
        {"l'autre entrée de la forme", noSuivre, u"FR", u"suis", -1, 0, true, categVerbe, u"suis"},
        {"condition auxiliaire", no, u"FR", u"", categAux, 0, true, categAux, u"être"},
        {"condition d'une autre entrée", no, u"FR", u"suis", categVerbe, 0, false, 0, u""},
        {"condition absente", no, u"FR", u"suis", static_cast<int>(lexique::Categorie::Nom), 0, false, 0, u""},
        {"flexion 2e personne (bit 18)", no, u"FR", u"suis", -1, 19, true, categAux, u"suis"},
        {"flexion absente : la première forme", no, u"FR", u"suis", -1, 22, true, categAux, u"suis"},
        {"numéro 0", 0, u"FR", u"suis", -1, 0, false, 0, u""},
        {"autre dictionnaire", no, u"EN", u"suis", -1, 0, false, 0, u""},
        {"numéro d'un autre mot", no, u"FR", u"chien", -1, 0, false, 0, u""},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const f = gestionnaire.DonneInfoFormePourNoMotIdentDico(c.no, ChaineN(c.ident), UniChaine(c.texte),
                                                                     c.condition, c.flexion);
        // Stops the test on a mismatch, so the lines below follow the pointer only when a form was
        // expected and found.
        ASSERT_EQ(static_cast<bool>(f), c.trouve);
        if (!f)
            continue;
        EXPECT_EQ(f->DonneChaine(), ChaineN(c.attendu));
        EXPECT_EQ(f->DonneNoMot(), static_cast<unsigned>(c.no));
        EXPECT_EQ(static_cast<int>(f->DonneNoCateg()), c.categ);
    }
    gestionnaire.MetsActif(ChaineN(u"FR"), false);
    // The same request as the first row, which succeeded: an inactive dictionary is not consulted.
    EXPECT_FALSE(gestionnaire.DonneInfoFormePourNoMotIdentDico(no, ChaineN(u"FR"), UniChaine(u"suis"), -1, 0));
}

} // namespace

namespace {

// The registrations of the dictionaries' owners: the manager keeps none alive.
class GestionnaireRechercheDicoInscriptions : public ::testing::Test {
protected:
    // The kinds are mixed on purpose. If the manager kept its dictionaries grouped by kind, the
    // order FR, P1, GLOSS, EN, P2 expected below would not come out.
    void SetUp() override
    {
        gestionnaire.AjoutMerlace(&fr);
        gestionnaire.AjoutDictionnairePersonnel(&perso1);
        gestionnaire.AjoutGlossaire(&glossaire);
        gestionnaire.AjoutMerlace(&en);
        gestionnaire.AjoutDictionnairePersonnel(&perso2);
    }
    std::u16string Tous() const { return Idents(Parcours(gestionnaire, 6, 0)); }

    // The manager is declared last and therefore destroyed first, so it never outlives a
    // dictionary whose plain address it was given.
    DicoNomme fr{u"FR", 2, true};
    DicoNomme en{u"EN", 4, true};
    DicoNomme glossaire{u"GLOSS", 6, false};
    DicoPersoNomme perso1{u"P1", 2, false};
    DicoPersoNomme perso2{u"P2", 6, false};
    GestionnaireRechercheDico gestionnaire;
};

TEST_F(GestionnaireRechercheDicoInscriptions, RegistrationOrderAndLists)
{
    EXPECT_EQ(Tous(), u"FR,P1,GLOSS,EN,P2");
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 3)), u"P1,P2");
    EXPECT_EQ(Idents(Parcours(gestionnaire, 4, 1)), u"GLOSS,P2");
    // Registering a personal dictionary also makes the manager its provider, through which it
    // reaches the main dictionaries.
    EXPECT_EQ(perso1.DonneFournisseurDicoParent(), &gestionnaire);
    EXPECT_TRUE(gestionnaire.EstGlossaire(ChaineN(u"GLOSS")));
    EXPECT_TRUE(gestionnaire.EstDicoPerso(ChaineN(u"P2")));
    EXPECT_FALSE(gestionnaire.EstDicoPerso(ChaineN(u"EN")));

    // Null and unregistered dictionaries change nothing.
    gestionnaire.AjoutMerlace(nullptr);
    gestionnaire.AjoutGlossaire(nullptr);
    gestionnaire.AjoutDictionnairePersonnel(nullptr);
    // Never registered, so removing them has nothing to take out.
    DicoNomme etranger{u"X", 6, false};
    DicoPersoNomme persoEtranger{u"Y", 6, false};
    gestionnaire.EnleveGlossaire(&etranger);
    gestionnaire.EnleveDictionnairePersonnel(&persoEtranger);
    EXPECT_EQ(Tous(), u"FR,P1,GLOSS,EN,P2");

    gestionnaire.EnleveGlossaire(&glossaire);
    EXPECT_EQ(Tous(), u"FR,P1,EN,P2");
    EXPECT_FALSE(gestionnaire.Existe(ChaineN(u"GLOSS")));
    EXPECT_FALSE(gestionnaire.EstGlossaire(ChaineN(u"GLOSS")));

    gestionnaire.AjoutGlossaire(&glossaire);
    gestionnaire.EnleveTousLesDictionnairesPersonnels();
    // Registering again puts the glossary at the end, after EN, and not back in its former place.
    EXPECT_EQ(Tous(), u"FR,EN,GLOSS");
    EXPECT_TRUE(gestionnaire.RecherchesDicos(6, 3).EstVide());
}

TEST_F(GestionnaireRechercheDicoInscriptions, ThePersonalDictionaryRegisteredTwice)
{
    // Registration by address does not replace an earlier entry, unlike Ajoute with a known
    // identifier: the dictionary is now visited twice.
    gestionnaire.AjoutDictionnairePersonnel(&perso1);
    EXPECT_EQ(Tous(), u"FR,P1,GLOSS,EN,P2,P1");
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 3)), u"P1,P2,P1");
    // One removal takes the first entry out of each list.
    gestionnaire.EnleveDictionnairePersonnel(&perso1);
    // The first P1 is gone and the later one stays, in the general list and in the personal one
    // alike.
    EXPECT_EQ(Tous(), u"FR,GLOSS,EN,P2,P1");
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 3)), u"P2,P1");
}

TEST_F(GestionnaireRechercheDicoInscriptions, TheEarlierOfTwoIdentifiersWins)
{
    // Same identifier as the main dictionary, registered later and as a glossary. Look-ups by name
    // stop at the first entry, so the name FR does not count as a glossary.
    DicoNomme autreFr{u"FR", 2, false};
    gestionnaire.AjoutGlossaire(&autreFr);
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"FR")), &fr);
    EXPECT_FALSE(gestionnaire.EstGlossaire(ChaineN(u"FR")));
    gestionnaire.MetsEstActif(ChaineN(u"FR"), false);
    // Switching the first one off does not make the look-up move on to the second FR: the name now
    // gives null.
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"FR")), nullptr);
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdentAvecNonActif(ChaineN(u"FR")), &fr);
    // The later one was not touched: it is still searched for French.
    EXPECT_EQ(Idents(Parcours(gestionnaire, 2, 0)), u"P1,GLOSS,P2,FR");
}

TEST_F(GestionnaireRechercheDicoInscriptions, SearchesConcatenateInRegistrationOrder)
{
    rdico::ListeInfoFormes trouvees;
    // A form already in the list shows that a search adds to it and does not clear it.
    trouvees.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(ChaineN(u"avant")));
    Options options;
    options[rdico::MalgrayCasse] = 1;

    gestionnaire.Cherche(ChaineN(u"mot"), options, trouvees, eLangue::Francais);
    // EN is missing because its mask lacks the French bit.
    EXPECT_EQ(essais::TextesFormes(trouvees), u"avant,FR,P1,GLOSS,P2");
    EXPECT_EQ(fr.bitsVus, std::vector<uint64_t>{2});

    trouvees.Vide();
    // P1 is French only, so the English search leaves P2 alone.
    gestionnaire.ChercheMotDansDicosPersos(ChaineN(u"mot"), options, trouvees, eLangue::Anglais);
    EXPECT_EQ(essais::TextesFormes(trouvees), u"P2");

    trouvees.Vide();
    gestionnaire.ChercheMotDansMerlace(ChaineN(u"mot"), options, trouvees, eLangue::Anglais);
    EXPECT_EQ(essais::TextesFormes(trouvees), u"EN");
    // The language named in the call replaces whatever languages the options carry; at this point
    // the test has set none.
    EXPECT_EQ(en.bitsVus.back(), 4u);

    // Without a language: both main dictionaries, the options as given.
    trouvees.Vide();
    options[rdico::BitsLanguesActives] = 6;
    gestionnaire.ChercheMotDansMerlace(ChaineN(u"mot"), options, trouvees);
    EXPECT_EQ(essais::TextesFormes(trouvees), u"FR,EN");
    // The dictionaries receive the mask 6 as the caller wrote it, not narrowed to their own
    // language.
    EXPECT_EQ(fr.bitsVus.back(), 6u);
    EXPECT_EQ(en.bitsVus.back(), 6u);
}

// The personal search answers at once while no personal dictionary is
// registered: every way in and out of the personal list must reach it, from
// an empty manager on.
TEST_F(GestionnaireRechercheDicoInscriptions, PersonalSearchFollowsEveryChangeOfThePersonalList)
{
    // A fresh manager, since the one of the fixture already has two personal dictionaries. Its
    // main dictionary must never show in the personal results.
    GestionnaireRechercheDico g;
    g.AjoutMerlace(&fr);
    auto const personnels = [&] {
        rdico::ListeInfoFormes trouvees;
        g.ChercheMotDansDicosPersos(ChaineN(u"mot"), Options(), trouvees, eLangue::Francais);
        return essais::TextesFormes(trouvees);
    };
    // The return type is spelt out because the two branches make pointers of different types.
    auto const donne = [](char16_t const *ident, bool perso) -> std::shared_ptr<rdico::InterfaceRechercheDico> {
        if (perso)
            return std::make_shared<DicoPersoNomme>(ident, 6, false);
        return std::make_shared<DicoNomme>(ident, 6, false);
    };
    struct Etape {
        char const *nom;
        std::function<void()> change;
        std::u16string attendu;
    };
    // The steps build on one another and must stay in this order: each starts from the lists the
    // step before it left. Replacing PY by a glossary is the least visible case: the identifier
    // stays registered but has to leave the personal list.
    std::vector<Etape> const etapes = {
        {"none", [] {}, u""},
        {"handed over", [&] { g.Ajoute(donne(u"PX", true), true); }, u"PX"},
        {"withdrawn by name", [&] { EXPECT_TRUE(g.Retire(ChaineN(u"PX"))); }, u""},
        {"registered", [&] { g.AjoutDictionnairePersonnel(&perso1); }, u"P1"},
        {"removed", [&] { g.EnleveDictionnairePersonnel(&perso1); }, u""},
        {"handed over again", [&] { g.Ajoute(donne(u"PY", true), true); }, u"PY"},
        {"replaced by a glossary", [&] { g.Ajoute(donne(u"PY", false), false, true); }, u""},
        {"two registered", [&] {
             g.AjoutDictionnairePersonnel(&perso1);
             g.AjoutDictionnairePersonnel(&perso2);
         }, u"P1,P2"},
        {"one of two removed", [&] { g.EnleveDictionnairePersonnel(&perso2); }, u"P1"},
        {"all removed", [&] { g.EnleveTousLesDictionnairesPersonnels(); }, u""},
        {"a glossary alone", [&] { g.AjoutGlossaire(&glossaire); }, u""},
        {"one more personal", [&] { g.AjoutDictionnairePersonnel(&perso2); }, u"P2"},
    };
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        // The search runs right after each change, so an answer kept from an earlier step would
        // show at once.
        e.change();
        EXPECT_EQ(personnels(), e.attendu);
    }
}

TEST_F(GestionnaireRechercheDicoInscriptions, ParentDictionaryOfALanguage)
{
    // P1, GLOSS and P2 handle French as well, but the parent is the main dictionary.
    EXPECT_EQ(gestionnaire.DicoParentPourLangue(eLangue::Francais), &fr);
    EXPECT_EQ(gestionnaire.DicoParentPourLangue(eLangue::Anglais), &en);
    gestionnaire.MetsEstActif(ChaineN(u"EN"), false);
    // Once the main dictionary is inactive there is no fallback to another English one, such as
    // GLOSS.
    EXPECT_EQ(gestionnaire.DicoParentPourLangue(eLangue::Anglais), nullptr);
    // What a personal dictionary sees through its provider.
    EXPECT_EQ(perso2.DonneFournisseurDicoParent()->DicoParentPourLangue(eLangue::Francais), &fr);
}

TEST(GestionnaireRechercheDicoVide, AnswersNothing)
{
    GestionnaireRechercheDico gestionnaire;
    rdico::ListeInfoFormes trouvees;
    trouvees.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(ChaineN(u"avant")));
    Options const options;
    gestionnaire.Cherche(ChaineN(u"mot"), options, trouvees, eLangue::Francais);
    gestionnaire.ChercheMotDansDicosPersos(ChaineN(u"mot"), options, trouvees, eLangue::Francais);
    gestionnaire.ChercheMotDansMerlace(ChaineN(u"mot"), options, trouvees, eLangue::Francais);
    gestionnaire.ChercheMotDansMerlace(ChaineN(u"mot"), options, trouvees);
    // Four searches in a manager without dictionaries leave the caller's list as it was.
    EXPECT_EQ(essais::TextesFormes(trouvees), u"avant");
    EXPECT_FALSE(gestionnaire.Existe(ChaineN(u"FR")));
    EXPECT_FALSE(gestionnaire.EstActif(ChaineN(u"FR")));
    EXPECT_FALSE(gestionnaire.EstDicoPerso(ChaineN(u"FR")));
    EXPECT_FALSE(gestionnaire.EstGlossaire(ChaineN(u"FR")));
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"FR")), nullptr);
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdentAvecNonActif(ChaineN(u"FR")), nullptr);
    EXPECT_EQ(gestionnaire.DicoParentPourLangue(eLangue::Francais), nullptr);
    EXPECT_TRUE(gestionnaire.RecherchesDicos(6, 0).EstVide());
    EXPECT_FALSE(gestionnaire.DonneInfoFormePourNoMotIdentDico(1, ChaineN(u"FR"), UniChaine(u"mot"), -1, 0));
    // An unknown name is passed over without an error.
    gestionnaire.MetsEstActif(ChaineN(u"FR"), false);
    // This manager was made without a personal context, so asking for it throws where the other
    // queries answer null, false or empty.
    EXPECT_THROW(gestionnaire.DonneContextePerso(), nbk::exceptions::PointeurInvalide);
}

// A cursor's hold moves with it; the thread that holds one may query but not write.
TEST_F(GestionnaireRechercheDicoInscriptions, CursorHoldsMoveAndForbidWritingOnItsThread)
{
    // Mask 6 with filter 2 visits FR and then EN.
    auto premier = gestionnaire.IterRechercheDicos(6, 2);
    ASSERT_TRUE(premier.Prochain());
    EXPECT_EQ(premier.Objet(), &fr);
    // A write has to wait for cursors to end, and this thread could not end its own while waiting,
    // so the manager throws and the caller does not hang.
    EXPECT_THROW(gestionnaire.AjoutGlossaire(&glossaire), nbk::exceptions::OperationInvalide);

    auto second(std::move(premier));
    // The moved cursor kept its place on FR, while the one it was moved from behaves like a
    // finished one.
    EXPECT_EQ(premier.Objet(), nullptr);
    EXPECT_FALSE(premier.Prochain());
    EXPECT_EQ(second.Objet(), &fr);
    // Queries and searches go on while the cursor is held.
    EXPECT_TRUE(gestionnaire.EstActif(ChaineN(u"EN")));
    rdico::ListeInfoFormes trouvees;
    gestionnaire.Cherche(ChaineN(u"mot"), Options(), trouvees, eLangue::Anglais);
    EXPECT_EQ(essais::TextesFormes(trouvees), u"GLOSS,EN,P2");

    // A move assignment gives up the destination's own hold first.
    auto troisieme = gestionnaire.IterRechercheDicos(4, 0);
    second = std::move(troisieme);
    ASSERT_TRUE(second.Prochain());
    // With mask 4, FR and P1 are skipped, so the first stop is the glossary.
    EXPECT_EQ(second.Objet(), &glossaire);
    EXPECT_THROW(gestionnaire.EnleveGlossaire(&glossaire), nbk::exceptions::OperationInvalide);
    {
        // Moves the last hold into a local that dies at the closing brace, which releases it
        // before the write below.
        auto const fin = std::move(second);
    }
    // No hold left on this thread: writing is allowed again.
    gestionnaire.EnleveGlossaire(&glossaire);
    EXPECT_EQ(Tous(), u"FR,P1,EN,P2");
}

// A writer waits while a cursor is held; the thread that holds it queries in the
// meantime (a lock that makes new readers wait behind a waiting writer would hang
// here if the manager locked again), and the writer proceeds once it is released.
TEST_F(GestionnaireRechercheDicoInscriptions, AWriterWaitsWhileTheCursorsThreadQueries)
{
    std::atomic<bool> ecrivainParti{false}, ecrit{false};
    // Declared outside the block because it can be joined only after the cursor is gone. Joined
    // inside, it would wait for a writer that is itself waiting for the cursor.
    std::thread ecrivain;
    {
        auto curseur = gestionnaire.IterRechercheDicos(6, 0);
        ecrivain = std::thread([&] {
            ecrivainParti = true;
            gestionnaire.EnleveGlossaire(&glossaire);
            ecrit = true;
        });
        // The flag says that the thread has started, not that it has reached the lock, hence the
        // pause after it.
        while (!ecrivainParti)
            std::this_thread::yield();
        // Time for the writer to reach the lock and wait there.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; i < 20; ++i) {
            EXPECT_TRUE(gestionnaire.Existe(ChaineN(u"GLOSS")));
            EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"FR")), &fr);
            rdico::ListeInfoFormes trouvees;
            gestionnaire.Cherche(ChaineN(u"mot"), Options(), trouvees, eLangue::Francais);
            EXPECT_EQ(essais::TextesFormes(trouvees), u"FR,P1,GLOSS,P2");
            // P1, GLOSS and P2: the glossary is still there because the writer has not got in.
            EXPECT_EQ(gestionnaire.RecherchesDicos(6, 1).Taille(), 3u);
        }
        // Still false after all the queries, which shows that the writer did wait. It becomes true
        // only after the block has ended.
        EXPECT_FALSE(ecrit.load());
        while (curseur.Prochain()) {
        }
    }
    ecrivain.join();
    EXPECT_TRUE(ecrit.load());
    EXPECT_FALSE(gestionnaire.Existe(ChaineN(u"GLOSS")));
}

// A writer waiting for a cursor's hold goes before the readers that come after
// it: workers that take turns holding the manager (one hold each a sentence)
// would otherwise keep a user's registration waiting as long as they analyse.
TEST_F(GestionnaireRechercheDicoInscriptions, AWaitingWriterGoesBeforeLaterReaders)
{
    std::atomic<bool> ecrivainParti{false}, lecteurParti{false}, ecrit{false};
    // Holds what the reader found. True would mean that it got in while the glossary was still
    // registered, that is, ahead of the writer.
    std::atomic<bool> vuAvantEcriture{false};
    std::thread ecrivain, lecteur;
    {
        // This hold keeps the writer waiting while the reader arrives, so that both are queued
        // when it ends.
        auto curseur = gestionnaire.IterRechercheDicos(6, 0);
        ecrivain = std::thread([&] {
            ecrivainParti = true;
            gestionnaire.EnleveGlossaire(&glossaire);
            ecrit = true;
        });
        while (!ecrivainParti)
            std::this_thread::yield();
        // Time for the writer to reach the lock and wait there.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Started only after the writer has had time to queue, so that it is the later of the two.
        lecteur = std::thread([&] {
            lecteurParti = true;
            // Let in before the writer, it would still find the glossary.
            vuAvantEcriture = gestionnaire.Existe(ChaineN(u"GLOSS"));
        });
        while (!lecteurParti)
            std::this_thread::yield();
        // Gives the reader time to reach the manager too. Had it been let in beside the cursor, it
        // would already have seen the glossary.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(ecrit.load());
    }
    // Both joins come before the flags are read, so the answers are final.
    ecrivain.join();
    lecteur.join();
    EXPECT_TRUE(ecrit.load());
    EXPECT_FALSE(vuAvantEcriture.load());
}

// A dictionary that queries the manager from inside a search, while a writer waits.
TEST_F(GestionnaireRechercheDicoInscriptions, ADictionaryQueriesTheManagerDuringASearch)
{
    std::atomic<bool> ecrivainParti{false};
    std::thread ecrivain;
    std::atomic<int> vus{0};
    // Runs in the middle of Cherche, on the searching thread and while EN is being asked.
    en.pendantRecherche = [&] {
        // A thread object is joinable once started, so a second call of this step would not start
        // a second writer.
        if (!ecrivain.joinable()) {
            ecrivain = std::thread([&] {
                ecrivainParti = true;
                gestionnaire.AjoutGlossaire(&glossaire);
            });
            while (!ecrivainParti)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Asked while the writer waits. If these queries queued behind it, the search would never
        // end, as the writer is itself waiting for the search.
        if (gestionnaire.DicoParentPourLangue(eLangue::Anglais) == &en && gestionnaire.EstDicoPerso(ChaineN(u"P2")))
            ++vus;
    };
    rdico::ListeInfoFormes trouvees;
    gestionnaire.Cherche(ChaineN(u"mot"), Options(), trouvees, eLangue::Anglais);
    ecrivain.join();
    // The English search asks EN once, and both queries gave the right answer during that call.
    EXPECT_EQ(vus.load(), 1);
    // The glossary appears once, although its second registration was already waiting: a search
    // works on the list it started with.
    EXPECT_EQ(essais::TextesFormes(trouvees), u"GLOSS,EN,P2");
    // The write went through after the search. GLOSS now has two entries, the second at the end.
    EXPECT_EQ(Tous(), u"FR,P1,GLOSS,EN,P2,GLOSS");
}

// Searching threads race one that registers and removes a glossary: every
// search sees the dictionaries either with or without it, never a half-changed list.
TEST_F(GestionnaireRechercheDicoInscriptions, SearchesRaceRegistrationAndRemoval)
{
    // Declared before the threads and alive until they are joined, as the manager holds only its
    // address.
    DicoNomme passager{u"PASSAGER", 6, false};
    std::atomic<bool> fini{false};
    std::atomic<int> fautes{0}, avec{0};
    std::vector<std::thread> chercheurs;
    for (int t = 0; t < 3; ++t)
        chercheurs.emplace_back([&] {
            while (!fini) {
                rdico::ListeInfoFormes trouvees;
                gestionnaire.Cherche(ChaineN(u"mot"), Options(), trouvees, eLangue::Anglais);
                // Only two results are right: the three English dictionaries alone, or followed by
                // PASSAGER, which is always registered last.
                std::u16string const vus = essais::TextesFormes(trouvees);
                if (vus == u"GLOSS,EN,P2,PASSAGER")
                    ++avec;
                else if (vus != u"GLOSS,EN,P2")
                    ++fautes;
                if (gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"EN")) != &en)
                    ++fautes;
                // The cursor lives in the loop header, so its hold ends with the loop and the
                // writer gets its turn.
                for (auto it = gestionnaire.IterRechercheDicos(4, 1); it.Prochain();)
                    if (it.Objet() == nullptr)
                        ++fautes;
            }
        });
    for (int i = 0; i < 200; ++i) {
        gestionnaire.AjoutGlossaire(&passager);
        // On odd rounds the glossary is switched off between its registration and its removal, so
        // activation changes join the race. An inactive PASSAGER is simply missing from the
        // results, which still counts as right.
        gestionnaire.MetsEstActif(ChaineN(u"PASSAGER"), i % 2 == 0);
        gestionnaire.EnleveGlossaire(&passager);
    }
    // The searching threads loop until this is set, so it has to come before the joins.
    fini = true;
    for (auto &c : chercheurs)
        c.join();
    EXPECT_EQ(fautes.load(), 0);
    EXPECT_EQ(Tous(), u"FR,P1,GLOSS,EN,P2");
}

// The look-up's entry stays readable once its dictionary has been removed: it
// is handed out by value, not as a reference into the list.
class GestionnaireAvecRecherche : public GestionnaireRechercheDico {
public:
    using GestionnaireRechercheDico::RechercheDicos;
};

TEST(GestionnaireRechercheDicoEntree, OutlivesTheRemovalOfItsDictionary)
{
    // The derived class makes the inherited look-up public, so the test can hold the entry itself.
    GestionnaireAvecRecherche gestionnaire;
    DicoNomme glossaire{u"GLOSS", 2, false};
    gestionnaire.AjoutGlossaire(&glossaire);
    auto const entree = gestionnaire.RechercheDicos(ChaineN(u"GLOSS"));
    ASSERT_TRUE(entree);
    gestionnaire.EnleveGlossaire(&glossaire);
    // The pointer is still good because the dictionary is a local of this test; the removal took
    // it off the list and did not destroy it.
    EXPECT_EQ(entree->dico, &glossaire);
    EXPECT_TRUE(entree->actif.load());
    // A new look-up finds nothing, so the entry above is a view of the past and not proof of
    // registration.
    EXPECT_FALSE(gestionnaire.RechercheDicos(ChaineN(u"GLOSS")));
}

} // namespace

namespace {

// A reader keeps what it worked out of the lists while the generation stays:
// every change of what a cursor visits must move it, and a query alone must
// not.
TEST_F(GestionnaireRechercheDicoInscriptions, TheGenerationMovesWithEveryChangeOfTheLists)
{
    auto const donne = [](char16_t const *ident, bool perso) -> std::shared_ptr<rdico::InterfaceRechercheDico> {
        if (perso)
            return std::make_shared<DicoPersoNomme>(ident, 6, false);
        return std::make_shared<DicoNomme>(ident, 6, false);
    };
    // A second French main dictionary under its own name. It is declared here because the manager
    // keeps only its address.
    DicoNomme troisieme{u"FR2", 2, true};
    struct Etape {
        char const *nom;
        std::function<void()> change;
        bool bouge;
    };
    // Steps follow on from one another: PX is handed over, replaced, then withdrawn. Both ways of
    // setting a dictionary active are used, one to switch FR off and the other to switch it on
    // again. The last step changes nothing, as no entry has that name, so the number must stay.
    std::vector<Etape> const etapes = {
        {"queries alone",
         [&] {
             // The result is of no interest; a full walk is made to show that reading leaves the
             // number alone.
             Parcours(gestionnaire, 6, 0);
             EXPECT_EQ(gestionnaire.DicoParentPourLangue(eLangue::Francais), &fr);
             EXPECT_TRUE(gestionnaire.Existe(ChaineN(u"FR")));
             rdico::ListeInfoFormes trouvees;
             gestionnaire.Cherche(ChaineN(u"mot"), Options(), trouvees, eLangue::Francais);
         },
         false},
        {"a main dictionary registered", [&] { gestionnaire.AjoutMerlace(&troisieme); }, true},
        {"a glossary removed", [&] { gestionnaire.EnleveGlossaire(&glossaire); }, true},
        {"a glossary registered", [&] { gestionnaire.AjoutGlossaire(&glossaire); }, true},
        {"the main dictionary set inactive", [&] { gestionnaire.MetsActif(ChaineN(u"FR"), false); }, true},
        {"... and active again", [&] { gestionnaire.MetsEstActif(ChaineN(u"FR"), true); }, true},
        {"a personal dictionary removed", [&] { gestionnaire.EnleveDictionnairePersonnel(&perso1); }, true},
        {"a personal dictionary registered", [&] { gestionnaire.AjoutDictionnairePersonnel(&perso1); }, true},
        {"one handed over", [&] { gestionnaire.Ajoute(donne(u"PX", true), true); }, true},
        {"replaced in place", [&] { gestionnaire.Ajoute(donne(u"PX", false), false, true); }, true},
        {"withdrawn by name", [&] { EXPECT_TRUE(gestionnaire.Retire(ChaineN(u"PX"))); }, true},
        {"every personal one removed", [&] { gestionnaire.EnleveTousLesDictionnairesPersonnels(); }, true},
        {"an unknown name set inactive", [&] { EXPECT_FALSE(gestionnaire.MetsActif(ChaineN(u"?"), false)); }, false},
    };
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        uint64_t const avant = gestionnaire.DonneGeneration();
        e.change();
        // Only a difference is required. Nothing here relies on the number growing or on the size
        // of its step.
        EXPECT_EQ(gestionnaire.DonneGeneration() != avant, e.bouge);
    }
}

// A reader keys what it keeps on the manager and its generation: a manager
// made where another one stood, or beside it, never shows a number of the
// other.
TEST(GestionnaireRechercheDicoGeneration, NoTwoManagersShareANumber)
{
    // An optional keeps its value inside itself, so the second manager is built at the address of
    // the first.
    std::optional<GestionnaireRechercheDico> place;
    place.emplace();
    GestionnaireRechercheDico const *adresse = &*place;
    uint64_t const premier = place->DonneGeneration();
    place.reset();
    place.emplace();
    // Confirms the situation under test: with different addresses, a reader could tell the two
    // managers apart without the number.
    ASSERT_EQ(&*place, adresse);
    // A counter that started afresh in each manager would show the same number here, and a reader
    // would take its old results for current ones.
    EXPECT_NE(place->DonneGeneration(), premier);
    GestionnaireRechercheDico voisin;
    EXPECT_NE(voisin.DonneGeneration(), place->DonneGeneration());
    // A change of one is not the number of the other.
    DicoNomme fr{u"FR", 2, true};
    // If each manager simply counted its own changes from a start of its own, this step could land
    // on a number already shown by another. The checks below exclude both the living neighbour and
    // the manager that is gone.
    voisin.AjoutMerlace(&fr);
    EXPECT_NE(voisin.DonneGeneration(), place->DonneGeneration());
    EXPECT_NE(voisin.DonneGeneration(), premier);
}

} // namespace
