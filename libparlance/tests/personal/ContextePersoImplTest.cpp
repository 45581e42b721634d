// The engine's personal context: what a new context holds, the order its members
// are destroyed in, the search sources kept by language mask, the languages'
// settings, the finishing step and the exchange of catalogues; and worker threads
// reading an initialised context (run under ThreadSanitizer too).

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/tests/personal/LexiqueProfil.h"

namespace {

using namespace essai_profil;

// A search source that says who it is and tells when it is destroyed.
class SourceNommee : public DicoProfil {
public:
    // The identifier is copied into a string of its own, while the journal is only pointed to. A
    // null journal is allowed and makes the source silent.
    SourceNommee(char16_t const *ident, uint32_t masque, std::vector<std::u16string> *journal)
        : ident(ident), masque(masque), journal(journal)
    {
    }
    ~SourceNommee() override
    {
        // Runs while the members are still alive, so the identifier can still be read: a source
        // named FR leaves the entry "source FR".
        if (journal)
            journal->push_back(u"source " + ident);
    }
    nbk::ChaineN DonneIdentDico() const override { return nbk::ChaineN(std::u16string_view(ident)); }
    uint32_t DonneMasqueLangues() const override { return masque; }

    std::u16string ident;
    uint32_t masque;
    // Borrowed, not owned. A test declares its journal before the context, so that the context and
    // its sources are destroyed first and still have a journal to write to.
    std::vector<std::u16string> *journal;
};

// A lexical interface that tells when it is destroyed.
class RovavoJournal : public RovavoProfil {
public:
    // The parameter hides the member of the same name, so it is the parameter that is moved from.
    // The journal must not be null here: the destructor writes to it without a test.
    RovavoJournal(std::u16string nom, std::vector<std::u16string> *journal) : nom(std::move(nom)), journal(journal) {}
    ~RovavoJournal() override { journal->push_back(u"lexique " + nom); }
    std::u16string nom;
    std::vector<std::u16string> *journal;
};

// Neutral settings for one language that raise a flag when destroyed, which lets a test see who
// owns them. The flag is borrowed and must outlive the object; null means that nobody is watching.
class ReglagesLangue : public ReglagesMonolinguesNeutres {
public:
    ReglagesLangue(eLangue langue, bool *detruit) : ReglagesMonolinguesNeutres(langue), detruit(detruit) {}
    ~ReglagesLangue() override
    {
        if (detruit)
            *detruit = true;
    }
    bool *detruit;
};

TEST(ContextePersoImplCreation, ANewContextHoldsEmptyMembers)
{
    ContextePersoImpl contexte;
    EXPECT_FALSE(contexte.EstInitialisay());
    // Compared with a default-built locale rather than a named one, so the test holds whatever the
    // default locale is.
    EXPECT_EQ(contexte.DonneLocale().DonneEnumLocale(), DLocale().DonneEnumLocale());
    EXPECT_EQ(contexte.DonneLocale().Langue(), DLocale().Langue());
    EXPECT_TRUE(contexte.DonneProfil().EstVide());
    EXPECT_TRUE(contexte.DonneAlertesPerso().EstVide());
    EXPECT_EQ(contexte.DonneAlertesPerso().PreteRovavo(), nullptr);
    EXPECT_EQ(contexte.DonneCtrlDicoPerso().PreteInterfaceRovavo(), nullptr);
    EXPECT_EQ(contexte.DonneReglages(eLangue::Francais), nullptr);
    EXPECT_EQ(contexte.DonneInterfaceRechercheDico(eLangue::Anglais), nullptr);
    // Both accessors must lead to one object. The cast brings the two addresses to the same base
    // type before they are compared, since a base part need not start where the whole object does.
    EXPECT_EQ(&contexte.DonnePrefs(), static_cast<PrefsLingPub const *>(&contexte.DonnePrefsPrivees()));
    EXPECT_EQ(&contexte.DonneReglagesLinguistiques(),
              static_cast<ReglagesLinguistiques const *>(&contexte.DonneReglagesLing()));
    EXPECT_TRUE(contexte.DonneDicoInfosComplementaires().infosDicos.empty());
    // The prism settings start with their defaults.
    EXPECT_EQ(contexte.DonneReglagesPrismes().Taille(), 4u);
    // The members answer for this context.
    EXPECT_EQ(&contexte.DonneProfil().DonneContextePerso(), &contexte);
    EXPECT_EQ(&contexte.DonneAlertesPerso().DonneContextePerso(), &contexte);

    // The locale is the context's own and callers set it.
    contexte.DonneLocale() = DLocale(DLocale::kAnglaisCanada);
    EXPECT_EQ(contexte.DonneLocale().DonneEnumLocale(), DLocale::kAnglaisCanada);

    std::unique_ptr<ContextePerso> alloue = libparlance::AlloueContextePerso();
    // The allocating function returns the base type, so the cast checks which class was really
    // made. It is an ASSERT because the next line dereferences the pointer.
    ASSERT_NE(dynamic_cast<ContextePersoImpl *>(alloue.get()), nullptr);
    EXPECT_FALSE(alloue->EstInitialisay());
    // Sets the flag directly, without the initialisation that creates the lexical interfaces.
    contexte.MetsInitialisay();
    EXPECT_TRUE(contexte.EstInitialisay());
}

TEST(ContextePersoImplInitialisation, LexicalInterfacesAreMadeOnceTheModulesAreLoaded)
{
    std::vector<std::u16string> journal;
    int creations = 0;
    // The factory is shared by all contexts, not held by one. The lambda captures two locals by
    // reference, so it must be withdrawn before this test returns.
    InterfaceRovavo::MetsFabriqueInstance([&](ContextePerso const &) -> InterfaceRovavo * {
        ++creations;
        // The number records the order of creation, and the journal later shows which interface
        // went first. The raw pointer is not deleted here; the journal shows that both objects end
        // with the context.
        return new RovavoJournal(creations == 1 ? u"1" : u"2", &journal);
    });
    {
        ContextePersoImpl contexte;
        // Building a context must not call the factory; the two calls come from the initialisation
        // below.
        EXPECT_EQ(creations, 0);
        contexte.InitialiseApresChargementLibparlance();
        EXPECT_TRUE(contexte.EstInitialisay());
        EXPECT_EQ(creations, 2);
        ASSERT_NE(contexte.DonneCtrlDicoPerso().PreteInterfaceRovavo(), nullptr);
        ASSERT_NE(contexte.DonneAlertesPerso().PreteRovavo(), nullptr);
        EXPECT_NE(contexte.DonneCtrlDicoPerso().PreteInterfaceRovavo(), contexte.DonneAlertesPerso().PreteRovavo());
        contexte.AjouteInterfaceRechercheDico(std::make_unique<SourceNommee>(u"FR", 2, &journal));
        contexte.AjouteInterfaceRechercheDico(std::make_unique<SourceNommee>(u"EN", 4, &journal));
        // Drops anything logged so far, so that the journal compared after the block holds nothing
        // but what the context's destruction writes.
        journal.clear();
    }
    // Without this the factory would keep references to a journal and a counter that die with this
    // test, and a later context would call it.
    InterfaceRovavo::MetsFabriqueInstance(nullptr);
    // Reverse order of construction: the search sources with the manager, then
    // the controller's interface, then the alert rules'.
    EXPECT_EQ(journal, (std::vector<std::u16string>{u"source FR", u"source EN", u"lexique 1", u"lexique 2"}));
}

TEST(ContextePersoImplRecherche, SourcesAreKeptByMaskAndOthersRefused)
{
    // One mask with the answers expected for it. Mask 2 means French and mask 4 English, and a
    // source is kept when its mask is exactly one of these two.
    struct Cas {
        char const *nom;
        uint32_t masque;
        bool francais;
        bool anglais;
    };
    // Mask 6 is 2 | 4, so it has both language bits and is still refused, as are 0 and 8. A plain
    // test of one bit would wrongly accept 6 for both languages.
    for (Cas const c : {Cas{"French", 2, true, false}, Cas{"English", 4, false, true}, Cas{"both", 6, false, false},
                        Cas{"none", 0, false, false}, Cas{"other bit", 8, false, false}}) {
        SCOPED_TRACE(c.nom);
        // A new journal and a new context for each case, so that no entry carries over from the
        // previous mask. The journal comes first and therefore outlives the context.
        std::vector<std::u16string> journal;
        ContextePersoImpl contexte;
        contexte.AjouteInterfaceRechercheDico(std::make_unique<SourceNommee>(u"X", c.masque, &journal));
        bool const garde = c.francais || c.anglais;
        EXPECT_EQ(contexte.DonneInterfaceRechercheDico(eLangue::Francais) != nullptr, c.francais);
        EXPECT_EQ(contexte.DonneInterfaceRechercheDico(eLangue::Anglais) != nullptr, c.anglais);
        // The manager must agree with the lookup by language: a source is either found by both or
        // by neither.
        EXPECT_EQ(contexte.DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(u"X") != nullptr, garde);
        // A refused source is destroyed at once, never left to the manager.
        EXPECT_EQ(journal.empty(), garde);
    }
    ContextePersoImpl contexte;
    // A null source is ignored, not stored and not dereferenced.
    contexte.AjouteInterfaceRechercheDico(nullptr);
    EXPECT_EQ(contexte.DonneInterfaceRechercheDico(eLangue::Francais), nullptr);
}

TEST(ContextePersoImplRecherche, ASecondSourceOfALanguageReplacesTheFirstEverywhere)
{
    std::vector<std::u16string> journal;
    ContextePersoImpl contexte;
    contexte.AjouteInterfaceRechercheDico(std::make_unique<SourceNommee>(u"FR", 2, &journal));
    contexte.AjouteInterfaceRechercheDico(std::make_unique<SourceNommee>(u"EN1", 4, &journal));
    // Kept to show that replacing the English source leaves the French one at the same address.
    rdico::InterfaceRechercheDico const *francais = contexte.DonneInterfaceRechercheDico(eLangue::Francais);

    // The identifier differs but the language is the same, and the language decides: EN1 is
    // destroyed at once, which is the single journal entry expected below.
    contexte.AjouteInterfaceRechercheDico(std::make_unique<SourceNommee>(u"EN2", 4, &journal));
    EXPECT_EQ(journal, (std::vector<std::u16string>{u"source EN1"}));
    rdico::GestionnaireRechercheDico const &gestionnaire = contexte.DonneGestionnaireRechercheDico();
    // The manager must forget the old identifier together with the source, or it would hand out a
    // pointer to a destroyed object.
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(u"EN1"), nullptr);
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(u"EN2"), contexte.DonneInterfaceRechercheDico(eLangue::Anglais));
    EXPECT_EQ(contexte.DonneInterfaceRechercheDico(eLangue::Francais), francais);

    // The same identifier again: replaced in place, listed once.
    contexte.AjouteInterfaceRechercheDico(std::make_unique<SourceNommee>(u"EN2", 4, &journal));
    // Asks for mask 4 without any other filter. Two entries here would mean that the manager had
    // kept a stale one beside the replacement.
    EXPECT_EQ(gestionnaire.RecherchesDicos(4, rdico::GestionnaireRechercheDico::kFiltreTous).Taille(), 1u);
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(u"EN2"), contexte.DonneInterfaceRechercheDico(eLangue::Anglais));
}

