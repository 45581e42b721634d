// The base of the multilingual converters on a fixture converter: the order of
// the conversion and what it copies of the headword before the body, the
// headword as a homograph for links, and the words having the headword as
// translation.

#include "libparlance/articles/XMLConvertisseurOuvrageML.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using ::testing::NiceMock;
using Homographe = XMLGenerateurOuvrageImpl::MotHomographePourLien;

// A word of a dictionary whose fragment, censorship, final period and parent
// the test chooses.
class MotEssai : public fixture::MotResultatImplNeutre {
public:
    // The number and the representative are separate arguments so that a test can tell which of
    // the two the code uses. The text serves as the canonical form too.
    MotEssai(int32_t noMot, int32_t representant, char16_t const *texte, char const *dico)
        : fixture::MotResultatImplNeutre(noMot, representant, UniChaine(texte), 3, UniChaine(), UniChaine(),
                                         kMotResNormal, nbk::ChaineN(dico), nullptr)
    {
        formeCanonique = UniChaine(texte);
    }
    UniChaine DonneFragmentEncoday(bool) const override { return fragment; }
    bool EstCensurable() const override { return censurable; }
    bool SansPointFinalDansTitre() const override { return sansPointFinal; }
    int32_t NumeroMotParent() const override { return parent; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    // Copies the whole test word, including the fields the test has set. The look-up below hands
    // out such copies, each owned by whoever receives it.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotEssai(*this); }

    UniChaine fragment;
    bool censurable = false;
    bool sansPointFinal = false;
    int32_t parent = 0;
};

// What a look-up of reverse translations was asked, and the words it answers.
struct Traductions {
    // The words are held by value and stay here after a look-up, since only clones leave.
    std::vector<MotEssai> mots;
    int appels = 0;
    nbk::ChaineN dico;
    unsigned noMot = 0;
    bool persoSeulement = false;
};

// The base is a parameter so that the same recording look-up can stand in for both the ordinary
// and the multilingual interface.
template <typename Base>
class InterfaceEssai : public Base {
public:
    // The record is held by reference, so the test reads the counts and arguments from its own
    // object, which must outlive the interface. Assigning a new value to that object resets it
    // without breaking the link.
    InterfaceEssai(ContextePerso const &contexte, Traductions &traductions) : Base(contexte), traductions(traductions)
    {
    }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    DonneMotsAyantCommeTraduction(InterfaceRovavoImpl::CleTraduction const &cle, bool persoSeulement,
                                  std::atomic<bool> *) override
    {
        // The arguments are recorded before anything is answered, so a look-up that finds no words
        // is still counted as a call.
        ++traductions.appels;
        traductions.dico = cle.first;
        traductions.noMot = cle.second;
        traductions.persoSeulement = persoSeulement;
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
        for (MotEssai const &m : traductions.mots)
            mots.emplace_back(m.Clone());
        return mots;
    }
    // Ignores the word and the flags and gives a fixed text, so a test can recognise that the long
    // category came through the interface.
    UniChaine DonneCategLongueMot(InterfaceRovavo_MotResultat const *, bool, bool, bool) override
    {
        return UniChaine(u"nom masculin");
    }

    Traductions &traductions;
};

using Generateur = fixture::GenerateurSansPage<XMLGenerateurOuvrageImpl>;

// The fixture converter: its callback makes the generator (unless told not
// to), its body records what the generator held when it ran.
class ConvertisseurEssai : public XMLConvertisseurOuvrageML {
public:
    ConvertisseurEssai(MotResultatImpl *mot, InterfaceRovavoImpl *interface, InterfaceRovavoML *ml,
                       ContextePerso &contexte, bool creeGenerateur = true)
        : XMLConvertisseurOuvrageML(&mot, interface, ml)
    {
        // The callback is only stored here and runs during Conv, so the generator does not exist
        // before the conversion. It captures this and the context by reference, and both must
        // still be alive then.
        MetsRappel([this, &contexte, creeGenerateur] {
            etapes.push_back("init");
            if (creeGenerateur) {
                generateur = std::make_unique<Generateur>(contexte);
                // The converter receives a plain pointer, while the unique_ptr member keeps the
                // ownership. The generator therefore lives as long as this test converter.
                MetsGenerateur(generateur.get());
            }
        });
    }

