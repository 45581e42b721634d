// The dictionary data of the real modules, staged from Debian's WordNet, French
// thesaurus and FreeDict: real words found through the engine's search answer
// with their senses and glosses, synonyms and antonyms, translations both ways
// and definitions, by their dictionary entry numbers; and the contextual
// replacement of a word in a sentence proposes real synonyms.

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/readers/StructuresSynonymes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DonneesSensML.h"
#include "libparlance/types/ValeursDictionnaire.h"
#include "libparlance/types/ValeursLexicales.h"
#include "modules/common/dicoml/SynonymesML.h"
#include "modules/common/multilingue/DefinitionsCommun.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

std::string U8Dico(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

std::string U8Dico(nbk::ChaineN const &c)
{
    return U8Dico(UniChaine(c));
}

UniChemin FichierStage(char const *langue, UniChemin const &nom)
{
    // QUORVEL_STAGE_DIR must be set before the tests run: the result of getenv goes straight into
    // a std::string, which cannot be built from a null pointer.
    UniChemin dossier(std::string(std::getenv("QUORVEL_STAGE_DIR")) + "/" + langue, UniChaine::kCodageUTF8);
    return dossier.DonneChaineEnAjoutantComposantChemin(nom);
}

class DicosBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // The senses of a word, in its entry's order.
    std::vector<std::shared_ptr<StructureSensML>> Sens(InterfaceRovavo_MotResultat const &mot)
    {
        // Goes from the word to its senses in two steps: the number of the representative entry
        // gives a record, and the record is resolved against the data of the senses. A module
        // without such data yields no sense, so a caller must check for emptiness before indexing.
        DonneesMotNoSens const *motsSens = DonneModuleDeLangue(mot.DonneLangue())->DonneDonneesMotNoSens();
        if (motsSens == nullptr)
            return {};
        StructureMotNoSens s;
        motsSens->DonneMotNoSens(static_cast<uint64_t>(mot.NoMotRepresentant()), s);
        return s.Sens(motsSens->DonneDonneesSens());
    }

    // The synonyms' words of every group of a record.
    static std::set<std::string> Mots(std::shared_ptr<StructureSynsMot> const &record, int type = -1)
    {
        // A negative type takes every group; the tests below read 1 as synonyms, 2 as more general
        // words and 3 as more specific ones. An absent record gives an empty set, so a word looked
        // for in it fails the expectation instead of stopping the run.
        std::set<std::string> mots;
        if (!record)
            return mots;
        for (auto const &superSens : record->superSens)
            for (auto const &groupe : superSens->groupes)
                if (type < 0 || groupe->type == type)
                    for (auto const &marques : groupe->synsMarques)
                        for (auto const &syn : marques->syns)
                            mots.insert(U8Dico(syn->forme));
        return mots;
    }

    std::set<std::string> Traductions(InterfaceRovavo_MotResultat const &mot, eLangue cible)
    {
        std::set<std::string> textes;
        for (auto const &t : mot.Traductions(cible, interface.get()))
            textes.insert(U8Dico(t->ChaineMot()));
        return textes;
    }
};

TEST_F(DicosBoutEnBout, LesDeuxModulesOuvrentLeursDonnees)
{
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        LibparlanceAbs *module = DonneModuleDeLangue(langue);
        EXPECT_NE(module->DonneDonneesSynonymes(), nullptr);
        EXPECT_NE(module->DonneDonneesMotNoSens(), nullptr);
        nbk::ListeT<TraductionPrecompilee> liste;
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot =
            Mot(langue == eLangue::Francais ? u"chat" : u"cat", langue, "nom");
        ASSERT_NE(mot, nullptr);
        module->DonneServicesTraduction().DonneTraductionsPrecompilees(
            liste, static_cast<uint32_t>(mot->NoMot()), langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais);
        EXPECT_FALSE(liste.EstVide());
        // Into its own language a word has no precompiled translation.
        module->DonneServicesTraduction().DonneTraductionsPrecompilees(liste, static_cast<uint32_t>(mot->NoMot()),
                                                                      langue);
        // The list comes in filled by the previous call, so this also requires the call to empty
        // it when it finds nothing.
        EXPECT_TRUE(liste.EstVide());
    }
}

