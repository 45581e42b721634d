// The dictionary summaries: their stored records and trace line, the file's
// writer and reader, filtering, and damaged files.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/EncodageParBlocCompresse.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/phonetics/ResumesDicosGestionnaire.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using nbk::ChaineN;
using Resume = ResumesDicos::Resume;
using Octets = std::vector<unsigned char>;
using ::testing::Return;

ResumesDicos::eTypeDictionnaire Type(int t)
{
    return static_cast<ResumesDicos::eTypeDictionnaire>(t);
}

Octets OctetsDe(nbk::TamponMemoire const &t)
{
    nbk::TamponMemoire copie(t);
    copie.PositionneAuDebut();
    unsigned char const *p = copie.DonneAdresse();
    return Octets(p, p + copie.Taille());
}

// A file of the test's own in the temporary folder, removed with the object.
class FichierTemporaire {
public:
    explicit FichierTemporaire(Octets const &octets)
        : chemin((std::filesystem::temp_directory_path() /
                  ("resumes_" + std::to_string(getpid()) + "_" + std::to_string(++compteur) + ".psi"))
                     .string())
    {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
    }
    ~FichierTemporaire() { std::filesystem::remove(chemin); }
    UniChemin Chemin() const { return UniChemin(UniChaine(chemin.c_str(), UniChaine::kCodageUTF8)); }
    std::string const chemin;

private:
    static inline int compteur = 0;
};

// A language that refuses the summaries of one kind.
class Gestionnaire : public ResumesDicos::ResumesDicosGestionnaire {
public:
    using ResumesDicosGestionnaire::ResumesDicosGestionnaire;
    int refuse = -1;

protected:
    bool _AccepteResume(ContextePerso const &, Resume const &r) const override
    {
        return static_cast<int>(r.type) != refuse;
    }
};

// Words 3, 7 and 1000: two texts of a same kind, filter bits in every shape.
Octets FichierEssai()
{
    resumesdicos::EcrivainResumesDicos e;
    e.Ajoute(3, {Resume(Type(5), 4 | 8, 12, ChaineN(u"<b>12</b> combinaisons")),
                 Resume(Type(14), 4, 3, ChaineN(u"vers, verre, ver")),
                 Resume(Type(14), 8, 1, ChaineN(u"filtr&eacute;")),
                 Resume(Type(3), 0, 9, ChaineN(u"jamais")),
                 Resume(Type(2), 4 | 8 | 16, 2, ChaineN(u"<b>2</b> locutions"))});
    e.Ajoute(7, {Resume(Type(8), 8, 1, ChaineN(u"seulement filtré"))});
    e.Ajoute(1000, nbk::ListeT<Resume>());
    nbk::TamponMemoire sortie;
    e.Ecris(sortie);
    return OctetsDe(sortie);
}

class ResumesDicosTest : public ::testing::Test {
protected:
    void Filtre(bool oui)
    {
        ON_CALL(contexte.prefs, DonneNiveauFiltrage())
            .WillByDefault(Return(static_cast<typNiveauFiltrage>(oui ? 1 : 0)));
    }
    static std::vector<std::u16string> Textes(nbk::ListeT<Resume> const &l)
    {
        std::vector<std::u16string> t;
        for (Resume const &r : l)
            t.emplace_back(r.texte.Prete());
        return t;
    }

    fixture::ContextePersoFake contexte;
};

TEST(ResumeTest, InfoChaine)
{
    struct Cas {
        int type;
        uint16_t info;
        char16_t const *texte;
        char16_t const *attendu;
    };
    Cas const cas[] = {
        {2, 0x3C, u"<b>2</b> locutions", u"Locutions(XYFf) Info=0x3C Lg=11 : <b>2</b> locutions"},
        // F and f belong to locutions only; other bits are shown in the number.
        {14, 0x134, u"a<b", u"Rimes(Y) Info=0x134 Lg=3 : a<b"},
        {13, 0x8, u"", u"DéfinitionLocution(X) Info=0x8 Lg=0 : "},
        {15, 0, u"<i>x</i><", u"Aucun() Info=0x0 Lg=2 : <i>x</i><"},
        {16, 0xC, u"rien", u""},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Resume(Type(c.type), c.info, 0, ChaineN(c.texte)).InfoChaine(), ChaineN(c.attendu)) << c.type;
}

