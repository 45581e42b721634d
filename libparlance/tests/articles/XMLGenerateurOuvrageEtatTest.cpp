// The state every article generator carries: defaults of each constructor, the
// headword built from a word result through the lexical interface, deep copies
// and assignments (lists of homographs of different lengths, the optional second
// headword), and the accessors of the page state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using testing::_;
using testing::Return;
using Generateur = fixture::GenerateurSansPage<XMLGenerateurOuvrageImpl>;
using MotHomographePourLien = XMLGenerateurOuvrageImpl::MotHomographePourLien;

// The lexical interface gives the long category of the headword.
class RovavoFaux : public InterfaceRovavoSansLangue {
public:
    using InterfaceRovavoSansLangue::InterfaceRovavoSansLangue;
    // This one method is mocked; the rest of the interface keeps the base class's behaviour.
    MOCK_METHOD(UniChaine, DonneCategLongueMot, (InterfaceRovavo_MotResultat const *, bool, bool, bool),
                (override));
};

// The one spelling fills all three spelling arguments, and the keys "K" and "KF" are the same for
// each homograph built here. Homographs made with the same spelling therefore differ by their word
// number alone.
MotHomographePourLien Homographe(char16_t const *graphie, int32_t noMot)
{
    return MotHomographePourLien(eLangue::Francais, nbk::ChaineN(u"FR"), noMot, 1, UniChaine(), UniChaine(graphie),
                                 UniChaine(graphie), UniChaine(graphie), UniChaine(), UniChaine(), UniChaine(u"n."),
                                 UniChaine(u"nom"), false, 0, {}, false, UniChaine(u"K"), UniChaine(u"KF"), false);
}

// Adds to what the generator already holds: homographs are appended, one more text to highlight is
// recorded per call, and passing false for the second headword leaves an existing one in place.
void Remplis(XMLGenerateurOuvrageImpl &g, int nbHomographes, bool secondeVedette, char16_t const *prefixe)
{
    // Word numbers run from 100, so two homographs get 100 and 101, which lets a comparison notice
    // a swapped or repeated entry.
    for (int i = 0; i < nbHomographes; ++i)
        g.PreteHomographes().push_back(Homographe(prefixe, 100 + i));
    if (secondeVedette)
        g.MetsSecondeVedette(Homographe(u"seconde", 7));
    g.MetsChainesASurligner(UniChaine(prefixe));
}

class GenerateurEtat : public testing::Test {
protected:
    // The generators keep the address of this context, so it has to outlive them; as a fixture
    // member it does, since they are locals of the test bodies. NiceMock keeps calls without an
    // expectation from printing warnings.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
};

TEST_F(GenerateurEtat, DefaultsOfEveryConstructor)
{
    Generateur g(contexte);
    // A copy of an untouched generator must show the same defaults, so both objects go through the
    // same checks.
    Generateur const copie(g);
    for (XMLGenerateurOuvrageImpl const *p : {static_cast<XMLGenerateurOuvrageImpl const *>(&g),
                                             static_cast<XMLGenerateurOuvrageImpl const *>(&copie)}) {
        // The cast gives access to accessors that are not const. The copy is itself a const
        // object, so the checks below must read and not write.
        auto &e = const_cast<XMLGenerateurOuvrageImpl &>(*p);
        EXPECT_EQ(e.DonneContextePerso(), &contexte);
        EXPECT_TRUE(e.PreteXML().EstVide());
        EXPECT_TRUE(e.ClassesBody().EstVide());
        // Defaults are not all zero or false: this value starts at 2, the text size at 100
        // percent, and external links are shown.
        EXPECT_EQ(e.DonneValeurReservee(), 2);
        EXPECT_FALSE(e.AfficheModeCompact());
        EXPECT_TRUE(e.PreteVarianteContenu().EstVide());
        EXPECT_FALSE(e.OnDelimiteMotParBalise());
        EXPECT_EQ(e.PreteCompteurSurlignement(), 0);
        EXPECT_EQ(e.DonneNbMotEtoile(), 0);
        EXPECT_TRUE(e.PreteChainesSurlignees().empty());
        EXPECT_TRUE(e.PreteHomographes().empty());
        EXPECT_TRUE(e.PreteHomographesAutreLangue().empty());
        EXPECT_TRUE(e.PreteAutresHomographes().empty());
        EXPECT_TRUE(e.PreteTexteZoneNote().EstVide());
        EXPECT_TRUE(e.PreteTexteZoneNoteSuite().EstVide());
        EXPECT_EQ(e.DonneNbNotesZoneNote(), 0);
        EXPECT_FALSE(e.SurligneZoneNote());
        EXPECT_FALSE(e.PreteSecondeVedette().has_value());
        // The option bytes are indexed from 0 to 3, and each starts with no bit set.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(e.DonneOctetOptions(i), 0);
        EXPECT_FALSE(e.OptionEntete());
        EXPECT_EQ(e.DonnePourcentageTailleTexte(), 100u);
        EXPECT_TRUE(e.DonneTitreXMLEntete().EstVide());
        EXPECT_TRUE(e.LiensExternesAffiches());
        EXPECT_FALSE(e.DonneOptionReservee());
        EXPECT_FALSE(e.RetirePointFinalVedette());
        EXPECT_TRUE(e.PreteTexteReserve().EstVide());
        // The headword names no word yet.
        EXPECT_TRUE(e.PreteMotHomographe().EstMotInconnu());
        EXPECT_FALSE(e.PreteMotHomographe().EstDicoPerso());
        EXPECT_TRUE(e.DonneFormeCanon().EstVide());
    }
    XMLGenerateurOuvrageImpl &base = g;
    ParametresLien parametres;
    // Both calls are made through the base type and must give empty text, the second one even with
    // two null pointers.
    EXPECT_TRUE(base.DonneXMLPartiel(XMLGenerateurGenerique::tcNote).EstVide());
    EXPECT_TRUE(base.GenereJavaScriptMiseAJourDynamique(nullptr, nullptr, parametres).EstVide());

    XMLGenerateurOuvrageImpl::LienGuide const lien;
    EXPECT_TRUE(lien.nomGuide.EstVide());
    EXPECT_TRUE(lien.texteLien.EstVide());
    EXPECT_EQ(lien.langue, 0);
    EXPECT_TRUE(lien.etiquette.EstVide());
    EXPECT_FALSE(lien.EstLien());
}

