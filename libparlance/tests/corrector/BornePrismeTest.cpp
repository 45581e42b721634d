/*
 * Checks the bounds that mark a detected prism over a span of a sentence, and the error records
 * some of them carry. The fixture registers a small French filter table, then gives each test an
 * arena and a list: the adding functions create a bound in the arena and append it to the list if
 * the filter's rules admit it. The tests follow a bound from admission, through the collection of
 * its extracts, to Clone, which copies it into another arena. They repeatedly compare the arena's
 * free space before and after, because MemRequise must announce exactly what Clone takes.
 */
#include "libparlance/results/BornePrisme.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/tests/fixture/ErrInfoNeutre.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

// A French module's prism table, registered for the tests of this file:
//   0 plain
//   1 shown without overlap
//   2 invisible, shown as 1
//   3 linked to 4 (its bounds go to 4 too)
//   4 shown without overlap
enum : uint16_t { kSimple = 0, kSansChevauchement = 1, kInvisibleSous1 = 2, kAvecExtra = 3, kExtra = 4, kNbFiltres = 5 };

IdPrisme Fr(uint16_t n)
{
    return IdPrisme(static_cast<ePrismeFR>(n));
}

// Builds the filter records in place and keeps the module that serves them registered for as long
// as the object lives.
class TableFiltresFr {
public:
    TableFiltresFr()
    {
        auto *const table = reinterpret_cast<Filtre *>(memoire);
        // Each record receives the table's own address, so the records are constructed directly in
        // their final storage instead of being built elsewhere and moved.
        auto const cree = [&](uint16_t n, uint64_t options, IdPrisme parent, IdPrisme lie) {
            new (&table[n]) Filtre(Fr(n), ChaineLocalisable(), ChaineLocalisable(), parent, IdArticle(),
                                   kExplicationAucune, kPrefsLingAucun, kCouleurFiltreAucune, options, lie, table);
        };
        IdPrisme const racine(ePrismeRacine);
        cree(kSimple, 0, racine, IdPrisme());
        cree(kSansChevauchement, Filtre::kSansChevauchement, racine, IdPrisme());
        // The parent is what makes this invisible filter show as filter 1, and so compete with its
        // bounds for space.
        cree(kInvisibleSous1, Filtre::kInvisible, Fr(kSansChevauchement), IdPrisme());
        cree(kAvecExtra, 0, racine, Fr(kExtra));
        cree(kExtra, Filtre::kSansChevauchement, racine, IdPrisme());
        // Registered last, once every record the module can return has been built.
        libparlance::EnregistreModuleEnProcessus(&module);
    }
    ~TableFiltresFr() { libparlance::RetireModuleEnProcessus(&module); }
    // A copy would hold records and a module that still point into the first object's storage.
    TableFiltresFr(TableFiltresFr const &) = delete;
    TableFiltresFr &operator=(TableFiltresFr const &) = delete;

private:
    // The French module that gives the table's records.
    class ModuleFr : public ::testing::NiceMock<fixture::ModuleFake> {
    public:
        explicit ModuleFr(Filtre const *table) : table(table)
        {
            ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(eLangue::Francais));
        }
        Filtre const *FiltrePourIdPrisme(IdPrisme id) override
        {
            // A prism of another table, or a number from kNbFiltres up, gives null instead of an
            // address past the table. The admission test uses number 40 for this.
            return id.DonneTable() == IdPrisme::kIdPrismeFR && id.DonneNumero() < kNbFiltres ? &table[id.DonneNumero()]
                                                                                            : nullptr;
        }

    private:
        Filtre const *table;
    };

    // Raw storage with the alignment of Filtre, filled by the constructor above.
    alignas(Filtre) unsigned char memoire[kNbFiltres * sizeof(Filtre)];
    // Takes the address before any record exists, which is enough because the module only stores
    // it until a filter is requested.
    ModuleFr module{reinterpret_cast<Filtre const *>(memoire)};
};

