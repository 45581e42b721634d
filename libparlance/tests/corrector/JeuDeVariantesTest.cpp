// Spelling variant sets: their order, stored form and reading, and the
// controller's one canonical set per distinct set, fed by several workers
// while the owner reads sets from a saved state.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"
#include "libparlance/types/IdMot.h"

namespace {

class CtrlCorrImplVariantes : public ctrlcorressais::CtrlCorrImplFixture {};

nbk::ChaineN T(char16_t const *texte)
{
    return nbk::ChaineN(texte);
}

// Counts the objects of the test that were destroyed.
struct Compteurs {
    // Tests compare these counts before and after a call, to see which objects the controller
    // deleted during it.
    std::atomic<int> variantes{0};
    std::atomic<int> jeux{0};
};

// A set with language and kind fixed, so that two of them are equal when root and text are.
class JeuEssai : public JeuDeVariantesImpl {
public:
    JeuEssai(int32_t racine, char16_t const *texte, Compteurs *compteurs = nullptr)
        : JeuDeVariantesImpl(eLangue::Francais, racine, 1, T(texte)), compteurs(compteurs)
    {
    }
    ~JeuEssai() override
    {
        if (compteurs != nullptr)
            ++compteurs->jeux;
    }
    // May be null, in which case nothing is counted. Otherwise it must outlive the set, whose
    // destructor writes to it.
    Compteurs *compteurs;
};

// A variant whose rank and ordering mode are chosen by the test. With parNoMot false, variants of
// one rank and one set are ordered by canonical form; with true, by word number.
class VarianteEssai : public VarianteImpl {
public:
    VarianteEssai(JeuDeVariantesImpl *jeu, char16_t const *forme, char16_t const *canonique, int32_t noMot,
                  Compteurs *compteurs = nullptr, bool parNoMot = false, int32_t rang = 0)
        : VarianteImpl(jeu, T(forme), T(canonique), noMot, 0), compteurs(compteurs), parNoMot(parNoMot), rang(rang)
    {
    }
    ~VarianteEssai() override
    {
        if (compteurs != nullptr)
            ++compteurs->variantes;
    }
    int32_t DonneRangDeTri() const override { return rang; }
    bool TrieParNoMot() const override { return parNoMot; }

