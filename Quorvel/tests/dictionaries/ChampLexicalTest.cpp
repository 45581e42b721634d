// The lexical-field work: its filter of the tree, its state's keys, the cloud
// histories' stored form (escapes, bound, order, the older form, damaged
// preferences), and the controller on the staged modules: counts, senses and
// categories, the cloud page, a click in the cloud and the history bar's
// links, kept in the preferences and read again by a new controller.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QStringList>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlChampLexical.h"
#include "Quorvel/dictionaries/EtatChampLexical.h"
#include "Quorvel/dictionaries/HistoriquesNuage.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/constants/OptionsRechercheDico.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Lets std::unique_ptr own states that end through Libere() instead of delete. A unique_ptr skips
// its deleter when it holds null, so the test for null only matters when the functor is called
// directly.
struct LibereEtat {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatUnique = std::unique_ptr<EtatAbstrait, LibereEtat>;

std::string U8(UniChaine const &u) { return to_string(u); }

// Writes the state to XML and rebuilds it through the general factory, which picks the class from
// the text. The result therefore comes back as the abstract type, and callers dynamic_cast it and
// check for null.
EtatUnique Relis(EtatAbstrait const &etat)
{
    return EtatUnique(CreeEtatDepuisXml(*MoteurCorrecteur::Contexte(), etat.DonneXml()));
}

// Returns a raw pointer that the caller must place: the history tests hand it straight to Ajoute,
// the others wrap it at once. The fragment is derived from the text, so EtatDe(u"d:e") carries the
// separator in two fields, ChaineCourante and FragmentEncoday ("frag-d:e"). Such a fragment serves
// storage tests only; the click tests take theirs from real results.
EtatChampLexical *EtatDe(char16_t const *texte, char16_t const *filtre = u"")
{
    auto *const e = new EtatChampLexical;
    e->ChaineCourante = texte;
    e->FragmentEncoday = UniChaine(u"frag-") + UniChaine(texte);
    e->ChaineRecherche = filtre;
    return e;
}

// Searches the engine's dictionary and returns the first usable word, or null when no form fits,
// so each caller asserts the result before using it. The caller owns the word.
std::unique_ptr<InterfaceRovavo_MotResultat> MotDeLexique(ContextePerso &contexte, char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        // The search result is narrowed here to the exact spelling and the requested language, so
        // that "file" taken as English cannot come back as the French word of the same spelling.
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        // A word without an encoded fragment is passed over, because the click test identifies
        // pages by comparing fragments and an empty one would tell nothing apart.
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        if (mot && !mot->DonneFragmentEncoday(false).EstVide())
            return mot;
    }
    return nullptr;
}

// A window without a display: it gives the controller its context and writes down the calls it
// receives. The tests read the journal to check when the controller asks for a preparation and
// when for a display.
class FenetreChamp : public IFenOuvrages {
public:
    explicit FenetreChamp(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    void PrepareNouvelleRequete(CtrlDictionnaires *) override { journal << QStringLiteral("Prepare"); }
    void AfficheOuvrage(CtrlDictionnaires *) override { journal << QStringLiteral("Affiche"); }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { journal << QStringLiteral("Retablis"); }
    // Leaves a mark in the state but adds nothing to the journal, so comparisons of the journal
    // see only the prepare, show and restore calls.
    void MemoriseEtat(CtrlDictionnaires *, EtatAbstrait *etat) override { etat->Defilement = 3; }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
    // Borrowed from the engine's fixture and not freed here.
    ContextePerso *contexte;
    QStringList journal;
};

// Raw strings written into the histories' preference, as a damaged store
// would hold them.
void EcrisHistoriquesBruts(PrefsQt &prefs, std::vector<UniChaine> const &textes, UniChaine ordre)
{
    // Builds the tree by hand, a root holding the "bibliotheque" group, which holds the list of
    // histories and the order text. Going round HistoriquesNuage is the point: its own writer
    // would never produce the damaged texts the tests need.
    Adaptateur1 racine;
    auto *groupe = new Adaptateur1(UniChaine(u"bibliotheque"));
    nbk::ListeTDePtr liste;
    for (UniChaine const &t : textes)
        liste.Ajoute(new UniChaine(t));
    groupe->AjouteElement(new Adaptateur1(UniChaine(u"historiquesNavigationNuage"), &liste,
                                          new Adaptateur1(UniChaine(), nullptr, eTypeUniChaine, 0, 0)));
    groupe->AjouteElement(
        new Adaptateur1(UniChaine(u"ordreHistoriquesNavigationNuageChLex"), &ordre, eTypeUniChaine, 0, 0));
    racine.AjouteElement(groupe);
    prefs.EcrisAdaptateur(racine);
    // The adapter was given the address of this list, so its strings must stay alive until
    // EcrisAdaptateur has run; only then are they destroyed.
    liste.VideEtTueObjets();
}

// Records the states the work asks to show, without a dictionaries window.
class AppliChamp : public AppliEnregistreuse {
public:
    // Keeps a clone, so the record stays valid whatever becomes of the caller's state. A null
    // state is recorded as a null entry, which keeps the size of montres equal to the number of
    // calls.
    void AfficheEtatDictionnaires(EtatAbstrait *etat, bool) override
    {
        montres.emplace_back(etat ? etat->Clone() : nullptr);
    }
    std::vector<EtatUnique> montres;
};

// Gives each test an empty store and an empty shared HistoriquesNuage. Both are process-wide, so
// what one test leaves behind would otherwise show up in the next one's counts.
class ChampLexical : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        // Noted before Cree is called, since afterwards an instance exists in both cases. TearDown
        // uses it to free only the preferences this fixture made and to leave an instance that was
        // already there.
        creee = PrefsQt::InstanceSiExiste() == nullptr;
        prefs = creee ? PrefsQt::Cree(contexte) : PrefsQt::InstanceSiExiste();
        ASSERT_NE(prefs, nullptr);
        // The stored histories are emptied as well as those in memory: with Vide alone, the next
        // Charge would read the old ones back.
        EcrisHistoriquesBruts(*prefs, {}, UniChaine());
        HistoriquesNuage::Instance().Vide();
        fenetre = std::make_unique<FenetreChamp>(contexte);
    }
    void TearDown() override
    {
        HistoriquesNuage::Instance().Vide();
        if (creee)
            PrefsQt::LibereInstance();
    }

    // The controller is never handed this object, yet the click test finds the requested states in
    // its montres, so it has to exist before a click is made.
    AppliChamp appli;
    ContextePerso *contexte = nullptr;
    PrefsQt *prefs = nullptr;
    bool creee = false;
    std::unique_ptr<FenetreChamp> fenetre;
};

} // namespace