TEST(ResumeTest, OrdreEtEgalite)
{
    // The stored position is not part of a summary's identity.
    Resume a(Type(3), 4, 1, ChaineN(u"b"));
    Resume b = a;
    b.position = {10, 2};
    b.cardinalitay = 7;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a < b);
    EXPECT_TRUE(Resume(Type(3), 0xFFFF, 0, ChaineN(u"a")) < Resume(Type(4), 0, 0, ChaineN(u"a")));
    EXPECT_TRUE(Resume(Type(3), 4, 0, ChaineN(u"z")) < Resume(Type(3), 0x8000, 0, ChaineN(u"a")));
    EXPECT_TRUE(Resume(Type(3), 4, 0, ChaineN(u"a")) < Resume(Type(3), 4, 0, ChaineN(u"b")));
}

TEST(ResumeTest, LisUnEnregistrementFaitMain)
{
    // Kind 10, information 0x010C (little-endian), cardinality 200, then the
    // block position 0 and the offset 5 as one-byte VarElias numbers.
    nbk::TamponMemoire t;
    for (unsigned char o : {0x0A, 0x0C, 0x01, 0xC8})
        t.Mets(o);
    nbk::SerialiseurVarElias::Ecris(t, 0);
    nbk::SerialiseurVarElias::Ecris(t, 5);
    ASSERT_EQ(t.Taille(), 6u);
    t.PositionneAuDebut();
    Resume r;
    r.Lis(t);
    EXPECT_EQ(static_cast<int>(r.type), 10);
    EXPECT_EQ(r.Info(), 0x010C);
    EXPECT_EQ(r.Cardinalitay(), 200);
    EXPECT_EQ(r.position, (nbk::_typPositionEncodageBloc{0, 5}));
    EXPECT_TRUE(r.texte.EstVide());
}

TEST_F(ResumesDicosTest, FiltrageDesResumes)
{
    FichierTemporaire f(FichierEssai());
    Gestionnaire g(f.Chemin());
    struct Cas {
        bool preferences;
        bool force;
        std::vector<std::u16string> attendus;
    };
    Cas const cas[] = {
        {false, false, {u"<b>12</b> combinaisons", u"vers, verre, ver", u"<b>2</b> locutions"}},
        {true, false, {u"<b>12</b> combinaisons", u"filtr&eacute;", u"<b>2</b> locutions"}},
        // Forced: the bit-4-only rhymes go even though the preferences do not filter.
        {false, true, {u"<b>12</b> combinaisons", u"filtr&eacute;", u"<b>2</b> locutions"}},
    };
    for (Cas const &c : cas) {
        Filtre(c.preferences);
        nbk::ListeT<Resume> l;
        EXPECT_TRUE(g.DonneResumesPourNoMot(contexte, 3, &l, c.force));
        EXPECT_EQ(Textes(l), c.attendus) << c.preferences << c.force;
    }
    Filtre(false);
    nbk::ListeT<Resume> l;
    ASSERT_TRUE(g.DonneResumesPourNoMot(contexte, 3, &l, false));
    ASSERT_EQ(l.Taille(), 3u);
    EXPECT_EQ(l[0].Cardinalitay(), 12);
    EXPECT_EQ(l[2].Info(), 4 | 8 | 16);
    l[2].DecodeEntitesHTML();
    // The language's own refusal.
    g.refuse = 5;
    ASSERT_TRUE(g.DonneResumesPourNoMot(contexte, 3, &l, false));
    EXPECT_EQ(Textes(l), (std::vector<std::u16string>{u"vers, verre, ver", u"<b>2</b> locutions"}));
}

