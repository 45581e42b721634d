// The inflected forms of the definitions article: the colouring of the letters
// that differ from a reference form, the current form, the invariability and
// reduction of the working list, the order of the kinds (also when a kind has
// no number), and the inflections' XML with its groups, labels, texts before
// the forms, coloured letters and pronunciations in both notations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using Morpho = Impl::Morphologie;
using outils_definitions::ErreurXML;
using outils_definitions::S;

// Builds a kind of inflected form for the tests. The identifier is "t" plus the number, so Type(2,
// ...) appears in the XML as id="t2". The long label gets a " (long)" suffix to tell it from the
// other two labels, which are the same text. The prefix is the text shown before the form, and the
// rank only matters to the ordering test.
std::shared_ptr<DescripteurMorpho> Type(uint16_t no, char16_t const *etiquette, char16_t const *prefixe = u"",
                                        int32_t rang = 0)
{
    // The rank is read through a virtual method, so setting one takes a subclass. The object is
    // returned as its base type, and callers see the rank only through DonneRang().
    struct Rang : DescripteurMorpho {
        int32_t rang = 0;
        int32_t DonneRang() const override { return rang; }
    };
    auto t = std::make_shared<Rang>();
    t->rang = rang;
    t->noType = no;
    t->identifiant = UniChaine(u"t") + UniChaine().Format(u"%d", static_cast<int>(no));
    t->etiquette = etiquette;
    t->etiquetteSimple = etiquette;
    t->etiquetteLongue = UniChaine(etiquette) + UniChaine(u" (long)");
    t->chainePrefixale = prefixe;
    return t;
}

// The kind may be null, which the ordering test relies on. The weight is what the reduction of the
// working list compares between forms of one kind. The second constructor argument, the list the
// form belongs to, stays null here, so a form is only tied to a list by AjouteMorpho.
std::shared_ptr<Morpho> Forme(char16_t const *forme, std::shared_ptr<DescripteurMorpho> type, int ponderation = 0)
{
    auto m = std::make_shared<Morpho>(UniChaine(forme), nullptr, ponderation, 0, 0);
    m->descripteur = std::move(type);
    return m;
}

// The plain and the syllabified transcriptions get the same text, so both "decoupage_syll"
// variants of the expected XML read alike. An empty audio name makes the generator leave out the
// nom_fichier_audio attribute.
Impl::PhonetisationFlexion Prononciation(char16_t const *region, char16_t const *phon, char16_t const *audio = u"")
{
    Impl::PhonetisationFlexion p;
    p.codeRegion = region;
    p.phonetique = phon;
    p.phonetiquesSyllabees.Ajoute(UniChaine(phon));
    p.nomFichierAudio = audio;
    return p;
}

// Copies the coloured positions into a vector that compares directly with an expected list. The
// comparison includes the order of iteration, so the expected positions are written in ascending
// order.
std::vector<uint32_t> Positions(Morpho const &m)
{
    return std::vector<uint32_t>(m.positionsColoriage.begin(), m.positionsColoriage.end());
}

// A looked-up form and its canonical form.
class MotCherche : public fixture::MotResultatImplNeutre {
public:
    // The canonical form is a member of the base class, so it can only be assigned in the
    // constructor's body, after the base has been built with the looked-up form.
    MotCherche(char16_t const *cherche, char16_t const *canonique, bool dicoPerso = false)
        : MotResultatImplNeutre(0, 0, UniChaine(cherche), 0, UniChaine(), UniChaine(), typeMotRes(), nbk::ChaineN(),
                                nullptr),
          dicoPerso(dicoPerso)
    {
        formeCanonique = canonique;
    }
    // Answering true here is enough to switch the colouring off in Morphologie::Init, whatever the
    // letters are.
    bool VientDeDicoPerso() const override { return dicoPerso; }

private:
    bool dicoPerso;
};

// Positions count from 0 and index the characters of the form, tags included, not those of the
// reference.
struct CasColoriage {
    char16_t const *forme;
    char16_t const *reference;
    std::vector<uint32_t> positions;
};