TEST_F(DicosBoutEnBout, BankALesSensDuNomEtDuVerbeDeWordNet)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const nom = Mot(u"bank", eLangue::Anglais, "nom");
    std::unique_ptr<InterfaceRovavo_MotResultat> const verbe = Mot(u"bank", eLangue::Anglais, "verbe");
    ASSERT_NE(nom, nullptr);
    ASSERT_NE(verbe, nullptr);
    // One spelling, two entries: the category given to Mot decides which one comes back, and each
    // leads to its own senses.
    EXPECT_NE(nom->NoMot(), verbe->NoMot());
    auto const sensNom = Sens(*nom);
    auto const sensVerbe = Sens(*verbe);
    // WordNet 3.0: 10 noun senses, 8 verb senses, each with its gloss.
    EXPECT_EQ(sensNom.size(), 10u);
    EXPECT_EQ(sensVerbe.size(), 8u);
    for (auto const &s : sensNom)
        EXPECT_FALSE(s->textes[0].EstVide());
    ASSERT_FALSE(sensNom.empty());
    // In textes, slot 0 is the gloss and slot 1 holds the example sentence, which is searched for
    // rather than compared whole, so other text may stand beside it.
    EXPECT_EQ(U8Dico(sensNom[0]->textes[0]), "sloping land (especially the slope beside a body of water)");
    EXPECT_EQ(U8Dico(sensNom[0]->textes[2]), "object");
    EXPECT_NE(U8Dico(sensNom[0]->textes[1]).find("they pulled the canoe up on the bank"), std::string::npos);
    ASSERT_FALSE(sensVerbe.empty());
    bool depot = false;
    for (auto const &s : sensVerbe)
        depot |= U8Dico(s->textes[0]) == "put into a bank account";
    EXPECT_TRUE(depot);

    // The definitions: the noun's ten, in WordNet's order.
    multilingue::DonneesDefinitionsMLCommun definitions(FichierStage("LingEN", kNomDicoDefinitionsAnglais));
    // The word's number gives a list of definition numbers, and each of those is looked up in turn
    // for its text. The size of the list is therefore checked before its first element is used.
    std::shared_ptr<StructureDefsMotML> const defs = definitions.DonneStructureDefsMot(static_cast<unsigned>(nom->NoMot()));
    ASSERT_NE(defs, nullptr);
    ASSERT_EQ(defs->IdsDefinitions.Taille(), 10u);
    std::shared_ptr<StructureDefML> const premiere = definitions.DonneStructureDef(defs->IdsDefinitions[0]);
    ASSERT_NE(premiere, nullptr);
    EXPECT_EQ(U8Dico(premiere->Texte), U8Dico(sensNom[0]->textes[0]));
}

