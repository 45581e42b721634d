// The converters of WordNet, the MyThes thesaurus and FreeDict, on hand-made
// excerpts of each format over a small lexicon: what they write (and that the
// writers take it), the words the lexicon lacks counted and dropped, and every
// damaged, cut or missing source stopped with "file:line: reason". Also the
// resolver of the product's own definitions, named by headword.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "tools/sources/ConversionFreeDict.h"
#include "tools/sources/ConversionMythes.h"
#include "tools/sources/ConversionWordNet.h"
#include "tools/sources/LectureDictd.h"

namespace {

using lexique::Categorie;
namespace fs = std::filesystem;

// A small lexicon: every word is its own lemma, in the categories given.
std::unique_ptr<nbk::TamponMemoire> LexiqueEssai(char const *langue,
                                                 std::vector<std::pair<std::u16string, Categorie>> const &mots)
{
    // One writer makes one lexicon of one language. Each pair is added with the word as both form
    // and lemma, so a word listed under two categories, such as "bank", can be looked up as a noun
    // and as a verb.
    lexique::EcrivainLexique ecrivain(langue);
    for (auto const &[mot, categorie] : mots)
        ecrivain.Ajoute({mot, mot, categorie, 0, lexique::Region::Partout});
    // The lexicon is returned as bytes in memory, since the fixture opens a Lexique on them and
    // also hands them to the resolver tool as a file.
    return std::make_unique<nbk::TamponMemoire>(ecrivain.Construis());
}

// Fixture shared by the conversion tests. Its constructor builds two lexicons in memory and a
// scratch folder, and the destructor clears the folder. A test lays out its source with Ecris,
// runs a converter in this process, looks up the expected entry numbers with No, then may pass the
// converted text to a writer program through Ecrivain, which checks that the next tool accepts it.
class Conversions : public testing::Test {
protected:
    // The process number in the folder's name keeps test programs running at the same time apart.
    // Tests of one process use the same name one after the other, each starting from a folder the
    // previous destructor removed.
    Conversions() : dossier(fs::path(testing::TempDir()) / ("conversions_" + std::to_string(::getpid())))
    {
        fs::create_directories(dossier);
        // Words missing here matter as much as those present: "auto", "hack", "zzyzx", "tomcat"
        // and "zebra" are used by the sources and counted or kept as text because this list lacks
        // them. Adding one changes the expected counts. "bank" and "run" are in twice so that a
        // choice of the wrong category shows.
        octetsEn = LexiqueEssai("en", {{u"bank", Categorie::Nom}, {u"bank", Categorie::Verbe}, {u"good", Categorie::Adjectif},
                                       {u"bad", Categorie::Adjectif}, {u"car", Categorie::Nom},
                                       {u"automobile", Categorie::Nom}, {u"vehicle", Categorie::Nom},
                                       {u"cab", Categorie::Nom}, {u"cat", Categorie::Nom}, {u"run", Categorie::Verbe},
                                       {u"run", Categorie::Nom}, {u"be", Categorie::Auxiliaire},
                                       {u"house", Categorie::Nom}, {u"flight", Categorie::Nom}});
        // "villa", "frimousse" and "inconnu" are left out for the counts of absent words. "être"
        // is both noun and verb, so that the part of speech of a FreeDict article has something to
        // decide.
        octetsFr = LexiqueEssai("fr", {{u"maison", Categorie::Nom}, {u"demeure", Categorie::Nom},
                                       {u"logis", Categorie::Nom}, {u"visage", Categorie::Nom},
                                       {u"figure", Categorie::Nom}, {u"plier", Categorie::Verbe},
                                       {u"courber", Categorie::Verbe}, {u"chat", Categorie::Nom},
                                       {u"courir", Categorie::Verbe}, {u"banque", Categorie::Nom},
                                       {u"être", Categorie::Nom}, {u"être", Categorie::Verbe},
                                       {u"fuite", Categorie::Nom}, {u"élancer", Categorie::Verbe},
                                       {u"mégère", Categorie::Nom}, {u"falloir", Categorie::Verbe}});
        // The lexicon is given a plain pointer to the buffer, which the fixture goes on owning.
        en = std::make_unique<lexique::Lexique>(octetsEn.get());
        fr = std::make_unique<lexique::Lexique>(octetsFr.get());
    }
    ~Conversions() override
    {
        std::error_code e;
        // The overload with an error code reports a failure through it instead of throwing, which
        // a destructor must not do; a folder that cannot be removed does not fail the test.
        fs::remove_all(dossier, e);
    }

    // Writes a file under the scratch folder and returns its full path. The name may hold
    // subfolders, which are created, and a file of that name is replaced. Binary mode keeps the
    // bytes as given, which the CR, NUL and byte offset cases depend on. The temporary stream
    // closes at the end of its statement, so the file is complete when the path is returned.
    std::string Ecris(std::string const &nom, std::string const &contenu)
    {
        fs::path const chemin = dossier / nom;
        fs::create_directories(chemin.parent_path());
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin.string();
    }

    // Looks a word up among all its readings and keeps the first of the category asked for. Tests
    // go through it instead of writing entry numbers down, since the numbers come from the lexicon
    // writer. A missing word fails the test without stopping it, and the 0 returned is the number
    // that the converted sources use for "no entry".
    uint32_t No(lexique::Lexique const &lex, char16_t const *mot, Categorie c)
    {
        std::vector<lexique::Lexique::Lecture> l;
        lex.Lectures(nbk::ChaineN(mot), l);
        for (auto const &x : l)
            if (x.categorie == c)
                return x.noEntree;
        ADD_FAILURE() << "no entry";
        return 0;
    }

    // Runs a writer on a source; its exit status.
    int Ecrivain(char const *outil, std::string const &source, std::string const &options = "")
    {
        // The output goes beside the source with ".psi" added, so two sources of different names
        // never share an output.
        std::string const sortie = source + ".psi";
        // The quotes let the paths hold spaces, and the options are left unquoted so that
        // "--langues fr-en" reaches the tool as two arguments.
        std::string const commande = std::string(outil) + " --source '" + source + "' --sortie '" + sortie + "' " +
                                     options + " 2>&1";
        int const statut = std::system(commande.c_str());
        // std::system returns a wait status, not the exit code, hence the macros. A tool ended by
        // a signal gives -1, which cannot be taken for the success value 0.
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    }