TEST(Morphologie, ColoursTheLettersThatDifferWordByWord)
{
    // "belles" and "beau" share "be", so everything from index 2 to the end of the form is
    // coloured. With "<i>" in front the same letters start three places later, at 5. In
    // "grands-pères" the first word's s is at 5 and, as the comparison restarts after the hyphen,
    // the second word's s is at 11. A form that is only shorter than its reference, as "grand" is,
    // has nothing to colour.
    CasColoriage const cas[] = {
        {u"chien", u"chien", {}},
        {u"grand", u"grande", {}},
        {u"belles", u"beau", {2, 3, 4, 5}},
        // Tags are not counted, but the positions index the form itself.
        {u"<i>belles</i>", u"beau", {5, 6, 7, 8}},
        // Each word compared with its own: the first one longer, the second
        // one's extra letter.
        {u"grands-pères", u"grand-père", {5, 11}},
        {u"", u"beau", {}},
        {u"beau", u"", {}},
        // A tag left open stops the mapping rather than reading past it.
        {u"bel<i", u"beau", {2}},
    };
    for (CasColoriage const &c : cas) {
        Morpho m(UniChaine(c.forme), nullptr, 0, 0, 0);
        // The word's own text plays no part in these cases, but one must be given: with a null
        // word, Init colours nothing and every expected list would be empty.
        MotCherche mot(u"x", u"x");
        m.Init(UniChaine(c.reference), &mot, false);
        EXPECT_EQ(Positions(m), c.positions) << S(UniChaine(c.forme)) << " / " << S(UniChaine(c.reference));
    }
}

TEST(Morphologie, CurrentFormAndColouringFollowTheLookedUpWord)
{
    auto type = Type(2, u"pluriel");
    {
        // Looked up as "chevaux": that form is current.
        Morpho m = *Forme(u"chevaux", type);
        // The capital letter is deliberate: the looked-up word matches the form "chevaux" without
        // regard to case, and that makes the form current although the forced flag is false.
        MotCherche mot(u"Chevaux", u"cheval");
        m.Init(UniChaine(u"cheval"), &mot, false);
        EXPECT_TRUE(m.estCourante);
        EXPECT_FALSE(m.positionsColoriage.EstVide());
    }
    {
        // Looked up as its lemma: never current, even forced.
        Morpho m = *Forme(u"cheval", type);
        // The form equals the looked-up word, and the flag is forced too, yet being looked up as
        // the lemma wins over both.
        MotCherche mot(u"cheval", u"cheval");
        m.Init(UniChaine(u"cheval"), &mot, true);
        EXPECT_FALSE(m.estCourante);
    }
    {
        Morpho m = *Forme(u"chevaux", type);
        // Without a looked-up word, Init neither colours nor honours the forced flag.
        m.Init(UniChaine(u"cheval"), nullptr, true);
        EXPECT_FALSE(m.estCourante);
        EXPECT_TRUE(m.positionsColoriage.EstVide());
    }
    {
        // A personal dictionary's word, or a kind that refuses colouring: no
        // colours; the forced flag makes another inflected form current.
        Morpho m = *Forme(u"chevaux", type);
        // "chevals" does not match "chevaux", so only the forced flag can make the form current
        // here. It works because the looked-up word differs from its lemma, unlike in the case of
        // "cheval" above.
        MotCherche mot(u"chevals", u"cheval", true);
        m.Init(UniChaine(u"cheval"), &mot, true);
        EXPECT_TRUE(m.positionsColoriage.EstVide());
        EXPECT_TRUE(m.estCourante);
        struct SansColoriage : DescripteurMorpho {
            bool AccepteColoriage(MotResultatImpl const *) const override { return false; }
        };
        Morpho n(UniChaine(u"chevaux"), nullptr, 0, 0, 0);
        n.descripteur = std::make_shared<SansColoriage>();
        // This word matches the form and does not come from a personal dictionary, so the kind's
        // refusal is the only reason left for the absence of colours.
        MotCherche autre(u"chevaux", u"cheval");
        n.Init(UniChaine(u"cheval"), &autre, false);
        EXPECT_TRUE(n.positionsColoriage.EstVide());
    }
}