TEST(ContextePersoImplReglages, LanguagesSettingsBelongToTheCatalogue)
{
    bool francaisDetruit = false;
    bool anglaisDetruit = false;
    {
        ContextePersoImpl contexte;
        auto francais = std::make_unique<ReglagesLangue>(eLangue::Francais, &francaisDetruit);
        auto anglais = std::make_unique<ReglagesLangue>(eLangue::Anglais, &anglaisDetruit);
        // The plain pointers are taken before the moves below, after which the two unique pointers
        // are null.
        ReglagesMonolingues *f = francais.get();
        ReglagesMonolingues *a = anglais.get();
        // English goes in first, so the lookups below succeed by language and not by the order of
        // insertion.
        contexte.AjouteReglagesMonolingues(std::move(anglais), false);
        contexte.AjouteReglagesMonolingues(std::move(francais), false);
        EXPECT_EQ(contexte.DonneReglages(eLangue::Francais), f);
        EXPECT_EQ(contexte.DonneReglages(eLangue::Anglais), a);
        EXPECT_EQ(contexte.DonneReglagesLing().DonneReglagesMonolingues().size(), 2u);
        EXPECT_FALSE(francaisDetruit || anglaisDetruit);
    }
    EXPECT_TRUE(francaisDetruit && anglaisDetruit);
}