    fs::path dossier;
    // Declared before the lexicons that point to them: members are destroyed in reverse order, so
    // the bytes outlive their readers.
    std::unique_ptr<nbk::TamponMemoire> octetsEn, octetsFr;
    std::unique_ptr<lexique::Lexique> en, fr;
};

// ---- WordNet ----

// A synset line with "@name" standing for the offset of the synset of that
// name; the lines of a file are laid out so that each offset is its line's byte
// position, as WordNet's are.
struct LigneWN {
    // The names of all the data files go into one map of offsets, so a name must be unique across
    // parts of speech: the verb synset is "bankv" because "bank1" and "bank2" are the noun's.
    std::string nom;
    std::string texte; // without the offset
};

// Replaces each "@name " by the offset on eight digits. With vehicle at 512, "@ @vehicle n 0000"
// becomes "@ 00000512 n 0000"; the lone "@", WordNet's hypernym symbol, stays because no name
// follows it directly. A name missing from the map is left as it is.
std::string ResousWN(std::string texte, std::map<std::string, uint64_t> const &offsets)
{
    for (auto const &[nom, offset] : offsets) {
        char chiffres[16];
        std::snprintf(chiffres, sizeof chiffres, "%08llu", static_cast<unsigned long long>(offset));
        // The space closes the name, so that a short name cannot match the start of a longer one.
        std::string const cle = "@" + nom + " ";
        // The search may restart from the beginning each time, since the digits put in hold no "@"
        // and the loop must run out of matches. The replaced length is one less than the key's,
        // which keeps the space that separates the fields.
        for (std::size_t p = texte.find(cle); p != std::string::npos; p = texte.find(cle))
            texte.replace(p, cle.size() - 1, chiffres);
    }
    return texte;
}

// A small WordNet in memory, written with names in place of offsets. A test takes Bon(), changes a
// line if it needs to, then calls Ecris, which works the offsets out from the lines as they then
// stand. A changed line may therefore have another length without breaking the links between the
// others.
struct WordNetEssai {
    std::map<std::string, std::vector<LigneWN>> donnees; // per part of speech file
    std::map<std::string, std::vector<std::string>> index;

    // The sound sample: six noun synsets, one verb and two adjectives. Car, vehicle and cab point
    // to one another so that synonyms, hypernyms and hyponyms all occur, and good and bad are
    // antonyms.
    static WordNetEssai Bon()
    {
        WordNetEssai w;
        // The first number of a line ends up as the domain of the sense: the test finds "object"
        // for the 17 of bank1 and "possession" for the 40 of the verb. The count before the words
        // must agree with them, as in "03 car 0 auto 0 automobile 0".
        w.donnees["noun"] = {
            {"bank1", "17 n 01 bank 0 001 @ @vehicle n 0000 | sloping land (especially the slope beside a body of "
                      "water); \"they pulled the canoe up on the bank\"; \"he sat on the bank of the river\""},
            {"bank2", "14 n 01 bank 0 000 | a financial institution that accepts deposits"},
            {"car", "06 n 03 car 0 auto 0 automobile 0 002 @ @vehicle n 0000 ~ @cab n 0000 | a motor vehicle with "
                    "four wheels; \"he needs a car to get to work\""},
            {"vehicle", "06 n 01 vehicle 0 001 ~ @car n 0000 | a conveyance that transports people or objects"},
            {"cab", "06 n 02 cab 0 hack 0 001 @ @car n 0000 | a car driven by a person whose job is to take "
                    "passengers where they want to go"},
            {"zzyzx", "15 n 01 Zzyzx 0 000 | a place nobody knows"},
        };
        // A verb's line has one more part than a noun's, the sentence frames between the pointers
        // and the gloss: here one frame, "01 + 02 00".
        w.donnees["verb"] = {
            {"bankv", "40 v 01 bank 0 000 01 + 02 00 | put into a bank account; \"She deposits her paycheck\""},
        };
        // The "0101" ties the first word of one synset to the first word of the other, where the
        // "0000" of the nouns ties whole synsets.
        w.donnees["adj"] = {
            {"good", "00 a 01 good 0 001 ! @bad a 0101 | having desirable or positive qualities"},
            {"bad", "00 a 01 bad 0 001 ! @good a 0101 | having undesirable or negative qualities"},
        };
        // The empty entry is needed: Ecris makes one file per key, and a folder without data.adv
        // is refused. The file then holds the licence line alone.
        w.donnees["adv"] = {};
        // The offsets at the end of a line give the order of the lemma's senses, here bank1 before
        // bank2. The line must end with a space, or the last name would not be replaced. "auto"
        // and "hack" have no line of their own, so they count as absent related words and not as
        // absent lemmas.
        w.index["noun"] = {"bank n 2 1 @ 2 1 @bank1 @bank2 ", "car n 1 2 @ ~ 1 1 @car ",
                           "vehicle n 1 1 ~ 1 0 @vehicle ", "cab n 1 1 @ 1 0 @cab ",
                           "automobile n 1 0 1 0 @car ", "zzyzx n 1 0 1 0 @zzyzx "};
        w.index["verb"] = {"bank v 1 0 1 0 @bankv "};
        w.index["adj"] = {"bad a 1 1 ! 1 0 @bad ", "good a 1 1 ! 1 0 @good "};
        w.index["adv"] = {};
        return w;
    }