TEST(Morphologie, ListOfFormsInvariabilityCurrentAndCopies)
{
    // An empty list must answer each question without a form to look at: no current form is a null
    // pointer, and no forms at all does not count as invariable.
    Impl::MorphologieGlobal g;
    EXPECT_FALSE(g.AMorphologies());
    EXPECT_EQ(g.MorphoCourante(), nullptr);
    EXPECT_FALSE(g.EstInvariable());
    auto sg = Type(1, u"singulier"), pl = Type(2, u"pluriel");
    auto a = Forme(u"souris", sg), b = Forme(u"souris", pl);
    g.AjouteMorpho(a);
    // A null form is ignored and takes no number: the next one added still gets number 1, and the
    // list holds three forms at the end of the test, not four.
    g.AjouteMorpho(nullptr);
    EXPECT_FALSE(g.EstInvariable()) << "a single form is not invariable";
    g.AjouteMorpho(b);
    EXPECT_EQ(b->numero, 1);
    EXPECT_TRUE(g.EstInvariable());
    EXPECT_TRUE(g.EstInvariable(1, 2));
    EXPECT_TRUE(g.EstInvariable(7, 8)) << "two empty kinds are alike";
    // One kind has a form and the other has none, so they differ. Only two kinds that are both
    // empty, or whose forms are written alike, count as invariable.
    EXPECT_FALSE(g.EstInvariable(1, 7));
    EXPECT_EQ(g.DonneNbMorphos(2), 1u);
    EXPECT_TRUE(g.AMorpho(1));
    EXPECT_FALSE(g.AMorpho(3));
    // No form is flagged yet, so the first one stands in as the current form. As soon as b carries
    // the flag it is preferred.
    EXPECT_EQ(g.MorphoCourante(), a);
    b->estCourante = true;
    EXPECT_EQ(g.MorphoCourante(), b);
    EXPECT_FALSE(g.EstForceAffichageChPrefixal());
    g.AjouteMorpho(Forme(u"s’amuser", Type(3, u"infinitif", u"s’")));
    EXPECT_TRUE(g.EstForceAffichageChPrefixal());
    EXPECT_TRUE(Impl::MorphologieGlobal::ContientUneChainePrefixale(g.DonneListe()));

    // The copy duplicates the list but not the forms it points to, so a change made to a form
    // through one copy is seen through the other.
    Impl::MorphologieGlobal copie = g;
    EXPECT_EQ(copie.morphos[0], a) << "copies share the forms";
    EXPECT_EQ(g.PreteListeTemporaire(false).Taille(), 3u);
    g.VideListeTemporaire();
    // Called without an argument, the method gives the working list as it is and does not refill
    // it. The call with a flag two lines up is what filled it.
    EXPECT_TRUE(g.PreteListeTemporaire().EstVide());
}

TEST(Morphologie, ReductionKeepsTheHeaviestOfEachRun)
{
    auto sg = Type(1, u"singulier"), pl = Type(2, u"pluriel");
    Impl::MorphologieGlobal g;
    g.AjouteMorpho(Forme(u"aïeul", sg, 1));
    g.AjouteMorpho(Forme(u"aïeuls", pl, 2));
    g.AjouteMorpho(Forme(u"aïeux", pl, 5));
    g.AjouteMorpho(Forme(u"aieux", pl, 5));
    g.AjouteMorpho(Forme(u"aïeule", sg, 9)); // a later run of a kind seen
    // The runs are consecutive forms of one kind: aïeul alone, then the three plurals, then aïeule
    // alone. Among the plurals the weight 5 beats 2, and on the tie between aïeux and aieux the
    // first stays. The last singular is heavier than the first, but it forms a run of its own, so
    // both are kept.
    auto const &reduite = g.PreteListeTemporaire(true);
    std::vector<std::string> formes;
    for (auto const &m : reduite)
        formes.push_back(S(m->forme));
    EXPECT_THAT(formes, testing::ElementsAre("aïeul", "aïeux", "aïeule"));
    EXPECT_EQ(g.morphos.Taille(), 5u) << "the forms themselves stay";
    // Once filled, the working list no longer depends on the flag: asking for the unreduced list
    // still gives the reduced one. Callers who want it rebuilt must call VideListeTemporaire
    // first.
    EXPECT_EQ(&g.PreteListeTemporaire(false), &reduite) << "a filled working list is given unchanged";
}

TEST(Morphologie, OrderIsConsistentWhenAKindHasNoNumber)
{
    // The number 0 stands for a kind without a number. The kind numbered 9 has the rank -1, which
    // shows that the rank is compared before the number. The form "f" below has no kind at all.
    auto sans = Type(0, u"?"), un = Type(1, u"un"), deux = Type(2, u"deux"), premier = Type(9, u"neuf", u"", -1);
    std::vector<std::shared_ptr<Morpho>> formes = {Forme(u"a", sans), Forme(u"b", deux), Forme(u"c", un),
                                                   Forme(u"d", sans), Forme(u"e", premier), Forme(u"f", nullptr)};
    // A strict weak order: irreflexive and asymmetric on every pair.
    for (auto const &x : formes) {
        // Standard sorting algorithms have undefined behaviour when the comparison breaks these
        // rules, and a missing number or a null kind is where a comparison can easily do so.
        EXPECT_FALSE(*x < *x);
        for (auto const &y : formes)
            EXPECT_FALSE(*x < *y && *y < *x) << S(x->forme) << S(y->forme);
    }
    Impl::MorphologieGlobal g;
    for (auto const &f : formes)
        g.AjouteMorpho(f);
    g.TriListe();
    std::string ordre;
    for (auto const &m : g.morphos)
        ordre += S(m->forme);
    // The lower rank first; then by number; kinds without number last.
    EXPECT_EQ(ordre.substr(0, 3), "ecb");
    // The two forms without a number and the one without a kind tie for last place. Their order
    // among themselves is left open, so all six arrangements are accepted.
    EXPECT_THAT(ordre.substr(3), testing::AnyOf("adf", "afd", "daf", "dfa", "fad", "fda"));
    Impl::MorphologieGlobal vide;
    vide.TriListe();
    EXPECT_TRUE(vide.morphos.EstVide());
}