// ---- The filter of the tree ----

TEST(FiltreChampLexical, MasquesPuisTexte)
{
    // The first three values after the name make up the filter, the next three describe the item
    // tested against it, and passe is the expected answer.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // A set of bits compared with traitsDegre, as valeur is with traitsValeur. Zero lets every
        // item through; otherwise one shared bit is enough. 8 against 12 shares 8 and passes, 2
        // against 1 shares nothing and is refused. With -1 all bits are set, yet an item whose
        // traits are 0 is still refused, so a full mask is not the same as no mask.
        int32_t degre;
        int32_t valeur;
        char16_t const *item;
        int32_t traitsValeur;
        int32_t traitsDegre;
        bool passe;
    };
    // The text cases fix what counts as equal: case is ignored, accents are not, a ligature
    // matches its two letters in either direction, and both apostrophes are one. Three spaces are
    // a real text to look for and not an empty filter.
    Cas const cas[] = {
        {"vide accepte tout", u"", 0, 0, u"chose", 0, 0, true},
        {"force 2 refuse des traits 1", u"", 2, 0, u"chose", 0, 1, false},
        {"force partagee", u"", 8, 0, u"chose", 0, 12, true},
        {"polarite refusee", u"", 0, 2, u"chose", 1, 0, false},
        {"polarite partagee", u"", 0, 1, u"chose", 3, 0, true},
        {"texte dans le mot", u"chi", 0, 0, u"fichier", 0, 0, true},
        {"casse ignoree", u"FICH", 0, 0, u"fichier", 0, 0, true},
        {"accent compte", u"ete", 0, 0, u"Été", 0, 0, false},
        {"accent tape dans une autre casse", u"été", 0, 0, u"Été", 0, 0, true},
        {"ligature des deux cotes", u"oeu", 0, 0, u"\u0153uvre", 0, 0, true},
        {"ligature tapee", u"\u0153u", 0, 0, u"oeuvre", 0, 0, true},
        {"apostrophe typographique", u"l\u2019a", 0, 0, u"l'arbre", 0, 0, true},
        // The filter's text of one typographic apostrophe finds the words that hold one.
        {"une apostrophe seule", u"\u2019", 0, 0, u"aujourd'hui", 0, 0, true},
        {"une apostrophe seule dans le mot", u"'", 0, 0, u"aujourd\u2019hui", 0, 0, true},
        {"blancs seuls", u"   ", 0, 0, u"chose", 0, 0, false},
        {"texte absent", u"xyz", 0, 0, u"chose", 0, 0, false},
        {"masques pleins", u"", -1, -1, u"chose", 1, 4, true},
        {"masques pleins sans traits", u"", -1, -1, u"chose", 0, 0, false},
        {"surrogat isole", u"\xD800", 0, 0, u"a\xD800", 0, 0, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        FiltreChamp f;
        f.ChaineRecherche = c.texte;
        f.DegreRecherche = c.degre;
        f.ValeurRecherche = c.valeur;
        // The item's value traits come before its degree traits, the reverse of the order in the
        // table's filter columns. Both are int32_t here, so swapping them would compile; the cases
        // with 1, 0 and 0, 12 would catch it.
        EXPECT_EQ(CtrlChampLexical::AccepteSelonFiltre(UniChaine(c.item), c.traitsValeur, c.traitsDegre, f), c.passe);
    }
    // A filter is empty only when its masks are too: a degree alone, with no text, already makes
    // it active.
    FiltreChamp vide;
    EXPECT_TRUE(vide.EstVide());
    vide.DegreRecherche = 4;
    EXPECT_FALSE(vide.EstVide());
    FiltreChamp long_;
    // Ten thousand letters cannot be found in three, but are found in 10001. If the filter's text
    // were cut to a short length, the first check would wrongly accept "aaa".
    long_.ChaineRecherche = UniChaine(std::u16string(10000, u'a'));
    EXPECT_FALSE(CtrlChampLexical::AccepteSelonFiltre(UniChaine(u"aaa"), 0, 0, long_));
    EXPECT_TRUE(CtrlChampLexical::AccepteSelonFiltre(UniChaine(std::u16string(10001, u'a')), 0, 0, long_));
}