// The French definitions file holds the product's own entry, read back
// through the reader by the lexicon's number of the name; cut at every length
// it raises, and with any byte altered it raises or answers, never reading
// outside the file.
TEST_F(DicosBoutEnBout, LesDefinitionsFrancaisesDuProduitEtLeursFichiersAbimes)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const quorvel = Mot(u"Quorvel", eLangue::Francais, nullptr);
    ASSERT_NE(quorvel, nullptr);
    unsigned const no = static_cast<unsigned>(quorvel->NoMot());
    UniChemin const chemin = FichierStage("LingFR", kNomDicoDefinitionsFrancais);
    // Opens the file anew at each call, so that a rewritten file is really read again. Opening,
    // lookup and reading all happen inside the call, so an exception from any of these steps
    // reaches the caller. A word without a record gives an empty list.
    auto lis = [no](UniChemin const &fichier) {
        multilingue::DonneesDefinitionsMLCommun definitions(fichier);
        std::vector<std::string> textes;
        if (std::shared_ptr<StructureDefsMotML> const defs = definitions.DonneStructureDefsMot(no))
            for (auto const &d : defs->DonneDefinitions(definitions))
                textes.push_back(U8Dico(d->Texte));
        return textes;
    };
    std::vector<std::string> const textes = lis(chemin);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].rfind("Assistant de rédaction en français et en anglais", 0), 0u) << textes[0];
    // A French word of no definition of ours has none.
    std::unique_ptr<InterfaceRovavo_MotResultat> const chat = Mot(u"chat", eLangue::Francais, "nom");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(multilingue::DonneesDefinitionsMLCommun(chemin).DonneStructureDefsMot(
                  static_cast<unsigned>(chat->NoMot())), nullptr);

    std::ifstream f(std::string(static_cast<QString>(chemin).toLocal8Bit().constData()), std::ios::binary);
    // The parentheses around the first iterator keep the line from being parsed as a function
    // declaration.
    std::string const complet((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // An empty file would let both loops below pass without a single round.
    ASSERT_FALSE(complet.empty());
    QTemporaryDir dossier;
    UniChemin const abime(UniChaine(dossier.filePath(QStringLiteral("abime.psi"))));
    // An ofstream truncates on opening, so nothing of the previous content remains, and the
    // temporary stream closes at the end of the statement, so the bytes are written before lis
    // opens the file.
    auto ecris = [&abime](std::string const &octets) {
        std::ofstream(std::string(static_cast<QString>(abime).toLocal8Bit().constData()), std::ios::binary) << octets;
    };
    // Runs from the empty file to one byte short: a file of 10 bytes would be cut to 0 up to 9.
    // The full length is left out, because it must not raise.
    for (std::size_t n = 0; n < complet.size(); ++n) {
        SCOPED_TRACE(n);
        ecris(complet.substr(0, n));
        EXPECT_THROW(lis(abime), nbk::exceptions::Exception);
    }
    for (std::size_t i = 0; i < complet.size(); ++i) {
        SCOPED_TRACE(i);
        std::string altere = complet;
        // The mask is not zero, so the byte does change: 0x00 becomes 0x5A and 0x5A becomes 0x00.
        altere[i] = static_cast<char>(altere[i] ^ 0x5A);
        ecris(altere);
        // Only the library's own exceptions are accepted; one of another type would leave the test
        // body and fail it. What lis answers is not compared, since an altered file may still be
        // readable.
        try {
            lis(abime);
        } catch (nbk::exceptions::Exception const &) {
            // Refused: as good as answered.
        }
    }
}

TEST_F(DicosBoutEnBout, SynonymesAntonymesEtHyperonymes)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const good = Mot(u"good", eLangue::Anglais, "adj");
    ASSERT_NE(good, nullptr);
    // The antonyms are asked of the concrete reader, opened here on the staged file, while the
    // synonyms below come through the module's own data.
    dicoml::DonneesSynonymesML const anglais(FichierStage("LingEN", kNomDicoSynsAnglais));
    EXPECT_TRUE(Mots(anglais.DonneStructureAntonymesMot(static_cast<uint32_t>(good->NoMot()))).contains("bad"));
    std::unique_ptr<InterfaceRovavo_MotResultat> const car = Mot(u"car", eLangue::Anglais, "nom");
    ASSERT_NE(car, nullptr);
    std::shared_ptr<StructureSynsMot> const synsCar =
        DonneModuleDeLangue(eLangue::Anglais)->DonneDonneesSynonymes()->DonneStructureSynsMot(
            static_cast<uint32_t>(car->NoMot()));
    EXPECT_TRUE(Mots(synsCar, 1).contains("automobile"));
    // Hypernyms ("compartment" of a railway car) and hyponyms ("cab").
    EXPECT_TRUE(Mots(synsCar, 2).contains("compartment")) << testing::PrintToString(Mots(synsCar, 2));
    EXPECT_TRUE(Mots(synsCar, 3).contains("cab")) << testing::PrintToString(Mots(synsCar, 3));
    EXPECT_TRUE(Mots(synsCar, 4).empty());

    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    std::shared_ptr<StructureSynsMot> const synsMaison =
        DonneModuleDeLangue(eLangue::Francais)->DonneDonneesSynonymes()->DonneStructureSynsMot(
            static_cast<uint32_t>(maison->NoMot()));
    EXPECT_TRUE(Mots(synsMaison).contains("demeure"));
    EXPECT_TRUE(Mots(synsMaison).contains("logis"));
}

