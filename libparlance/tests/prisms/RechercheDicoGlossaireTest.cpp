// Glossaries: every layout the writer makes, the probe, info strings and word
// records, damaged and truncated files, the searches, and a glossary found by
// the search manager beside the main dictionary.

#include "libparlance/prisms/RechercheDicoGlossaire.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "tools/glossaires/EcrivainGlossaire.h"

namespace {

using nbk::ChaineN;
using rdico::RechercheDicoGlossaire;
using Octets = std::vector<unsigned char>;
using Options = rdico::InterfaceRechercheDico::TableOptions;

// A result of the test language: the form found with its number, the word
// number and the glossary's identifier; it keeps what the advanced search sets.
class FormeGlossaire : public fixture::FormeDicoNeutre {
public:
    // The base takes the text and word number. In the initializer list, ident(std::move(ident))
    // moves the parameter into the member of the same name. A result made without a form number
    // reports 0.
    FormeGlossaire(ChaineN texte, unsigned int noMot, ChaineN ident, unsigned int noForme = 0)
        : FormeDicoNeutre(std::move(texte), noMot), ident(std::move(ident)), noForme(noForme)
    {
    }
    // Tests with several sources use this identifier to tell which one gave a result.
    ChaineN IdentDico() const override { return ident; }
    unsigned int NoForme() const override { return noForme; }
    void MetsScore(uint32_t s) override { score = s; }
    void MetsIndice(uint8_t i) override { indice = i; }

    // These start values cannot be mistaken for what the advanced search sets: it is expected to
    // store score 0 and index 255. As indice is an int filled from a uint8_t, -1 can only mean
    // that MetsIndice was not called.
    uint32_t score = ~0u;
    int indice = -1;

private:
    ChaineN ident;
    unsigned int noForme;
};

// The smallest language part a glossary can be opened with: it turns automaton forms into
// FormeGlossaire objects and offers no spelling recovery. Since these two methods make the
// results, a test may cast a result of such a glossary back to FormeGlossaire.
class LangueEssai : public rdico::RechercheDicoGlossairePourLangue {
public:
    // The text is the form the automaton matched, while the word number comes from the record.
    // Searching an inflected form therefore gives that form with its word's number, as "louvoient"
    // gives louvoient/6, not louvoyer/6.
    void CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                           std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &fiche,
                           nbk::AutomateAcycliqueMin::_Forme const &forme, ChaineN const &ident) override
    {
        sortie = std::make_shared<FormeGlossaire>(forme.forme, fiche->Identificateur(), ident, forme.no);
    }
    // The prefix search hands over no record, so the result has word number 0 and an empty
    // identifier. Expected lists of that mode therefore read "lofer/0".
    void CreeInfoFormeDicoPourPrefixe(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                                      nbk::AutomateAcycliqueMin::_Forme const &forme) override
    {
        sortie = std::make_shared<FormeGlossaire>(forme.forme, 0, ChaineN());
    }
    // No recovery function, so searches through this class are exact. The test that corrects
    // typing errors takes the language searcher of a fixture module instead.
    nbk::RecuperationForme DonneFonctionRecuperation() override { return nullptr; }
};

std::string Essai(std::string const &nom)
{
    return std::string(QUORVEL_ESSAIS_GLOSSAIRES) + "/" + nom;
}

UniChemin Chemin(std::string const &chemin)
{
    return UniChemin(UniChaine(chemin.c_str(), UniChaine::kCodageUTF8));
}