TEST_F(ResumesDicosTest, MotsSansResumeOuTousFiltres)
{
    FichierTemporaire f(FichierEssai());
    Gestionnaire g(f.Chemin());
    Filtre(false);
    nbk::ListeT<Resume> l{Resume(Type(1), 4, 1, ChaineN(u"gardé"))};
    // No key: false, the list as it was.
    EXPECT_FALSE(g.DonneResumesPourNoMot(contexte, 4, &l, false));
    EXPECT_FALSE(g.DonneResumesPourNoMot(contexte, 1001, &l, false));
    ASSERT_EQ(l.Taille(), 1u);
    // All filtered out, or none stored: true and an empty list.
    EXPECT_TRUE(g.DonneResumesPourNoMot(contexte, 7, &l, false));
    EXPECT_TRUE(l.EstVide());
    EXPECT_TRUE(g.DonneResumesPourNoMot(contexte, 1000, &l, false));
    EXPECT_TRUE(l.EstVide());
    // A null list only asks whether the word has a key.
    EXPECT_TRUE(g.DonneResumesPourNoMot(contexte, 7, nullptr, false));
    EXPECT_FALSE(g.DonneResumesPourNoMot(contexte, 8, nullptr, false));
}

TEST_F(ResumesDicosTest, ResumeDUnOuvrage)
{
    FichierTemporaire f(FichierEssai());
    Gestionnaire g(f.Chemin());
    struct Cas {
        bool filtre;
        uint64_t mot;
        int type;
        uint16_t masque;
        char16_t const *attendu;
    };
    Cas const cas[] = {
        {false, 3, 14, 0, u"vers, verre, ver"},
        {true, 3, 14, 0, u"filtr&eacute;"},
        {false, 3, 14, 8, u""},            // the only rhymes with bit 8 are not shown unfiltered
        {false, 3, 2, 16, u"<b>2</b> locutions"},
        {false, 3, 2, 32, u""},            // a mark the summary lacks
        {false, 3, 3, 0, u""},             // neither bit: never shown
        {false, 3, 1, 0, u""},
        {true, 7, 8, 0, u"seulement filtré"},
        {false, 9, 5, 0, u""},
    };
    for (Cas const &c : cas) {
        Filtre(c.filtre);
        EXPECT_EQ(g.DonneResumePourNoMot(contexte, c.mot, Type(c.type), false, c.masque), ChaineN(c.attendu))
            << c.mot << " " << c.type << " " << c.masque;
    }
}

TEST(EcrivainResumesDicosTest, NumerosHorsDOrdre)
{
    resumesdicos::EcrivainResumesDicos e;
    e.Ajoute(5, nbk::ListeT<Resume>());
    EXPECT_THROW(e.Ajoute(5, nbk::ListeT<Resume>()), std::invalid_argument);
    EXPECT_THROW(e.Ajoute(2, nbk::ListeT<Resume>()), std::invalid_argument);
    EXPECT_EQ(e.DonneNombreMots(), 1u);
}

// Every look-up of every word, with and without filtering, on a file that may
// be damaged: an answer or nothing, never an exception or a read outside.
void ConsulteTout(Gestionnaire &g, ContextePerso const &contexte)
{
    for (uint64_t mot : {0, 3, 7, 1000, 123456789}) {
        nbk::ListeT<Resume> l;
        EXPECT_NO_THROW(g.DonneResumesPourNoMot(contexte, mot, &l, false));
        EXPECT_NO_THROW(g.DonneResumesPourNoMot(contexte, mot, &l, true));
        for (int type : {2, 5, 14})
            EXPECT_NO_THROW(g.DonneResumePourNoMot(contexte, mot, Type(type), false, 0));
    }
}

TEST_F(ResumesDicosTest, FichiersTronquesEtAbimes)
{
    Octets const sain = FichierEssai();
    Filtre(false);
    auto essaie = [&](Octets const &o) {
        FichierTemporaire f(o);
        std::unique_ptr<Gestionnaire> g;
        try {
            g = std::make_unique<Gestionnaire>(f.Chemin());
        } catch (nbk::exceptions::Exception const &) {
            return; // a damaged header refuses the file
        }
        ConsulteTout(*g, contexte);
    };
    for (std::size_t n = 0; n < sain.size(); ++n)
        essaie(Octets(sain.begin(), sain.begin() + std::ptrdiff_t(n)));
    for (std::size_t i = 0; i < sain.size(); ++i)
        for (unsigned char masque : {0x01, 0x80, 0xFF}) {
            Octets o = sain;
            o[i] ^= masque;
            essaie(o);
        }
}

