// The intervals a sentence display marks on the staged modules: the checks on
// one interval, its collection for navigation without duplicates, the colour
// it is highlighted in (the prism's, the repetitions' grey, the window's
// markers) and the variants of its engine detection's extracts; the current
// prism's detections in marking order, the steps between intervals and the
// look-up of the interval around a range.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CouleurSurlignage.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_affichages::CorrectionEssai;
using Surlignement = soutien_quorvel::FenCorrecteurEnregistreuse::Surlignement;

// An engine detection with its options word and extracts, as the prisms give them.
class DetectEssai : public DetectPrisme {
public:
    // The filter is kept as a bare pointer and is not owned, so it has to outlive the object. The
    // token range is half-open: a detection over the whole sentence is built as 0 to
    // DonneNbJetons(), one past the last token.
    DetectEssai(Filtre const *f, int premier, int fin, uint32_t o, std::optional<std::vector<ExtraitPhrase>> e)
        : filtre(f), debut(premier), finJeton(fin), options(o), extraits(std::move(e))
    {
    }
    int32_t DonneDebut() const override { return debut; }
    ErrInfo const *DonneErrInfo() const override { return nullptr; }
    int32_t DonneFin() const override { return finJeton; }
    Filtre const *DonneFiltre() const override { return filtre; }
    // A detection built without a filter answers with a default identifier instead of
    // dereferencing null.
    IdPrisme DonneIdPrisme() const override { return filtre != nullptr ? filtre->DonneId() : IdPrisme(); }
    nbk::ChaineN DonneInfoSuppl() const override { return {}; }
    uint32_t DonneNbMots() const override { return 1; }
    std::optional<std::vector<ExtraitPhrase>> ExtraitsPhrase() const override { return extraits; }
    // The options are stored as a raw word and cast only here, which lets a test combine bits
    // freely, such as 0x1 | 0x4.
    eOptionsDetectPrisme Options() const override { return static_cast<eOptionsDetectPrisme>(options); }

private:
    Filtre const *filtre;
    int32_t debut;
    int32_t finJeton;
    uint32_t options;
    std::optional<std::vector<ExtraitPhrase>> extraits;
};

// Both bounds are token indices and the end is exclusive, so one word is written Extrait(mot, mot
// + 1, ...) and Extrait(mot, mot, ...) is empty. This differs from Bornes(), whose last token is
// included.
ExtraitPhrase Extrait(int debut, int fin, uint32_t drapeaux)
{
    return ExtraitPhrase{debut, fin, static_cast<eOptionsDetectPrisme>(drapeaux)};
}

CouleurSurlignage Rvb(CouleurFiltre c) { return CouleurSurlignage::RVB(c.rouge, c.vert, c.bleu); }

// A prism of the common tree with (or without) a highlight colour of its own,
// neither a rephrasing prism nor a grouping.
Filtre const *PrismeColore(bool colore)
{
    // Doubles as the result and as the stop signal of the walk. It stays null when no prism fits,
    // which is why BornesDuBloc asserts the result before using it.
    Filtre const *trouve = nullptr;
    // A std::function is needed because the lambda calls itself. The walk is depth-first and tests
    // a parent before its children, so repeated calls on an unchanged tree give the same prism.
    std::function<void(Filtre const *)> parcours = [&](Filtre const *f) {
        // Once a prism is found, the loops still open in the callers go on over their remaining
        // children, but each of those calls returns here at once.
        if (f == nullptr || trouve != nullptr)
            return;
        // Requiring the displayed filter to be the prism itself means the expected colour can be
        // read straight from it. The repetitions prism is left out because its intervals are
        // painted grey, whatever its own colour.
        if (f->EstColore() == colore && f->DonneFiltreAffiche() == f && !f->EstRegroupement() &&
            !f->DescendantDeOuEgal(Prisme::FiltreReformulation()) && f != Prisme::FiltreStyleResRepetitions())
            trouve = f;
        for (unsigned int i = 0; i < f->NbEnfants(); ++i)
            parcours(f->EnfantALIndex(i));
    };
    parcours(Prisme::DonneRacinePrismes());
    return trouve;
}

