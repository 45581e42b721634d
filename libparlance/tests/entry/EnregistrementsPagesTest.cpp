// The records of the synonyms, etymology and translation pages and the word
// results: defaults, deep and shared copies, equality, ownership.

#include <gtest/gtest.h>

#include <stdexcept>
#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/readers/StructuresSynonymes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/text/DictionnaireJouet.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"

namespace {

using Impl = XMLGenerateurSynonymesImpl;
using Elem = XMLGenerateurSynonymes::ElementAffichable;

// The fixture supplies what the abstract generators lack, so one template serves both the synonyms
// and the etymology bases.
template <typename Base>
using GenerateurFactice = fixture::GenerateurSansPage<Base>;
using SynonymesFactice = GenerateurFactice<Impl>;
using EtymologieFactice = GenerateurFactice<XMLGenerateurEtymologieImpl>;

// Makes a level of the given kind holding nbSyns default synonyms. It is a shared pointer because
// that is how the sub-levels and the "see also" lists hold their levels.
std::shared_ptr<Impl::NivSyn> NiveauDe(int nbSyns, Elem type = XMLGenerateurSynonymes::kSynonymes)
{
    auto n = std::make_shared<Impl::NivSyn>();
    n->type = type;
    for (int i = 0; i < nbSyns; ++i)
        n->syns.emplace_back();
    return n;
}

TEST(SynonymesEnregistrements, CardinalityAddsUpSubLevels)
{
    Impl::NivSyn niveau;
    niveau.sousNiveaux.push_back(NiveauDe(3));
    niveau.sousNiveaux.push_back(NiveauDe(3));
    // The level has no synonym of its own yet: the 6 comes entirely from the two sub-levels, 3 +
    // 3.
    EXPECT_EQ(niveau.Cardinalite(), 6u);
    niveau.sousNiveaux.front()->sousNiveaux.push_back(NiveauDe(2));
    niveau.syns.emplace_back();
    // Previous 6, plus 2 found one level further down, plus 1 in the level itself: the count goes
    // through the whole tree.
    EXPECT_EQ(niveau.Cardinalite(), 9u);

    Impl::Syn syn;
    syn.voirAussi.push_back(NiveauDe(4));
    syn.voirAussi.push_back(NiveauDe(1));
    // The "see also" levels are added in the same way: 4 + 1.
    EXPECT_EQ(syn.CompteVoirAussi(), 5);

    EXPECT_EQ(niveau.ChProvenance(), UniChaine());
    niveau.provenance = 1;
    // A provenance of 1 has a name, while the default gives an empty string.
    EXPECT_EQ(niveau.ChProvenance(), UniChaine(u"SousUnSyn"));
}

TEST(SynonymesEnregistrements, CopiesAreDeepButShareLevels)
{
    Impl::NivSyn niveau;
    niveau.titre = u"titre";
    niveau.syns.emplace_back();
    niveau.syns.front().mot = u"chat";
    niveau.sousNiveaux.push_back(NiveauDe(1));

    Impl::NivSyn copie = niveau;
    copie.titre = u"autre";
    copie.syns.front().mot = u"chien";
    EXPECT_EQ(niveau.titre, UniChaine(u"titre"));
    EXPECT_EQ(niveau.syns.front().mot, nbk::ChaineN(u"chat"));
    // The sub-levels are shared pointers: the copy sees the same level.
    EXPECT_EQ(copie.sousNiveaux.front(), niveau.sousNiveaux.front());
    // One holder is the original and the other its copy. A deep copy of the sub-levels would leave
    // this count at 1, and a change made to a sub-level through the copy shows in the original
    // too.
    EXPECT_EQ(niveau.sousNiveaux.front().use_count(), 2);

    Impl::NivSyn deplace = std::move(copie);
    // The move hands the list over, so the source is left with no synonyms.
    EXPECT_TRUE(copie.syns.empty());
    EXPECT_EQ(deplace.syns.front().mot, nbk::ChaineN(u"chien"));
}

// One row per combination of attribute bits: 0x4 means weak, 0x8 means strong, and neutral is the
// absence of both.
struct CasIntensite {
    char const *nom;
    int32_t attributs;
    bool faible, neutre, forte;
};

TEST(SynonymesEnregistrements, Intensities)
{
    // 0xC is 0x4 + 0x8, so such a synonym answers to weak and to strong but not to neutral. 0x3
    // sets neither of the two bits and therefore counts as neutral.
    CasIntensite const cas[] = {
        {"neutral", 0x0, false, true, false},
        {"weak", 0x4, true, false, false},
        {"strong", 0x8, false, false, true},
        {"both bits", 0xC, true, false, true},
        {"other bits", 0x3, false, true, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Impl::Syn syn;
        syn.attributs = c.attributs;
        EXPECT_EQ(syn.EstIntensite(Impl::Syn::kFaible), c.faible);
        EXPECT_EQ(syn.EstIntensite(Impl::Syn::kNeutre), c.neutre);
        EXPECT_EQ(syn.EstIntensite(Impl::Syn::kForte), c.forte);
        EXPECT_TRUE(syn.EstIntensite(Impl::Syn::kToute));
        // A number that is no known intensity filters nothing out, the same as kToute.
        EXPECT_TRUE(syn.EstIntensite(17));
    }
    // The names map to 0 for weak up to 3 for all. The comparison respects case: "toute" is not
    // recognised and gives 4, the number after the last known one.
    EXPECT_EQ(Impl::Syn::IntensitePourChaine(UniChaine(u"Toute")), 3);
    EXPECT_EQ(Impl::Syn::IntensitePourChaine(UniChaine(u"Faible")), 0);
    EXPECT_EQ(Impl::Syn::IntensitePourChaine(UniChaine(u"toute")), 4);
    EXPECT_EQ(Impl::Syn::ChainePourIntensite(2), UniChaine(u"Forte"));
    // In the other direction, a number outside the range on either side gives the name for all, so
    // converting an unknown value still ends in a valid option.
    EXPECT_EQ(Impl::Syn::ChainePourIntensite(9), UniChaine(u"Toute"));
    EXPECT_EQ(Impl::Syn::ChainePourIntensite(-1), UniChaine(u"Toute"));
}

TEST(SynonymesEnregistrements, IndexEntriesCompareBySynonymOnly)
{
    Impl::SynonymePourIndex const a(u"beau", 0, false, u"f1", false);
    // All the fields except the synonym differ from the first entry, so equality can rest on the
    // synonym alone.
    Impl::SynonymePourIndex const b(u"beau", 4, true, u"f2", true);
    Impl::SynonymePourIndex const c(u"joli", 0, false, u"f1", false);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // Kinds 0 and 4 share one XML code; the code by itself does not tell them apart.
    EXPECT_EQ(Impl::DonneCodeXMLSelonTypNivSyn(Elem(0)), Impl::DonneCodeXMLSelonTypNivSyn(Elem(4)));
    // 9 is one past the last kind, as the kinds run from 0 to 8, and it gives an empty code.
    EXPECT_EQ(Impl::DonneCodeXMLSelonTypNivSyn(Elem(9)), UniChaine());
    // 4 and 7 are antonym kinds while their outer neighbours 3 and 8 are not, which pins both ends
    // of the range.
    EXPECT_TRUE(XMLGenerateurSynonymes::EstTypeAntonyme(Elem(4)));
    EXPECT_TRUE(XMLGenerateurSynonymes::EstTypeAntonyme(Elem(7)));
    EXPECT_FALSE(XMLGenerateurSynonymes::EstTypeAntonyme(Elem(8)));
    EXPECT_FALSE(XMLGenerateurSynonymes::EstTypeAntonyme(Elem(3)));
}

// One set of display options with the sort and the intensity expected from it.
struct CasOptions {
    char const *nom;
    char16_t const *tri;       // null: option absent
    char16_t const *intensite; // null: option absent
    bool synonymes;
    int32_t ordreTri;
    int32_t intensiteAttendue;
};

TEST(SynonymesGenerateurEtat, OptionsDecideSortAndIntensity)
{
    // Without an option the sort depends on the page: 0 for antonyms, 2 for synonyms, while the
    // intensity is 3, all, for both. An unknown name is not treated as an absent option: it gives
    // 4 for the sort as well as for the intensity.
    CasOptions const cas[] = {
        {"no option, antonyms", nullptr, nullptr, false, 0, 3},
        {"no option, synonyms", nullptr, nullptr, true, 2, 3},
        {"length sort", u"Longueur", u"Faible", false, 1, 0},
        {"frequency sort", u"Frequence", u"Neutre", true, 3, 1},
        {"unknown sort capped", u"Hasard", u"Peu", false, 4, 4},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        testing::NiceMock<fixture::ContextePersoFake> contexte;
        nbk::TableTriee<UniChaine, UniChaine> options;
        // The key is left out of the table when the case has no value, since an absent option and
        // an unrecognised one lead to different results.
        if (c.tri)
            options.Insere(kOptionAffichageSynsTri, UniChaine(c.tri));
        if (c.intensite)
            options.Insere(kOptionAffichageSynsIntensite, UniChaine(c.intensite));
        SynonymesFactice const g(contexte, nbk::TriChaineNLocale::kfr_CA, options, c.synonymes, false);
        EXPECT_EQ(g.DonneOrdreTri(), c.ordreTri);
        EXPECT_EQ(g.DonneIntensite(), c.intensiteAttendue);
        EXPECT_EQ(g.EstSynonymes(), c.synonymes);
        EXPECT_FALSE(g.DoitVerifierSiVedetteDansListeFlexions());
    }
}

TEST(SynonymesGenerateurEtat, CountsMaskAndCensorship)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    SynonymesFactice g(contexte, nullptr, {}, false, false);
    // The kinds run from 0 to 8, and a new generator shows all of them.
    for (int k = 0; k < 9; ++k)
        EXPECT_TRUE(g.OnAfficheElement(Elem(k)));

    auto visible = NiveauDe(2, XMLGenerateurSynonymes::kSynonymes);
    visible->syns.front().sousSyns.emplace_back(); // a sub-synonym counts too
    auto censure = NiveauDe(4, XMLGenerateurSynonymes::kAntonymes);
    // A censored level is counted apart: it raises the number that could be shown but not the
    // number that is.
    censure->censure = true;
    g.CompteNiveau(*visible, true);
    g.CompteNiveau(*censure, true);
    // Two synonyms plus the sub-synonym of the first make 3.
    EXPECT_EQ(g.DonneNbElement(XMLGenerateurSynonymes::kSynonymes), 3);
    EXPECT_EQ(g.DonneNbElement(XMLGenerateurSynonymes::kAntonymes), 0);
    EXPECT_EQ(g.DonneNbElementQuOnAffiche(), 3);
    // Visible 3 plus censored 4 makes 7, the total if censorship were lifted.
    EXPECT_EQ(g.DonneNbElementQuOnAffichePossible(), 7);
    EXPECT_TRUE(g.AContenuSansCensure());

    g.AffichePasElement(XMLGenerateurSynonymes::kSynonymes);
    EXPECT_FALSE(g.OnAfficheElement(XMLGenerateurSynonymes::kSynonymes));
    // Hiding a kind twice must leave it hidden; flipping its bit instead of clearing it would show
    // it again here.
    g.AffichePasElement(XMLGenerateurSynonymes::kSynonymes); // already clear: stays clear
    EXPECT_TRUE(g.AContenuSansCensure()); // the antonyms exist
    for (int k = 0; k < 9; ++k)
        g.AffichePasElement(Elem(k));
    EXPECT_FALSE(g.AContenuSansCensure());
    // Asked through the base class as well, so that the synonyms' own answer is the one reached
    // from code that knows only the general generator.
    EXPECT_FALSE(static_cast<XMLGenerateurOuvrageImpl const &>(g).AContenuSansCensure());
    g.AfficheElement(XMLGenerateurSynonymes::kAntonymes);
    // The antonyms alone are shown again, and all of them are censored. They still suffice,
    // because this question ignores censorship and looks at the mask.
    EXPECT_TRUE(g.AContenuSansCensure());

    // Each request uses up a number, starting from 1, so two links on a page do not get the same
    // identifier. Reading the counter afterwards does not advance it.
    EXPECT_EQ(g.DonneIDLienUnique(), UniChaine(u"syn_ident_1"));
    EXPECT_EQ(g.DonneIDLienUnique(), UniChaine(u"syn_ident_2"));
    EXPECT_EQ(g.DonneCompteIDLienUnique(), 2);

    // Assignment copies the mask, the counters and the levels (shared).
    auto superSens = std::make_shared<Impl::SynSuperSens>();
    superSens->niveaux.push_back(visible);
    g.PreteSuperSens().push_back(superSens);
    // Built as a synonyms page, unlike g, so that the check of EstSynonymes() after the assignment
    // proves that the flag was replaced.
    SynonymesFactice autre(contexte, nullptr, {}, true, false);
    autre = g;
    EXPECT_EQ(autre.DonneCompteIDLienUnique(), 2);
    EXPECT_EQ(autre.DonneNbElementQuOnAffichePossible(), 7);
    EXPECT_FALSE(autre.OnAfficheElement(XMLGenerateurSynonymes::kSynonymes));
    EXPECT_FALSE(autre.EstSynonymes());
    // The comparison is between pointers: both generators hold the very same level, not two equal
    // ones.
    EXPECT_EQ(autre.PreteSuperSens().front()->niveaux.front(), visible);
}

// Brings in the base constructors so that a filled record can be built. DonneCode() throws,
// because the records tested here must hold their texts without needing a code.
class TraductionAvecArguments : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code"); }
};