TEST_F(GenerateurEtat, HeadwordFromAWordResultThroughTheLexicalInterface)
{
    RovavoFaux interface(contexte);
    fixture::MotResultatImplNeutre const mot(31, 30, UniChaine(u"table"), 4, UniChaine(), UniChaine(),
                                             kMotResNormal, nbk::ChaineN(u"FR"), nullptr);
    // The expectation has to be set before the generator is built, because the constructor makes
    // the call. It fixes the word's address and the three flags. WillOnce allows a single call, so
    // a second one, including from the generator built without a word further down, would fail the
    // test.
    EXPECT_CALL(interface, DonneCategLongueMot(&mot, true, false, false)).WillOnce(Return(UniChaine(u"nom féminin")));

    Generateur g(contexte, &interface, &mot);
    auto const &vedette = g.PreteMotHomographe();
    EXPECT_EQ(vedette.CategLongue(), UniChaine(u"nom féminin"));
    EXPECT_EQ(g.DonneFormeCanon(), mot.FormeCanoniqueHTML());
    EXPECT_EQ(vedette.GraphieSansAffixe(), UniChaine(u"table"));
    EXPECT_FALSE(vedette.EstMotInconnu());
    // The headword keeps two separate keys from the word result, one for the word and one for the
    // inflected form; each is compared with the key of its own kind.
    EXPECT_EQ(g.PreteClePrimaireVedette(), mot.DonneClePrimaire(kClePrimaireMot));
    EXPECT_EQ(g.PreteClePrimaireFlexionVedette(), mot.DonneClePrimaire(kClePrimaireFormeFlechie));
    EXPECT_EQ(g.DonnePourcentageTailleTexte(), 100u);

    // Without a word result the headword stays the default one, and the interface
    // is not asked.
    Generateur const sansMot(contexte, &interface, nullptr);
    EXPECT_TRUE(sansMot.PreteMotHomographe().EstMotInconnu());
}

TEST_F(GenerateurEtat, ShortCategoryKeepsItsWordsTogether)
{
    MotHomographePourLien const h(eLangue::Francais, nbk::ChaineN(u"FR"), 1, 1, UniChaine(), UniChaine(u"a"),
                                  UniChaine(u"a"), UniChaine(u"a"), UniChaine(), UniChaine(), UniChaine(u"n. m. pl."),
                                  UniChaine(u"nom masculin pluriel"), false, 0, {}, false, UniChaine(), UniChaine(),
                                  false);
    // The ordinary spaces of the short category become no-break spaces (U+00A0), so a line cannot
    // break inside "n. m. pl."; the long category keeps its ordinary spaces.
    EXPECT_EQ(h.CategCourte(), UniChaine(u"n.\u00A0m.\u00A0pl."));
    EXPECT_EQ(h.CategLongue(), UniChaine(u"nom masculin pluriel"));
}