TEST(Morphologie, PronunciationsAreNotRepeated)
{
    auto sg = Type(1, u"singulier"), pl = Type(2, u"pluriel");
    auto a = Forme(u"chat", sg), b = Forme(u"chats", pl), c = Forme(u"chatte", sg), d = Forme(u"chattes", pl);
    // Two pairs that sound alike, Sa Sa and Sat Sat, let each form be compared with the one just
    // before it: the third shows its pronunciation because it differs from the second, and the
    // fourth hides it again.
    a->phonetisations.Ajoute(Prononciation(u"fr", u"Sa"));
    b->phonetisations.Ajoute(Prononciation(u"fr", u"Sa"));
    c->phonetisations.Ajoute(Prononciation(u"fr", u"Sat"));
    d->phonetisations.Ajoute(Prononciation(u"fr", u"Sat"));
    Impl::ListeMorphos liste;
    for (auto const &m : {a, b, c, d})
        liste.Ajoute(m);
    EXPECT_TRUE(a->AffichePhonetique(liste, 0));
    EXPECT_FALSE(b->AffichePhonetique(liste, 1)) << "sounds as the form before";
    EXPECT_TRUE(c->AffichePhonetique(liste, 2));
    EXPECT_FALSE(d->AffichePhonetique(liste, 3));
    EXPECT_TRUE(d->AffichePhonetique(liste, 9)) << "an index past the list compares nothing";
    auto e = Forme(u"chats", pl);
    Impl::ListeMorphos deux;
    deux.Ajoute(a);
    deux.Ajoute(e);
    EXPECT_TRUE(e->AffichePhonetique(deux, 1)) << "none against one pronunciation differ";
}

TEST(Phonetisation, EntriesOfARegionAndAWrittenForm)
{
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::UtilitairePhonetiqueFixture utilitaire(eLangue::Francais);
    utilitaire.regionUtilisateur = 2; // qc is the current region
    // An entry with an empty written form holds for every spelling. With one, it only holds for
    // the spelling it names.
    auto entree = [](char16_t const *region, char16_t const *phon, char16_t const *forme) {
        Impl::PhonetisationFlexion p = Prononciation(region, phon);
        p.formeEcrite = forme;
        return p;
    };
    Impl::Phonetisation ph;
    // The regions are interleaved on purpose, with an entry of the current region first. The
    // results must put the requested region ahead of the current one, so their order cannot simply
    // be that of this list. The "us" entry belongs to neither and must not come out.
    ph.phonetisations = {entree(u"qc", u"q1", u""),       entree(u"fr", u"f1", u"Aujourd'hui"),
                         entree(u"fr", u"f2", u""),       entree(u"us", u"x1", u""),
                         entree(u"qc", u"q2", u"aujourd'hui"), entree(u"fr", u"f3", u"autrefois")};
    dicophono::RegionPhonetique const fr = utilitaire.DonneRegion(0), qc = utilitaire.DonneRegion(1);
    struct Cas {
        dicophono::RegionPhonetique region;
        bool avecCourante;
        char16_t const *forme;
        std::vector<std::string> attendues;
    };
    // For fr and "AUJOURD’HUI", f1 matches by its spelling, f2 because it has none, and f3 is
    // dropped as it is written "autrefois". Adding the current region appends q1 and q2. When qc
    // is itself the requested region, adding the current one must not list its entries twice. With
    // an empty spelling only the entries without one remain.
    Cas const cas[] = {
        // Case and the typographic apostrophe aside; forms of every writing kept.
        {fr, false, u"AUJOURD’HUI", {"f1", "f2"}},
        {fr, true, u"aujourd’hui", {"f1", "f2", "q1", "q2"}},
        {qc, true, u"aujourd'hui", {"q1", "q2"}},
        {qc, false, u"autrefois", {"q1"}},
        {fr, false, u"", {"f2"}},
    };
    for (Cas const &c : cas) {
        std::vector<std::string> obtenues;
        for (auto const &p : ph.DonnePhonetisationsPourRegion(c.region, c.avecCourante, &utilitaire,
                                                               UniChaine(c.forme), contexte))
            obtenues.push_back(S(p.phonetique));
        EXPECT_EQ(obtenues, c.attendues) << S(UniChaine(c.forme)) << c.avecCourante;
    }
    EXPECT_TRUE(ph.DonnePhonetisationsPourRegion(fr, true, nullptr, UniChaine(u"x"), contexte).empty());
    EXPECT_TRUE(Impl::Phonetisation().DonnePhonetisationsPourRegion(fr, true, &utilitaire, UniChaine(u"x"), contexte)
                    .empty());
}