    // Writes the eight files into the folder (a file of the map whose name is
    // in sansFichiers is left out).
    void Ecris(fs::path const &d, std::vector<std::string> const &sansFichiers = {}) const
    {
        // Works in two passes, because a synset's line holds the offsets of others that may come
        // later in the file: the first pass measures the lines with every offset at 0, the second
        // writes them with the real ones.
        fs::create_directories(d);
        std::map<std::string, uint64_t> offsets;
        std::map<std::string, std::string> textes;
        std::string const licence = "  1 This software and database is being provided...\n";
        // Every offset is written on 8 digits: the lengths are known before
        // the offsets.
        for (auto const &[pos, lignes] : donnees)
            for (LigneWN const &l : lignes)
                offsets[l.nom] = 0;
        // Kept apart from offsets while measuring, so that all lines are measured with the same
        // placeholder zeros.
        std::map<std::string, uint64_t> positions;
        for (auto const &[pos, lignes] : donnees) {
            // Offsets start again in each file, so synsets of different files can have the same
            // one: bank1, bankv and good are all at 52. It is the part of speech letter after a
            // pointer that tells them apart.
            uint64_t position = licence.size();
            for (LigneWN const &l : lignes) {
                positions[l.nom] = position;
                // The space added to the text lets a name at its very end be replaced, and the -1
                // takes it off again. For good, the text is 77 bytes once resolved, so the line
                // takes 9 + 77 + 3 = 89 bytes and bad starts at 52 + 89 = 141. This sum must
                // follow any change to the line built in the second pass.
                position += 9 + ResousWN(l.texte + " ", offsets).size() - 1 + 3; // "00000000 " + text + "  \n"
            }
        }
        offsets = positions;
        for (auto const &[pos, lignes] : donnees) {
            std::string t = licence;
            for (LigneWN const &l : lignes) {
                char chiffres[16];
                std::snprintf(chiffres, sizeof chiffres, "%08llu", static_cast<unsigned long long>(offsets[l.nom]));
                std::string ligne = ResousWN(l.texte + " ", offsets);
                // Takes off the space added for the replacement; left in, each line would be one
                // byte longer than measured and the offsets would drift.
                ligne.pop_back();
                t += std::string(chiffres) + " " + ligne + "  \n";
            }
            textes["data." + pos] = t;
        }
        // The index is resolved after the data, with the same offsets. Its lines need no
        // measuring, since nothing refers to their position.
        for (auto const &[pos, lignes] : index) {
            std::string t = licence;
            for (std::string const &l : lignes)
                t += ResousWN(l, offsets) + "\n";
            textes["index." + pos] = t;
        }
        // Filtering at the very end leaves the offsets and the other files the same whether or not
        // a file is left out.
        for (auto const &[nom, t] : textes)
            if (std::find(sansFichiers.begin(), sansFichiers.end(), nom) == sansFichiers.end())
                std::ofstream(d / nom, std::ios::binary) << t;
    }
};

// Runs the whole chain on the sound sample: conversion, counts, extracts of the four texts, then
// the four writer programs on those texts.
TEST_F(Conversions, WordNetEcritSensDefinitionsSynonymesEtMotsSens)
{
    fs::path const d = dossier / "wordnet";
    WordNetEssai::Bon().Ecris(d);
    sources::CorrespondanceLexique c(*en);
    sources::ResultatWordNet const r = sources::ConvertisWordNet(d.string(), c);
    EXPECT_EQ(r.nbSynsets, 9u);
    // "zzyzx" is not in the lexicon; "auto" and "hack" neither, each counted
    // where a sense meets it (car, automobile, vehicle, cab).
    EXPECT_EQ(r.nbLemmesAbsents, 1u);
    // The sum by sense: car meets "auto" in its own synset and "hack" in its hyponym, 2;
    // automobile, in the same synset, 2; vehicle meets "auto" in its hyponym, 1; cab meets "hack"
    // in its own synset and "auto" in its hypernym, 2. That makes 7.
    EXPECT_EQ(r.nbMotsLiesAbsents, 7u);
    uint32_t const bankN = No(*en, u"bank", Categorie::Nom), bankV = No(*en, u"bank", Categorie::Verbe);
    uint32_t const car = No(*en, u"car", Categorie::Nom), good = No(*en, u"good", Categorie::Adjectif);
    std::string const &motsSens = r.motsSens.Texte();
    // The noun's two senses in index order, the verb's own.
    EXPECT_NE(motsSens.find(std::to_string(bankN) + "\t1:1,2:2\n"), std::string::npos) << motsSens;
    // The number before the colon is a rank within the word, not a sense number: the verb starts
    // again at 1, although sense 1 is the noun's sloping land.
    EXPECT_NE(motsSens.find(std::to_string(bankV) + "\t1:"), std::string::npos);
    std::string const &sens = r.sens.Texte();
    // The gloss is split in two: the text before the first quoted part becomes the definition, and
    // the quoted parts become the examples, without their quotes and joined by " ; ".
    EXPECT_NE(sens.find("1\tsloping land (especially the slope beside a body of water)\tthey pulled the canoe up on "
                        "the bank ; he sat on the bank of the river\tobject\t\t\t\t"),
              std::string::npos)
        << sens;
    EXPECT_NE(sens.find("\tput into a bank account\tShe deposits her paycheck\tpossession\t"), std::string::npos);
    std::string const &syn = r.synonymes.Texte();
    // car: automobile (synonym, group 1), vehicle (hypernym, 2), cab (hyponym, 3).
    std::string const noCar = std::to_string(car);
    EXPECT_NE(syn.find("MOT\t" + noCar + "\t\t0\nSUPER\ta motor vehicle with four wheels\nGROUPE\tsynonyms\t\t"),
              std::string::npos)
        << syn;
    // A related word is written with its entry number, which shows that it was found in the
    // lexicon and not just copied.
    EXPECT_NE(syn.find("SYN\t\tautomobile\t\t\t\t" + std::to_string(No(*en, u"automobile", Categorie::Nom))),
              std::string::npos);
    EXPECT_NE(syn.find("GROUPE\thypernyms\t"), std::string::npos);
    EXPECT_NE(syn.find("GROUPE\thyponyms\t"), std::string::npos);
    // good: its antonym record holds bad.
    EXPECT_NE(syn.find("ANTONYMES\t" + std::to_string(good) + "\t\t0\nSUPER\thaving desirable or positive "
                                                              "qualities\nGROUPE\tantonyms\t\t"),
              std::string::npos);
    std::string const &defs = r.definitions.Texte();
    EXPECT_NE(defs.find("mot\t" + std::to_string(bankN) + "\nmotdef\t1"), std::string::npos) << defs;
    EXPECT_NE(defs.find("\t0\tsloping land (especially the slope beside a body of water)\nexemple\tthey pulled"),
              std::string::npos);

    // The writers take every source.
    std::string const s = Ecris("wn/sens.txt", r.sens.Texte());
    // An exit status of 0 shows that the writer accepts the format, which the searches for
    // extracts above cannot show for the rest of the text.
    EXPECT_EQ(Ecrivain(ECRIS_SENS, s), 0);
    EXPECT_EQ(Ecrivain(ECRIS_SYNONYMES, Ecris("wn/syn.txt", r.synonymes.Texte())), 0);
    EXPECT_EQ(Ecrivain(ECRIS_DEFINITIONS, Ecris("wn/defs.txt", r.definitions.Texte())), 0);
    EXPECT_EQ(Ecrivain(ECRIS_MOTS_SENS, Ecris("wn/ms.txt", r.motsSens.Texte())), 0);
}

// Covers the see-also keys: a key k carried by a word leads to a numbered group written elsewhere
// in the text, 2k for hyponyms and 2k + 1 for hypernyms. The test reads the key from the word's
// line, then looks for the group under the number worked out from it.
TEST_F(Conversions, WordNetDonneAuxSynonymesEtAuxHyperonymesLeursMotsVoirAussi)
{
    // "automobile" first means the vehicle, whose hyponyms are the cars: in
    // the car's sense it names them by a see-also key; "car", whose first
    // sense is the one shown, names none. In the cab's article the hypernym
    // "car" names its own hypernyms (the vehicle).
    WordNetEssai w = WordNetEssai::Bon();
    // Gives "automobile" a second sense placed before the car. Changing the index is enough: the
    // vehicle synset does not list the word, and the converter takes the order of senses from
    // here.
    for (std::string &l : w.index["noun"])
        if (l.rfind("automobile ", 0) == 0)
            l = "automobile n 2 0 2 0 @vehicle @car ";
    fs::path const d = dossier / "wordnet_voir_aussi";
    w.Ecris(d);
    sources::CorrespondanceLexique c(*en);
    sources::ResultatWordNet const r = sources::ConvertisWordNet(d.string(), c);
    std::string const &syn = r.synonymes.Texte();
    // The two groups are the vehicle's hyponyms, reached from "automobile", and the car's
    // hypernyms, reached from "car" in the cab's article.
    EXPECT_EQ(r.nbGroupesVoirAussi, 2u);
    // The key of a word's line in a record ("SYN", prefix, form, shown form,
    // suffix, context, word, value A, key, value B).
    auto const cle = [&](std::string const &apres, char16_t const *mot) -> std::string {
        std::string const numero = std::to_string(No(*en, mot, Categorie::Nom));
        // The four tabs pass over the empty shown form, suffix and context up to the word's
        // number, and the 0 is value A. What follows directly is the key, up to the next tab.
        std::string const debut = "\t\t\t\t" + numero + "\t0\t";
        // The inner search places the start at the record wanted, since the same word can occur in
        // earlier ones. If the record is not found, the outer search starts past the end and gives
        // "?" as well.
        std::size_t const i = syn.find(debut, syn.find(apres));
        if (i == std::string::npos)
            return "?";
        std::size_t const j = i + debut.size();
        return syn.substr(j, syn.find('\t', j) - j);
    };
    std::string const noCar = std::to_string(No(*en, u"car", Categorie::Nom));
    std::string const noCab = std::to_string(No(*en, u"cab", Categorie::Nom));
    std::string const automobile = cle("MOT\t" + noCar + "\t", u"automobile");
    // "0" means a word without a see-also group, "?" a line that was not found. Both stop the test
    // here, because std::stoull below would throw on "?" and a key 0 would lead to a meaningless
    // group.
    ASSERT_NE(automobile, "0") << syn;
    ASSERT_NE(automobile, "?") << syn;
    // With a key of 5, the lines expected are "CLE", 0, 5, 10 and then "NUMERO", 10. The first
    // field is 0 for hyponyms and 1 for the hypernyms looked for further down.
    uint64_t const k = std::stoull(automobile);
    // Key k names group 2k, the vehicle's hyponyms without the vehicle itself.
    std::string const groupe = "CLE\t0\t" + automobile + "\t" + std::to_string(2 * k) + "\nNUMERO\t" +
                               std::to_string(2 * k) + "\thyponyms\t\t0\t0\t3\nMARQUES\t\nSYN\t\tcar\t";
    std::size_t const position = syn.find(groupe);
    ASSERT_NE(position, std::string::npos) << syn;
    // The search runs from the group to the end of the text, not just to the end of the group. It
    // therefore also relies on the cab's hypernym group, which does hold "vehicle", being written
    // earlier.
    EXPECT_EQ(syn.find("SYN\t\tvehicle\t", position), std::string::npos);
    // In the cab's record, "car" is a hypernym whose key names group 2k' + 1.
    std::string const voiture = cle("MOT\t" + noCab + "\t", u"car");
    ASSERT_NE(voiture, "0");
    ASSERT_NE(voiture, "?");
    uint64_t const k2 = std::stoull(voiture);
    EXPECT_NE(syn.find("CLE\t1\t" + voiture + "\t" + std::to_string(2 * k2 + 1) + "\nNUMERO\t" +
                       std::to_string(2 * k2 + 1) + "\thypernyms\t\t0\t0\t2\nMARQUES\t\nSYN\t\tvehicle\t"),
              std::string::npos)
        << syn;
    EXPECT_EQ(Ecrivain(ECRIS_SYNONYMES, Ecris("wn/syn_voir_aussi.txt", syn)), 0);
}

// One way to damage the sound sample, with the message it must cause.
struct CasWordNetAbime {
    // Names the case in a failure and also its folder, so it must be unique and fit for a path.
    char const *nom;
    // Changes a fresh copy of the sample before the files are written, so the offsets still agree
    // and the damage is the one fault in the folder.
    std::function<void(WordNetEssai &)> abime;
    std::vector<std::string> sansFichiers;
    std::string message; // "file:line: reason", after the folder
};

TEST_F(Conversions, WordNetAbimeEstRefuseAvecFichierEtLigne)
{
    std::vector<CasWordNetAbime> const cas = {
        {"FichierAbsent", [](WordNetEssai &) {}, {"data.adv"}, "/data.adv:0: missing or unreadable file"},
        {"SansGlose", [](WordNetEssai &w) { w.donnees["noun"][1].texte = "14 n 01 bank 0 000"; }, {},
         "/data.noun:3: a synset without its gloss"},
        {"NombreDeMotsFaux", [](WordNetEssai &w) { w.donnees["noun"][1].texte = "14 n 0g bank 0 000 | x"; }, {},
         "/data.noun:3: a bad word count"},
        {"LigneCoupee", [](WordNetEssai &w) { w.donnees["noun"][2].texte = "06 n 03 car 0 auto | x"; }, {},
         "/data.noun:4: a synset line cut short"},
        {"TypeDUnAutreFichier", [](WordNetEssai &w) { w.donnees["verb"][0].texte[3] = 'n'; }, {},
         "/data.verb:2: a synset type that is not the file's"},
        {"PointeurVersUnSynsetAbsent",
         [](WordNetEssai &w) { w.donnees["adj"][0].texte = "00 a 01 good 0 001 ! 99999999 a 0101 | x"; }, {},
         "points to synset 99999999, which the data lacks"},
        {"IndexVersUnSynsetAbsent", [](WordNetEssai &w) { w.index["verb"][0] = "bank v 1 0 1 0 00000077 "; }, {},
         "/index.verb:2: the lemma \"bank\" names synset 77, which the data lacks"},
        {"IndexAuxComptesFaux", [](WordNetEssai &w) { w.index["noun"][1] = "car n 2 2 @ ~ 1 1 @car "; }, {},
         "/index.noun:3: an index line whose counts do not match its fields"},
        {"Utf8Invalide", [](WordNetEssai &w) { w.donnees["noun"][3].texte += " \xC3\x28"; }, {},
         "/data.noun:5: ill-formed UTF-8"},
    };
    for (CasWordNetAbime const &c : cas) {
        SCOPED_TRACE(c.nom);
        WordNetEssai w = WordNetEssai::Bon();
        // Must come before the files are written, as Ecris works the offsets out from the damaged
        // lines.
        c.abime(w);
        fs::path const d = dossier / (std::string("wn_") + c.nom);
        w.Ecris(d, c.sansFichiers);
        sources::CorrespondanceLexique corr(*en);
        try {
            sources::ConvertisWordNet(d.string(), corr);
            // Reached when the converter throws nothing. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (sources::ErreurConversion const &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message must begin with the folder's path, so that a user can open the file
            // named; the check above accepts the rest at any position.
            EXPECT_EQ(std::string(e.what()).rfind(d.string(), 0), 0u) << e.what();
        }
    }
}

// ---- MyThes ----

std::string const kThesaurusBon = "UTF-8\n"
                                  "maison|2\n"
                                  "(Nom)|demeure|logis|villa|maison\n"
                                  "(Adjectif)|artisanal\n"
                                  "plier|1\n"
                                  "(Verbe)|courber(se)|courber\n"
                                  "visage|1\n"
                                  "(Nom)|figure (familier)|figure|frimousse (enfantin)\n"
                                  "inconnu|1\n"
                                  "(Nom)|maison\n"
                                  "logis|1\n"
                                  "(LibreOffice)|maison\n";

// The sample has five headwords. "inconnu" is not in the lexicon, so its meaning line gives
// nothing, and the line of "maison" labelled as an adjective gives nothing either, since the
// lexicon has that word as a noun.
TEST_F(Conversions, MythesEcritUnSuperSensParLigneDeSens)
{
    std::string const f = Ecris("thes.dat", kThesaurusBon);
    sources::CorrespondanceLexique c(*fr);
    sources::ResultatMythes const r = sources::ConvertisMythes(f, c);
    EXPECT_EQ(r.nbVedettes, 5u);
    EXPECT_EQ(r.nbVedettesAbsentes, 1u);
    // "villa" and "frimousse": not in the lexicon ("artisanal" is on a line
    // that names no entry of "maison": never looked up).
    EXPECT_EQ(r.nbSynonymesAbsents, 2u);
    // This is the "(LibreOffice)" line of "logis", whose label names no part of speech. The line
    // is still used: further down, "logis" is expected under "nom", the category of its own entry.
    EXPECT_EQ(r.nbSansCategorie, 1u);
    std::string const &t = r.synonymes.Texte();
    std::string const maison = std::to_string(No(*fr, u"maison", Categorie::Nom));
    // The adjective line names no entry of "maison"; "maison" is not its own synonym.
    EXPECT_NE(t.find("MOT\t" + maison + "\t\t0\nSUPER\tnom\nGROUPE\t\t\t0\t1\t1\nMARQUES\t\nSYN\t\tdemeure\t\t\t\t" +
                     std::to_string(No(*fr, u"demeure", Categorie::Nom)) + "\t0\t0\t0\nSYN\t\tlogis\t"),
              std::string::npos)
        << t;
    // "(se)" is the prefix (elided before a vowel sound), "(familier)" a mark.
    std::string const courber = std::to_string(No(*fr, u"courber", Categorie::Verbe));
    EXPECT_NE(t.find("SYN\tse \tcourber\t\t\t\t" + courber), std::string::npos) << t;
    // The mark in brackets is taken off the word, which is then found as "figure", and comes back
    // as a number on the MARQUES line.
    EXPECT_NE(t.find("MARQUES\t1\nSYN\t\tfigure\t"), std::string::npos) << t;
    // A label that is no part of speech reads as "(?)".
    EXPECT_NE(t.find("MOT\t" + std::to_string(No(*fr, u"logis", Categorie::Nom)) + "\t\t0\nSUPER\tnom\n"),
              std::string::npos);
    EXPECT_EQ(Ecrivain(ECRIS_SYNONYMES, Ecris("syn_fr.txt", t)), 0);
}

TEST_F(Conversions, MythesAbimeEstRefuseAvecFichierEtLigne)
{
    struct Cas {
        char const *nom;
        std::string texte;
        std::string message;
    };
    Cas const cas[] = {
        {"Vide", "", ":0: an empty file"},
        {"EncodageInconnu", "KOI8-R\nmaison|1\n(Nom)|demeure\n", ":1: an encoding that is not UTF-8 nor ISO8859-1"},
        {"SensManquants", "UTF-8\nmaison|3\n(Nom)|demeure\n(Nom)|logis\n", ":4: the headword \"maison\" announces 3"},
        {"VedetteSansCompte", "UTF-8\nmaison\n(Nom)|demeure\n", ":2: a headword line is \"word|count\""},
        {"CompteNonNumerique", "UTF-8\nmaison|x\n(Nom)|demeure\n", ":2: a headword line is \"word|count\""},
        {"SensSansPartieDuDiscours", "UTF-8\nmaison|1\nNom|demeure\n", ":3: a meaning line is"},
        {"Utf8Invalide", "UTF-8\nmaison|1\n(Nom)|dem\xC3\x28ure\n", ":3: ill-formed UTF-8"},
        {"CaractereDeControle", "UTF-8\nmai\x01son|1\n(Nom)|demeure\n", ":2: ill-formed UTF-8 or a control"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::string const f = Ecris(std::string("thes_") + c.nom + ".dat", c.texte);
        sources::CorrespondanceLexique corr(*fr);
        try {
            sources::ConvertisMythes(f, corr);
            ADD_FAILURE() << "accepted";
        } catch (sources::ErreurConversion const &e) {
            // The path and the message are searched for as one piece, so the line number must
            // follow the file's name directly.
            EXPECT_NE(std::string(e.what()).find(f + c.message), std::string::npos) << e.what();
        }
    }
    sources::CorrespondanceLexique corr(*fr);
    // A file that cannot be opened gives the same type of exception as a damaged one, so a caller
    // has one type to catch.
    EXPECT_THROW(sources::ConvertisMythes((dossier / "absent.dat").string(), corr), sources::ErreurConversion);
    // ISO8859-1 is read as such.
    std::string const latin = Ecris("thes_latin1.dat", "ISO8859-1\nmaison|1\n(Nom)|demeure|\xE9l\xE9gance\n");
    // Read as UTF-8, the byte E9 followed by "l" would be refused as ill-formed, so getting a
    // result at all shows that the first line was obeyed. The count is 1 because "demeure" is in
    // the lexicon and "élégance" is not.
    sources::ResultatMythes const r = sources::ConvertisMythes(latin, corr);
    EXPECT_EQ(r.nbSynonymes, 1u);
}

// ---- FreeDict ----

std::string Base64Dictd(uint64_t n)
{
    // The position of a character is its value, from A for 0 to / for 63.
    static char const *const kChiffres = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    // Digits come out lowest first, so each is inserted in front. For 100: 100 % 64 = 36 gives
    // "k", then 1 gives "B", hence "Bk". The loop runs once even for 0, which must be written "A"
    // since the first article of a dictionary starts there.
    do {
        s.insert(s.begin(), kChiffres[n % 64]);
        n /= 64;
    } while (n > 0);
    return s;
}

// A dictd dictionary of (index headword, article) pairs, written plain.
void EcrisDictd(fs::path const &d, std::string const &nom, std::vector<std::pair<std::string, std::string>> const &articles)
{
    std::string index, texte;
    for (auto const &[vedette, article] : articles) {
        // The offset is the size of the data before the article is added, so this line must stay
        // ahead of the append. Both numbers count bytes, not characters: "é" counts for 2.
        index += vedette + "\t" + Base64Dictd(texte.size()) + "\t" + Base64Dictd(article.size()) + "\n";
        texte += article;
    }
    // The folder must exist already; unlike the fixture's Ecris, this function does not create it.
    std::ofstream(d / (nom + ".index"), std::ios::binary) << index;
    std::ofstream(d / (nom + ".dict"), std::ios::binary) << texte;
}

// Covers the shapes of an article: an information entry that is not counted among the articles, a
// pattern with "...", plain and numbered senses, several translations in one sense, an example
// between a number and its translation, and an index headword without the accent ("etre") that the
// article itself has ("être").
std::vector<std::pair<std::string, std::string>> const kFraEng = {
    {" à", "... à /ˈa/\n... to, from\n"},
    {"00databaseshort", "French-English essay\n"},
    {"banque", "banque /bɑ̃k/ <n, fem>\nbank\n"},
    {"chat", "chat /ʃa/ <n, masc>\ncat, tomcat\n"},
    {"courir", "courir /kuʀiʀ/ <v>\n1. run\n2. flow, stream\n"},
    {"etre", "être /ɛtʀ/ <v>\nbe\n"},
    {"falloir", "falloir /falwaʀ/ <v>\n1.\n      \"Il faut\"\n run\n\n"},
    {"inconnu", "inconnu /ɛ̃kɔny/ <adj>\nunknown\n"},
};
// These articles give no part of speech, so for "run" the category has to come from the French
// words. "zebra" is there to be missing from the lexicon.
std::vector<std::pair<std::string, std::string>> const kEngFra = {
    {"cat", "cat /kæt/\n1. mégère, peau de vache\n2. chat\n"},
    {"run", "run /rʌn/\n1. fonctionner\n2. fuite\n3. s'élancer, se précipiter\n4. courir\n"},
    {"zebra", "zebra /ˈzɛbrə/\nzèbre\n"},
};

// Converts both directions at once and checks that each pair joins entries of matching categories,
// then passes the four texts to their writers.
TEST_F(Conversions, FreeDictEcritTraductionsEtSensFrancais)
{
    fs::path const d = dossier / "dictd";
    fs::create_directories(d);
    EcrisDictd(d, "freedict-fra-eng", kFraEng);
    EcrisDictd(d, "freedict-eng-fra", kEngFra);
    // One table per language, passed in the order French, English. Both numberings are plain
    // integers, so swapping them would not be caught by the compiler.
    sources::CorrespondanceLexique cfr(*fr), cen(*en);
    sources::ResultatFreeDict const r = sources::ConvertisFreeDict(d.string(), cfr, cen);
    // Eight entries less the "00databaseshort" one. The pattern "... à" is counted here and again
    // in nbMotifs.
    EXPECT_EQ(r.nbArticlesFr, 7u);
    EXPECT_EQ(r.nbMotifs, 1u);
    EXPECT_EQ(r.nbVedettesAbsentesFr, 1u); // inconnu
    EXPECT_EQ(r.nbVedettesAbsentesEn, 1u); // zebra
    // chat: 1 sense; courir: 2; être (verb only, by its part of speech): 1; banque 1; falloir 1.
    EXPECT_EQ(r.nbSensFr, 6u);
    std::string const chat = std::to_string(No(*fr, u"chat", Categorie::Nom));
    std::string const cat = std::to_string(No(*en, u"cat", Categorie::Nom));
    std::string const &t = r.traductionsFrEn.Texte();
    EXPECT_NE(t.find("\tcat\t\t\t\n"), std::string::npos) << t;
    // "tomcat" is not in the English lexicon: its record keeps the text, word 0.
    EXPECT_NE(t.find("\t0\t0\t0\t0\t0\t\t\t\t\t\t\t\t\ttomcat\t"), std::string::npos) << t;
    // A "P" line joins a source entry to a target entry. The two numbers belong to different
    // lexicons, so their order depends on the direction: French first here, English first in the
    // other text.
    EXPECT_NE(t.find("P\t" + chat + "\t" + cat + "\t0\n"), std::string::npos);
    // The verb "courir" goes to the verb "run", not the noun.
    EXPECT_NE(t.find("P\t" + std::to_string(No(*fr, u"courir", Categorie::Verbe)) + "\t" +
                     std::to_string(No(*en, u"run", Categorie::Verbe)) + "\t0\n"),
              std::string::npos);
    // "être" <v>: the verb entry, never the noun.
    EXPECT_EQ(t.find("P\t" + std::to_string(No(*fr, u"être", Categorie::Nom)) + "\t"), std::string::npos);
    std::string const &e = r.traductionsEnFr.Texte();
    EXPECT_NE(e.find("P\t" + cat + "\t" + chat + "\t0\n"), std::string::npos) << e;
    EXPECT_NE(e.find("P\t" + cat + "\t" + std::to_string(No(*fr, u"mégère", Categorie::Nom)) + "\t0\n"),
              std::string::npos);
    // run (verb) → courir, élancer ("s'élancer"); run (noun) → fuite.
    std::string const runV = std::to_string(No(*en, u"run", Categorie::Verbe));
    EXPECT_NE(e.find("P\t" + runV + "\t" + std::to_string(No(*fr, u"élancer", Categorie::Verbe)) + "\t0\n"),
              std::string::npos);
    EXPECT_NE(e.find("P\t" + std::to_string(No(*en, u"run", Categorie::Nom)) + "\t" +
                     std::to_string(No(*fr, u"fuite", Categorie::Nom)) + "\t0\n"),
              std::string::npos);
    // "fuite" is a noun alone in the lexicon, so it must not be joined to the verb "run". The
    // extract stops after the number's tab, which keeps entry 12 from matching entry 123.
    EXPECT_EQ(e.find("P\t" + runV + "\t" + std::to_string(No(*fr, u"fuite", Categorie::Nom)) + "\t"),
              std::string::npos);
    // The senses carry their records; the word senses rank them.
    EXPECT_NE(r.motsSensFr.Texte().find(std::to_string(No(*fr, u"courir", Categorie::Verbe)) + "\t1:"),
              std::string::npos);

    // The pair of languages follows the direction of the text, source first, and is reversed for
    // the other one.
    EXPECT_EQ(Ecrivain(ECRIS_TRADUCTIONS, Ecris("fd/t_fr.txt", t), "--langues fr-en"), 0);
    EXPECT_EQ(Ecrivain(ECRIS_TRADUCTIONS, Ecris("fd/t_en.txt", e), "--langues en-fr"), 0);
    EXPECT_EQ(Ecrivain(ECRIS_SENS, Ecris("fd/sens.txt", r.sensFr.Texte())), 0);
    EXPECT_EQ(Ecrivain(ECRIS_MOTS_SENS, Ecris("fd/ms.txt", r.motsSensFr.Texte())), 0);
}

TEST_F(Conversions, FreeDictAbimeEstRefuseAvecFichierEtLigne)
{
    struct Cas {
        char const *nom;
        std::string vedette, article;
        std::string message; // after the index's path
    };
    Cas const cas[] = {
        {"SansVedette", "chat", " /ʃa/ <n>\ncat\n", ":2: an article without its headword"},
        {"SensDansLeDesordre", "courir", "courir /kuʀiʀ/ <v>\n2. run\n", ":2: a sense out of order"},
        {"LigneNonNumerotee", "courir", "courir /kuʀiʀ/ <v>\n1. run\nflow\n", ":2: an unnumbered line among"},
        {"PartieDuDiscoursInconnue", "chat", "chat /ʃa/ <zz>\ncat\n", ":2: an unknown part of speech"},
        {"SansTraduction", "chat", "chat /ʃa/ <n>\n", ":2: an article without translation"},
        {"SensVide", "courir", "courir /kuʀiʀ/ <v>\n1. ,\n", ":2: a sense without translation"},
        {"TranscriptionOuverte", "chat", "chat /ʃa <n>\ncat\n", ":2: a transcription without its closing slash"},
        {"Utf8Invalide", "chat", "chat /ʃa/ <n>\nc\xC3\x28t\n", ":2: an article with ill-formed UTF-8"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fs::path const d = dossier / (std::string("fd_") + c.nom);
        fs::create_directories(d);
        EcrisDictd(d, "freedict-fra-eng", {{"banque", "banque /bɑ̃k/ <n, fem>\nbank\n"}, {c.vedette, c.article}});
        // The other direction stays sound, so the fault can come from the French dictionary alone.
        EcrisDictd(d, "freedict-eng-fra", kEngFra);
        sources::CorrespondanceLexique cfr(*fr), cen(*en);
        try {
            sources::ConvertisFreeDict(d.string(), cfr, cen);
            ADD_FAILURE() << "accepted";
        } catch (sources::ErreurConversion const &e) {
            EXPECT_NE(std::string(e.what()).find((d / "freedict-fra-eng.index").string() + c.message),
                      std::string::npos)
                << e.what();
        }
    }
    // The reader's own faults: an index entry outside the data, a missing file.
    fs::path const d = dossier / "fd_dehors";
    fs::create_directories(d);
    EcrisDictd(d, "freedict-fra-eng", kFraEng);
    // "A" is offset 0 and "ZZ" is 25 * 64 + 25 = 1625 bytes, far beyond the 16 bytes of data
    // written on the next line.
    std::ofstream(d / "freedict-eng-fra.index", std::ios::binary) << "cat\tA\tZZ\n";
    std::ofstream(d / "freedict-eng-fra.dict", std::ios::binary) << "cat /kæt/\nchat\n";
    sources::CorrespondanceLexique cfr(*fr), cen(*en);
    // Faults met while reading the dictionary files have their own exception type, unlike the
    // faults of an article's content above.
    EXPECT_THROW(sources::ConvertisFreeDict(d.string(), cfr, cen), sources::ErreurDictd);
    // The data file stays in place, so the second failure is due to the missing index and no
    // longer to the entry outside the data.
    fs::remove(d / "freedict-eng-fra.index");
    EXPECT_THROW(sources::ConvertisFreeDict(d.string(), cfr, cen), sources::ErreurDictd);
}

// ---- The product's own definitions ----

using namespace std::string_literals;

// Adds to the fixture what the resolver needs, which is run as a separate program: the English
// lexicon as a file on disk, and a way to read back its output and its messages. The tests build a
// source, call Resous, then compare the file written or the text left in erreur.
class Vedettes : public Conversions {
protected:
    Vedettes()
    {
        // The size is given because the lexicon is binary and may hold zero bytes. The file has
        // the very bytes that the in-memory lexicon reads, so the numbers the tool writes can be
        // compared with those No returns.
        std::string const octets(reinterpret_cast<char const *>(octetsEn->PreteDonneesBrutes()), octetsEn->Taille());
        // Writing this file also creates the "vedettes" folder, which the shell needs for the
        // error log and the tool for its output.
        lexiqueEn = Ecris("vedettes/lexique.en.qlx", octets);
    }

    // Runs the resolver; its exit status, and its error output in erreur.
    int Resous(std::string const &source, std::string const &sortie, std::string const &options = "")
    {
        std::string const journal = (dossier / "vedettes/erreur.txt").string();
        std::string const commande = std::string(RESOUS_VEDETTES) + " --lexique '" + lexiqueEn + "' --source '" +
                                     source + "' --sortie '" + sortie + "' " + options + " 2>'" + journal + "'";
        int const statut = std::system(commande.c_str());
        std::ifstream f(journal, std::ios::binary);
        // Replaces the text of the previous run, so that a message can never be credited to a
        // later call.
        erreur.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    }

    // Returns the whole file as bytes; a file that cannot be opened gives an empty string.
    static std::string Lis(std::string const &chemin)
    {
        std::ifstream f(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Not constant, so that a test can point the tool at another lexicon.
    std::string lexiqueEn;
    std::string erreur;
};

// A comment line, a word named by its headword and its definition. The test that cuts the source
// looks for this exact word line, so the two must change together.
constexpr char kSourceVedettes[] = "# the verb\nmot\tbank\tverbe\nmotdef\t900000001\n"
                                   "def\t900000001\t0\tTo put into a bank.\nexemple\tBank it.\n";

// A headword becomes its entry of that category, after the converters' source
// (whose last line lacked its line end); every other line is kept, and the
// definitions writer takes the result.
TEST_F(Vedettes, UnMotNommeParSaVedetteDevientSonEntree)
{
    std::string const source = Ecris("vedettes/produit.txt", kSourceVedettes);
    // Without a line end after "A gloss.", the tool must add one, or the comment line of the
    // second source would be glued to the definition.
    std::string const avant = Ecris("vedettes/wordnet.txt", "mot\t1\nmotdef\t105\ndef\t105\t0\tA gloss.");
    std::string const sortie = (dossier / "vedettes/tout.txt").string();
    // Stops the test on failure, since what follows reads the file that the tool should have
    // written.
    ASSERT_EQ(Resous(source, sortie, "--avant '" + avant + "'"), 0) << erreur;
    std::string const verbe = std::to_string(No(*en, u"bank", Categorie::Verbe));
    // Guards the test itself: if noun and verb had the same number, the comparison below could not
    // tell whether the category was obeyed.
    EXPECT_NE(verbe, std::to_string(No(*en, u"bank", Categorie::Nom)));
    // The whole file is compared, so a lost, added or reordered line fails as well as a wrong
    // number.
    EXPECT_EQ(Lis(sortie), "mot\t1\nmotdef\t105\ndef\t105\t0\tA gloss.\n# the verb\nmot\t" + verbe +
                               "\nmotdef\t900000001\ndef\t900000001\t0\tTo put into a bank.\nexemple\tBank it.\n");
    EXPECT_EQ(Ecrivain(ECRIS_DEFINITIONS, sortie), 0);
}

// Every fault names the source and its line, and leaves no file behind.
TEST_F(Vedettes, UneSourceFausseEstRefuseeSansRienEcrire)
{
    struct Cas {
        char const *nom;
        std::string source;
        char const *attendu;
    };
    // The "nul" case needs the s suffix: built from a plain literal, the string would stop at the
    // zero byte and the source would be accepted. In "retourChariot" the CR is found before the
    // fields are split, so the message speaks of the text and not of the category. The two cut
    // cases have no final line end, and their last line is read all the same.
    std::vector<Cas> const cas = {
        {"vedetteAbsente", "mot\tbanque\tnom\n", "produit.txt:1: « banque » (nom) absent du lexique"},
        {"autreCategorie", "# x\nmot\tbank\tadj\n", "produit.txt:2: « bank » (adj) absent du lexique"},
        {"categorieInconnue", "mot\tbank\tnoun\n", "produit.txt:1: catégorie inconnue « noun »"},
        {"numero", "mot\t12\n", "produit.txt:1: un mot s'écrit"},
        {"vedetteVide", "mot\t\tnom\n", "produit.txt:1: un mot s'écrit"},
        {"ligneCoupee", "mot\tbank", "produit.txt:1: un mot s'écrit"},
        {"vedetteCoupee", "mot\tban\tnom", "produit.txt:1: « ban » (nom) absent du lexique"},
        {"nul", "mot\tbank\tnom\ndef\t1\t0\ta\0b\n"s, "produit.txt:2: texte non valide"},
        {"utf8", "mot\tbank\tnom\ndef\t1\t0\t\xC3\x28\n", "produit.txt:2: texte non valide"},
        {"retourChariot", "mot\tbank\tnom\r\n", "produit.txt:1: texte non valide"},
    };
    // One output path serves every case, as none of them may create it.
    std::string const sortie = (dossier / "vedettes/refus.txt").string();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::string const source = Ecris("vedettes/produit.txt", c.source);
        // The status is 1 for a refused source; 2 would mean that the command line itself was
        // wrong.
        EXPECT_EQ(Resous(source, sortie), 1);
        EXPECT_NE(erreur.find(c.attendu), std::string::npos) << erreur;
        EXPECT_FALSE(fs::exists(sortie));
        // Checks that no partial file is left under a ".tmp" name beside the output either.
        EXPECT_FALSE(fs::exists(sortie + ".tmp"));
    }
    // A missing source, a missing first source, and a lexicon that is none.
    std::string const bonne = Ecris("vedettes/produit.txt", kSourceVedettes);
    EXPECT_EQ(Resous((dossier / "vedettes/absente.txt").string(), sortie), 1);
    EXPECT_NE(erreur.find("absente.txt:0: source illisible"), std::string::npos) << erreur;
    // The main source is sound here, so the message has to come from the file given to --avant.
    EXPECT_EQ(Resous(bonne, sortie, "--avant '" + (dossier / "vedettes/absente.txt").string() + "'"), 1);
    EXPECT_NE(erreur.find("absente.txt:0: source illisible"), std::string::npos) << erreur;
    // Replaces the lexicon for the rest of the test, so any check that needs the real one must
    // come before this line.
    lexiqueEn = Ecris("vedettes/faux.qlx", "QLX pas un lexique");
    EXPECT_EQ(Resous(bonne, sortie), 1);
    // The wording comes from the lexicon's reader, so the test asks just for some message.
    EXPECT_FALSE(erreur.empty());
    EXPECT_FALSE(fs::exists(sortie));
}

// The source cut at every length: either refused with nothing written, or
// resolved into a source whose word line names the entry.
TEST_F(Vedettes, UneSourceTronqueeEstRefuseeOuResolue)
{
    std::string const complete = kSourceVedettes;
    // Includes the line end, so that a number which merely starts with the same digits does not
    // match.
    std::string const verbe = "mot\t" + std::to_string(No(*en, u"bank", Categorie::Verbe)) + "\n";
    std::string const sortie = (dossier / "vedettes/coupe.txt").string();
    // Both ends are included, the empty source and the complete one: 97 runs of the tool for these
    // 96 bytes.
    for (std::size_t n = 0; n <= complete.size(); ++n) {
        SCOPED_TRACE(n);
        std::string const coupee = complete.substr(0, n);
        std::string const source = Ecris("vedettes/coupee.txt", coupee);
        // A shorter cut may have left a file here, which would make a refused one seem to have
        // written something.
        fs::remove(sortie);
        int const statut = Resous(source, sortie);
        // A word's line cut anywhere is refused, and so is a "motdef" cut to
        // "mot": a word's line without its fields.
        bool const motEntier = coupee.find("mot\tbank\tverbe") != std::string::npos;
        // Works out from the text alone whether the tool must refuse it. Cut after 13 bytes, the
        // last line is "mo", which is copied; after 14 it is "mot", refused; after 25 the word
        // line is complete, even without its line end; after 29 the next line is cut to "mot" and
        // the source is refused again.
        bool refusee = false;
        std::istringstream lignes(coupee);
        for (std::string l; std::getline(lignes, l);)
            refusee |= l.substr(0, l.find('\t')) == "mot" && l != "mot\tbank\tverbe";
        if (refusee) {
            EXPECT_EQ(statut, 1) << erreur;
            EXPECT_FALSE(fs::exists(sortie));
        } else {
            ASSERT_EQ(statut, 0) << erreur;
            // Compares two truths: the entry's line must be there when the word line is complete
            // and must be absent when the cut comes before it. The tool ends every line it writes,
            // so the search works for a source cut just before the line end.
            EXPECT_EQ(Lis(sortie).find(verbe) != std::string::npos, motEntier);
        }
    }
}

// Needs neither lexicon nor folder, so it does without the fixture.
TEST(TexteValide, Utf8EtCaracteresDeControle)
{
    struct Cas {
        std::string texte;
        bool valide;
    };
    // Among the refused texts are a sequence cut after its first byte, a second byte that is no
    // continuation, "/" written on two bytes (C0 AF), the surrogate D800 (ED A0 80) and 110000,
    // one past the last code point (F4 90 80 80). The tab is the control character that passes, as
    // it separates the fields, and an empty line is valid.
    Cas const cas[] = {
        {"maison", true},         {"élan\tvital", true},     {"\xF0\x9F\x98\x80", true}, {"a\x01", false},
        {"\xC3", false},          {"\xC3\x28", false},       {"\xC0\xAF", false},        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, {"a\rb", false},        {"", true},
    };
    // PrintToString shows the bytes of a failing text as escapes, which can be read even when the
    // text is ill-formed.
    for (Cas const &c : cas)
        EXPECT_EQ(sources::EstTexteValide(c.texte), c.valide) << testing::PrintToString(c.texte);
}

} // namespace