// A file that cannot be opened gives an empty vector, not an error, so a missing sample shows up
// later as an empty file.
Octets Lis(std::string const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The text of a glossary source, read as bytes so that its UTF-8 and line ends reach the writer
// unchanged.
std::string Source(std::string const &nom)
{
    Octets const o = Lis(std::string(QUORVEL_SOURCES_GLOSSAIRES) + "/" + nom);
    return std::string(o.begin(), o.end());
}

// A file of the test's own in the temporary folder, removed with the object.
class FichierTemporaire {
public:
    // The process number keeps test processes running side by side apart, and the counter keeps
    // apart several objects alive in one process. The path is built before the body runs, because
    // Ecris needs it.
    explicit FichierTemporaire(Octets const &octets)
        : chemin((std::filesystem::temp_directory_path() /
                  ("glossaire_" + std::to_string(getpid()) + "_" + std::to_string(++compteur) + ".glo"))
                     .string())
    {
        Ecris(octets);
    }
    // Removal goes by path and happens even when a test stops early on a failed ASSERT, since the
    // object is then destroyed on return.
    ~FichierTemporaire() { std::filesystem::remove(chemin); }
    // Replaces the whole content, so one object can serve a long loop of damaged variants. A
    // glossary still open on the path must be gone before the next call, because truncating the
    // file would change it under its reader.
    void Ecris(Octets const &octets) const
    {
        // The stream is local: it is flushed and closed on return, so the bytes are on file before
        // the caller opens the path.
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
    }
    std::string const chemin;

private:
    static inline int compteur = 0;
};

// Shared base of the glossary tests. The context is a fixture member and the glossaries are locals
// of the test bodies, so the context outlives every glossary opened with it.
class GlossaireTest : public ::testing::Test {
protected:
    // Construction alone reads no structure; Charge does, and raises OuvertureEchouee for a
    // refused file. The exception passes through to the caller and the unique_ptr frees the
    // half-opened object.
    std::unique_ptr<RechercheDicoGlossaire> Ouvre(std::string const &chemin)
    {
        auto g = std::make_unique<RechercheDicoGlossaire>(contexte, Chemin(chemin), std::make_unique<LangueEssai>());
        g->Charge();
        return g;
    }
    // The temporary file is deleted when this returns, while the glossary goes on being used. This
    // relies on POSIX removal, where a mapping or an open descriptor stays valid after the name is
    // gone.
    std::unique_ptr<RechercheDicoGlossaire> OuvreOctets(Octets const &octets)
    {
        FichierTemporaire const f(octets);
        return Ouvre(f.chemin);
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

// Writes the results in list order as "form/word" joined by commas, for example
// "drisses/8,drisse/8". A comparison with this text checks forms, word numbers, count and order at
// once.
std::u16string Textes(rdico::ListeInfoFormes const &formes)
{
    std::u16string s;
    for (std::size_t i = 0; i < formes.Taille(); ++i) {
        if (i)
            s += u",";
        // The comma is added before an item and not after it, so an empty list gives an empty text
        // and no comma trails.
        s += formes[i]->DonneChaine().DonneWCString();
        s += u"/" + ChaineN(std::to_string(formes[i]->DonneNoMot()), ChaineN::kCodageUTF8).DonneWCString();
    }
    return s;
}

// ---- Layouts ----

struct CasLayout {
    char const *fichier;
    uint32_t version;
    uint64_t nbCles; // the form-key count, all ones when the layout stores none
};

// Runs one body over a sample of each layout, so a field that only some layouts store must still
// read the same, apart from the key count.
class GlossaireLayout : public GlossaireTest, public ::testing::WithParamInterface<CasLayout> {};

TEST_P(GlossaireLayout, OpensWithItsInfosRecordsAndIndex)
{
    CasLayout const cas = GetParam();
    auto const g = Ouvre(Essai(cas.fichier));
    EXPECT_EQ(g->DonneVersion(), cas.version);
    EXPECT_EQ(g->DonneNom(), ChaineN(u"Glossaire de voile"));
    EXPECT_EQ(g->DonneComplementNom(), ChaineN(u"(essai)"));
    EXPECT_EQ(g->Ident(), ChaineN(u"ESSAI-VOILE-FR"));
    EXPECT_EQ(g->DonneIdentDico(), ChaineN(u"ESSAI-VOILE-FR"));
    EXPECT_EQ(g->DonneInfo(RechercheDicoGlossaire::kInfoVersion), ChaineN(u"2.0"));
    EXPECT_EQ(g->NomComplet(), ChaineN(u"Glossaire de voile (essai)"));
    // The mask has one bit per language: 2 is bit 1, French here, and the English sample gives 4,
    // bit 2.
    EXPECT_EQ(g->DonneMasqueLangues(), 2u);
    EXPECT_FALSE(g->EstDicoMerlace());
    EXPECT_EQ(g->DonneNombreDeMots(), 10u);
    // Eighteen bits hold the form number and two more the position of a word among those sharing
    // the form, 0 to 3. The test of form pairs further down rebuilds keys from these widths.
    EXPECT_EQ(g->DonneNbBitsNoForme(), 18);
    EXPECT_EQ(g->DonneNbBitsIndice(), 2);
    EXPECT_EQ(g->DonneValeurStructure(), 76869u);
    // The ten words plus the unused entry 0 make 11 keys in the layouts that store the count.
    EXPECT_EQ(g->DonneNbClesForme(), cas.nbCles);

    // Word 2 has an inflection, two number traits and two text traits, so each of these parts of a
    // record is read back and compared with its source.
    auto const fiche = g->DonneInfoFormeCanonique(2);
    ASSERT_NE(fiche, nullptr);
    EXPECT_FALSE(fiche->EstDicoPerso());
    EXPECT_EQ(fiche->Identificateur(), 2u);
    EXPECT_EQ(fiche->Forme(), ChaineN(u"grand-voile"));
    EXPECT_EQ(fiche->Categ(), 1u);
    ASSERT_EQ(fiche->FormesFlechies().size(), 1u);
    EXPECT_EQ(fiche->FormesFlechies()[0].Type(), 2);
    EXPECT_EQ(fiche->FormesFlechies()[0].Forme(), ChaineN(u"grand-voiles"));
    using Trait = rdico::InfoFormeCanoniqueDicoPerso::Trait;
    // Compared as a whole list, so the order of the trait pairs counts as well as their values.
    EXPECT_EQ(fiche->PreteTraits().VersListeC(), (nbk::ListeC<Trait>{{1, 2}, {3, 4}}));
    ASSERT_EQ(fiche->PreteTraitsChaine().size(), 2u);
    EXPECT_EQ(fiche->PreteTraitsChaine()[0].first, 1u);
    EXPECT_EQ(fiche->PreteTraitsChaine()[0].second, ChaineN(u"voile principale"));
    EXPECT_EQ(fiche->PreteTraitsChaine()[1].second, ChaineN(u"gréement"));
    EXPECT_EQ(g->FormeCanoniquePourNoMot(6), ChaineN(u"louvoyer"));
    // Variant 0 of a word is its canonical form, hence the same text as the line above.
    EXPECT_EQ(g->DonneVariante(6, 0), ChaineN(u"louvoyer"));
}

// All ones stands for two situations: the oldest layout has a key table but does not store its
// length, while the last one has no table to read. The last two versions differ in their lowest
// bit alone.
INSTANTIATE_TEST_SUITE_P(
    ChaqueVersion, GlossaireLayout,
    ::testing::Values(CasLayout{"glossaire_fr_1000000.glo", 0x1000000, ~uint64_t(0)},
                      // One key per word number, entry 0 unused.
                      CasLayout{"glossaire_fr_1100000.glo", 0x1100000, 11},
                      CasLayout{"glossaire_fr_1200000.glo", 0x1200000, 11},
                      CasLayout{"glossaire_fr_1300000.glo", 0x1300000, 11},
                      CasLayout{"glossaire_fr_1400000.glo", 0x1400000, 11},
                      // Without advanced-search index: no form-key table is read.
                      CasLayout{"glossaire_fr_1400001.glo", 0x1400001, ~uint64_t(0)}));

TEST_F(GlossaireTest, StoredBitCountsAndValueFromTheNewerHeader)
{
    // The default version must be one that stores the value, or the 1234 below would not come
    // back.
    glossaires::OptionsEcriture options;
    options.valeur = 1234;
    auto const g = OuvreOctets(glossaires::EcrisGlossaire(Source("glossaire_fr.tsv"), options));
    EXPECT_EQ(g->DonneValeurStructure(), 1234u);
    options.version = 0x1200000; // the value is not stored below 0x1300000
    auto const ancien = OuvreOctets(glossaires::EcrisGlossaire(Source("glossaire_fr.tsv"), options));
    // The writer was still given 1234, but this layout has no place for it. The reader then
    // supplies 76869 by itself, the same value the samples show for their oldest layouts.
    EXPECT_EQ(ancien->DonneValeurStructure(), 76869u);
}

TEST_F(GlossaireTest, EnglishByBitTwoAndProbe)
{
    auto const g = Ouvre(Essai("glossaire_en.glo"));
    EXPECT_EQ(g->DonneMasqueLangues(), 4u);
    EXPECT_EQ(g->Ident(), ChaineN(u"SAMPLE-SAILING-EN"));
    // Starting from Invalide shows that the probe itself sets the language. The second probe then
    // has to replace Anglais by Francais, and does so on the oldest layout.
    eLangue langue = eLangue::Invalide;
    EXPECT_TRUE(rdico::LisEnteteGlossaire(Chemin(Essai("glossaire_en.glo")), langue));
    EXPECT_EQ(langue, eLangue::Anglais);
    EXPECT_TRUE(rdico::LisEnteteGlossaire(Chemin(Essai("glossaire_fr_1000000.glo")), langue));
    EXPECT_EQ(langue, eLangue::Francais);
}

TEST_F(GlossaireTest, ProbeRefusesWhatIsNotAGlossary)
{
    eLangue langue = eLangue::Invalide;
    // A missing file is an answer of false, not an exception, so a caller can probe any path.
    EXPECT_FALSE(rdico::LisEnteteGlossaire(Chemin(Essai("absent.glo")), langue));
    Octets const bon = Lis(Essai("glossaire_fr_1400000.glo"));
    // An empty file, one cut inside the four-byte magic, and one long enough for magic and version
    // but starting with other bytes.
    for (Octets const &octets : {Octets{}, Octets(bon.begin(), bon.begin() + 3), Octets{'P', 'K', 3, 4, 0, 0, 0, 1}}) {
        FichierTemporaire const f(octets);
        EXPECT_FALSE(rdico::LisEnteteGlossaire(Chemin(f.chemin), langue));
    }
    // A refusal leaves the output argument untouched: after four of them the language still has
    // its first value.
    EXPECT_EQ(langue, eLangue::Invalide);
}

TEST_F(GlossaireTest, VersionLimitAndMagic)
{
    Octets octets = Lis(Essai("glossaire_fr_1400000.glo"));
    // Overwrites bytes 4 to 7, the version, lowest byte first. 0x140FFFF is written as FF FF 40
    // 01.
    auto version = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            octets[4 + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    // The limit is tested on both sides: 0x140FFFF is the last version accepted and 0x1410000 the
    // first refused. The low 16 bits alone do not make a file too recent.
    version(0x140FFFF);
    EXPECT_EQ(OuvreOctets(octets)->DonneVersion(), 0x140FFFFu);
    version(0x1410000);
    // A try block instead of EXPECT_THROW, because the explanation is checked too: the user must
    // be told that the glossary is too recent, not that it is unrecognized. Reaching ADD_FAILURE
    // means that nothing was raised.
    try {
        OuvreOctets(octets);
        ADD_FAILURE() << "a too recent glossary was opened";
    } catch (nbk::exceptions::OuvertureEchouee const &e) {
        std::string const texte = e.Explication().PreteUTF8();
        EXPECT_NE(texte.find("trop récent"), std::string::npos) << texte;
    }
    // A valid version is put back first, so the refusal below can come only from the changed first
    // byte of the magic.
    version(0x1400000);
    octets[0] = 0x48;
    try {
        OuvreOctets(octets);
        ADD_FAILURE() << "a file without the magic was opened";
    } catch (nbk::exceptions::OuvertureEchouee const &e) {
        std::string const texte = e.Explication().PreteUTF8();
        EXPECT_NE(texte.find("non reconnu"), std::string::npos) << texte;
    }
}

TEST_F(GlossaireTest, EmptyInfoDirectory)
{
    std::string source = Source("glossaire_fr.tsv");
    std::string sansInfos;
    // Copies the source without its info lines, those starting with '@'. From "@1\tA\nfoc\t1\n",
    // the first line ends at 4 and is dropped, the second starts at 5 and is kept, and the start
    // then reaches 11, the size, which ends the loop.
    for (std::size_t debut = 0; debut < source.size();) {
        // When the last line has no line end, fin is npos; fin - debut is then huge and substr
        // stops at the end of the text.
        std::size_t const fin = source.find('\n', debut);
        std::string const ligne = source.substr(debut, fin - debut);
        if (ligne.empty() || ligne[0] != '@')
            sansInfos += ligne + "\n";
        debut = fin == std::string::npos ? source.size() : fin + 1;
    }
    // The oldest and the newest layout, each with a directory that holds no entry. Such a file
    // must open, with empty infos.
    for (uint32_t v : {0x1000000u, 0x1400000u}) {
        auto const g = OuvreOctets(glossaires::EcrisGlossaire(sansInfos, {v, 76869}));
        EXPECT_TRUE(g->DonneInfos().empty());
        EXPECT_TRUE(g->DonneNom().EstVide());
        EXPECT_TRUE(g->Ident().EstVide());
        // The full name is the name, a blank and the complement. With both empty the blank
        // remains.
        EXPECT_EQ(g->NomComplet(), ChaineN(u" "));
    }
}

TEST_F(GlossaireTest, WordNumbersOutsideTheGlossaryReadNothing)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    // Words are numbered from 1 to 10. The three values are the unused entry 0, the first number
    // past the end, and the largest unsigned value, for which any n + 1 wraps round to 0.
    for (unsigned int n : {0u, 11u, 0xFFFFFFFFu}) {
        EXPECT_EQ(g->DonneInfoFormeCanonique(n), nullptr) << n;
        EXPECT_TRUE(g->FormeCanoniquePourNoMot(n).EstVide()) << n;
        std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> fiche;
        EXPECT_FALSE(g->InfoFormeCanoniqueDicoPersoPourInfoForme(n, fiche));
    }
    // Without a structure, nothing at all.
    RechercheDicoGlossaire vide(contexte, Chemin(Essai("glossaire_fr_1400000.glo")), std::make_unique<LangueEssai>());
    // This object was built on a good file but Charge was not called. Its methods must answer
    // null, 0 or an empty list instead of reaching for the absent structure.
    EXPECT_EQ(vide.DonneInfoFormeCanonique(1), nullptr);
    EXPECT_EQ(vide.DonneValeurStructure(), 0u);
    rdico::ListeInfoFormes trouvees;
    vide.DonneMots(ChaineN(u"foc"), Options(), trouvees, nullptr);
    EXPECT_EQ(trouvees.Taille(), 0u);
}

// ---- Damaged files ----

std::shared_ptr<CritereSimpleRechercheAvancee> Critere(UniChaine const &ident, ValeurRechercheAvancee attendu,
                                                      UniChaine const &operateur = UniChaine())
{
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(ident);
    // The expected value is always set, while the operator is set only when one is given. Without
    // an operator the search compares for equality: "foc" finds foc and not focs.
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, ValeurRechercheAvancee::DepuisChaine(operateur));
    return c;
}

ValeurRechercheAvancee Texte(char16_t const *texte)
{
    return ValeurRechercheAvancee::DepuisChaine(UniChaine(texte));
}

// One query of each kind, for the traversal of damaged files.
std::vector<std::shared_ptr<CritereRechercheAvancee const>> CriteresDeParcours()
{
    // The two criteria on the word work through the automaton. The others need the advanced-search
    // tables and find nothing in a layout without them, so both groups are needed to touch all
    // these sections.
    return {Critere(kCritereMot, Texte(u"lo"), kOperateurCommencePar),
            Critere(kCritereMot, Texte(u"sedir"), kOperateurAnagramme),
            Critere(kCritereCategorieGrammaticale, Texte(u"Nom")),
            Critere(kCritereNombreDeLettres, ValeurRechercheAvancee::DepuisNombre(5), kOperateurEstSuperieur),
            Critere(kCritereGenre, Texte(u"Masculin"), kOperateurNEstPas),
            Critere(kCritereGraphieRectifiee, Texte(u"Non"))};
}

// Every search and every record of a glossary that opened, so that the
// sanitizers see each read of a damaged file.
void ParcoursComplet(RechercheDicoGlossaire &g)
{
    // Starts at 0 and goes one past the last word, so the two numbers just outside the range are
    // tried along with every valid record.
    for (unsigned int n = 0; n <= g.DonneNombreDeMots() + 1; ++n)
        (void)g.DonneInfoFormeCanonique(n);
    rdico::ListeInfoFormes trouvees;
    Options options;
    // Each text goes through all three searches, whatever it was meant for: "dri*" is also looked
    // up as a plain word and "sedir" also as a wildcard pattern.
    for (char16_t const *texte : {u"foc", u"écoutes", u"sedir", u"dri*", u"lo"}) {
        g.DonneMots(ChaineN(texte), options, trouvees, nullptr);
        g.DonneMotsAnagrammes(ChaineN(texte), options, trouvees, nullptr);
        g.DonneMotsAvecJoker(ChaineN(texte), options, trouvees, nullptr);
    }
    // Set after the loop, so that the prefix mode affects one search only. The advanced queries
    // below get fresh options.
    options[rdico::ModePrefixe] = 1;
    g.DonneMots(ChaineN(u"lo"), options, trouvees, nullptr);
    for (auto const &critere : CriteresDeParcours())
        g.DonneMotsAvecRechercheAvancee(critere, Options(), trouvees, nullptr);
}

TEST_F(GlossaireTest, TruncatedFilesAreRefused)
{
    for (char const *nom : {"glossaire_fr_1000000.glo", "glossaire_fr_1400000.glo", "glossaire_fr_1400001.glo"}) {
        Octets const bon = Lis(Essai(nom));
        // Written whole at first, then rewritten by each turn of the loop, so a single path serves
        // all the cuts.
        FichierTemporaire const f(bon);
        // The oldest layout does not store the length of its form-key table (one
        // key of 3 bytes per word and entry 0): cut inside it, the file opens and
        // the keys that are gone are not read.
        std::size_t const sansCompte = std::string(nom) == "glossaire_fr_1000000.glo" ? 3 * 11 : 0;
        // Every cut in the header, then a sample of the rest (each cut costs a mapping).
        for (std::size_t taille = 0; taille < bon.size(); taille += taille < 64 ? 1 : 5) {
            f.Ecris(Octets(bon.begin(), bon.begin() + static_cast<std::ptrdiff_t>(taille)));
            // For the layouts that store the count, sansCompte is 0 and this is never true, as
            // taille stays below the size: every cut must be refused. For the oldest, cuts that
            // remove at most the last 33 bytes, 11 keys of 3 bytes, must open.
            if (taille >= bon.size() - sansCompte) {
                // Local to this block, so the glossary is closed before the next turn truncates
                // the file it was opened on.
                auto const g = Ouvre(f.chemin);
                ParcoursComplet(*g);
                continue;
            }
            // The message names the layout and the cut, since one test goes through hundreds of
            // files.
            EXPECT_THROW(Ouvre(f.chemin), nbk::exceptions::OuvertureEchouee) << nom << " cut at " << taille;
        }
    }
}

TEST_F(GlossaireTest, DamagedBytesAreRefusedOrReadSafely)
{
    for (char const *nom : {"glossaire_fr_1000000.glo", "glossaire_fr_1400000.glo"}) {
        Octets const bon = Lis(Essai(nom));
        FichierTemporaire const f(bon);
        int ouverts = 0;
        // Every byte of the first 64, which cover the start of the header, then every third one to
        // keep the run short.
        for (std::size_t i = 0; i < bon.size(); i += i < 64 ? 1 : 3)
            for (unsigned char masque : {0xFF}) {
                // A fresh copy each time, so exactly one byte differs from the good file. The mask
                // FF inverts all its bits.
                Octets abime = bon;
                abime[i] ^= masque;
                f.Ecris(abime);
                // Declared outside the try so that it survives into the searches, yet inside the
                // loop body so that it is closed before the next rewrite.
                std::unique_ptr<RechercheDicoGlossaire> g;
                // Opening may fail in one way only. Any other exception type is not caught here
                // and fails the test.
                try {
                    g = Ouvre(f.chemin);
                } catch (nbk::exceptions::OuvertureEchouee const &) {
                    continue;
                }
                ++ouverts;
                // Unlike the opening, a search may raise any exception of the library's base type.
                // What counts is that it ends in a result or in such an exception.
                try {
                    ParcoursComplet(*g);
                } catch (nbk::exceptions::Exception const &) {
                    // A damaged section met by a search raises; it never reads past.
                }
            }
        // Damage inside a record or a text still opens: the rest stays usable.
        EXPECT_GT(ouverts, 0) << nom;
    }
}

// A fuzzer's finding: one byte of the words-per-form index changed, so that the
// entry of a form points outside its data area. The file opens (its sections
// all fit); the searches that meet that form used to raise out of the search.
TEST_F(GlossaireTest, DamagedWordListOfAFormReadsNothing)
{
    // The source is spelled out here and not read from the sample, because the byte offset below
    // depends on every character of it.
    std::string const source = "@1\tGlossaire de voile\n@2\t(essai)\n@3\tESSAI-VOILE-FR\n@4\t2.0\n"
                               "foc\t1\t2:focs\t1:2\t1=voile d'avant triangulaire\t3\n"
                               "grand-voile\t1\t2:grand-voiles\t1:2,3:4\t1=voile principale|2=gréement\t28\n"
                               "écoute\t1\t2:écoutes\t\t1=cordage qui règle une voile\t12\n"
                               "hale-bas\t1\t\t\t\t35\n"
                               "louvoyer\t2\t3:louvoie,3:louvoient\t\t1=avancer en zigzag contre le vent\t0\n"
                               "lofer\t2\t3:lofe\t\t\t0\n"
                               "dires\t1\t\t\t\t50\n";
    Octets octets = glossaires::EcrisGlossaire(source, {0x1400000, 76869});
    constexpr std::size_t kOctetAbime = 579;
    // Both checks are ASSERTs: if the writer lays the file out otherwise, offset 579 is some other
    // byte and the rest of the test would prove nothing.
    ASSERT_GT(octets.size(), kOctetAbime);
    ASSERT_EQ(octets[kOctetAbime], 18) << "the writer's layout changed: find the byte again";
    // Replaces 18 by 50 in the entry of one form, which then points past its data area while the
    // sections still fit the file.
    octets[kOctetAbime] = 50;
    auto const g = OuvreOctets(octets);
    // Stricter than the loop over damaged bytes, where a search may raise: here the damaged form
    // has to be passed over silently.
    EXPECT_NO_THROW(ParcoursComplet(*g));
}

TEST_F(GlossaireTest, DamagedRecordReadsNothing)
{
    // The record of the last word gets an inflection count its data area cannot hold.
    std::string source = "@3\tX\nabc\t1\nmot\t2\t\t\t\n";
    Octets octets = glossaires::EcrisGlossaire(source, {0x1400001, 76869});
    auto const g = OuvreOctets(octets);
    // Makes sure the record reads correctly before it is damaged, so the null expected later is
    // due to the damage.
    ASSERT_NE(g->DonneInfoFormeCanonique(2), nullptr);
    // Its record: identifier 2, its form number, category 2, three empty counts.
    // One-byte VarElias numbers carry the marker bit 0x80.
    Octets motif{0x82, 0x80, 0x82, 0x80, 0x80, 0x80};
    // The glossary has two forms, numbered 0 and 1 by the automaton. Which of them belongs to
    // "mot" is not assumed: both patterns are tried, 0x80 and then 0x81 in the second byte.
    for (unsigned char forme = 0; forme < 2; ++forme) {
        motif[1] = static_cast<unsigned char>(0x80 | forme);
        auto const it = std::search(octets.begin(), octets.end(), motif.begin(), motif.end());
        if (it == octets.end())
            continue;
        Octets abime = octets;
        *(abime.begin() + (it - octets.begin()) + 3) = 0xFF; // one-byte count 127
        // The byte three places into the match is the inflection count. It goes from 0x80, none,
        // to 0xFF, which is 127 with the marker bit, far more than the record holds.
        auto const h = OuvreOctets(abime);
        EXPECT_EQ(h->DonneInfoFormeCanonique(2), nullptr);
        // The damage stays confined: word 1 can still be read from the same open glossary.
        EXPECT_NE(h->DonneInfoFormeCanonique(1), nullptr);
        return;
    }
    FAIL() << "record not found";
}

// ---- Searches ----

TEST_F(GlossaireTest, WordSearch)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    // An inflected form is found as typed with the number of its word: focs belongs to word 1 and
    // louvoient to word 6.
    struct Cas {
        char16_t const *texte;
        char16_t const *attendu;
    } const cas[] = {
        {u"foc", u"foc/1"},
        {u"focs", u"focs/1"},
        {u"louvoient", u"louvoient/6"},
        {u"absent", u""},
    };
    for (Cas const &c : cas) {
        rdico::ListeInfoFormes trouvees;
        g->DonneMots(ChaineN(c.texte), Options(), trouvees, nullptr);
        // The length of the searched text is printed to identify the case, as the UTF-16 text
        // itself has no stream output.
        EXPECT_EQ(Textes(trouvees), c.attendu) << std::u16string(c.texte).size();
    }
    // The word search empties the list first.
    rdico::ListeInfoFormes trouvees;
    // A leftover entry is put in so that an unsuccessful search has something to remove.
    trouvees.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(ChaineN(u"avant")));
    g->DonneMots(ChaineN(u"absent"), Options(), trouvees, nullptr);
    EXPECT_EQ(trouvees.Taille(), 0u);
}