TEST(ContextePersoImplReglages, ExchangingCataloguesRepointsEveryLanguage)
{
    ContextePersoImpl contexte;
    contexte.AjouteReglagesMonolingues(std::make_unique<ReglagesLangue>(eLangue::Francais, nullptr), false);
    contexte.AjouteReglagesMonolingues(std::make_unique<ReglagesLangue>(eLangue::Anglais, nullptr), false);
    ReglagesLing *ancien = &contexte.DonneReglagesLing();

    auto nouveau = std::make_unique<ReglagesLing>(contexte);
    // English before French, the reverse of the first catalogue, so a context that kept positions
    // instead of languages would answer with the wrong settings.
    nouveau->AjouteReglagesMonolingues(std::make_unique<ReglagesLangue>(eLangue::Anglais, nullptr), false);
    nouveau->AjouteReglagesMonolingues(std::make_unique<ReglagesLangue>(eLangue::Francais, nullptr), false);
    // A copy of the list of pointers, taken while this catalogue is still in hand. Index 0 is
    // English and index 1 French, after the order of the two additions.
    std::vector<ReglagesMonolingues *> const siens = nouveau->DonneReglagesMonolingues();
    ReglagesLing *attendu = nouveau.get();
    // The unique pointer is passed by reference and swapped: the context takes the new catalogue
    // and the caller becomes owner of the old one.
    contexte.EchangeReglagesLing(nouveau);
    EXPECT_EQ(nouveau.get(), ancien);
    EXPECT_EQ(&contexte.DonneReglagesLing(), attendu);
    EXPECT_EQ(contexte.DonneReglages(eLangue::Anglais), siens[0]);
    EXPECT_EQ(contexte.DonneReglages(eLangue::Francais), siens[1]);

    // A catalogue without English: no pointer into the catalogue handed back.
    auto seulFrancais = std::make_unique<ReglagesLing>(contexte);
    seulFrancais->AjouteReglagesMonolingues(std::make_unique<ReglagesLangue>(eLangue::Francais, nullptr), false);
    contexte.EchangeReglagesLing(seulFrancais);
    // Destroys the catalogue that held the last English settings. The context must by now answer
    // null for English, since a pointer left from before the exchange would dangle.
    seulFrancais.reset();
    EXPECT_EQ(contexte.DonneReglages(eLangue::Anglais), nullptr);
    ASSERT_NE(contexte.DonneReglages(eLangue::Francais), nullptr);
    EXPECT_EQ(contexte.DonneReglages(eLangue::Francais)->DonneLangue(), eLangue::Francais);

    // A null catalogue is refused: the context keeps its own.
    std::unique_ptr<ReglagesLing> rien;
    ReglagesLing *courant = &contexte.DonneReglagesLing();
    contexte.EchangeReglagesLing(rien);
    EXPECT_EQ(&contexte.DonneReglagesLing(), courant);
    EXPECT_EQ(rien, nullptr);
}