// Each test gets a fresh one-sentence correction, already analysed, with the style prism current.
// The display pointer is borrowed from the correction, so it is valid only as long as c is.
class AffichageIntervalles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
        c = std::make_unique<CorrectionEssai>(std::vector<std::u16string>{u"Le chat dort sur le tapis bleu."});
        ASSERT_EQ(c->Nb(), 1);
        c->AfficheEtAnalyse();
        a = c->A(0);
        ASSERT_TRUE(a->EstAnalysee());
        c->ctrl.prismeCourant = Prisme::FiltreStyle();
        // Displaying and analysing come before this, so that the journal a test reads starts with
        // its own calls.
        c->fenetre.ViderJournal();
    }
    void TearDown() override
    {
        // TearDown also runs when a fatal assertion stopped SetUp early, in which case the
        // correction may never have been created.
        if (c != nullptr)
            c->ctrl.prismeCourant = nullptr;
    }

    // The window range of the tokens premier to dernier.
    std::pair<int, int> Bornes(int premier, int dernier) const
    {
        // The last token is included, while the window range returned ends one past its last
        // character. Bornes(0, 0) is therefore the range of the first token and is not empty.
        int debut = 0, fin = 0;
        a->DonneBornesJetons(premier, dernier, debut, fin);
        return {debut, fin};
    }
    // The first token of each word (the sentence's tokens include spaces).
    std::vector<int> Mots() const
    {
        // Holds token indices, so mots[1] is the token of the second word and not token 1. Only
        // empty texts and a single space are skipped; a punctuation token would be kept.
        std::vector<int> mots;
        for (int i = 0; i < a->DonneNbJetons(); ++i)
            if (!a->DonneTexteJetons(i, i).EstVide() && a->DonneTexteJetons(i, i) != UniChaine(u" "))
                mots.push_back(i);
        return mots;
    }
    std::vector<Surlignement> const &Surlignes() const { return c->fenetre.Surlignements(); }

    std::unique_ptr<CorrectionEssai> c;
    Affichage *a = nullptr;
};

// A range is accepted when it is not empty and lies wholly in the sentence's text, that is d <=
// debut < fin <= d + l. The end d + l itself is allowed, as the whole-text case shows; one more is
// refused.
TEST_F(AffichageIntervalles, BornesDuBloc)
{
    int const d = a->DonneDebutDansTexte();
    int const l = a->DonneLongueurTexte();
    // The offsets in the table go up to d + 3, so a longer text ensures that a refused case is
    // refused for the reason it names and not because the sentence is too short.
    ASSERT_GT(l, 5);
    Filtre const *colore = PrismeColore(true);
    ASSERT_NE(colore, nullptr);
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        bool pris;
    } const cas[] = {
        {"inside", d, d + 3, true},
        {"the whole text", d, d + l, true},
        {"empty", d + 2, d + 2, false},
        {"reversed", d + 3, d + 1, false},
        {"before the block", d - 1, d + 2, false},
        {"into the final breaks", d + l - 1, d + l + 1, false},
        {"after the text", d + l, d + l + 2, false},
        {"INT_MAX", d, INT_MAX, false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        // A new list for each case keeps the expected size at 0 or 1 and prevents an earlier
        // case's interval from counting as a duplicate.
        ListeIntervalles liste;
        c->fenetre.MetsTexte(c->fenetre.Texte());
        // The number of highlights is read after the text is set again and compared as a
        // difference, so the check does not depend on what earlier cases left in the window.
        std::size_t const avant = Surlignes().size();
        a->MarqueIntervalle(Affichage::kModeMarque, k.debut, k.fin, false, &liste, colore, nullptr, nullptr, false);
        EXPECT_EQ(liste.size(), k.pris ? 1u : 0u);
        EXPECT_EQ(Surlignes().size(), avant + (k.pris ? 1u : 0u));
    }
}