// ---- The state ----

TEST(EtatChampLexicalXml, ClesDansLOrdreEtAllerRetour)
{
    EtatChampLexical e;
    e.ChaineCourante = u"fichier";
    e.NuageMaximisay = true;
    e.IndexSelectionSens = 2;
    // Holds the characters that separate and escape states in the cloud histories. In the state's
    // own XML they need to come back unchanged.
    e.ChaineRecherche = u"r|e:\\";
    e.DegreRecherche = 8;
    e.ValeurRecherche = 2;
    // Above 2147483647, so a signed 32-bit reading or writing would alter it.
    e.IdentificateurHistoriqueNavigationNuage = 4000000000u;
    e.IndexHistoriqueNavigationNuage = 3;
    e.IndexFiltreCategorie = 1;
    e.ColonneDeTri = 0;
    e.OrdreDeTri = 0;
    // Group 7 is entered before group 3, and the XML is expected to list 3 first: the groups are
    // written in ascending key order. The list state below keeps the order it was given, negatives
    // included.
    e.ModifieEtatsDevoilement()[7] = false;
    e.ModifieEtatsDevoilement()[3] = true;
    e.ModifieEtatListe() = {4, -1, 2};
    std::string const xml = U8(e.DonneXml());
    std::size_t const trois = xml.find("<EtatsDeDevoilement><3>true</3><7>false</7></EtatsDeDevoilement>");
    EXPECT_NE(trois, std::string::npos) << xml;
    EXPECT_NE(xml.find("<EtatListe><liste>4</liste><liste>-1</liste><liste>2</liste></EtatListe>"), std::string::npos)
        << xml;
    // Own keys first, then the base's.
    EXPECT_LT(xml.find("<EtatChampLexical>"), xml.find("<EtatAbstrait>"));
    // The state's XML writes the identifier unsigned, unlike the stored text of the histories,
    // where a large one appears as a negative number.
    EXPECT_NE(xml.find("<IdentificateurHistoriqueNavigationNuage>4000000000<"), std::string::npos);

    EtatUnique const relu = Relis(e);
    auto const *const champ = dynamic_cast<EtatChampLexical const *>(relu.get());
    ASSERT_NE(champ, nullptr);
    // The work's type is 14 in memory while the saved code is 23, so the two must be translated on
    // the way in and out. Changing either number alone would break reading of stored states.
    EXPECT_EQ(champ->TypeDictionnaire, 14);
    EXPECT_TRUE(champ->NuageMaximisay);
    EXPECT_EQ(champ->IndexSelectionSens, 2);
    EXPECT_EQ(champ->ChaineRecherche, e.ChaineRecherche);
    EXPECT_EQ(champ->DegreRecherche, 8);
    EXPECT_EQ(champ->ValeurRecherche, 2);
    EXPECT_EQ(champ->IdentificateurHistoriqueNavigationNuage, 4000000000u);
    EXPECT_EQ(champ->IndexHistoriqueNavigationNuage, 3);
    EXPECT_EQ(champ->IndexFiltreCategorie, 1u);
    EXPECT_EQ(champ->ColonneDeTri, 0);
    EXPECT_EQ(champ->OrdreDeTri, 0);
    EXPECT_EQ(champ->DonneEtatsDevoilement(), (EtatChampLexical::EtatsDevoilement{{3, true}, {7, false}}));
    EXPECT_EQ(champ->DonneEtatListe(), (EtatChampLexical::ListeEtat{4, -1, 2}));
    // Comparing the whole XML again covers written keys that the checks above do not name. A field
    // that is not written at all would go unnoticed here.
    EXPECT_EQ(relu->DonneXml(), e.DonneXml());

    // A copy starts without the groups' and the list's states.
    EtatUnique const copie(e.Clone());
    auto const *const c = static_cast<EtatChampLexical const *>(copie.get());
    EXPECT_TRUE(c->DonneEtatsDevoilement().empty());
    EXPECT_TRUE(c->DonneEtatListe().empty());
    EXPECT_EQ(c->ChaineRecherche, e.ChaineRecherche);
    // Equivalence does not look at the states the copy has dropped: this copy lacks the groups and
    // the list that e holds and is still equivalent.
    EXPECT_TRUE(c->EstEquivalent(&e));
}