    Compteurs *compteurs;
    bool parNoMot;
    int32_t rang;
};

nbk::TamponMemoire Ecrit(JeuDeVariantes const &jeu)
{
    nbk::TamponMemoire flux;
    jeu.Ecris(flux);
    // Rewound so that the caller can read the set from its first byte.
    flux.PositionneAuDebut();
    return flux;
}

// ---- Sets and variants on their own ----

TEST(JeuDeVariantes, SetsOrderByLanguageRootKindThenText)
{
    auto const jeu = [](eLangue l, int32_t racine, int32_t type, char16_t const *texte) {
        return std::make_unique<JeuDeVariantesImpl>(l, racine, type, T(texte));
    };
    std::vector<std::pair<std::unique_ptr<JeuDeVariantesImpl>, std::unique_ptr<JeuDeVariantesImpl>>> paires;
    // Each pair: the first orders strictly before the second.
    paires.emplace_back(jeu(eLangue::Francais, 9, 9, u"z"), jeu(eLangue::Anglais, 1, 1, u"a"));
    // In these pairs the fields after the deciding one are larger in the first set, so a
    // comparison in the wrong order fails. Here root -5 comes before 3 although kind 9 and text
    // "z" would say otherwise; the negative values also check that roots and kinds compare as
    // signed.
    paires.emplace_back(jeu(eLangue::Francais, -5, 9, u"z"), jeu(eLangue::Francais, 3, 1, u"a"));
    paires.emplace_back(jeu(eLangue::Francais, 3, -1, u"z"), jeu(eLangue::Francais, 3, 1, u"a"));
    paires.emplace_back(jeu(eLangue::Francais, 3, 1, u"a"), jeu(eLangue::Francais, 3, 1, u"b"));
    for (auto const &[a, b] : paires) {
        EXPECT_TRUE(*a < *b);
        EXPECT_FALSE(*b < *a);
    }
    // Equal fields in two objects: neither comes first, so an ordered collection treats them as
    // one set.
    JeuDeVariantesImpl const x(eLangue::Anglais, 1, 2, T(u"t"));
    JeuDeVariantesImpl const y(eLangue::Anglais, 1, 2, T(u"t"));
    EXPECT_FALSE(x < y);
    EXPECT_FALSE(y < x);
}

TEST(JeuDeVariantes, VariantsOrderByRankThenSetThenNumberOrForm)
{
    JeuEssai a(1, u"a");
    JeuEssai b(2, u"b");
    struct Cas {
        char const *nom;
        VarianteEssai gauche, droite;
        bool avant, apres;
    };
    // The later criteria contradict the one being tested. In the first case the left variant has
    // the higher set, canonical form and number, yet rank 0 beats rank 1. In the last, the forms x
    // and y and the numbers 1 and 2 differ, but the equal canonical form makes the two equivalent.
    std::vector<Cas> const cas = {
        {"rank first", {&b, u"x", u"z", 9, nullptr, false, 0}, {&a, u"x", u"a", 1, nullptr, false, 1}, true, false},
        {"then the sets", {&a, u"x", u"z", 9}, {&b, u"x", u"a", 1}, true, false},
        {"then the canonical forms", {&a, u"x", u"a", 9}, {&a, u"y", u"b", 1}, true, false},
        {"or the word numbers", {&a, u"x", u"b", 1, nullptr, true}, {&a, u"y", u"a", 9, nullptr, true}, true, false},
        {"equivalent", {&a, u"x", u"c", 1}, {&a, u"y", u"c", 2}, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.gauche < c.droite, c.avant);
        EXPECT_EQ(c.droite < c.gauche, c.apres);
    }
}

TEST(JeuDeVariantes, TheTitleIsTheCanonicalFormOnceTheSetIsUnified)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    JeuEssai jeu(1, u"clef");
    VarianteMinimale v(&jeu, T(u"clef"), T(u"clé"), 7, 0);
    // The least variant: rank 0, ordered by canonical form.
    EXPECT_EQ(v.DonneRangDeTri(), 0);
    EXPECT_FALSE(v.TrieParNoMot());
    EXPECT_TRUE(v.AAfficher());
    EXPECT_FALSE(v.ArticleGuides().EstValide());
    EXPECT_EQ(v.CriterePourUtiliserFormeNonUnifiee(), 7);
    EXPECT_EQ(v.Jeu(), &jeu);
    EXPECT_EQ(nbk::to_string(v.DonneTitreSemantique(contexte)), "clef");
    // The flag belongs to the set, not to the variant: switching it here changes the title given
    // by v, which is not touched itself.
    jeu.MetsUtiliseFormeUnifiee(true);
    EXPECT_TRUE(v.UtiliseFormeUnifiee());
    EXPECT_EQ(nbk::to_string(v.DonneTitreSemantique(contexte)), "clé");
    EXPECT_EQ(to_string(v.DonneTitre(contexte, false).DonneChaineNonFormatee()), "clé");
    // A copy keeps every field, its set included.
    VarianteMinimale const copie(v);
    EXPECT_EQ(copie.Jeu(), &jeu);
    EXPECT_EQ(copie.DonneNoMot(), 7);
}