// With a list given, the list decides what is a duplicate: same range and same filter. The second
// marking then adds no entry and no highlight. Without a list there is nothing to compare with,
// and the same range is painted again.
TEST_F(AffichageIntervalles, UnDoublonNEstNiCollecteNiPeint)
{
    Filtre const *colore = PrismeColore(true);
    auto const [debut, fin] = Bornes(0, 0);
    ListeIntervalles liste;
    for (int i = 0; i < 2; ++i)
        a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, false, &liste, colore, nullptr, nullptr, false);
    // This is fatal because the next lines read element 0.
    ASSERT_EQ(liste.size(), 1u);
    ASSERT_EQ(Surlignes().size(), 1u);
    EXPECT_EQ(Surlignes()[0].couleur, Rvb(colore->DonneCouleurSurlignes()));
    // Another filter over the same range is another interval.
    Filtre const *autre = PrismeColore(false);
    // The list goes from one entry to two although the range is the same, while the number of
    // highlights stays at one because of the collecting mode.
    a->MarqueIntervalle(Affichage::kModeCollecte, debut, fin, false, &liste, autre, nullptr, nullptr, false);
    EXPECT_EQ(liste.size(), 2u);
    EXPECT_EQ(Surlignes().size(), 1u) << "collecting paints nothing";
}

TEST_F(AffichageIntervalles, CouleursDesIntervalles)
{
    auto const [debut, fin] = Bornes(0, 0);
    Filtre const *repetitions = Prisme::FiltreStyleResRepetitions();
    ASSERT_NE(repetitions, nullptr);
    // A filter may be displayed through another one. The expected colour of the selected
    // repetition comes from that displayed filter, or from the repetitions prism itself when there
    // is none.
    Filtre const *afficheRep =
        repetitions->DonneFiltreAffiche() != nullptr ? repetitions->DonneFiltreAffiche() : repetitions;
    CouleurSurlignage const normaleRep = afficheRep->EstColore() ? Rvb(afficheRep->DonneCouleurSurlignes())
                                                                 : CtrlCorrecteur::kSansCouleur;
    CouleurSurlignage const gris = CouleurSurlignage::RVB(230, 230, 230);
    struct Cas {
        char const *nom;
        Filtre const *filtre;
        bool autreCouleur;
        bool selection;
        bool sansReference;
        CouleurSurlignage attendue;
    } const cas[] = {
        {"a coloured prism", PrismeColore(true), false, false, false, Rvb(PrismeColore(true)->DonneCouleurSurlignes())},
        {"an uncoloured prism", PrismeColore(false), false, false, false, CtrlCorrecteur::kSansCouleur},
        {"uncoloured, the other colour", PrismeColore(false), true, false, false, CtrlCorrecteur::kSansCouleurAutre},
        {"no filter", nullptr, false, false, false, CtrlCorrecteur::kSansCouleur},
        {"a repetition", repetitions, false, false, false, gris},
        {"the selected repetition", repetitions, false, true, false, normaleRep},
        {"the selected repetition without reference", repetitions, false, true, true, gris},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        // Passing -1, -1 empties the window's highlights, so the ASSERT_FALSE below proves that
        // this case painted something.
        c->fenetre.SurligneIntervalle(-1, -1, false);
        // A repetition counts as selected when the controller's interval equals the marked range.
        // For the other cases 0, 0 is an empty range, which cannot equal the range of the first
        // token.
        c->ctrl.debutIntervalle = k.selection ? debut : 0;
        c->ctrl.finIntervalle = k.selection ? fin : 0;
        // No list is passed, so marking the same range in case after case is not dropped as a
        // duplicate.
        a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, k.autreCouleur, nullptr, k.filtre, nullptr, nullptr,
                            k.sansReference);
        ASSERT_FALSE(Surlignes().empty());
        EXPECT_EQ(Surlignes().back().couleur, k.attendue);
        EXPECT_EQ(Surlignes().back().debut, debut);
        EXPECT_EQ(Surlignes().back().fin, fin);
    }
    c->ctrl.debutIntervalle = c->ctrl.finIntervalle = 0;
}