// One value of the flag byte with the six answers that must be read from it.
struct CasBooleens {
    char const *nom;
    uint8_t booleens;
    bool modificateur, complementaire, litteral, approximatif, passif, actif;
};

TEST(StructureTraductionEnregistrement, DefaultsAndFlags)
{
    TraductionAvecArguments const defaut;
    // 255 is the default sense number, which keeps it distinct from sense 0.
    EXPECT_EQ(defaut.NoSensRACible(), 255);
    EXPECT_EQ(defaut.Booleens(), 0);
    EXPECT_EQ(defaut.SensCible(), 0u);
    EXPECT_TRUE(defaut.PreteMarquesCibles().EstVide());
    EXPECT_TRUE(const_cast<TraductionAvecArguments &>(defaut).PreteMarquesAffichage().empty());

    // From the lowest bit: modifier 0x01, complementary 0x02, literal 0x04, approximate 0x08,
    // passive 0x10 and active 0x20. Hence 0x28 is 0x20 + 0x08, active and approximate, and 0x07
    // sets the first three. The two top bits, 0xC0, answer to none.
    CasBooleens const cas[] = {
        {"none", 0x00, false, false, false, false, false, false},
        {"approximate and active", 0x28, false, false, false, true, false, true},
        {"modifier complementary literal", 0x07, true, true, true, false, false, false},
        {"passive", 0x10, false, false, false, false, true, false},
        {"high bits ignored", 0xC0, false, false, false, false, false, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The texts are passed as a group with named members; the one left out, the subject, must
        // come back empty and not take the place of another.
        StructureTraduction::Chaines chaines;
        chaines.forme = u"cat";
        chaines.objet = u"sth";
        TraductionAvecArguments const t({3, 4}, chaines, 17, 42, 2, c.booleens, 1);
        EXPECT_EQ(t.EstModificateur(), c.modificateur);
        EXPECT_EQ(t.EstComplementaire(), c.complementaire);
        EXPECT_EQ(t.EstLitteral(), c.litteral);
        EXPECT_EQ(t.EstApproximatif(), c.approximatif);
        EXPECT_EQ(t.EstSensPassif(), c.passif);
        EXPECT_EQ(t.EstSensActif(), c.actif);
        EXPECT_EQ(t.PreteForme(), nbk::ChaineN(u"cat"));
        EXPECT_EQ(t.PreteObjet(), nbk::ChaineN(u"sth"));
        EXPECT_TRUE(t.PreteSujet().EstVide());
        EXPECT_EQ(t.NoMotCible(), 42u);
        EXPECT_EQ(t.NoSensRACible(), 2);
        EXPECT_EQ(t.PreteMarquesCibles(), (nbk::ListeC<uint16_t>{3, 4}));
    }

    // Owned through unique_ptr: released with its owner.
    std::vector<std::unique_ptr<StructureTraduction>> liste;
    liste.push_back(std::make_unique<TraductionAvecArguments>());
    // The record is deleted through its base type, as it is wherever a list owns translations.
    liste.clear();
}

TEST(StructureTraductionEnregistrement, CombinationTranslationCopiesAndInfo)
{
    TraductionCombiAfficheeImpl const vide;
    bool drapeau = false;
    int32_t valeur = -1;
    EXPECT_FALSE(vide.ACible());
    EXPECT_FALSE(vide.DonneCible(drapeau, valeur));
    // When there is no target the output arguments are left untouched, so a caller must test the
    // result before reading them.
    EXPECT_EQ(valeur, -1);

    std::vector<TraductionCombiAfficheeImpl> liste;
    liste.emplace_back(nbk::ChaineN(u"un"), nbk::ChaineN(u"deux"), 5, true, false, 7, 8);
    // With the first record this makes 21. The vector has to grow several times while an element
    // of its own is being pushed, which push_back() allows.
    for (int i = 0; i < 20; ++i) // growth copies the records
        liste.push_back(liste.front());
    // Read through the interface, on the last of the copies, so that a field lost in copying would
    // show.
    TraductionCombiAffichee const &t = liste.back();
    EXPECT_EQ(t.DonneTexte(), UniChaine(u"un"));
    EXPECT_EQ(t.DonneContexte(), UniChaine(u"deux"));
    EXPECT_FALSE(t.DonneDrapeau2());
    EXPECT_EQ(t.DonneLangue(), eLangue{7});
    EXPECT_EQ(t.DonneLangueSource(), eLangue{8});
    EXPECT_TRUE(t.ACible());
    EXPECT_TRUE(t.DonneCible(drapeau, valeur));
    EXPECT_TRUE(drapeau);
    // The target is the pair given at construction, the value 5 and the flag true; a record built
    // with it reports that it has one.
    EXPECT_EQ(valeur, 5);
}


// Builds one user etymology with a word and a linked entry holding one etymon. The nested lists
// are filled so that a shallow copy could not pass for a deep one.
diacro::InfoEtymologieUtilisateur Info(char16_t const *mot, int32_t rang)
{
    diacro::InfoEtymologieUtilisateur info;
    diacro::MotSimple m;
    m.forme = nbk::ChaineN(mot);
    info.mots.Ajoute(m);
    diacro::Parrain p;
    diacro::Parrain::MotParrain etymon;
    etymon.forme = nbk::ChaineN(u"etymon");
    p.mots.Ajoute(etymon);
    info.parrainsLies.Ajoute(p);
    info.rang = rang;
    info.drapeaux = 1;
    return info;
}

TEST(EtymologieEnregistrements, GeneratorCopiesAndMovesItsList)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    diacro::ListeInfoEtymologieUtilisateur liste;
    liste.Ajoute(Info(u"premier", 1));
    liste.Ajoute(Info(u"second", 2));
    // The generator takes the list over by move and owns it from then on.
    EtymologieFactice source(contexte, nullptr, nullptr, std::move(liste));
    EXPECT_EQ(source.DonneNb(), 2u);

    EtymologieFactice copie(source);
    ASSERT_EQ(copie.DonneNb(), 2u);
    EXPECT_EQ(copie.PreteListe()[0].mots[0].forme, nbk::ChaineN(u"premier"));
    EXPECT_EQ(copie.PreteListe()[1].rang, 2);
    // Lists are compared by content, so equality says nothing about sharing; the next check
    // compares addresses for that.
    EXPECT_EQ(copie.PreteListe(), source.PreteListe());
    EXPECT_NE(&copie.PreteListe()[0].mots[0], &source.PreteListe()[0].mots[0]); // deep
    EXPECT_EQ(source.DonneNb(), 2u);

    EtymologieFactice deplace(std::move(copie));
    EXPECT_EQ(deplace.DonneNb(), 2u);
    // The moved-from generator is left with an empty list and can still be asked for its number.
    EXPECT_EQ(copie.DonneNb(), 0u);

    // The target already holds an entry, which shows that assignment replaces the list: the result
    // is 2 and not 3.
    diacro::ListeInfoEtymologieUtilisateur une;
    une.Ajoute(Info(u"seul", 9));
    EtymologieFactice cible(contexte, nullptr, nullptr, std::move(une));
    cible = std::move(deplace);
    EXPECT_EQ(cible.DonneNb(), 2u);
    EXPECT_EQ(deplace.DonneNb(), 0u);
    // Copy assignment leaves its source filled, as the comparison with it on the next line needs.
    cible = source;
    EXPECT_EQ(cible.PreteListe(), source.PreteListe());

    diacro::Remarque remarque;
    remarque.textes.Ajoute(nbk::ChaineN(u"ligne"));
    diacro::Remarque const copieRemarque = remarque;
    EXPECT_EQ(copieRemarque.textes, remarque.textes);
}