TEST_F(DicosBoutEnBout, TraductionsDansLesDeuxSens)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const chat = Mot(u"chat", eLangue::Francais, "nom");
    std::unique_ptr<InterfaceRovavo_MotResultat> const cat = Mot(u"cat", eLangue::Anglais, "nom");
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(Traductions(*chat, eLangue::Anglais).contains("cat"));
    EXPECT_TRUE(Traductions(*cat, eLangue::Francais).contains("chat"));
    // The translation records of the French word's senses.
    auto const *impl = dynamic_cast<MotResultatImpl const *>(chat.get());
    ASSERT_NE(impl, nullptr);
    bool enregistrementCat = false;
    for (auto const &t : impl->StructureTraductions(eLangue::Anglais))
        enregistrementCat |= U8Dico(t->PreteForme()) == "cat";
    EXPECT_TRUE(enregistrementCat);
    // The French words that give "cat" as translation.
    std::set<std::string> ayant;
    // The reverse question: the English entry is named by its language code and number, not by its
    // spelling, and the French words translated by it must include chat.
    for (auto const &m : interface->DonneMotsAyantCommeTraduction(
             {nbk::ChaineN(u"EN"), static_cast<unsigned int>(cat->NoMot())}, false, nullptr))
        ayant.insert(U8Dico(m->ChaineMot()));
    EXPECT_TRUE(ayant.contains("chat"));
    // A verb: "courir" runs.
    std::unique_ptr<InterfaceRovavo_MotResultat> const courir = Mot(u"courir", eLangue::Francais, "verbe");
    ASSERT_NE(courir, nullptr);
    EXPECT_TRUE(Traductions(*courir, eLangue::Anglais).contains("run"));
}

TEST_F(DicosBoutEnBout, EtreVerbeEtEtreNomSontDeuxEntrees)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const verbe = Mot(u"être", eLangue::Francais, "verbe");
    std::unique_ptr<InterfaceRovavo_MotResultat> const nom = Mot(u"être", eLangue::Francais, "nom");
    ASSERT_NE(verbe, nullptr);
    ASSERT_NE(nom, nullptr);
    EXPECT_NE(verbe->NoMot(), nom->NoMot());
    // Both entries are spelled être, so the spelling alone could not show a number leading to the
    // wrong one; the category tells them apart.
    for (auto const *mot : {verbe.get(), nom.get()}) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const parNo(
            interface->DonneMotResultatPourNoMot(mot->NoMot(), eLangue::Francais, false, false));
        ASSERT_NE(parNo, nullptr);
        EXPECT_EQ(U8Dico(parNo->ChaineMot()), "être");
        EXPECT_EQ(parNo->ChaineCateg(), mot->ChaineCateg());
    }
    // "être" the verb translates to "be", the noun to "being" when FreeDict has it.
    EXPECT_TRUE(Traductions(*verbe, eLangue::Anglais).contains("be"));
}

// One case of the test below. phrase must contain mot, and its first occurrence is the one
// replaced. The two differ in encoding because the sentence is converted from UTF-8 while Mot
// takes UTF-16.
struct CasRemplacement {
    eLangue langue;
    char const *phrase;
    char16_t const *mot;
    char const *categ;
    std::vector<std::string> attendus; // at least one of them
};