// ---- The inflections' XML ----

class GenerateurFlexions : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::GenereXMLMorphos;
    // GenereXMLFlexions reaches the forms through this language hook. The count lets a test check
    // that it does so exactly once per generation, and the call that follows writes the forms as
    // usual.
    void GenereXMLListeMorphoLangue() override
    {
        ++appelsLangue;
        GenereXMLMorphos();
    }
    int appelsLangue = 0;
};

class FlexionsXML : public testing::Test {
protected:
    // The generator only borrows the phonetic services through a pointer. The fixture declares
    // them before the generator, so they are destroyed after it.
    FlexionsXML()
    {
        g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chat");
        g.utilitairePhonetique = &phonetique;
    }
    std::string Flexions()
    {
        // Both clearings matter when a test generates more than once. The XML buffer would
        // otherwise still hold the earlier text, and a working list already filled is reused as it
        // is, so forms added since the last call would be missing.
        g.PreteXML().Vide();
        g.morphologie.VideListeTemporaire();
        g.GenereXMLFlexions();
        UniChaine const xml = g.PreteXML();
        EXPECT_EQ(ErreurXML(xml), "") << S(xml);
        return S(xml);
    }
    // Patterns such as "<morpho " end with a space so that only opening tags with attributes are
    // counted, and not longer element names that begin in the same way.
    static int Compte(std::string const &texte, std::string const &motif)
    {
        int n = 0;
        for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
            ++n;
        return n;
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::UtilitairePhonetiqueFixture phonetique{eLangue::Francais};
    GenerateurFlexions g{contexte, UniChaine(u"chat"), fixture::ArticleFixture()};
    // The forms of a test share these two objects, so neighbours of the same kind fall into one
    // group. They appear as t1 and t2 in the XML.
    std::shared_ptr<DescripteurMorpho> sg = Type(1, u"singulier"), pl = Type(2, u"pluriel");
};

TEST_F(FlexionsXML, SingleFormAsTheHeadwordSaysNothingButItsNotes)
{
    EXPECT_EQ(Flexions(), "");
    g.morphologie.AjouteMorpho(Forme(u"chat", sg));
    // The form equals the headword "chat", so only the note is written. In its label the no-break
    // space, the colon and the space that follows are moved into an element of their own.
    g.listesNotes[Impl::kNotesFlexion].push_back({UniChaine(u"<etiquette>Note\u00A0: </etiquette>Rare."), {}});
    std::string const xml = Flexions();
    EXPECT_EQ(Compte(xml, "<listemorpho>"), 0);
    EXPECT_EQ(xml, "<notesflexion><remarque><etiquette>Note<etiquette_deux_points> : </etiquette_deux_points>"
                   "</etiquette><contenu_remarque>Rare.</contenu_remarque></remarque>\n</notesflexion>\n");
    g.morphologie.morphos[0]->phonetisations.Ajoute(Prononciation(u"fr", u"Sa"));
    EXPECT_EQ(Compte(Flexions(), "<listemorpho>"), 1);
    // The pronunciation was reason enough to list the single form. It is taken away again so that
    // the next check depends on afficheMorphoUnique alone.
    g.morphologie.morphos[0]->phonetisations = nbk::ListeT<Impl::PhonetisationFlexion>();
    g.afficheMorphoUnique = true;
    EXPECT_EQ(Compte(Flexions(), "<listemorpho>"), 1);
}

TEST_F(FlexionsXML, GoldenNounWithPronunciations)
{
    auto a = Forme(u"chat", sg), b = Forme(u"chats", pl);
    a->phonetisations.Ajoute(Prononciation(u"fr", u"Sa", u"chat1"));
    b->phonetisations.Ajoute(Prononciation(u"fr", u"Sa", u"chat1"));
    // Index 4 is the final s of "chats", which gives the "hl" element, while being the current
    // form is what adds "surlignay" around the text.
    b->positionsColoriage.Insere(4);
    b->estCourante = true;
    g.morphologie.AjouteMorpho(a);
    g.morphologie.AjouteMorpho(b);
    EXPECT_EQ(g.DonneNbDeMorphos(), 2);
    // The second form sounds like the first, so its afficher_phonetique is 0, but its
    // transcriptions are written all the same. Each one comes in both notations, the house one
    // with est_maison="1" and the international one with "0", and each notation with and without
    // syllables. The frequency is -1 because this column does not show frequencies.
    std::string const attendu =
        "<listemorpho>"
        "<morpho id=\"t1\" estOKApercu=\"1\"><etiquette>singulier</etiquette>\n"
        "<etiquette_simple>singulier</etiquette_simple>\n<etiquette_longue>singulier (long)</etiquette_longue>\n"
        "<liste_valeur><valeur frequence=\"-1\" estRO=\"0\"><chaine_flexion>chat</chaine_flexion>"
        "<liste_prononciations afficher_phonetique=\"1\" idx_morpho=\"0\" estOKApercu=\"1\">"
        "<transcriptions_prononciation region=\"fr\" idx_phon=\"0\" nom_fichier_audio=\"chat1.mp3\">"
        "<transcription est_maison=\"1\"><decoupage_syll avec_decoupage=\"1\">[Sa]</decoupage_syll>"
        "<decoupage_syll avec_decoupage=\"0\">[Sa]</decoupage_syll></transcription>"
        "<transcription est_maison=\"0\"><decoupage_syll avec_decoupage=\"1\">[ʃa]</decoupage_syll>"
        "<decoupage_syll avec_decoupage=\"0\">[ʃa]</decoupage_syll></transcription>"
        "</transcriptions_prononciation></liste_prononciations><bulle_prononciation idx_morpho=\"0\"/>"
        "</valeur>\n</liste_valeur>\n</morpho>\n"
        "<morpho id=\"t2\" estOKApercu=\"1\"><etiquette>pluriel</etiquette>\n"
        "<etiquette_simple>pluriel</etiquette_simple>\n<etiquette_longue>pluriel (long)</etiquette_longue>\n"
        "<liste_valeur><valeur frequence=\"-1\" estRO=\"0\"><chaine_flexion><surlignay>chat<hl>s</hl></surlignay>"
        "</chaine_flexion>"
        "<liste_prononciations afficher_phonetique=\"0\" idx_morpho=\"1\" estOKApercu=\"1\">"
        "<transcriptions_prononciation region=\"fr\" idx_phon=\"0\" nom_fichier_audio=\"chat1.mp3\">"
        "<transcription est_maison=\"1\"><decoupage_syll avec_decoupage=\"1\">[Sa]</decoupage_syll>"
        "<decoupage_syll avec_decoupage=\"0\">[Sa]</decoupage_syll></transcription>"
        "<transcription est_maison=\"0\"><decoupage_syll avec_decoupage=\"1\">[ʃa]</decoupage_syll>"
        "<decoupage_syll avec_decoupage=\"0\">[ʃa]</decoupage_syll></transcription>"
        "</transcriptions_prononciation></liste_prononciations><bulle_prononciation idx_morpho=\"1\"/>"
        "</valeur>\n</liste_valeur>\n</morpho>\n"
        "</listemorpho>\n";
    EXPECT_EQ(Flexions(), attendu);
    EXPECT_EQ(g.appelsLangue, 1);
}

TEST_F(FlexionsXML, GroupsOfOneKindAndTheirLabels)
{
    // Two plurals of one group, then a third form: two "morpho" elements.
    g.morphologie.AjouteMorpho(Forme(u"aïeul", sg));
    g.morphologie.AjouteMorpho(Forme(u"aïeuls", pl));
    // This form has the same kind as the one before, so it adds a "valeur" to the open "morpho"
    // element instead of starting another.
    g.morphologie.AjouteMorpho(Forme(u"aïeux", pl));
    std::string xml = Flexions();
    EXPECT_EQ(Compte(xml, "<morpho "), 2);
    EXPECT_EQ(Compte(xml, "<valeur "), 3);

    // The same kind again with other marks: a French headword shows its
    // labels again, another language the invisible separator.
    auto c = Forme(u"aïeus", pl);
    Impl::Marque marque;
    marque.noMarque = 12;
    marque.texte = u"vieilli";
    // The kind is still the plural, but the marks are part of what separates groups: one more mark
    // is enough to open a third "morpho" element.
    c->marquesMorpho.push_back(marque);
    g.morphologie.AjouteMorpho(c);
    xml = Flexions();
    EXPECT_EQ(Compte(xml, "<morpho "), 3);
    EXPECT_EQ(Compte(xml, "<etiquette>pluriel</etiquette>"), 2);
    EXPECT_EQ(Compte(xml, "<marque "), 1) << xml;
    // Only the headword's language changes, the forms stay. The repeated plural group is still
    // there, but its label is now the invisible character U+2063 in place of the text.
    g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Anglais, u"chat");
    xml = Flexions();
    EXPECT_EQ(Compte(xml, "<etiquette>pluriel</etiquette>"), 1);
    EXPECT_EQ(Compte(xml, "<etiquette>&#x2063;</etiquette>"), 1);
}