TEST_F(GlossaireTest, LexicalAnalysisShiftsPositions)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    Options options;
    options[rdico::AnalyseLexicale] = 1;
    rdico::ListeInfoFormes trouvees;
    g->DonneMots(ChaineN(u"xx drisse"), options, trouvees, nullptr);
    ASSERT_EQ(Textes(trouvees), u"drisse/8");
    // The position counts from the start of the whole text. In "xx drisse" the two letters and the
    // blank take 0 to 2, so the word found begins at 3.
    EXPECT_EQ(trouvees[0]->DonneDebut(), 3);
}

TEST_F(GlossaireTest, PhraseAnalysisMatchesBlankAndHyphen)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    Options options;
    rdico::ListeInfoFormes trouvees;
    // Without phrase analysis a blank is not taken for the hyphen of hale-bas.
    g->DonneMots(ChaineN(u"hale bas"), options, trouvees, nullptr);
    EXPECT_EQ(Textes(trouvees), u"");
    options[rdico::AnalyseDePhrase] = 1;
    g->DonneMots(ChaineN(u"hale bas"), options, trouvees, nullptr);
    EXPECT_EQ(Textes(trouvees), u"hale-bas/5");
    // A full stop is no substitute for the hyphen, even in phrase analysis. The empty text also
    // shows that hale-bas from the previous search has been removed from the list.
    g->DonneMots(ChaineN(u"hale.bas"), options, trouvees, nullptr);
    EXPECT_EQ(Textes(trouvees), u"");
}