// The fourth argument selects the second marker. It clears the window's highlights before adding
// its own, so the order of the two journal entries matters as much as their number: clearing
// afterwards would remove the new highlight.
TEST_F(AffichageIntervalles, LeSecondMarqueurEfface)
{
    auto const [debut, fin] = Bornes(0, 2);
    c->fenetre.ViderJournal();
    a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, true, nullptr, nullptr, nullptr, nullptr, false);
    ASSERT_EQ(c->fenetre.Journal().size(), 2);
    EXPECT_TRUE(c->fenetre.Journal()[0].startsWith(QStringLiteral("SurligneIntervalle %1 %2 0").arg(debut).arg(fin)));
    EXPECT_TRUE(c->fenetre.Journal()[1].startsWith(QStringLiteral("AjouteSurlignement")));
    // In the repetitions prism the second marker becomes the apricot.
    c->ctrl.prismeCourant = Prisme::FiltreStyleResRepetitions();
    // Only the current prism has changed since the first call; the arguments are the same. The
    // apricot thus comes from the controller's state and not from a filter, which is null here.
    a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, true, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(Surlignes().back().couleur, CouleurSurlignage::RVB(253, 221, 167));
    // The plain marker reaches the window unchanged, without clearing.
    c->fenetre.ViderJournal();
    a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, false, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_FALSE(c->fenetre.ARecu(QStringLiteral("SurligneIntervalle")));
    EXPECT_EQ(Surlignes().back().couleur, CtrlCorrecteur::kSansCouleur);
    // Nothing is highlighted in the rephrasing prisms.
    c->ctrl.prismeCourant = Prisme::FiltreReformulation();
    c->fenetre.ViderJournal();
    // A coloured prism is passed on purpose: even an interval that would have a colour elsewhere
    // sends nothing to the window here.
    a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, false, nullptr, PrismeColore(true), nullptr, nullptr, false);
    EXPECT_TRUE(c->fenetre.Journal().isEmpty());
}

TEST_F(AffichageIntervalles, ExtraitsDeLaDetection)
{
    std::vector<int> const mots = Mots();
    ASSERT_GE(mots.size(), 5u);
    Filtre const *colore = PrismeColore(true);
    Filtre const *sansCouleur = PrismeColore(false);
    int const nb = a->DonneNbJetons();
    // Seven extracts, of which four survive: the words 0, 2, 3 and 4. Word 1 lacks the 0x1 bit
    // that asks for highlighting, the sixth extract starts past the last token, and the last one
    // is empty. Among the survivors 0x4 asks for grey, 0x2 for the stronger colour and 0x8 for the
    // pale one.
    std::vector<ExtraitPhrase> const extraits = {
        Extrait(mots[0], mots[0] + 1, 0x1),       Extrait(mots[1], mots[1] + 1, 0x0),
        Extrait(mots[2], mots[2] + 1, 0x1 | 0x4), Extrait(mots[3], mots[3] + 1, 0x1 | 0x2 | 0x4),
        Extrait(mots[4], mots[4] + 1, 0x1 | 0x8), Extrait(nb + 3, nb + 5, 0x1),
        Extrait(mots[4], mots[4], 0x1),
    };
    // The same extent is written in two ways: Bornes takes the last token, nb - 1, while the
    // detection below takes the exclusive end, nb.
    auto const [debut, fin] = Bornes(0, nb - 1);
    auto rangeMot = [this](int mot) { return Bornes(mot, mot); };
    for (bool entiere : {false, true}) {
        for (Filtre const *filtre : {colore, sansCouleur}) {
            SCOPED_TRACE(::testing::Message() << "whole " << entiere << ", coloured " << (filtre == colore));
            c->fenetre.SurligneIntervalle(-1, -1, false);
            // On the detection itself, bit 0x1 means that the whole interval is highlighted along
            // with its extracts; without it only the extracts are.
            DetectEssai detect(filtre, 0, nb, entiere ? 0x1 : 0x0, extraits);
            ListeIntervalles liste;
            a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, false, &liste, filtre, &detect, nullptr, false);
            // The highlights are copied so that the indices below refer to a fixed list.
            std::vector<Surlignement> const s = Surlignes();
            // Index of the first extract's highlight: 0 when only extracts are painted, 1 when the
            // whole interval is painted before them.
            std::size_t i = 0;
            if (entiere) {
                // The whole interval first, collected once; its extracts are
                // painted but not collected.
                ASSERT_EQ(liste.size(), 1u);
                EXPECT_FALSE(liste[0].exclu);
                ASSERT_GE(s.size(), 1u);
                EXPECT_EQ(std::pair(s[0].debut, s[0].fin), std::pair(debut, fin));
                i = 1;
            } else {
                // Only the four highlighted extracts inside the sentence, the
                // grey and pale ones out of navigation.
                ASSERT_EQ(liste.size(), 4u);
                EXPECT_EQ(std::pair(liste[0].debut, liste[0].fin), rangeMot(mots[0]));
                EXPECT_FALSE(liste[0].exclu);
                EXPECT_TRUE(liste[1].exclu);
                EXPECT_TRUE(liste[2].exclu) << "grey among the flags";
                EXPECT_TRUE(liste[3].exclu);
            }
            // Four highlights without the whole interval and five with it. An extra one would mean
            // that a dropped extract had been painted, and the reads up to s[i + 3] rely on this
            // size.
            ASSERT_EQ(s.size(), i + 4);
            // For an uncoloured prism the variants are computed from the yellow of the filter
            // colours, and not from the window's colourless marker as for an interval without
            // extracts.
            CouleurFiltre const base = filtre->EstColore() ? filtre->DonneCouleurSurlignes()
                                                           : DonneCouleurFiltre(kCouleurFiltreJaune);
            CouleurSurlignage const plain = s[i].couleur;
            EXPECT_EQ(plain, Rvb(base)) << "an extract of an uncoloured prism takes the preferences' colour";
            CouleurSurlignage const g = s[i + 1].couleur;
            EXPECT_EQ(g.genre, CouleurSurlignage::kRVB);
            EXPECT_TRUE(g.rouge == g.vert && g.vert == g.bleu);
            // The cast truncates and does not round. For a base of 255, 255, 0 the sum is 76.2195
            // + 149.685 = 225.9045, which gives 225; rounding would give 226 and fail.
            EXPECT_EQ(g.rouge, static_cast<uint8_t>(0.2989 * base.rouge + 0.587 * base.vert + 0.114 * base.bleu));
            CouleurSurlignage const fort = s[i + 2].couleur;
            EXPECT_NE(fort, plain) << "the stronger colour wins over grey";
            EXPECT_FALSE(fort.rouge == fort.vert && fort.vert == fort.bleu);
            // The stronger colour may not be lighter in total than the plain one, and the pale one
            // below may not be darker. Equality is accepted, so only the direction of the change
            // is fixed and not its amount.
            EXPECT_LE(fort.rouge + fort.vert + fort.bleu, plain.rouge + plain.vert + plain.bleu);
            CouleurSurlignage const pale = s[i + 3].couleur;
            EXPECT_GE(pale.rouge + pale.vert + pale.bleu, plain.rouge + plain.vert + plain.bleu);
            // Word 4 also appears in the empty extract, so this confirms that its one highlight
            // comes from the pale extract and spans the full word.
            EXPECT_EQ(std::pair(s[i + 3].debut, s[i + 3].fin), rangeMot(mots[4]));
        }
    }
    // Collecting an engine detection by extracts paints nothing.
    c->fenetre.SurligneIntervalle(-1, -1, false);
    // Without bit 0x1 on the detection, the list receives the four extracts and not the whole
    // interval.
    DetectEssai detect(colore, 0, nb, 0x0, extraits);
    ListeIntervalles liste;
    a->MarqueIntervalle(Affichage::kModeCollecte, debut, fin, false, &liste, colore, &detect, nullptr, false);
    EXPECT_EQ(liste.size(), 4u);
    EXPECT_TRUE(Surlignes().empty());
}