TEST_F(FlexionsXML, OneFormHasNoLongLabel)
{
    // The form equals the headword and has no pronunciation, so without this flag nothing would be
    // listed and there would be no label to check.
    g.afficheMorphoUnique = true;
    g.morphologie.AjouteMorpho(Forme(u"chat", sg));
    std::string const xml = Flexions();
    EXPECT_EQ(Compte(xml, "<etiquette>"), 1);
    EXPECT_EQ(Compte(xml, "etiquette_longue"), 0);
}

TEST_F(FlexionsXML, TextBeforeTheForms)
{
    struct Cas {
        char16_t const *prefixe;
        char const *attendu;
    };
    // A text that ends in a letter gets a no-break space after it, and a final ordinary space is
    // turned into one, so that the text and the form stay on one line. After an apostrophe nothing
    // is added, since the form follows it directly.
    Cas const cas[] = {
        {u"le", "<ch_prefixal_morpho force_affichage=\"0\">le&#160;</ch_prefixal_morpho>"},
        {u"se ", "<ch_prefixal_morpho force_affichage=\"0\">se&#160;</ch_prefixal_morpho>"},
        {u"l’", "<ch_prefixal_morpho force_affichage=\"0\">l’</ch_prefixal_morpho>"},
    };
    for (Cas const &c : cas) {
        // Each case starts from a new list. Otherwise the forms would pile up and the count of two
        // elements would fail from the second case on.
        Impl::MorphologieGlobal vide;
        g.morphologie = vide;
        g.morphologie.AjouteMorpho(Forme(u"chat", Type(1, u"sg", c.prefixe)));
        g.morphologie.AjouteMorpho(Forme(u"chats", Type(2, u"pl")));
        std::string const xml = Flexions();
        EXPECT_THAT(xml, testing::HasSubstr(c.attendu));
        // Every form then has one, the form without text a no-break space.
        EXPECT_EQ(Compte(xml, "<ch_prefixal_morpho"), 2);
        EXPECT_THAT(xml, testing::HasSubstr("<ch_prefixal_morpho>&#160;</ch_prefixal_morpho>"));
    }
}

