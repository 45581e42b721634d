// Detection keys: ordering, stored records (hand-made bytes, round trips, damaged
// records), filling from errors and providers, and validity.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/tests/fixture/ErreurCleDM.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/models/MotPourPrismeMots.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/types/CleDM.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using nbk::exceptions::ErreurDeserialisation;
using ::testing::Return;
using Octets = std::vector<uint8_t>;

// A word of the words prism: a number, a text and a category.
class MotCle : public MotPourPrismeMots {
public:
    // The text defaults to the "ident" that InfoMotCle gives, so words made with different numbers
    // differ by number alone.
    MotCle(int32_t no, char16_t const *texte = u"ident") : id(nbk::ChaineN(texte), no) {}
    // Comparison goes through the identifier rather than the concrete class, so a word rebuilt
    // from a stored record can equal the original although it is another object.
    bool operator==(MotPourPrismeMots const &autre) const override { return id == autre.DonneIdMot(); }
    bool operator<(MotPourPrismeMots const &autre) const override { return id < autre.DonneIdMot(); }
    eCategGrossiere CategGrossiere() const override { return kCategGrossiereNomCommun; }
    MotPourPrismeMots *Clone() const override { return new MotCle(*this); }
    IdMot DonneIdMot() const override { return id; }
    bool EstMotDuMerlace() const override { return true; }
    uint64_t hash() const override { return uint64_t(id.no); }

    IdMot id;
};

// An analysed word that makes a MotCle, or none.
class InfoMotCle : public InfoMot {
public:
    // Number 0 means no word: EstMotPourPrismeMots then answers false and CreeMotPourPrismeMots
    // returns null. The exclusion flag is independent of this, so an excluded word with a nonzero
    // number can still be created if asked for.
    InfoMotCle(int32_t no, bool exclu = false) : no(no), exclu(exclu) {}
    eLangue DonneLangue() const override { return eLangue::Francais; }
    void DonneIdentDicoEtNoMot(IdMot &id, bool) const override { id = IdMot(nbk::ChaineN(u"ident"), no); }
    bool EstMotPourPrismeMots(bool) const override { return no != 0; }
    int DonneTypeLexical() const override { return 1; }
    void DonneEtymologies(std::vector<Etymologie> &, bool) const override {}
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override { return no != 0 ? new MotCle(no) : nullptr; }
    bool EstExcluDuPrismeMots() const override { return exclu; }

    int32_t no;
    bool exclu;
};

// A provider with plain public fields: a test copies or builds one, changes the field under study
// and leaves the rest at the defaults.
class Fournisseur : public CleDM::FournisseurDInfoDetection {
public:
    eLangue DonneLangue() const override { return langue; }
    InfoMot const *DonneInfoMot() const override { return info; }
    UniChaine DonneGraphieOrig() const override { return orig; }
    UniChaine DonneGraphieCorr() const override { return corr; }
    UniChaine DonneTitre() const override { return titre; }

    eLangue langue = eLangue::Francais;
    // Borrowed, and copied as a pointer with the provider: the InfoMot must outlive each call that
    // fills a key from it. Null means that the provider has no word.
    InfoMot const *info = nullptr;
    // The three texts begin with a capital so that the lowercasing asked for by type bit 0x80
    // shows, and the two spellings differ so that swapping them would be noticed.
    UniChaine orig = UniChaine(u"Chevaux");
    UniChaine corr = UniChaine(u"Chevals");
    UniChaine titre = UniChaine(u"Titre");
};

using ErreurCle = fixture::ErreurCleDM;

// A lexical interface whose preferences say which languages are active.
class RovavoPrefs : public fixture::InterfaceRovavoNeutre {
public:
    // French active and English inactive: this is what makes a stored English record come back
    // without a language while a French one is kept.
    RovavoPrefs()
    {
        ON_CALL(perso.prefs, LangueEstActive(eLangue::Francais)).WillByDefault(Return(true));
        ON_CALL(perso.prefs, LangueEstActive(eLangue::Anglais)).WillByDefault(Return(false));
    }
    PrefsLingPub const &DonnePrefs() const override { return perso.prefs; }
    // DonnePrefs returns a reference into this member, so the object must outlive its users. The
    // record test also builds its controller on it.
    fixture::ContextePersoFake perso;
};