TEST_F(GlossaireTest, AnagramWildcardAndPrefixModes)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    rdico::ListeInfoFormes trouvees;
    // The five letters of "sired" make both dires and rides. Textes keeps the list order, so the
    // order of the two results is part of what is checked here.
    g->DonneMotsAnagrammes(ChaineN(u"sired"), Options(), trouvees, nullptr);
    EXPECT_EQ(Textes(trouvees), u"dires/10,rides/9");
    // The inflected drisses comes before drisse, and both carry word number 8: the wildcard search
    // returns matching forms, not one result per word.
    g->DonneMotsAvecJoker(ChaineN(u"dri*"), Options(), trouvees, nullptr);
    EXPECT_EQ(Textes(trouvees), u"drisses/8,drisse/8");

    Options prefixe;
    prefixe[rdico::ModePrefixe] = 1;
    // The prefix mode gives the prefix automaton's forms that begin the text, as
    // they are, without records (word number 0).
    g->DonneMots(ChaineN(u"lofer"), prefixe, trouvees, nullptr);
    EXPECT_EQ(Textes(trouvees), u"lofer/0,lofe/0");
}

TEST_F(GlossaireTest, WordsStartingWithAnEmptyListFindNothing)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    rdico::ListeInfoFormes trouvees;
    trouvees.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(ChaineN(u"avant")));
    // An empty list of beginnings is not an error, and it still empties the results, here the
    // entry added just above.
    EXPECT_NO_THROW(g->DonneMotsCommencantAvecListe(rdico::InterfaceRechercheDico::ListeChaines(), Options(),
                                                    trouvees, nullptr));
    EXPECT_EQ(trouvees.Taille(), 0u);
}