TEST_F(FlexionsXML, ColouredRunsAndSpaces)
{
    auto m = Forme(u"abc de fgh", sg);
    // In "abc de fgh" these are the first space, the d and the second space. Indexes 3 and 4 touch
    // and share one "hl" element. The e at 5 is not coloured, so the second space opens another.
    for (uint32_t p : {3u, 4u, 6u})
        m->positionsColoriage.Insere(p);
    g.afficheMorphoUnique = true;
    g.morphologie.AjouteMorpho(m);
    // Position 3 is a space inside a run: it stays in its "hl".
    EXPECT_THAT(Flexions(), testing::HasSubstr("<chaine_flexion>abc<hl> d</hl>e<hl> </hl>fgh</chaine_flexion>"));
    // Here the space at index 2 is outside any coloured run, and such a space is written as an
    // "espace" element instead of a character.
    auto n = Forme(u"ab cd", sg);
    n->positionsColoriage.Insere(4);
    g.morphologie = Impl::MorphologieGlobal();
    g.morphologie.AjouteMorpho(n);
    EXPECT_THAT(Flexions(), testing::HasSubstr("<chaine_flexion>ab<espace/>c<hl>d</hl></chaine_flexion>"));
}

TEST_F(FlexionsXML, PronunciationsAudioFrequenciesAndBubbles)
{
    auto a = Forme(u"chat", sg), b = Forme(u"chats", pl);
    a->phonetisations.Ajoute(Prononciation(u"fr", u"Sa", u"chat1"));
    a->phonetisations.Ajoute(Prononciation(u"qc", u"Sa", u"chat2")); // the same transcription
    // The index of this pronunciation is 1, not 2: the numbering runs over the distinct
    // transcriptions, and the Quebec "Sa" was dropped as a repeat of the French one although its
    // region and audio differ.
    a->phonetisations.Ajoute(Prononciation(u"qc", u"SA")); // no audio file
    // The frequency is set but stays hidden in the ordinary column, where both forms give -1. It
    // only comes out once the column type changes below.
    a->frequenceForme = 42;
    a->aVariantesRegionales = true;
    // Variants within one region only are offered under the syllable switch, so the bubble sits
    // inside "decoupage_syll". Variants between regions, as on the first form, give the bubble
    // directly.
    b->aVariantesDansRegion = true;
    b->phonetisations.Ajoute(Prononciation(u"fr", u"Saz"));
    g.morphologie.AjouteMorpho(a);
    g.morphologie.AjouteMorpho(b);
    std::string xml = Flexions();
    EXPECT_EQ(Compte(xml, "<transcriptions_prononciation "), 3);
    EXPECT_THAT(xml, testing::HasSubstr("<transcriptions_prononciation region=\"qc\" idx_phon=\"1\">"));
    EXPECT_THAT(xml, testing::HasSubstr("<bulle_var_phon idx_morpho=\"0\"/>"));
    EXPECT_THAT(xml, testing::HasSubstr(
                         "<decoupage_syll avec_decoupage=\"1\"><bulle_var_phon idx_morpho=\"1\"/></decoupage_syll>"));
    EXPECT_EQ(Compte(xml, "frequence=\"-1\""), 2);

    // The augmented locution's column: frequencies, no bubble.
    g.typeColonne = Impl::tcpLocutionAugmentee;
    xml = Flexions();
    EXPECT_THAT(xml, testing::HasSubstr("<valeur frequence=\"42\""));
    EXPECT_EQ(Compte(xml, "bulle_"), 0);
}

