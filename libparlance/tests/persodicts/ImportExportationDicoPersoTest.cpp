// The import and export driver of personal dictionaries: round trips of both
// formats in every encoding with and without byte-order marks, the encoding
// guess on files converted by iconv, the observer's stages and a stop at each,
// records turned into entries with their attributes, and hostile files of both
// formats, each ending in a report that leaves the dictionary as it was except
// for the good lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/Base64.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

namespace {

using IE = ImportExportationDicoPerso;
using rdico::RechercheDicoPerso;

// Wraps a UTF-16 literal in the library's string type, so that inputs and expected values in the
// tests can be written as plain u"" text. The pointer must not be null.
nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// Goes through UniChaine to get UTF-8 bytes, which gives failure messages something readable and
// lets a library string be compared with a narrow literal, for instance an accented definition.
std::string U8(nbk::ChaineN const &t)
{
    return to_string(UniChaine(t.Prete()));
}

// Every stage the observer receives, and the answer it gives at one of them.
class Observateur : public ProgressionImportExportationDicoPerso {
public:
    // Called by the importer while it works. Only the stage and the total are looked at; the text
    // argument is left alone. The answer is written at the chosen stage and nowhere else, so at
    // the other stages the importer sees whatever value it passed in.
    void ReagisAEtape(ImportExportationDicoPerso &, eEtapeImportation etape, uint64_t, uint64_t total,
                      nbk::ChaineN &, bool *reponse) override
    {
        // A stage may be announced many times in a row as the work advances. Folding repeats makes
        // the list show changes of stage, whatever the number of calls, while a stage that came
        // back after another one would still be recorded a second time.
        if (etapes.empty() || etapes.back() != etape)
            etapes.push_back(etape);
        // The last total announced at this stage wins. It stays 0 when the stage is not reached,
        // so it has a meaning only after a run that got that far.
        if (etape == EtapeAvantEnregistrement)
            totalAvantEnregistrement = total;
        // The null test comes first because the pointer is optional in this signature. The
        // comparison is between the stage's number and a plain int, which lets one field mean
        // either a stage or none.
        if (reponse != nullptr && etape == arret)
            *reponse = true;
    }
    // Hands the stages over as ints so that they compare directly with the lists of numbers in the
    // stage test's table.
    std::vector<int> Suite() const { return std::vector<int>(etapes.begin(), etapes.end()); }
    std::vector<eEtapeImportation> etapes;
    // Number of the stage at which to ask for a stop. The stages seen in these tests run from 0 to
    // 4, so the default of -1 matches none of them and the import runs to its end.
    int arret = -1;
    uint64_t totalAvantEnregistrement = 0;
};

// Common ground of the tests that need a dictionary. It builds dictionaries and words, and wraps
// export and import so that a test body can say only what it varies. Each test gets a new
// instance, hence its own context and factory.
class Echange : public ::testing::Test {
protected:
    // The shared structures outlive a single test, so they are reset on both sides of it: here so
    // that nothing left earlier is seen, and in the destructor so that nothing is left behind. The
    // members below are already built when this body runs, and still alive when the destructor's
    // body runs.
    Echange() { rdico::StructuresDicosPerso::_ReinitialisePartage(); }
    ~Echange() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    // Creates an empty dictionary on the streams of the given memory. The tests declare the memory
    // before the dictionary, so that it is destroyed after it; keep that order when adding a test.
    // A failed creation is recorded but the pointer is still returned.
    std::unique_ptr<RechercheDicoPerso> Dico(essais::Memoire const &m, char16_t const *nom = u"Mes mots")
    {
        auto d = std::make_unique<RechercheDicoPerso>(contexte, fabrique);
        EXPECT_TRUE(d->Nouveau(m.Flux(), N(nom)));
        return d;
    }
    // Builds a common noun in language 2 without saving it: the caller still has to pass it to
    // EnregistrerMot or EnregistrerMots. Form type 1 repeats the headword and type 2 is the
    // plural, present only when given. Trait 111 is one of the two gender traits; a test wanting
    // both adds 112 afterwards.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Mot(RechercheDicoPerso &d, char16_t const *forme,
                                                            char16_t const *definition = nullptr,
                                                            char16_t const *pluriel = nullptr)
    {
        auto e = d.ConstruireNouveauMot(2, N(forme));
        e->_MetsCateg(1);
        e->AjouteTraitBooleen(111);
        e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, N(forme)));
        if (pluriel != nullptr)
            e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(2, N(pluriel)));
        if (definition != nullptr)
            e->MetsDefinition(eLangue::Francais, N(definition));
        return e;
    }
    // The two sixes are unrelated. The first is a set of languages, 2 for French plus 4 for
    // English; the second is the number of a category. The English definition then has to survive
    // an exchange even though French comes first in the set.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> MotBilingue(RechercheDicoPerso &d, char16_t const *forme)
    {
        auto e = d.ConstruireNouveauMot(6, N(forme));
        e->MetsCategEtInfere(6);
        // Its one definition is not in its first language: written with its tag.
        e->MetsDefinition(eLangue::Anglais, N(u"a province"));
        return e;
    }
    // A few words that exercise the escapes: a URL, bars, backslashes, a tab,
    // line feeds, characters every 8-bit page has, and a bilingual word.
    void Remplis(RechercheDicoPerso &d)
    {
        // Five words in all, which is where the count of 5 in the round trip, encoding and stage
        // tests comes from. Adding a word here means changing those counts.
        rdico::ListeEntreesDicoPerso mots;
        mots.Ajoute(Mot(d, u"cœur", u"voir https://exemple.fr//page|a\\b", u"cœurs"));
        mots.Ajoute(Mot(d, u"été", u"saison\tchaude\nsens deux"));
        mots.Ajoute(Mot(d, u"euro", u"monnaie (€)"));
        mots.Ajoute(Mot(d, u"zèbre"));
        mots.Ajoute(MotBilingue(d, u"Québec"));
        // A failed ASSERT leaves this helper only, not the test that called it. The test would go
        // on with an empty dictionary and fail later on its own counts, so the first failure
        // reported is the one to look at.
        ASSERT_TRUE(d.EnregistrerMots(mots));
    }
    // Static, so it takes the context as an argument instead of using the member. A failed export
    // is recorded with the exporter's own message, and the bytes written so far are returned
    // anyway. A test that expects a refusal must therefore call ExporteFichier itself.
    static std::string Exporte(RechercheDicoPerso &d, IE::eTypeCodageFichier codage, IE::eTypeContenu contenu,
                               ContextePerso const &contexte)
    {
        nbk::TamponMemoire sortie;
        IE exportation(contexte, &d);
        nbk::ChaineN erreur;
        EXPECT_TRUE(exportation.ExporteFichier(sortie, codage, contenu, &erreur)) << U8(erreur);
        return essais::Octets(sortie);
    }
    // Each call makes a new importer, so no language or name carries over from one import to the
    // next. By default both the encoding and the format are left to be guessed from the bytes.
    // Language 2 is set as the fallback for lines that give none; a test about a missing language
    // has to build its own importer.
    ResultatImportationDicoPerso Importe(RechercheDicoPerso &d, std::string const &octets,
                                         IE::eTypeCodageFichier codage = IE::CodageDefaut,
                                         IE::eTypeContenu contenu = IE::ContenuADeviner,
                                         ProgressionImportExportationDicoPerso *observateur = nullptr)
    {
        IE importation(contexte, &d, observateur);
        importation.MetsLangueDefaut(2);
        auto flux = essais::Tampon(octets);
        return importation.ImporteFichier(*flux, codage, contenu);
    }
    // The words by form, each compared with the other dictionary's.
    static void AttendsMemesMots(RechercheDicoPerso const &attendu, RechercheDicoPerso const &lu,
                                 std::string const &cas)
    {
        // The order of the words does not matter: the sizes must agree, then each expected word is
        // searched by its form in the other list. The size check is needed because the search runs
        // one way and would not notice an extra word on the read side.
        auto const a = attendu.DonneToutesLesEntrees();
        auto const b = lu.DonneToutesLesEntrees();
        ASSERT_EQ(a.Taille(), b.Taille()) << cas;
        for (auto const &e : a) {
            bool trouve = false;
            for (auto const &f : b)
                if (f->Forme() == e->Forme()) {
                    trouve = true;
                    // Compares everything but the identifier, since a word created by an import
                    // does not have to carry the number it had in the source dictionary.
                    EXPECT_TRUE(e->EquivalentSaufIdentificateur(*f))
                        << cas << " " << U8(e->Forme()) << " definition " << U8(f->Definition(eLangue::Francais));
                }
            EXPECT_TRUE(trouve) << cas << " " << U8(e->Forme());
        }
    }

    // Declared first so that it is built before the context and the factory and destroyed after
    // them, C++ destroying members in reverse order of declaration.
    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // One factory per test, handed to each dictionary the test opens.
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
};

std::string Utf16LE(std::u16string const &t)
{
    // Low byte first, then high byte, with no byte-order mark: U+0063 gives 63 00 and U+D800 gives
    // 00 D8. Units are not checked for pairing, which is what lets a test write a lone surrogate.
    std::string o;
    for (char16_t c : t) {
        o += static_cast<char>(c & 0xFF);
        o += static_cast<char>(c >> 8);
    }
    return o;
}