// A bound reduced to plain values, so whole lists can be compared with == and printed when they
// differ.
struct Borne {
    int32_t debut, fin;
    uint16_t prisme;
    uint32_t nbMots;
    bool operator==(Borne const &) const = default;
};

std::ostream &operator<<(std::ostream &o, Borne const &b)
{
    return o << "[" << b.debut << ", " << b.fin << ") prism " << b.prisme << " words " << b.nbMots;
}

std::vector<Borne> Bornes(Liste &liste)
{
    std::vector<Borne> v;
    IterListe it(liste);
    for (void *p = nullptr; it.Suivant(&p);) {
        // The list gives back untyped pointers. They were stored as DetectPrisme, so they must be
        // cast to that type first, and to a more derived one only afterwards.
        auto const *d = static_cast<DetectPrisme const *>(p);
        v.push_back({d->DonneDebut(), d->DonneFin(), d->DonneIdPrisme().DonneNumero(), d->DonneNbMots()});
    }
    return v;
}

// The member order matters: the list is built on the arena, so the arena is declared first and
// destroyed after it.
struct BornePrismeTest : ::testing::Test {
    TableFiltresFr table;
    Tas tas{4096, 4096};
    Liste liste{&tas};
};

} // namespace

// ---- Admission ----

TEST_F(BornePrismeTest, AdmissionRule)
{
    // Spans are half-open. [3,6) and [5,9) share position 5 and collide when overlap is forbidden,
    // while [3,6) and [6,9) only touch. The collision is judged on the filter shown: a bound of
    // the invisible child blocks filter 1, but one of kExtra does not.
    struct Cas {
        char const *nom;
        std::vector<Borne> deja; // bounds already in the list
        Borne nouvelle;
        bool admise;
    } const cas[] = {
        {"plain prism", {}, {3, 6, kSimple, 1}, true},
        {"empty span", {}, {3, 3, kSimple, 1}, false},
        {"reversed span", {}, {6, 3, kSimple, 1}, false},
        {"overlap allowed for a plain prism", {{5, 9, kSimple, 1}}, {3, 6, kSimple, 1}, true},
        {"no overlap: overlapping refused", {{5, 9, kSansChevauchement, 1}}, {3, 6, kSansChevauchement, 1}, false},
        {"no overlap: touching accepted", {{6, 9, kSansChevauchement, 1}}, {3, 6, kSansChevauchement, 1}, true},
        {"no overlap: same display filter through an invisible child",
         {{5, 9, kInvisibleSous1, 1}},
         {3, 6, kSansChevauchement, 1},
         false},
        {"no overlap: another display filter", {{5, 9, kExtra, 1}}, {3, 6, kSansChevauchement, 1}, true},
        {"unknown module prism", {}, {3, 6, 40, 1}, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new list for each case, so only the bounds in deja can stand in the way. The arena is
        // shared by all cases.
        Liste l(&tas);
        for (Borne const &b : c.deja)
            l.Ajoute(static_cast<DetectPrisme *>(new (&tas) BornePrisme(b.debut, b.fin, Fr(b.prisme), b.nbMots)));
        // The question is put before the addition and has to agree with it: the same expected
        // value is then checked against the pointer, the free space and the length of the list.
        EXPECT_EQ(PeutAjouterBornePrisme(&l, c.nouvelle.debut, c.nouvelle.fin, Fr(c.nouvelle.prisme)), c.admise);
        std::size_t const avant = tas.DonneEspaceLibre();
        BornePrismeMsg *const b = AjouteBornePrismeMsg(&tas, &l, c.nouvelle.debut, c.nouvelle.fin,
                                                      Fr(c.nouvelle.prisme), nullptr, eOptionsDetectPrismeAucune);
        EXPECT_EQ(b != nullptr, c.admise);
        if (!c.admise) {
            EXPECT_EQ(tas.DonneEspaceLibre(), avant) << "a refused bound is not created";
        }
        EXPECT_EQ(l.DonneNbreDElements(), static_cast<int>(c.deja.size()) + (c.admise ? 1 : 0));
    }
    EXPECT_FALSE(PeutAjouterBornePrisme(&liste, 1, 2, IdPrisme())) << "the empty prism";
    EXPECT_FALSE(PeutAjouterBornePrisme(&liste, 1, 2, IdPrisme::DepuisMot(0xFFFC))) << "beyond the common table";
}

TEST_F(BornePrismeTest, APrismWithALinkedFilterGetsASecondBound)
{
    // The first bound is refused for its empty span, and the linked filter's bound is not added in
    // its place.
    AjouteBornePrisme(&tas, &liste, 3, 3, Fr(kAvecExtra), 2);
    EXPECT_TRUE(Bornes(liste).empty());

    // A bound of the extra filter overlaps the one to come: the second bound is
    // not submitted to admission.
    AjouteBornePrisme(&tas, &liste, 4, 8, Fr(kExtra), 1);
    AjouteBornePrisme(&tas, &liste, 3, 6, Fr(kAvecExtra), 2);
    // kExtra forbids overlap, and [3,6) meets [4,8) at positions 4 and 5, yet the second bound is
    // there. It has the span of the first, but a word count of 0 instead of 2.
    EXPECT_EQ(Bornes(liste), (std::vector<Borne>{{4, 8, kExtra, 1}, {3, 6, kAvecExtra, 2}, {3, 6, kExtra, 0}}));

    AjouteBornePrisme(&tas, &liste, 1, 2, Fr(kSimple), 5);
    EXPECT_EQ(Bornes(liste).size(), 4u) << "no second bound without a linked filter";
}

// ---- Extracts ----

TEST_F(BornePrismeTest, ExtractsInsideTheBoundOnly)
{
    BornePrismeExtraitsPhrase *const b =
        AjouteBornePrismeExtraitsPhrase(&tas, &liste, 2, 8, Fr(kSimple), eOptionsDetectPrismeSeparateurAGauche);
    ASSERT_NE(b, nullptr);
    struct Cas {
        char const *nom;
        ExtraitPhrase extrait;
        bool garde;
    } const cas[] = {
        {"inside", {3, 5}, true},
        {"the whole bound", {2, 8}, true},
        {"empty", {2, 2}, false},
        {"reversed", {5, 3}, false},
        {"before the bound", {1, 3}, false},
        {"past its end", {7, 9}, false},
    };
    // The bound is the same for all cases, so the count accumulates: it reaches 2 with the second
    // case and must stay there while the other four are ignored.
    uint64_t attendus = 0;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        b->AjouteExtrait(c.extrait);
        attendus += c.garde ? 1 : 0;
        EXPECT_EQ(b->DonneExtraitsVivants()->NbExtraits(), attendus);
    }
    EXPECT_EQ(b->Options(), eOptionsDetectPrismeSeparateurAGauche);
    // This kind is created without a word count and reports 0.
    EXPECT_EQ(b->DonneNbMots(), 0u);
}