// A word's dictionary result named by the fragment "<number>".
class MotResultatNumero : public fixture::MotResultatNeutre {
public:
    explicit MotResultatNumero(int32_t no) : no(no) {}
    nbk::ChaineN IdentDico() const override { return nbk::ChaineN(u"ident"); }
    int32_t NoMot() const override { return no; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    // The fragment is the decimal number, so word 42 becomes "42". RovavoMots parses it back to
    // 42, which closes the round trip without a dictionary.
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(QString::number(no).toStdU16String()); }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotResultatNumero(*this); }
    int32_t no;
};

// The lexical interface that resolves those fragments.
class RovavoMots : public RovavoPrefs {
public:
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *, bool,
                                                                bool) override
    {
        // toInt returns 0 on failure, so the flag is needed to tell the valid fragment "0" from
        // text that is no number. The latter gives null, meaning no word found.
        bool ok = false;
        int const no = QString(fragment).toInt(&ok);
        return ok ? new MotResultatNumero(no) : nullptr;
    }
};

// The controller that gives the words' results and keeps their identifiers.
class CtrlMots : public fixture::FauxCtrlCorr {
public:
    using FauxCtrlCorr::FauxCtrlCorr;
    InterfaceRovavo_MotResultat *DonneMotResultatPourMotPrisme(MotPourPrismeMots const *mot) override
    {
        return new MotResultatNumero(mot->DonneIdMot().no);
    }
    char16_t const *DonneIdentDicoPersistant(nbk::ChaineN const &ident) override
    {
        // The copy keeps the returned pointer valid after the argument is gone, but the next call
        // overwrites it: one identifier at a time.
        texte = std::u16string(ident.Prete());
        return texte.c_str();
    }
    std::u16string texte;
};

// A key filled from a provider with the given type.
CleDM Cle(uint32_t type, Fournisseur const &f)
{
    CleDM cle;
    // The error brings the type bits and the number 1; the texts and the word come from the
    // provider in Finalise, which therefore has to run second.
    ErreurCle const e(1, static_cast<int32_t>(type));
    cle.MetsAJourSelonErreur(&e, true);
    cle.Finalise(f);
    return cle;
}