TEST_F(DicosBoutEnBout, LeRemplacementContextuelProposeDeVraisSynonymes)
{
    CasRemplacement const cas[] = {
        {eLangue::Francais, "Ils habitent une grande maison au bord du lac.", u"maison", "nom",
         {"demeure", "habitation", "logis", "domicile", "résidence"}},
        {eLangue::Anglais, "They bought a new car last year.", u"car", "nom", {"automobile", "auto", "machine"}},
    };
    for (CasRemplacement const &c : cas) {
        SCOPED_TRACE(c.phrase);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot = Mot(c.mot, c.langue, c.categ);
        ASSERT_NE(mot, nullptr);
        UniChaine const texte(std::string(c.phrase), UniChaine::kCodageUTF8);
        std::string const phrase = c.phrase;
        std::string const cherche = U8Dico(UniChaine(std::u16string_view(c.mot)));
        // The position counts units of UniChaine, not bytes, so the text before the word is
        // converted and measured. In the English case car starts after 18 characters and gives
        // {18, 3}; in the French one maison gives {24, 6}. An accented letter before the word
        // would make the byte offset larger than the position wanted.
        UniChaine const prefixe(phrase.substr(0, phrase.find(cherche)), UniChaine::kCodageUTF8);
        UniChaine::Plage const position{static_cast<unsigned>(prefixe.Longueur()),
                                        static_cast<unsigned>(UniChaine(std::u16string_view(c.mot)).Longueur())};
        nbk::ListeC<RemplacementContextuel::Remplacement> remplacements;
        interface->TrouveRemplacementsContextuels(texte, mot.get(), position, remplacements, 20, false, false, false);
        std::set<std::string> proposes;
        for (auto const &r : remplacements)
            proposes.insert(U8Dico(r.Chaine()));
        // One expected synonym is enough, so the test depends neither on the ranking nor on the
        // full list.
        EXPECT_TRUE(std::any_of(c.attendus.begin(), c.attendus.end(),
                                [&](std::string const &a) { return proposes.contains(a); }))
            << testing::PrintToString(proposes);
        // Related words that are no synonyms are not proposed in place of the word.
        if (c.langue == eLangue::Anglais) {
            // cab is expected in the record of car as a word of type 3, in the test of the
            // synonyms above, so its absence here shows that related words are told apart from
            // synonyms.
            EXPECT_FALSE(proposes.contains("cab"));
        }
    }
}