    std::vector<std::string> etapes;
    std::unique_ptr<Generateur> generateur;
    UniChaine fragmentAuCorps;
    bool censureeAuCorps = false;
    bool pointFinalAuCorps = false;

protected:
    void CorpsConv() override
    {
        etapes.push_back("corps");
        // Copies the values at the moment the body runs, which shows what was in the generator by
        // then and not what was added later. Without a generator the members keep their initial
        // empty and false values.
        if (XMLGenerateurOuvrageImpl *g = GenerateurOuvrage()) {
            fragmentAuCorps = g->PreteFragmentVedette();
            censureeAuCorps = g->EstVedetteCensuree();
            pointFinalAuCorps = g->RetirePointFinalVedette();
        }
    }
};

class ConvertisseurOuvrage : public testing::Test {
protected:
    ConvertisseurOuvrage()
    {
        mot.fragment = UniChaine(u"FRchat");
        // The preferences read the real catalogue.
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*catalogue));
        // A mock treats the const and non-const overloads as two methods, so each needs its own
        // default; otherwise a call through a const context would not reach this catalogue.
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*catalogue));
    }

    // Writes the setting into the catalogue that the context returns. A fatal assertion in a
    // helper leaves only the helper, so the null check protects the write but does not stop the
    // calling test.
    void DesactiveTraductions(bool desactive)
    {
        Reglage *r = catalogue->ReglagePourCle(UniChaine(u"qweb/dictionnairesDesactiverTraductions"));
        ASSERT_NE(r, nullptr);
        r->MetsValeur(desactive);
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    // Built from the context, so it must be declared after it.
    std::unique_ptr<ReglagesLing> catalogue = std::make_unique<ReglagesLing>(contexte);
    Traductions traductions;
    InterfaceEssai<InterfaceRovavoSansLangue> interface{contexte, traductions};
    // The number 12 and the representative 10 differ on purpose: the link homograph must carry 12,
    // and the look-up of translations must ask for 10.
    MotEssai mot{12, 10, u"chat", "FR"};
};

TEST_F(ConvertisseurOuvrage, ConversionCopiesTheHeadwordBeforeTheBody)
{
    mot.censurable = true;
    mot.sansPointFinal = true;
    ConvertisseurEssai c(&mot, &interface, nullptr, contexte);
    XMLGenerateurOuvrage *resultat = c.Conv();
    EXPECT_EQ(c.etapes, (std::vector<std::string>{"init", "corps"}));
    ASSERT_NE(c.generateur, nullptr);
    // The conversion returns the very generator the callback made, compared here by address after
    // a cast to the returned type.
    EXPECT_EQ(resultat, static_cast<XMLGenerateurOuvrage *>(c.generateur.get()));
    EXPECT_EQ(c.PreteGenerateur(), c.generateur.get());
    EXPECT_EQ(c.fragmentAuCorps.Texte(), u"FRchat") << "the body finds the headword's fragment already there";
    EXPECT_TRUE(c.censureeAuCorps);
    EXPECT_TRUE(c.pointFinalAuCorps);
}

// A null word skips only the copying of the headword. The callback and the body run as before, and
// the generator keeps its empty fragment and false flags.
TEST_F(ConvertisseurOuvrage, WithoutAWordResultTheBodyStillRuns)
{
    ConvertisseurEssai c(nullptr, &interface, nullptr, contexte);
    XMLGenerateurOuvrage *resultat = c.Conv();
    EXPECT_EQ(c.etapes, (std::vector<std::string>{"init", "corps"}));
    EXPECT_EQ(resultat, static_cast<XMLGenerateurOuvrage *>(c.generateur.get()));
    EXPECT_TRUE(c.fragmentAuCorps.EstVide());
    EXPECT_FALSE(c.censureeAuCorps);
    EXPECT_FALSE(c.pointFinalAuCorps);
}