// A word result whose translations come from a fake.
class MotFaux : public fixture::MotResultatImplNeutre {
public:
    using fixture::MotResultatImplNeutre::MotResultatImplNeutre;
    // The functions that would need a dictionary are mocked, so the base class's own logic runs on
    // answers chosen by the test.
    MOCK_METHOD(IdMot, DonneIdMot, (), (const, override));
    MOCK_METHOD(double, DonneScorePertinence, (uint32_t, uint32_t), (const, override));
    MOCK_METHOD(eLangue, DonneLangue, (), (const, override));
    MOCK_METHOD(int32_t, DonneFreqTotaleDuMot, (), (const, override));
    MOCK_METHOD(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>, Traductions, (eLangue, InterfaceRovavo *),
                (const, override));
};

// Any dictionary form: the records only keep it.
using FormeFausse = jouet::FormeFactice;

TEST(MotResultatImplEnregistrement, WholeWordIsCutIntoAffixes)
{
    auto forme = std::make_shared<FormeFausse>(std::u16string(u"forme"), 0u);
    // The whole word is given with the lengths of its affixes, 3 and 2. The ten letters of
    // "anticonsti" are cut into "ant", "icons" and "ti".
    MotFaux const m(UniChaine(u"anticonsti"), u"ti", u"nom", u"n", 4, {1, 2}, 3, 2, 0x10, 77, 5, 15, 100, 90,
                    kMotResJoker, nbk::ChaineN(u"dico"), forme);
    EXPECT_EQ(m.Prefixe(), UniChaine(u"ant"));
    EXPECT_EQ(m.Suffixe(), UniChaine(u"ti"));
    EXPECT_EQ(m.ChaineMotSansAffixes(), UniChaine(u"icons"));
    EXPECT_EQ(m.ChaineMot(), UniChaine(u"anticonsti"));
    EXPECT_TRUE(m.FormeCanoniqueSansAffixes().EstVide());
    // No canonical form was given, so what remains is the prefix and the suffix around an empty
    // middle: "ant" + "ti".
    EXPECT_EQ(m.FormeCanonique(), UniChaine(u"antti"));
    EXPECT_EQ(m.NoInsertion(), -1);
    EXPECT_EQ(m.NoMot(), 100);
    EXPECT_EQ(m.NoMotRepresentant(), 90);
    EXPECT_EQ(m.DonneDebut(), 5);
    EXPECT_EQ(m.DonneFin(), 15);
    EXPECT_TRUE(m.EstJoker());
    EXPECT_EQ(m.NosFlexions(), (nbk::ListeC<uint8_t>{1, 2}));
    EXPECT_EQ(m.InfoFormeDico(), forme);
    // Two holders, the test's own pointer and the word: the form is shared and not copied.
    EXPECT_EQ(forme.use_count(), 2);

    // Copies share the form and duplicate the rest.
    {
        // Starts with other content and no form, so that every value compared below must come from
        // the assignment.
        MotFaux copie(UniChaine(u"x"), {}, {}, {}, 0, {}, 0, 0, 0, 0, 0, 0, 0, 0, kMotResNormal, {}, nullptr);
        // The assignment goes through the base class because the mocked functions of the fake
        // cannot be copied.
        static_cast<MotResultatImpl &>(copie) = m;
        EXPECT_EQ(forme.use_count(), 3);
        EXPECT_EQ(copie.ChaineMot(), m.ChaineMot());
        EXPECT_EQ(copie.NosFlexions(), m.NosFlexions());
    }
    // Destroying the copy gives its share of the form back.
    EXPECT_EQ(forme.use_count(), 2);

    // Affix lengths beyond the word are cut to it.
    MotFaux const trop(UniChaine(u"abc"), {}, {}, {}, 0, {}, 2, 5, 0, 0, 0, 0, 0, 0, kMotResNormal, {}, nullptr);
    EXPECT_EQ(trop.Prefixe(), UniChaine(u"ab"));
    EXPECT_EQ(trop.Suffixe(), UniChaine(u"c"));
    EXPECT_TRUE(trop.ChaineMotSansAffixes().EstVide());
    EXPECT_EQ(trop.ChaineMot(), UniChaine(u"abc"));
    // A negative length counts as 0, and the whole word stays in the middle.
    MotFaux const negatif(UniChaine(u"abc"), {}, {}, {}, 0, {}, -1, -4, 0, 0, 0, 0, 0, 0, kMotResNormal, {}, nullptr);
    EXPECT_EQ(negatif.ChaineMotSansAffixes(), UniChaine(u"abc"));
}