// An item is a single token index, and its interval is the window range of that token.
TEST_F(AffichageIntervalles, ItemEtEtendue)
{
    std::vector<int> const mots = Mots();
    ListeIntervalles liste;
    Filtre const *colore = PrismeColore(true);
    a->MarqueIntervalleItem(Affichage::kModeCollecte, mots[1], &liste, colore, false);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(std::pair(liste[0].debut, liste[0].fin), Bornes(mots[1], mots[1]));
    // The list is the same as above, so any index wrongly accepted would raise its size above 1.
    // The first index past the end, DonneNbJetons(), is refused like the extreme values.
    for (int item : {-1, a->DonneNbJetons(), INT_MAX})
        a->MarqueIntervalleItem(Affichage::kModeCollecte, item, &liste, colore, false);
    EXPECT_EQ(liste.size(), 1u);
}

// The current prism's detections: collected in text order, stepped through
// both ways, and the one around a range found.
TEST_F(AffichageIntervalles, NavigationEntreIntervalles)
{
    Filtre const *style = Prisme::FiltreStyle();
    ASSERT_NE(style, nullptr);
    // The detections are filed under a child of the style prism when it has one, which shows that
    // marking the current prism also takes in the prisms below it.
    Filtre const *sousPrisme = style->NbEnfants() > 0 ? style->EnfantALIndex(0) : style;
    std::vector<int> const mots = Mots();
    // Added out of text order, one twice.
    for (int i : {2, 0, 4, 2})
        a->AjouteDetectionIntervalle(mots[static_cast<std::size_t>(i)], mots[static_cast<std::size_t>(i)], nullptr,
                                     sousPrisme);
    c->ctrl.prismeCourant = style;
    ListeIntervalles liste;
    a->MarqueIntervallesPrisme(Affichage::kModeCollecte, &liste, false);
    // Four detections were added over the words 2, 0, 4 and 2. Exactly three intervals also means
    // that the analysis contributes no style detection of its own for this sentence.
    ASSERT_EQ(liste.size(), 3u) << "two detections over the same interval are collected once";
    // Index i stands for word 2 * i, so the list must read words 0, 2, 4, whatever the order in
    // which they were added.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::pair(liste[i].debut, liste[i].fin), Bornes(mots[2 * i], mots[2 * i]));

    // A range of -1, -1 lies before any text, so the first step lands on the first interval.
    IntervalleCollecte courant{-1, -1, nullptr, nullptr, false};
    std::vector<int> debuts;
    // The step moves the interval in place and returns false at the end, so courant is left on
    // word 4 when the loop stops.
    while (a->DonneIntervalleSuivant(courant))
        debuts.push_back(courant.debut);
    ASSERT_EQ(debuts.size(), 3u);
    EXPECT_EQ(debuts.front(), Bornes(mots[0], mots[0]).first);
    // From the last, no next: the interval stays as it was.
    IntervalleCollecte const dernier = courant;
    EXPECT_FALSE(a->DonneIntervalleSuivant(courant));
    EXPECT_EQ(courant.debut, dernier.debut);
    EXPECT_EQ(courant.fin, dernier.fin);
    // From word 4 the steps back give word 2, then word 0. The third call fails and leaves the
    // interval on word 0, the same rule as at the other end.
    ASSERT_TRUE(a->DonneIntervallePrecedent(courant));
    EXPECT_EQ(courant.debut, Bornes(mots[2], mots[2]).first);
    ASSERT_TRUE(a->DonneIntervallePrecedent(courant));
    EXPECT_FALSE(a->DonneIntervallePrecedent(courant));
    EXPECT_EQ(courant.debut, Bornes(mots[0], mots[0]).first);

    IntervalleCollecte trouve;
    auto const [d4, f4] = Bornes(mots[4], mots[4]);
    // The range looked up only has to lie inside the interval. Word 4 covers 17 to 19 of the
    // sentence, so 18 to 19 finds it, while 17 to 20 overruns its end and finds nothing.
    ASSERT_TRUE(a->TrouveIntervalleMarque(d4 + 1, f4, trouve));
    EXPECT_EQ(std::pair(trouve.debut, trouve.fin), std::pair(d4, f4));
    EXPECT_FALSE(a->TrouveIntervalleMarque(d4, f4 + 1, trouve));

    // Marking highlights each one once; an ignored detection is left out.
    c->fenetre.SurligneIntervalle(-1, -1, false);
    a->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
    EXPECT_EQ(Surlignes().size(), 4u) << "without a list the duplicate detection is painted too";
    // State 2 marks the detection as ignored. The three intervals expected below hold because this
    // detection is one of the two over word 2; ignoring a detection alone on its word would leave
    // two.
    a->DonneDetectionsStyle().front()->MetsEtat(2, false, false);
    // Without clearing, the intervals collected earlier would still be there and the size would
    // prove nothing.
    liste.clear();
    a->MarqueIntervallesPrisme(Affichage::kModeCollecte, &liste, false);
    EXPECT_EQ(liste.size(), 3u) << "its twin still covers the interval";
    // Another prism collects none of them; a display not analysed collects nothing.
    c->ctrl.prismeCourant = Prisme::FiltreVigimel();
    // The list must be empty before the call, since collecting adds to what it already holds.
    liste.clear();
    a->MarqueIntervalles(Affichage::kModeCollecte, &liste, false);
    EXPECT_TRUE(liste.empty());
}

} // namespace