TEST(EtatChampLexicalXml, ValeursQuiNeConviennentPas)
{
    // Supplies the base section, whose type code makes the factory choose the lexical-field class,
    // and appends the text under test as further sections beside it. There is no enclosing root
    // element.
    auto const lis = [](std::string const &interieur) {
        // 23 is the lexical field's saved code.
        std::string const xml = "<EtatAbstrait><TypeDictionnaire>23</TypeDictionnaire></EtatAbstrait>" + interieur;
        return EtatUnique(CreeEtatDepuisXml(*MoteurCorrecteur::Contexte(), UniChaine(xml, UniChaine::kCodageUTF8)));
    };
    {
        // Without the sort keys: 0, not the new state's 1.
        EtatUnique const e = lis("");
        auto const *const champ = dynamic_cast<EtatChampLexical const *>(e.get());
        ASSERT_NE(champ, nullptr);
        EXPECT_EQ(champ->ColonneDeTri, 0);
        EXPECT_EQ(champ->OrdreDeTri, 0);
        EXPECT_TRUE(champ->DonneEtatsDevoilement().empty());
    }
    {
        // A group that does not convert is left out, the others kept; list
        // values likewise; sort values out of range take the default.
        EtatUnique const e = lis("<EtatCombinatoire>99<ColonneDeTri>7</ColonneDeTri><EtatsDeDevoilement><3>true</3>"
                                 "<x>true</x><5>peut-etre</5><99999999999>true</99999999999><-2>false</-2>"
                                 "</EtatsDeDevoilement><EtatListe><liste>1</liste><liste>z</liste><autre>5</autre>"
                                 "</EtatListe></EtatCombinatoire><EtatChampLexical><IndexSelectionSens>x"
                                 "</IndexSelectionSens><DegreRecherche>99999999999</DegreRecherche>"
                                 "<ChaineRecherche>ok</ChaineRecherche></EtatChampLexical>");
        auto const *const champ = dynamic_cast<EtatChampLexical const *>(e.get());
        ASSERT_NE(champ, nullptr);
        // The column 7 is refused and becomes 1. The order, which this text does not give, also
        // reads 1 here, whereas the block above reads 0 when neither key is present.
        EXPECT_EQ(champ->ColonneDeTri, 1);
        EXPECT_EQ(champ->OrdreDeTri, 1);
        // Of the five groups two remain: "x" is not a number, "peut-etre" is not a boolean and
        // 99999999999 does not fit 32 bits. The negative key -2 is valid and sorts before 3.
        EXPECT_EQ(champ->DonneEtatsDevoilement(), (EtatChampLexical::EtatsDevoilement{{-2, false}, {3, true}}));
        // The element's name plays no part in the list, so the 5 inside "autre" is kept while the
        // "z" inside "liste" is dropped.
        EXPECT_EQ(champ->DonneEtatListe(), (EtatChampLexical::ListeEtat{1, 5}));
        EXPECT_EQ(champ->IndexSelectionSens, 0);
        // An overflowing number reads as 0 and is not wrapped; keeping its low 32 bits would give
        // 1215752191. The bad values also do not stop ChaineRecherche, which follows them, from
        // being read.
        EXPECT_EQ(champ->DegreRecherche, 0);
        EXPECT_EQ(U8(champ->ChaineRecherche), "ok");
    }
    {
        // Thousands of entries.
        std::string groupes;
        for (int i = 0; i < 5000; ++i)
            groupes += "<" + std::to_string(i) + ">" + (i % 2 ? "true" : "false") + "</" + std::to_string(i) + ">";
        EtatUnique const e = lis("<EtatCombinatoire><EtatsDeDevoilement>" + groupes + "</EtatsDeDevoilement></EtatCombinatoire>");
        auto const *const champ = dynamic_cast<EtatChampLexical const *>(e.get());
        ASSERT_NE(champ, nullptr);
        // All keys are distinct, so a smaller size would mean entries cut or merged.
        EXPECT_EQ(champ->DonneEtatsDevoilement().size(), 5000u);
    }
}

// ---- The cloud histories' stored form ----