TEST_F(GlossaireTest, ExclusionsOfTheParticularGlossary)
{
    std::string const mots = "un\t1\ndeux\t1\n";
    // Builds a two-word glossary that varies only in its identifier and version, the two things
    // the exclusions depend on. "un" is word 1.
    auto glossaire = [&](char const *ident, char const *version) {
        return OuvreOctets(glossaires::EcrisGlossaire(
            std::string("@3\t") + ident + "\n@4\t" + version + "\n" + mots, {0x1400000, 76869}));
    };
    char const *const particulier = "C0286EBD-786C-402C-A7B7-9D7E9814D0F7";
    // The count for "un" is enough: 0 when word 1 is excluded, 1 when it is found.
    auto cherche = [](RechercheDicoGlossaire &g) {
        rdico::ListeInfoFormes trouvees;
        g.DonneMots(ChaineN(u"un"), Options(), trouvees, nullptr);
        return trouvees.Taille();
    };
    // Exclusion needs both conditions. This identifier with 1.5 hides word 1, the same identifier
    // with 1.3.4 sets only the list exclusion and still finds it, and another identifier with 1.5
    // hides nothing.
    auto const v15 = glossaire(particulier, "1.5");
    EXPECT_TRUE(v15->ExclutMot1());
    EXPECT_EQ(cherche(*v15), 0u);
    auto const v134 = glossaire(particulier, "1.3.4");
    EXPECT_TRUE(v134->ExclutListe());
    EXPECT_FALSE(v134->ExclutMot1());
    EXPECT_EQ(cherche(*v134), 1u);
    auto const autre = glossaire("AUTRE", "1.5");
    EXPECT_FALSE(autre->ExclutMot1());
    EXPECT_EQ(cherche(*autre), 1u);
}

// ---- With the search manager ----

TEST_F(GlossaireTest, FoundBesideTheMainDictionaryInRegistrationOrder)
{
    std::string const source = "@3\tGLOSSAIRE-CHIEN\nchien\t1\t2:chiens\n";
    FichierTemporaire const f(glossaires::EcrisGlossaire(source, {0x1400000, 76869}));
    RechercheDicoGlossaire glossaire(contexte, Chemin(f.chemin), std::make_unique<LangueEssai>());
    glossaire.Charge();
    auto const voile = Ouvre(Essai("glossaire_fr_1400000.glo"));
    auto const anglais = Ouvre(Essai("glossaire_en.glo"));

    // The manager is handed plain pointers to the glossaries, which stay owned by this test. It is
    // declared after them and so destroyed first.
    rdico::GestionnaireRechercheDico gestionnaire;
    auto const fr = std::make_shared<fixture::RechercheDicoFixture>(
        UniChemin(std::string(PARLANCE_LEXIQUES_FIXTURE) + "/lexique.fr.qlx", UniChaine::kCodageUTF8),
        eLangue::Francais);
    gestionnaire.Ajoute(fr);
    gestionnaire.AjoutGlossaire(voile.get());
    gestionnaire.AjoutGlossaire(anglais.get());
    gestionnaire.AjoutGlossaire(&glossaire);

    rdico::ListeInfoFormes trouvees;
    gestionnaire.Cherche(ChaineN(u"chien"), Options(), trouvees, eLangue::Francais);
    // At least two, not exactly two, because the main dictionary may give several results for the
    // word. The checks therefore look at the first and the last entry.
    ASSERT_GE(trouvees.Taille(), 2u);
    EXPECT_EQ(trouvees[0]->IdentDico(), fr->DonneIdentDico());
    // Neither sailing glossary contributes the last entry, though both were registered earlier:
    // the French one comes before this one, and the English one is not asked in a French search.
    EXPECT_EQ(trouvees[trouvees.Taille() - 1]->IdentDico(), ChaineN(u"GLOSSAIRE-CHIEN"));
    EXPECT_EQ(trouvees[trouvees.Taille() - 1]->DonneNoMot(), 1u);

    // A word of a glossary by its number alone: its canonical form, from the
    // glossary's index.
    auto const parNumero = gestionnaire.DonneInfoFormePourNoMotIdentDico(6, voile->Ident(), UniChaine(), -1, 0);
    // The result carries louvoyer, the canonical form of word 6, without any text having been
    // searched.
    ASSERT_NE(parNumero, nullptr);
    EXPECT_EQ(parNumero->DonneChaine(), ChaineN(u"louvoyer"));
    EXPECT_EQ(parNumero->DonneNoMot(), 6u);
    // The glossary ends at word 10, so number 11 gives null and not a neighbouring word.
    EXPECT_EQ(gestionnaire.DonneInfoFormePourNoMotIdentDico(11, voile->Ident(), UniChaine(), -1, 0), nullptr);

    // The English glossary answers English searches only.
    gestionnaire.Cherche(ChaineN(u"jib"), Options(), trouvees, eLangue::Anglais);
    ASSERT_FALSE(trouvees.EstVide());
    EXPECT_EQ(trouvees[trouvees.Taille() - 1]->IdentDico(), ChaineN(u"SAMPLE-SAILING-EN"));
    // A list of its own, so that nothing from the English search can be mistaken for a French
    // result.
    rdico::ListeInfoFormes francais;
    gestionnaire.Cherche(ChaineN(u"jib"), Options(), francais, eLangue::Francais);
    // Other French sources may or may not know "jib", so the list is not required to be empty,
    // only to hold nothing from the English glossary.
    for (std::size_t i = 0; i < francais.Taille(); ++i)
        EXPECT_NE(francais[i]->IdentDico(), ChaineN(u"SAMPLE-SAILING-EN"));
}

} // namespace

namespace {

TEST_F(GlossaireTest, LimitsOfTheWordSearchAndFormsOfManyWords)
{
    // One form shared by 300 words: the word search keeps its limit, the
    // wildcard search (no limit of its own) returns every word.
    std::string source;
    // Identical lines are separate words: this gives numbers 1 to 300 to a single form, more than
    // fits in a one-byte count.
    for (int i = 0; i < 300; ++i)
        source += "voile\t1\n";
    auto const g = OuvreOctets(glossaires::EcrisGlossaire(source, {}));
    struct Cas {
        uint64_t maximum;
        std::size_t attendus;
    } const cas[] = {{0, 20}, {5, 5}, {1000, 300}};
    // A maximum of 0 means the default limit of 20, not "no result" and not "no limit". 5 cuts the
    // list, and 1000 is above the 300 words there are, so all come back.
    for (Cas const &c : cas) {
        Options options;
        options[rdico::MaxMotsATrouver] = c.maximum;
        rdico::ListeInfoFormes trouvees;
        g->DonneMots(ChaineN(u"voile"), options, trouvees, nullptr);
        EXPECT_EQ(trouvees.Taille(), c.attendus) << c.maximum;
    }
    rdico::ListeInfoFormes trouvees;
    g->DonneMotsAvecJoker(ChaineN(u"voil?"), Options(), trouvees, nullptr);
    ASSERT_EQ(trouvees.Taille(), 300u);
    // The last entry has the last number: the words of one form come in order and none is dropped
    // or repeated at the end.
    EXPECT_EQ(trouvees[299]->DonneNoMot(), 300u);
}

TEST_F(GlossaireTest, ResultsOfFormNumbers)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    // The numbers of the forms the automaton gives "louvoyer" and "foc".
    rdico::ListeInfoFormes trouvees;
    g->DonneMots(ChaineN(u"louvoyer"), Options(), trouvees, nullptr);
    ASSERT_EQ(trouvees.Taille(), 1u);
    // The form number is taken from a search result because the automaton assigns it; a constant
    // would tie the test to one sample file.
    unsigned int const louvoyer = trouvees[0]->NoForme();
    nbk::ListeT<unsigned int> nos;
    // 999999 does not fit in the 18 bits of a form number, whose largest value is 262143, so it
    // cannot belong to a form.
    for (unsigned int n : {louvoyer, 999999u})
        nos.Ajoute(n);
    nbk::ListeT<rdico::ListeInfoFormes> formes;
    g->DonneMotPourNos(nos, formes, nullptr, nullptr);
    // One list comes back per number asked, in the same order, with an empty one for the unknown
    // number. A caller can thus pair numbers and results by position.
    ASSERT_EQ(formes.Taille(), 2u);
    EXPECT_EQ(Textes(formes[0]), u"louvoyer/6");
    EXPECT_EQ(formes[1].Taille(), 0u);
}