TEST_F(ConvertisseurOuvrage, ACallbackThatMakesNoGeneratorGivesNull)
{
    ConvertisseurEssai c(&mot, &interface, nullptr, contexte, false);
    EXPECT_EQ(c.Conv(), nullptr);
    // The steps are the same as with a generator, so the body must itself cope with finding none.
    EXPECT_EQ(c.etapes, (std::vector<std::string>{"init", "corps"}));
    // Nothing to fill: both services leave quietly.
    c.GenereMotHomographe();
    c.RemplisMotsTraductions();
    EXPECT_EQ(traductions.appels, 0);
}

TEST_F(ConvertisseurOuvrage, AnEmptyCallbackThrowsBeforeTheBody)
{
    ConvertisseurEssai c(&mot, &interface, nullptr, contexte);
    // Replaces the callback set by the constructor with an empty std::function; calling one throws
    // std::bad_function_call.
    c.MetsRappel({});
    EXPECT_THROW(c.Conv(), std::bad_function_call);
    // No step recorded means that the body was not reached: the callback is called first, and its
    // exception leaves Conv.
    EXPECT_TRUE(c.etapes.empty());
}

TEST_F(ConvertisseurOuvrage, ThePersonalContextIsTheInterfaces)
{
    ConvertisseurEssai avec(&mot, &interface, nullptr, contexte);
    EXPECT_EQ(avec.DonneContextePerso(), &contexte);
    // The context given to the constructor here only serves the callback, so without an interface
    // the converter has none to return.
    ConvertisseurEssai sans(&mot, nullptr, nullptr, contexte);
    EXPECT_EQ(sans.DonneContextePerso(), nullptr);
}

TEST_F(ConvertisseurOuvrage, TheHeadwordBecomesTheLinkHomograph)
{
    mot.parent = 7;
    mot.censurable = true;
    ConvertisseurEssai c(&mot, &interface, nullptr, contexte);
    // The conversion has to come first, since it makes the generator that the next call fills.
    c.Conv();
    c.GenereMotHomographe();
    Generateur const &g = *c.generateur;
    Homographe const &vedette = g.PreteVedetteLien();
    EXPECT_EQ(vedette.NoMot(), 12);
    EXPECT_EQ(vedette.NoMotParent(), 7);
    EXPECT_EQ(nbk::to_string(vedette.IdentDico()), "FR");
    EXPECT_EQ(vedette.CategLongue().Texte(), u"nom masculin");
    EXPECT_EQ(g.PreteMotHomographe().Graphie().Texte(), u"chat");
    EXPECT_FALSE(vedette.ClePrimaireMot().EstVide());
    // The primary keys are compared with those of the homograph and not with literal text, so the
    // test holds whatever form a key takes.
    EXPECT_EQ(g.PreteClePrimaireVedette().Texte(), vedette.ClePrimaireMot().Texte());
    EXPECT_EQ(g.PreteClePrimaireFlexionVedette().Texte(), vedette.ClePrimaireMotFlexion().Texte());
    EXPECT_EQ(g.PreteFragmentVedette().Texte(), u"FRchat");
    EXPECT_TRUE(g.EstVedetteCensuree()) << "the homograph keeps the censorship the conversion copied";

    // With a null word the call leaves the homograph at its default, whose number is 0.
    ConvertisseurEssai sansMot(nullptr, &interface, nullptr, contexte);
    sansMot.Conv();
    sansMot.GenereMotHomographe();
    EXPECT_EQ(sansMot.generateur->PreteVedetteLien().NoMot(), 0) << "no word result, no homograph";
}