TEST_F(BornePrismeTest, ALiveBoundShowsNoExtractsItsCloneShowsThemAll)
{
    BornePrismeExtraitsPhrase *const b =
        AjouteBornePrismeExtraitsPhrase(&tas, &liste, 0, 10, Fr(kSimple), eOptionsDetectPrismeAucune);
    ASSERT_NE(b, nullptr);
    std::vector<ExtraitPhrase> const extraits = {{1, 2}, {3, 4, eOptionsDetectPrismeSeparateurAGauche}, {5, 9}};
    for (ExtraitPhrase const &x : extraits)
        b->AjouteExtrait(x);
    // 3 times 12 makes 36 bytes, taken up to 40, the next multiple of 8.
    EXPECT_EQ(b->MemExtraits(), 40u) << "3 extracts of 12 bytes, rounded up";
    // The optional holds an empty list: this kind of bound can have extracts but does not show
    // them while live. A plain bound returns no list at all.
    ASSERT_TRUE(b->ExtraitsPhrase().has_value());
    EXPECT_TRUE(b->ExtraitsPhrase()->empty());

    Tas final(4096, 4096);
    std::size_t const libre = final.DonneEspaceLibre();
    BornePrisme *const clone = b->Clone(&final);
    EXPECT_EQ(libre - final.DonneEspaceLibre(), b->MemRequise()) << "MemRequise is what Clone takes";
    EXPECT_EQ(clone->ExtraitsPhrase(), extraits);
    EXPECT_EQ(clone->DonneDebut(), 0);
    EXPECT_EQ(clone->DonneFin(), 10);

    // A clone of the clone keeps them too, and says what it takes.
    std::size_t const libre2 = final.DonneEspaceLibre();
    // Here the source is itself a clone, with its extracts already frozen, so both the size and
    // the copy must work from that form too.
    BornePrisme *const encore = clone->Clone(&final);
    EXPECT_EQ(libre2 - final.DonneEspaceLibre(), clone->MemRequise());
    EXPECT_EQ(encore->ExtraitsPhrase(), extraits);
}