TEST(EcrivainGlossaire, MalformedSourcesAreRefused)
{
    char const *const sources[] = {
        "",                          // no word
        "# only a comment\n",        // no word
        "@0\tzéro\nmot\t1\n",        // info type 0 ends the directory
        "@x\tnom\nmot\t1\n",         // info type not a number
        "mot\n",                     // no category
        "mot\tnom\n",                // category not a number
        "mot\t1\t300:mots\n",        // inflection type above 255
        "mot\t1\tmots\n",            // inflection without its type
        "mot\t1\t\t1\n",             // trait without its pair
        "mot\t1\t\t\tclé\n",         // text trait without its key
        "mot\t1\t\t\t\textra\n",     // too many fields
    };
    // The writer reports a bad source with std::runtime_error before giving any bytes, unlike the
    // reader, which has its own exception type. The source is printed to identify the case.
    for (char const *source : sources)
        EXPECT_THROW(glossaires::EcrisGlossaire(source, {}), std::runtime_error) << source;
}

} // namespace

namespace {

// A header written byte by byte before a structure taken from the writer, so
// that the reader and the writer cannot agree on a mistake of the header.
TEST_F(GlossaireTest, HandMadeHeader)
{
    std::string const mots = "foc\t1\t2:focs\ndrisse\t1\n";
    // The version without advanced-search index is used, so everything behind the info store can
    // be taken over as one piece.
    Octets const ecrit = glossaires::EcrisGlossaire(mots, {0x1400001, 76869});
    // The writer's empty info store: its length (one VarElias byte), its bytes.
    ASSERT_GE(ecrit.size(), 12u);
    // With no info line, magic and version take 8 bytes and the end of the directory 2, so byte 10
    // is the store length. The marker bit shows that it is a one-byte number; a longer one would
    // make the next line wrong.
    ASSERT_EQ(ecrit[10] & 0x80, 0x80);
    std::size_t const debutStructure = 11 + (ecrit[10] & 0x7F);
    Octets const structure(ecrit.begin() + static_cast<std::ptrdiff_t>(debutStructure), ecrit.end());

    // Only the store length varies. The true one is 7: two bytes for the block size and storage
    // mode, one for the block length, and four for "Nom" with its zero. With the marker bit that
    // is 0x87.
    auto fichier = [&](unsigned char longueurStock) {
        Octets o{0x47, 0x45, 0xDD, 0xCC, 0x01, 0x00, 0x40, 0x01, // magic, version 0x1400001
                 0x01, 0x00, 0x82, 0x80,                         // name: block at 2, offset 0
                 0x00, 0x00,                                     // end of the directory
                 longueurStock,                                  // store length
                 0xC0, 0x00,                                     // block size 64, stored as is
                 0x84, 'N', 'o', 'm', 0x00};                     // one block of 4 bytes: "Nom" and its zero
        o.insert(o.end(), structure.begin(), structure.end());
        return o;
    };
    // The name entry points to block offset 2, just behind the two leading store bytes, and to
    // text offset 0 in that block.
    auto const g = OuvreOctets(fichier(0x87));
    EXPECT_EQ(g->DonneNom(), ChaineN(u"Nom"));
    EXPECT_EQ(g->DonneInfos().size(), 1u);
    EXPECT_EQ(g->DonneNombreDeMots(), 2u);
    EXPECT_EQ(g->DonneNbClesForme(), ~uint64_t(0));
    // Reading the last word shows that the structure was located at the right byte behind a header
    // of another length than the writer's.
    EXPECT_EQ(g->FormeCanoniquePourNoMot(2), ChaineN(u"drisse"));
    // A store length one byte off moves the structure: refused, not misread.
    EXPECT_THROW(OuvreOctets(fichier(0x88)), nbk::exceptions::OuvertureEchouee);
    // With 0x88 the store would swallow the first byte of the structure; with 0x86 its own last
    // zero would be read as that first byte. Neither may open.
    EXPECT_THROW(OuvreOctets(fichier(0x86)), nbk::exceptions::OuvertureEchouee);
}

// ---- Advanced search ----

// The results as "form/word", sorted by text: their order (the form numbers the
// automaton gives) is checked apart.
std::u16string TextesTries(rdico::ListeInfoFormes const &formes)
{
    // Each result goes through Textes in a list of its own, so both functions share one notation.
    // The sort compares UTF-16 units, which places "écoute" and "étai" after all the words
    // starting with a plain letter.
    std::vector<std::u16string> textes;
    for (std::size_t i = 0; i < formes.Taille(); ++i) {
        rdico::ListeInfoFormes une;
        une.Ajoute(formes[i]);
        textes.push_back(Textes(une));
    }
    std::sort(textes.begin(), textes.end());
    std::u16string s;
    for (std::u16string const &t : textes)
        s += (s.empty() ? u"" : u",") + t;
    return s;
}

std::shared_ptr<CritereGroupeRechercheAvancee>
Groupe(CritereGroupeRechercheAvancee::eTypeOperateurLogique operateur,
       std::initializer_list<std::shared_ptr<CritereRechercheAvancee>> criteres)
{
    // The criteria are added in the order given. They are shared, so a test can still hold one
    // that it has modified beforehand.
    auto g = std::make_shared<CritereGroupeRechercheAvancee>(operateur);
    for (auto const &c : criteres)
        g->AjouteCritere(c);
    return g;
}

// One advanced query with what it must find. Queries that need the index have an empty text in the
// second column: without the index they find nothing and raise nothing.
struct CasRequete {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    char const *nom;
    // A function and not a ready criterion: a new one is built for each layout, so no search can
    // be affected by what an earlier one did to it.
    std::function<std::shared_ptr<CritereRechercheAvancee>()> critere;
    // The results, in order, as "form/word"; with the index, and without it.
    char16_t const *avecIndex;
    char16_t const *sansIndex;
};

// The sample glossary (glossaire_fr.tsv): 1 foc, 2 grand-voile, 3 écoute,
// 4 étai, 5 hale-bas, 6 louvoyer, 7 lofer, 8 drisse, 9 rides, 10 dires; flag
// bytes 3, 28, 12, 3, 35, 0, 0, 12, 8, 50; categories 1 but 6 and 7.
CasRequete const kRequetes[] = {
    {"MotCorrespond", [] { return Critere(kCritereMot, Texte(u"foc")); }, u"foc/1", u"foc/1"},
    {"MotCommencePar", [] { return Critere(kCritereMot, Texte(u"lo"), kOperateurCommencePar); },
     u"lofe/7,lofer/7,louvoie/6,louvoient/6,louvoyer/6", u"lofe/7,lofer/7,louvoie/6,louvoient/6,louvoyer/6"},
    {"MotNeTerminePasPar",
     [] { return Critere(kCritereMot, Texte(u"s"), kOperateurNeTerminePasPar); },
     u"drisse/8,foc/1,grand-voile/2,lofe/7,lofer/7,louvoie/6,louvoient/6,louvoyer/6,écoute/3,étai/4",
     u"drisse/8,foc/1,grand-voile/2,lofe/7,lofer/7,louvoie/6,louvoient/6,louvoyer/6,écoute/3,étai/4"},
    {"MotAnagramme", [] { return Critere(kCritereMot, Texte(u"sedir"), kOperateurAnagramme); },
     u"dires/10,rides/9", u"dires/10,rides/9"},
    {"AnagrammeVide", [] { return Critere(kCritereMot, Texte(u"* ?"), kOperateurAnagramme); }, u"", u""},
    {"Categorie", [] { return Critere(kCritereCategorieGrammaticale, Texte(u"Adjectif")); }, u"lofer/7,louvoyer/6",
     u""},
    {"CategorieNEstPas", [] { return Critere(kCritereCategorieGrammaticale, Texte(u"Nom"), kOperateurNEstPas); },
     u"lofer/7,louvoyer/6", u""},
    {"NombreDeLettres",
     [] { return Critere(kCritereNombreDeLettres, ValeurRechercheAvancee::DepuisNombre(5)); },
     u"dires/10,lofer/7,rides/9,étais/4", u""},
    {"NombreDeLettresSuperieur",
     [] {
         // Strictly above 8: louvoient has nine letters and is found, louvoyer has eight and is
         // not.
         return Critere(kCritereNombreDeLettres, ValeurRechercheAvancee::DepuisNombre(8), kOperateurEstSuperieur);
     },
     u"grand-voile/2,grand-voiles/2,louvoient/6", u""},
    {"GenreMasculin", [] { return Critere(kCritereGenre, Texte(u"Masculin")); },
     u"dires/10,foc/1,hale-bas/5,étai/4", u""},
    // Neither bit 0 nor bit 1.
    {"GenreNEstPasMasculin", [] { return Critere(kCritereGenre, Texte(u"Masculin"), kOperateurNEstPas); },
     u"drisse/8,grand-voile/2,lofer/7,louvoyer/6,rides/9,écoute/3", u""},
    {"NombrePluriel", [] { return Critere(kCritereNombre, Texte(u"Pluriel")); },
     u"dires/10,drisse/8,foc/1,grand-voile/2,hale-bas/5,rides/9,écoute/3,étai/4", u""},
    {"NombreAutre", [] { return Critere(kCritereNombre, Texte(u"Invariable")); }, u"", u""},
    {"NombreAutreNEstPas", [] { return Critere(kCritereNombre, Texte(u"Invariable"), kOperateurNEstPas); },
     u"dires/10,drisse/8,foc/1,grand-voile/2,hale-bas/5,lofer/7,louvoyer/6,rides/9,écoute/3,étai/4", u""},
    // Bits 4 and 5 both set (dires): not "Oui", but "Non".
    {"GraphieRectifieeOui", [] { return Critere(kCritereGraphieRectifiee, Texte(u"Oui")); }, u"hale-bas/5", u""},
    {"GraphieRectifieeNon", [] { return Critere(kCritereGraphieRectifiee, Texte(u"Non")); },
     u"dires/10,grand-voile/2", u""},
    {"GraphieRectifieeAutre", [] { return Critere(kCritereGraphieRectifiee, Texte(u"Peut-etre")); }, u"", u""},
    {"CritereInconnu", [] { return Critere(UniChaine(u"Rime"), Texte(u"oc")); }, u"", u""},
    // "and": the word decides, whichever form each criterion reached it by.
    {"GroupeEt",
     [] {
         // dires also starts with d, but its flag byte 50 does not make it feminine, so it drops
         // out. Word 8 meets both criteria, and both its forms found by the first one are kept.
         return Groupe(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt,
                       {Critere(kCritereMot, Texte(u"d"), kOperateurCommencePar),
                        Critere(kCritereGenre, Texte(u"Feminin"))});
     },
     u"drisse/8,drisses/8", u""},
    {"GroupeOu",
     [] {
         // foc is asked for twice and comes back once: the union does not repeat a result.
         return Groupe(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kOu,
                       {Critere(kCritereMot, Texte(u"lofer")), Critere(kCritereMot, Texte(u"foc")),
                        Critere(kCritereMot, Texte(u"foc"))});
     },
     u"foc/1,lofer/7", u"foc/1,lofer/7"},
    {"GroupeCritereInactif",
     [] {
         // An inactive criterion is left out of the group. If it still counted, foc and lofer
         // would have no word in common and the result would be empty.
         auto inactif = Critere(kCritereMot, Texte(u"foc"));
         inactif->MetsEstActif(false);
         return Groupe(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt,
                       {inactif, Critere(kCritereMot, Texte(u"lofer"))});
     },
     u"lofer/7", u"lofer/7"},
};

class GlossaireRequete : public GlossaireTest, public ::testing::WithParamInterface<CasRequete> {};

TEST_P(GlossaireRequete, EveryLayout)
{
    CasRequete const &cas = GetParam();
    for (char const *fichier : {"glossaire_fr_1000000.glo", "glossaire_fr_1100000.glo", "glossaire_fr_1200000.glo",
                                "glossaire_fr_1300000.glo", "glossaire_fr_1400000.glo", "glossaire_fr_1400001.glo"}) {
        SCOPED_TRACE(fichier);
        auto const g = Ouvre(Essai(fichier));
        // The expected column is chosen from the version the file itself declares, not from its
        // name.
        bool const sansIndex = (g->DonneVersion() & RechercheDicoGlossaire::kBitSansIndexRA) != 0;
        rdico::ListeInfoFormes trouvees;
        // The null entry must be gone before the results are read, as the functions below
        // dereference each entry.
        trouvees.Ajoute(nullptr); // emptied first
        g->DonneMotsAvecRechercheAvancee(cas.critere(), Options(), trouvees, nullptr);
        EXPECT_EQ(TextesTries(trouvees), sansIndex ? cas.sansIndex : cas.avecIndex);
        for (std::size_t i = 0; i < trouvees.Taille(); ++i) {
            // The cast holds because LangueEssai creates these results. It gives access to the
            // score and index that the search stored.
            auto const &r = static_cast<FormeGlossaire const &>(*trouvees[i]);
            EXPECT_EQ(r.indice, 255);
            EXPECT_EQ(r.score, 0u); // frequency 0, rank 0
            // In the order of the form numbers.
            if (i > 0) {
                // Equal numbers are allowed, since one form can belong to several words. This is
                // the order that TextesTries hides by sorting.
                EXPECT_LE(trouvees[i - 1]->NoForme(), r.NoForme());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Criteres, GlossaireRequete, ::testing::ValuesIn(kRequetes),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(GlossaireTest, AdvancedSearchPairsOfAForm)
{
    // A form of four words gives four pairs, their positions above the form
    // number; the results come back in word order.
    std::string source;
    // Four words fill the two position bits exactly: positions 0 to 3.
    for (int i = 0; i < 4; ++i)
        source += "voile\t1\n";
    source += "foc\t1\n";
    auto const g = OuvreOctets(glossaires::EcrisGlossaire(source, {}));
    rdico::ListeInfoFormes trouvees;
    g->DonneMots(ChaineN(u"voile"), Options(), trouvees, nullptr);
    ASSERT_EQ(trouvees.Taille(), 4u);
    // The number comes from a search, as the automaton decides whether voile or foc is numbered
    // first.
    unsigned int const f = trouvees[0]->NoForme();
    ConteneurPaireNoFormeNoMot conteneur;
    g->AjoutePairesPourNoForme(f, conteneur);
    ASSERT_EQ(conteneur.Paires().Taille(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        // The position sits above the 18 bits of the form number. For the fourth word, i = 3, the
        // key is 786432 + f, and its word number is 4. NoFormeSansIndice takes the position off
        // again and returns f.
        EXPECT_EQ(conteneur.Paires()[i].Cle(), (uint64_t(i) << 18) | f);
        EXPECT_EQ(conteneur.Paires()[i].noMot, i + 1);
        EXPECT_EQ(g->NoFormeSansIndice(static_cast<unsigned int>(conteneur.Paires()[i].Cle())), f);
    }
    g->DonneMotsAvecRechercheAvancee(Critere(kCritereMot, Texte(u"voile")), Options(), trouvees, nullptr);
    // Textes, not TextesTries, because the word order itself is being checked here.
    EXPECT_EQ(Textes(trouvees), u"voile/1,voile/2,voile/3,voile/4");
    // A form number the file does not have adds nothing.
    g->AjoutePairesPourNoForme(12345, conteneur);
    EXPECT_EQ(conteneur.Paires().Taille(), 4u);
}

TEST_F(GlossaireTest, AdvancedSearchWithoutStructureOrWithAStop)
{
    // The path does not exist and Charge is not called, so the search has no structure to work on.
    RechercheDicoGlossaire vide(contexte, Chemin("/nulle/part.glo"), std::make_unique<LangueEssai>());
    rdico::ListeInfoFormes trouvees;
    trouvees.Ajoute(nullptr);
    vide.DonneMotsAvecRechercheAvancee(Critere(kCritereMot, Texte(u"foc")), Options(), trouvees, nullptr);
    EXPECT_EQ(trouvees.Taille(), 1u); // left as it was

    // Asks to stop from the very first question, so no result may come out.
    struct Arret : rdico::DelegueInterruptionRecherche {
        bool DoitInterrompre() override { return true; }
        bool EstInterrompuParLUtilisateur() override { return true; }
    } arret;
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    g->DonneMotsAvecRechercheAvancee(Critere(kCritereMot, Texte(u"foc")), Options(), trouvees, &arret);
    // The list still held the null entry from above. With a structure open, the search empties it
    // before the stop takes effect, unlike the search without a structure.
    EXPECT_EQ(trouvees.Taille(), 0u);
}

// The form-key table of a file whose flags table refers to word numbers the
// table does not reach: those pairs are dropped, the others found.
TEST_F(GlossaireTest, UnresolvedKeysOutsideTheFormKeyTableAreDropped)
{
    // The key table ends the file: 11 keys of 3 bytes make the 33 bytes behind its count.
    Octets octets = Lis(Essai("glossaire_fr_1400000.glo"));
    // The last key is word 10's (dires); make the table one entry shorter by
    // lowering its count: the byte before the 33 key bytes is the count 11.
    std::size_t const compte = octets.size() - 33 - 1;
    ASSERT_EQ(octets[compte], 0x80 | 11);
    // With a count of 10 the table holds entries 0 to 9, so word 10 has no key. The three bytes
    // left over at the end do not prevent the file from opening.
    octets[compte] = 0x80 | 10;
    auto const g = OuvreOctets(octets);
    rdico::ListeInfoFormes trouvees;
    g->DonneMotsAvecRechercheAvancee(Critere(kCritereGenre, Texte(u"Masculin")), Options(), trouvees, nullptr);
    // The same query on the intact file also gives dires/10. Its flags still match, but without a
    // key it cannot be led back to a form.
    EXPECT_EQ(TextesTries(trouvees), u"foc/1,hale-bas/5,étai/4");
}

TEST_F(GlossaireTest, SummariesCategoryAndArticleOfAWord)
{
    auto const g = Ouvre(Essai("glossaire_fr_1400000.glo"));
    // The summary joins the text traits of the word with "; ". A word outside the glossary and one
    // without text trait both give an empty text.
    EXPECT_EQ(g->DonneResume(eLangue::Francais, nullptr, 2, {}, false, 0), ChaineN(u"voile principale; gréement"));
    EXPECT_EQ(g->DonneResume(eLangue::Francais, nullptr, 11, {}, false, 0), ChaineN());
    EXPECT_EQ(g->DonneResume(eLangue::Francais, nullptr, 4, {}, false, 0), ChaineN()); // no text trait
    nbk::ListeT<ResumesDicos::Resume> resumes;
    // Returns true when it has added a summary to the list.
    EXPECT_TRUE(g->DonneResumes(eLangue::Francais, nullptr, 1, &resumes, false));
    ASSERT_EQ(resumes.Taille(), 1u);
    EXPECT_EQ(resumes[0].texte, ChaineN(u"voile d'avant triangulaire"));
    EXPECT_FALSE(g->DonneResumes(eLangue::Francais, nullptr, 0, &resumes, false));
    EXPECT_FALSE(g->DonneResumes(eLangue::Francais, nullptr, 4, &resumes, false));
    // The two failed calls added nothing and removed nothing: the summary of word 1 is still alone
    // in the list.
    EXPECT_EQ(resumes.Taille(), 1u);
    // The category is given as the text of its number; an unknown word gives an empty text.
    EXPECT_EQ(g->CategoriePourNoMot(6), ChaineN(u"2"));
    EXPECT_EQ(g->CategoriePourNoMot(0), ChaineN());
    EXPECT_EQ(g->CategoriePourNoMot(11), ChaineN());
    // The base record has no article of its own; a word number outside the
    // glossary or another kind of article gives none either.
    EXPECT_EQ(g->DonneGenerateur(nullptr, nullptr, nullptr, rdico::kGenerateurDefinitions), nullptr);
}

// ---- Through the fixture modules ----

TEST_F(GlossaireTest, OpenedWithTheLanguageSearcherOfItsModule)
{
    struct Cas {
        eLangue langue;
        char const *lexique;
        char const *fichier;
        // The French error leaves out one s of drisse, the English one swaps two neighbouring
        // letters of halyard.
        char16_t const *faute;
        char16_t const *forme;
    } const kCas[] = {{eLangue::Francais, "lexique.fr.qlx", "glossaire_fr_1400000.glo", u"drise", u"drisse"},
                      {eLangue::Anglais, "lexique.en.qlx", "glossaire_en.glo", u"halyrad", u"halyard"}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.fichier);
        // Declared before the glossary that takes over its language searcher, so the module is
        // destroyed after it.
        fixture::ModuleFixture module(c.langue,
                                      UniChemin(std::string(PARLANCE_LEXIQUES_FIXTURE) + "/" + c.lexique,
                                                UniChaine::kCodageUTF8));
        eLangue langue = eLangue::Invalide;
        // The same steps as for opening a glossary of unknown language: the probe tells the
        // language, the module of that language gives the searcher, and the searcher goes into the
        // glossary.
        ASSERT_TRUE(rdico::LisEnteteGlossaire(Chemin(Essai(c.fichier)), langue));
        ASSERT_EQ(langue, c.langue);
        auto chercheur = module.DonneRechercheGlossairePourLangue();
        // Has to be checked here, because the next line moves the pointer away.
        ASSERT_NE(chercheur, nullptr);
        RechercheDicoGlossaire g(contexte, Chemin(Essai(c.fichier)), std::move(chercheur));
        g.Charge();

        // A typing error is recovered with the language's cost matrices.
        Options options;
        options[rdico::AvecRecuperation] = 1;
        rdico::ListeInfoFormes trouvees;
        g.DonneMots(ChaineN(c.faute), options, trouvees, nullptr);
        std::shared_ptr<rdico::InfoFormeDico> retrouvee;
        // Recovery may return other close forms as well, so the expected one is looked for
        // anywhere in the list.
        for (std::size_t i = 0; i < trouvees.Taille(); ++i)
            if (trouvees[i]->DonneChaine() == ChaineN(c.forme))
                retrouvee = trouvees[i];
        ASSERT_NE(retrouvee, nullptr);
        EXPECT_EQ(retrouvee->IdentDico(), g.Ident());
        EXPECT_EQ(retrouvee->Langue(), c.langue);
        // A form reached by recovery is marked as approximate. The exact search at the end of the
        // test finds the same form without that mark.
        EXPECT_TRUE(retrouvee->EstFormeApprochee());

        // Beside the module's main dictionary, after it.
        rdico::GestionnaireRechercheDico gestionnaire;
        gestionnaire.Ajoute(module.DonneRecherche());
        gestionnaire.AjoutGlossaire(&g);
        rdico::ListeInfoFormes toutes;
        gestionnaire.Cherche(ChaineN(c.forme), Options(), toutes, c.langue);
        ASSERT_FALSE(toutes.EstVide());
        // The glossary was registered after the main dictionary, so its result comes last.
        EXPECT_EQ(toutes[toutes.Taille() - 1]->IdentDico(), g.Ident());
        EXPECT_FALSE(toutes[toutes.Taille() - 1]->EstFormeApprochee());
    }
}

} // namespace