std::string Repete(std::string const &morceau, std::size_t fois)
{
    std::string o;
    // Sized once up front because the repeat count can be large: "<b></b>" is 7 bytes, and 200,000
    // of them make 1,400,000 bytes, just past the 1,048,576 of 1 MiB.
    o.reserve(morceau.size() * fois);
    for (std::size_t i = 0; i < fois; ++i)
        o += morceau;
    return o;
}

// ---- Round trips ----

TEST_F(Echange, BothFormatsRoundTripInEveryEncodingWithAndWithoutMarks)
{
    essais::Memoire m;
    auto source = Dico(m);
    Remplis(*source);
    // One encoding and the bytes that may announce it. The 8-bit pages have no such bytes, so they
    // give one variant to import and the Unicode encodings two.
    struct Codage {
        IE::eTypeCodageFichier codage;
        std::string marque; // the mark this encoding can carry, empty for none
    };
    // For each format this makes 3 x 1 + 3 x 2 = 9 imports, so 18 in the whole test.
    Codage const codages[] = {
        {IE::CodageMacRoman, ""},
        {IE::CodageIso8859_15, ""},
        {IE::CodageCp1252, ""},
        {IE::CodageUtf8, "\xEF\xBB\xBF"},
        {IE::CodageUtf16LE, "\xFF\xFE"},
        {IE::CodageUtf16BE, "\xFE\xFF"},
    };
    for (IE::eTypeContenu contenu : {IE::ContenuTabule, IE::ContenuXML}) {
        for (Codage const &c : codages) {
            std::string const ecrit = Exporte(*source, c.codage, contenu, contexte);
            // Whether the exporter writes a mark is not assumed. A mark found at the start is
            // taken off, then both variants are built from the bare text, so the case without a
            // mark and the case with one are both tested whichever the exporter chose.
            std::string sansMarque = ecrit;
            if (!c.marque.empty() && sansMarque.compare(0, c.marque.size(), c.marque) == 0)
                sansMarque.erase(0, c.marque.size());
            std::vector<std::string> variantes{sansMarque};
            if (!c.marque.empty())
                variantes.push_back(c.marque + sansMarque);
            for (std::size_t v = 0; v < variantes.size(); ++v) {
                std::string const cas = "contenu " + std::to_string(contenu) + " codage " + std::to_string(c.codage) +
                                        (v == 0 ? " sans marque" : " avec marque");
                essais::Memoire m2;
                auto lu = Dico(m2, u"Vide");
                // No encoding and no format are passed, so the importer has to find out both from
                // the bytes alone. A wrong guess shows up below as a refusal, a wrong count or a
                // word that differs.
                ResultatImportationDicoPerso const r = Importe(*lu, variantes[v]);
                EXPECT_FALSE(r.DocumentRefuse()) << cas << " " << U8(r.ErreurDocument());
                EXPECT_EQ(r.DonneNbDeMotsAjoutes(), 5) << cas << U8(r.DonneLignesInconnues());
                AttendsMemesMots(*source, *lu, cas);
            }
        }
    }
}

// What an export writes, an import takes back whole: a noun of both genders
// (an exclusive group holding both of its traits, as "après-midi") was
// exported with both and then refused as badly attributed, in both formats.
TEST_F(Echange, ANounOfBothGendersComesBackWhole)
{
    essais::Memoire m;
    auto source = Dico(m);
    rdico::ListeEntreesDicoPerso mots;
    // Mot already sets trait 111; adding 112 gives the word both members of the group. The second
    // word has one gender only and checks that the ordinary case still works beside it.
    auto deuxGenres = Mot(*source, u"après-midi", u"partie du jour", u"après-midis");
    deuxGenres->AjouteTraitBooleen(112);
    mots.Ajoute(deuxGenres);
    mots.Ajoute(Mot(*source, u"zèbre", u"un animal"));
    ASSERT_TRUE(source->EnregistrerMots(mots));

    for (IE::eTypeContenu contenu : {IE::ContenuTabule, IE::ContenuXML}) {
        std::string const cas = "contenu " + std::to_string(contenu);
        std::string const ecrit = Exporte(*source, IE::CodageUtf8, contenu, contexte);
        essais::Memoire m2;
        auto lu = Dico(m2, u"Vide");
        ResultatImportationDicoPerso const r = Importe(*lu, ecrit);
        EXPECT_FALSE(r.DocumentRefuse()) << cas << " " << U8(r.ErreurDocument());
        EXPECT_EQ(r.DonneNbDeMotsAjoutes(), 2) << cas << " " << U8(r.DonneLignesInconnues()) << "\n" << ecrit;
        AttendsMemesMots(*source, *lu, cas);
        for (auto const &e : lu->DonneToutesLesEntrees())
            if (e->Forme() == N(u"après-midi")) {
                // Looked at one by one so that a failure says which of the two genders was lost,
                // where the general comparison above would only say that the entries differ.
                EXPECT_TRUE(e->ATrait(111)) << cas;
                EXPECT_TRUE(e->ATrait(112)) << cas;
            }
    }
}

// A category without an export text (the verbs and prefixes here) is written
// empty; the import took such an entry for one it could not complete and lost
// its definition, or refused the word. The headword gives the category back.
TEST_F(Echange, AWordWhoseCategoryIsWrittenEmptyComesBackWithItsDefinition)
{
    // Turns on the inference of verbs, a static flag shared by the whole test program, and turns
    // it off again when the test is left, including by a failed ASSERT. It stays on to the end of
    // the body, since the second half of the test relies on it too.
    struct Inference {
        Inference() { fixture::FicheDicoPersoFixture::infereVerbes = true; }
        ~Inference() { fixture::FicheDicoPersoFixture::infereVerbes = false; }
    } const inference;
    essais::Memoire m;
    auto source = Dico(m);
    rdico::ListeEntreesDicoPerso mots;
    // Built by hand because Mot would make it a noun with a gender. Category 8 is the one inferred
    // for this headword, so an empty category column can be filled in again from the word alone.
    auto verbe = source->ConstruireNouveauMot(2, N(u"marcher"));
    verbe->_MetsCateg(8);
    verbe->MetsDefinition(eLangue::Francais, N(u"aller à pied"));
    mots.Ajoute(verbe);
    mots.Ajoute(Mot(*source, u"zèbre", u"un animal"));
    ASSERT_TRUE(source->EnregistrerMots(mots));

    for (IE::eTypeContenu contenu : {IE::ContenuTabule, IE::ContenuXML}) {
        std::string const cas = "contenu " + std::to_string(contenu);
        std::string const ecrit = Exporte(*source, IE::CodageUtf8, contenu, contexte);
        essais::Memoire m2;
        auto lu = Dico(m2, u"Vide");
        ResultatImportationDicoPerso const r = Importe(*lu, ecrit);
        EXPECT_FALSE(r.DocumentRefuse()) << cas << " " << U8(r.ErreurDocument());
        EXPECT_EQ(r.DonneNbDeMotsAjoutes(), 2) << cas << " " << U8(r.DonneLignesInconnues()) << "\n" << ecrit;
        AttendsMemesMots(*source, *lu, cas);
        // The checks inside the loop are skipped if the word is not found. This flag makes that
        // case fail instead of passing silently.
        bool vu = false;
        for (auto const &e : lu->DonneToutesLesEntrees())
            if (e->Forme() == N(u"marcher")) {
                vu = true;
                EXPECT_EQ(e->Categ(), 8u) << cas;
                EXPECT_EQ(U8(e->Definition(eLangue::Francais)), "aller à pied") << cas;
            }
        EXPECT_TRUE(vu) << cas;
    }

    // An attribute the inferred category does not take is left out: the word
    // and its definition still come in, reported as modified.
    essais::Memoire m3;
    auto nom = Dico(m3, u"Noms");
    rdico::ListeEntreesDicoPerso noms;
    // Saved as a noun although its form is one from which a verb is inferred. Once the category is
    // blanked in the exported text, the inference and the noun's gender contradict each other.
    noms.Ajoute(Mot(*nom, u"parler", u"manière de parler"));
    ASSERT_TRUE(nom->EnregistrerMots(noms));
    std::string xml = Exporte(*nom, IE::CodageUtf8, IE::ContenuXML, contexte);
    // Starts from a real export and edits a single attribute, so the rest of the entry is exactly
    // what the exporter writes. The search is asserted first because replace throws when given
    // npos as a position.
    std::size_t const categ = xml.find("categ=\"NomCommun\"");
    ASSERT_NE(categ, std::string::npos) << xml;
    xml.replace(categ, std::string("categ=\"NomCommun\"").size(), "categ=\"\"");
    essais::Memoire m4;
    auto lu = Dico(m4, u"Vide");
    ResultatImportationDicoPerso const r = Importe(*lu, xml);
    // The trait that does not fit is no error of attributes, since the word is kept. It is counted
    // once as a modified word, so the user is told that something was left out.
    EXPECT_EQ(r.DonneNbDeLignesErr(ErrAttributs), 0) << xml;
    EXPECT_EQ(r.DonneNbDeLignesErr(ErrMotModifie), 1) << U8(r.DonneLignesInconnues()) << "\n" << xml;
    // Checked with ASSERT because the next line reads the first element, which an empty list does
    // not have.
    ASSERT_EQ(lu->DonneToutesLesEntrees().Taille(), 1u);
    auto const parler = *lu->DonneToutesLesEntrees().begin();
    EXPECT_EQ(parler->Categ(), 8u);
    EXPECT_FALSE(parler->ATrait(111));
    EXPECT_EQ(U8(parler->Definition(eLangue::Francais)), "manière de parler");
}