namespace {

// The groupings on a French text with language errors: each error entry is
// counted under a grouping filter below the groupings root (or none), every
// filter on its way up once, nothing corrected or ignored yet; the menu of a
// detection gives no entry or the class and subclass pair, labelled in the
// locale; collecting and marking in a prism that is not a grouping do nothing.
TEST(AffichageRegroupements, ComptesEtMenus)
{
    // This is a plain TEST without the fixture, so it checks the engine's context itself.
    ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
    CorrectionEssai c({u"Les enfant jouent dans le jardins. Il mangent des pomme. Le chein dort."});
    c.AfficheEtAnalyse();
    Filtre const *racine = Prisme::FiltreRegroupements();
    ASSERT_NE(racine, nullptr);
    int entreesMenu = 0;
    for (int i = 0; i < c.Nb(); ++i) {
        Affichage *a = c.A(i);
        SCOPED_TRACE(i);
        sStats comptes;
        // Counting mode needs no list; it only fills the statistics record.
        a->MarqueIntervallesRegroupement(Affichage::kModeCompte, nullptr, &comptes);
        sStats generales;
        a->IncrementeStatsGenerales(generales);
        for (auto const &[filtre, n] : comptes.compteursParFiltre) {
            // The comparison goes one way: each filter counted here must appear in the general
            // counts with equal counters, while the general counts may hold further filters.
            CompteursFiltre const *g = generales.compteursParFiltre.DonneValeur(filtre);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(*g, n) << "the general counts are the counting mode's";
            if (filtre->EstRegroupement()) {
                EXPECT_NE(filtre, racine) << "the root itself is never counted";
                EXPECT_EQ(n.total, n.aTraiter);
                EXPECT_EQ(n.corrigees, 0);
                EXPECT_EQ(n.ignorees, 0);
            }
        }
        for (auto const &record : a->DonneJetons())
            for (Detection *d : record->DonneDetections()) {
                std::vector<ErrInfo *> entrees;
                record->DonneErreursPour(entrees, d, nullptr, -1);
                for (ErrInfo const *e : entrees) {
                    // Null is a valid answer for an entry that belongs to no grouping, so the
                    // checks apply only to the filters found.
                    Filtre const *g = a->DonneFiltreRegroupement(AffichageJeton::kModeLangue, *record, e, d);
                    if (g != nullptr) {
                        EXPECT_TRUE(g->EstRegroupement());
                        // Whether an alert or an error grouping is expected depends on the
                        // detection's filter and not on the entry.
                        EXPECT_TRUE(d->EstFiltreAlertes() ? g->EstRegroupementAlertes() : g->EstRegroupementErreurs());
                    }
                }
                // Without an entry there is nothing to classify, even when the detection is known.
                EXPECT_EQ(a->DonneFiltreRegroupement(AffichageJeton::kModeLangue, *record, nullptr, d), nullptr);
                std::vector<EntreeMenuDetections> menu;
                a->DonneEntreesMenuDetections(d, menu);
                // This is fatal because menu[0] and menu[1] are read next. The pair is ordered,
                // the class first and then its subclass.
                ASSERT_TRUE(menu.empty() || menu.size() == 2u);
                if (!menu.empty()) {
                    ++entreesMenu;
                    EXPECT_TRUE(QString(menu[0].libelle).contains(QStringLiteral("classe")) ||
                                QString(menu[0].libelle).contains(QStringLiteral("class")));
                    EXPECT_EQ(menu[1].filtre->DonneParent(), menu[0].filtre) << "the subclass of that class";
                }
            }
        // Outside a grouping prism nothing is collected from the groupings.
        c.ctrl.prismeCourant = Prisme::FiltreCorrLing();
        ListeIntervalles liste;
        a->MarqueIntervallesRegroupement(Affichage::kModeCollecte, &liste, nullptr);
        EXPECT_TRUE(liste.empty());
    }
    std::vector<EntreeMenuDetections> menu;
    // A null detection is accepted and leaves the menu empty.
    c.A(0)->DonneEntreesMenuDetections(nullptr, menu);
    EXPECT_TRUE(menu.empty());
    // The number of menus met is written to the test report and is not asserted, because an empty
    // menu is a valid answer for any detection.
    RecordProperty("entrees_menu", entreesMenu);
    c.ctrl.prismeCourant = nullptr;
}

} // namespace