TEST(MotResultatImplEnregistrement, NumbersDefaultAndReset)
{
    MotFaux const defaut;
    EXPECT_EQ(defaut.NoInsertion(), -1);
    EXPECT_EQ(defaut.NoMot(), 0);
    EXPECT_EQ(defaut.DonneTypeMot(), kMotResNormal);
    EXPECT_TRUE(defaut.ChaineMot().EstVide());

    auto forme = std::make_shared<FormeFausse>(std::u16string(u"forme"), 0u);
    // This constructor receives the affixes as texts, not as lengths, and the word is put together
    // from them: "le " + "chat" + "s".
    MotFaux m(12, 10, u"chat", 3, u"le ", u"s", kMotResNormal, nbk::ChaineN(u"d"), forme);
    EXPECT_EQ(m.ChaineMot(), UniChaine(u"le chats"));
    EXPECT_EQ(m.NoCateg(), 3);
    EXPECT_EQ(m.NoInsertion(), -1);
    EXPECT_EQ(m.MasqueFormat(), 0u);

    MotFaux avecTerminaison(UniChaine(u"chantons"), u"ons", u"verbe", u"v", 2, {7}, 0, 0, 1, 0, 3, 9, 5, 5,
                            kMotResJoker, nbk::ChaineN(u"d"), forme);
    // Vide() is a partial reset. The ending, the start and end positions and the flexion numbers
    // survive it; the texts, the numbers, the type and the form are cleared.
    avecTerminaison.Vide();
    EXPECT_EQ(avecTerminaison.Terminaison(), UniChaine(u"ons"));
    EXPECT_EQ(avecTerminaison.DonneDebut(), 3);
    EXPECT_EQ(avecTerminaison.DonneFin(), 9);
    EXPECT_EQ(avecTerminaison.NosFlexions(), (nbk::ListeC<uint8_t>{7}));
    EXPECT_TRUE(avecTerminaison.ChaineMot().EstVide());
    EXPECT_TRUE(avecTerminaison.ChaineCateg().EstVide());
    EXPECT_EQ(avecTerminaison.NoMot(), 0);
    EXPECT_EQ(avecTerminaison.MasqueFormat(), 0u);
    EXPECT_FALSE(avecTerminaison.EstJoker());
    EXPECT_TRUE(avecTerminaison.IdentDico().EstVide());
    EXPECT_EQ(avecTerminaison.InfoFormeDico(), nullptr);
    // The emptied word has let go of the form; the two remaining holders are the test and the word
    // m.
    EXPECT_EQ(forme.use_count(), 2);
}