TEST_F(Echange, TheDeclarationNamesTheEncodingWritten)
{
    essais::Memoire m;
    auto d = Dico(m);
    Remplis(*d);
    // rfind with a start of 0 can only match at position 0, so comparing its result with 0 is a
    // test for "starts with" that does not search the rest of the text.
    std::string const latin9 = Exporte(*d, IE::CodageIso8859_15, IE::ContenuXML, contexte);
    EXPECT_EQ(latin9.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n", 0), 0u) << latin9.substr(0, 60);
    // "œ" is one byte there.
    EXPECT_NE(latin9.find("c\xBD" "ur"), std::string::npos);
    std::string const tab = Exporte(*d, IE::CodageCp1252, IE::ContenuTabule, contexte);
    // Fixes the order of the opening comment lines: the encoding, then the dictionary's name, then
    // the column titles. The encoding has to be readable before anything that might hold an
    // accented letter.
    EXPECT_EQ(tab.rfind("// encodage: cp1252\n// Nom: Mes mots\n// MOT\t", 0), 0u) << tab.substr(0, 60);
    // A "//" of a definition never starts a comment in a data line.
    std::size_t const ligne = tab.find("c\x9C" "ur\t");
    // In this page "œ" is the byte 9C, where ISO 8859-15 has BD. The search therefore also proves
    // that the word was written in the encoding asked for.
    ASSERT_NE(ligne, std::string::npos);
    // Cuts out the one line of this word. Its definition holds a URL with "//" twice, after the
    // scheme and inside the path, so an unescaped copy of it would be found here.
    std::string const donnees = tab.substr(ligne, tab.find('\n', ligne) - ligne);
    EXPECT_EQ(donnees.find("//"), std::string::npos) << donnees;
}

TEST_F(Echange, EmptyDictionaryExportsNothingAndAnXmlPathWritesXml)
{
    essais::Memoire m;
    auto d = Dico(m);
    // An empty dictionary gives no bytes at all, not even a declaration or an empty root element,
    // and the export still succeeds.
    EXPECT_TRUE(Exporte(*d, IE::CodageUtf8, IE::ContenuXML, contexte).empty());
    QTemporaryDir dossier;
    UniChemin const vide(dossier.filePath("vide.txt"));
    IE exportation(contexte, d.get());
    ASSERT_TRUE(exportation.ExporteFichier(vide, IE::CodageUtf8, IE::ContenuTabule));
    // The file is created all the same, with a length of zero: no mark and no opening comment. The
    // same exporter is used again below once the dictionary has words, so it must read the
    // dictionary at each export.
    EXPECT_EQ(std::filesystem::file_size(to_string(vide)), 0u);

    Remplis(*d);
    UniChemin const xml(dossier.filePath("mots.xml"));
    // Asks for the tab format but names a file ending in .xml, and the path wins.
    ASSERT_TRUE(exportation.ExporteFichier(xml, IE::CodageUtf8, IE::ContenuTabule));
    std::ifstream f(to_string(xml));
    // The prefix "<?xml version=" is 14 characters long. The buffer starts filled with zero bytes,
    // so a file shorter than that cannot compare equal.
    std::string debut(14, '\0');
    f.read(debut.data(), 14);
    EXPECT_EQ(debut, "<?xml version=");

    // A folder that does not exist: the file cannot be created.
    nbk::ChaineN erreur;
    EXPECT_FALSE(exportation.ExporteFichier(UniChemin(dossier.filePath("absent/mots.txt")), IE::CodageUtf8,
                                            IE::ContenuTabule, &erreur));
    EXPECT_EQ(erreur, N(u"Impossible de créer le fichier"));
}

TEST_F(Echange, ACharacterTheEncodingLacksRefusesATabExportAndBecomesAReferenceInXml)
{
    essais::Memoire m;
    auto d = Dico(m);
    // Neither the arrow nor the emoji exists in ISO 8859-15. The emoji also lies outside the
    // 16-bit range, so it is held as two UTF-16 units that have to be written as one character.
    ASSERT_TRUE(d->EnregistrerMot(Mot(*d, u"flèche", u"symbole \u2192 et \U0001F600")));
    nbk::TamponMemoire sortie;
    IE exportation(contexte, d.get());
    nbk::ChaineN erreur;
    EXPECT_FALSE(exportation.ExporteFichier(sortie, IE::CodageIso8859_15, IE::ContenuTabule, &erreur));
    EXPECT_FALSE(erreur.EstVide());
    // A refusal leaves nothing in the output, not even the lines that could have been written
    // before the bad character was met.
    EXPECT_EQ(sortie.Taille(), 0u);

    std::string const xml = Exporte(*d, IE::CodageIso8859_15, IE::ContenuXML, contexte);
    // U+2192 is 8594 in decimal. Only the arrow is looked for in the text; the emoji is checked by
    // reading the file back and comparing the definitions.
    EXPECT_NE(xml.find("&#8594;"), std::string::npos);
    essais::Memoire m2;
    auto lu = Dico(m2);
    ResultatImportationDicoPerso const r = Importe(*lu, xml);
    EXPECT_EQ(r.DonneNbDeMotsAjoutes(), 1);
    AttendsMemesMots(*d, *lu, "références");
}

// ---- Encoding guess ----

// A French export in UTF-8, converted by iconv: the comment still says UTF-8.
TEST_F(Echange, EncodingOfExportsConvertedByIconvIsGuessed)
{
    essais::Memoire m;
    auto d = Dico(m);
    Remplis(*d);
    QTemporaryDir dossier;
    // The name given to iconv also serves as the name of the converted file. CodageDefaut in the
    // second field stands for no single expected answer: plain "UTF-16" lets iconv choose the byte
    // order.
    struct Cas {
        char const *iconv;
        IE::eTypeCodageFichier attendu;
    };
    // The 8-bit pages are told apart by the detector; ISO 8859-15 and
    // Windows-1252 write these French letters alike, so either reads them.
    Cas const cas[] = {
        {"UTF-8", IE::CodageUtf8},
        {"UTF-16LE", IE::CodageUtf16LE},
        {"UTF-16BE", IE::CodageUtf16BE},
        {"UTF-16", IE::CodageDefaut},
        {"WINDOWS-1252", IE::CodageCp1252},
        {"ISO-8859-15", IE::CodageIso8859_15},
        {"MACINTOSH", IE::CodageMacRoman},
    };
    for (IE::eTypeContenu contenu : {IE::ContenuTabule, IE::ContenuXML}) {
        std::string const utf8 = Exporte(*d, IE::CodageUtf8, contenu, contexte);
        std::string const source = dossier.filePath("source").toStdString();
        // The stream is a temporary, destroyed at the end of this statement. The file is therefore
        // flushed and closed before iconv reads it.
        std::ofstream(source, std::ios::binary) << utf8;
        for (Cas const &c : cas) {
            std::string const cible = dossier.filePath(c.iconv).toStdString();
            std::string const commande = std::string("iconv -f UTF-8 -t ") + c.iconv + " '" + source + "' > '" + cible + "'";
            // Needs the iconv command on the machine. An unknown encoding name or an unwritable
            // target gives a non-zero status, and the test stops there instead of guessing on a
            // missing or partial file.
            ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
            // The guess is tested on its own first, then again through a whole import that is left
            // to guess by itself, so a failure can be placed in one or the other.
            IE::eTypeCodageFichier const devine = IE::DevineCodage(UniChemin(QString::fromStdString(cible)));
            if (c.attendu == IE::CodageDefaut) // with its mark, either order
                EXPECT_TRUE(devine == IE::CodageUtf16LE || devine == IE::CodageUtf16BE) << c.iconv;
            else if (c.attendu == IE::CodageCp1252 || c.attendu == IE::CodageIso8859_15) {
                EXPECT_TRUE(devine == IE::CodageCp1252 || devine == IE::CodageIso8859_15) << c.iconv << " " << devine;
            } else {
                EXPECT_EQ(devine, c.attendu) << c.iconv;
            }
            essais::Memoire m2;
            auto lu = Dico(m2);
            IE importation(contexte, lu.get());
            importation.MetsLangueDefaut(2);
            ResultatImportationDicoPerso const r =
                importation.ImporteFichier(UniChemin(QString::fromStdString(cible)), IE::CodageDefaut, IE::ContenuADeviner);
            EXPECT_FALSE(r.DocumentRefuse()) << c.iconv << " " << U8(r.ErreurDocument());
            if (c.attendu == IE::CodageCp1252 || c.attendu == IE::CodageIso8859_15) {
                // "€" and "œ" are where the two pages differ.
                EXPECT_EQ(r.DonneNbDeMotsAjoutes(), 5) << c.iconv;
                // The words are counted but not compared. Windows-1252 writes the euro sign as 80
                // and ISO 8859-15 as A4, so a file read with the sister page keeps its five words
                // but may change that character.
                continue;
            }
            AttendsMemesMots(*d, *lu, c.iconv);
        }
    }
}

TEST(EchangeCodages, MarksCommentsAndTheUtf8Check)
{
    // The bytes are kept in a std::string with their length because some cases hold zero bytes. A
    // null third field means that the decoded sample is not checked for that case.
    struct Cas {
        std::string octets;
        IE::eTypeCodageFichier attendu;
        char16_t const *echantillon;
    };
    // Literals with a zero byte are given their length, or the string would stop at the first
    // zero. Some are split in two because a hex escape swallows each hex digit that follows it:
    // "\xBFabc" would be read as one number. Note the order of trust: FF FE followed by two zeros
    // is refused rather than read as UTF-16, and an unknown name in a comment falls back to the
    // check of the bytes.
    Cas const cas[] = {
        {"\xEF\xBB\xBF" "abc", IE::CodageUtf8, u"abc"},
        {"\xEF\xBB\xBF" "a\xFF", IE::CodageInconnu, nullptr},
        {std::string("\x00\x00\xFE\xFF", 4), IE::CodageInconnu, nullptr},
        {std::string("\xFF\xFE\x00\x00", 4), IE::CodageInconnu, nullptr},
        {std::string("\xFE\xFF\x00" "a", 4), IE::CodageUtf16BE, u"a"},
        {std::string("\xFF\xFE" "a\x00", 4), IE::CodageUtf16LE, u"a"},
        {"// encodage: mac_roman\n\x8E", IE::CodageMacRoman, u"// encodage: mac_roman\n\u00E9"},
        {"//coding :  'iso8859_15'\n", IE::CodageIso8859_15, nullptr},
        {"// Encoding: cp1252\n\xE9", IE::CodageCp1252, nullptr},
        {"// encodage: klingon\nabc", IE::CodageUtf8, nullptr},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", IE::CodageCp1252, nullptr},
        {"caf\xC3\xA9", IE::CodageUtf8, u"café"},
        {"", IE::CodageUtf8, u""},
        // A sequence cut by the end of the sample is not a failure.
        {std::string(1023, 'a') + "\xC3", IE::CodageUtf8, nullptr},
    };
    for (Cas const &c : cas) {
        nbk::ChaineN echantillon;
        EXPECT_EQ(IE::DevineCodageOctets(reinterpret_cast<unsigned char const *>(c.octets.data()), c.octets.size(),
                                         &echantillon),
                  c.attendu)
            << c.octets;
        if (c.echantillon != nullptr) {
            EXPECT_EQ(echantillon, N(c.echantillon)) << c.octets;
        }
    }
    // The two labels show that underscores are not simply ignored: "utf_16_le" is accepted while
    // "UTF_8" is not.
    EXPECT_EQ(IE::EncodagePourEtiquette(N(u"utf_16_le")), IE::CodageUtf16LE);
    EXPECT_EQ(IE::EncodagePourEtiquette(N(u"UTF_8")), IE::CodageInconnu);
    // Blanks before the declaration do not hide it. Text that does not open like XML is taken for
    // the tab format.
    EXPECT_EQ(IE::DevineContenu(N(u"  <?xml version=\"1.0\"?>")), IE::ContenuXML);
    EXPECT_EQ(IE::DevineContenu(N(u"mot\tNP")), IE::ContenuTabule);
}

// ---- Observer stages ----

TEST_F(Echange, EachStageIsSentAndAStopAtEachLeavesTheDictionaryAsItWas)
{
    essais::Memoire m;
    auto source = Dico(m);
    Remplis(*source);
    for (IE::eTypeContenu contenu : {IE::ContenuTabule, IE::ContenuXML}) {
        std::string const octets = Exporte(*source, IE::CodageUtf8, contenu, contexte);
        // The stage at which to stop, the stages then expected, and the number of words the
        // dictionary must hold at the end.
        struct Cas {
            int arret;
            std::vector<int> suite;
            uint64_t mots;
        };
        // A full run sends 0 to 3. A stop at 0 or 1 ends the sequence at once, but a stop at 2 is
        // followed by one more stage, 4, and never by 3. The word count of 0 on those three rows
        // is the point of the test: nothing is saved before the last chance to stop has passed.
        Cas const cas[] = {
            {-1, {0, 1, 2, 3}, 5},
            {0, {0}, 0},
            {1, {0, 1}, 0},
            {2, {0, 1, 2, 4}, 0},
        };
        for (Cas const &c : cas) {
            essais::Memoire m2;
            auto lu = Dico(m2);
            Observateur observateur;
            observateur.arret = c.arret;
            // The result is dropped on purpose; what the observer saw and what the dictionary
            // holds are enough. The format is given here, not guessed, so that a stop at the first
            // stage does not depend on the guess.
            Importe(*lu, octets, IE::CodageDefaut, contenu, &observateur);
            EXPECT_EQ(observateur.Suite(), c.suite) << "arret " << c.arret << " contenu " << contenu;
            EXPECT_EQ(lu->NombreDeMots(), c.mots) << "arret " << c.arret;
            if (c.arret == -1) {
                EXPECT_EQ(observateur.totalAvantEnregistrement, 5u);
            }
        }
    }
}

// ---- Records to entries ----

TEST_F(Echange, EachTabLineEndsInTheReportWithItsKind)
{
    struct Cas {
        char const *ligne;
        int ajoutes; // words added unchanged
        int erreur;  // the kind reported, -1 for none
        int ignorees;
    };
    // A full line has nine columns: headword, category, four inflected forms, languages and
    // attributes joined by "+", definition, translations; a tenth can hold a binary record. Lines
    // of two, nine and ten columns are accepted here, while three, four or eleven are malformed. A
    // comment is cut off before columns are counted, so "chat, Adjectif// un chat" has two.
    Cas const cas[] = {
        {"seul", 0, ErrMotInterdit, 0}, // nothing infers a category here
        {"chat\tAdjectif", 1, -1, 0},
        {"chat\tNomCommun", 0, ErrMotInterdit, 0}, // a noun needs its gender
        {"chat\tVerbeInconnu", 0, ErrCategInconnue, 0},
        {"chat\tNomCommun\tchat\tchats\t\t\tFR+Masculin\tun animal\t", 1, -1, 0},
        // Both attributes of an exclusive group: a noun of both genders.
        {"chat\tNomCommun\tchat\tchats\t\t\tFR+Masculin+Feminin\t\t", 1, -1, 0},
        {"chat\tNomCommun\tchat\tchats\t\t\tFR+Inconnu\t\t", 0, ErrAttributs, 0},
        {"chat\tNomCommun\tun\tdeux", 0, ErrLigneMalFormee, 0},
        {"\tNomCommun", 0, ErrLigneMalFormee, 0},
        {"a\tb\tc\td\te\tf\tg\th\ti\tj\tk", 0, ErrLigneMalFormee, 0},
        {"// un commentaire", 0, -1, 1},
        {"   ", 0, -1, 1},
        {"\t \u00A0\t", 0, -1, 1}, // blanks and tabs only
        {"  \t// un commentaire", 0, -1, 1},
        // A comment ends the line: its tabs and characters are not the line's.
        {"chat\tAdjectif// un chat", 1, -1, 0},
        {"chat\tAdjectif//\t\t\t\x01", 1, -1, 0},
        {"chat\x01\tAdjectif// un chat", 0, ErrLigneMalFormee, 0},
        {"chat\x7F\tAdjectif", 0, ErrLigneMalFormee, 0},
        {"chat\tAdjectif\tun/deux/\t/x", 0, ErrLigneMalFormee, 0}, // one "/" is no comment
        {"chat\tNomCommun\tchat\tchats\t\t\tFR+Masculin\tun animal\t// plus\tde\tcolonnes", 1, -1, 0},
        // An empty translation field is passed over unread; a blank one is
        // read and holds none; a damaged one spoils the line.
        {"chat\tNomCommun\tchat\tchats\t\t\tFR+Masculin\tun animal\t ", 1, -1, 0},
        {"chat\tNomCommun\tchat\tchats\t\t\tFR+Masculin\tun animal\t<mot", 0, ErrLigneMalFormee, 0},
        {"chat\tNomCommun\tchat\tchats\t\t\tFR+Masculin\tun animal\t\t", 1, -1, 0},
        {"Québec\tNP\t\t\t\t\tML\t\t", 1, -1, 0},
        {"Québec\tNomCommun\t\t\t\t\tML\t\t", 0, ErrCategInconnue, 0},
        // A line is read eight units at a time: a comment, a tab, a blank or a
        // control character in the middle of a step, at its end and across two,
        // with text after the comment in the same step.
        {"          //abc", 0, -1, 1},
        {"      //abcdefghij", 0, -1, 1},
        {"       //abc", 0, -1, 1},
        {"\u00A0 \t      \u00A0\t        ", 0, -1, 1},
        {"chiens et chats\tAdjectif// un chat", 1, -1, 0},
        {"chiens et chats\tAdjectif//      \t\t\x01", 1, -1, 0},
        {"chiens et chats\x01\tAdjectif", 0, ErrLigneMalFormee, 0},
        {"chiens et chats\tAdjectif\x7F", 0, ErrLigneMalFormee, 0},
        {"chiens et chats\tAdjectif\uFFFF", 0, ErrLigneMalFormee, 0},
        {"chiens\u0085et\u00A0chats\tAdjectif", 1, -1, 0},
    };
    for (Cas const &c : cas) {
        essais::Memoire m;
        auto d = Dico(m);
        ResultatImportationDicoPerso const r = Importe(*d, std::string("// Nom: Essai\n") + c.ligne + "\n");
        EXPECT_EQ(r.DonneNbDeLignesIgnorees(), 1 + c.ignorees) << c.ligne;
        EXPECT_EQ(r.DonneNbDeMotsAjoutes(), c.ajoutes) << c.ligne;
        // Goes through each kind, not just the expected one, so an error counted under two kinds
        // or under the wrong one fails. With -1 no index matches and each count must be 0.
        for (int k = 0; k < ResultatImportationDicoPerso::kNbTypesErr; ++k)
            EXPECT_EQ(r.DonneNbDeLignesErr(static_cast<eTypeErrImportationDicoPerso>(k)), k == c.erreur ? 1 : 0)
                << c.ligne << " kind " << k;
        EXPECT_EQ(d->NombreDeMots(), static_cast<uint64_t>(c.ajoutes)) << c.ligne;
        if (c.erreur >= 0) { // the line's number and text
            std::string const lignes = U8(r.DonneLignesErr(static_cast<eTypeErrImportationDicoPerso>(c.erreur)));
            EXPECT_EQ(lignes.rfind("Ligne 2\u00A0: ", 0), 0u) << lignes;
        }
    }
}

TEST_F(Echange, AttributesAreMatchedToTraitsAndTheNameLineGivesTheLanguage)
{
    essais::Memoire m;
    auto d = Dico(m);
    IE importation(contexte, d.get());
    // No default language is set on this importer, so the only source for it is the "(FR)" at the
    // end of the name line. The attribute column gives a gender and no language.
    ResultatImportationDicoPerso const r = importation.ImporteChaine(
        N(u"// Nom: Mes mots (FR)\nchat\tNomCommun\tchat\tchats\t\t\tFeminin\t|FR|un animal|EN|an animal\t\n"),
        IE::ContenuTabule);
    // The language is taken off the name and kept apart as the set 2. Had it stayed in, the
    // dictionary would be called "Mes mots (FR)".
    EXPECT_EQ(importation.InfoImportation().Nom, N(u"Mes mots"));
    EXPECT_EQ(importation.InfoImportation().Langues, 2u);
    EXPECT_TRUE(r.CommentaireContientInfoLangue());
    ASSERT_EQ(d->NombreDeMots(), 1u);
    auto const e = d->DonneToutesLesEntrees()[0];
    EXPECT_TRUE(e->ATrait(112));
    EXPECT_FALSE(e->ATrait(111));
    EXPECT_EQ(e->Definition(eLangue::Francais), N(u"un animal"));
    // Inflected form type 2 is the plural, filled from the fourth column of the line.
    EXPECT_EQ(e->FormePourFormeFlechieAvecType(2), N(u"chats"));

    // Without any language given, a line of one column is refused for it.
    essais::Memoire m2;
    auto d2 = Dico(m2);
    // Made by hand since Importe sets a default language. With neither that, nor a name line, nor
    // a language column, there is nothing to fall back on.
    IE sansLangue(contexte, d2.get());
    ResultatImportationDicoPerso const r2 = sansLangue.ImporteChaine(N(u"chat\n"), IE::ContenuTabule);
    EXPECT_EQ(r2.DonneNbDeLignesErr(ErrLangueNonGeree), 1);
}

// Text before the first language tag of the definition column used to make
// the whole column one French definition, losing the tagged ones.
TEST_F(Echange, TextBeforeTheFirstLanguageTagIsDropped)
{
    essais::Memoire m;
    auto d = Dico(m);
    IE importation(contexte, d.get());
    ResultatImportationDicoPerso const r = importation.ImporteChaine(
        N(u"// Nom: Mes mots (FR)\nchat\tNomCommun\tchat\tchats\t\t\tFeminin\tavant|FR|un animal|EN|an animal\t\n"),
        IE::ContenuTabule);
    EXPECT_EQ(r.DonneNbDeMotsAjoutes(), 1);
    ASSERT_EQ(d->NombreDeMots(), 1u);
    EXPECT_EQ(U8(d->DonneToutesLesEntrees()[0]->Definition(eLangue::Francais)), "un animal");
}

// ---- Hostile files ----

TEST_F(Echange, HostileTabFilesAreReportedLineByLine)
{
    // Put after the damage in many cases below: the count of one added word then proves that
    // reading went on after the bad line.
    std::string const bon = "chat\tAdjectif\n";
    // A well-formed record whose form holds a control character: no exchange
    // format could carry it again (found by fuzzing).
    std::string controle;
    {
        essais::Memoire m;
        auto d = Dico(m);
        auto e = MotBilingue(*d, u"Qu\u00E9bec");
        // The word is valid when built and its form is replaced afterwards, directly on the entry.
        // The control character then exists only inside the binary record.
        e->_MetsForme(N(u"Qu\u0001bec"), false);
        nbk::TamponMemoire record;
        e->Ecris(record);
        // The visible columns are the same shape as a bilingual line accepted in the test above,
        // with the record in the tenth column. Only what the record holds can make the line fail.
        controle = "x\tNP\t\t\t\t\tML\t\t\t" +
                   nbk::Base64::EncodeOctets(record.PreteDonneesBrutes(), static_cast<std::size_t>(record.Taille())) +
                   "\n";
    }
    std::string binaireHostile = "chat\tAdjectif\t\t\t\t\tFR\t\t\t" + std::string("AAAA//8=") + "\n";
    // Keeps two outcomes apart: refuse is for a document given up as a whole, malFormees counts
    // lines reported while the others are still read.
    struct Cas {
        std::string nom;
        std::string octets;
        IE::eTypeCodageFichier codage;
        int ajoutes;
        int malFormees;
        bool refuse;
    };
    // In the case of long ASCII runs, the good line, "Québec et Montréal" and "abcdefgé" are the 3
    // words added; the lone E9 and the C3 that ends the file are the 2 malformed lines. A mark
    // with nothing after it is an empty dictionary and not an error, while the UTF-32 mark refuses
    // the whole document because no line can be trusted to be read.
    std::vector<Cas> const cas = {
        {"binary garbage", std::string("\x01\x02\xFF\xFE\x80\x00\x13\n", 8) + bon, IE::CodageDefaut, 1, 1, false},
        {"NUL bytes", std::string("ch\0at\n", 6) + bon, IE::CodageUtf8, 1, 1, false},
        {"mark alone", "\xEF\xBB\xBF", IE::CodageDefaut, 0, 0, false},
        {"UTF-32 mark", std::string("\xFF\xFE\x00\x00", 4) + bon, IE::CodageDefaut, 0, 0, true},
        {"CR ends", "chat\tAdjectif\rchien\tAdjectif\r", IE::CodageDefaut, 2, 0, false},
        {"LF ends", "chat\tAdjectif\nchien\tAdjectif\n", IE::CodageDefaut, 2, 0, false},
        {"CRLF ends", "chat\tAdjectif\r\nchien\tAdjectif\r\n", IE::CodageDefaut, 2, 0, false},
        {"too few columns", "chat\tAdjectif\tx\n" + bon, IE::CodageDefaut, 1, 1, false},
        {"too many columns", "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\n" + bon, IE::CodageDefaut, 1, 1, false},
        {"hostile binary record", binaireHostile + bon, IE::CodageDefaut, 1, 1, false},
        {"binary record with a control character", controle + bon, IE::CodageDefaut, 1, 1, false},
        {"binary not Base64", "chat\tAdjectif\t\t\t\t\tFR\t\t\t%%%\n" + bon, IE::CodageDefaut, 1, 1, false},
        {"mixed encodings", bon + "caf\xE9\tAdjectif\n" + "chien\tAdjectif\n", IE::CodageUtf8, 2, 1, false},
        // ASCII is decoded eight bytes at a time: a bad byte deep in a run, and
        // sequences across and at the end of an eight-byte step.
        {"damaged UTF-8 after long ASCII runs",
         bon + "chiens et chats\xE9\tAdjectif\n" + "Qu\xC3\xA9" "bec et Montr\xC3\xA9" "al\tAdjectif\n" +
             "abcdefg\xC3\xA9\tAdjectif\n" + "chien\tAdjectif\xC3",
         IE::CodageUtf8, 3, 2, false},
        // And sixteen at a time: a sequence across a sixteen-byte step, a bad
        // byte after one.
        {"damaged UTF-8 after sixteen-byte runs",
         bon + "abcdefghijklmno\xC3\xA9\tAdjectif\n" + "abcdefghijklmnopqrst\xE9\tAdjectif\n" +
             "abcdefghijklmnopqrstuvwxyzabcde\xC3\xA9\tAdjectif\n",
         IE::CodageUtf8, 3, 1, false},
        // Line ends are sought sixteen bytes at a time, then eight: CR, LF and
        // CRLF at every place of a step.
        {"line ends at every place of an eight-byte step",
         [] {
             std::string o;
             char const *const fins[] = {"\r", "\n", "\r\n"};
             // With k % 3 the ends follow each other as LF for 1, CRLF for 2, CR for 3 and so on.
             // Each word has a different length, so none is a duplicate and all 17 are added.
             for (std::size_t k = 1; k <= 17; ++k)
                 o += std::string(k, 'a') + "\tAdjectif" + fins[k % 3];
             return o;
         }(),
         IE::CodageUtf8, 17, 0, false},
        {"line ends at every place of a sixteen-byte step",
         [] {
             std::string o;
             char const *const fins[] = {"\r", "\n", "\r\n"};
             for (std::size_t k = 1; k <= 40; ++k)
                 o += std::string(k, 'a') + "\tAdjectif" + fins[k % 3];
             // A last line without an end brings the 40 words to 41: the end of the file must
             // close a line as well.
             return o + "b\tAdjectif";
         }(),
         IE::CodageUtf8, 41, 0, false},
        // The longest form a dictionary keeps reads back (found by fuzzing).
        {"1,024-character headword", std::string(1024, 'a') + "\tAdjectif\n", IE::CodageUtf8, 1, 0, false},
        {"1,025-character headword", std::string(1025, 'a') + "\tAdjectif\n" + bon, IE::CodageUtf8, 1, 1, false},
        {"10 MiB line", std::string(10 << 20, 'a') + "\n" + bon, IE::CodageUtf8, 1, 1, false},
        {"odd UTF-16 byte", "\xFF\xFE" + Utf16LE(u"chat\tAdjectif\n") + "b", IE::CodageDefaut, 1, 1, false},
        {"lone surrogate", "\xFF\xFE" + Utf16LE(u"ch\xD800t\tAdjectif\nchat\tAdjectif\n"), IE::CodageDefaut, 1, 1,
         false},
        {"damaged UTF-8 guessed", "caf\xC3\xA9\tAdjectif\ncaf\xE9\tAdjectif\n", IE::CodageDefaut, 1, 1, false},
    };
    for (Cas const &c : cas) {
        essais::Memoire m;
        auto d = Dico(m);
        ResultatImportationDicoPerso const r = Importe(*d, c.octets, c.codage, IE::ContenuTabule);
        // The format is forced to tabs but the encoding comes from the table, so a case with
        // CodageDefaut also tests the guess on damaged bytes.
        EXPECT_EQ(r.DocumentRefuse(), c.refuse) << c.nom << " " << U8(r.ErreurDocument());
        EXPECT_EQ(r.DonneNbDeMotsAjoutes(), c.ajoutes) << c.nom;
        EXPECT_EQ(r.DonneNbDeLignesErr(ErrLigneMalFormee), c.malFormees) << c.nom << U8(r.DonneLignesInconnues());
        EXPECT_EQ(d->NombreDeMots(), static_cast<uint64_t>(c.ajoutes)) << c.nom;
        if (c.malFormees > 0) {
            // The text of the report is only checked to begin with a line number; which line it is
            // depends on the case.
            EXPECT_EQ(U8(r.DonneLignesErr(ErrLigneMalFormee)).rfind("Ligne ", 0), 0u) << c.nom;
        }
    }
}

// UTF-8 is decoded sixteen bytes at a time, the ASCII before a longer sequence
// kept from the same step: a two- and a three-byte sequence, and a bad byte,
// at every place of a step and past it, each line read back as written.
TEST_F(Echange, Utf8SequencesAtEveryPlaceOfASixteenByteStep)
{
    for (std::string const sequence : {"\xC3\xA9", "\xE1\xB8\x89"}) {
        // The same character as one UTF-16 unit, to build the expected forms without using the
        // decoder under test.
        std::u16string const unite = sequence.size() == 2 ? u"\u00E9" : u"\u1E09";
        std::string octets;
        std::vector<std::u16string> attendues;
        // Places 0 to 33 cover two whole sixteen-byte steps and the start of a third, from
        // wherever the line begins in the buffer.
        for (std::size_t k = 0; k <= 33; ++k) {
            // Keeps 40 letters around the sequence whatever its place. The forms still differ from
            // one another because the split between "a" and "b" moves.
            std::size_t const apres = 40 - k;
            octets += std::string(k, 'a') + sequence + std::string(apres, 'b') + "\tAdjectif\n";
            attendues.push_back(std::u16string(k, u'a') + unite + std::u16string(apres, u'b'));
            // Two sequences in one step, and one that ends the line.
            octets += std::string(k, 'c') + sequence + "d" + sequence + "\tAdjectif\n";
            attendues.push_back(std::u16string(k, u'c') + unite + u"d" + unite);
        }
        essais::Memoire m;
        auto d = Dico(m);
        ResultatImportationDicoPerso const r = Importe(*d, octets, IE::CodageUtf8, IE::ContenuTabule);
        EXPECT_EQ(r.DonneNbDeLignesErr(ErrLigneMalFormee), 0) << U8(r.DonneLignesInconnues());
        // 34 places with two lines each make 68 words. Stopping here on a mismatch keeps the
        // message short before the lists are compared.
        ASSERT_EQ(d->NombreDeMots(), attendues.size());
        std::vector<std::u16string> lues;
        for (auto const &e : d->DonneToutesLesEntrees())
            lues.emplace_back(e->Forme().Prete());
        // Both lists are sorted because the dictionary does not have to give its words back in the
        // order of the file.
        std::sort(lues.begin(), lues.end());
        std::sort(attendues.begin(), attendues.end());
        EXPECT_EQ(lues, attendues);
    }
    std::string octets;
    // Two kinds of damage at each place: E9 announces a three-byte sequence but is followed by
    // "b", and C3 announces two bytes but is followed by a tab. The tab must still be seen as the
    // end of a column, and the line feed as the end of the line.
    for (std::size_t k = 0; k <= 33; ++k)
        octets += std::string(k, 'a') + "\xE9" + std::string(40 - k, 'b') + "\tAdjectif\n" + std::string(k, 'a') +
                  "\xC3\tAdjectif\n";
    essais::Memoire m;
    auto d = Dico(m);
    ResultatImportationDicoPerso const r = Importe(*d, octets + "chat\tAdjectif\n", IE::CodageUtf8, IE::ContenuTabule);
    // 34 places times two bad lines. The single good line at the end shows that the damage did not
    // spill over.
    EXPECT_EQ(r.DonneNbDeLignesErr(ErrLigneMalFormee), 68);
    EXPECT_EQ(d->NombreDeMots(), 1u);
}

// Headwords and definitions are looked at eight units at a time for what they
// may need cleaned: a unit to clean at every place of a step and past it is
// cleaned as the same unit alone (read one by one) is, the text before it kept.
TEST_F(Echange, WhatACleaningLooksForIsFoundAtEveryPlace)
{
    struct Cas {
        std::string nom;
        std::string vedette; // after the k letters
        std::string definition;
    };
    std::vector<Cas> const cas = {
        {"two spaces", "  b", "d"},
        {"a no-break space", "\xC2\xA0" "b", "d"},
        {"a space, then a no-break space", " \xC2\xA0" "b", "d"},
        {"a trailing blank in the definition", "b", "d "},
        {"a currency sign", "b", "\xC2\xA4" "d"},
        {"an escaped line feed", "b", "\\n\\nd"},
        {"a backslash", "b", "\\\\d"},
    };
    // Reads one line into a new dictionary and returns the headword and the French definition as
    // they were stored. A new dictionary each time keeps the words of earlier cases from
    // interfering.
    auto lis = [&](std::string const &ligne) {
        essais::Memoire m;
        auto d = Dico(m);
        ResultatImportationDicoPerso const r = Importe(*d, ligne + "\n", IE::CodageUtf8, IE::ContenuTabule);
        EXPECT_EQ(d->NombreDeMots(), 1u) << ligne << U8(r.DonneLignesInconnues());
        // The check above only records a failure, and the first entry of an empty list must not be
        // read. Empty strings are returned instead, and the comparisons below then fail as well.
        if (d->NombreDeMots() != 1)
            return std::pair<std::u16string, std::u16string>();
        auto const e = d->DonneToutesLesEntrees()[0];
        // The texts are copied into strings of their own, as the entry and its dictionary are
        // destroyed on return.
        return std::pair<std::u16string, std::u16string>(e->Forme().Prete(),
                                                         e->Definition(eLangue::Francais).Prete());
    };
    for (Cas const &c : cas) {
        // The same headword is used for the singular form and, with an "s", for the plural, so the
        // forms agree with it. The k letters push the part to be cleaned further along, in the
        // headword and in the definition at once.
        auto ligne = [&](std::size_t k) {
            std::string const v = "chat" + std::string(k, 'a') + c.vedette;
            return v + "\tNomCommun\t" + v + "\t" + v + "s\t\t\tFR+Masculin\t" + std::string(k, 'x') + c.definition +
                   "\t";
        };
        // Short texts are read one unit at a time: the reference.
        auto const [forme0, definition0] = lis(ligne(0));
        for (std::size_t k = 1; k <= 20; ++k) {
            auto const [forme, definition] = lis(ligne(k));
            // The first four characters of the reference are "chat"; the rest is what cleaning
            // made of the tail. If k = 0 gives "chat b", then k = 2 must give "chataa b".
            EXPECT_EQ(forme, u"chat" + std::u16string(k, u'a') + forme0.substr(4)) << c.nom << " " << k;
            EXPECT_EQ(definition, std::u16string(k, u'x') + definition0) << c.nom << " " << k;
        }
    }
}

TEST_F(Echange, HostileXmlFilesAreRefusedWholeWithWhereTheDamageIs)
{
    essais::Memoire source;
    auto d = Dico(source);
    Remplis(*d);
    std::string const bon = Exporte(*d, IE::CodageUtf8, IE::ContenuXML, contexte);
    std::string const debut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Opened and never closed, so the document is both very deep and unfinished. It must be
    // refused without exhausting the stack.
    std::string imbrique;
    for (int i = 0; i < 10000; ++i)
        imbrique += "<x>";
    // Unlike in the tab format, broken markup refuses the document whole, and then no word may
    // have been added. The malformed count is for entries that are well formed as XML but too
    // large.
    struct Cas {
        std::string nom;
        std::string octets;
        bool refuse;
        int ajoutes;
        int malFormees;
    };
    // Two limits are told apart here. Declared entities, undeclared ones, broken nesting, bad
    // UTF-8 and a foreign root refuse the document; an oversized attribute or text costs only its
    // own entry, and the "chat" after it is still added. Elements that are not known are passed
    // over with what they contain.
    std::vector<Cas> const cas = {
        {"entity bomb",
         debut + "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                 "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n<dictionnaire_personnel nom=\"&c;\">"
                 "<entree langue=\"FR\" forme=\"chat\" categ=\"NomCommun\"/></dictionnaire_personnel>",
         true, 0, 0},
        {"external entity",
         debut + "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<dictionnaire_personnel>"
                 "<entree langue=\"FR\" forme=\"&x;\" categ=\"NomCommun\"/></dictionnaire_personnel>",
         true, 0, 0},
        {"undeclared entity",
         debut + "<dictionnaire_personnel><entree langue=\"FR\" forme=\"&x;\" categ=\"NomCommun\"/>"
                 "</dictionnaire_personnel>",
         true, 0, 0},
        {"10,000 levels",
         debut + "<dictionnaire_personnel><entree langue=\"FR\" forme=\"chat\" categ=\"NomCommun\">" + imbrique,
         true, 0, 0},
        {"unknown elements",
         debut + "<dictionnaire_personnel><inconnu a=\"1\"><b/></inconnu><entree langue=\"FR\" forme=\"chat\" "
                 "categ=\"Adjectif\"><truc>x</truc></entree></dictionnaire_personnel>",
         false, 1, 0},
        {"5 MiB attribute",
         debut + "<dictionnaire_personnel><entree langue=\"FR\" forme=\"" + std::string(5 << 20, 'a') +
             "\" categ=\"Adjectif\"/><entree langue=\"FR\" forme=\"chat\" categ=\"Adjectif\"/>"
             "</dictionnaire_personnel>",
         false, 1, 1},
        // Text over 1 MiB refuses its own entry, also when it comes in pieces
        // around markup kept in a definition; the next entry is read.
        {"2 MiB definition",
         debut + "<dictionnaire_personnel><entree langue=\"FR\" forme=\"long\" categ=\"Adjectif\"><definition>" +
             std::string(1 << 20, 'a') + "<b>x</b>" + std::string(1 << 20, 'b') +
             "</definition></entree><entree langue=\"FR\" forme=\"chat\" categ=\"Adjectif\"/>"
             "</dictionnaire_personnel>",
         false, 1, 1},
        {"definition of markup only, past 1 MiB",
         debut + "<dictionnaire_personnel><entree langue=\"FR\" forme=\"long\" categ=\"Adjectif\"><definition>" +
             Repete("<b></b>", 200000) +
             "</definition></entree><entree langue=\"FR\" forme=\"chat\" categ=\"Adjectif\"/>"
             "</dictionnaire_personnel>",
         false, 1, 1},
        {"2 MiB inflected form",
         debut + "<dictionnaire_personnel><entree langue=\"FR\" forme=\"long\" categ=\"Adjectif\"><flexions><ms>" +
             std::string(2 << 20, 'a') +
             "</ms></flexions></entree><entree langue=\"FR\" forme=\"chat\" categ=\"Adjectif\"/>"
             "</dictionnaire_personnel>",
         false, 1, 1},
        {"invalid UTF-8",
         debut + "<dictionnaire_personnel>\n<entree langue=\"FR\" forme=\"\xC3\xA9t\xC3\xA9\" categ=\"Adjectif\"/>\n"
                 "<entree langue=\"FR\" forme=\"caf\xC3\x28\" categ=\"Adjectif\"/>"
                 "</dictionnaire_personnel>",
         true, 0, 0},
        {"two roots", debut + "<dictionnaire_personnel/><dictionnaire_personnel/>", true, 0, 0},
        {"not ours", debut + "<html><entree forme=\"chat\"/></html>", true, 0, 0},
        {"empty", "", true, 0, 0},
    };
    for (Cas const &c : cas) {
        essais::Memoire m;
        auto lu = Dico(m);
        ResultatImportationDicoPerso const r = Importe(*lu, c.octets, IE::CodageDefaut, IE::ContenuXML);
        EXPECT_EQ(r.DocumentRefuse(), c.refuse) << c.nom;
        // An empty document has no place to point to, so it alone is excused from naming a line.
        if (c.refuse && c.nom != "empty") {
            EXPECT_NE(U8(r.ErreurDocument()).find("ligne "), std::string::npos) << c.nom << U8(r.ErreurDocument());
        }
        EXPECT_EQ(r.DonneNbDeMotsAjoutes(), c.ajoutes) << c.nom;
        EXPECT_EQ(r.DonneNbDeLignesErr(ErrLigneMalFormee), c.malFormees) << c.nom;
        EXPECT_EQ(lu->NombreDeMots(), static_cast<uint64_t>(c.ajoutes)) << c.nom;
    }

    // Cut anywhere, at every element or inside a character: nothing is saved.
    std::vector<std::size_t> coupes;
    // Cuts fall before each "<" and before each byte of the form 10xxxxxx, which continues a
    // character: "é" is C3 A9, and a cut at A9 leaves C3 alone at the end. The loop starts at 1
    // because the empty document is already in the table above. As the last cut is before the
    // closing root tag, none of the pieces is complete.
    for (std::size_t i = 1; i < bon.size(); ++i)
        if (bon[i] == '<' || (static_cast<unsigned char>(bon[i]) & 0xC0) == 0x80)
            coupes.push_back(i);
    // Guards the loop below, which would prove nothing if the export had come out empty or nearly
    // so.
    ASSERT_GT(coupes.size(), 20u);
    for (std::size_t coupe : coupes) {
        essais::Memoire m;
        auto lu = Dico(m);
        ResultatImportationDicoPerso const r = Importe(*lu, bon.substr(0, coupe), IE::CodageDefaut, IE::ContenuXML);
        EXPECT_TRUE(r.DocumentRefuse()) << coupe;
        EXPECT_EQ(lu->NombreDeMots(), 0u) << coupe;
    }
}

TEST_F(Echange, CharactersXmlCannotHoldNeverBreakTheExport)
{
    essais::Memoire m;
    auto d = Dico(m);
    auto e = Mot(*d, u"cloche");
    // A control character, a noncharacter and half of a surrogate pair: none of the three may
    // appear in XML 1.0, even as a numeric reference.
    e->MetsDefinition(eLangue::Francais, N(u"un\u0001deux\uFFFEtrois\xD800"));
    ASSERT_TRUE(d->EnregistrerMot(e));
    // The archive written with that save reads back, and so does an export.
    for (std::string const &xml : {essais::Octets(*m.xml), Exporte(*d, IE::CodageUtf8, IE::ContenuXML, contexte)}) {
        essais::Memoire m2;
        auto lu = Dico(m2);
        ResultatImportationDicoPerso const r = Importe(*lu, xml);
        EXPECT_FALSE(r.DocumentRefuse()) << U8(r.ErreurDocument());
        ASSERT_EQ(lu->NombreDeMots(), 1u);
        // Each forbidden unit becomes one replacement character and the words around it are
        // untouched, so the length of the text does not change.
        EXPECT_EQ(lu->DonneToutesLesEntrees()[0]->Definition(eLangue::Francais), N(u"un\uFFFDdeux\uFFFDtrois\uFFFD"));
    }
}

TEST_F(Echange, AMissingOrOversizedFileIsReported)
{
    essais::Memoire m;
    auto d = Dico(m);
    QTemporaryDir dossier;
    // One importer serves for three failed imports in a row, so each call must report its own
    // failure and not the previous one.
    IE importation(contexte, d.get());
    ResultatImportationDicoPerso r =
        importation.ImporteFichier(UniChemin(dossier.filePath("absent.txt")), IE::CodageDefaut, IE::ContenuADeviner);
    EXPECT_TRUE(r.DocumentRefuse());
    EXPECT_NE(U8(r.ErreurDocument()).find("absent.txt"), std::string::npos);

    // A path that exists but is a folder must be reported like a file that cannot be read.
    r = importation.ImporteFichier(UniChemin(dossier.path()), IE::CodageDefaut, IE::ContenuADeviner);
    EXPECT_TRUE(r.DocumentRefuse());

    // A sparse file just over the limit: refused before it is read.
    std::string const grand = dossier.filePath("grand.txt").toStdString();
    std::ofstream(grand).close();
    // Extends the file without writing its contents, so the test stays quick and takes little room
    // on disk. One byte past the limit is the smallest size that must be refused.
    std::filesystem::resize_file(grand, IE::kTailleMaxFichier + 1);
    r = importation.ImporteFichier(UniChemin(QString::fromStdString(grand)), IE::CodageDefaut, IE::ContenuADeviner);
    EXPECT_TRUE(r.DocumentRefuse());
    // The message must tell the user the limit, not only that the file is too large.
    EXPECT_NE(U8(r.ErreurDocument()).find("64"), std::string::npos);
    EXPECT_EQ(d->NombreDeMots(), 0u);
}

// A record, field by field, for comparisons.
std::string Rendu(ImportIntermediaireDicoPerso const &r)
{
    // The layout is languages, headword, category, four inflected forms, then the attributes after
    // "A" and the definitions after "D". A record with nothing but a headword and a category reads
    // "2|mot|NP|||||A|D".
    std::string s = std::to_string(r.Langues()) + "|" + U8(r.Vedette()) + "|" + U8(r.Categ());
    for (int i = 0; i < 4; ++i)
        s += "|" + U8(r.FlexionTabulee(i));
    s += "|A";
    for (nbk::ChaineN const &a : r.Attributs())
        s += ":" + U8(a);
    s += "|D";
    // Languages show up in two notations. Here a language is its own number, 1 for French and 2
    // for English; at the front of the text it is a bit in a set, 1 << 1 = 2 and 1 << 2 = 4, so
    // both together give 6.
    for (auto const &[langue, texte] : r.DefinitionsParLangue())
        s += ":" + std::to_string(static_cast<int>(langue)) + "=" + U8(texte);
    return s;
}

// The columns of a line cut at its tabs, read in place.
std::vector<std::u16string_view> Colonnes(std::u16string_view ligne)
{
    // The views point into the text passed in and are valid only as long as it is. A line with n
    // tabs gives n + 1 columns, so an empty line gives one empty column and a final tab gives an
    // empty last one.
    std::vector<std::u16string_view> colonnes;
    for (std::size_t debut = 0;;) {
        std::size_t const fin = ligne.find(u'\t', debut);
        colonnes.push_back(ligne.substr(debut, fin == std::u16string_view::npos ? fin : fin - debut));
        if (fin == std::u16string_view::npos)
            return colonnes;
        debut = fin + 1;
    }
}

// A record read from the line's own text keeps copies of what it needs: the
// line may be gone when the record is used. Whole lines give their fields;
// every cut of a damaged line gives what its copied columns give.
TEST(RecordTabule, TheFieldsAreReadInPlaceAndKeptAfterTheLineIsGone)
{
    struct Cas {
        char16_t const *ligne;
        char const *attendu;
    };
    // In the first row the blanks of the headword are trimmed and run together, "EN" sets the
    // languages to 4, the empty attributes between the plus signs vanish, and the definitions come
    // out in the order 1, 2. In other rows a language code counts wherever it stands among the
    // attributes, an unknown tag such as XX drops its text, and of two texts for one language the
    // last is kept.
    Cas const cas[] = {
        {u"  Un   mot \tNP\tf1\tf2\tf3\tf4\tEN+a++b+\t|FR|le mot|EN|the word",
         "4|Un mot|NP|f1|f2|f3|f4|A:a:b|D:1=le mot:2=the word"},
        {u"mot\t\t\t\t\t\tx+FR\ta\\|b", "2|mot| |||||A:x:FR|D:1=a|b"},
        {u"mot\tNP", "2|mot|NP|||||A|D"},
        {u"a\u00A0 b \tNP\t1\t2\t3\t4\tML\t|XX|autre|EN|", "6|a b|NP|1|2|3|4|A|D:1=autre"},
        {u"mot\tNP\t\t\t\t\t+\t|FR", "2|mot|NP|||||A|D"},
        {u"mot\tNP\t\t\t\t\tFR\tdef  ", "2|mot|NP|||||A|D:1=def"},
        {u"mot\tNP\t\t\t\t\t\t|EN|one|FR|un|EN|two", "2|mot|NP|||||A|D:1=un:2=two"},
        // More attributes and definitions than the record holds in place.
        {u"mot\tNP\t\t\t\t\ta+b+c+d+e\td", "2|mot|NP|||||A:a:b:c:d:e|D:1=d"},
        {u"mot\tNP\t\t\t\t\tML+a+b+c\t|XX|x|EN|e|FR|f", "6|mot|NP|||||A:a:b:c|D:1=f:2=e"},
    };
    for (Cas const &c : cas) {
        // Held on the heap so that the text can be destroyed while the record lives on.
        auto texte = std::make_unique<std::u16string>(c.ligne);
        std::vector<std::u16string_view> const colonnes = Colonnes(*texte);
        ImportIntermediaireDicoPerso const record(colonnes.data(), colonnes.size(), 2);
        // Overwritten before it is freed. Freed memory often still holds its old contents, so a
        // record that had kept a view might pass by luck; with the Z's it would show them.
        texte->assign(texte->size(), u'Z');
        texte.reset();
        EXPECT_EQ(Rendu(record), c.attendu) << U8(nbk::ChaineN(c.ligne));
    }

    std::u16string const endommagees[] = {
        u"Mot  \tNP\ta\tb\tc\td\tFR+x+\t|FR|un \\| deux|EN|one\\ntwo",
        u" Mot\t\tMot\tMots\t\t\tML+a+b\t|EN|un|FR|deux|XX|trois|",
        u"Mot\tNP\t\t\t\t\tEN\tune \\\\ barre | et \\t\\",
    };
    for (std::u16string const &ligne : endommagees)
        for (std::size_t n = 0; n <= ligne.size(); ++n) {
            // The comparison comes from the other constructor, which takes strings of its own. The
            // result of each cut need not be written out by hand: the two ways of building a
            // record only have to agree.
            nbk::ListeT<nbk::ChaineN> copies;
            // The view is taken of the line, which outlives the loop. Calling substr on the string
            // itself would give a temporary, and the columns would point into freed text.
            for (std::u16string_view v : Colonnes(std::u16string_view(ligne).substr(0, n)))
                copies.Ajoute(nbk::ChaineN(v));
            auto texte = std::make_unique<std::u16string>(ligne.substr(0, n));
            std::vector<std::u16string_view> const colonnes = Colonnes(*texte);
            // n runs from 0 to the full length, so the cuts also fall inside an escape, inside a
            // language tag and right after a tab.
            ImportIntermediaireDicoPerso const record(colonnes.data(), colonnes.size(), 2);
            texte->assign(texte->size(), u'Z');
            texte.reset();
            EXPECT_EQ(Rendu(record), Rendu(ImportIntermediaireDicoPerso(copies, 2))) << n;
        }
}

// Definitions put one by one stay in ascending language, a language put again
// replaces its text, and a fourth language goes past the record's own room.
TEST(RecordTabule, DefinitionsStayInLanguageOrderPastTheRecordsRoom)
{
    // An empty record has no language, hence the 0 at the front of the expected text.
    ImportIntermediaireDicoPerso record;
    record.MetsDefinition(static_cast<eLangue>(3), nbk::ChaineN(u"trois"));
    record.MetsDefinition(static_cast<eLangue>(1), nbk::ChaineN(u"un"));
    // Long on purpose, so that the moves made when another language is inserted before it have to
    // carry a text too large to sit inside the string object.
    record.MetsDefinition(static_cast<eLangue>(2), nbk::ChaineN(u"deux, assez long pour un bloc"));
    record.MetsDefinition(static_cast<eLangue>(0), nbk::ChaineN(u"z\u00E9ro"));
    // Put again after the fourth language has arrived, so the replacement is made in the larger
    // storage. It must find the existing entry and not add a second one.
    record.MetsDefinition(static_cast<eLangue>(1), nbk::ChaineN(u"un encore"));
    // Unlike a definition, an attribute adds to those already there: three calls give three
    // attributes, in the order of the calls.
    record.MetsAttributs(nbk::ChaineN(u"a"));
    record.MetsAttributs(nbk::ChaineN(u"b"));
    record.MetsAttributs(nbk::ChaineN(u"c"));
    EXPECT_EQ(Rendu(record), "0|||||||A:a:b:c|D:0=z\xC3\xA9ro:1=un encore:2=deux, assez long pour un bloc:3=trois");
    EXPECT_FALSE(record.DefinitionsPropres());
    EXPECT_EQ(record.Definitions(static_cast<eLangue>(2)), nbk::ChaineN(u"deux, assez long pour un bloc"));
    // A language that was not put gives an empty text, not a failure.
    EXPECT_TRUE(record.Definitions(static_cast<eLangue>(4)).EstVide());
}

} // namespace