// Worker threads read an initialised context while no change is made.
TEST(ContextePersoImplFils, WorkersReadAnInitialisedContext)
{
    // Declared before the context, so it is destroyed after it.
    LexiqueInstalle lexique;
    ContextePersoImpl contexte;
    contexte.DonneProfil().MetsUtiliseFichierProfil(false);
    contexte.AjouteInterfaceRechercheDico(std::make_unique<DicoProfil>());
    contexte.AjouteReglagesMonolingues(std::make_unique<ReglagesLangue>(eLangue::Francais, nullptr), false);
    contexte.InitialiseApresChargementLibparlance();
    Profil::MotsResultats mots;
    mots.push_back(Mot(u"FR:chat"));
    ASSERT_TRUE(contexte.DonneProfil().AjouteMotsTus(mots, nullptr));

    // The workers go through a const reference, so they reach the const overloads alone.
    ContextePerso const &lu = contexte;
    // Workers count errors here and the main thread checks the sum after the joins. Being atomic,
    // the counter adds no race of its own to the run.
    std::atomic<int> erreurs{0};
    std::vector<std::thread> fils;
    for (int i = 0; i < 4; ++i) {
        fils.emplace_back([&] {
            // Four workers make 200 rounds each, so 800 rounds overlap on the same members.
            for (int n = 0; n < 200; ++n) {
                // The two numbers check both answers: 101 must be silenced by the word added above
                // and 102 must not, so a constant true or false is caught.
                if (!lu.DonneProfil().EstTu(IdMot(u"DFR", 101)) || lu.DonneProfil().EstTu(IdMot(u"DFR", 102)))
                    ++erreurs;
                if (lu.DonneReglages(eLangue::Francais) == nullptr || lu.DonneInterfaceRechercheDico(eLangue::Francais) == nullptr)
                    ++erreurs;
                if (!lu.DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(101, u"DFR", UniChaine(), -1, 0))
                    ++erreurs;
                (void)lu.DonneReglagesLing().DonneCheminAlertesMasquees();
                (void)lu.DonneLocale();
                (void)lu.DonnePrefs();
                (void)lu.EstInitialisay();
            }
        });
    }
    // Joined before the counter is read and before the context goes away. Destroying a thread that
    // is still joinable would also end the program.
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(erreurs.load(), 0);
}

} // namespace