// Makes one fake result per number, all with the same text, so that they differ by their number
// alone. The caller owns them.
std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(std::initializer_list<int32_t> numeros)
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> v;
    for (int32_t n : numeros) {
        auto t = std::make_unique<testing::NiceMock<MotFaux>>(n, n, u"t", 0, u"", u"", kMotResNormal,
                                                               nbk::ChaineN(), nullptr);
        v.push_back(std::move(t));
    }
    return v;
}

TEST(MotResultatImplEnregistrement, HasAsTranslation)
{
    using testing::Return;
    MotFaux mot(1, 1, u"chat", 0, u"", u"", kMotResNormal, nbk::ChaineN(), nullptr);
    // The word looked for has the number 42 and a text found in none of the lists below, so a
    // match can come only from the number.
    MotFaux autre(42, 42, u"cat", 0, u"", u"", kMotResNormal, nbk::ChaineN(), nullptr);
    // The language to search in is not an argument: it is read from the word looked for.
    EXPECT_CALL(autre, DonneLangue()).WillRepeatedly(Return(eLangue::Anglais));

    // A null word is answered at once, without asking for the translations.
    EXPECT_CALL(mot, Traductions).Times(0);
    EXPECT_FALSE(mot.ACommeTraduction(nullptr, nullptr));
    // Checks the expectation of no call and removes it here, so that it does not stand in the way
    // of the ones that follow.
    testing::Mock::VerifyAndClearExpectations(&mot);

    // Three calls in turn: 42 present but not first, 42 absent, and no translation at all. The
    // whole list has to be searched and an empty one must give false.
    EXPECT_CALL(mot, Traductions(eLangue::Anglais, nullptr))
        .WillOnce([](eLangue, InterfaceRovavo *) { return Traductions({7, 42, 9}); })
        .WillOnce([](eLangue, InterfaceRovavo *) { return Traductions({7, 9}); })
        .WillOnce([](eLangue, InterfaceRovavo *) { return Traductions({}); });
    EXPECT_TRUE(mot.ACommeTraduction(&autre, nullptr));
    EXPECT_FALSE(mot.ACommeTraduction(&autre, nullptr));
    EXPECT_FALSE(mot.ACommeTraduction(&autre, nullptr));
}