Octets OctetsDe(nbk::TamponMemoire const &t)
{
    // Takes the buffer from its start to its size whatever the current position, so it can be
    // called straight after writing, without rewinding.
    return Octets(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
}

// Each row varies one property from a common base, so a failure names the comparison step at
// fault. In the "é" row the first byte is above 0x7F: compared as unsigned it sorts after the "C"
// of "Chevaux", while a signed comparison would put it before. The proposed spelling counts with
// bit 0x8 and is ignored under type 0x4.
TEST(CleDMOrdre, ComparisonSteps)
{
    InfoMotCle const mot3(3), mot4(4), sansMot(0);
    Fournisseur base;
    // Works on a copy of the base, so a change made for one row cannot leak into the next.
    auto avec = [&](auto modifie) {
        Fournisseur f = base;
        modifie(f);
        return f;
    };
    struct Cas {
        char const *nom;
        CleDM a;
        CleDM b;
        bool aAvantB;
        bool bAvantA;
    } const kCas[] = {
        {"langue", Cle(0x4, base), Cle(0x4, avec([](Fournisseur &f) { f.langue = eLangue::Anglais; })), true, false},
        {"type", Cle(0x4, base), Cle(0x8, base), true, false},
        {"motParNumero", Cle(0x2, avec([&](Fournisseur &f) { f.info = &mot3; })),
         Cle(0x2, avec([&](Fournisseur &f) { f.info = &mot4; })), true, false},
        {"graphieOrigOctetsNonSignes", Cle(0x4, avec([](Fournisseur &f) { f.orig = UniChaine(u"é"); })),
         Cle(0x4, base), false, true},
        {"graphieOrig", Cle(0x4, avec([](Fournisseur &f) { f.orig = UniChaine(u"A"); })), Cle(0x4, base), true,
         false},
        {"graphieCorrIgnoreeSansBit", Cle(0x4, avec([](Fournisseur &f) { f.corr = UniChaine(u"x"); })),
         Cle(0x4, base), false, false},
        {"graphieCorr", Cle(0x8, avec([](Fournisseur &f) { f.corr = UniChaine(u"x"); })), Cle(0x8, base), false,
         true},
        {"intron", Cle(0x10, avec([](Fournisseur &f) { f.orig = UniChaine(u"(a"); })),
         Cle(0x10, avec([](Fournisseur &f) { f.orig = UniChaine(u"«a"); })), true, false},
        {"titreFournisseurVersPlusTard", Cle(0x104, avec([](Fournisseur &f) { f.titre = UniChaine(u"A"); })),
         Cle(0x104, base), true, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.a < c.b, c.aAvantB);
        EXPECT_EQ(c.b < c.a, c.bAvantA);
        // Equality must agree with the order: two keys are equal exactly when neither sorts before
        // the other. Otherwise a sorted container and a direct comparison would disagree on
        // duplicates.
        EXPECT_EQ(c.a == c.b, !c.aAvantB && !c.bAvantA);
    }
}

TEST(CleDMOrdre, NumbersWordsAndTitles)
{
    // Merges one error per number into a single key, the first flag being true for the first error
    // alone. Each error is destroyed at the end of its turn, before Finalise, so the key must not
    // depend on it afterwards.
    auto numeros = [](std::vector<uint32_t> const &ns, int32_t type, char16_t const *titre = nullptr) {
        CleDM cle;
        bool premier = true;
        for (uint32_t n : ns) {
            ErreurCle const e(n, type, titre);
            cle.MetsAJourSelonErreur(&e, premier);
            premier = false;
        }
        Fournisseur f;
        cle.Finalise(f);
        return cle;
    };
    // Error numbers count only with bit 0x1.
    EXPECT_EQ(numeros({3, 7}, 0x4), numeros({2, 9}, 0x4));
    // A set that is the beginning of a longer one sorts first. With equal counts the first
    // difference decides: {2, 9} comes before {3, 7} because 2 < 3, although 9 > 7.
    EXPECT_LT(numeros({3, 7}, 0x1), numeros({3, 7, 9}, 0x1));
    EXPECT_LT(numeros({2, 9}, 0x1), numeros({3, 7}, 0x1));
    EXPECT_FALSE(numeros({3, 7}, 0x1) < numeros({2, 9}, 0x1));
    // Without title first, whatever the type.
    EXPECT_LT(numeros({3}, 0x1), numeros({3}, 0x1, u"T"));

    // Word keys: two without word are equal whatever their spellings; the key
    // without word sorts first.
    InfoMotCle const exclu(5, true), mot(5);
    Fournisseur f1, f2;
    CleDM a, b;
    a.MetsAJourSelonErreur(std::make_unique<ErreurCle>(1, 0x2).get(), true);
    // Copied before Finalise, so both keys start from the same word type 0x2 and differ only
    // through the provider that completes them.
    b = a;
    f1.info = &mot;
    a.Finalise(f1);
    EXPECT_EQ(a.DonneType(), 0x2u);
    ASSERT_NE(a.PreteMot(), nullptr);
    f2.info = &exclu;
    b.Finalise(f2);
    // The excluded word falls back on the lowercased written spelling.
    EXPECT_EQ(b.DonneType(), 0x84u);
    EXPECT_STREQ(b.PreteGraphieOrig(), "chevaux");
    EXPECT_TRUE(b.EstValide());
}

// Types are combined bit by bit: 0x1 then 0x4 gives 0x5. The title and rank of the first error
// survive while later errors bring the same title and the type stays 0x1; otherwise the title
// becomes null and the rank 0. An error of type 0 sets the type to 0 and ends the merge: in
// "typeZeroArrete" neither 5 nor 6 joins {4}, and the title already held remains.
TEST(CleDMRemplissage, MergingErrors)
{
    struct Etape {
        uint32_t numero;
        int32_t type;
        char16_t const *titre;
        uint16_t rang;
    };
    struct Cas {
        char const *nom;
        std::vector<Etape> etapes;
        uint32_t type;
        std::set<uint32_t> numeros;
        char const *titre;
        int32_t rang;
    } const kCas[] = {
        {"premierTitre", {{4, 0x1, u"Accord", 2}}, 0x1, {4}, "Accord", 2},
        {"memeTitre", {{4, 0x1, u"Accord", 2}, {5, 0x1, u"Accord", 3}}, 0x1, {4, 5}, "Accord", 2},
        {"titreDifferent", {{4, 0x1, u"Accord", 2}, {5, 0x1, u"Autre", 3}}, 0x1, {4, 5}, nullptr, 0},
        {"suivantSansTitre", {{4, 0x1, u"Accord", 2}, {5, 0x1, nullptr, 0}}, 0x1, {4, 5}, nullptr, 0},
        {"typeNonPurementNumeros", {{4, 0x1, u"Accord", 2}, {5, 0x4, u"Accord", 3}}, 0x5, {4, 5}, nullptr, 0},
        {"sansTitre", {{4, 0x1, nullptr, 0}, {4, 0x1, nullptr, 0}}, 0x1, {4}, nullptr, 0},
        {"typeZeroArrete", {{4, 0x1, u"Accord", 2}, {5, 0, nullptr, 0}, {6, 0x1, u"Accord", 0}}, 0, {4},
         "Accord", 2},
        {"premierTypeZero", {{4, 0, nullptr, 0}}, 0, {}, nullptr, 0},
    };
    // Each row starts from a fresh key, and its steps are applied in order, since the first error
    // has a role of its own.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        CleDM cle;
        bool premier = true;
        for (Etape const &e : c.etapes) {
            ErreurCle const erreur(e.numero, e.type, e.titre, e.rang);
            cle.MetsAJourSelonErreur(&erreur, premier);
            premier = false;
        }
        EXPECT_EQ(cle.DonneType(), c.type);
        EXPECT_EQ(cle.PreteNumerosErreurs(), c.numeros);
        // A null expectation means that the key has no title at all, which is not the same as an
        // empty one.
        if (c.titre == nullptr)
            EXPECT_EQ(cle.PreteTitre(), nullptr);
        else
            EXPECT_STREQ(cle.PreteTitre(), c.titre);
        EXPECT_EQ(cle.DonneRang(), c.rang);
    }

    ErreurCle const e7(7, 1), e3(3, 1);
    CleDM cle;
    // Given 7, 3, 7, the set keeps 3 and 7: order and repetition in the list do not matter.
    cle.MetsNumerosErreurs({&e7, &e3, &e7});
    EXPECT_EQ(cle.PreteNumerosErreurs(), (std::set<uint32_t>{3, 7}));
}