TEST_F(ChampLexical, HistoriquesEchappesBornesEtOrdonnes)
{
    HistoriquesNuage h;
    // Texts that broke the unescaped form.
    h.Ajoute(7, EtatDe(u"a|b", u"x:y\\"));
    // The two states of history 7 are joined with "|", and this one's search text is that very
    // character, while its headword ends with the escape character. Without correct escaping the
    // split would give the wrong number of pieces.
    h.Ajoute(7, EtatDe(u"c\\", u"|"));
    h.Ajoute(3000000000u, EtatDe(u"d:e"));
    std::vector<UniChaine> const textes = h.DonneTextes();
    ASSERT_EQ(textes.size(), 2u);
    // Ascending identifiers, the large one written signed.
    EXPECT_EQ(U8(textes[0]).rfind("7:", 0), 0u) << U8(textes[0]);
    // 3000000000 - 4294967296 = -1294967296. The sort uses the unsigned value all the same, since
    // a signed sort would put this history before 7. The order text below keeps the unsigned
    // spelling.
    EXPECT_EQ(U8(textes[1]).rfind("-1294967296:", 0), 0u) << U8(textes[1]);
    EXPECT_EQ(U8(h.DonneTexteOrdre()), "7|3000000000");

    HistoriquesNuage relu;
    relu.Lis(*contexte, textes, h.DonneTexteOrdre());
    ASSERT_NE(relu.Trouve(7), nullptr);
    ASSERT_EQ(relu.Trouve(7)->size(), 2u);
    auto const *const premier = static_cast<EtatChampLexical const *>((*relu.Trouve(7))[0].get());
    EXPECT_EQ(U8(premier->ChaineCourante), "a|b");
    EXPECT_EQ(U8(premier->ChaineRecherche), "x:y\\");
    EXPECT_EQ(U8(static_cast<EtatChampLexical const *>((*relu.Trouve(7))[1].get())->ChaineRecherche), "|");
    ASSERT_NE(relu.Trouve(3000000000u), nullptr);
    EXPECT_EQ(U8((*relu.Trouve(3000000000u))[0]->ChaineCourante), "d:e");
    // Writing what was read gives the same texts, so a load followed by a save does not pile up
    // escapes.
    EXPECT_EQ(relu.DonneTextes(), textes);
    EXPECT_EQ(relu.DonneOrdre(), (std::vector<uint32_t>{7, 3000000000u}));

    // At most twenty: the history least recently added to goes.
    HistoriquesNuage borne;
    for (uint32_t id = 100; id < 125; ++id)
        borne.Ajoute(id, EtatDe(u"m"));
    // The loop adds 25 histories, 100 to 124, and the limit of twenty leaves 105 to 124. Adding to
    // 105, now the oldest, creates nothing new but moves it to the end of the order, which makes
    // 106 the next to go.
    borne.Ajoute(105, EtatDe(u"n"));
    EXPECT_EQ(borne.Taille(), HistoriquesNuage::kMaxHistoriques);
    EXPECT_EQ(borne.Trouve(104), nullptr);
    EXPECT_NE(borne.Trouve(105), nullptr);
    EXPECT_EQ(borne.DonneOrdre().back(), 105u);
    EXPECT_EQ(borne.DonneOrdre().front(), 106u);
    // One more history: the least recently added to (106) goes, not 105.
    borne.Ajoute(500, EtatDe(u"o"));
    EXPECT_EQ(borne.Trouve(106), nullptr);
    EXPECT_NE(borne.Trouve(105), nullptr);
    HistoriquesNuage borneRelue;
    borneRelue.Lis(*contexte, borne.DonneTextes(), borne.DonneTexteOrdre());
    // The texts are sorted by identifier, so recency survives storage only through the order text.
    // Here 105 must still come after 124.
    EXPECT_EQ(borneRelue.DonneOrdre(), borne.DonneOrdre());
}

TEST_F(ChampLexical, HistoriquesAbimes)
{
    std::string const etat = to_string(std::unique_ptr<EtatChampLexical>(EtatDe(u"ok"))->DonneXml());
    UniChaine const bon = UniChaine(etat, UniChaine::kCodageUTF8);
    // A well-formed state of another work. It can be read, but it does not belong in a
    // lexical-field history and has to be left out of history 3.
    std::string const autreOuvrage = [] {
        EtatFamille f;
        f.TypeDictionnaire = 6;
        return to_string(f.DonneXml());
    }();
    std::vector<UniChaine> textes = {
        UniChaine(u"1:") + bon,                              // good
        UniChaine(u"2:"),                                    // an identifier and a colon: no state
        bon,                                                 // no identifier: the state's text holds no colon
        UniChaine(u"sans deux points"),                      // skipped
        UniChaine(u"abc:") + bon,                            // identifier not a number
        UniChaine(u"99999999999:") + bon,                    // overflow
        UniChaine(u"3:") + bon + UniChaine(u"|<pas un etat") + UniChaine(u"|") +
            UniChaine(autreOuvrage, UniChaine::kCodageUTF8), // one piece kept
        UniChaine(u"4:") + bon + UniChaine(u"\\"),           // escape at the end
        UniChaine(u"-5:a:b:c"),                              // several colons, no state
    };
    // Ten mebibytes of text that is no state, behind a valid identifier: the history is still
    // expected to exist.
    std::string grand = "6:";
    grand.append(10u << 20u, 'x');
    textes.emplace_back(grand, UniChaine::kCodageUTF8);
    // Only 3 and 1 count in this order text. "x" is not a number, the doubled separators give
    // empty pieces, and 4294967296 is one past the largest 32-bit identifier.
    EcrisHistoriquesBruts(*prefs, textes, UniChaine(u"x|3|||1|4294967296"));
    HistoriquesNuage h;
    h.Charge(*contexte);
    ASSERT_NE(h.Trouve(1), nullptr);
    EXPECT_EQ(h.Trouve(1)->size(), 1u);
    // A history that exists without states is not the same as one that is absent: Trouve gives an
    // empty list for the first and null for the second.
    ASSERT_NE(h.Trouve(2), nullptr);
    EXPECT_TRUE(h.Trouve(2)->empty());
    ASSERT_NE(h.Trouve(3), nullptr);
    EXPECT_EQ(h.Trouve(3)->size(), 1u);
    ASSERT_NE(h.Trouve(4), nullptr);
    EXPECT_LE(h.Trouve(4)->size(), 1u);
    // The identifier ends at the first colon, and the signed -5 is read as the unsigned
    // 4294967291.
    EXPECT_NE(h.Trouve(static_cast<uint32_t>(-5)), nullptr);
    EXPECT_NE(h.Trouve(6), nullptr);
    EXPECT_LE(h.Taille(), HistoriquesNuage::kMaxHistoriques);
    // The order names 3 then 1: those two were added to last.
    ASSERT_GE(h.DonneOrdre().size(), 2u);
    EXPECT_EQ(h.DonneOrdre()[h.DonneOrdre().size() - 2], 3u);
    EXPECT_EQ(h.DonneOrdre().back(), 1u);
    // Empty histories are not written again.
    h.Sauvegarde();
    HistoriquesNuage relu;
    relu.Charge(*contexte);
    EXPECT_EQ(relu.Trouve(2), nullptr);
    // h still knew the empty history 2 after loading, so equal texts also show that DonneTextes
    // leaves empty histories out.
    EXPECT_EQ(relu.DonneTextes(), h.DonneTextes());

    // Ten thousand histories: the last twenty stored.
    std::vector<UniChaine> beaucoup;
    for (int i = 0; i < 10000; ++i)
        beaucoup.push_back(UniChaine(std::to_string(i) + ":", UniChaine::kCodageUTF8) + bon);
    HistoriquesNuage massif;
    // With no order text, the position in the list decides which histories are the most recent:
    // 9980 to 9999 stay and 9979 is the first one lost.
    massif.Lis(*contexte, beaucoup, UniChaine());
    EXPECT_EQ(massif.Taille(), HistoriquesNuage::kMaxHistoriques);
    EXPECT_NE(massif.Trouve(9999), nullptr);
    EXPECT_EQ(massif.Trouve(9979), nullptr);

    // With no history, both preferences are written empty.
    HistoriquesNuage vide;
    // Overwrites what h saved above; if an empty save were skipped, the following Charge would
    // find those histories again.
    vide.Sauvegarde();
    HistoriquesNuage reluVide;
    reluVide.Charge(*contexte);
    EXPECT_EQ(reluVide.Taille(), 0u);
}