TEST(JeuDeVariantes, StoredFormsReadBack)
{
    JeuDeVariantesImpl const jeu(eLangue::Anglais, -42, 3, T(u"colour"));
    // The language is not the one with which most sets here are built, and the root is negative,
    // so a lost field or sign would show.
    nbk::TamponMemoire flux = Ecrit(jeu);
    std::unique_ptr<JeuDeVariantesImpl> lu(JeuDeVariantesImpl::Lis(flux));
    EXPECT_EQ(lu->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(lu->DonneNoMotRacine(), -42);
    EXPECT_EQ(lu->DonneTypeDeVariante(), 3);
    EXPECT_EQ(lu->DonneTexte(), T(u"colour"));
    EXPECT_TRUE(lu->PreteVariantes().empty());
    EXPECT_FALSE(lu->UtiliseFormeUnifiee());
    // The reader must consume the record exactly, or whatever is stored after it would be read
    // from the wrong place.
    EXPECT_TRUE(flux.EstALaFin());

    // Version 2: a block of bytes with the marker 1, the root and the kind.
    auto const version2 = [](uint64_t taille, int32_t marqueur, uint64_t blocReel) {
        // The announced size and the number of bytes really written are separate, so that a record
        // can lie about its length. At most 12 bytes may be asked for, the size of the three
        // integers in champs.
        nbk::TamponMemoire f;
        nbk::Serialiseur<int>::Ecris(f, 2);
        // This second integer is the language: 1 reads back as French below.
        nbk::Serialiseur<int>::Ecris(f, 1);
        nbk::SerialiseurVarElias::Ecris(f, taille);
        int32_t const champs[3] = {marqueur, 12, 5};
        for (uint64_t i = 0; i < blocReel; ++i)
            nbk::Serialiseur<unsigned char>::Ecris(f, reinterpret_cast<unsigned char const *>(champs)[i]);
        f.PositionneAuDebut();
        return f;
    };
    // A well-formed block: three integers of four bytes, hence 12.
    nbk::TamponMemoire v2 = version2(12, 1, 12);
    std::unique_ptr<JeuDeVariantesImpl> ancien(JeuDeVariantesImpl::Lis(v2));
    EXPECT_EQ(ancien->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(ancien->DonneNoMotRacine(), 12);
    EXPECT_EQ(ancien->DonneTypeDeVariante(), 5);
    // This older form carries no text, so the set is read with an empty one.
    EXPECT_TRUE(ancien->DonneTexte().EstVide());

    // Unknown versions and markers, bytes missing: the stream's
    // deserialisation error, before anything is allocated for them.
    nbk::TamponMemoire v4;
    nbk::Serialiseur<int>::Ecris(v4, 4);
    v4.PositionneAuDebut();
    EXPECT_THROW(JeuDeVariantesImpl::Lis(v4), nbk::exceptions::ErreurDeserialisation);
    nbk::TamponMemoire marqueur = version2(12, 2, 12);
    EXPECT_THROW(JeuDeVariantesImpl::Lis(marqueur), nbk::exceptions::ErreurDeserialisation);
    // Eight bytes hold the marker and the root, but leave no room for the kind.
    nbk::TamponMemoire tropCourt = version2(8, 1, 8);
    EXPECT_THROW(JeuDeVariantesImpl::Lis(tropCourt), nbk::exceptions::ErreurDeserialisation);
    // Found by the fuzzer: an empty block.
    nbk::TamponMemoire vide = version2(0, 1, 0);
    EXPECT_THROW(JeuDeVariantesImpl::Lis(vide), nbk::exceptions::ErreurDeserialisation);
    // The block announces 2 to the power 40 bytes and holds 12. The size has to be checked against
    // what is left in the stream, not used to reserve memory.
    nbk::TamponMemoire coupe = version2(1ull << 40, 1, 12);
    EXPECT_THROW(JeuDeVariantesImpl::Lis(coupe), nbk::exceptions::ErreurDeserialisation);
    nbk::TamponMemoire ecrit = Ecrit(jeu);
    nbk::TamponMemoire tronque(reinterpret_cast<char *>(ecrit.PreteDonneesBrutes()), 10, false);
    EXPECT_THROW(JeuDeVariantesImpl::Lis(tronque), nbk::exceptions::ErreurDeserialisation);
}

// A written set cut at every length, and with each of its bytes flipped: read
// back or refused with the stream's error, never another exception, never an
// allocation the bytes do not hold.
TEST(JeuDeVariantes, CutAndFlippedRecords)
{
    JeuDeVariantesImpl const jeu(eLangue::Anglais, 77, 3, T(u"colour/color"));
    nbk::TamponMemoire ecrit = Ecrit(jeu);
    // Copied with an explicit length, as the record may hold zero bytes that would end a C string.
    std::string const octets(reinterpret_cast<char const *>(ecrit.PreteDonneesBrutes()),
                             static_cast<std::size_t>(ecrit.Taille()));
    ASSERT_GT(octets.size(), 16u);
    // Gives 1 for a set read, 0 for a null result and 2 for a refusal. Another type of exception
    // is not caught and fails the test. The argument is taken by value, so each stream works on
    // its own copy of the bytes.
    auto const lis = [](std::string donnees) {
        nbk::TamponMemoire flux(donnees.data(), donnees.size(), false);
        try {
            std::unique_ptr<JeuDeVariantesImpl> lu(JeuDeVariantesImpl::Lis(flux));
            return lu != nullptr ? 1 : 0;
        } catch (nbk::exceptions::ErreurDeserialisation const &) {
            return 2;
        }
    };
    // The full length is left out: each strict prefix must be refused, the empty one included.
    for (std::size_t k = 0; k < octets.size(); ++k)
        EXPECT_EQ(lis(octets.substr(0, k)), 2) << "cut at " << k;
    // The masks flip the lowest bit, the highest bit and the whole byte: 0x41 becomes 0x40, 0xC1
    // and 0xBE. A changed byte may still make a valid record, for instance one with another root,
    // so reading and refusing are both accepted; only a null result is wrong.
    for (std::size_t k = 0; k < octets.size(); ++k)
        for (unsigned char masque : {0x01, 0x80, 0xFF}) {
            std::string abime = octets;
            abime[k] = static_cast<char>(abime[k] ^ masque);
            EXPECT_NE(lis(abime), 0) << "byte " << k;
        }
}

// ---- The controller's sets ----

TEST_F(CtrlCorrImplVariantes, OneCanonicalSetPerDistinctSet)
{
    CtrlCorrImpl &c = Cree();
    Compteurs compteurs;
    auto *jeu = new JeuEssai(1, u"clef", &compteurs);
    auto *premiere = new VarianteEssai(jeu, u"clef", u"clef", 1, &compteurs);
    // The first variant of its kind is kept as it is and its set becomes the canonical one. From
    // here on both belong to the controller.
    EXPECT_EQ(c.AjouteVariante(premiere), premiere);
    EXPECT_FALSE(jeu->UtiliseFormeUnifiee());

    struct Cas {
        char const *nom;
        char16_t const *forme;
        char16_t const *canonique;
        int32_t noMot;
        bool equivalente;
        bool unifiee;
    };
    std::vector<Cas> const cas = {
        // Same rank, set and canonical form: the first one stays.
        {"the same variant again", u"clef", u"clef", 1, true, false},
        {"an equivalent variant spelt otherwise", u"clé", u"clef", 1, true, true},
    };
    for (Cas const &c2 : cas) {
        SCOPED_TRACE(c2.nom);
        // Each arrives in a set of its own, equal to the kept one.
        auto *sien = new JeuEssai(1, u"clef", &compteurs);
        auto *v = new VarianteEssai(sien, c2.forme, c2.canonique, c2.noMot, &compteurs);
        // Taken just before the call, so that the differences show what this one call deletes.
        int const jeuxAvant = compteurs.jeux;
        int const variantesAvant = compteurs.variantes;
        // The call deletes both v and sien, since equals are already kept. Neither pointer may be
        // used afterwards; only the returned variant is good.
        Variante *gardee = c.AjouteVariante(v);
        EXPECT_EQ(compteurs.jeux, jeuxAvant + 1);
        EXPECT_EQ(gardee, premiere);
        EXPECT_EQ(compteurs.variantes, variantesAvant + 1);
        // The spelling "clé" differs from the kept "clef" under the same canonical form. The
        // variant is dropped, but the disagreement stays recorded in the kept set.
        EXPECT_EQ(jeu->UtiliseFormeUnifiee(), c2.unifiee);
        EXPECT_EQ(jeu->PreteVariantes().size(), 1u);
    }

    // Another canonical form joins the kept set as a second variant.
    auto *sien = new JeuEssai(1, u"clef", &compteurs);
    auto *autre = new VarianteEssai(sien, u"cle", u"cle", 2, &compteurs);
    EXPECT_EQ(c.AjouteVariante(autre), autre);
    // The variant was built on its own set and now points to the kept one, an equal set having
    // been found.
    EXPECT_EQ(autre->Jeu(), jeu);
    EXPECT_EQ(jeu->PreteVariantes().size(), 2u);

    // A variant that is not the engine's, or has no set, comes back untouched.
    VarianteEssai sansJeu(nullptr, u"x", u"x", 0);
    EXPECT_EQ(c.AjouteVariante(&sansJeu), &sansJeu);

    // The controller deletes what it keeps.
    int const variantesAvant = compteurs.variantes;
    // Done while compteurs is still alive, because the destructors write to it. Left to the
    // fixture, the controller would go after this local is gone. The references c and jeu are dead
    // from here on.
    ctrl.reset();
    // The two are premiere and autre; the duplicates were already deleted when they were added.
    EXPECT_EQ(compteurs.variantes, variantesAvant + 2);
}

TEST_F(CtrlCorrImplVariantes, DistinctWordNumbersUnifyTheSet)
{
    CtrlCorrImpl &c = Cree();
    auto *jeu = new JeuEssai(3, u"paie");
    c.AjouteVariante(new VarianteEssai(jeu, u"paie", u"paie", 10, nullptr, true));
    EXPECT_FALSE(jeu->UtiliseFormeUnifiee());
    // Ordered by word number: another number is another variant, and the
    // set's variants now disagree.
    c.AjouteVariante(new VarianteEssai(new JeuEssai(3, u"paie"), u"paye", u"paie", 11, nullptr, true));
    // Both variants have the canonical form "paie" and would be merged if ordered by it. Their
    // numbers 10 and 11 keep them apart.
    EXPECT_EQ(jeu->PreteVariantes().size(), 2u);
    EXPECT_TRUE(jeu->UtiliseFormeUnifiee());
}

TEST_F(CtrlCorrImplVariantes, ASetReadTwiceIsTheSameSet)
{
    CtrlCorrImpl &c = Cree();
    JeuDeVariantesImpl const source(eLangue::Francais, 4, 1, T(u"événement"));
    // Two separate streams with the same bytes, so that the second read cannot be taken for a
    // continuation of the first.
    nbk::TamponMemoire premier = Ecrit(source);
    nbk::TamponMemoire second = Ecrit(source);
    JeuDeVariantes *a = c.LisJeuDeVariantes(premier);
    JeuDeVariantes *b = c.LisJeuDeVariantes(second);
    ASSERT_NE(a, nullptr);
    // The addresses are compared, not the contents: the second read must give back the set kept by
    // the first.
    EXPECT_EQ(a, b);
    // A variant whose set equals it ends in it.
    auto *v = new VarianteEssai(new JeuEssai(4, u"événement"), u"évènement", u"événement", 1);
    c.AjouteVariante(v);
    // A set that came from a stream serves as the canonical one for variants added later, just
    // like one brought by a variant.
    EXPECT_EQ(v->Jeu(), a);
    // A stream the reader refuses keeps nothing.
    nbk::TamponMemoire inconnu;
    nbk::Serialiseur<int>::Ecris(inconnu, 9);
    inconnu.PositionneAuDebut();
    EXPECT_THROW(c.LisJeuDeVariantes(inconnu), nbk::exceptions::ErreurDeserialisation);
}

// Workers add variants while the owner reads the same sets from saved data:
// every set ends kept once, with every distinct variant once.
TEST_F(CtrlCorrImplVariantes, VariantsReadWhileWorkersAddThem)
{
    CtrlCorrImpl &c = Cree();
    constexpr int kNbFils = 4;
    constexpr int kNbJeux = 8;
    constexpr int kNbFormes = 20;
    std::vector<nbk::TamponMemoire> sauvegardes;
    for (int j = 0; j < kNbJeux; ++j)
        sauvegardes.push_back(Ecrit(JeuDeVariantesImpl(eLangue::Francais, j, 1, T(u"jeu"))));

    // Holds the workers back until all of them exist, so that their additions overlap instead of
    // running one after the other.
    std::atomic<bool> partez{false};
    std::vector<std::thread> fils;
    for (int f = 0; f < kNbFils; ++f)
        fils.emplace_back([&, f] {
            while (!partez.load()) {
            }
            for (int i = 0; i < kNbJeux * kNbFormes; ++i) {
                // Each run of eight turns covers all eight sets with one form, starting at a set
                // shifted by the worker's number. With i = 9 and f = 1, j is 10 % 8 = 2 and the
                // form is number 9 / 8 = 1, "formeb". Each worker thus offers the same 160 pairs
                // of set and form, in a different order.
                int const j = (i + f) % kNbJeux;
                std::u16string const forme = u"forme" + std::u16string(1, char16_t(u'a' + (i / kNbJeux)));
                auto *jeu = new JeuEssai(j, u"jeu");
                // The variant and its set may already be deleted when this returns, if another
                // worker came first, so nothing touches them afterwards.
                c.AjouteVariante(new VarianteEssai(jeu, forme.c_str(), forme.c_str(), i / kNbJeux));
            }
        });
    partez = true;
    // Keeps the 400 pointers read, to be looked up among the kept sets once the workers are done.
    std::vector<JeuDeVariantes *> lus;
    for (int tour = 0; tour < 50; ++tour)
        for (nbk::TamponMemoire &s : sauvegardes) {
            // The previous round left the stream at its end.
            s.PositionneAuDebut();
            lus.push_back(c.LisJeuDeVariantes(s));
        }
    // Joined before the checks, which go through the controller's sets directly and take no lock.
    for (std::thread &t : fils)
        t.join();

    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
    // 640 additions and 400 reads must come down to eight sets. An assertion, because the checks
    // that follow make little sense with another number.
    ASSERT_EQ(d.jeuxDeVariantes.size(), std::size_t(kNbJeux));
    for (JeuDeVariantesImpl *jeu : d.jeuxDeVariantes) {
        EXPECT_EQ(jeu->PreteVariantes().size(), std::size_t(kNbFormes));
        // Shows that variants which arrived with a duplicate set were moved to the kept one and do
        // not point to a deleted set.
        for (VarianteImpl *v : jeu->PreteVariantes())
            EXPECT_EQ(v->Jeu(), jeu);
    }
    // Every read gave a kept set.
    for (JeuDeVariantes *lu : lus)
        EXPECT_NE(std::find(d.jeuxDeVariantes.begin(), d.jeuxDeVariantes.end(), lu), d.jeuxDeVariantes.end());
}

} // namespace