// With bit 0x10 the key keeps an opening character drawn from the first character of the written
// spelling. A closing mark is turned into its opening one, so that "»oui" gives «, and a hyphen
// becomes a long dash. A letter or an empty text gives 0.
TEST(CleDMRemplissage, ProviderSpellingsTitleAndOpeningCharacter)
{
    struct Cas {
        char const *nom;
        char16_t const *orig;
        char16_t intron;
    } const kCas[] = {
        {"guillemetFermant", u"»oui", u'\u00AB'},   {"guillemetDroit", u"\"a", u'"'},
        {"parentheseFermante", u")", u'('},        {"chevron", u">x", u'<'},
        {"crochet", u"]", u'['},                   {"accolade", u"}", u'{'},
        {"apostropheCourbe", u"\u2019a", u'\u2018'}, {"guillemetAnglais", u"\u201Da", u'\u201C'},
        {"chevronSimple", u"\u203A", u'\u2039'},   {"tiret", u"-a", u'\u2014'},
        {"lettre", u"abc", 0},                      {"vide", u"", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Fournisseur f;
        f.orig = UniChaine(c.orig);
        CleDM const cle = Cle(0x10, f);
        EXPECT_EQ(cle.DonneIntron(), c.intron);
        // When no opening character is found the bit 0x10 is removed, leaving type 0. The key
        // remains valid all the same, because the provider gave it a language.
        EXPECT_EQ(cle.DonneType(), c.intron != 0 ? 0x10u : 0u);
        EXPECT_TRUE(cle.EstValide());
    }
    Fournisseur f;
    // 0x18C is 0x100 + 0x80 + 0x8 + 0x4: title, lowercasing, proposed and written spellings.
    // Below, 0x10C lacks 0x80, so the capital of "Chevaux" stays.
    CleDM const tout = Cle(0x18C, f);
    EXPECT_STREQ(tout.PreteGraphieOrig(), "chevaux");
    EXPECT_STREQ(tout.PreteGraphieCorr(), "chevals");
    EXPECT_STREQ(tout.PreteTitre(), "titre");
    CleDM const casse = Cle(0x10C, f);
    EXPECT_STREQ(casse.PreteGraphieOrig(), "Chevaux");

    // The filter gives the type: a word key for English filter 0x430 whatever its
    // flags, none for a filter whose bit 12 is set.
    InfoMotCle const mot(8);
    f.info = &mot;
    auto filtre = [](uint16_t mot, uint64_t options) {
        return Filtre(IdPrisme::DepuisMot(mot), ChaineLocalisable(), ChaineLocalisable(), IdPrisme(), IdArticle(),
                      kExplicationAucune, kPrefsLingAucun, kCouleurFiltreAucune, options, IdPrisme(), nullptr);
    };
    // Captures the provider by reference: the language set further down changes the result of the
    // later calls, so the order of these checks matters.
    auto type = [&](uint16_t mot, uint64_t options) {
        Filtre const fi = filtre(mot, options);
        CleDM cle;
        cle.RemplisToi(&fi, f);
        return cle.DonneType();
    };
    EXPECT_EQ(type(0x100, 0), 0x2u);
    EXPECT_EQ(type(0x100, Filtre::kSansRegroupementDansListe), 0u);
    // The same filter and option give no key in French and a word key in English, which shows that
    // the exception depends on the language as well as on the filter.
    EXPECT_EQ(type(0x430, Filtre::kSansRegroupementDansListe), 0u);
    f.langue = eLangue::Anglais;
    EXPECT_EQ(type(0x430, Filtre::kSansRegroupementDansListe), 0x2u);
    Filtre const fi = filtre(0x430, 0);
    CleDM cle;
    cle.RemplisToi(&fi, f);
    EXPECT_EQ(cle.DonneLangue(), eLangue::Anglais);
}

// Validity needs a language, and for a word key a word with a nonzero number. A default key has no
// language, and setting a type and texts does not make up for that.
TEST(CleDMValidite, Table)
{
    InfoMotCle const mot(8), motZero(0);
    Fournisseur f;
    CleDM const defaut;
    EXPECT_FALSE(defaut.EstValide());
    f.info = &mot;
    EXPECT_TRUE(Cle(0x2, f).EstValide());
    Fournisseur sansLangue;
    sansLangue.langue = static_cast<eLangue>(0);
    EXPECT_FALSE(Cle(0x4, sansLangue).EstValide());
    // A word whose number is 0 makes an invalid word key.
    CleDM cle;
    ErreurCle const e(1, 0x2);
    cle.MetsAJourSelonErreur(&e, true);
    // InfoMotCle returns null for number 0, which would give a key without a word. This override
    // returns an actual word numbered 0, so the type stays 0x2 and the number itself is what makes
    // the key invalid.
    class InfoMotInvalide : public InfoMotCle {
    public:
        InfoMotInvalide() : InfoMotCle(0) {}
        MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override { return new MotCle(0); }
    } const invalide;
    f.info = &invalide;
    cle.Finalise(f);
    EXPECT_EQ(cle.DonneType(), 0x2u);
    EXPECT_FALSE(cle.EstValide());
}

// The 26 bytes are the version 2, the language and the type on 4 bytes each, the count of numbers
// on 8, a presence byte for each spelling, the opening character on 2, then a presence byte for
// the word and one for the title: 12 + 8 + 2 + 2 + 2.
TEST(CleDMEnregistrement, DefaultKeyIn26Bytes)
{
    CleDM const cle;
    nbk::TamponMemoire t;
    EXPECT_EQ(cle.Ecris(t, nullptr), 0u);
    EXPECT_EQ(OctetsDe(t), (Octets{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    RovavoPrefs rovavo;
    // Writing leaves the position at the end, so the buffer is rewound before reading.
    t.PositionneAuDebut();
    CleDM lue;
    lue.Lis(t, &rovavo, nullptr);
    EXPECT_EQ(lue, cle);
    EXPECT_FALSE(lue.EstValide());
}

// Integers are stored low byte first: 4, 1, 0, 0 is 4 + 256 = 260. A text that is present has the
// byte 1, then its length with the high bit set, 0x82 for "ab", then its letters. The title is
// stored by its own presence byte, even though type 0x15 lacks 0x100.
TEST(CleDMEnregistrement, HandMadeRecordAndRoundTrip)
{
    // French (1), type 0x15, numbers {3, 260}, written "ab", no proposal, intron
    // '(' , no word, title "T".
    Octets const octets = {2, 0, 0, 0, 1, 0, 0, 0, 0x15, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 1, 0, 0,
                           1, 0x82, 'a', 'b', 0, '(', 0, 0, 1, 0x81, 'T'};
    nbk::TamponMemoire t;
    t.Mets(octets.data(), octets.size());
    t.PositionneAuDebut();
    RovavoPrefs rovavo;
    CleDM cle;
    cle.Lis(t, &rovavo, nullptr);
    EXPECT_TRUE(t.EstALaFin());
    EXPECT_EQ(cle.DonneLangue(), eLangue::Francais);
    EXPECT_EQ(cle.DonneType(), 0x15u);
    EXPECT_EQ(cle.PreteNumerosErreurs(), (std::set<uint32_t>{3, 260}));
    EXPECT_STREQ(cle.PreteGraphieOrig(), "ab");
    EXPECT_EQ(cle.PreteGraphieCorr(), nullptr);
    EXPECT_EQ(cle.DonneIntron(), u'(');
    EXPECT_STREQ(cle.PreteTitre(), "T");
    nbk::TamponMemoire reecrit;
    cle.Ecris(reecrit, nullptr);
    // Rewriting must give the same bytes, which fixes the format in both directions and not just
    // what the reader accepts.
    EXPECT_EQ(OctetsDe(reecrit), octets);

    // A word key with every text goes through a stream and back, rank dropped; the
    // word is stored by its encoded fragment and found again through the lexical
    // interface.
    RovavoMots rovavoMots;
    CtrlMots ctrl(rovavoMots.perso);
    InfoMotCle const mot(42);
    Fournisseur f;
    f.info = &mot;
    CleDM complete;
    // 0x10F asks for the title, both spellings, the word and the numbers. The rank 4 is nonzero so
    // that its loss on reading can be seen.
    ErreurCle const e(9, 0x10F, u"Titre", 4);
    complete.MetsAJourSelonErreur(&e, true);
    complete.Finalise(f);
    nbk::TamponMemoire flux;
    complete.Ecris(flux, &ctrl);
    // Two records in a row check that reading stops exactly at the end of the first: one byte too
    // many or too few would spoil the second.
    complete.Ecris(flux, &ctrl);
    flux.PositionneAuDebut();
    for (int i = 0; i < 2; ++i) {
        CleDM relue;
        relue.Lis(flux, &rovavoMots, &ctrl);
        // Holds although the ranks are 4 and 0: the rank takes no part in equality.
        EXPECT_EQ(relue, complete);
        EXPECT_EQ(relue.DonneRang(), 0);
        ASSERT_NE(relue.PreteMot(), nullptr);
        EXPECT_EQ(relue.PreteMot()->DonneIdMot().no, 42);
        EXPECT_TRUE(relue.EstValide());
    }
    EXPECT_TRUE(flux.EstALaFin());
}

TEST(CleDMEnregistrement, InactiveLanguageWrongVersionAndDamage)
{
    RovavoPrefs rovavo;
    Fournisseur f;
    f.langue = eLangue::Anglais;
    CleDM const anglaise = Cle(0x4, f);
    CleDM const francaise = Cle(0x4, Fournisseur());
    nbk::TamponMemoire flux;
    // The English record goes first, so the French key can be read correctly only if the skipped
    // record was consumed to its last byte.
    anglaise.Ecris(flux, nullptr);
    francaise.Ecris(flux, nullptr);
    flux.PositionneAuDebut();
    CleDM lue;
    lue.Lis(flux, &rovavo, nullptr);
    EXPECT_EQ(static_cast<int32_t>(lue.DonneLangue()), 0);
    EXPECT_FALSE(lue.EstValide());
    // The inactive record was read whole: the next key follows.
    CleDM suivante;
    suivante.Lis(flux, &rovavo, nullptr);
    EXPECT_EQ(suivante, francaise);

    Octets complet = {3, 0, 0, 0};
    nbk::TamponMemoire version;
    version.Mets(complet.data(), complet.size());
    version.PositionneAuDebut();
    // Starts from a filled key rather than an empty one, to show that a refused version leaves the
    // previous contents in place.
    CleDM intacte = francaise;
    EXPECT_THROW(intacte.Lis(version, &rovavo, nullptr), ErreurDeserialisation);
    EXPECT_EQ(intacte, francaise);

    nbk::TamponMemoire ecrit;
    CleDM complete;
    ErreurCle const e(9, 0x10F, u"Titre", 4);
    InfoMotCle const mot(42);
    Fournisseur fm;
    fm.info = &mot;
    complete.MetsAJourSelonErreur(&e, true);
    complete.Finalise(fm);
    complete.Ecris(ecrit, nullptr);
    Octets const octets = OctetsDe(ecrit);
    // Tries each strict prefix of a full record, from the empty buffer to one byte short, so the
    // cut falls inside every field in turn. Each must throw and leave the new key invalid. The
    // full length is excluded, being a complete record.
    for (std::size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        nbk::TamponMemoire tronque;
        tronque.Mets(octets.data(), n);
        tronque.PositionneAuDebut();
        CleDM cle;
        EXPECT_THROW(cle.Lis(tronque, &rovavo, nullptr), ErreurDeserialisation);
        EXPECT_FALSE(cle.EstValide());
    }
    // A count of error numbers beyond the bytes left is refused before reading.
    Octets geant = octets;
    // Bytes 12 to 19 hold the count, low byte first. These two changes turn 1 into 0x7F000000FF,
    // about 545 billion numbers, so a reader that reserved room before checking would fail on
    // memory instead of throwing the expected exception.
    geant[12] = 0xFF;
    geant[16] = 0x7F;
    nbk::TamponMemoire g;
    g.Mets(geant.data(), geant.size());
    g.PositionneAuDebut();
    CleDM cle;
    EXPECT_THROW(cle.Lis(g, &rovavo, nullptr), ErreurDeserialisation);
}

TEST(CleDMCopies, DeepCopiesAndSelfAssignment)
{
    InfoMotCle const mot(42);
    Fournisseur f;
    f.info = &mot;
    CleDM cle;
    ErreurCle const e(9, 0x10F, u"Titre", 4);
    cle.MetsAJourSelonErreur(&e, true);
    cle.Finalise(f);
    // The addresses are kept, not just the contents: after the self-assignment they must be
    // unchanged, which rules out freeing the text or the word before copying from it.
    char const *orig = cle.PreteGraphieOrig();
    MotPourPrismeMots const *m = cle.PreteMot();
    CleDM &meme = cle;
    cle = meme;
    EXPECT_EQ(cle.PreteGraphieOrig(), orig);
    EXPECT_EQ(cle.PreteMot(), m);
    CleDM copie(cle);
    // On char pointers EXPECT_NE compares addresses, so this asks for separate storage. Shared
    // storage would be released twice or left dangling when one of the keys is destroyed.
    EXPECT_NE(copie.PreteGraphieOrig(), orig);
    EXPECT_NE(copie.PreteMot(), m);
    EXPECT_EQ(copie, cle);
    // A copy in memory keeps the rank, unlike a record. It needs its own check because equality
    // does not look at it.
    EXPECT_EQ(copie.DonneRang(), 4);
    CleDM autre;
    autre = copie;
    EXPECT_EQ(autre, cle);
    EXPECT_TRUE(CleDM().DonneTraceType().EstVide());
    EXPECT_TRUE(cle.DonneTraceLangue().EstVide());
}

} // namespace