TEST_F(ChampLexical, FormeAncienneSansEchappements)
{
    // The first builds joined the states without escapes, identifiers signed.
    std::vector<UniChaine> const anciens = {
        UniChaine(u"-2:", UniChaine::kCodageUTF8) + std::unique_ptr<EtatChampLexical>(EtatDe(u"un"))->DonneXml() +
        UniChaine(u"|") + std::unique_ptr<EtatChampLexical>(EtatDe(u"deux"))->DonneXml()};
    HistoriquesNuage h;
    h.Lis(*contexte, anciens, UniChaine());
    // -2 read as unsigned 32 bits is 0xFFFFFFFE. The same Lis reads both forms, and the two
    // headwords contain no separator, so splitting at "|" is unambiguous.
    HistoriquesNuage::Historique const *const historique = h.Trouve(0xFFFFFFFEu);
    ASSERT_NE(historique, nullptr);
    ASSERT_EQ(historique->size(), 2u);
    EXPECT_EQ(U8((*historique)[1]->ChaineCourante), "deux");
}

// ---- The controller on the staged modules ----

TEST_F(ChampLexical, ChampDeFichierEtDeFile)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
    };
    for (Cas const c : {Cas{u"fichier", eLangue::Francais}, Cas{u"file", eLangue::Anglais}}) {
        SCOPED_TRACE(U8(UniChaine(c.mot)));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotDeLexique(*contexte, c.mot, c.langue);
        ASSERT_NE(mot, nullptr);
        CtrlChampLexical ctrl(fenetre.get());
        EXPECT_EQ(ctrl.DonneTypeOuvrage(), QorvDefs::kDicoChampLexical);
        // Without results: the category list holds only "all".
        EXPECT_EQ(ctrl.DonneCategoriesSens().size(), 1u);
        EXPECT_TRUE(ctrl.DonneXmlChampLexical(0, 0).EstVide());
        fenetre->journal.clear();
        // Taking a word only prepares the request. The results and the display come with
        // RafraichisSiNecessaire, which answers true once and then false until something changes,
        // so the window can call it freely.
        ctrl.PrendsMot(mot.get(), UniChaine());
        EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Prepare")});
        EXPECT_GT(ctrl.DonneNoSelection(), 0);
        uint32_t const premier = ctrl.IdentificateurHistoriqueNavigationNuage;
        EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
        EXPECT_FALSE(ctrl.RafraichisSiNecessaire());
        EXPECT_EQ(fenetre->journal.last(), QStringLiteral("Affiche"));
        ASSERT_NE(ctrl.DonneResultats(), nullptr);
        std::vector<UniChaine> const sens = ctrl.DonneLibellesSens();
        ASSERT_FALSE(sens.empty());
        std::vector<UniChaine> const categories = ctrl.DonneCategoriesSens();
        ASSERT_GE(categories.size(), 2u);
        EXPECT_FALSE(categories[0].EstVide());
        // A sense index beyond the results must fall back to the single "all" category. It is put
        // back to 0 before the page is built from the selected sense.
        ctrl.IndexSelectionSens = 999;
        EXPECT_EQ(ctrl.DonneCategoriesSens().size(), 1u);
        ctrl.IndexSelectionSens = 0;
        std::string const page = U8(ctrl.DonneXmlChampLexical(400, 300));
        EXPECT_NE(page.find("fragment"), std::string::npos) << page.substr(0, 1500);
        EXPECT_FALSE(ctrl.DonneTitrePage(UniChaine(), true).EstVide());
        // A new headword opens a new history at position 0.
        ctrl.PrendsMot(mot.get(), UniChaine());
        // The same word taken a second time still gets a new identifier: a history belongs to one
        // visit, not to one headword.
        EXPECT_NE(ctrl.IdentificateurHistoriqueNavigationNuage, premier);
        EXPECT_EQ(ctrl.IndexHistoriqueNavigationNuage, 0);
    }
}