// Lets the search for homographs run without a dictionary. The tests give behaviour to the first
// two functions; the others are there so that the class can be created.
class InterfaceFausse : public InterfaceRovavoImpl {
public:
    using InterfaceRovavoImpl::InterfaceRovavoImpl;
    MOCK_METHOD(void, DonneChainesPourHomographes, (InterfaceRovavo_MotResultat const &, std::set<UniChaine> &),
                (override));
    MOCK_METHOD(void, DonneListeHomographes,
                (InterfaceRovavo_MotResultat const &, UniChaine const &, std::list<InterfaceRovavo_MotResultat *> &,
                 bool, uint32_t),
                (override));
    MOCK_METHOD(void, DonneListeMotsSansRecuperation,
                (UniChaine const &, std::list<InterfaceRovavo_MotResultat *> &, bool, bool, bool, bool, bool, unsigned),
                (override));
    MOCK_METHOD(InterfaceRovavo_MotResultat *, CreeMotResultatPourForme,
                (std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t, nbk::ChaineN const &), (override));
    MOCK_METHOD(InterfaceRovavo *, DonneInterfaceRovavoPourLangue, (eLangue), (override));
    MOCK_METHOD(InterfaceRovavo_MotResultat *, DonneMotResultatPourNoMot, (int, eLangue, bool, bool), (override));
    MOCK_METHOD(void, PrepareMotResultat, (InterfaceRovavo_MotResultat *), (override));
    MOCK_METHOD(UniChaine, DonneChaineMotPourNoMot, (int, eLangue), (override));
    MOCK_METHOD(UniChaine, DonneChaineCategPourNoMot, (int, eLangue, bool *), (override));
    MOCK_METHOD(int32_t, DonneClasseMot, (InterfaceRovavo_MotResultat const *), (override));
};