TEST_F(GenerateurEtat, CopiesAreDeep)
{
    Generateur source(contexte);
    Remplis(source, 2, false, u"a");
    source.MetsPourcentageTailleTexte(150);
    source.PreteXML() += UniChaine(u"<x/>");

    Generateur copie(source);
    EXPECT_FALSE(copie.PreteSecondeVedette().has_value());
    EXPECT_EQ(copie.DonnePourcentageTailleTexte(), 150u);
    EXPECT_EQ(copie.PreteHomographes().size(), 2u);
    // The changes go to the copy alone. If the two shared their storage, the source would show no
    // homographs, "<x/><y/>" as its XML and two texts instead of one.
    copie.PreteHomographes().clear();
    copie.PreteXML() += UniChaine(u"<y/>");
    copie.MetsChainesACacher(UniChaine(u"b"));
    EXPECT_EQ(source.PreteHomographes().size(), 2u);
    EXPECT_EQ(source.PreteXML(), UniChaine(u"<x/>"));
    EXPECT_EQ(source.PreteChainesSurlignees().size(), 1u);

    // This second call adds no homograph, so the source keeps its two and gains a second headword,
    // which is then copied in its turn.
    Remplis(source, 0, true, u"c");
    Generateur avecSeconde(source);
    // This must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(avecSeconde.PreteSecondeVedette().has_value());
    EXPECT_EQ(avecSeconde.PreteSecondeVedette()->NoMot(), 7);
}