TEST_F(ChampLexical, ClicDansLeNuageEtBarreDHistorique)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotDeLexique(*contexte, u"fichier", eLangue::Francais);
    ASSERT_NE(mot, nullptr);
    CtrlChampLexical ctrl(fenetre.get());
    ctrl.PrendsMot(mot.get(), UniChaine());
    ASSERT_TRUE(ctrl.RafraichisSiNecessaire());
    ASSERT_NE(ctrl.DonneResultats(), nullptr);
    std::vector<UniChaine> fragments;
    // Takes up to four clickable words from the real results, skipping items that have no word
    // behind them. The test needs at least three.
    for (SensChLex const *s : ctrl.DonneResultats()->DonneSens())
        for (ChLex const *item : s->DonneMots())
            if (item->DonneMotResultat() && fragments.size() < 4)
                fragments.push_back(item->DonneMotResultat()->DonneFragmentEncoday(false));
    ASSERT_GE(fragments.size(), 3u);
    // Builds the parameters as a link of the cloud carries them and returns whether the controller
    // handled the click.
    auto const clic = [&](UniChaine const &fragment) {
        ParametresLien p;
        p["action"] = "changementContenu";
        p["fragment"] = to_string(fragment);
        return ctrl.ExecuterActionQorvdico(kActionChangementContenu, p);
    };
    // Links that are not handled.
    ParametresLien sans;
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionChangementContenu, sans));
    ParametresLien inconnu;
    inconnu["fragment"] = "inconnu!!";
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionChangementContenu, inconnu));
    ParametresLien enorme;
    enorme["fragment"] = std::string(1 << 20, 'A');
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionChangementContenu, enorme));
    EXPECT_FALSE(clic(mot->DonneFragmentEncoday(false)));
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionMotCliquay, sans));
    // Refused clicks, among them a click on the headword already shown, must not open a history.
    // The page displayed before a click is stored only when a click succeeds.
    EXPECT_EQ(HistoriquesNuage::Instance().Trouve(ctrl.IdentificateurHistoriqueNavigationNuage), nullptr);

    ASSERT_TRUE(clic(fragments[0]));
    HistoriquesNuage::Historique const *historique =
        HistoriquesNuage::Instance().Trouve(ctrl.IdentificateurHistoriqueNavigationNuage);
    ASSERT_NE(historique, nullptr);
    // The page shown before the click, then the clicked word's.
    ASSERT_EQ(historique->size(), 2u);
    EXPECT_EQ((*historique)[0]->FragmentEncoday, mot->DonneFragmentEncoday(false));
    EXPECT_EQ((*historique)[1]->FragmentEncoday, fragments[0]);
    auto const *const deuxieme = static_cast<EtatChampLexical const *>((*historique)[1].get());
    EXPECT_EQ(deuxieme->IndexHistoriqueNavigationNuage, 1);
    ASSERT_NE(deuxieme->DonneMotCentre(), nullptr);
    // The second state remembers the headword whose cloud was clicked, not the clicked word
    // itself.
    EXPECT_TRUE(deuxieme->DonneMotCentre()->MotEquivalent(mot.get()));
    ASSERT_EQ(appli.montres.size(), 1u);
    EXPECT_EQ(appli.montres[0]->FragmentEncoday, fragments[0]);
    EXPECT_EQ(ctrl.DonneMotsHistorique().size(), 2u);

    // The window shows the new page: its state comes back to the controller.
    ctrl.RetablisEtat(deuxieme);
    EXPECT_EQ(ctrl.DonneIndexHistorique(), 1);
    ASSERT_TRUE(clic(fragments[1]));
    // No window is there to send the new page's state back, so the position is moved by hand. A
    // click cuts whatever follows the current position: from 1 the history grows to 3 states, from
    // 2 to 4. Left at 1, this click would replace the previous state instead of adding one.
    ctrl.IndexHistoriqueNavigationNuage = 2;
    ASSERT_TRUE(clic(fragments[2]));
    historique = HistoriquesNuage::Instance().Trouve(ctrl.IdentificateurHistoriqueNavigationNuage);
    ASSERT_EQ(historique->size(), 4u);
    // Back to position 1, then a click: states 2 and 3 go, the new one is at 2.
    ctrl.IndexHistoriqueNavigationNuage = 1;
    // With four fragments this is the fourth; with only three, the index wraps to 0 and the first
    // is clicked again.
    ASSERT_TRUE(clic(fragments[3 % fragments.size()]));
    ASSERT_EQ(historique->size(), 3u);
    EXPECT_EQ((*historique)[2]->FragmentEncoday, fragments[3 % fragments.size()]);

    // The history bar's links: past the entries nothing happens.
    appli.montres.clear();
    // With three states the valid positions are 0 to 2, so 3 is the first one past the end.
    ctrl.AfficheEntreeHistorique(3);
    ctrl.AfficheEntreeHistorique(-1);
    EXPECT_TRUE(appli.montres.empty());
    // Set after the states were stored, so the flag seen below must come from the controller at
    // the moment of the link and not from the history entry.
    ctrl.NuageMaximisay = true;
    ctrl.AfficheEntreeHistorique(0);
    ASSERT_EQ(appli.montres.size(), 1u);
    auto const *const retour = static_cast<EtatChampLexical const *>(appli.montres[0].get());
    EXPECT_TRUE(retour->NuageMaximisay);
    EXPECT_EQ(retour->IndexHistoriqueNavigationNuage, 0);
    EXPECT_EQ(retour->FragmentEncoday, mot->DonneFragmentEncoday(false));
    // Going back through the bar leaves the later entries in place; only a new click removes them.
    EXPECT_EQ(historique->size(), 3u);

    // Kept in the preferences and read again by a new controller.
    uint32_t const id = ctrl.IdentificateurHistoriqueNavigationNuage;
    // Emptying memory forces Charge to rely on the preferences. The test never calls Sauvegarde,
    // so the clicks themselves must have saved the history. The pointer historique must not be
    // used from here on; the checks below ask Trouve again.
    HistoriquesNuage::Instance().Vide();
    HistoriquesNuage::Instance().Charge(*contexte);
    CtrlChampLexical nouveau(fenetre.get());
    ASSERT_NE(HistoriquesNuage::Instance().Trouve(id), nullptr);
    EXPECT_EQ(HistoriquesNuage::Instance().Trouve(id)->size(), 3u);
    nouveau.IdentificateurHistoriqueNavigationNuage = id;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const mots = nouveau.DonneMotsHistorique();
    ASSERT_EQ(mots.size(), 3u);
    // The pages in order: the headword, the first word clicked, the last one.
    ASSERT_NE(mots[0], nullptr);
    EXPECT_TRUE(mots[0]->MotEquivalent(mot.get()));
    for (std::size_t i = 1; i < 3; ++i) {
        ASSERT_NE(mots[i], nullptr);
        EXPECT_EQ(mots[i]->ChaineMot(), (*HistoriquesNuage::Instance().Trouve(id))[i]->ChaineCourante);
    }

    // Cleared with the library's history: both preferences are written empty.
    CtrlChampLexical::EffaceHistoriquesNavigationNuage();
    // The reload is what proves the clearing reached the preferences: had only memory been
    // emptied, the history would come back.
    HistoriquesNuage::Instance().Charge(*contexte);
    EXPECT_EQ(HistoriquesNuage::Instance().Taille(), 0u);
}