// mythes-en-us is derived from WordNet too: its plain synonyms of a sample of
// headwords (one-word headwords and synonyms that the lexicon holds in the
// line's part of speech) are among our synonyms of the entry. The documented
// differences: our records leave out the words the lexicon lacks, add the
// words of the synsets a sense is similar to, and keep each
// sense's synonyms under its own entry's category only, so that a synonym
// mythes gives under another part of speech may be missing.
TEST_F(DicosBoutEnBout, SynonymesAnglaisRecoupentMythesEnUs)
{
    std::ifstream thesaurus("/usr/share/mythes/th_en_US_v2.dat");
    // The thesaurus is a package of the system, so its absence skips the comparison instead of
    // failing it.
    if (!thesaurus)
        GTEST_SKIP() << "mythes-en-us is not installed";
    DonneesSynonymes const *donnees = DonneModuleDeLangue(eLangue::Anglais)->DonneDonneesSynonymes();
    ASSERT_NE(donnees, nullptr);
    std::string ligne;
    std::getline(thesaurus, ligne); // the encoding
    uint64_t verifiees = 0, absentes = 0, vedettes = 0;
    std::vector<std::string> differences;
    // Turns the label that opens a sense line into the category Mot expects. A label outside these
    // four gives null, and that sense is passed over.
    auto const categorie = [](std::string const &pos) -> char const * {
        if (pos == "(noun)")
            return "nom";
        if (pos == "(verb)")
            return "verbe";
        if (pos == "(adj)")
            return "adj";
        if (pos == "(adv)")
            return "adv";
        return nullptr;
    };
    // One headword in 40, up to 150 of them.
    uint64_t rang = 0;
    // The limit is tested first, so no line is consumed once 150 headwords have counted; the loop
    // also ends with the file.
    while (vedettes < 150 && std::getline(thesaurus, ligne)) {
        std::size_t const barre = ligne.find('|');
        if (barre == std::string::npos || ligne.starts_with("("))
            continue;
        std::string const vedette = ligne.substr(0, barre);
        // The number of sense lines that follow the headword. atoi gives 0 when no number stands
        // after the bar, and then none is read.
        int const n = std::atoi(ligne.c_str() + barre + 1);
        std::vector<std::string> sens;
        // The sense lines are consumed before the headword is accepted or refused; left unread,
        // they would be met by the outer loop in place of the next headword.
        for (int k = 0; k < n && std::getline(thesaurus, ligne); ++k)
            sens.push_back(ligne);
        // The increment stands on the left of the test, so refused headwords count too: the
        // candidates are the 40th, 80th and 120th, and one holding a space or a hyphen is dropped
        // without a substitute.
        if (++rang % 40 != 0 || vedette.find_first_of(" -'.") != std::string::npos)
            continue;
        bool vue = false;
        for (std::string const &s : sens) {
            std::vector<std::string> champs;
            std::size_t debut = 0;
            // Cuts at each bar; what follows the last one is added after the loop. A line
            // (noun)|auto|automobile gives three fields, with the label at index 0.
            for (std::size_t fin; (fin = s.find('|', debut)) != std::string::npos; debut = fin + 1)
                champs.push_back(s.substr(debut, fin - debut));
            champs.push_back(s.substr(debut));
            char const *categ = champs.empty() ? nullptr : categorie(champs[0]);
            if (categ == nullptr)
                continue;
            UniChaine const u(vedette, UniChaine::kCodageUTF8);
            std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(std::u16string(u).c_str(), eLangue::Anglais, categ);
            if (!mot)
                continue;
            // Type 1 only, because a more general or more specific word must not pass for a
            // synonym.
            std::set<std::string> const nos = Mots(donnees->DonneStructureSynsMot(static_cast<uint32_t>(mot->NoMot())), 1);
            for (std::size_t i = 1; i < champs.size(); ++i) {
                std::string const &syn = champs[i];
                // Terms with a note in brackets, such as a generic term or an antonym, go out
                // together with the multi-word ones, which leaves the plain one-word synonyms.
                if (syn.empty() || syn.find_first_of(" ()-'.") != std::string::npos || syn == vedette)
                    continue;
                UniChaine const us(syn, UniChaine::kCodageUTF8);
                // Words the lexicon lacks in this category are left out before counting, so they
                // weigh neither on the pairs nor on the misses.
                if (!Mot(std::u16string(us).c_str(), eLangue::Anglais, categ))
                    continue;
                // Set only once a pair is compared, so a headword with nothing comparable does not
                // use up one of the 150.
                vue = true;
                ++verifiees;
                if (!nos.contains(syn)) {
                    ++absentes;
                    if (differences.size() < 15)
                        differences.push_back(vedette + " " + categ + " → " + syn);
                }
            }
        }
        vedettes += vue ? 1 : 0;
    }
    // Printed before the checks, and also when they pass, so the share of missing synonyms can be
    // followed.
    std::cout << "mythes-en-us: " << verifiees << " pairs of " << vedettes << " headwords, " << absentes
              << " not among ours:";
    for (std::string const &d : differences)
        std::cout << "\n  " << d;
    std::cout << "\n";
    // Keeps the ratio from being judged on a handful of pairs.
    ASSERT_GT(verifiees, 100u);
    // With 1000 pairs the limit is 50: 49 missing pass, 50 do not.
    EXPECT_LT(double(absentes), 0.05 * double(verifiees));
}

} // namespace
} // namespace boutenbout