TEST_F(ResumesDicosTest, ComptesEtPositionsHostiles)
{
    Filtre(false);
    // Where the one text of the hand-made store lies.
    nbk::_typPositionEncodageBloc place;
    {
        nbk::TamponMemoire t;
        nbk::EncodageParBlocCompresse e(t, 64, nbk::kCompressionZlib);
        place = e.EncodeChaine(ChaineN(u"texte"), nbk::ChaineN::kCodageUTF8);
    }
    // Word 1's value, written by hand: a count, then records whose block
    // position or offset points past the store.
    auto fichier = [](uint64_t compte, uint64_t bloc, uint64_t offset) {
        nbk::TamponMemoire valeur;
        nbk::SerialiseurVarElias::Ecris(valeur, compte);
        for (unsigned char o : {0x05, 0x04, 0x00, 0x01})
            valeur.Mets(o);
        nbk::SerialiseurVarElias::Ecris(valeur, bloc);
        nbk::SerialiseurVarElias::Ecris(valeur, offset);
        nbk::EcrivainClefsEntierTriesSurDisque table;
        table.Ajoute(1, valeur);
        nbk::TamponMemoire sortie;
        table.Ecris(sortie);
        // A block store holding one short text.
        nbk::EncodageParBlocCompresse e(sortie, 64, nbk::kCompressionZlib);
        e.EncodeChaine(ChaineN(u"texte"), nbk::ChaineN::kCodageUTF8);
        e.TermineEncodage();
        return OctetsDe(sortie);
    };
    struct Cas {
        uint64_t compte, bloc, offset;
        std::size_t attendus;
    };
    Cas const cas[] = {
        {1, place.positionBloc, place.offset, 1},
        {1000000, place.positionBloc, 0, 0}, // more records than bytes
        {1, 1u << 30, 0, 0},                 // a block past the file
        {1, place.positionBloc, 60, 0},      // an offset past the block's text
        {1, place.positionBloc, 1u << 20, 0}, // an offset past the block size
        {1, nbk::SerialiseurVarElias::kValeurMax, nbk::SerialiseurVarElias::kValeurMax, 0},
    };
    for (Cas const &c : cas) {
        FichierTemporaire f(fichier(c.compte, c.bloc, c.offset));
        Gestionnaire g(f.Chemin());
        nbk::ListeT<Resume> l;
        EXPECT_TRUE(g.DonneResumesPourNoMot(contexte, 1, &l, false)) << c.compte << " " << c.bloc;
        EXPECT_EQ(l.Taille(), c.attendus) << c.compte << " " << c.bloc << " " << c.offset;
        EXPECT_EQ(g.DonneResumePourNoMot(contexte, 1, Type(5), false, 0).EstVide(), c.attendus == 0);
    }
}

TEST(ResumesDicosGestionnaireTest, FichierAbsentOuTailleDeDonneesHostile)
{
    EXPECT_THROW(Gestionnaire(UniChemin(UniChaine("/nonexistent/Merlace.08.psi", UniChaine::kCodageUTF8))),
                 nbk::exceptions::Exception);
    // A table whose announced data size leads past the file.
    nbk::TamponMemoire t;
    nbk::SerialiseurVarElias::Ecris(t, 0);
    t.Mets(static_cast<unsigned char>(1));
    t.Mets(static_cast<unsigned char>(1));
    nbk::SerialiseurVarElias::Ecris(t, 100000);
    FichierTemporaire f(OctetsDe(t));
    EXPECT_THROW(Gestionnaire{f.Chemin()}, nbk::exceptions::Exception);
}

} // namespace