TEST(InterfaceRovavoImplHomographes, FirstStringWithAHomographEndsTheSearch)
{
    using testing::_;
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    InterfaceFausse interface(contexte, nullptr);
    EXPECT_EQ(&interface.DonneContextePerso(), &contexte);
    testing::NiceMock<MotFaux> mot(1, 1, u"livre", 0, u"", u"", kMotResNormal, nbk::ChaineN(), nullptr);
    ON_CALL(mot, DonneLangue()).WillByDefault(testing::Return(eLangue::Anglais));

    // No string: no look-up, false.
    EXPECT_CALL(interface, DonneChainesPourHomographes).WillOnce([](auto const &, std::set<UniChaine> &) {});
    EXPECT_CALL(interface, DonneListeHomographes).Times(0);
    EXPECT_FALSE(interface.AHomographe(mot));
    // Ends the first part, so that the expectation of no look-up does not apply to the second.
    testing::Mock::VerifyAndClearExpectations(&interface);

    // Strings in order: "a" has none, "b" has two (released), "c" is never looked up.
    EXPECT_CALL(interface, DonneChainesPourHomographes).WillOnce([](auto const &, std::set<UniChaine> &s) {
        // Inserted out of order on purpose: the set sorts its strings, so the look-ups run a, b, c
        // whatever the order of insertion.
        s.insert(UniChaine(u"c"));
        s.insert(UniChaine(u"a"));
        s.insert(UniChaine(u"b"));
    });
    // From here on the expectations must be met in the order in which they are written, which
    // fixes "a" before "b".
    testing::InSequence ordre;
    // With no action given, the mock leaves the list empty, which means that "a" has no homograph
    // and the search goes on.
    EXPECT_CALL(interface, DonneListeHomographes(_, UniChaine(u"a"), _, true, 4u));
    EXPECT_CALL(interface, DonneListeHomographes(_, UniChaine(u"b"), _, true, 4u))
        .WillOnce([](auto const &, auto const &, std::list<InterfaceRovavo_MotResultat *> &l, bool, uint32_t) {
            // The results are handed over as raw pointers made with new, so they belong to the
            // code that asked for the list.
            l.push_back(new testing::NiceMock<MotFaux>());
            l.push_back(new testing::NiceMock<MotFaux>());
        });
    // A look-up of "c" would match neither expectation and fail the test, so passing shows that
    // the search stopped at "b".
    EXPECT_TRUE(interface.AHomographe(mot));
}

} // namespace