TEST_F(BornePrismeTest, TheListGrowsByDoubling)
{
    ListeExtraitsPhrase l(&tas);
    std::vector<uint64_t> capacites;
    for (int i = 0; i < 9; ++i) {
        l.AjouteExtrait({i, i + 1});
        capacites.push_back(l.Capacite());
    }
    // Room for 4 is taken at the first extract, then doubled when the fifth and the ninth no
    // longer fit.
    EXPECT_EQ(capacites, (std::vector<uint64_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    l.AjouteExtrait({3, 3});
    EXPECT_EQ(l.NbExtraits(), 9u) << "an empty extract is ignored";
    // The copy takes over the capacity of 16 as well as the 9 extracts, but in storage of its own,
    // as the different begin() shows.
    ListeExtraitsPhrase const copie(&tas, &l);
    EXPECT_EQ(copie.NbExtraits(), 9u);
    EXPECT_EQ(copie.Capacite(), 16u);
    EXPECT_EQ(copie[8].debut, 8);
    EXPECT_NE(copie.begin(), l.begin());
}

TEST_F(BornePrismeTest, PrendsExtraitsTakesAWholeValidListOnly)
{
    BornePrismeExtraitsPhrase *const b =
        AjouteBornePrismeExtraitsPhrase(&tas, &liste, 2, 6, Fr(kSimple), eOptionsDetectPrismeAucune);
    // The list object itself is placed in the arena, since the bound will keep this very object
    // instead of copying it.
    auto *const bonne = new (tas.Donne(sizeof(ListeExtraitsPhrase))) ListeExtraitsPhrase(&tas);
    bonne->AjouteExtrait({2, 3});
    bonne->AjouteExtrait({4, 6});
    auto *const mauvaise = new (tas.Donne(sizeof(ListeExtraitsPhrase))) ListeExtraitsPhrase(&tas);
    mauvaise->AjouteExtrait({2, 3});
    // Ends at 7, past the bound's end at 6. The extract before it is valid, which makes the list
    // only partly wrong.
    mauvaise->AjouteExtrait({5, 7});
    b->PrendsExtraits(mauvaise);
    // AjouteExtrait drops a bad extract and keeps the others; here nothing is taken, and the bound
    // still has its own empty list.
    EXPECT_EQ(b->DonneExtraitsVivants()->NbExtraits(), 0u) << "one bad extract refuses the whole list";
    b->PrendsExtraits(bonne);
    // Compared by address: the bound now uses the list that was handed to it.
    EXPECT_EQ(b->DonneExtraitsVivants(), bonne);
    EXPECT_EQ(b->Clone(&tas)->ExtraitsPhrase()->size(), 2u);
}

TEST_F(BornePrismeTest, MoreThan65535ExtractsSurviveTheFreeze)
{
    // The frozen count used to be kept in 16 bits: extracts past 65,535 were lost.
    Tas grand(1 << 20, 1 << 20);
    Liste l(&grand);
    // The last count 16 bits can hold, the first they cannot, and one well beyond. Cut to 16 bits,
    // 65,536 would read as 0 and 70,001 as 4,465.
    for (uint32_t n : {65535u, 65536u, 70001u}) {
        SCOPED_TRACE(n);
        BornePrismeExtraitsPhrase *const b =
            AjouteBornePrismeExtraitsPhrase(&grand, &l, 0, 2, Fr(kSimple), eOptionsDetectPrismeAucune);
        // The ends alternate between 1 and 2, so every extract fits in [0,2) and the last one can
        // be predicted from n.
        for (uint32_t i = 0; i < n; ++i)
            b->AjouteExtrait({0, 1 + static_cast<int32_t>(i % 2)});
        // The arena gets exactly the announced size. Too small an announcement would show as a
        // larger total, too large a one as space left over.
        Tas final(static_cast<std::size_t>(b->MemRequise()), 4096);
        auto const *const clone = static_cast<BornePrismeExtraitsPhrase const *>(b->Clone(&final));
        EXPECT_EQ(final.DonneEspaceLibre(), 0u) << "a final arena sized by MemRequise is exactly filled";
        EXPECT_EQ(final.DonneTailleTotale(), static_cast<std::size_t>(b->MemRequise()));
        EXPECT_EQ(clone->DonneNbExtraitsFiges(), n);
        auto const extraits = clone->ExtraitsPhrase();
        ASSERT_EQ(extraits->size(), n);
        // The last index is n - 1: for 65,536 it is odd and the end is 2, for the two other counts
        // it is even and the end is 1. A list cut short or shifted by one would be caught here.
        EXPECT_EQ(extraits->back().fin, 1 + static_cast<int32_t>((n - 1) % 2));
        // The next count starts from a reset arena and an emptied list, so no bound of this round
        // is carried over.
        grand.Raz();
        l.Vide();
    }
}

// ---- The four kinds ----

TEST_F(BornePrismeTest, TheFourKindsAnswerAsTheirTable)
{
    fixture::ErrInfoNeutre erreur(1, kCertitudeErreur, "", IdArticle(), IdReglage());

    AjouteBornePrisme(&tas, &liste, 1, 4, Fr(kSimple), 3);
    // Must be read before the next addition, while the plain bound is still the last element. The
    // cast goes through DetectPrisme, the type under which the list stores it.
    auto *const simple = static_cast<BornePrisme *>(static_cast<DetectPrisme *>(liste.DonneDernier()));
    BornePrismeExtraitsPhrase *const extraits =
        AjouteBornePrismeExtraitsPhrase(&tas, &liste, 1, 4, Fr(kSimple), eOptionsDetectPrismeSeparateurAGauche);
    BornePrismeMsg *const msg = AjouteBornePrismeMsg(&tas, &liste, 1, 4, Fr(kSimple), &erreur, eOptionsDetectPrismeAucune);
    BornePrismeInfoSuppl *const info =
        AjouteBornePrismeInfoSuppl(&tas, &liste, 1, 4, Fr(kSimple), &erreur, nbk::ChaineN(u"déjà vu"),
                                   eOptionsDetectPrismeAucune);
    BornePrismeInfoSuppl *const infoVide = AjouteBornePrismeInfoSuppl(&tas, &liste, 1, 4, Fr(kSimple), nullptr,
                                                                      nbk::ChaineN(), eOptionsDetectPrismeAucune);
    ASSERT_TRUE(extraits && msg && info && infoVide);

    EXPECT_EQ(simple->Options(), 17);
    // No list at all, which differs from the present but empty list of a live bound with extracts.
    EXPECT_EQ(simple->ExtraitsPhrase(), std::nullopt);
    EXPECT_EQ(simple->DonneInfoSuppl(), nbk::ChaineN());
    EXPECT_EQ(simple->DonneErrInfo(), nullptr);
    EXPECT_EQ(simple->DonneNbMots(), 3u);
    EXPECT_EQ(simple->DonneFiltre(), FiltrePourId(Fr(kSimple)));
    // PrendsMsg can be called on any of these bounds, but the plain kind and the one with extracts
    // ignore the error without failing.
    simple->PrendsMsg(&erreur);
    EXPECT_EQ(simple->DonneMsg(), nullptr) << "a plain bound takes no error";
    extraits->PrendsMsg(&erreur);
    EXPECT_EQ(extraits->DonneErrInfo(), nullptr);

    EXPECT_EQ(msg->DonneErrInfo(), &erreur);
    EXPECT_EQ(info->DonneMsg(), &erreur);
    EXPECT_EQ(info->DonneInfoSuppl(), nbk::ChaineN(u"déjà vu"));
    // An empty text and a null error are accepted at creation and read back as such.
    EXPECT_EQ(infoVide->DonneInfoSuppl(), nbk::ChaineN());
    EXPECT_EQ(infoVide->DonneMsg(), nullptr);

    // Moved before the cloning below, so the clone has to carry the new position and not the one
    // given at creation.
    simple->PrendsPos(2, 5);
    EXPECT_EQ(simple->DonneDebut(), 2);
    EXPECT_EQ(simple->DonneFin(), 5);

    // Each clone takes what MemRequise says and keeps the fields; the error is
    // shared, the extra text copied.
    Tas final(4096, 4096);
    // The casts give the braced list a single element type, without which it could not be deduced
    // from pointers to different classes.
    for (BornePrisme const *b : {static_cast<BornePrisme const *>(simple), static_cast<BornePrisme const *>(extraits),
                                 static_cast<BornePrisme const *>(msg), static_cast<BornePrisme const *>(info),
                                 static_cast<BornePrisme const *>(infoVide)}) {
        std::size_t const libre = final.DonneEspaceLibre();
        BornePrisme const *const clone = b->Clone(&final);
        EXPECT_EQ(libre - final.DonneEspaceLibre(), b->MemRequise());
        EXPECT_EQ(clone->DonneDebut(), b->DonneDebut());
        EXPECT_EQ(clone->DonneIdPrisme(), b->DonneIdPrisme());
        EXPECT_EQ(clone->Options(), b->Options());
        // Compares addresses: original and clone refer to the same error record.
        EXPECT_EQ(clone->DonneMsg(), b->DonneMsg());
        EXPECT_EQ(clone->DonneInfoSuppl(), b->DonneInfoSuppl());
    }
}

// ---- Error records ----

TEST(ErrInfoImplDrapeaux, FlagsAndTheirOperations)
{
    fixture::ErrInfoNeutre e(1, kCertitudeErreur, nullptr, IdArticle(), IdReglage());
    struct Cas {
        char const *nom;
        std::function<void(ErrInfoImpl &)> mets;
        std::function<bool(ErrInfoImpl const &)> lis;
        // The bit this setter must add to the flags, beside those set by the earlier cases.
        uint16_t bit;
    } const cas[] = {
        {"silenced", [](ErrInfoImpl &x) { x.MetsEstTue(true); }, [](ErrInfoImpl const &x) { return x.EstTue(); }, 0x0004},
        {"first unknown proper noun", [](ErrInfoImpl &x) { x.MetsEstPremiereOccNPInconnu(); },
         [](ErrInfoImpl const &x) { return x.EstPremiereOccNPInconnu(); }, 0x0008},
        {"later unknown proper noun", [](ErrInfoImpl &x) { x.MetsNEstPasPremiereOccNPInconnu(); },
         [](ErrInfoImpl const &x) { return x.NEstPasPremiereOccNPInconnu(); }, 0x0010},
        {"question mark", [](ErrInfoImpl &x) { x.MetsAffichePointDInterrogation(true); },
         [](ErrInfoImpl const &x) { return x.AffichePointDInterrogation(); }, 0x0020},
        {"detection type", [](ErrInfoImpl &x) { x.MetsIDTypeDeDetection(12); },
         [](ErrInfoImpl const &x) { return x.DonneIDTypeDeDetection() == 12; }, 0x0080},
    };
    // The record is the same throughout, so the expected value grows: 0x0004, 0x000C, 0x001C,
    // 0x003C, then 0x00BC. A setter that disturbed another flag would break the comparison.
    uint16_t attendu = 0;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(c.lis(e));
        c.mets(e);
        EXPECT_TRUE(c.lis(e));
        attendu |= c.bit;
        EXPECT_EQ(e.DonneDrapeaux().DonneValeur(), attendu);
    }
    // This flag can be taken back, even with the others set.
    e.MetsEstTue(false);
    EXPECT_FALSE(e.EstTue());

    // No setter is called on this record, so the question mark can only come from its certainty.
    fixture::ErrInfoNeutre incertaine(1, kCertitudeIncertaine, nullptr, IdArticle(), IdReglage());
    EXPECT_TRUE(incertaine.AffichePointDInterrogation()) << "certainty 0 shows a question mark without the flag";
}

TEST(ErrInfoImplSuggestion, TheSuggestionType)
{
    struct Cas {
        char const *nom;
        TypeSuggestion suggestion;
        bool a, nonVide, suppression;
        // A deletion is a suggestion whose text is empty, and no suggestion is an absent text. The
        // optional keeps the two apart, which an empty string alone could not.
        std::optional<nbk::ChaineN> stockee;
    } const cas[] = {
        {"none", TypeSuggestion(), false, false, false, std::nullopt},
        {"deletion", TypeSuggestion(true), true, false, true, nbk::ChaineN()},
        {"a text", TypeSuggestion(nbk::ChaineN(u"chevaux")), true, true, false, nbk::ChaineN(u"chevaux")},
    };
    Tas tas(1024, 1024);
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.suggestion.ASuggestion(), c.a);
        EXPECT_EQ(c.suggestion.ASuggestionNonVide(), c.nonVide);
        EXPECT_EQ(c.suggestion.EstSuppression(), c.suppression);
        // The same questions are put to the suggestion and then to a record built from it, to show
        // that storing it in the arena loses none of the three states.
        fixture::ErrInfoNeutre const e(&tas, 1, kCertitudeErreur, nbk::ChaineN(u"x"), IdArticle(), 0, IdReglage(),
                                       c.suggestion);
        EXPECT_EQ(e.ASuggestion(), c.a);
        EXPECT_EQ(e.ASuggestionNonVide(), c.nonVide);
        EXPECT_EQ(e.EstSuppression(), c.suppression);
        EXPECT_EQ(e.DonneSuggestion(), c.stockee);
    }
}

TEST(ErrInfoImplCopie, MemRequiseIsWhatCloneTakes)
{
    // The original has an arena of its own, so the space measured in the other one is taken by the
    // clone alone.
    Tas tas(1024, 1024);
    fixture::ErrInfoNeutre const e(&tas, 1, kCertitudeErreur, nbk::ChaineN(u"Un accord « manque »."), IdArticle(), 2,
                                   IdReglage(), TypeSuggestion(nbk::ChaineN(u"portes")));
    Tas final(1024, 1024);
    std::size_t const libre = final.DonneEspaceLibre();
    ErrInfoImpl const *const copie = e.Clone(&final);
    EXPECT_EQ(libre - final.DonneEspaceLibre(), e.MemRequise());
    // Compares the contents, as the copy is a distinct record. The rank given at construction, 2,
    // is then read back from the copy.
    EXPECT_TRUE(*copie == e);
    EXPECT_EQ(copie->RangCorrectionMultiple(), 2);
}