// Each row starts from a list that already holds one entry. A final size of 1 thus means
// untouched, 0 emptied, and 2 replaced, because appending two words would have given 3.
TEST_F(ConvertisseurOuvrage, WordsHavingTheHeadwordAsTranslation)
{
    struct Cas {
        char const *nom;
        bool desactive;
        int nbMots;      // words the look-up answers
        bool drapeauAvant;
        std::size_t listeApres;
        bool drapeauApres;
        int appels;
    } const kCas[] = {
        // Switched off: neither the list nor the flag change, nothing is asked.
        {"desactivees", true, 2, false, 1, false, 0},
        // Nothing found: the list is emptied, the flag keeps its value.
        {"aucuneDrapeauFaux", false, 0, false, 0, false, 1},
        {"aucuneDrapeauVrai", false, 0, true, 0, true, 1},
        {"deux", false, 2, false, 2, true, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The setting is written in every pass, false as well as true, because the catalogue is
        // shared by all the rows.
        DesactiveTraductions(c.desactive);
        traductions = Traductions();
        if (c.nbMots > 0)
            traductions.mots.emplace_back(31, 31, u"cat", "EN");
        // This word has a representative of 30 unlike its number 32, so the check of the resulting
        // homograph shows that the word's own number is used.
        if (c.nbMots > 1)
            traductions.mots.emplace_back(32, 30, u"puss", "EN");
        ConvertisseurEssai conv(&mot, &interface, nullptr, contexte);
        conv.Conv();
        Generateur &g = *conv.generateur;
        // The placeholder entry and the chosen flag must be put in after the conversion, since
        // only then is there a generator to hold them.
        g.PreteAutresHomographes().emplace_back();
        g.MetsATraductions(c.drapeauAvant);
        conv.RemplisMotsTraductions();
        EXPECT_EQ(traductions.appels, c.appels);
        EXPECT_EQ(g.PreteAutresHomographes().size(), c.listeApres);
        EXPECT_EQ(g.ATraductions(), c.drapeauApres);
        // The recorded key has no meaning when no look-up took place, so the checks below are for
        // the other rows.
        if (c.appels == 0)
            continue;
        EXPECT_EQ(nbk::to_string(traductions.dico), "FR");
        EXPECT_EQ(traductions.noMot, 10u) << "the representative word is the key";
        EXPECT_TRUE(traductions.persoSeulement);
        if (c.nbMots == 2) {
            auto it = g.PreteAutresHomographes().begin();
            EXPECT_EQ(it->NoMot(), 31);
            // The increment moves the iterator for good, as the macro evaluates its argument once.
            // The next check therefore also reads the second word.
            EXPECT_EQ((++it)->NoMot(), 32) << "in the order found";
            EXPECT_EQ(it->NoMotParent(), 0);
        }
    }
}

TEST_F(ConvertisseurOuvrage, TheMultilingualInterfaceIsAskedFirst)
{
    // A separate record for the multilingual interface makes it possible to tell which of the two
    // was asked.
    Traductions autres;
    autres.mots.emplace_back(40, 40, u"cat", "EN");
    InterfaceEssai<InterfaceRovavoML> ml(contexte, autres);
    ConvertisseurEssai c(&mot, &interface, &ml, contexte);
    c.Conv();
    c.RemplisMotsTraductions();
    EXPECT_EQ(autres.appels, 1);
    // The ordinary interface is not asked at all once the multilingual one is there, so the two
    // answers are not added together.
    EXPECT_EQ(traductions.appels, 0);
    ASSERT_EQ(c.generateur->PreteAutresHomographes().size(), 1u);
    EXPECT_EQ(c.generateur->PreteAutresHomographes().front().NoMot(), 40);

    // Without any interface nothing is asked, and the context is absent.
    ConvertisseurEssai seul(&mot, nullptr, nullptr, contexte);
    // The conversion needs no interface to succeed: the callback still makes the generator, whose
    // empty list and false flag are then read below.
    seul.Conv();
    seul.RemplisMotsTraductions();
    EXPECT_TRUE(seul.generateur->PreteAutresHomographes().empty());
    EXPECT_FALSE(seul.generateur->ATraductions());
}

} // namespace