TEST_F(FlexionsXML, FirstFormWithoutPronunciationOffersItsBubbleWhenAsked)
{
    g.morphologie.AjouteMorpho(Forme(u"chat", sg));
    g.morphologie.AjouteMorpho(Forme(u"chats", pl));
    EXPECT_EQ(Compte(Flexions(), "bulle_flexion_sans_phonetique"), 0);
    // Neither form has a pronunciation, yet a single bubble is expected: it is offered on the
    // first form and not repeated on the second.
    g.afficheFlexionSansPhonetique = true;
    EXPECT_EQ(Compte(Flexions(), "<bulle_flexion_sans_phonetique/>"), 1);
}

TEST_F(FlexionsXML, DamagedPronunciationsAndHostileTextsStayWellFormed)
{
    auto a = Forme(u"a\"<b>&", sg);
    Impl::PhonetisationFlexion sansSyllabes = Prononciation(u"fr", u"Sa");
    // An entry whose syllabified list is empty is skipped before it gets an index, so the entry
    // after it is numbered 0.
    sansSyllabes.phonetiquesSyllabees = nbk::ListeT<UniChaine>();
    a->phonetisations.Ajoute(sansSyllabes);                            // left out, not thrown
    a->phonetisations.Ajoute(Prononciation(u"f\"r", u"\u2603#", u"x\"y")); // unknown phonemes, a quote
    // The label carries angle brackets as well, so the form, the label, the region and the audio
    // name all hold characters that XML reserves. Flexions() checks the result with ErreurXML each
    // time.
    a->descripteur = Type(1, u"<sg>");
    g.afficheMorphoUnique = true;
    g.morphologie.AjouteMorpho(a);
    std::string const xml = Flexions();
    EXPECT_THAT(xml, testing::HasSubstr("region=\"f&quot;r\""));
    EXPECT_THAT(xml, testing::HasSubstr("idx_phon=\"0\""));
    EXPECT_EQ(Compte(xml, "<transcriptions_prononciation "), 1);

    // Without phonetic services nothing converts: the forms stay.
    g.utilitairePhonetique = nullptr;
    EXPECT_EQ(Compte(Flexions(), "<transcriptions_prononciation "), 0);
}

TEST_F(FlexionsXML, FiveHundredFormsAreBounded)
{
    // The kinds alternate, so no two neighbours can be grouped and each form gets a "morpho"
    // element of its own. All of them sound alike, so only the first shows its pronunciation: each
    // form is compared with the one before it, whatever its kind.
    for (int k = 0; k < 500; ++k) {
        auto m = Forme(u"forme", k % 2 ? pl : sg);
        m->phonetisations.Ajoute(Prononciation(u"fr", u"fòrm"));
        g.morphologie.AjouteMorpho(m);
    }
    std::string const xml = Flexions();
    EXPECT_EQ(Compte(xml, "<valeur "), 500);
    EXPECT_EQ(Compte(xml, "<morpho "), 500);
    EXPECT_EQ(Compte(xml, "afficher_phonetique=\"1\""), 1);
}

} // namespace