TEST_F(ChampLexical, SansMotEtMotVide)
{
    CtrlChampLexical ctrl(fenetre.get());
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    // A null word still counts as a change to be shown, so the first refresh answers true even
    // though there are no results.
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_EQ(ctrl.DonneResultats(), nullptr);
    EXPECT_TRUE(ctrl.DonneLibellesSens().empty());
    EXPECT_EQ(ctrl.DonneCategoriesSens().size(), 1u);
    EXPECT_TRUE(ctrl.DonneMotsHistorique().empty());
    UniChaine texte;
    ctrl.DonneTexteItemSelectionne(nullptr, texte);
    EXPECT_TRUE(texte.EstVide());
    // Another work's state empties the filter.
    ctrl.ChaineRecherche = u"x";
    ctrl.DegreRecherche = 4;
    EtatFamille autre;
    ctrl.RetablisEtat(&autre);
    EXPECT_TRUE(ctrl.ChaineRecherche.EstVide());
    EXPECT_EQ(ctrl.DegreRecherche, 0);
}

TEST_F(ChampLexical, DansLEnsembleDesOuvrages)
{
    CtrlOuvragesDictionnaires ensemble(contexte, fenetre.get(), nullptr, nullptr);
    std::vector<int> types;
    CtrlChampLexical *champ = nullptr;
    // The controllers belong to the set; this loop only notes their types in order and picks out
    // the lexical field.
    for (CtrlDictionnaires *ctrl : ensemble.DonneListe()) {
        types.push_back(ctrl->DonneTypeOuvrage());
        if (ctrl->DonneTypeOuvrage() == QorvDefs::kDicoChampLexical)
            champ = dynamic_cast<CtrlChampLexical *>(ctrl);
    }
    ASSERT_NE(champ, nullptr);
    // After the antonyms, before the family.
    auto const place = [&](int type) { return std::find(types.begin(), types.end(), type) - types.begin(); };
    EXPECT_LT(place(QorvDefs::kDicoAntonymes), place(QorvDefs::kDicoChampLexical));
    EXPECT_LT(place(QorvDefs::kDicoChampLexical), place(QorvDefs::kDicoFamille));
    // The definitions controller is the one the set shares with its works, not one made for this
    // work alone.
    EXPECT_EQ(champ->DonneCtrlDefinitions(), ensemble.DonneDefinitionsBulle());
}