TEST_F(GenerateurEtat, AssignmentBetweenGenerators)
{
    // The rows make the target's list shrink (3 to 2), grow (2 to 3), become empty and keep its
    // length. For the second headword they cover clearing one, creating one and replacing one.
    struct Cas {
        char const *nom;
        int homographesSource;
        bool secondeSource;
        int homographesCible;
        bool secondeCible;
    } const cas[] = {
        {"twoOntoThree", 2, false, 3, true},
        {"threeOntoTwo", 3, true, 2, false},
        {"noneOntoTwo", 0, false, 2, true},
        {"bothWithSecond", 1, true, 1, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Generateur source(contexte);
        Remplis(source, c.homographesSource, c.secondeSource, u"s");
        source.MetsAffichageCompact(true);
        source.MetsTitreXMLEntete(UniChaine(u"titre"));
        Generateur cible(contexte);
        // The target's texts use "t" where the source's use "s", so an entry left over from before
        // the assignment would show in its spelling.
        Remplis(cible, c.homographesCible, c.secondeCible, u"t");
        // The source leaves this byte at 0, so finding 0 in the target afterwards proves that the
        // assignment overwrote it.
        cible.MetsOctetOptions(1, XMLGenerateurOuvrageImpl::kOptionZoneNote);

        cible = source;
        // The sizes must agree before the loop, which advances the source's iterator in step with
        // the target's and would otherwise run past the end of the source.
        ASSERT_EQ(cible.PreteHomographes().size(), std::size_t(c.homographesSource));
        auto s = source.PreteHomographes().begin();
        for (auto const &h : cible.PreteHomographes()) {
            EXPECT_EQ(h.Graphie(), s->Graphie());
            EXPECT_EQ(h.NoMot(), s->NoMot());
            EXPECT_EQ(h.ClePrimaireMot(), s->ClePrimaireMot());
            ++s;
        }
        EXPECT_EQ(cible.PreteSecondeVedette().has_value(), c.secondeSource);
        EXPECT_EQ(cible.PreteChainesSurlignees(), source.PreteChainesSurlignees());
        EXPECT_TRUE(cible.AfficheModeCompact());
        EXPECT_EQ(cible.DonneTitreXMLEntete(), UniChaine(u"titre"));
        EXPECT_EQ(cible.DonneOctetOptions(1), 0);
        // The source is untouched by changes to the target.
        cible.PreteHomographes().clear();
        // Emptying the target completely would also change the source if the assignment had shared
        // the list or the second headword instead of copying them.
        cible.EffaceSecondeVedette();
        EXPECT_EQ(source.PreteHomographes().size(), std::size_t(c.homographesSource));
        EXPECT_EQ(source.PreteSecondeVedette().has_value(), c.secondeSource);
    }
}

TEST_F(GenerateurEtat, SelfAssignmentKeepsEverything)
{
    Generateur g(contexte);
    Remplis(g, 3, true, u"x");
    XMLGenerateurOuvrageImpl &meme = g;
    // Both sides name the same object, and the cast selects the base class's assignment. An
    // assignment that cleared its lists before reading the other side would leave 0 homographs
    // here instead of 3.
    static_cast<XMLGenerateurOuvrageImpl &>(g) = meme;
    EXPECT_EQ(g.PreteHomographes().size(), 3u);
    EXPECT_TRUE(g.PreteSecondeVedette().has_value());
    EXPECT_EQ(g.PreteChainesSurlignees().size(), 1u);
}

TEST_F(GenerateurEtat, PageStateAccessors)
{
    Generateur g(contexte);
    XMLGenerateurOuvrageImpl const &lecture = g;
    // The setter is called through a const reference, so it must remain a const method; the new
    // value is then visible through the generator itself.
    lecture.MetsClassesBody(UniChaine(u"compact sombre"));
    EXPECT_EQ(g.ClassesBody(), UniChaine(u"compact sombre"));

    g.MetsVarianteContenu(XMLGenerateurOuvrageImpl::kVarianteDiaporama);
    EXPECT_EQ(static_cast<UniChaine const &>(g.PreteVarianteContenu()), UniChaine(u"diaporama"));

    // Each row pairs a setter with its getter and the expected default, as member pointers. A new
    // flag can join the table if its setter takes a bool and its getter is const.
    struct Bascule {
        char const *nom;
        void (XMLGenerateurOuvrageImpl::*mets)(bool);
        bool (XMLGenerateurOuvrageImpl::*lis)() const;
        bool defaut;
    } const bascules[] = {
        {"compact", &XMLGenerateurOuvrageImpl::MetsAffichageCompact, &XMLGenerateurOuvrageImpl::AfficheModeCompact,
         false},
        {"tag", &XMLGenerateurOuvrageImpl::MetsOnDelimiteMotParBalise,
         &XMLGenerateurOuvrageImpl::OnDelimiteMotParBalise, false},
        {"noteHighlight", &XMLGenerateurOuvrageImpl::MetsSurligneZoneNote, &XMLGenerateurOuvrageImpl::SurligneZoneNote,
         false},
        {"header", &XMLGenerateurOuvrageImpl::MetsOptionEntete, &XMLGenerateurOuvrageImpl::OptionEntete, false},
        {"externalLinks", &XMLGenerateurOuvrageImpl::MetsLiensExternesAffiches,
         &XMLGenerateurOuvrageImpl::LiensExternesAffiches, true},
        {"fullStop", &XMLGenerateurOuvrageImpl::MetsRetirePointFinalVedette,
         &XMLGenerateurOuvrageImpl::RetirePointFinalVedette, false},
        {"reserved", &XMLGenerateurOuvrageImpl::MetsOptionReservee, &XMLGenerateurOuvrageImpl::DonneOptionReservee,
         false},
    };
    for (Bascule const &b : bascules) {
        SCOPED_TRACE(b.nom);
        // The generator is shared by all rows and not reset, so this check also catches an earlier
        // row's setter that changed this flag by mistake.
        EXPECT_EQ((g.*b.lis)(), b.defaut);
        (g.*b.mets)(!b.defaut);
        EXPECT_EQ((g.*b.lis)(), !b.defaut);
    }

    g.MetsPourcentageTailleTexte(75);
    EXPECT_EQ(g.DonnePourcentageTailleTexte(), 75u);
    g.MetsNbNotesZoneNote(3);
    EXPECT_EQ(g.DonneNbNotesZoneNote(), 3);
    g.MetsValeurReservee(-1);
    EXPECT_EQ(g.DonneValeurReservee(), -1);
    // The accessor returns a reference, so adding 4 changes the stored counter itself, from 0 to
    // 4.
    g.PreteCompteurSurlignement() += 4;
    EXPECT_EQ(g.PreteCompteurSurlignement(), 4);
    // With all bits set, the byte must come back as 255 and not as -1, at the last of the four
    // indexes.
    g.MetsOctetOptions(3, 0xFF);
    EXPECT_EQ(g.DonneOctetOptions(3), 0xFF);

    // Highlighted and hidden texts keep the order they were given in.
    g.MetsChainesASurligner(UniChaine(u"un"));
    g.MetsChainesACacher(UniChaine(u"deux"));
    g.MetsChainesASurligner(UniChaine(u"trois"));
    // Marked and hidden texts share one list, so three calls give three entries. The test stops
    // here if any is absent, because the lines below step through the list without checking for
    // its end.
    ASSERT_EQ(g.PreteChainesSurlignees().size(), 3u);
    auto it = g.PreteChainesSurlignees().begin();
    EXPECT_EQ(it->first, XMLGenerateurOuvrageImpl::kSurlignementMarque);
    // The increment inside the expectation moves the iterator for the following lines too, so
    // these checks depend on their order: marked, hidden with its text "deux", then marked.
    EXPECT_EQ((++it)->first, XMLGenerateurOuvrageImpl::kSurlignementMasque);
    EXPECT_EQ(it->second, UniChaine(u"deux"));
    EXPECT_EQ((++it)->first, XMLGenerateurOuvrageImpl::kSurlignementMarque);
}

} // namespace
